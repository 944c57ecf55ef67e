// A text picture of a window tree, for assertions and for reading a dialog without a screen.
//
// One line per window, children indented by two spaces in z-order:
//   Class id "text" (left,top widthxheight) [flags] [state]
// where the rectangle is in the parent's client pixels (screen pixels for top-level windows), the
// flags are `hidden`, `disabled`, `focus`, and the state depends on the kind: `template=N` for
// dialogs, `default` for a default push button, `check=N` for check boxes and radio buttons,
// `sel=a..b` (and `readonly`) for edits, `sel=N items=["a","b"]` for combo and list boxes,
// `dropped=(left,top widthxheight)` after them while a combo box's list is dropped (the list's
// rectangle in the same coordinates as the box's), `sel=N tabs=["a","b"]` for tab controls,
// `items=["a","b"] sel=N` for list views, `icon=WxH` / `bitmap=WxH` for images, `tip="..."` for a
// tool tip (tooltip.h), then what an attached window object adds of its own (dump_state.h). Texts
// escape `\`, `"`, CR, LF and tab.
//
// A window class may add lines of its own under each of its windows (setDumpHook): they follow
// the window's line, indented like its children and before them. The grid's (platform/grid/window)
// are its size and the texts of its rows, headers included:
//   fpUSpread70 100 "" (7,7 300x120)
//     grid cols=2 rows=3
//     row 0: ["","A","B"]
//     row 1: ["1","Plate","12.50"]
//     fpSpreadCells70 0 "" (0,0 300x120)
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/export.h"
#include "platform/ui/window.h"

namespace ui {
PLATUI_API std::wstring dumpWindowTree(HWND root);
// Every top-level window and its tree.
PLATUI_API std::wstring dumpAllWindows();

// The lines a window class adds under each of its windows, without indentation or line ends.
using DumpHook = std::function<std::vector<std::wstring>(HWND window)>;
// Sets (an empty function removes) the hook of a window class; names match ignoring case.
PLATUI_API void setDumpHook(const std::wstring& className, DumpHook hook);
}  // namespace ui

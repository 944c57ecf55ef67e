// A text picture of a window tree, for assertions and for reading a dialog without a screen.
//
// One line per window, children indented by two spaces in z-order:
//   Class id "text" (left,top widthxheight) [flags] [state]
// where the rectangle is in the parent's client pixels (screen pixels for top-level windows), the
// flags are `hidden`, `disabled`, `focus`, and the state depends on the kind: `template=N` for
// dialogs, `default` for a default push button, `check=N` for check boxes and radio buttons,
// `sel=a..b` (and `readonly`) for edits, `sel=N items=["a","b"]` for combo and list boxes,
// `sel=N tabs=["a","b"]` for tab controls, `items=["a","b"] sel=N` for list views, `icon=WxH` /
// `bitmap=WxH` for images, `tip="..."` for a tool tip (tooltip.h), then what an attached window
// object adds of its own (dump_state.h). Texts escape
// `\`, `"`, CR, LF and tab.
#pragma once

#include <string>

#include "platform/ui/export.h"
#include "platform/ui/window.h"

namespace ui {
PLATUI_API std::wstring dumpWindowTree(HWND root);
// Every top-level window and its tree.
PLATUI_API std::wstring dumpAllWindows();
}  // namespace ui

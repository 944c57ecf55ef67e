// Tool tips: a short help text per window, shown while the mouse rests on that window.
//
// - A window has at most one tip text, kept in its window record: an empty text removes the tip,
//   and the tip dies with its window (so a fresh window tree has no tips left over).
// - The text dump shows it on the window's line as tip="..." (escaped like the other texts).
// - Pictures (ui::paintWindow, and the renderer through it) draw the tip of the window under the
//   cursor (GetCursorPos: where the last mouse input happened, or where SetCursorPos put it) last,
//   over everything else: a pale-yellow box (COLOR_INFOBK) with a dark frame and the text in
//   COLOR_INFOTEXT in the dialog font, one line per "\n", 4 pixels of margin left and right and
//   2 above and below. Its top-left corner is kToolTipOffset right of and below the cursor; it is
//   moved left or up as far as needed to stay inside the picture of the top-level window.
// - The window under the cursor is the deepest visible window whose rectangle holds the point
//   (children by z-order, within their parent's client area); disabled windows count. Only that
//   window's own tip shows: hovering a child never shows its parent's tip.
#pragma once

#include <string>

#include "platform/ui/export.h"
#include "platform/ui/window.h"

namespace ui {

// Sets (or, with an empty text, removes) the tip of a window; false when it is no window.
PLATUI_API bool setToolTip(HWND hwnd, const std::wstring& text);
// The tip of a window; empty when it has none or is no window.
PLATUI_API std::wstring toolTip(HWND hwnd);
// The deepest visible window under a screen point (see above); null over no window.
PLATUI_API HWND windowUnderPoint(POINT screen);

inline constexpr POINT kToolTipOffset{8, 18};
inline constexpr COLORREF kToolTipFrame = RGB(64, 64, 64);

}  // namespace ui

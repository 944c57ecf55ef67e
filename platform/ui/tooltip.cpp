// Tool tips: the text in the window record, the hit test of the cursor and the tip's picture.
#include "platform/ui/tooltip.h"

#include <algorithm>

#include "platform/ui/detail.h"

namespace ui {
namespace {

bool holds(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The deepest visible descendant of `h` under the screen point, `h` itself when none.
HWND deepestUnder(HWND h, POINT screen) {
  POINT client = screen;
  ScreenToClient(h, &client);
  RECT cr;
  GetClientRect(h, &cr);
  if (!holds(cr, client)) return h;
  for (HWND c : childWindows(h)) {  // top of the z-order first
    detail::Window* w = detail::find(c);
    if (w == nullptr || (w->style & WS_VISIBLE) == 0) continue;
    RECT r;
    GetWindowRect(c, &r);
    if (holds(r, screen)) return deepestUnder(c, screen);
  }
  return h;
}

}  // namespace

bool setToolTip(HWND hwnd, const std::wstring& text) {
  detail::Window* w = detail::find(hwnd);
  if (w == nullptr) return false;
  w->toolTip = text;
  return true;
}

std::wstring toolTip(HWND hwnd) {
  detail::Window* w = detail::find(hwnd);
  return w != nullptr ? w->toolTip : std::wstring();
}

HWND windowUnderPoint(POINT screen) {
  for (HWND top : topLevelWindows()) {  // top of the z-order first
    detail::Window* w = detail::find(top);
    if (w == nullptr || (w->style & WS_VISIBLE) == 0) continue;
    RECT r;
    GetWindowRect(top, &r);
    if (holds(r, screen)) return deepestUnder(top, screen);
  }
  return nullptr;
}

namespace detail {

void paintHoveredToolTip(HWND top) {
  POINT cursor;
  GetCursorPos(&cursor);
  RECT topRect;
  if (!GetWindowRect(top, &topRect) || !holds(topRect, cursor)) return;
  // The top-level window is searched itself: it may be the one being painted while hidden.
  const HWND hovered = deepestUnder(top, cursor);
  const std::wstring text = toolTip(hovered);
  if (text.empty()) return;
  CWindowDC dc(CWnd::FromHandle(top));
  dc.SelectObject(CFont::FromHandle(defaultDialogFont()));
  const SIZE extent = textExtent(defaultDialogFont(), text);
  const int width = extent.cx + 8, height = extent.cy + 4;
  const int pictureW = topRect.right - topRect.left, pictureH = topRect.bottom - topRect.top;
  const int x = std::max(0, std::min<int>(cursor.x - topRect.left + kToolTipOffset.x, pictureW - width));
  const int y = std::max(0, std::min<int>(cursor.y - topRect.top + kToolTipOffset.y, pictureH - height));
  const RECT box{x, y, x + width, y + height};
  dc.FillSolidRect(&box, GetSysColor(COLOR_INFOBK));
  dc.Draw3dRect(&box, kToolTipFrame, kToolTipFrame);
  dc.SetTextColor(GetSysColor(COLOR_INFOTEXT));
  dc.SetBkMode(TRANSPARENT);
  RECT textBox{x + 4, y + 2, box.right - 4, box.bottom - 2};
  dc.DrawText(text, &textBox, DT_LEFT | DT_NOPREFIX);
}

}  // namespace detail
}  // namespace ui

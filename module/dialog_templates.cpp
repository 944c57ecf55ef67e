/*
 * Builds dialog templates that end with an OK and a Cancel button in the bottom-right corner;
 * okCancelTemplate works out the button row from the frame size and appends both buttons after the
 * caller's items.
 */
#include "module/dialog_templates.h"

namespace wk {
namespace {
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kMargin = 7;
constexpr int kGap = 4;
}  // namespace

ui::DialogItem okButton(int x, int y) {
  return ui::defPushButton(IDOK, L"OK", x, y, kButtonWidth, kButtonHeight).withTextId(1).tabStop();
}

ui::DialogItem cancelButton(int x, int y) {
  return ui::pushButton(IDCANCEL, L"Cancel", x, y, kButtonWidth, kButtonHeight).withTextId(2).tabStop();
}

ui::DialogTemplate okCancelTemplate(const TemplateFrame& frame, std::vector<ui::DialogItem> items) {
  ui::DialogTemplate t;
  t.id = frame.id;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | (frame.resizable ? WS_THICKFRAME : DS_MODALFRAME);
  t.cx = frame.cx;
  t.cy = frame.cy;
  t.caption = frame.caption;
  t.captionId = frame.captionId;
  // For a 200 x 100 frame the buttons sit at y 79 (100 - 7 - 14), Cancel at x 143 (200 - 7 - 50)
  // and OK at x 89 (143 - 4 - 50).
  const int y = frame.cy - kMargin - kButtonHeight;
  const int cancelX = frame.cx - kMargin - kButtonWidth;
  items.push_back(okButton(cancelX - kGap - kButtonWidth, y));
  items.push_back(cancelButton(cancelX, y));
  t.items = std::move(items);
  return t;
}

}  // namespace wk

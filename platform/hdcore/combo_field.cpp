/*
 * Prepares the closed field of a combo box for drawing over it. The constructor computes the field
 * rectangle, fills it in the disabled, focused or parent's colour and sets the text colour; ready_
 * then marks that the field may be drawn on. Callers then draw the mark box, tick and text with
 * the helpers, which all share the one DC.
 */
#include "platform/hdcore/combo_field.h"

namespace hd {
namespace {

// Colours of the window layer's standard combo box look.
constexpr COLORREF kDisabledFace = RGB(225, 225, 225);
constexpr COLORREF kDisabledText = RGB(131, 131, 131);
constexpr COLORREF kMark = RGB(33, 33, 33);

bool enabledWithAncestors(HWND h) {
  for (; h != nullptr; h = (GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD) != 0 ? GetParent(h) : nullptr) {
    if (!IsWindowEnabled(h)) return false;
  }
  return true;
}

}  // namespace

ComboField::ComboField(CWnd* combo) : dc_(combo) {
  const HWND h = combo->GetSafeHwnd();
  if (h == nullptr) return;
  RECT rc;
  ::GetClientRect(h, &rc);
  // Inside the frame, left of the 17-pixel drop button and its separator line.
  field_ = RECT{rc.left + 2, rc.top + 2, rc.right - 19, rc.bottom - 2};
  enabled_ = enabledWithAncestors(h);
  const auto brush = reinterpret_cast<HBRUSH>(
      ::SendMessage(::GetParent(h), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc_.m_hDC), reinterpret_cast<LPARAM>(h)));
  // The parent's WM_CTLCOLOREDIT handler may destroy the window; ready_ then stays false, and
  // callers skip drawing.
  if (!IsWindow(h)) return;
  if (!enabled_) {
    dc_.FillSolidRect(&field_, kDisabledFace);
    dc_.SetTextColor(kDisabledText);
  } else if (::GetFocus() == h) {
    dc_.FillSolidRect(&field_, GetSysColor(COLOR_HIGHLIGHT));
    dc_.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else if (const ui::BrushRecord* b = ui::brushOf(brush); b != nullptr && !b->null) {
    dc_.FillSolidRect(&field_, b->colour);  // the text colour stays the parent's
  }
  dc_.SetBkMode(TRANSPARENT);
  ready_ = true;
}

RECT ComboField::markBox() const {
  // The box is 13 pixels square and centred vertically; a field from 2 to 20 gives top (22-13)/2 =
  // 4 and the box {4, 4, 17, 17}.
  const int top = (field_.top + field_.bottom - 13) / 2;
  return RECT{field_.left + 2, top, field_.left + 15, top + 13};
}

COLORREF ComboField::markColour() const { return enabled_ ? kMark : kDisabledText; }

void ComboField::tick(const RECT& box) {
  CPen pen(PS_SOLID, 2, markColour());
  CPen* old = dc_.SelectObject(&pen);
  // Three points form the check mark inside the 13-pixel box, drawn with a 2-pixel pen.
  dc_.MoveTo(box.left + 3, box.top + 6);
  dc_.LineTo(box.left + 5, box.top + 8);
  dc_.LineTo(box.left + 10, box.top + 3);
  dc_.SelectObject(old);
}

void ComboField::drawText(const std::wstring& text, int left) {
  RECT tr{left, field_.top, field_.right - 1, field_.bottom};
  // The text is cut with an ellipsis at one pixel inside the field's right edge, and ampersands
  // are drawn as they are.
  dc_.DrawText(text, &tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace hd

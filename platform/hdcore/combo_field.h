// The field of a closed drop-down list combo box, for the core's combo boxes that draw their own
// content there (a check mark, a picture) after the window layer's standard look.
//
// Constructing a ComboField on a combo box clears the field of the standard look (inside the
// frame, left of the drop button) in the colours that look uses: the highlight while the box has
// the focus, else the parent's WM_CTLCOLOREDIT answer, grey when disabled; the DC's text colour is
// set to match. Then the owner draws into dc() and writes its text with drawText.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/gdi.h"
#include "platform/ui/window.h"

namespace hd {

class ComboField {
 public:
  explicit ComboField(CWnd* combo);
  ComboField(const ComboField&) = delete;
  ComboField& operator=(const ComboField&) = delete;

  // False when the combo box went away while its colours were asked for: draw nothing.
  bool ready() const { return ready_; }
  CDC& dc() { return dc_; }
  const RECT& rect() const { return field_; }
  bool enabled() const { return enabled_; }
  // A 13 x 13 mark box at the field's left, centred vertically.
  RECT markBox() const;
  COLORREF markColour() const;
  // A tick inside a mark box.
  void tick(const RECT& box);
  // One line of text from `left` to the field's right end, centred vertically, with an ellipsis
  // when it does not fit.
  void drawText(const std::wstring& text, int left);

 private:
  CPaintDC dc_;
  RECT field_{};
  bool ready_ = false;
  bool enabled_ = true;
};

}  // namespace hd

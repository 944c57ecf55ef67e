// CColorStatic: the core's static text in colours of its own. It subclasses a static of a dialog
// template (DDX_Control, SubclassDlgItem).
//
// - SetTextColor / SetBkColor set the colours (a system colour value, high bit set, is resolved
//   when drawn); a colour not set comes from the parent's WM_CTLCOLORSTATIC answer, as for any
//   static, and with neither set the static looks exactly like a plain one.
// - The text is laid out as the plain static lays it out: SS_LEFT, SS_CENTER and SS_RIGHT
//   word-wrapped, the other text kinds on one line (centred vertically with SS_CENTERIMAGE),
//   mnemonics unless SS_NOPREFIX, a sunken edge with SS_SUNKEN; grey text when disabled. The
//   background fills the whole static.
// - Get... gives a colour as set, CLR_INVALID when not set.
// - The dump adds ` textColor=#RRGGBB` / ` bkColor=#RRGGBB` for the colours set.
#pragma once

#include <optional>

#include "platform/hdcore/export.h"
#include "platform/ui/controls.h"

class HDCORE_API CColorStatic : public CStatic {
 public:
  void SetTextColor(COLORREF colour);
  void SetBkColor(COLORREF colour);
  COLORREF GetTextColor() const { return text_.value_or(CLR_INVALID); }
  COLORREF GetBkColor() const { return bk_.value_or(CLR_INVALID); }

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 protected:
  void OnPaint() override;

 private:
  std::optional<COLORREF> text_;
  std::optional<COLORREF> bk_;
};

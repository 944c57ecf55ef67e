/*
 * Implements a static that paints its text kinds itself once a text or background colour is set,
 * and otherwise falls back to the base paint, as it does for non-text kinds. Colours are optional;
 * those set are resolved only when drawn and shown by the dump as #RRGGBB.
 */
#include "platform/hdcore/color_static.h"

#include <cwchar>

#include "platform/ui/dump_state.h"

namespace {

constexpr COLORREF kDisabledText = RGB(131, 131, 131);  // the plain static's

// Any disabled window in the chain of parents greys the text.
bool enabledWithAncestors(HWND h) {
  for (; h != nullptr; h = (GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD) != 0 ? GetParent(h) : nullptr) {
    if (!IsWindowEnabled(h)) return false;
  }
  return true;
}

bool isTextKind(DWORD type) {
  return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
}

std::wstring hexColour(COLORREF c) {
  wchar_t buf[8];
  // COLORREF keeps red in the low byte, so the bytes are printed from low to high to give #RRGGBB.
  // The 8 wide characters hold the '#', six digits and the terminator.
  std::swprintf(buf, 8, L"#%02X%02X%02X", static_cast<unsigned>(c & 0xFF), static_cast<unsigned>((c >> 8) & 0xFF),
                static_cast<unsigned>((c >> 16) & 0xFF));
  return buf;
}

}  // namespace

void CColorStatic::SetTextColor(COLORREF colour) {
  text_ = colour;
  if (m_hWnd != nullptr) Invalidate();
}

void CColorStatic::SetBkColor(COLORREF colour) {
  bk_ = colour;
  if (m_hWnd != nullptr) Invalidate();
}

LRESULT CColorStatic::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == ui::kDumpStateMessage) {
    if (std::wstring* out = ui::dumpStateText(lParam)) {
      if (text_) *out += L" textColor=" + hexColour(ui::resolveColour(*text_));
      if (bk_) *out += L" bkColor=" + hexColour(ui::resolveColour(*bk_));
    }
    return 0;
  }
  return CStatic::WindowProc(msg, wParam, lParam);
}

void CColorStatic::OnPaint() {
  const DWORD style = GetStyle();
  const DWORD type = style & SS_TYPEMASK;
  // With no colour set, or a kind that is not text, the base paint keeps the plain look.
  if ((!text_ && !bk_) || !isTextKind(type)) {
    CStatic::OnPaint();  // the plain look
    return;
  }
  CPaintDC dc(this);
  const HWND self = m_hWnd;
  RECT rc;
  GetClientRect(&rc);
  // The parent's colours first, as for any static; ours replace them.
  const auto brush = reinterpret_cast<HBRUSH>(
      ::SendMessage(::GetParent(self), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC), reinterpret_cast<LPARAM>(self)));
  // The parent's WM_CTLCOLORSTATIC handler may destroy the window; painting stops then.
  if (!IsWindow(self)) return;
  if (bk_) {
    dc.FillSolidRect(&rc, ui::resolveColour(*bk_));
  } else if (const ui::BrushRecord* b = ui::brushOf(brush); b != nullptr && !b->null) {
    dc.FillSolidRect(&rc, b->colour);
  }
  // The disabled grey takes precedence over a set text colour.
  if (!enabledWithAncestors(self)) dc.SetTextColor(kDisabledText);
  else if (text_) dc.SetTextColor(ui::resolveColour(*text_));
  UINT format = (style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0;
  if (type == SS_CENTER) format |= DT_CENTER | DT_WORDBREAK;
  else if (type == SS_RIGHT) format |= DT_RIGHT | DT_WORDBREAK;
  else if (type == SS_LEFT) format |= DT_WORDBREAK;
  else format |= DT_SINGLELINE | ((style & SS_CENTERIMAGE) != 0 ? DT_VCENTER : 0);
  std::wstring text;
  GetWindowText(text);
  dc.SetBkMode(TRANSPARENT);
  dc.DrawText(text, &rc, format);
  if ((style & SS_SUNKEN) != 0) dc.Draw3dRect(&rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
}

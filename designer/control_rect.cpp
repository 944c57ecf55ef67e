/*
 * Gives each control a solid frame with 5-pixel handles outside it, and moves its window to the
 * normalized tracker rectangle.
 */
#include "designer/control_rect.h"

CControlRect::CControlRect() {
  m_nStyle = solidLine | resizeOutside;
  m_nHandleSize = 5;
}

void CControlRect::syncWindow() {
  if (GetSafeHwnd() == nullptr) return;
  CRect r = m_rect;
  r.NormalizeRect();
  MoveWindow(r.left, r.top, r.Width(), r.Height(), TRUE);
}

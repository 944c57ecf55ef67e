// CControlRect: one live control of a dialog description. The same object is the child window
// (CWnd, created by Hd_DlgDesignerData::drawControl) and its selection rectangle (CRectTracker),
// whose m_rect is the window's rectangle in the dialog's client pixels.
//
// Tracker look: a solid frame with all eight resize handles (5 pixels) outside the rectangle,
// drawn by the dialog's paint only while `selected`. syncWindow() moves the window to m_rect.
#pragma once

#include "module/export.h"
#include "platform/ui/tracker.h"
#include "platform/ui/window.h"

class WK_API CControlRect : public CRectTracker, public CWnd {
 public:
  CControlRect();
  ~CControlRect() override = default;

  bool selected = false;

  UINT GetHandleMask() const override { return 255; }
  void syncWindow();
};

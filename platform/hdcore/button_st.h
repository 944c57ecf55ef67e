// CButtonST: the core's push button with an icon or a picture, flat or bordered, optionally a
// check button, with a tool tip. It subclasses a standard button (DDX_Control, SubclassDlgItem)
// and draws itself; a click reaches the dialog as BN_CLICKED, as any push button's does.
//
// - Images: SetIcon(resourceId) loads an icon through the resource modules (ui::loadIcon: the
//   current module first, then the others); SetIcon(HICON) takes a copy (the caller keeps its
//   icon); SetBitmaps(path, transparent) loads a bitmap file (ui bitmap_file.h) whose pixels of the
//   transparent colour are left out when drawn. One image at a time: each call replaces the
//   previous image. The image shows centred, left of the caption when there is one (the two
//   centred as a group), one pixel down and right while pressed, greyed when disabled. The button
//   owns its images and frees them when replaced and with its window. The dump shows icon=WxH or
//   bitmap=WxH. A resource or file that does not load gives FALSE and changes nothing.
// - Look: a raised 3-D border (sunken while pressed or checked). SetFlat(TRUE): no border and the
//   parent's colour until the cursor is over the button (then a thin raised border) or it is
//   pressed or checked. DrawBorder(FALSE): never a border. SetFocusRect(FALSE): no dotted focus
//   rectangle while it has the focus. A default push button gets a dark outer frame.
// - SetCheckMode(TRUE) makes it a check button: a user's click (mouse or Space) toggles the check
//   (GetCheck / SetCheck, 0 or 1) before the dialog hears BN_CLICKED, and it draws pressed while
//   checked; SetCheck by code notifies nobody. Meanwhile the window is a push-like automatic check
//   box, so the dump shows check=N and the scripted user may tick it. SetCheckMode(FALSE) makes it
//   a push button again, unchecked.
// - SetTooltipText(text): the window's tool tip (ui tooltip.h); an empty text removes it.
// - The dump adds ` flat`, ` noborder`, ` nofocusrect` for the look settings that differ from the
//   plain button's.
// Calls that change the window (images, check mode, tip) need the window attached and give FALSE
// without one; the look settings may be made before.
#pragma once

#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_string.h"
#include "platform/ui/controls.h"

class HDCORE_API CButtonST : public CButton {
 public:
  CButtonST() = default;
  ~CButtonST() override;

  BOOL SetIcon(int resourceId);
  BOOL SetIcon(HICON icon);
  BOOL SetBitmaps(const Hd_String& path, COLORREF transparent);
  void SetFlat(BOOL flat = TRUE) { flat_ = flat != FALSE; }
  BOOL GetFlat() const { return flat_; }
  void DrawBorder(BOOL draw = TRUE) { border_ = draw != FALSE; }
  void SetFocusRect(BOOL draw = TRUE) { focusRect_ = draw != FALSE; }
  BOOL SetCheckMode(BOOL checkMode = TRUE);
  BOOL GetCheckMode() const { return checkMode_; }
  BOOL SetTooltipText(const Hd_String& text);

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 protected:
  void OnPaint() override;
  void OnDestroy() override;

 private:
  void freeImages();
  bool hovered() const;

  HICON icon_ = nullptr;        // the icon shown, owned
  HBITMAP bitmap_ = nullptr;    // the picture as loaded, owned (the dump shows it)
  HICON picture_ = nullptr;     // the picture with its transparent colour left out, owned
  bool flat_ = false;
  bool border_ = true;
  bool focusRect_ = true;
  bool checkMode_ = false;
  UINT pushType_ = BS_PUSHBUTTON;  // the button kind to go back to after check mode
};

// GvResizer: the small resizer some dialogs use instead of CResizer's tables. Each control is
// registered by id with an anchoring per axis, and optionally a name shared by a group of
// controls (e.g. "Morphed") so that the dialog can show or hide the whole group at once.
//
// Anchoring, with d the change of the dialog's client width (height) since the control was
// registered:
//   eKeep     the control keeps its left (top) edge and its size
//   eFollow   it moves with the right (bottom) edge, keeping its size: both edges + d
//   eStretch  its left (top) edge stays and its right (bottom) edge follows: right + d
// A control never gets a negative size (it stops at 0 wide or high).
//
// Contracts:
// - Init(dlg) binds the dialog and forgets earlier registrations; false without a window.
// - Add takes the control's rectangle and the client size as they are now as its base; adding an
//   id again replaces its registration. False when Init was not done or the dialog has no direct
//   child with that id.
// - Move() (from OnSize) places every registered control that still exists in one deferred batch
//   (z-order kept); false without a dialog.
// - ShowControls(name, show) shows or hides every registered control of that name (ignoring letter
//   case) and gives how many there were; hidden controls keep following the size.
#pragma once

#include <vector>

#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_string.h"
#include "platform/ui/window.h"

class HDCORE_API GvResizeControl {
 public:
  enum Anchor { eKeep = 0, eFollow = 1, eStretch = 2 };

  GvResizeControl(int id, Anchor horizontal, Anchor vertical, Hd_String name, const CRect& rect, const CSize& client);

  int id() const { return id_; }
  const Hd_String& name() const { return name_; }
  Anchor horizontal() const { return horizontal_; }
  Anchor vertical() const { return vertical_; }
  // The control's rectangle (dialog client pixels) for a client area of size `client`.
  CRect place(const CSize& client) const;

 private:
  int id_;
  Anchor horizontal_;
  Anchor vertical_;
  Hd_String name_;
  CRect rect_;    // at registration
  CSize client_;  // the client size at registration
};

class HDCORE_API GvResizer {
 public:
  bool Init(CWnd* dlg);
  bool Add(int id, GvResizeControl::Anchor horizontal, GvResizeControl::Anchor vertical,
           const Hd_String& name = Hd_String());
  bool Move();
  int ShowControls(const Hd_String& name, bool show);
  const std::vector<GvResizeControl>& controls() const { return controls_; }

 private:
  HWND dlg_ = nullptr;
  std::vector<GvResizeControl> controls_;
};

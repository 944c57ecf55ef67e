// AnchorLayout: keeps the child controls of a resizable dialog or page in place when the window
// changes size.
//
// registerParent(parent) remembers the parent's window rectangle (screen, frame included) and
// every child window in child order with its rectangle in the parent's client coordinates and
// modes 0/0 — except toolbars (class "ToolbarWindow32", ignoring case), which are never moved.
// setAnchors(id, h, v) sets the modes of the child with that id. apply() re-places every entry
// for the parent's current window size in one deferred batch without changing the z-order; the
// owner calls it after the default handling of each size change.
//
// A mode is a set of bits: 1 keeps the size, 2 keeps the left (top) edge, 4 makes the right
// (bottom) edge follow the parent's right (bottom) edge; 3 is fixed, 5 moves with the right
// (bottom) edge, 6 stretches, 0 scales both edges in proportion. With W, H the parent's window
// size now and W0, H0 at registration (a zero registered size counts as no change of scale):
//   left  = L            when h has 2;  W + L - W0 when h has 1 and 4;  L * W / W0 otherwise
//   right = W + R - W0   when h has 4;  left + (R - L) when h has 1;    R * W / W0 otherwise
// and the same for top and bottom with v, H and H0 (products truncated).
#pragma once

#include <vector>

#include "platform/ui/window.h"

class AnchorLayout {
 public:
  enum Mode { kKeepSize = 1, kKeepStart = 2, kFollowEnd = 4, kFixed = 3, kMove = 5, kStretch = 6, kScale = 0 };

  struct Entry {
    RECT rect;  // in the parent's client coordinates at registration
    HWND hwnd = nullptr;
    int horizontal = 0;
    int vertical = 0;
  };

  AnchorLayout() = default;
  virtual ~AnchorLayout();

  void registerParent(HWND parent);
  void registerParent(CWnd* parent) { registerParent(parent != nullptr ? parent->m_hWnd : nullptr); }
  // False when the parent has no child with that id (or it is a toolbar).
  bool setAnchors(int id, int horizontal, int vertical);
  void apply();

  const std::vector<Entry>& entries() const { return entries_; }

 private:
  HWND parent_ = nullptr;
  RECT parentRect_;
  std::vector<Entry> entries_;
};

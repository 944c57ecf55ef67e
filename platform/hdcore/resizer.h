// CResizer: keeps the controls of a resizable dialog in place by a table of rules, one entry per
// control with a rule for each of its four edges.
//
// A rule is (kind, relative control, side): the edge follows the `side` of the reference, which is
// the control with the id `relative`, or the dialog's client area for 0. With B the reference's
// rectangle at Init, R its rectangle now, and e0 the edge's position at Init (all in the dialog's
// client pixels):
//   kind 1 (eFixed)         keeps the distance:  e = side(R) + (e0 - side(B))
//   kind 2 (eProportional)  scales the offset:   e = side(R) + (e0 - side(B)) * size(R) / size(B)
//                           where size is the width for a left or right side and the height for a
//                           top or bottom side (rounded half away from zero; a reference of size 0
//                           at Init keeps the distance instead)
//   kind 3 (eWidth)         right edge only: right = new left + width at Init
//   kind 4 (eHeight)        bottom edge only: bottom = new top + height at Init
// Sides are 1 left, 2 top, 3 right, 4 bottom; a left or right edge follows a left or right side, a
// top or bottom edge a top or bottom side. Kinds 3 and 4 ignore the reference and side.
//
// Entries are resolved in table order, left and top edges before right and bottom: the reference's
// rectangle "now" is its new rectangle when its entry came earlier, else the rectangle it has.
// A rectangle never turns inside out: right >= left, bottom >= top.
//
// Init(dlg, table) checks the table and takes the current rectangles as the base; calling it again
// re-bases. A table with an unknown kind or side, a side on the other axis, kind 3 or 4 on another
// edge, or a control that is its own reference is refused: Init returns false and Move does
// nothing until a good Init. Move() (from the dialog's OnSize) places every control in one deferred
// batch (z-order kept); a control missing from the dialog, or whose reference control is missing,
// is skipped. Move gives false without a good Init or when the dialog is gone.
#pragma once

#include <map>
#include <span>
#include <vector>

#include "platform/hdcore/export.h"
#include "platform/ui/window.h"

class HDCORE_API CResizer {
 public:
  enum Kind { eFixed = 1, eProportional = 2, eWidth = 3, eHeight = 4 };
  enum Side { eLeft = 1, eTop = 2, eRight = 3, eBottom = 4 };

  struct CBorder {
    int kind = eFixed;
    int relative = 0;  // control id; 0 = the dialog's client area
    int side = eLeft;
  };

  struct CBorderInfo {
    int id = 0;
    CBorder left, top, right, bottom;
  };

  bool Init(CWnd* dlg, std::span<const CBorderInfo> table);
  bool Move();

 private:
  HWND dlg_ = nullptr;
  bool ready_ = false;
  std::vector<CBorderInfo> table_;
  CRect baseClient_;
  std::map<int, CRect> base_;  // every child's rectangle at Init, by id
};

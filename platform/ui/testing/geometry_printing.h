// How GoogleTest prints the plain structures and the geometry classes, header only: a failed
// EXPECT_EQ(rect, CRect(1, 2, 3, 4)) shows "(1,2)-(3,4) 2x2" instead of bytes. Points print as
// "(x,y)", sizes as "WxH". Equality comes from defs.h and geometry.h.
#pragma once

#include <ostream>

#include "platform/ui/geometry.h"

inline void PrintTo(const RECT& r, std::ostream* os) {
  *os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ") " << (r.right - r.left) << "x"
      << (r.bottom - r.top);
}
inline void PrintTo(const POINT& p, std::ostream* os) { *os << "(" << p.x << "," << p.y << ")"; }
inline void PrintTo(const SIZE& s, std::ostream* os) { *os << s.cx << "x" << s.cy; }
// The classes need their own overloads: GoogleTest's generic printer would be a better match than
// the base structure's.
inline void PrintTo(const CRect& r, std::ostream* os) { PrintTo(static_cast<const RECT&>(r), os); }
inline void PrintTo(const CPoint& p, std::ostream* os) { PrintTo(static_cast<const POINT&>(p), os); }
inline void PrintTo(const CSize& s, std::ostream* os) { PrintTo(static_cast<const SIZE&>(s), os); }

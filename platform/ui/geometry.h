// Points, sizes and rectangles with the framework's helper classes. Rectangles are half-open:
// right and bottom lie just outside, so width = right - left.
#pragma once

#include <algorithm>

#include "platform/ui/defs.h"

// Adds componentwise arithmetic to SIZE, with each result narrowed to int: (3, 4) + (1, 2) gives
// (4, 6), and (3, 4) - (1, 2) gives (2, 2).
class CSize : public SIZE {
 public:
  CSize() = default;
  CSize(int x, int y) { cx = x, cy = y; }
  CSize(const SIZE& s) : SIZE(s) {}  // NOLINT(google-explicit-constructor)
  // != comes from == (C++20); taking the base keeps CSize == SIZE unambiguous.
  bool operator==(const SIZE& o) const { return cx == o.cx && cy == o.cy; }
  CSize operator+(const CSize& o) const { return {static_cast<int>(cx + o.cx), static_cast<int>(cy + o.cy)}; }
  CSize operator-(const CSize& o) const { return {static_cast<int>(cx - o.cx), static_cast<int>(cy - o.cy)}; }
};

// Subtracting one point from another gives the CSize between them, while adding or subtracting a
// CSize moves a point: (5, 7) - (2, 3) is the size (3, 4).
class CPoint : public POINT {
 public:
  CPoint() = default;
  CPoint(int px, int py) { x = px, y = py; }
  CPoint(const POINT& p) : POINT(p) {}  // NOLINT(google-explicit-constructor)
  void Offset(int dx, int dy) { x += dx, y += dy; }
  bool operator==(const POINT& o) const { return x == o.x && y == o.y; }
  CPoint operator+(const CSize& s) const { return {static_cast<int>(x + s.cx), static_cast<int>(y + s.cy)}; }
  CPoint operator-(const CSize& s) const { return {static_cast<int>(x - s.cx), static_cast<int>(y - s.cy)}; }
  CSize operator-(const CPoint& o) const { return {static_cast<int>(x - o.x), static_cast<int>(y - o.y)}; }
};

class CRect : public RECT {
 public:
  CRect() = default;
  CRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
  CRect(const RECT& r) : RECT(r) {}  // NOLINT(google-explicit-constructor)
  CRect(const POINT& topLeft, const SIZE& size) {
    left = topLeft.x, top = topLeft.y, right = topLeft.x + size.cx, bottom = topLeft.y + size.cy;
  }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return {Width(), Height()}; }
  CPoint TopLeft() const { return {left, top}; }
  CPoint BottomRight() const { return {right, bottom}; }
  // Integer division truncates toward zero, so (0, 0, 5, 3) gives (2, 1) and (-5, 0, 0, 0) gives
  // (-2, 0).
  CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
  // Zero or negative width or height counts as empty, so (2, 2, 2, 5) is empty though not null.
  bool IsRectEmpty() const { return right <= left || bottom <= top; }
  bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  // Half-open: for (0, 0, 10, 10), the point (9, 9) is inside and (10, 0) is not.
  bool PtInRect(const POINT& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  void SetRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  void OffsetRect(int dx, int dy) { left += dx, right += dx, top += dy, bottom += dy; }
  void OffsetRect(const POINT& p) { OffsetRect(p.x, p.y); }
  void OffsetRect(const SIZE& s) { OffsetRect(s.cx, s.cy); }
  // Moves without resizing, because the same offset goes to both edges: (1, 1, 4, 4) moved to (10,
  // 0) gives (10, 0, 13, 3).
  void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
  void MoveToX(int x) { OffsetRect(x - left, 0); }
  void MoveToY(int y) { OffsetRect(0, y - top); }
  // Negative amounts shrink the rectangle and nothing reorders the edges, so deflating (0, 0, 4,
  // 4) by 3 gives (3, 3, 1, 1), which IsRectEmpty reports as empty.
  void InflateRect(int dx, int dy) { left -= dx, right += dx, top -= dy, bottom += dy; }
  void InflateRect(int l, int t, int r, int b) { left -= l, top -= t, right += r, bottom += b; }
  void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
  void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
  void NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }
  // All four bounds are computed before SetRect writes, so *this may be a or b. For example, (0,
  // 0, 10, 10) and (5, 5, 20, 20) give (5, 5, 10, 10). Disjoint inputs leave (0, 0, 0, 0) and
  // return false.
  bool IntersectRect(const RECT& a, const RECT& b) {
    SetRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom));
    if (IsRectEmpty()) {
      SetRectEmpty();
      return false;
    }
    return true;
  }
  // An empty operand adds nothing: (0, 0, 0, 0) joined with (5, 5, 8, 8) gives (5, 5, 8, 8), not
  // (0, 0, 8, 8). The copies keep the emptiness tests intact when *this is one of the inputs.
  bool UnionRect(const RECT& a, const RECT& b) {
    const CRect ra(a), rb(b);
    if (ra.IsRectEmpty()) *this = rb;
    else if (rb.IsRectEmpty()) *this = ra;
    else SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom));
    return !IsRectEmpty();
  }
  // != comes from == (C++20); the CRect overload keeps CRect == CRect unambiguous.
  bool operator==(const RECT& o) const { return left == o.left && top == o.top && right == o.right && bottom == o.bottom; }
  bool operator==(const CRect& o) const { return *this == static_cast<const RECT&>(o); }
  // Lets a CRect be passed wherever a RECT pointer is taken, such as DrawText or
  // IntersectClipRect.
  operator LPRECT() { return this; }              // NOLINT(google-explicit-constructor)
  operator LPCRECT() const { return this; }       // NOLINT(google-explicit-constructor)
};

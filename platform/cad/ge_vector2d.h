// A 2-D vector of two doubles.
#pragma once

#include <cmath>

// A plain value type for 2-D vectors. It adds and subtracts componentwise, scales by a double, and
// compares for exact equality with no tolerance. Its Euclidean length uses std::hypot, which
// avoids intermediate overflow for large components.
class AcGeVector2d {
 public:
  constexpr AcGeVector2d() = default;
  constexpr AcGeVector2d(double xv, double yv) : x(xv), y(yv) {}

  constexpr AcGeVector2d operator+(const AcGeVector2d& o) const { return {x + o.x, y + o.y}; }
  constexpr AcGeVector2d operator-(const AcGeVector2d& o) const { return {x - o.x, y - o.y}; }
  constexpr AcGeVector2d operator*(double f) const { return {x * f, y * f}; }
  constexpr bool operator==(const AcGeVector2d& o) const { return x == o.x && y == o.y; }
  double length() const { return std::hypot(x, y); }

  double x = 0.0;
  double y = 0.0;
};

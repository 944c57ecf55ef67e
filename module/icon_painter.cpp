#include "module/icon_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace wk {
namespace {

// A pixel belongs to the ellipse when its centre lies within the ellipse grown by half a pixel,
// which gives round shapes even at a few pixels' size.
bool insideEllipse(double cx, double cy, double rx, double ry, int x, int y) {
  const double u = (x - cx) / rx, v = (y - cy) / ry;
  return u * u + v * v <= 1.0 + 1e-9;
}

}  // namespace

IconPainter::IconPainter(int width, int height, COLORREF under) : image_(ui::Image::filled(width, height, under)) {
  image_.alpha.assign(image_.pixels.size(), 0);
}

void IconPainter::plot(int x, int y, COLORREF colour, std::uint8_t alpha) {
  if (!image_.contains(x, y) || alpha == 0) return;
  const std::size_t k =
      static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) + static_cast<std::size_t>(x);
  const unsigned a = alpha, below = image_.alpha[k];
  // Opacity of the result, then each channel weighted by what it contributes.
  const unsigned out = a + (below * (255 - a) + 127) / 255;
  const std::uint32_t old = image_.pixels[k];
  std::uint32_t mixed = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const unsigned s = (colour >> shift) & 0xFF, d = (old >> shift) & 0xFF;
    const unsigned c = (s * a * 255 + d * below * (255 - a) + out * 255 / 2) / (out * 255);
    mixed |= std::min(c, 255u) << shift;
  }
  image_.pixels[k] = mixed;
  image_.alpha[k] = static_cast<std::uint8_t>(out);
}

void IconPainter::line(int x0, int y0, int x1, int y1, COLORREF colour, std::uint8_t alpha) {
  segment(x0, y0, x1, y1, colour, alpha, true, true);
}

void IconPainter::segment(int x0, int y0, int x1, int y1, COLORREF colour, std::uint8_t alpha, bool first, bool last) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  bool start = true;
  for (;;) {
    const bool end = x0 == x1 && y0 == y1;
    bool wanted = true;
    if (start && end)
      wanted = first || last;
    else if (start)
      wanted = first;
    else if (end)
      wanted = last;
    if (wanted) plot(x0, y0, colour, alpha);
    if (end) return;
    start = false;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// Each joint is painted once, so a translucent colour does not darken it twice.
void IconPainter::polyline(std::initializer_list<IconPoint> points, COLORREF colour, std::uint8_t alpha) {
  const IconPoint* previous = nullptr;
  for (const IconPoint& p : points) {
    if (previous != nullptr)
      segment(previous->x, previous->y, p.x, p.y, colour, alpha, previous == points.begin(), true);
    previous = &p;
  }
}

void IconPainter::fillRect(int left, int top, int right, int bottom, COLORREF colour, std::uint8_t alpha) {
  for (int y = std::min(top, bottom); y <= std::max(top, bottom); ++y) {
    for (int x = std::min(left, right); x <= std::max(left, right); ++x) plot(x, y, colour, alpha);
  }
}

void IconPainter::frameRect(int left, int top, int right, int bottom, COLORREF colour) {
  framePolygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, colour);
}

void IconPainter::box(int left, int top, int right, int bottom, COLORREF fill, COLORREF outline) {
  fillRect(left, top, right, bottom, fill);
  frameRect(left, top, right, bottom, outline);
}

void IconPainter::fillPolygon(std::initializer_list<IconPoint> points, COLORREF colour) {
  if (points.size() == 0) return;
  const std::vector<IconPoint> p(points);
  int top = p[0].y, bottom = p[0].y;
  for (const IconPoint& q : p) {
    top = std::min(top, q.y);
    bottom = std::max(bottom, q.y);
  }
  // Each row is sampled through the pixel centres; an edge counts from its upper end up to, not
  // including, its lower end, so a vertex shared by two edges is crossed once.
  std::vector<double> crossings;
  for (int y = top; y <= bottom; ++y) {
    crossings.clear();
    for (std::size_t i = 0; i < p.size(); ++i) {
      const IconPoint& a = p[i];
      const IconPoint& b = p[(i + 1) % p.size()];
      if (a.y == b.y) continue;
      const IconPoint& upper = a.y < b.y ? a : b;
      const IconPoint& lower = a.y < b.y ? b : a;
      if (y < upper.y || y >= lower.y) continue;
      crossings.push_back(upper.x + static_cast<double>(y - upper.y) * (lower.x - upper.x) / (lower.y - upper.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      for (int x = static_cast<int>(std::ceil(crossings[i])); x <= static_cast<int>(std::floor(crossings[i + 1]));
           ++x) {
        plot(x, y, colour);
      }
    }
  }
  // The sampling leaves out the lowest row and some pixels of steep edges: the outline adds them.
  const IconPoint* previous = &p.back();
  for (const IconPoint& q : p) {
    line(previous->x, previous->y, q.x, q.y, colour);
    previous = &q;
  }
}

void IconPainter::framePolygon(std::initializer_list<IconPoint> points, COLORREF colour, std::uint8_t alpha) {
  if (points.size() == 0) return;
  if (points.size() == 1) {
    plot(points.begin()->x, points.begin()->y, colour, alpha);
    return;
  }
  const IconPoint* previous = points.end() - 1;
  for (const IconPoint& q : points) {
    // Every edge paints its end and leaves its start to the edge before it.
    segment(previous->x, previous->y, q.x, q.y, colour, alpha, false, true);
    previous = &q;
  }
}

void IconPainter::polygon(std::initializer_list<IconPoint> points, COLORREF fill, COLORREF outline) {
  fillPolygon(points, fill);
  framePolygon(points, outline);
}

void IconPainter::fillEllipse(int left, int top, int right, int bottom, COLORREF colour) {
  const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
  const double rx = std::abs(right - left) / 2.0 + 0.5, ry = std::abs(bottom - top) / 2.0 + 0.5;
  for (int y = std::min(top, bottom); y <= std::max(top, bottom); ++y) {
    for (int x = std::min(left, right); x <= std::max(left, right); ++x) {
      if (insideEllipse(cx, cy, rx, ry, x, y)) plot(x, y, colour);
    }
  }
}

void IconPainter::frameEllipse(int left, int top, int right, int bottom, COLORREF colour) {
  const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
  const double rx = std::abs(right - left) / 2.0 + 0.5, ry = std::abs(bottom - top) / 2.0 + 0.5;
  // The outline: pixels of the ellipse with a neighbour (left, right, above, below) outside it.
  for (int y = std::min(top, bottom); y <= std::max(top, bottom); ++y) {
    for (int x = std::min(left, right); x <= std::max(left, right); ++x) {
      if (!insideEllipse(cx, cy, rx, ry, x, y)) continue;
      if (!insideEllipse(cx, cy, rx, ry, x - 1, y) || !insideEllipse(cx, cy, rx, ry, x + 1, y) ||
          !insideEllipse(cx, cy, rx, ry, x, y - 1) || !insideEllipse(cx, cy, rx, ry, x, y + 1)) {
        plot(x, y, colour);
      }
    }
  }
}

void IconPainter::ellipse(int left, int top, int right, int bottom, COLORREF fill, COLORREF outline) {
  fillEllipse(left, top, right, bottom, fill);
  frameEllipse(left, top, right, bottom, outline);
}

}  // namespace wk

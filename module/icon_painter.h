// A small pixel kit for the icons the module draws in code (icons.cpp), internal to the module.
//
// An IconPainter holds a picture of width x height pixels that starts fully transparent. Every
// coordinate names a pixel; shapes include both of their ends or corners, so a rectangle from
// (2, 3) to (13, 12) covers columns 2..13 and rows 3..12, and a line from (0, 0) to (3, 3) sets
// four pixels. Everything is painted over what is there with the colour's opacity (255 opaque);
// pixels outside the picture are ignored, so no shape can fail or write out of bounds.
//
// Filled polygons and ellipses cover their own outline, so a shape filled in one colour and
// outlined in another shows no gap between fill and outline.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/ui/gdi.h"

namespace wk {

struct IconPoint {
  int x = 0;
  int y = 0;
};

class IconPainter {
 public:
  // `under` is the colour kept beneath transparent pixels: what a plain copy of the picture (one
  // that ignores transparency) shows there.
  IconPainter(int width, int height, COLORREF under = RGB(0, 0, 0));

  int width() const { return image_.width; }
  int height() const { return image_.height; }

  // Paints `colour` with opacity `alpha` over the pixel (the usual "over" composition).
  void plot(int x, int y, COLORREF colour, std::uint8_t alpha = 255);
  // A line of one pixel's width (Bresenham), both end points included.
  void line(int x0, int y0, int x1, int y1, COLORREF colour, std::uint8_t alpha = 255);
  // A connected line through every point in turn; each pixel is painted once, joints included.
  void polyline(std::initializer_list<IconPoint> points, COLORREF colour, std::uint8_t alpha = 255);

  void fillRect(int left, int top, int right, int bottom, COLORREF colour, std::uint8_t alpha = 255);
  void frameRect(int left, int top, int right, int bottom, COLORREF colour);
  // Filled with `fill`, framed with `outline`.
  void box(int left, int top, int right, int bottom, COLORREF fill, COLORREF outline);

  // The polygon through the points (closed), filled by scanlines.
  void fillPolygon(std::initializer_list<IconPoint> points, COLORREF colour);
  void framePolygon(std::initializer_list<IconPoint> points, COLORREF colour, std::uint8_t alpha = 255);
  void polygon(std::initializer_list<IconPoint> points, COLORREF fill, COLORREF outline);

  // The ellipse inside the rectangle (a circle when it is square).
  void fillEllipse(int left, int top, int right, int bottom, COLORREF colour);
  void frameEllipse(int left, int top, int right, int bottom, COLORREF colour);
  void ellipse(int left, int top, int right, int bottom, COLORREF fill, COLORREF outline);

  const ui::Image& image() const { return image_; }

 private:
  // A line that paints its first and last pixel only when asked to.
  void segment(int x0, int y0, int x1, int y1, COLORREF colour, std::uint8_t alpha, bool first, bool last);

  ui::Image image_;
};

}  // namespace wk

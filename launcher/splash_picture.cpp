#include "launcher/splash_picture.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/resources.h"

namespace launcher {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 358;
constexpr COLORREF kInk = RGB(0, 49, 127);

int mix(int a, int b, double t) { return static_cast<int>(std::lround(a + (b - a) * t)); }

COLORREF blend(COLORREF a, COLORREF b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return RGB(mix(GetRValue(a), GetRValue(b), t), mix(GetGValue(a), GetGValue(b), t),
             mix(GetBValue(a), GetBValue(b), t));
}

class Canvas {
 public:
  Canvas() : image_(ui::Image::filled(kWidth, kHeight, 0)) {}
  ui::Image take() { return std::move(image_); }

  void put(int x, int y, COLORREF c) {
    if (image_.contains(x, y)) image_.at(x, y) = c;
  }
  void mixIn(int x, int y, COLORREF c, double share) {
    if (image_.contains(x, y)) image_.at(x, y) = blend(image_.at(x, y), c, share);
  }
  void fill(int left, int top, int right, int bottom, COLORREF c) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) put(x, y, c);
  }
  // Shaded across its width like a rolled steel surface lit from the upper left.
  void steel(int left, int top, int right, int bottom) {
    for (int x = left; x < right; ++x) {
      const double t = right - left > 1 ? double(x - left) / (right - left - 1) : 0.0;
      const double shade = 0.5 + 0.5 * std::cos((t - 0.25) * 3.14159);
      const COLORREF c = blend(RGB(96, 106, 120), RGB(214, 222, 232), shade);
      for (int y = top; y < bottom; ++y) put(x, y, c);
    }
    outline(left, top, right, bottom, RGB(70, 78, 92));
  }
  void outline(int left, int top, int right, int bottom, COLORREF c) {
    for (int x = left; x < right; ++x) {
      put(x, top, c);
      put(x, bottom - 1, c);
    }
    for (int y = top; y < bottom; ++y) {
      put(left, y, c);
      put(right - 1, y, c);
    }
  }
  // A disc with a soft edge (a quarter pixel of blending each side).
  void disc(double cx, double cy, double r, COLORREF c) {
    for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y) {
      for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        if (d <= r - 0.5)
          put(x, y, c);
        else if (d < r + 0.5)
          mixIn(x, y, c, r + 0.5 - d);
      }
    }
  }

 private:
  ui::Image image_;
};

// A bolt seen head on: hexagon-ish head as a ring, washer and a dark hole edge.
void bolt(Canvas& c, double x, double y) {
  c.disc(x + 1.5, y + 2, 11, RGB(120, 130, 146));  // shadow
  c.disc(x, y, 11, RGB(180, 188, 200));            // washer
  c.disc(x, y, 8, RGB(88, 96, 110));               // head
  c.disc(x - 2, y - 2, 4, RGB(150, 160, 174));     // light on the head
}

}  // namespace

ui::Image splashPicture() {
  Canvas c;
  // Sky: white at the top to a pale steel blue.
  for (int y = 0; y < kHeight; ++y) {
    const COLORREF row = blend(RGB(252, 253, 255), RGB(196, 212, 234), double(y) / (kHeight - 1));
    c.fill(0, y, kWidth, y + 1, row);
  }
  // A drawing grid behind the steel, fading out towards the texts.
  for (int x = 300; x < kWidth; x += 18) {
    for (int y = 0; y < 330; ++y) c.mixIn(x, y, RGB(150, 175, 215), 0.35 * (x - 300) / 240.0);
  }
  for (int y = 6; y < 330; y += 18) {
    for (int x = 300; x < kWidth; ++x) c.mixIn(x, y, RGB(150, 175, 215), 0.35 * (x - 300) / 240.0);
  }
  // The I-section welded to its end plate, its shadow cast down and right on the plate, and the
  // plate's bolts above, between and below the flanges.
  c.fill(352, 22, 524, 312, RGB(150, 160, 176));
  c.steel(356, 26, 520, 308);
  c.outline(352, 22, 524, 312, RGB(60, 68, 82));
  const COLORREF shadow = RGB(112, 122, 138);
  c.fill(382, 76, 500, 100, shadow);
  c.fill(433, 100, 449, 246, shadow);
  c.fill(382, 246, 500, 270, shadow);
  c.steel(376, 70, 494, 94);    // top flange
  c.steel(427, 94, 443, 240);   // web
  c.steel(376, 240, 494, 264);  // bottom flange
  for (double y : {46.0, 128.0, 184.0, 288.0}) {
    bolt(c, 398, y);
    bolt(c, 472, y);
  }
  // A rule under the texts and a band along the bottom edge, in the texts' colour.
  c.fill(24, 300, 330, 302, kInk);
  c.fill(0, 342, kWidth, kHeight, kInk);
  c.fill(0, 340, kWidth, 342, blend(kInk, RGB(255, 255, 255), 0.5));
  return c.take();
}

namespace {

const bool kRegistered = [] {
  ui::resourceModule(kLaunchResources).addBitmap(IDB_SPLASH, splashPicture());
  return true;
}();

}  // namespace
}  // namespace launcher

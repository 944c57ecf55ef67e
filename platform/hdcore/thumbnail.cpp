/*
 * Scales a picture into a white thumbnail of fixed size by averaging areas, and draws the grey
 * placeholder for a missing picture. thumbnailOf picks one scale for both axes, rounds the scaled
 * size and centres it. Each target pixel is then filled through average, which weights every
 * source pixel by how much of it the target pixel covers. The blending over white by transparency
 * happens in channels.
 */
#include "platform/hdcore/thumbnail.h"

#include <algorithm>
#include <cmath>

namespace hd {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// The source pixel over white, by its transparency.
void channels(const ui::Image& img, int x, int y, double rgb[3]) {
  const COLORREF c = img.at(x, y);
  // Alpha is one byte per pixel, row by row, and without an alpha array the pixel counts as
  // opaque; black at alpha 128 blends to about 127.5 and then rounds to 128.
  const double a = img.alpha.empty()
                       ? 1.0
                       : img.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(x)] / 255.0;
  // A COLORREF keeps red in the low byte, then green, then blue.
  rgb[0] = (c & 0xFF) * a + 255.0 * (1.0 - a);
  rgb[1] = ((c >> 8) & 0xFF) * a + 255.0 * (1.0 - a);
  rgb[2] = ((c >> 16) & 0xFF) * a + 255.0 * (1.0 - a);
}

// Averages the source area [x0, x1) x [y0, y1) (source pixels, fractional edges weighted).
COLORREF average(const ui::Image& img, double x0, double x1, double y0, double y1) {
  double sum[3] = {0, 0, 0}, weight = 0;
  // Rows run from the floor of y0 to the ceiling of y1, cut at the image edge, and each weighs its
  // overlap with [y, y+1): y0 = 1.5 and y1 = 3 give 0.5 to row 1 and 1 to row 2.
  for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y1)) && y < img.height; ++y) {
    const double wy = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
    for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1)) && x < img.width; ++x) {
      const double w = wy * (std::min<double>(x + 1, x1) - std::max<double>(x, x0));
      // Pixels touched only at an exact integer edge get zero weight and are skipped.
      if (w <= 0) continue;
      double rgb[3];
      channels(img, x, y, rgb);
      for (int k = 0; k < 3; ++k) sum[k] += rgb[k] * w;
      weight += w;
    }
  }
  // When no area is covered, the pixel stays white.
  if (weight <= 0) return kWhite;
  auto channel = [&](int k) { return std::clamp(static_cast<int>(std::lround(sum[k] / weight)), 0, 255); };
  return RGB(channel(0), channel(1), channel(2));
}

}  // namespace

ui::Image thumbnailOf(const ui::Image& picture, int width, int height) {
  if (width < 1 || height < 1) return ui::Image{};
  if (picture.width < 1 || picture.height < 1) return placeholderThumbnail(width, height);
  // The smaller ratio makes the picture fit both ways: 40x20 into 32x32 gives min(0.8, 1.6) = 0.8,
  // so the picture becomes 32x16 and sits at top 8.
  const double scale = std::min(static_cast<double>(width) / picture.width, static_cast<double>(height) / picture.height);
  // Clamping keeps each side between 1 pixel and the target: a 1x200 picture into 20x20 scales to
  // 0.1 wide, which becomes 1.
  const int w = std::clamp(static_cast<int>(std::lround(picture.width * scale)), 1, width);
  const int h = std::clamp(static_cast<int>(std::lround(picture.height * scale)), 1, height);
  // Integer halving leaves the odd margin pixel on the right or below.
  const int left = (width - w) / 2, top = (height - h) / 2;
  ui::Image out = ui::Image::filled(width, height, kWhite);
  // These are source pixels per target pixel: target column x covers [x*sx, (x+1)*sx) of the
  // source.
  const double sx = static_cast<double>(picture.width) / w, sy = static_cast<double>(picture.height) / h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) out.at(left + x, top + y) = average(picture, x * sx, (x + 1) * sx, y * sy, (y + 1) * sy);
  }
  return out;
}

ui::Image placeholderThumbnail(int width, int height) {
  if (width < 1 || height < 1) return ui::Image{};
  ui::Image out = ui::Image::filled(width, height, kWhite);
  for (int x = 0; x < width; ++x) out.at(x, 0) = out.at(x, height - 1) = kPlaceholderGrey;
  for (int y = 0; y < height; ++y) out.at(0, y) = out.at(width - 1, y) = kPlaceholderGrey;
  // The two diagonals, one pixel per step along the longer side.
  const int steps = std::max(width, height);
  for (int i = 0; i < steps; ++i) {
    // i runs along the longer side and maps linearly onto 0..width-1 and 0..height-1, so the cross
    // reaches both corners with no gaps; a 1x1 size skips the division and draws at 0.
    const int x = steps > 1 ? static_cast<int>(std::lround(static_cast<double>(i) * (width - 1) / (steps - 1))) : 0;
    const int y = steps > 1 ? static_cast<int>(std::lround(static_cast<double>(i) * (height - 1) / (steps - 1))) : 0;
    out.at(x, y) = kPlaceholderGrey;
    // Mirroring x draws the other diagonal, from top right to bottom left.
    out.at(width - 1 - x, y) = kPlaceholderGrey;
  }
  return out;
}

}  // namespace hd

// Thumbnails: scaled to fit keeping the aspect ratio, centred on white, averaged when shrunk, and
// the placeholder of a picture that could not be read.
#include <gtest/gtest.h>

#include "platform/hdcore/tests/controls_support.h"
#include "platform/hdcore/thumbnail.h"

namespace {

using hdtest::kBlue;
using hdtest::kRed;
using hdtest::kWhite;

// A picture whose left half is one colour and right half another.
ui::Image halves(int width, int height, COLORREF left, COLORREF right) {
  ui::Image img = ui::Image::filled(width, height, left);
  for (int y = 0; y < height; ++y) {
    for (int x = width / 2; x < width; ++x) img.at(x, y) = right;
  }
  return img;
}

// Where the scaled picture lands in the thumbnail: the box of non-white pixels.
RECT pictureBox(const ui::Image& t) {
  RECT r{t.width, t.height, 0, 0};
  for (int y = 0; y < t.height; ++y) {
    for (int x = 0; x < t.width; ++x) {
      if (t.at(x, y) == kWhite) continue;
      r.left = std::min<LONG>(r.left, x), r.top = std::min<LONG>(r.top, y);
      r.right = std::max<LONG>(r.right, x + 1), r.bottom = std::max<LONG>(r.bottom, y + 1);
    }
  }
  return r;
}

TEST(Thumbnail, ThePictureFitsKeepingItsAspectRatioCentredOnWhite) {
  struct Case {
    int width, height;  // of the picture
    int thumbW, thumbH;
    RECT box;  // where the picture lands
  };
  const Case cases[] = {
      {40, 20, 32, 32, {0, 8, 32, 24}},   // wide: full width, centred vertically
      {10, 30, 32, 32, {10, 0, 21, 32}},  // tall: 10.67 rounds to 11 wide, the odd pixel right
      {8, 8, 32, 16, {8, 0, 24, 16}},     // small: enlarged to the height
      {64, 64, 48, 32, {8, 0, 40, 32}},   // square into a wide box
      {1, 200, 20, 20, {9, 0, 10, 20}},   // a line stays at least one pixel wide
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " into " << c.thumbW << "x" << c.thumbH);
    const ui::Image t = hd::thumbnailOf(ui::Image::filled(c.width, c.height, kRed), c.thumbW, c.thumbH);
    ASSERT_EQ(t.width, c.thumbW);
    ASSERT_EQ(t.height, c.thumbH);
    const RECT box = pictureBox(t);
    EXPECT_EQ(box.left, c.box.left);
    EXPECT_EQ(box.top, c.box.top);
    EXPECT_EQ(box.right, c.box.right);
    EXPECT_EQ(box.bottom, c.box.bottom);
    EXPECT_EQ(t.at((box.left + box.right) / 2, (box.top + box.bottom) / 2), kRed);
  }
}

TEST(Thumbnail, ShrinkingAveragesSoThinLinesStayVisible) {
  // A one-pixel black line every 4 columns of white, shrunk by 4: every column is a quarter black.
  ui::Image lines = ui::Image::filled(64, 64, kWhite);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; x += 4) lines.at(x, y) = RGB(0, 0, 0);
  }
  const ui::Image t = hd::thumbnailOf(lines, 16, 16);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(t.at(x, 5), RGB(191, 191, 191)) << "column " << x;
  // Halves split on a pixel boundary stay pure on both sides.
  const ui::Image h = hd::thumbnailOf(halves(40, 20, kRed, kBlue), 32, 32);
  EXPECT_EQ(h.at(15, 16), kRed);
  EXPECT_EQ(h.at(16, 16), kBlue);
}

TEST(Thumbnail, TransparentPixelsCountAsWhite) {
  ui::Image img = ui::Image::filled(2, 1, RGB(0, 0, 0));
  img.alpha = {0, 255};
  const ui::Image t = hd::thumbnailOf(img, 1, 1);
  EXPECT_EQ(t.at(0, 0), RGB(128, 128, 128));
}

TEST(Thumbnail, ThePlaceholderIsAGreyFrameWithACross) {
  const ui::Image p = hd::placeholderThumbnail(32, 24);
  ASSERT_EQ(p.width, 32);
  ASSERT_EQ(p.height, 24);
  for (const POINT at : {POINT{0, 0}, POINT{31, 0}, POINT{0, 23}, POINT{31, 23}, POINT{16, 0}, POINT{0, 12}}) {
    EXPECT_EQ(p.at(at.x, at.y), hd::kPlaceholderGrey) << "frame at " << at.x << "," << at.y;
  }
  EXPECT_EQ(p.at(4, 3), hd::kPlaceholderGrey) << "on the diagonal";
  EXPECT_EQ(p.at(27, 3), hd::kPlaceholderGrey) << "on the other diagonal";
  EXPECT_EQ(p.at(16, 3), kWhite);
  EXPECT_EQ(p.at(3, 12), kWhite);
  // An empty picture gets the placeholder; an empty size gives nothing.
  EXPECT_EQ(hd::thumbnailOf(ui::Image{}, 32, 24), p);
  EXPECT_EQ(hd::thumbnailOf(ui::Image::filled(4, 4, kRed), 0, 24), ui::Image{});
  EXPECT_EQ(hd::placeholderThumbnail(5, -1), ui::Image{});
}

}  // namespace

// The pixel kit of the module's icons: which pixels each shape covers, how translucent paint
// composes, and that nothing is painted outside the picture.
#include "module/icon_painter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

using Pixels = std::set<std::pair<int, int>>;

std::uint8_t alphaAt(const ui::Image& image, int x, int y) {
  return image.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)];
}

// The painted (not fully transparent) pixels.
Pixels painted(const wk::IconPainter& p) {
  Pixels out;
  for (int y = 0; y < p.height(); ++y) {
    for (int x = 0; x < p.width(); ++x) {
      if (alphaAt(p.image(), x, y) != 0) out.insert({x, y});
    }
  }
  return out;
}

// Pixels drawn as rows of text: '#' painted, '.' not.
Pixels fromRows(std::initializer_list<std::string> rows) {
  Pixels out;
  int y = 0;
  for (const std::string& row : rows) {
    for (int x = 0; x < static_cast<int>(row.size()); ++x) {
      if (row[static_cast<std::size_t>(x)] == '#') out.insert({x, y});
    }
    ++y;
  }
  return out;
}

TEST(IconPainterTest, LinesCoverBothEndsAndStepOnePixelAtATime) {
  const struct {
    int x0, y0, x1, y1;
    std::size_t count;  // pixels: the longer of the two spans, plus one
  } cases[] = {
      {2, 5, 9, 5, 8},  {5, 1, 5, 7, 7},  {0, 0, 3, 3, 4}, {0, 0, 9, 3, 10},
      {9, 3, 0, 0, 10}, {3, 9, 1, 0, 10}, {4, 4, 4, 4, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x0 << ", " << c.y0 << ") to (" << c.x1 << ", " << c.y1 << ")");
    wk::IconPainter p(10, 10);
    p.line(c.x0, c.y0, c.x1, c.y1, RGB(0, 0, 0));
    const Pixels px = painted(p);
    EXPECT_EQ(px.size(), c.count);
    EXPECT_EQ(px.count({c.x0, c.y0}), 1u);
    EXPECT_EQ(px.count({c.x1, c.y1}), 1u);
    // One pixel on every column (or row) of the longer span: no gaps, no doubled steps.
    std::set<int> along;
    const bool wide = std::abs(c.x1 - c.x0) >= std::abs(c.y1 - c.y0);
    for (const auto& [x, y] : px) along.insert(wide ? x : y);
    EXPECT_EQ(along.size(), px.size());
  }
}

TEST(IconPainterTest, ShapesCoverTheirCornersAndOutlines) {
  const struct {
    const char* name;
    void (*draw)(wk::IconPainter&);
    Pixels expected;
  } cases[] = {
      {"fillRect with its corners in any order", [](wk::IconPainter& p) { p.fillRect(4, 3, 1, 1, RGB(0, 0, 0)); },
       fromRows({"......", ".####.", ".####.", ".####."})},
      {"frameRect", [](wk::IconPainter& p) { p.frameRect(1, 1, 4, 3, RGB(0, 0, 0)); },
       fromRows({"......", ".####.", ".#..#.", ".####."})},
      {"a filled triangle, its slanted edge included",
       [](wk::IconPainter& p) {
         p.fillPolygon({{1, 1}, {5, 1}, {1, 5}}, RGB(0, 0, 0));
       },
       fromRows({"......", ".#####", ".####.", ".###..", ".##...", ".#...."})},
      {"a concave polygon keeps its notch",
       [](wk::IconPainter& p) {
         p.fillPolygon({{0, 0}, {2, 0}, {2, 3}, {4, 3}, {4, 0}, {6, 0}, {6, 5}, {0, 5}}, RGB(0, 0, 0));
       },
       fromRows({"###.###", "###.###", "###.###", "#######", "#######", "#######"})},
      {"a circle of seven", [](wk::IconPainter& p) { p.fillEllipse(0, 0, 6, 6, RGB(0, 0, 0)); },
       fromRows({"..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###.."})},
      {"its outline", [](wk::IconPainter& p) { p.frameEllipse(0, 0, 6, 6, RGB(0, 0, 0)); },
       fromRows({"..###..", ".#...#.", "#.....#", "#.....#", "#.....#", ".#...#.", "..###.."})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    wk::IconPainter p(8, 8);
    c.draw(p);
    EXPECT_EQ(painted(p), c.expected);
  }
}

TEST(IconPainterTest, AFilledShapeShowsNoGapBetweenFillAndOutline) {
  wk::IconPainter p(16, 16);
  p.polygon({{1, 4}, {7, 1}, {14, 6}, {9, 14}, {3, 11}}, RGB(255, 0, 0), RGB(0, 0, 0));
  // Inside the outline everything is fill: scanning each row from its first outline pixel to its
  // last meets no transparent pixel.
  for (int y = 0; y < 16; ++y) {
    int first = -1, last = -1;
    for (int x = 0; x < 16; ++x) {
      if (alphaAt(p.image(), x, y) != 0) {
        if (first < 0) first = x;
        last = x;
      }
    }
    for (int x = first; first >= 0 && x <= last; ++x) EXPECT_EQ(alphaAt(p.image(), x, y), 255) << x << ", " << y;
  }
  EXPECT_EQ(p.image().at(7, 7), RGB(255, 0, 0));
  EXPECT_EQ(p.image().at(7, 1), RGB(0, 0, 0));
}

TEST(IconPainterTest, TranslucentPaintComposesOverWhatIsThereAndJointsArePaintedOnce) {
  wk::IconPainter p(8, 8, RGB(255, 255, 255));
  EXPECT_EQ(p.image().at(3, 3), RGB(255, 255, 255)) << "the colour under transparent pixels";
  EXPECT_EQ(alphaAt(p.image(), 3, 3), 0);

  p.plot(1, 1, RGB(200, 0, 0), 128);  // over nothing: the colour itself, half opaque
  EXPECT_EQ(p.image().at(1, 1), RGB(200, 0, 0));
  EXPECT_EQ(alphaAt(p.image(), 1, 1), 128);
  p.plot(1, 1, RGB(0, 0, 200), 128);  // over half-opaque red: the red shows through half of the rest
  EXPECT_EQ(alphaAt(p.image(), 1, 1), 192);
  EXPECT_EQ(p.image().at(1, 1), RGB(66, 0, 133));
  p.plot(2, 2, RGB(0, 0, 0));
  p.plot(2, 2, RGB(10, 20, 30), 255);  // opaque paint replaces
  EXPECT_EQ(p.image().at(2, 2), RGB(10, 20, 30));

  // A translucent polyline and frame leave every pixel at the paint's own opacity.
  wk::IconPainter q(8, 8);
  q.polyline({{0, 0}, {5, 0}, {5, 5}, {0, 7}}, RGB(0, 0, 0), 100);
  q.framePolygon({{1, 2}, {3, 2}, {3, 4}, {1, 4}}, RGB(0, 0, 0), 100);
  for (const auto& [x, y] : painted(q)) EXPECT_EQ(alphaAt(q.image(), x, y), 100) << x << ", " << y;
  EXPECT_EQ(painted(q).count({5, 0}), 1u);
  EXPECT_EQ(painted(q).count({1, 2}), 1u);
}

TEST(IconPainterTest, NothingIsPaintedOutsideThePicture) {
  wk::IconPainter p(4, 4);
  p.plot(-1, 0, RGB(0, 0, 0));
  p.plot(4, 4, RGB(0, 0, 0));
  p.line(-5, -5, -1, 9, RGB(0, 0, 0));
  p.fillRect(5, 5, 9, 9, RGB(0, 0, 0));
  EXPECT_TRUE(painted(p).empty());
  // A shape reaching over the edge keeps the part that lies inside.
  p.fillEllipse(-3, -3, 2, 2, RGB(0, 0, 0));
  p.polygon({}, RGB(0, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(painted(p).count({0, 0}), 1u);
  EXPECT_EQ(painted(p).count({3, 3}), 0u);
  EXPECT_EQ(p.image().pixels.size(), 16u);
}

}  // namespace

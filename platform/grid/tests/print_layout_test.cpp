// Printed pages of a sheet: paper, orientation and scale, and where the pages break.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/grid/print_layout.h"
#include "platform/grid/sheet.h"

namespace {

using grid::PrintOptions;
using grid::Sheet;

// A sheet of `cols` x `rows` filled cells, each row `rowPx` high and the header row 20.
void fill(Sheet& s, int cols, int rows, int rowPx, double colChars = 10) {
  s.setMaxCols(cols);
  s.setMaxRows(rows);
  s.setColumnWidth(grid::kAll, colChars);
  s.setRowHeight(grid::kAll, rowPx);
  s.setRowHeight(0, 20);
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) s.setData(c, r, std::to_wstring(r * 100 + c));
}

std::string describe(const grid::PrintLayout& l) {
  std::string out;
  for (const grid::PrintPage& p : l.pages)
    out += "[C" + std::to_string(p.firstCol) + "-" + std::to_string(p.lastCol) + " R" + std::to_string(p.firstRow) + "-" +
           std::to_string(p.lastRow) + "]";
  return out;
}

TEST(PrintLayout, ASmallSheetIsOnePortraitA4PageAtFullSize) {
  Sheet s;
  fill(s, 3, 4, 20);
  s.setMaxCols(40);  // empty columns and rows beyond the data are not printed
  s.setMaxRows(500);
  const grid::PrintLayout l = grid::layoutPages(s, PrintOptions{});
  EXPECT_FALSE(l.landscape);
  EXPECT_DOUBLE_EQ(l.scale, 1.0);
  EXPECT_NEAR(l.pageWidthPt, 595.3, 0.1);
  EXPECT_NEAR(l.pageHeightPt, 841.9, 0.1);
  EXPECT_EQ(l.lastCol, 3);
  EXPECT_EQ(l.lastRow, 4);
  EXPECT_EQ(describe(l), "[C1-3 R1-4]");
}

TEST(PrintLayout, AnEmptySheetPrintsOnePageOfHeaders) {
  Sheet s;
  s.setMaxCols(5);
  s.setMaxRows(0);
  s.setData(1, 0, L"Pos");  // a column header text counts for its column
  s.setData(2, 0, L"Qty");
  const grid::PrintLayout l = grid::layoutPages(s, PrintOptions{});
  EXPECT_EQ(l.lastCol, 2);
  EXPECT_EQ(l.lastRow, 0);
  EXPECT_EQ(describe(l), "[C1-2 R1-0]");
}

TEST(PrintLayout, RowsBreakIntoPagesUnderTheRepeatedHeaderRow) {
  // A4 portrait with 5 mm top and bottom: 1084.7 pixels; less the 20-pixel header row, ten rows of
  // 100 pixels fit a page.
  Sheet s;
  fill(s, 2, 25, 100);
  EXPECT_EQ(describe(grid::layoutPages(s, PrintOptions{})), "[C1-2 R1-10][C1-2 R11-20][C1-2 R21-25]");
  // Header and footer bands take their room from every page.
  PrintOptions bands;
  bands.headerBandPixels = 60;
  bands.footerBandPixels = 30;
  EXPECT_EQ(describe(grid::layoutPages(s, bands)), "[C1-2 R1-9][C1-2 R10-18][C1-2 R19-25]");
  // Without the repeated header row the room is the same here (the 20 pixels do not make an 11th row).
  PrintOptions noHeader;
  noHeader.colHeaders = false;
  EXPECT_EQ(describe(grid::layoutPages(s, noHeader)), "[C1-2 R1-10][C1-2 R11-20][C1-2 R21-25]");
}

TEST(PrintLayout, APartRowAndItsPictureRowStayOnOnePage) {
  Sheet s;
  fill(s, 3, 14, 100);
  // Rows 10 and 12 are bill rows followed by their picture rows 11 and 13; the natural break
  // after row 10 would part row 10 from its picture.
  for (int r : {11, 13}) {
    for (int c = 1; c <= 3; ++c) s.setData(c, r, L"");
    s.setCellType({2, r, 2, r}, grid::CellType::pictureCell(grid::PictureRef::data("BM..."), 36));
    s.setCellType({1, r, 1, r}, grid::CellType::pictureCell(grid::PictureRef::bitmap(251), 0));
  }
  EXPECT_EQ(describe(grid::layoutPages(s, PrintOptions{})), "[C1-3 R1-9][C1-3 R10-14]");
  // A span over several rows is not broken either.
  Sheet spans;
  fill(spans, 2, 14, 100);
  ASSERT_TRUE(spans.addSpan(1, 9, 1, 3));
  EXPECT_EQ(describe(grid::layoutPages(spans, PrintOptions{})), "[C1-2 R1-8][C1-2 R9-14]");
}

TEST(PrintLayout, SmartPrintScalesToThePageWidthAndPrefersLandscapeWhenItScalesLess) {
  Sheet s;
  fill(s, 12, 5, 20);
  const grid::PrintLayout natural = grid::layoutPages(s, [] {
    PrintOptions o;
    o.smartPrint = false;
    return o;
  }());
  int width = natural.columnPixels[0];
  for (int c = 1; c <= 12; ++c) width += natural.columnPixels[static_cast<std::size_t>(c)];
  const double portraitRoom = (210.0 - 14.0) * 96.0 / 25.4, landscapeRoom = (297.0 - 14.0) * 96.0 / 25.4;
  ASSERT_GT(width, portraitRoom) << "the fixture must be wider than a portrait page";

  struct Case {
    double colChars;
    bool landscape;
    double scale;  // 0: expect room / width
    const char* pages;
  };
  // 12 columns of 10, 14 and 30 characters: fits landscape at full size; needs scaling in
  // landscape; would need less than half size, so stays at the floor and spreads over pages.
  for (const Case& c : {Case{10, true, 1.0, "[C1-12 R1-5]"}, Case{14, true, 0, "[C1-12 R1-5]"},
                        Case{30, true, 0.5, "[C1-8 R1-5][C9-12 R1-5]"}}) {
    Sheet t;
    fill(t, 12, 5, 20, c.colChars);
    const grid::PrintLayout l = grid::layoutPages(t, PrintOptions{});
    int w = l.columnPixels[0];
    for (int k = 1; k <= 12; ++k) w += l.columnPixels[static_cast<std::size_t>(k)];
    EXPECT_EQ(l.landscape, c.landscape) << c.colChars;
    EXPECT_NEAR(l.scale, c.scale > 0 ? c.scale : landscapeRoom / w, 1e-9) << c.colChars;
    EXPECT_EQ(describe(l), c.pages) << c.colChars;
    EXPECT_NEAR(l.pageWidthPt, 841.9, 0.1);
  }
  // Without smart print: the given orientation, full size, columns spread down first, then across.
  PrintOptions fixed;
  fixed.smartPrint = false;
  fixed.landscape = false;
  Sheet tall;
  fill(tall, 12, 25, 100);
  const grid::PrintLayout l = grid::layoutPages(tall, fixed);
  EXPECT_FALSE(l.landscape);
  EXPECT_DOUBLE_EQ(l.scale, 1.0);
  EXPECT_EQ(describe(l), "[C1-8 R1-10][C1-8 R11-20][C1-8 R21-25][C9-12 R1-10][C9-12 R11-20][C9-12 R21-25]");
  // A column wider than the page stands alone.
  tall.setColumnWidth(3, 200);
  const std::string wide = describe(grid::layoutPages(tall, fixed));
  EXPECT_EQ(wide.substr(0, 38), "[C1-2 R1-10][C1-2 R11-20][C1-2 R21-25]") << wide;
  EXPECT_NE(wide.find("[C3-3 R1-10][C3-3 R11-20][C3-3 R21-25][C4-"), std::string::npos) << wide;
}

}  // namespace

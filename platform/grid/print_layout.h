// How a sheet falls onto printed pages: paper and orientation, the scale, and which columns and
// rows each page holds. Nothing here draws; the renderer (platform/grid/print) draws the pages.
//
// Units: sheet pixels are 96 to the inch (a column is columnWidth(c) characters of
// characterPixels(defaultFont) pixels, rounded per column, as the grid window shows it; a row is
// rowHeight(r) pixels); paper and margins are millimetres; page sizes are PDF points (72 to the
// inch, so 1 pixel = 0.75 point at scale 1).
//
// What is printed: columns 1..lastCol and rows 1..lastRow, the last column and row that hold data,
// a formula or a picture cell (a column or row header text counts for its column). A sheet with
// nothing in it still prints one page (the column headers when they are printed).
//
// Scale: 1 unless `smartPrint`; then the columns are scaled down to fit the printable width, not
// below `minimumScale`, and landscape is chosen when it needs less scaling (portrait on a tie;
// compared before the floor, so a sheet too wide for either at the floor goes landscape).
// Without smartPrint the orientation is `landscape`.
//
// Pages: columns are grouped so that each group fits the printable width (with the row-header
// column when rowHeaders), a column wider than a page standing alone; rows are grouped so that
// each group fits the printable height below the header band, above the footer band and under the
// repeated column-header row (when colHeaders). Breaks fall only between rows, never inside a
// span of several rows and never before a row that holds a picture cell when the row above holds
// none (a part row and its picture row stay together). A group of unbreakable rows taller than a
// page is broken at its rows all the same. Pages run down the rows first, then across the column
// groups; a layout always has at least one page.
#pragma once

#include <vector>

#include "platform/grid/export.h"

namespace grid {

class Sheet;

struct PrintOptions {
  double paperWidthMm = 210.0;  // portrait width (A4)
  double paperHeightMm = 297.0;
  bool landscape = false;
  double marginLeftMm = 9.0, marginRightMm = 5.0, marginTopMm = 5.0, marginBottomMm = 5.0;
  bool smartPrint = true;
  double minimumScale = 0.5;
  bool colors = true;          // cell colours as shown; else black on white
  bool colHeaders = true;      // the column-header row repeated on each page
  bool rowHeaders = true;      // the row-header column on each page
  bool cellSeparators = true;  // grid lines
  bool border = true;          // a frame around the printed cells
  // Heights of the header and footer bands in pixels (drawn unscaled inside the margins).
  int headerBandPixels = 0;
  int footerBandPixels = 0;
};

struct PrintPage {
  int firstCol = 1, lastCol = 0;  // lastCol < firstCol: no columns
  int firstRow = 1, lastRow = 0;  // lastRow < firstRow: no rows (only the column headers)
};

struct PrintLayout {
  bool landscape = false;
  double scale = 1.0;
  double pageWidthPt = 0, pageHeightPt = 0;
  int lastCol = 0, lastRow = 0;
  // Pixel sizes at scale 1: columns 0..lastCol (0 the row-header column), rows 0..lastRow
  // (0 the column-header row).
  std::vector<int> columnPixels, rowPixels;
  std::vector<PrintPage> pages;
};

PLATGRID_API PrintLayout layoutPages(const Sheet& sheet, const PrintOptions& options);

// Millimetres and pixels to points.
constexpr double mmToPoints(double mm) { return mm * 72.0 / 25.4; }
constexpr double pixelsToPoints(double px) { return px * 0.75; }

}  // namespace grid

#include "platform/grid/print_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/grid/sheet.h"
#include "platform/grid/text_metric.h"

namespace grid {
namespace {

bool holdsPicture(const Sheet& s, int col, int row) {
  CellType t;
  return s.getCellType(col, row, t) && t.kind == CellKind::Picture && t.picture.kind != PictureRef::Kind::None;
}

bool rowHoldsPicture(const Sheet& s, int row, int lastCol) {
  for (int c = 1; c <= lastCol; ++c)
    if (holdsPicture(s, c, row)) return true;
  return false;
}

// The last column and row with something to print.
void usedRange(const Sheet& s, int& lastCol, int& lastRow) {
  lastCol = lastRow = 0;
  for (int c = 1; c <= s.maxCols(); ++c)
    if (s.hasContent(c, 0)) lastCol = c;
  for (int r = 1; r <= s.maxRows(); ++r)
    for (int c = 1; c <= s.maxCols(); ++c)
      if (s.hasContent(c, r) || holdsPicture(s, c, r)) {
        lastRow = r;
        lastCol = std::max(lastCol, c);
      }
  // A span that starts in the printed range is printed whole.
  for (const Span& sp : s.spans()) {
    if (sp.col < 1 || sp.row < 1 || sp.col > lastCol || sp.row > lastRow) continue;
    lastCol = std::max(lastCol, sp.col + sp.cols - 1);
    lastRow = std::max(lastRow, sp.row + sp.rows - 1);
  }
}

// Groups consecutive lines [first, last] into runs whose sizes fit `room`; `joined(k)` says that
// line k may not start a run. A run that cannot fit is broken at its lines.
std::vector<std::pair<int, int>> groupLines(int first, int last, double room, const std::vector<int>& sizes,
                                            const std::vector<bool>& joined) {
  std::vector<std::pair<int, int>> runs;
  int start = first;
  double used = 0;
  int k = first;
  while (k <= last) {
    // The unbreakable block that begins at k.
    int end = k;
    double size = sizes[static_cast<std::size_t>(k)];
    while (end + 1 <= last && joined[static_cast<std::size_t>(end + 1)]) size += sizes[static_cast<std::size_t>(++end)];
    if (used > 0 && used + size > room) {
      runs.emplace_back(start, k - 1);
      start = k;
      used = 0;
    }
    if (size > room && used == 0) {
      // Taller than a page: break it at its own lines.
      for (int j = k; j <= end; ++j) {
        const double s = sizes[static_cast<std::size_t>(j)];
        if (used > 0 && used + s > room) {
          runs.emplace_back(start, j - 1);
          start = j;
          used = 0;
        }
        used += s;
      }
    } else {
      used += size;
    }
    k = end + 1;
  }
  if (start <= last) runs.emplace_back(start, last);
  return runs;
}

}  // namespace

PrintLayout layoutPages(const Sheet& s, const PrintOptions& o) {
  PrintLayout out;
  usedRange(s, out.lastCol, out.lastRow);
  const double charPx = characterPixels(s.defaultFont());
  for (int c = 0; c <= out.lastCol; ++c)
    out.columnPixels.push_back(static_cast<int>(std::lround(s.columnWidth(c) * charPx)));
  for (int r = 0; r <= out.lastRow; ++r) out.rowPixels.push_back(s.rowHeight(r));

  const double pxPerMm = 96.0 / 25.4;
  const int rowHeaderPx = o.rowHeaders ? out.columnPixels[0] : 0;
  const int colHeaderPx = o.colHeaders ? out.rowPixels[0] : 0;
  double needed = rowHeaderPx;
  for (int c = 1; c <= out.lastCol; ++c) needed += out.columnPixels[static_cast<std::size_t>(c)];
  auto printableWidth = [&](bool landscape) {
    const double paper = landscape ? o.paperHeightMm : o.paperWidthMm;
    return std::max(1.0, (paper - o.marginLeftMm - o.marginRightMm) * pxPerMm);
  };
  out.landscape = o.landscape;
  out.scale = 1.0;
  if (o.smartPrint && needed > 0) {
    // Compared before the floor: where both need less than the floor, landscape still needs
    // fewer pages across.
    const double portrait = std::min(1.0, printableWidth(false) / needed);
    const double landscape = std::min(1.0, printableWidth(true) / needed);
    out.landscape = landscape > portrait;
    out.scale = std::max(std::clamp(o.minimumScale, 0.05, 1.0), out.landscape ? landscape : portrait);
  }
  const double paperW = out.landscape ? o.paperHeightMm : o.paperWidthMm;
  const double paperH = out.landscape ? o.paperWidthMm : o.paperHeightMm;
  out.pageWidthPt = mmToPoints(paperW);
  out.pageHeightPt = mmToPoints(paperH);

  // Room for cells in sheet pixels at scale 1.
  const double roomW = std::max(1.0, printableWidth(out.landscape) / out.scale - rowHeaderPx);
  const double bandsPx = o.headerBandPixels + o.footerBandPixels;
  const double roomH =
      std::max(1.0, ((paperH - o.marginTopMm - o.marginBottomMm) * pxPerMm - bandsPx) / out.scale - colHeaderPx);

  // Columns break anywhere (a span wider than a page is cut at the page's edge).
  const std::vector<bool> colJoined(static_cast<std::size_t>(out.lastCol) + 1, false);
  std::vector<bool> rowJoined(static_cast<std::size_t>(out.lastRow) + 1, false);
  for (const Span& sp : s.spans())
    for (int r = std::max(1, sp.row + 1); r < sp.row + sp.rows && r <= out.lastRow; ++r) rowJoined[static_cast<std::size_t>(r)] = true;
  bool above = false;
  for (int r = 1; r <= out.lastRow; ++r) {
    const bool picture = rowHoldsPicture(s, r, out.lastCol);
    if (picture && !above && r > 1) rowJoined[static_cast<std::size_t>(r)] = true;
    above = picture;
  }

  const auto colRuns = out.lastCol >= 1 ? groupLines(1, out.lastCol, roomW, out.columnPixels, colJoined)
                                        : std::vector<std::pair<int, int>>{{1, 0}};
  const auto rowRuns = out.lastRow >= 1 ? groupLines(1, out.lastRow, roomH, out.rowPixels, rowJoined)
                                        : std::vector<std::pair<int, int>>{{1, 0}};
  for (const auto& [c1, c2] : colRuns)
    for (const auto& [r1, r2] : rowRuns) out.pages.push_back(PrintPage{c1, c2, r1, r2});
  return out;
}

}  // namespace grid

// The sheet model outside the formula engine: addressing, sizes, headers, types, spans,
// layout and the text metric, switches and drawing, clipboard, structural refusals.
#include <gtest/gtest.h>

#include "platform/grid/sheet.h"
#include "platform/grid/text_metric.h"

#include <utility>
#include <vector>

namespace {

using grid::kAll;
using grid::Sheet;

// t starts empty and the result of getText is ignored, so a refused read returns an empty string.
std::wstring text(const Sheet& s, int c, int r, int view = grid::kViewValue) {
  std::wstring t;
  s.getText(c, r, view, t);
  return t;
}

TEST(Sheet, AddressingHeadersAndOutside) {
  Sheet s;
  s.setMaxCols(3);
  s.setMaxRows(2);
  // Unset headers show their letter or number in the value view and are empty in the data view.
  EXPECT_EQ(text(s, 2, 0), L"B");  // unset headers show their labels
  EXPECT_EQ(text(s, 0, 2), L"2");
  EXPECT_EQ(text(s, 2, 0, grid::kViewData), L"");
  // kAll as the row addresses a column header, as the column a row header, and as both the corner
  // cell.
  ASSERT_TRUE(s.setData(2, kAll, L"Length"));
  ASSERT_TRUE(s.setData(kAll, 1, L"First"));
  EXPECT_EQ(text(s, 2, 0, grid::kViewData), L"Length");
  EXPECT_EQ(text(s, 0, 1, grid::kViewData), L"First");
  EXPECT_EQ(text(s, kAll, kAll, grid::kViewTag), L"");
  ASSERT_TRUE(s.setTag(kAll, kAll, L"print"));
  EXPECT_EQ(text(s, 0, 0, grid::kViewTag), L"print");
  std::wstring out = L"stale";
  EXPECT_FALSE(s.getText(4, 1, grid::kViewData, out));
  // A refused read also clears the output.
  EXPECT_EQ(out, L"");
  EXPECT_FALSE(s.getText(1, 3, grid::kViewValue, out));
  EXPECT_FALSE(s.getText(1, 1, 4, out));
  EXPECT_EQ(s.textLength(1, 3, 0), -1);
  // The length of "Length", now set as column B's header.
  EXPECT_EQ(s.textLength(2, 0, 0), 6);
  EXPECT_FALSE(s.setData(4, 1, L"x"));
  // Header cells refuse formulas.
  EXPECT_FALSE(s.setFormula(2, 0, L"1", true));
  EXPECT_EQ(s.cellTypeCode(9, 9), -1);
}

// Growing keeps cells; shrinking drops row 3, so growing back finds it empty.
TEST(Sheet, GrowKeepsShrinkDrops) {
  Sheet s;
  s.setMaxCols(3);
  s.setMaxRows(3);
  s.setData(3, 3, L"corner");
  s.setData(1, 1, L"4");
  s.setFormula(1, 2, L"C3&A1", true);
  ASSERT_TRUE(s.setMaxRows(100));
  EXPECT_EQ(text(s, 3, 3), L"corner");
  ASSERT_TRUE(s.setMaxRows(2));
  EXPECT_FALSE(s.hasContent(3, 3));
  // C3 is gone, so C3&A1 joins a blank and "4".
  EXPECT_EQ(text(s, 1, 2), L"4");  // the dropped cell reads as blank
  ASSERT_TRUE(s.setMaxRows(3));
  EXPECT_EQ(text(s, 3, 3), L"");
  EXPECT_FALSE(s.setMaxRows(-1));
  EXPECT_FALSE(s.setMaxCols(grid::kMaxCols + 1));
}

TEST(Sheet, TypeCodes) {
  Sheet s;
  s.setMaxCols(8);
  s.setMaxRows(1);
  const std::pair<grid::CellType, int> cases[] = {
      {grid::CellType::general(), 0},     {grid::CellType::edit(200), 1},    {grid::CellType::staticText(), 2},
      {grid::CellType::checkBox(), 3},    {grid::CellType::pictureCell({}), 4}, {grid::CellType::combo({}, true), 5},
      {grid::CellType::button(L"..."), 6}, {grid::CellType::number(0), 10},   {grid::CellType::number(7), 14}};
  for (const auto& [type, code] : cases) {
    ASSERT_TRUE(s.setCellType({1, 1, 1, 1}, type));
    EXPECT_EQ(s.cellTypeCode(1, 1), code);
  }
  // The trailing tab gives an empty third item.
  EXPECT_EQ(grid::CellType::comboFromText(L"a\tb\t", false).items.size(), 3u);
}

TEST(Sheet, SwitchesAndDrawing) {
  Sheet s;
  int repaints = 0;
  s.setRepaintSink([&] { ++repaints; });
  // Automatic calculation and drawing start on, switch 34 starts off, and 64 is beyond the
  // switches that can be set.
  EXPECT_TRUE(s.switchOn(grid::kSwitchAutoCalc));
  EXPECT_TRUE(s.switchOn(grid::kSwitchDrawing));
  EXPECT_FALSE(s.switchOn(34));
  ASSERT_TRUE(s.setSwitch(34, true));
  EXPECT_TRUE(s.switchOn(34));
  EXPECT_FALSE(s.setSwitch(64, true));
  s.setSwitch(grid::kSwitchDrawing, false);
  s.setMaxCols(2);
  s.setMaxRows(2);
  s.setData(1, 1, L"x");
  s.setColors({1, 1, 1, 1}, 1, 2);
  // While drawing is off, changes never call the repaint sink; turning it back on repaints once,
  // and after that each change repaints.
  EXPECT_EQ(repaints, 0);
  s.setSwitch(grid::kSwitchDrawing, true);
  EXPECT_EQ(repaints, 1);
  s.setData(1, 1, L"y");
  EXPECT_EQ(repaints, 2);
}

TEST(Sheet, Spans) {
  Sheet s;
  s.setMaxCols(5);
  s.setMaxRows(5);
  ASSERT_TRUE(s.addSpan(2, 2, 3, 1));
  // Arguments are column, row, columns, rows; this one crosses C2, which the first span covers.
  EXPECT_FALSE(s.addSpan(3, 1, 1, 3));  // overlaps
  EXPECT_FALSE(s.addSpan(5, 5, 2, 1));  // outside
  EXPECT_FALSE(s.addSpan(1, 1, 1, 1));  // one cell
  grid::Span sp;
  // Any covered cell finds the span: D4 is inside columns 2 to 4.
  ASSERT_TRUE(s.spanAt(4, 2, sp));
  EXPECT_EQ(sp, (grid::Span{2, 2, 3, 1}));
  EXPECT_FALSE(s.spanAt(1, 2, sp));
  s.setMaxCols(6);
  s.setMaxRows(6);
  ASSERT_TRUE(s.insertRow(1));
  // Inserting row 1 moves the span down to row 3, and removeSpan accepts any cell it covers.
  ASSERT_TRUE(s.spanAt(2, 3, sp));
  ASSERT_TRUE(s.removeSpan(3, 3));
  EXPECT_TRUE(s.spans().empty());
}

TEST(Sheet, LayoutAndTextMetric) {
  Sheet s;
  s.setMaxCols(3);
  s.setMaxRows(3);
  EXPECT_EQ(s.columnWidth(2), 9);
  ASSERT_TRUE(s.setColumnWidth(2, 16));
  ASSERT_TRUE(s.setColumnWidth(0, 4));
  EXPECT_EQ(s.columnWidth(2), 16);
  EXPECT_EQ(s.columnWidth(0), 4);
  ASSERT_TRUE(s.setRowHeight(3, 80));
  EXPECT_EQ(s.rowHeight(3), 80);
  EXPECT_FALSE(s.setRowHeight(9, 10));
  ASSERT_TRUE(s.insertRow(1));
  // Row 3 now holds the old row 2 and its default height; deleting row 1 brings the 80 back.
  EXPECT_EQ(s.rowHeight(3), 20);
  ASSERT_TRUE(s.deleteRow(1));
  EXPECT_EQ(s.rowHeight(3), 80);
  const grid::Font f = s.defaultFont();
  // "0" is one character; wider texts need more; bold is wider; lines add height.
  EXPECT_EQ(grid::textWidthPixels(L"0", f), static_cast<int>(grid::characterPixels(f)));
  EXPECT_LT(s.idealWidth(L"iii", f), s.idealWidth(L"MMM", f));
  grid::Font bold = f;
  bold.weight = 700;
  EXPECT_LT(s.idealWidth(L"Total", f), s.idealWidth(L"Total", bold));
  // Two lines measure 4 pixels less than twice one line.
  EXPECT_EQ(grid::textHeightPixels(L"a\nb", f), 2 * grid::textHeightPixels(L"a", f) - 4);
  s.setData(2, 1, L"a long text in a cell");
  EXPECT_DOUBLE_EQ(s.columnIdealWidth(2), s.idealWidth(L"a long text in a cell", f));
  int h = 0;
  // Row 2 has no text yet, so no height is reported.
  EXPECT_FALSE(s.rowTextHeight(2, h));
  s.setData(1, 2, L"two\nlines");
  ASSERT_TRUE(s.rowTextHeight(2, h));
  EXPECT_EQ(h, grid::textHeightPixels(L"two\nlines", f));
  // A raw RGB value passes through unchanged, while this value resolves to a fixed color.
  EXPECT_EQ(grid::resolveColor(2147483659u), RGB(212, 208, 200));
  EXPECT_EQ(grid::resolveColor(RGB(1, 2, 3)), RGB(1, 2, 3));
}

TEST(Sheet, InsertRefusedWhenLastRowHoldsData) {
  Sheet s;
  s.setMaxCols(2);
  s.setMaxRows(3);
  s.setData(1, 3, L"last");
  // Inserting would push row 3's data off the sheet, so the sheet refuses and keeps it.
  EXPECT_FALSE(s.insertRow(1));
  EXPECT_EQ(text(s, 1, 3), L"last");
  s.setMaxRows(4);
  ASSERT_TRUE(s.insertRow(1));
  EXPECT_EQ(text(s, 1, 4), L"last");
  EXPECT_FALSE(s.insertRow(0));
  // Row 0 is the header row, and column 3 lies beyond the two columns.
  EXPECT_FALSE(s.deleteColumn(3));
}

TEST(Sheet, CopyBlockCopiesContentsTypesAndLook) {
  Sheet s;
  s.setMaxCols(4);
  s.setMaxRows(4);
  s.setCellType({1, 1, 1, 1}, grid::CellType::number(2));
  s.setData(1, 1, L"1.5");
  s.setColors({1, 1, 1, 1}, RGB(1, 2, 3), RGB(4, 5, 6));
  s.setFormula(2, 1, L"A1*2", true);
  ASSERT_TRUE(s.copyBlock({1, 1, 2, 1}, 1, 3));
  EXPECT_EQ(text(s, 1, 3), L"1.50");
  EXPECT_EQ(s.cellTypeCode(1, 3), 14);
  EXPECT_EQ(s.backColor(1, 3), RGB(1, 2, 3));
  // The formula is moved with the block, so A1 becomes A3 and 1.5 * 2 gives 3.
  EXPECT_EQ(text(s, 2, 3, grid::kViewFormula), L"A3*2");
  EXPECT_EQ(text(s, 2, 3), L"3");
  // Copy beyond the sheet keeps what fits.
  ASSERT_TRUE(s.copyBlock({1, 1, 2, 1}, 4, 4));
  // Only column 4 fits; the copy of B1 would land in column 5 and is dropped.
  EXPECT_EQ(text(s, 4, 4), L"1.50");
}

TEST(Sheet, ClipboardCopiesTheSelectionAndPastesAtTheActiveCell) {
  Sheet a, b;
  for (Sheet* s : {&a, &b}) {
    s->setMaxCols(4);
    s->setMaxRows(4);
  }
  a.setData(1, 1, L"x");
  a.setData(2, 1, L"5");
  a.setFormula(1, 2, L"B1+1", true);
  ASSERT_TRUE(a.setSelection({1, 1, 2, 2}));
  ASSERT_TRUE(a.clipboardCopy());
  b.setCellType({3, 2, 3, 2}, grid::CellType::number(1));
  b.setActiveCell(2, 2);
  ASSERT_TRUE(b.clipboardPaste());
  EXPECT_EQ(text(b, 2, 2), L"x");
  // The pasted formula moves by one column and one row, so B1+1 becomes C2+1, and 5 + 1 gives 6.
  EXPECT_EQ(text(b, 3, 2), L"5.0");  // the target's type stays
  EXPECT_EQ(text(b, 2, 3, grid::kViewFormula), L"C2+1");
  EXPECT_EQ(text(b, 2, 3), L"6");
  grid::Block sel;
  // After the paste b has no selection.
  EXPECT_FALSE(b.selection(sel));
}

TEST(Sheet, ResetRestoresDefaults) {
  Sheet s;
  s.setMaxCols(2);
  s.setMaxRows(2);
  s.setData(1, 1, L"x");
  s.setSwitch(grid::kSwitchAutoCalc, false);
  s.setGridLines(1, 7);
  ASSERT_TRUE(s.reset());
  // Reset brings back the sizes, switches and grid line type of a new sheet.
  EXPECT_EQ(s.maxCols(), 0);
  EXPECT_TRUE(s.switchOn(grid::kSwitchAutoCalc));
  EXPECT_EQ(s.gridLineType(), 1);
}

}  // namespace

namespace {

// A sheet declared at the largest size holds three cells: every walk over it meets those three,
// in row order, and a range over the whole size still orders its formula precedents.
TEST(SheetAtLargestSize, WalksAndRangesCostWhatTheSheetHolds) {
  Sheet s;
  ASSERT_TRUE(s.setMaxCols(16384));
  // 16384 columns and 1048576 rows, the size that XFD1048576 names.
  ASSERT_TRUE(s.setMaxRows(1048576));
  ASSERT_TRUE(s.setValue(1, 1, L"4"));
  ASSERT_TRUE(s.setFormula(26, 5000, L"A1*2", false));  // Z5000, far inside the range below
  ASSERT_TRUE(s.setValue(3, 70000, L"x"));
  ASSERT_TRUE(s.setFormula(2, 1, L"SUM(A2:XFD1048576)", false));
  std::vector<std::pair<int, int>> walked, stepped;
  s.forEachCellWithContent([&](int c, int r) { walked.emplace_back(c, r); });
  for (int c = 0, r = 1; s.nextCellWithContent(c, r);) stepped.emplace_back(c, r);
  // Row by row, then column by column, whatever order the cells were set in.
  const std::vector<std::pair<int, int>> want = {{1, 1}, {2, 1}, {26, 5000}, {3, 70000}};
  EXPECT_EQ(walked, want);
  EXPECT_EQ(stepped, want);
  int c = 3, r = 70000;
  // Stepping on from the last cell with content finds nothing, as does any step through an empty
  // sheet.
  EXPECT_FALSE(s.nextCellWithContent(c, r));
  Sheet empty;
  c = 0, r = 1;
  EXPECT_FALSE(empty.nextCellWithContent(c, r));

  ASSERT_TRUE(s.recalcSheet());
  double sum = 0;
  ASSERT_TRUE(s.getNumber(2, 1, sum));
  // The range starts at row 2, so it holds Z5000 (4 * 2) but neither A1 nor B1, and the text "x"
  // adds nothing.
  EXPECT_EQ(sum, 8);
  ASSERT_TRUE(s.setValue(1, 1, L"5"));  // Z5000 is recomputed before the SUM that reads it
  ASSERT_TRUE(s.getNumber(2, 1, sum));
  EXPECT_EQ(sum, 10);
}

}  // namespace

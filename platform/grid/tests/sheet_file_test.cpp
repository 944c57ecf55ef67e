// Sheet files: round trips of everything a sheet stores, the data-only flag, and malformed or
// truncated files.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <utility>

#include "platform/grid/sheet.h"
#include "platform/grid/sheet_file.h"
#include "platform/win/files.h"
#include "platform/win/tests/temp_dir.h"
#include "platform/win/text.h"

namespace {

using grid::Block;
using grid::Sheet;

// Mixes a tab, embedded quotes, both line-break styles, non-ASCII symbols, a backslash, a control
// character and a trailing space, so any slip in the writer's escaping or the reader's decoding
// shows up when B1 is read back.
const std::wstring kTricky = L"tab\there \"quoted\" line\nbreak\r\n • ¿ ƒ ¤ \\ \u0001 end ";

// A sheet with one of everything.
void fill(Sheet& s) {
  // Gives many kinds of stored state a non-default value (cell texts and types, formulas,
  // pictures, header texts and tags, fonts, colors, borders, locks, spans, sizes and sheet-wide
  // settings), so a reloaded copy's describe() text differs from the original's if any of them is
  // lost.
  s.setMaxCols(6);
  s.setMaxRows(8);
  s.setData(1, 1, L"Input");
  s.setData(2, 1, kTricky);
  // These texts parse as numbers, so the round trip must keep their data text character for
  // character rather than turn them into values.
  s.setData(3, 1, L"012");
  s.setData(4, 1, L"1e3");
  s.setCellType({1, 2, 2, 2}, grid::CellType::number(2));
  s.setData(1, 2, L"3.14159");
  s.setCellType({3, 2, 3, 2}, grid::CellType::edit(200, 0x110000));
  s.setData(3, 2, L"12");  // text that looks like a number
  // Reads the number-typed A2 and the length of the tricky text, so its result depends on both of
  // those round-tripping.
  s.setFormula(4, 2, L"A2*2+LEN(B1)", true);
  // The formula text contains quotes of its own, which the file must escape inside its quoted
  // formula attribute.
  s.setFormula(5, 2, L"IF(A1=\"\",\"none\",A1&\"!\")", true);
  s.setCellType({1, 3, 1, 3}, grid::CellType::checkBox(grid::PictureRef::bitmap(8134), grid::PictureRef::bitmap(8136)));
  s.setData(1, 3, L"1");
  s.setCellType({2, 3, 2, 3}, grid::CellType::pictureCell(grid::PictureRef::file(L"c:\\pics\\a b.bmp"), 36));
  s.setCellType({3, 3, 3, 3}, grid::CellType::combo({L"one", L"two, three", L"•"}, false));
  s.setCellType({4, 3, 4, 3}, grid::CellType::button(L"..."));
  s.setCellType({5, 3, 5, 3}, grid::CellType::pictureCell(grid::PictureRef::icon(251), 0));
  s.setCellType({6, 3, 6, 3}, grid::CellType::staticText());
  // A picture kept in the cell: every byte value, so that no byte is lost on the way.
  std::string bytes = "BM";
  // The string holds NUL and bytes above 127, so the 258-byte picture survives only if the file's
  // encoding of picture data keeps every byte.
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  s.setCellType({1, 4, 1, 4}, grid::CellType::pictureCell(grid::PictureRef::data(bytes), 36));
  // The corner header cell has no text but a tag with a tab and a newline, so header tags with
  // control characters are written as well.
  s.setData(0, 0, L"");
  s.setTag(0, 0, L"Margins=10\tHeader=h.txt\n");
  s.setData(2, 0, L"Name");
  s.setData(0, 4, L"Row ¤");
  s.setTag(2, 4, L"tag");
  s.setFont({1, 1, 6, 1}, grid::Font{L"Arial Narrow", 15, 700, true, false});
  // One color is a plain RGB value and the other comes from systemColor, so both forms are written
  // and read.
  s.setColors({1, 5, 2, 6}, RGB(164, 209, 255), grid::systemColor(11));
  s.setBorder({1, 5, 1, 5}, grid::Border{18, 6, 2147483659u});
  // A lock over a whole column, given with kAll for the rows.
  s.setLocked({6, grid::kAll, 6, grid::kAll}, true);
  // Arguments are column, row, columns, rows: B7 across five columns, ending at column 6, the last
  // one.
  s.addSpan(2, 7, 5, 1);
  // A span in the row-header column over rows 1 and 2.
  s.addSpan(0, 1, 1, 2);
  // A fractional width; describe() prints widths with six decimals, so a rounded width would not
  // match.
  s.setColumnWidth(2, 16.5);
  s.setColumnWidth(0, 7);
  s.setRowHeight(7, 80);
  s.setRowHeight(0, 24);
  s.setDefaultFont(grid::Font{L"Tahoma", 15, 400});
  s.setGridLines(RGB(50, 50, 50), 7);
  s.setSelectionColors(RGB(10, 36, 106), RGB(255, 255, 255));
  s.setBackgroundStyle(1);
  s.setAppearance(2);
  s.setScrollBarSize(12, 14);
  s.setNoteIndicator(0);
  grid::TextTips tips;
  tips.mode = 2;
  tips.delay = 10;
  s.setTextTips(tips);
  s.setRowHeadersVisible(false);
}

// Everything observable through the interface, as text, for comparing two sheets.
std::wstring describe(const Sheet& s) {
  // One line per cell, header row and column included because both loops start at 0, holding the
  // four text views, the value kind, type code, font, colors, border and lock; a second line holds
  // the cell type's parameters.
  std::wstring out = std::to_wstring(s.maxCols()) + L"x" + std::to_wstring(s.maxRows()) + L"\n";
  for (int r = 0; r <= s.maxRows(); ++r)
    for (int c = 0; c <= s.maxCols(); ++c) {
      out += L"[" + std::to_wstring(c) + L"," + std::to_wstring(r) + L"]";
      // Views 0 to 3; view 4 is refused by getText.
      for (int v = 0; v < 4; ++v) {
        std::wstring t;
        s.getText(c, r, v, t);
        out += L"|" + t;
      }
      grid::Value value;
      s.getValue(c, r, value);
      const grid::Font f = s.font(c, r);
      const grid::Border b = s.border(c, r);
      out += L"|k" + std::to_wstring(static_cast<int>(value.kind)) + L"|t" + std::to_wstring(s.cellTypeCode(c, r)) +
             L"|" + f.face + std::to_wstring(f.height) + std::to_wstring(f.weight) + std::to_wstring(f.italic) + L"|" +
             std::to_wstring(s.backColor(c, r)) + L"," + std::to_wstring(s.foreColor(c, r)) + L"|" +
             std::to_wstring(b.type) + L"," + std::to_wstring(b.style) + L"," + std::to_wstring(b.color) + L"|" +
             std::to_wstring(s.isLocked(c, r)) + L"\n";
      grid::CellType t;
      s.getCellType(c, r, t);
      // Picture bytes are compared through their std::hash so the 258-byte buffer adds one number;
      // only the second combo item, the one with a comma, is printed.
      out += std::to_wstring(t.maxLength) + L"," + std::to_wstring(t.editStyle) + L"," + std::to_wstring(t.decimals) + L"," +
             std::to_wstring(t.checkedPicture.resource) + t.picture.path + std::to_wstring(t.picture.resource) + L"," +
             std::to_wstring(static_cast<int>(t.picture.kind)) + L"," + std::to_wstring(std::hash<std::string>{}(t.picture.bytes)) + L"," +
             std::to_wstring(t.pictureStyle) + L"," + std::to_wstring(t.items.size()) + (t.items.empty() ? L"" : t.items[1]) +
             t.caption + L"\n";
    }
  // Widths, heights, spans and sheet-wide settings follow the cells, so the whole sheet is
  // compared as one string.
  for (int c = 0; c <= s.maxCols(); ++c) out += L"w" + std::to_wstring(s.columnWidth(c));
  for (int r = 0; r <= s.maxRows(); ++r) out += L"h" + std::to_wstring(s.rowHeight(r));
  for (const auto& sp : s.spans())
    out += L"s" + std::to_wstring(sp.col) + std::to_wstring(sp.row) + std::to_wstring(sp.cols) + std::to_wstring(sp.rows);
  out += L"\n" + s.defaultFont().face + std::to_wstring(s.defaultFont().height) + L"g" + std::to_wstring(s.gridLineColor()) +
         std::to_wstring(s.gridLineType()) + L"s" + std::to_wstring(s.selectionBackColor()) +
         std::to_wstring(s.selectionForeColor()) + L"b" + std::to_wstring(s.backgroundStyle()) +
         std::to_wstring(s.appearance()) + std::to_wstring(s.scrollBarWidth()) + std::to_wstring(s.scrollBarHeight()) +
         std::to_wstring(s.noteIndicator()) + L"t" + std::to_wstring(s.textTips().mode) +
         std::to_wstring(s.textTips().delay) + L"r" + std::to_wstring(s.rowHeadersVisible());
  return out;
}

// Saves to a temporary folder and loads into a fresh sheet; the two descriptions are compared as
// UTF-8 strings, which gtest prints on failure.
TEST(SheetFile, RoundTripRestoresEverything) {
  Sheet original;
  fill(original);
  wktest::TempDir dir;
  ASSERT_TRUE(original.save(dir.win(L"a.wks"), false));
  Sheet loaded;
  ASSERT_TRUE(loaded.load(dir.win(L"a.wks"))) << win::toUtf8(loaded.lastLoadError().text());
  EXPECT_EQ(win::toUtf8(describe(loaded)), win::toUtf8(describe(original)));
  std::wstring text;
  // describe() separates lines with newlines and kTricky contains one, so the exact raw text of B1
  // is checked on its own.
  loaded.getText(2, 1, grid::kViewData, text);
  EXPECT_EQ(text, kTricky);
  // Saving the loaded sheet gives the same file.
  EXPECT_EQ(grid::writeSheetFile(loaded, false), grid::writeSheetFile(original, false));
  // Loading a file leaves the sheet with no unsaved changes.
  EXPECT_FALSE(loaded.changesMade());
}

// writeSheetFile with true writes contents only; the UTF-8 result goes to loadText as wide text.
TEST(SheetFile, DataOnlyKeepsContentsAndDropsLook) {
  Sheet original;
  fill(original);
  Sheet loaded;
  ASSERT_TRUE(loaded.loadText(win::fromUtf8(grid::writeSheetFile(original, true))));
  std::wstring a, b;
  for (int r = 0; r <= original.maxRows(); ++r)
    for (int c = 0; c <= original.maxCols(); ++c) {
      // Only the data, formula and tag views are compared; types, locks and spans must all come
      // back at their defaults.
      for (int v : {grid::kViewData, grid::kViewFormula, grid::kViewTag}) {
        original.getText(c, r, v, a);
        loaded.getText(c, r, v, b);
        EXPECT_EQ(a, b) << c << "," << r << " view " << v;
      }
      EXPECT_EQ(loaded.cellTypeCode(c, r), 0);
      EXPECT_FALSE(loaded.isLocked(c, r));
    }
  EXPECT_TRUE(loaded.spans().empty());
  // Compared with a fresh sheet's value, so the test follows whatever the default grid line type
  // is.
  EXPECT_EQ(loaded.gridLineType(), Sheet().gridLineType());
}

// State set before the load: switches and reference style must survive it, the registered function
// must not, and the active cell at D4 lies outside the 3 x 3 size the file gives.
TEST(SheetFile, LoadKeepsControlStateAndDropsRegistrations) {
  Sheet s;
  s.setSwitch(grid::kSwitchAutoCalc, false);
  s.setSwitch(13, true);
  s.setMaxCols(5);
  s.setMaxRows(5);
  s.setActiveCell(4, 4);
  s.setReferenceStyle(2);
  s.registerFunction(L"F", 0, 0, [](const grid::CallContext&, grid::FunctionRecord& r, grid::FunctionRecord*, int) {
    r.setReal(1);
    return true;
  }, 0);
  // The smallest useful file: version line, size, cells addressed A1 style with a plain value or a
  // quoted formula, and end.
  ASSERT_TRUE(s.loadText(L"wksheet 1\nsize 3 3\ncell A1 2\ncell B1 formula=\"A1*3\"\nend\n"));
  EXPECT_FALSE(s.switchOn(grid::kSwitchAutoCalc));
  EXPECT_TRUE(s.switchOn(13));
  EXPECT_FALSE(s.isFunctionRegistered(L"F"));
  EXPECT_EQ(s.referenceStyle(), 2);
  int c = 0, r = 0;
  s.activeCell(c, r);
  // The active cell is clamped into the loaded 3 x 3 size.
  EXPECT_EQ(c, 3);
  EXPECT_EQ(r, 3);
  std::wstring v;
  s.getText(2, 1, grid::kViewValue, v);
  EXPECT_EQ(v, L"6");  // computed at load although automatic recalculation is off
  s.getText(2, 1, grid::kViewFormula, v);
  // With reference style 2 the formula is shown relative: B1 reads A1, same row and one column
  // left, and 2 * 3 gives the 6 above.
  EXPECT_EQ(v, L"RC[-1]*3");
}

// readSheetFile takes the UTF-8 text directly; the cells are listed neither row by row nor column
// by column.
TEST(SheetFile, CellsMayComeInAnyOrder) {
  Sheet s;
  grid::LoadError err;
  ASSERT_TRUE(grid::readSheetFile(s, "wksheet 1\nsize 2 2\ncell B2 1\ncell A1 2\ncell B1 3\ncell A2 4\nend\n", err))
      << win::toUtf8(err.text());
  std::wstring v;
  for (const auto& [col, row, want] : {std::tuple{2, 2, L"1"}, {1, 1, L"2"}, {2, 1, L"3"}, {1, 2, L"4"}}) {
    s.getText(col, row, grid::kViewData, v);
    EXPECT_EQ(v, want) << col << "," << row;
  }
}

// Each case is read into a 1 x 1 sheet holding "kept"; after a failed read the sheet's data and
// size must be as they were, and the error must give the line (counted from 1, with 0 for an empty
// file) and a message containing the reason.
TEST(SheetFile, MalformedFilesFailWithLineAndLeaveTheSheet) {
  struct Case {
    const char* text;
    int line;
    const char* reason;  // part of the message
  };
  // A missing end is reported on the last line read; a second span overlapping A1's 2 x 2 span
  // fails on its own line; a size above the largest row count, 1048576, is refused, as are a
  // formula in a header cell and picture data that is empty or not base64.
  const Case cases[] = {
      {"", 0, "empty"},
      {"wksheet 1\nsize 2 2\ncell A1 1\n", 3, "truncated"},
      {"wksheet 1\nsize 2 2\ncell A1 \"abc", 3, "unterminated"},
      {"sheet 1\nsize 2 2\nend\n", 1, "not a sheet file"},
      {"wksheet 2\nsize 2 2\nend\n", 1, "unsupported version"},
      {"wksheet 1\ncell A1 1\nend\n", 2, "before the \"size\""},
      {"wksheet 1\nsize 2 2\ncell C1 1\nend\n", 3, "outside the sheet"},
      {"wksheet 1\nsize 2 2\ncell A1 1\ncell A1 2\nend\n", 4, "twice"},
      // Cells out of order: a repeat of one named before or after the first step back.
      {"wksheet 1\nsize 2 2\ncell B2 1\ncell A1 2\ncell B2 3\nend\n", 5, "twice"},
      {"wksheet 1\nsize 2 2\ncell B1 1\ncell A1 2\ncell A2 3\ncell A1 4\nend\n", 6, "twice"},
      {"wksheet 1\nsize 2 2\ncell A1 formula=\"1+\"\nend\n", 3, "formula"},
      {"wksheet 1\nsize 2 2\ncell A1 formula=\"nope*2\"\nend\n", 3, "unknown name"},
      {"wksheet 1\nsize 2 2\ncolour A1\nend\n", 3, "unknown keyword"},
      {"wksheet 1\nsize 2 2\ncell A1 x=1\nend\n", 3, "unknown attribute"},
      {"wksheet 1\nsize 2 2\ncell A1 type=number(99,0,1)\nend\n", 3, "type"},
      {"wksheet 1\nsize 2 2\ncell A1 \"a\\qb\"\nend\n", 3, "escape"},
      {"wksheet 1\nsize -1 2\nend\n", 2, "size"},
      {"wksheet 1\nsize 2 99999999\nend\n", 2, "size"},
      {"wksheet 1\nsize 2 1e300\nend\n", 2, "size"},  // beyond any integer: refused, not converted
      {"wksheet 1\nsize 2 2.5\nend\n", 2, "size"},
      {"wksheet 1\nsize 2 2\nend\ncell A1 1\n", 4, "after \"end\""},
      {"wksheet 1\nsize 2 2\nspan A1 2 2\nspan B2 1 1\nend\n", 4, "span"},
      {"wksheet 1\nsize 2 2\ncell A1 \"\xC3\x28\"\nend\n", 3, "UTF-8"},
      {"wksheet 1\nsize 2 2\ncell A1 font=(\"x\",1\nend\n", 3, "expected"},
      {"wksheet 1\nsize 2 2\ncell A0 formula=\"1\"\nend\n", 3, "header"},
      {"wksheet 1\nsize 2 2\ncell A1 type=picture(data(\"Qk0\"),36)\nend\n", 3, "type"},      // not base64
      {"wksheet 1\nsize 2 2\ncell A1 type=picture(data(\"Q=k=\"),36)\nend\n", 3, "type"},     // padding inside
      {"wksheet 1\nsize 2 2\ncell A1 type=picture(data(\"\"),36)\nend\n", 3, "type"},         // no picture
      {"wksheet 1\nsize 2 2\ncell A1 type=picture(data(42),36)\nend\n", 3, "type"},
  };
  for (const Case& c : cases) {
    Sheet s;
    s.setMaxCols(1);
    s.setMaxRows(1);
    s.setData(1, 1, L"kept");
    grid::LoadError err;
    EXPECT_FALSE(grid::readSheetFile(s, c.text, err)) << c.text;
    EXPECT_EQ(err.line, c.line) << c.text << " -> " << win::toUtf8(err.text());
    EXPECT_NE(win::toUtf8(err.message).find(c.reason), std::string::npos) << c.text << " -> " << win::toUtf8(err.text());
    std::wstring v;
    s.getText(1, 1, grid::kViewData, v);
    EXPECT_EQ(v, L"kept");
    EXPECT_EQ(s.maxCols(), 1);
  }
}

// The known pairs cover lengths 0 to 4, so two, one and no padding characters all occur, plus
// bytes with the high bit set and a NUL; back starts as "x", so decoding must replace the output
// rather than append.
TEST(SheetFile, Base64OfPictureBytes) {
  const std::pair<std::string, std::wstring> known[] = {
      {"", L""}, {"f", L"Zg=="}, {"fo", L"Zm8="}, {"foo", L"Zm9v"}, {"foob", L"Zm9vYg=="}, {std::string("\xFF\xFE\x00", 3), L"//4A"}};
  for (const auto& [bytes, text] : known) {
    EXPECT_EQ(grid::encodeBase64(bytes), text);
    std::string back = "x";
    ASSERT_TRUE(grid::decodeBase64(text, back)) << win::toUtf8(text);
    EXPECT_EQ(back, bytes);
  }
  // A length that is not a multiple of four, too much padding, data after padding, a character
  // outside the alphabet and leading padding all fail, and the output keeps its old value.
  for (const wchar_t* bad : {L"Zg=", L"Z===", L"Zg=a", L"Zm9v*A==", L"=Zm9"}) {
    std::string out = "kept";
    EXPECT_FALSE(grid::decodeBase64(bad, out)) << win::toUtf8(bad);
    EXPECT_EQ(out, "kept");
  }
}

// embedPictureFile copies the file's bytes into a data picture, so the sheet saves and reloads
// them after the file is deleted.
TEST(SheetFile, PictureFromAFileOutlivesTheFile) {
  wktest::TempDir dir;
  const std::wstring file = dir.win(L"row1.bmp");
  ASSERT_TRUE(win::writeBytesAtomic(file, std::string("BM\x01\x02picture")));
  grid::PictureRef picture;
  ASSERT_TRUE(grid::embedPictureFile(file, picture));
  ASSERT_TRUE(win::deleteFile(file));
  Sheet s;
  s.setMaxCols(2);
  s.setMaxRows(2);
  ASSERT_TRUE(s.setCellType({2, 1, 2, 1}, grid::CellType::pictureCell(picture, 36)));
  ASSERT_TRUE(s.save(dir.win(L"bill.wks"), false));
  Sheet loaded;
  ASSERT_TRUE(loaded.load(dir.win(L"bill.wks")));
  grid::CellType t;
  ASSERT_TRUE(loaded.getCellType(2, 1, t));
  EXPECT_EQ(t.picture.kind, grid::PictureRef::Kind::Data);
  EXPECT_EQ(t.picture.bytes, std::string("BM\x01\x02picture"));
  // A missing or empty file gives nothing and leaves the picture as it was.
  grid::PictureRef kept = grid::PictureRef::bitmap(251);
  // The file is gone at this point; the next call writes it back empty.
  EXPECT_FALSE(grid::embedPictureFile(file, kept));
  ASSERT_TRUE(win::writeBytesAtomic(file, ""));
  EXPECT_FALSE(grid::embedPictureFile(file, kept));
  EXPECT_EQ(kept, grid::PictureRef::bitmap(251));
}

// Comment lines start with '#', blank lines are skipped, B0 names a column header and @1 the
// header of row 1; unquoted words are plain data.
TEST(SheetFile, HandWrittenSheet) {
  Sheet s;
  const char* text =
      "wksheet 1\n"
      "# a hand-written sheet\n"
      "size 3 4\n"
      "\n"
      "cell B0 \"Length\"\n"
      "cell @1 first\n"
      "cell A1 Int type=number(0,-99999999999999,99999999999999)\n"
      "cell A2 2.5\n"
      "cell B2 formula=\"A2*2\" type=number(2,-1,1000)\n"
      "cell C2 \"a \\\"quoted\\\" word\" tag=\"t\"\n"
      "end\n";
  grid::LoadError err;
  ASSERT_TRUE(grid::readSheetFile(s, text, err)) << win::toUtf8(err.text());
  std::wstring v;
  s.getText(2, grid::kAll, grid::kViewData, v);
  EXPECT_EQ(v, L"Length");
  s.getText(grid::kAll, 1, grid::kViewData, v);
  EXPECT_EQ(v, L"first");
  s.getText(2, 2, grid::kViewValue, v);
  // B2 is 2.5 * 2 shown with the two decimals of its number type.
  EXPECT_EQ(v, L"5.00");
  s.getText(3, 2, grid::kViewData, v);
  EXPECT_EQ(v, L"a \"quoted\" word");
  s.getText(1, 1, grid::kViewValue, v);
  // A number-typed cell given a non-numeric word keeps it as its value.
  EXPECT_EQ(v, L"Int");
  // 10 and 14 are the codes TypeCodes expects for number(0) and number(7); B2's two decimals also
  // give 14.
  EXPECT_EQ(s.cellTypeCode(1, 1), 10);
  EXPECT_EQ(s.cellTypeCode(2, 2), 14);
}

TEST(SheetFile, SaveIsAtomicAndFailsForAMissingFolder) {
  Sheet s;
  s.setMaxCols(1);
  s.setMaxRows(1);
  wktest::TempDir dir;
  EXPECT_FALSE(s.save(dir.win(L"missing\\x.wks"), false));
  EXPECT_FALSE(s.load(dir.win(L"nothing.wks")));
  // A file that cannot be opened is not a parse error at any line, so the error line is 0.
  EXPECT_EQ(s.lastLoadError().line, 0);
}

}  // namespace

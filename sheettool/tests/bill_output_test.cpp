// GvWkBillOutput: a bill fed row by row into the sheet tool, its picture rows, subtotals, the
// variables stamped at the end and the saved bill.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "components/hd_spread.h"
#include "module/icons.h"
#include "platform/grid/sheet.h"
#include "platform/grid/window/grid_window.h"
#include "platform/ui/bitmap_file.h"
#include "platform/ui/render/testing/golden_picture.h"
#include "platform/win/files.h"
#include "sheettool/dlg_wk_as_tool.h"
#include "sheettool/gv_wk_bill_output.h"
#include "sheettool/gv_wk_settings.h"
#include "sheettool/tests/sheet_fixture.h"

namespace {

// start() passes an empty unused array and an empty settings name, so only the file name, column
// names and variables change between tests.
class BillOutputTest : public wktest::SheetToolTest {
 protected:
  // init with the usual five columns: Pos (text), Qty (whole), Profile (text), Length, Mass.
  Acad::ErrorStatus start(GvWkBillOutput& out, const std::wstring& file, Hd_StringArray names = {},
                          Hd_StringArray values = {}) {
    AcArray<int> kinds;
    // By the column kinds contract these are text, whole number, text, two decimals and two
    // decimals.
    for (int k : {3, 1, 3, 2, 2}) kinds.append(k);
    return out.init(Hd_String(file), Hd_StringArray{L"Pos", L"Qty", L"Profile", L"Length", L"Mass"}, AcArray<int>(), kinds,
                    Hd_String(L""), std::move(names), std::move(values));
  }
  // Reaches the sheet behind the tool's grid window, which is what the window shows.
  static grid::Sheet& sheetOf(GvWkBillOutput& out) { return *grid::sheetOf(out.tool()->grid()->m_hWnd); }
  static std::wstring text(const grid::Sheet& s, int col, int row, int view = grid::kViewValue) {
    std::wstring t;
    s.getText(col, row, view, t);
    return t;
  }
  // The print settings' variables of the sheet, as "name=value;".
  static std::wstring variables(GvWkBillOutput& out) {
    GvWkSettings settings;
    settings.readFromSheet(out.tool()->grid());
    std::wstring all;
    for (int k = 0; k < settings.varNames.length(); ++k)
      all += settings.varNames[k].str() + L"=" + (k < settings.varValues.length() ? settings.varValues[k].str() : L"") + L";";
    return all;
  }
};

TEST_F(BillOutputTest, RowsTakeTheirColumnKindsAndSubtotalsAreMarked) {
  GvWkBillOutput out;
  // The caller's "title" variable is expected to be dropped, and the title taken from the file
  // name is expected to be "frame".
  ASSERT_EQ(start(out, library().win(L"Hall 7\u00BFframe.gvs"), {L"Project", L"title"}, {L"P-12", L"dropped"}), Acad::eOk);
  ASSERT_EQ(out.onStartFeed(), Acad::eOk);
  out.onAddRow({L"1", L"2", L"HEA 200", L"1250.5", L"52.31"});
  // The second row has six values, and two of them a number cell refuses.
  out.onAddRow({L"2", L"12 pcs", L"PL 10x200", L"-", L"7.2", L"extra"});
  out.onAddSubTotals({L"", L"", L"Total", L"", L"59.51"}, {}, false, 0);
  ASSERT_EQ(out.onEndFeed(), Acad::eOk);
  grid::Sheet& s = sheetOf(out);
  // Two item rows and one subtotal row; the rest of the grid has been cut.
  EXPECT_EQ(s.maxRows(), 3);
  EXPECT_EQ(s.maxCols(), 6) << "a row longer than the names adds a column";
  EXPECT_EQ(text(s, 3, grid::kAll), L"Profile");
  EXPECT_EQ(text(s, 6, grid::kAll), L"F") << "the added column has no name";
  // Whole-number and two-decimal cells carry different type codes, and the text column has the
  // same code as the refused "12 pcs" below.
  EXPECT_EQ(s.cellTypeCode(2, 1), 10);
  EXPECT_EQ(s.cellTypeCode(4, 1), 14);
  // The two-decimal kind shows 1250.5 as "1250.50".
  EXPECT_EQ(text(s, 4, 1), L"1250.50");
  EXPECT_EQ(s.cellTypeCode(3, 1), 1);
  // Values a number cell refuses stay, as texts.
  EXPECT_EQ(text(s, 2, 2), L"12 pcs");
  EXPECT_EQ(text(s, 4, 2), L"-");
  EXPECT_EQ(s.cellTypeCode(2, 2), 1);
  EXPECT_EQ(text(s, 6, 2), L"extra");
  // The subtotal row: only the cells with text are framed and coloured.
  for (int c = 1; c <= 5; ++c) {
    const bool filled = c == 3 || c == 5;
    EXPECT_EQ(s.border(c, 3), filled ? (grid::Border{31, 1, 2147483659u}) : grid::Border{}) << c;
    // Cells of the subtotal row without text keep the background of an ordinary row.
    EXPECT_EQ(s.backColor(c, 3), filled ? COLORREF{0xFFD1A4} : s.backColor(c, 1)) << c;
  }
  // The three variables first, the caller's "title" not doubled, the title after the last "¿".
  const std::wstring vars = variables(out);
  // rfind with start 0 matches only at the beginning, so Date must be the first variable.
  EXPECT_EQ(vars.rfind(L"Date=", 0), 0u) << vars;
  EXPECT_NE(vars.find(L";Title=frame;BillFilename=" + library().win(L"Hall 7\u00BFframe.gvs") + L";Project=P-12;"),
            std::wstring::npos)
      << vars;
  EXPECT_EQ(vars.find(L"dropped"), std::wstring::npos) << vars;
  // A second end of the feed does not prepend again.
  ASSERT_EQ(out.onEndFeed(), Acad::eOk);
  // The first and last "Title=" being at the same place means the variable occurs exactly once.
  EXPECT_EQ(variables(out).find(L"Title="), variables(out).rfind(L"Title="));
  // The saved bill holds what the window shows.
  grid::Sheet saved;
  ASSERT_TRUE(saved.load(library().win(L"Hall 7\u00BFframe.gvs")));
  EXPECT_EQ(text(saved, 2, 2), L"12 pcs");
  EXPECT_EQ(text(saved, 5, 3), L"59.51");
}

TEST_F(BillOutputTest, PictureRowsFollowEachPartAndSurviveTheirFiles) {
  // The first item's picture comes with the bill; the second item gets a drawn one.
  ui::Image own = ui::Image::filled(30, 24, RGB(200, 30, 30));
  ASSERT_TRUE(ui::saveBitmapFile(library().win(L"part1.bmp"), own));
  Hd_Bill bill;
  bill.pictures[L"1"] = library().win(L"part1.bmp");
  GvWkBillOutput out;
  ASSERT_EQ(start(out, library().win(L"bill.gvs")), Acad::eOk);
  out.setVars(-1, 40, 0, true, true, &bill, transaction());
  // Counted before the feed: one opening and one closing are expected for the whole bill, not one
  // per picture.
  const int opened = bmpDialogOpenings(), closed = bmpDialogClosings();
  ASSERT_EQ(out.onStartFeed(), Acad::eOk);
  out.onAddRow({L"1", L"2", L"HEA 200", L"1250", L"52.3"});
  out.onAddRow({L"2", L"1", L"IPE 300", L"800", L"33.7"});
  out.onAddSubTotals({L"", L"", L"Total", L"", L"86"}, {}, false, 0);
  ASSERT_EQ(out.onEndFeed(), Acad::eOk);
  EXPECT_EQ(bmpDialogOpenings(), opened + 1);
  EXPECT_EQ(bmpDialogClosings(), closed + 1);
  // No temporary picture file is left behind.
  EXPECT_TRUE(win::findFiles(win::fromHost(std::filesystem::temp_directory_path()),
                             L"wk-bill-" + std::to_wstring(::getpid()) + L"-*.bmp", false)
                  .empty());

  grid::Sheet saved;
  ASSERT_TRUE(saved.load(library().win(L"bill.gvs")));
  grid::Sheet& shown = sheetOf(out);
  for (grid::Sheet* s : {&shown, &saved}) {
    // Part, picture, part, picture and subtotal give five rows in both the shown and the saved
    // sheet.
    ASSERT_EQ(s->maxRows(), 5);
    EXPECT_EQ(text(*s, 3, 1), L"HEA 200");
    EXPECT_EQ(text(*s, 3, 3), L"IPE 300");
    EXPECT_EQ(text(*s, 3, 5), L"Total");
    for (int row : {2, 4}) {
      grid::CellType arrow, picture;
      s->getCellType(1, row, arrow);
      s->getCellType(2, row, picture);
      EXPECT_EQ(arrow.picture, grid::PictureRef::bitmap(wk::kBitmapBillRow)) << row;
      EXPECT_EQ(s->border(1, row), (grid::Border{18, 6, 2147483659u})) << row;
      ASSERT_EQ(picture.picture.kind, grid::PictureRef::Kind::Data) << row;
      EXPECT_EQ(picture.pictureStyle, 36);
      ui::Image image;
      std::wstring error;
      ASSERT_TRUE(ui::decodeBitmapFile(picture.picture.bytes, image, error));
      // The picture row's height follows the decoded picture's height.
      EXPECT_EQ(s->rowHeight(row), image.height) << row;
      EXPECT_EQ(image.width, row == 2 ? 30 : 40) << "the bill's own picture, else a drawn one of the asked size";
      grid::Span span;
      ASSERT_TRUE(s->spanAt(2, row, span));
      // The span starts at column 2 and is 4 wide, so it covers columns 2 to 5 of the five.
      EXPECT_EQ(span, (grid::Span{2, row, 4, 1})) << "columns 2 to the last, no further";
    }
  }
}

TEST_F(BillOutputTest, TheGridGrowsInStepsAndIsCutAtTheEnd) {
  GvWkBillOutput out;
  ASSERT_EQ(start(out, library().win(L"long.gvs")), Acad::eOk);
  out.onStartFeed();
  // The new sheet's own rows are used first, then the grid grows 100 rows at a time.
  const int initial = sheetOf(out).maxRows();
  ASSERT_GT(initial, 0);
  for (int k = 1; k <= 250; ++k) {
    out.onAddRow({std::to_wstring(k), L"1", L"L 50x5", L"100", L"0.4"});
    if (k == 1 || k == initial || k == initial + 1 || k == initial + 100 || k == initial + 101 || k == 250) {
      // For example with 50 initial rows, row 51 expects 150 rows, row 151 expects 250 rows, and
      // row 250, computed as 50 + (199 / 100 + 1) * 100, also expects 250.
      const int expected = k <= initial ? initial : initial + ((k - initial - 1) / 100 + 1) * 100;
      EXPECT_EQ(sheetOf(out).maxRows(), expected) << k;
    }
  }
  ASSERT_EQ(out.onEndFeed(), Acad::eOk);
  // The rows left empty after row 250 are cut at the end of the feed.
  EXPECT_EQ(sheetOf(out).maxRows(), 250);
  EXPECT_EQ(out.currentRow(), 250);
}

TEST_F(BillOutputTest, AnEmptyBillIsSavedWithItsVariables) {
  GvWkBillOutput out;
  ASSERT_EQ(start(out, library().win(L"empty.gvs")), Acad::eOk);
  out.onStartFeed();
  ASSERT_EQ(out.onEndFeed(), Acad::eOk);
  // An empty bill still produces a saved file, even though the sheet has no rows.
  EXPECT_EQ(sheetOf(out).maxRows(), 0);
  EXPECT_TRUE(win::fileExists(library().win(L"empty.gvs")));
  // The first ";" ending the Date entry is followed directly by Title and BillFilename, and the
  // title comes from the file name "empty".
  EXPECT_EQ(variables(out).find(L";Title=empty;BillFilename="), variables(out).find(L";"));
}

TEST_F(BillOutputTest, FailuresAreReported) {
  // A bill that cannot be saved is not reported as done; the window still shows it.
  GvWkBillOutput out;
  // init succeeds even though the folder does not exist; only the save in onEndFeed fails.
  ASSERT_EQ(start(out, library().win(L"missing\\bill.gvs")), Acad::eOk);
  out.onAddRow({L"1", L"2", L"HEA 200", L"1250", L"52.3"});
  EXPECT_EQ(out.onEndFeed(), Acad::eFileError);
  EXPECT_EQ(text(sheetOf(out), 3, 1), L"HEA 200");
  // Without a grid (init never ran) the feed ends with eInvalidInput and rows change nothing.
  GvWkBillOutput idle;
  // Without init there is no grid, so the row is ignored and currentRow stays 0.
  idle.onAddRow({L"1"});
  EXPECT_EQ(idle.currentRow(), 0);
  EXPECT_EQ(idle.onEndFeed(), Acad::eInvalidInput);
}

TEST_F(BillOutputTest, CopiesShareTheWindowWhichGoesWithTheLast) {
  HWND window = nullptr;
  {
    auto copy = std::make_unique<GvWkBillOutput>();
    {
      GvWkBillOutput out;
      ASSERT_EQ(start(out, library().win(L"bill.gvs")), Acad::eOk);
      window = out.tool()->window()->m_hWnd;
      *copy = out;
      EXPECT_EQ(copy->tool(), out.tool());
    }
    // Destroying the first object must not close the window while the copy still holds it.
    EXPECT_TRUE(::IsWindow(window)) << "the copy still shows the bill";
    copy->onAddRow({L"1", L"2", L"HEA 200", L"1250", L"52.3"});
    EXPECT_EQ(text(sheetOf(*copy), 3, 1), L"HEA 200");
  }
  // Once the last holder is gone, the window is destroyed.
  EXPECT_FALSE(::IsWindow(window));
}

TEST_F(BillOutputTest, TheToolWindowShowsTheBill) {
  Hd_Bill bill;
  GvWkBillOutput out;
  ASSERT_EQ(start(out, library().win(L"bill.gvs")), Acad::eOk);
  out.setVars(-1, 32, 0, true, true, &bill, transaction());
  out.onStartFeed();
  out.onAddRow({L"1", L"2", L"HEA 200", L"1250", L"52.3"});
  out.onAddRow({L"2", L"1", L"IPE 300", L"800", L"33.7"});
  out.onAddSubTotals({L"", L"", L"Total", L"", L"86"}, {}, false, 0);
  ASSERT_EQ(out.onEndFeed(), Acad::eOk);
  // The rendered window is compared against a stored reference picture.
  ui::render::testing::expectLikeGolden(ui::render::renderWindow(out.tool()->window()->m_hWnd), "sheettool/tests/golden",
                                        "bill_in_tool.png");
}

}  // namespace

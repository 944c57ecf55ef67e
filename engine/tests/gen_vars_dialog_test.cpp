// The general-variables dialog through its launcher, driven by the scripted user.
#include <gtest/gtest.h>

#include <string>

#include "engine/gen_vars_dialog.h"
#include "module/testing/module_test.h"
#include "platform/grid/window/grid_window.h"
#include "platform/grid/window/testing/grid_user.h"
#include "platform/hdcore/dialog_settings.h"
#include "platform/hdcore/tests/printers.h"
#include "platform/ui/render/render.h"
#include "platform/ui/render/testing/golden_picture.h"
#include "platform/ui/ui.h"

namespace {

using D = CDlgGenVars;
using grid::testing::clickButtonCell;
using grid::testing::clickCell;
using grid::testing::typeIntoCell;

// Fixture for driving the dialog. The static helpers look up controls by ID on the HWND that the
// scripted user passes to each `then` callback, so the checks run while the modal dialog is open.
class GenVarsTest : public wktest::ModuleTest {
 protected:
  static grid::Sheet* sheet(HWND d, int id) { return grid::sheetOf(GetDlgItem(d, id)); }
  // Reads the displayed text (`kViewData`) of a cell. If there is no sheet it returns an empty
  // string, so the comparison fails instead of crashing.
  static std::wstring cell(HWND d, int id, int col, int row) {
    std::wstring text;
    if (grid::Sheet* s = sheet(d, id)) s->getText(col, row, grid::kViewData, text);
    return text;
  }
  static int rows(HWND d, int id) {
    grid::Sheet* s = sheet(d, id);
    return s != nullptr ? s->maxRows() : -1;
  }
  // Converts from screen to dialog-client coordinates, so positions can be compared across resizes
  // wherever the window sits on screen.
  static CRect rectOf(HWND d, int id) {
    CRect r;
    GetWindowRect(GetDlgItem(d, id), &r);
    CWnd::FromHandle(d)->ScreenToClient(&r);
    return r;
  }
  // The drawing list has three entries. The first two share the name `gen_gap`, which the span
  // test relies on, and the third has an empty filter. The standards list has one entry with
  // override "1" and the two-part filter "a;b".
  static GvAutoStandardsData sample() {
    GvAutoStandardsData data;
    data.dwgGenVars = {L"gen_gap", L"gen_gap", L"gen_width"};
    data.dwgGenValues = {L"10", L"12", L"200"};
    data.dwgGenFilters = {L"Hall", L"Hall\\A.dwg", L""};
    data.stdGenVars = {L"gen_bolt"};
    data.stdGenValues = {L"M20"};
    data.stdGenOverrides = {L"1"};
    data.stdGenFilters = {L"a;b"};
    return data;
  }
  Hd_String macros() const { return Hd_String(library().win()) + L"Macros\\"; }
};

TEST_F(GenVarsTest, ListsShowInTheirGridsAndEditsComeBackOnOk) {
  GvAutoStandardsData data = sample();
  // The scripted steps are queued here and run once the launcher below opens the dialog.
  user()
      .expectDialog(D::IDD)
      .then([&](HWND d) {
        // All three entries get their own row, even though two of them are shown merged.
        EXPECT_EQ(rows(d, D::kDwgGrid), 3);
        // Drawing grid: column 3 holds the filter; row 2 is the second entry.
        EXPECT_EQ(cell(d, D::kDwgGrid, 3, 2), L"Hall\\A.dwg");
        EXPECT_EQ(cell(d, D::kStdGrid, 3, 1), L"1");
        // Passing `kAll` as the row reads the column header.
        EXPECT_EQ(cell(d, D::kStdGrid, 3, grid::kAll), L"Override");
        grid::Span span;
        // Rows 1 and 2 both hold `gen_gap`. Asking at row 2 still reports a span that starts at
        // row 1 and covers 2 rows.
        ASSERT_TRUE(sheet(d, D::kDwgGrid)->spanAt(1, 2, span)) << "equal consecutive names are one cell";
        EXPECT_EQ(span.row, 1);
        EXPECT_EQ(span.rows, 2);
      })
      .act(typeIntoCell(D::kDwgGrid, 2, 3, L"250\n"))
      .act(typeIntoCell(D::kStdGrid, 2, 1, L"M24\n"))
      .click(IDOK);
  // True on OK, and the grid contents are written back into `data`.
  ASSERT_TRUE(StartDlgGenVars(data));
  GvAutoStandardsData expected = sample();
  expected.dwgGenValues[2] = L"250";
  expected.stdGenValues[0] = L"M24";
  // The merged `gen_gap` cell still comes back as indexes 0 and 1, not as one entry.
  EXPECT_EQ(data, expected) << "the merged names stay two entries";
}

TEST_F(GenVarsTest, EmptyListsShowOneRowEachAndOkStoresOneEmptyEntryPerList) {
  GvAutoStandardsData data;
  user()
      .expectDialog(D::IDD)
      .then([&](HWND d) {
        // Even an empty list is shown as one blank row.
        EXPECT_EQ(rows(d, D::kDwgGrid), 1);
        EXPECT_EQ(rows(d, D::kStdGrid), 1);
      })
      .click(IDOK);
  ASSERT_TRUE(StartDlgGenVars(data));
  // Each of the seven lists comes back as a single empty string rather than an empty array, so all
  // the lists keep the same length.
  for (const Hd_StringArray* list : {&data.dwgGenVars, &data.dwgGenValues, &data.dwgGenFilters, &data.stdGenVars,
                                     &data.stdGenValues, &data.stdGenOverrides, &data.stdGenFilters}) {
    EXPECT_EQ(*list, Hd_StringArray{L""});
  }
}

TEST_F(GenVarsTest, CancelLeavesTheRecordAsItWas) {
  GvAutoStandardsData data = sample();
  user()
      .expectDialog(D::IDD)
      .act(typeIntoCell(D::kDwgGrid, 1, 1, L"gen_other\n"))
      .click(D::kStdRemove)
      .click(IDCANCEL);
  // False on Cancel, and `data` is unchanged even though a name was edited and a standards row
  // removed first.
  EXPECT_FALSE(StartDlgGenVars(data));
  EXPECT_EQ(data, sample());
}

TEST_F(GenVarsTest, RowButtonsMoveAddAndRemoveTheActiveRow) {
  GvAutoStandardsData data = sample();
  user()
      .expectDialog(D::IDD)
      .act(clickCell(D::kDwgGrid, 2, 1))
      .click(D::kDwgUp)  // the first row cannot go up
      .then([&](HWND d) { EXPECT_EQ(cell(d, D::kDwgGrid, 2, 1), L"10"); })
      .act(clickCell(D::kDwgGrid, 2, 3))
      .click(D::kDwgDown)  // nor the last one down
      .click(D::kDwgUp)
      .then([&](HWND d) {
        EXPECT_EQ(cell(d, D::kDwgGrid, 1, 2), L"gen_width");
        EXPECT_EQ(cell(d, D::kDwgGrid, 2, 3), L"12");
      })
      .act(clickCell(D::kStdGrid, 2, 1))
      .click(D::kStdRemove)
      .then([&](HWND d) { EXPECT_EQ(rows(d, D::kStdGrid), 0); })
      .click(D::kStdAdd)  // no row is active any more: the new row is row 1
      .then([&](HWND d) { EXPECT_EQ(rows(d, D::kStdGrid), 1); })
      .act(typeIntoCell(D::kStdGrid, 1, 1, L"gen_new\n"))
      .act(clickCell(D::kDwgGrid, 2, 2))
      .click(D::kDwgAdd)
      .click(IDOK);
  ASSERT_TRUE(StartDlgGenVars(data));
  // The blank row from Add is index 1. The swap from the Up click shows in indexes 2 and 3.
  EXPECT_EQ(data.dwgGenVars, (Hd_StringArray{L"gen_gap", L"", L"gen_width", L"gen_gap"}));
  EXPECT_EQ(data.dwgGenValues, (Hd_StringArray{L"10", L"", L"200", L"12"}));
  EXPECT_EQ(data.stdGenVars, Hd_StringArray{L"gen_new"});
  // The row added to the standards grid comes back with an empty override.
  EXPECT_EQ(data.stdGenOverrides, Hd_StringArray{L""});
}

TEST_F(GenVarsTest, ChosenDrawingsInsideTheMacrosFolderExtendTheRowsFilter) {
  struct Case {
    const char* what;
    int grid;
    int col;     // the button column
    int row;
    std::vector<std::wstring> chosen;  // relative to the macros folder unless absolute; empty: Cancel
    std::wstring filter;               // the row's filter afterwards
  };
  // Traces: "a;b" plus two drawings gives "a;b;Hall\C.dwg;d.dwg". An empty filter takes the name
  // alone, with no leading ';'. An upper-case macros path is still matched, so "e.dwg" is appended
  // to "Hall". A file outside the folder, or Cancel, leaves the filter as it was.
  const Case cases[] = {
      {"standards grid, two drawings", D::kStdGrid, 5, 1, {L"Hall\\C.dwg", L"d.dwg"}, L"a;b;Hall\\C.dwg;d.dwg"},
      {"drawing grid, empty filter", D::kDwgGrid, 4, 3, {L"c.dwg"}, L"c.dwg"},
      {"letter case of the folder ignored", D::kDwgGrid, 4, 1, {L"*upper"}, L"Hall;e.dwg"},
      {"outside the folder", D::kDwgGrid, 4, 1, {L"/elsewhere"}, L"Hall"},
      {"cancelled", D::kStdGrid, 5, 1, {}, L"a;b"},
  };
  // The files must exist on disk. `Other/x.dwg` lies outside the Macros folder.
  for (const char* file : {"Macros/Hall/C.dwg", "Macros/d.dwg", "Macros/c.dwg", "Macros/e.dwg", "Other/x.dwg"}) {
    library().write(file, "drawing");
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GvAutoStandardsData data = sample();
    std::vector<std::wstring> answer;
    // "*upper" and "/elsewhere" are markers in the case table, not file names. Each marker, and
    // each relative path, is turned into an absolute path here.
    for (const std::wstring& p : c.chosen) {
      if (p == L"*upper") answer.push_back(macros().upper().str() + L"e.dwg");
      else if (p == L"/elsewhere") answer.push_back(Hd_String(library().win()).str() + L"Other\\x.dwg");
      else answer.push_back(macros().str() + p);
    }
    user()
        .expectDialog(D::IDD)
        .act(clickButtonCell(c.grid, c.col, c.row))
        .then([&](HWND d) { EXPECT_EQ(cell(d, c.grid, c.col - 1, c.row), c.filter); })
        .click(IDOK);
    // Registered after the dialog script but before the launcher, so the chooser opened from
    // inside the dialog finds its scripted answer.
    auto& files = user().expectOpenFiles().withTitle(
        L"Select the drawings and folders that apply to this general variable");
    if (answer.empty()) files.cancel();
    else files.answer(answer);
    ASSERT_TRUE(StartDlgGenVars(data));
    // Grid rows are 1-based, while list indexes are 0-based.
    const Hd_StringArray& filters = c.grid == D::kDwgGrid ? data.dwgGenFilters : data.stdGenFilters;
    EXPECT_EQ(filters[c.row - 1], Hd_String(c.filter));
  }
}

TEST_F(GenVarsTest, ResizingSharesTheHeightKeepsTheButtonsRightAndIsRemembered) {
  GvAutoStandardsData data = sample();
  CRect dwgBefore, stdBefore, upBefore, okBefore;
  int upGap = 0;
  user()
      .expectDialog(D::IDD)
      .then([&](HWND d) {
        dwgBefore = rectOf(d, D::kDwgFrame);
        stdBefore = rectOf(d, D::kStdFrame);
        upBefore = rectOf(d, D::kDwgUp);
        okBefore = rectOf(d, IDOK);
        CRect client;
        GetClientRect(d, &client);
        // The distance from the client area's right edge to the Up button, compared after the
        // resize.
        upGap = client.right - upBefore.right;
      })
      .resize(700, 900)
      .then([&](HWND d) {
        const CRect dwg = rectOf(d, D::kDwgFrame), std = rectOf(d, D::kStdFrame);
        EXPECT_GT(dwg.Height(), dwgBefore.Height());
        EXPECT_GT(std.Height(), stdBefore.Height());
        // The gap between the two frames stays the same, so the extra height is shared between
        // them.
        EXPECT_EQ(std.top - dwg.bottom, stdBefore.top - dwgBefore.bottom);
        EXPECT_EQ(rectOf(d, D::kDwgUp).Width(), upBefore.Width()) << "buttons keep their size";
        CRect client;
        GetClientRect(d, &client);
        EXPECT_EQ(client.right - rectOf(d, D::kDwgUp).right, upGap) << "buttons keep to the right edge";
        // The Up button moves down relative to its frame's top as the frame grows.
        EXPECT_GT(rectOf(d, D::kDwgUp).top - dwg.top, upBefore.top - dwgBefore.top) << "and their share of the height";
        // OK keeps its left position while the buttons beside the grids follow the right edge.
        EXPECT_EQ(rectOf(d, IDOK).left, okBefore.left);
      })
      .resize(100, 100)  // never below the opening size
      .then([&](HWND d) { EXPECT_EQ(rectOf(d, D::kDwgFrame).Height(), dwgBefore.Height()); })
      .resize(650, 800)
      .click(IDOK);
  // The size in effect at OK, 650 by 800, is what the second opening must show.
  ASSERT_TRUE(StartDlgGenVars(data));
  user()
      .expectDialog(D::IDD)
      .then([&](HWND d) {
        CRect w;
        GetWindowRect(d, &w);
        EXPECT_EQ(w.Size(), CSize(650, 800)) << "restored from DLG_GENVARS";
      })
      .click(IDCANCEL);
  // Cancel makes this return false; the result is not needed, only the size check in the callback.
  StartDlgGenVars(data);
}

TEST_F(GenVarsTest, LooksLikeItsGoldenPicture) {
  GvAutoStandardsData data = sample();
  user()
      .expectDialog(D::IDD)
      .then([&](HWND d) {
        // Renders the open dialog and compares it with the stored PNG under engine/tests/golden.
        ui::render::testing::expectLikeGolden(ui::render::renderWindow(d), "engine/tests/golden", "gen_vars.png");
      })
      .click(IDCANCEL);
  StartDlgGenVars(data);
}

}  // namespace

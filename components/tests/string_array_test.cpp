// The string-array dialog through its launcher, driven by the scripted user.
#include <gtest/gtest.h>

#include <string>

#include "components/dlg_string_array.h"
#include "module/testing/module_test.h"
#include "platform/grid/window/grid_window.h"
#include "platform/grid/window/testing/grid_user.h"
#include "platform/hdcore/tests/printers.h"
#include "platform/ui/ui.h"
#include "platform/win/registry.h"

namespace {

using Rows = Hd_Array<Hd_StringArray>;

// The grid's control id, used by the scripted grid actions.
constexpr int kGrid = CDlgStringArray::kGrid;

class StringArrayTest : public wktest::ModuleTest {
 protected:
  static HWND grid(HWND dialog) { return GetDlgItem(dialog, CDlgStringArray::kGrid); }
  // Returns an empty string when the window has no sheet, so a missing grid shows up as a failed
  // comparison rather than a crash.
  static std::wstring cell(HWND dialog, int col, int row) {
    std::wstring text;
    if (grid::Sheet* s = grid::sheetOf(grid(dialog))) s->getText(col, row, 0, text);
    return text;
  }
  // -1 when there is no sheet, so it never matches an expected count.
  static int rowCount(HWND dialog) {
    grid::Sheet* s = grid::sheetOf(grid(dialog));
    return s != nullptr ? s->maxRows() : -1;
  }
  static int colCount(HWND dialog) {
    grid::Sheet* s = grid::sheetOf(grid(dialog));
    return s != nullptr ? s->maxCols() : -1;
  }
  // The scripted user has to be queued before this call, because startGridDialog runs the dialog
  // modally and the script drives it; the result is true only when the dialog ended with OK.
  bool run(Rows& rows, const Hd_StringArray& columns, const Hd_StringArray& rowCaptions = {}, bool editable = true,
           const Hd_String& key = L"TEST_KEY") {
    return startGridDialog(columns, rowCaptions, rows, editable, key, L"Bolt rows");
  }
};

TEST_F(StringArrayTest, TypedCellsAndAnAddedRowComeBackOnOk) {
  Rows rows{{L"M16", L"2"}, {L"M20", L"4"}};
  // Rows and columns of the sheet count from 1.
  user()
      .expectDialog(CDlgStringArray::IDD)
      .then([&](HWND d) {
        EXPECT_EQ(colCount(d), 2);
        EXPECT_EQ(rowCount(d), 2);
        // Column 2, row 2 is the second row's count, "4".
        EXPECT_EQ(cell(d, 2, 2), L"4");
      })
      .act(grid::testing::typeIntoCell(kGrid, 2, 1, L"3\n"))
      .act(grid::testing::clickCell(kGrid, 1, 2))
      .click(CDlgStringArray::kAddRow)
      .expectFocus(kGrid)
      .then([&](HWND d) { EXPECT_EQ(rowCount(d), 3); })
      .act(grid::testing::typeIntoCell(kGrid, 1, 3, L"M24\n"))
      .click(IDOK);
  ASSERT_TRUE(run(rows, {L"Bolt", L"Count"}));
  // A row added by the dialog comes back with an empty string in each column, so M24 has an empty
  // count.
  EXPECT_EQ(rows, (Rows{{L"M16", L"3"}, {L"M20", L"4"}, {L"M24", L""}}));
}

TEST_F(StringArrayTest, CancelLeavesTheRowsAsTheyWere) {
  Rows rows{{L"a", L"b"}};
  user()
      .expectDialog(CDlgStringArray::IDD)
      .act(grid::testing::typeIntoCell(kGrid, 1, 1, L"changed\n"))
      .click(CDlgStringArray::kAddRow)
      .click(IDCANCEL);
  // Cancel returns false and drops both the edited cell and the added row.
  EXPECT_FALSE(run(rows, {L"One", L"Two"}));
  EXPECT_EQ(rows, (Rows{{L"a", L"b"}}));
}

TEST_F(StringArrayTest, ARowLongerThanTheCaptionsKeepsItsExtraStrings) {
  const std::wstring longText(250, L'x');
  Rows rows{{L"a"}, {L"b", L"c", longText}};
  user()
      .expectDialog(CDlgStringArray::IDD)
      .then([&](HWND d) { EXPECT_EQ(colCount(d), 3) << "as wide as the widest row"; })
      .click(IDOK);
  // One caption, but the grid is three columns wide; on OK the short row is padded with empty
  // strings to that width.
  ASSERT_TRUE(run(rows, {L"Only"}));
  EXPECT_EQ(rows, (Rows{{L"a", L"", L""}, {L"b", L"c", longText}}))
      << "every string survives, a text over 200 characters too";
}

TEST_F(StringArrayTest, RowCaptionsAndEditableRowsDecideWhatIsShown) {
  struct Case {
    Hd_StringArray rowCaptions;
    bool editable;
    bool rowHeaders;
  };
  // Without row captions no row headers are shown; with captions the headers show them, and a
  // table that cannot be edited hides both row buttons.
  const Case cases[] = {{{}, true, false}, {{L"first", L"second"}, false, true}};
  for (const Case& c : cases) {
    Rows rows{{L"1"}, {L"2"}};
    user()
        .expectDialog(CDlgStringArray::IDD)
        .then([&](HWND d) {
          grid::Sheet* s = grid::sheetOf(grid(d));
          ASSERT_NE(s, nullptr);
          EXPECT_EQ(s->rowHeadersVisible(), c.rowHeaders);
          if (c.rowHeaders) {
            // Column kAll addresses the row header, so this reads the second row's caption.
            EXPECT_EQ(cell(d, grid::kAll, 2), L"second");
          }
          // Row kAll addresses the column header.
          EXPECT_EQ(cell(d, 1, grid::kAll), L"Values");
          std::wstring title;
          CWnd::FromHandle(d)->GetWindowText(title);
          EXPECT_EQ(title, L"Bolt rows");
        })
        .expectVisible(CDlgStringArray::kAddRow, c.editable)
        .expectVisible(CDlgStringArray::kRemoveRow, c.editable)
        .click(IDOK);
    ASSERT_TRUE(run(rows, {L"Values"}, c.rowCaptions, c.editable));
  }
}

TEST_F(StringArrayTest, AddingOnTheLastRowAppendsAndRemovingTheOnlyRowLeavesAnEmptyTable) {
  Rows rows{{L"a"}, {L"b"}};
  user()
      .expectDialog(CDlgStringArray::IDD)
      .act(grid::testing::clickCell(kGrid, 1, 2))
      .click(CDlgStringArray::kAddRow)
      .then([&](HWND d) {
        EXPECT_EQ(rowCount(d), 3);
        EXPECT_EQ(cell(d, 1, 2), L"b");
        EXPECT_EQ(cell(d, 1, 3), L"") << "appended at the end";
        int col = 0, row = 0;
        grid::sheetOf(grid(d))->activeCell(col, row);
        EXPECT_EQ(row, 3);
      })
      .click(IDOK);
  ASSERT_TRUE(run(rows, {L"Name"}));
  EXPECT_EQ(rows, (Rows{{L"a"}, {L"b"}, {L""}}));

  Rows one{{L"only"}};
  user()
      .expectDialog(CDlgStringArray::IDD)
      .click(CDlgStringArray::kRemoveRow)
      .then([&](HWND d) { EXPECT_EQ(rowCount(d), 0); })
      .click(CDlgStringArray::kRemoveRow)  // nothing left: nothing happens
      .click(IDOK);
  ASSERT_TRUE(run(one, {L"Name"}));
  // An empty grid comes back as an empty array, not as one empty row.
  EXPECT_TRUE(one.isEmpty());
}

TEST_F(StringArrayTest, RemovingTheLastRowMakesTheNewLastRowActive) {
  Rows rows{{L"a"}, {L"b"}, {L"c"}};
  int activeRow = 0;
  user()
      .expectDialog(CDlgStringArray::IDD)
      .act(grid::testing::clickCell(kGrid, 1, 3))
      .click(CDlgStringArray::kRemoveRow)
      .then([&](HWND d) {
        int col = 0;
        grid::sheetOf(grid(d))->activeCell(col, activeRow);
      })
      .click(CDlgStringArray::kRemoveRow)
      .click(IDOK);
  ASSERT_TRUE(run(rows, {L"Name"}));
  EXPECT_EQ(activeRow, 2);
  EXPECT_EQ(rows, (Rows{{L"a"}}));
}

TEST_F(StringArrayTest, TheWindowCannotBeMadeSmallerThanItOpened) {
  Rows rows{{L"a"}};
  CRect opened, shrunk;
  user()
      .expectDialog(CDlgStringArray::IDD)
      .then([&](HWND d) { GetWindowRect(d, &opened); })
      .resize(120, 80)
      .then([&](HWND d) { GetWindowRect(d, &shrunk); })
      .click(IDCANCEL);
  // The result is ignored because the script cancels; only the two sizes are compared.
  run(rows, {L"Name"});
  EXPECT_EQ(shrunk.Size(), opened.Size());
}

TEST_F(StringArrayTest, NoColumnCaptionsMeansNoDialog) {
  Rows rows{{L"a"}};
  // Without column captions the dialog does not open, run returns false and the rows stay
  // untouched.
  EXPECT_FALSE(run(rows, {}));  // the scripted user fails the test on any dialog
  EXPECT_EQ(rows, (Rows{{L"a"}}));
}

TEST_F(StringArrayTest, TheWindowSizeIsKeptUnderTheCallersKeyOrTheDefaultOne) {
  for (const Hd_String& key : {Hd_String(L"MY_TABLE"), Hd_String()}) {
    Rows rows{{L"a"}};
    // The size is stored when the dialog closes with OK and restored on the next open under the
    // same key.
    user().expectDialog(CDlgStringArray::IDD).resize(700, 400).click(IDOK);
    ASSERT_TRUE(run(rows, {L"Name"}, {}, true, key));
    CRect restored;
    user().expectDialog(CDlgStringArray::IDD).then([&](HWND d) { GetWindowRect(d, &restored); }).click(IDCANCEL);
    run(rows, {L"Name"}, {}, true, key);
    EXPECT_EQ(restored.Width(), 700) << key.str();
    EXPECT_EQ(restored.Height(), 400);
  }
  // The registry path where the size for an empty key is expected.
  const std::wstring stored = L"Software\\Halvard\\Dialogs\\DLG_WK_STRINGARRAY";
  HKEY k = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, stored.c_str(), 0, KEY_READ, &k), ERROR_SUCCESS)
      << "an empty key is stored as DLG_WK_STRINGARRAY";
  if (k != nullptr) RegCloseKey(k);
}

}  // namespace

// The cutting-stock dialog through its launcher, driven by the scripted user.
#include <gtest/gtest.h>

#include <string>

#include "components/hd_dlg_prompt_string.h"
#include "dialogs/cutting_stock_dialog.h"
#include "module/testing/module_test.h"
#include "platform/grid/window/grid_window.h"
#include "platform/grid/window/testing/grid_user.h"
#include "platform/hdcore/info_dialog.h"
#include "platform/hdcore/tests/printers.h"
#include "platform/ui/render/render.h"
#include "platform/ui/render/testing/golden_picture.h"
#include "platform/ui/ui.h"
#include "platform/win/files.h"

namespace {

using D = Hd_DlgCSP2;
using P = Hd_DlgPromptString;
using Rows = Hd_Array<Hd_StringArray>;
using grid::testing::clickCell;
using grid::testing::typeIntoCell;

// Control ids of the grids that show table 2 (the stock list, D::kGrids[1]) and table 3 (the buy
// list) for the selected group.
constexpr int kStockGrid = 1322;
constexpr int kBuyGrid = 1323;

class CuttingStockTest : public wktest::ModuleTest {
 protected:
  // Two groups; the rows of group 1 in the stock list stand apart, around a row of group 2.
  static DlgCSP2Data sample() {
    DlgCSP2Data d;
    d.groupIds = {1, 2};
    d.groupNames = {L"Steel", L"Tubes"};
    d.table1.columnNames = {L"Profile", L"Length"};
    d.table1.rowGroups = {1};
    d.table1.rows = {{L"HEA200", L"6000"}};
    d.table2.columnNames = {L"Profile", L"Length", L"Count"};
    // rowGroups runs parallel to rows and gives each row's group id, so group 1 owns the first and
    // third rows of table 2.
    d.table2.rowGroups = {1, 2, 1};
    d.table2.rows = {{L"HEA200", L"12000", L"4"}, {L"RHS100", L"6000", L"2"}, {L"IPE300", L"12000", L"1"}};
    d.table3.columnNames = {L"Profile", L"Length", L"Price"};
    d.table3.rowGroups = {2};
    d.table3.rows = {{L"RHS100", L"6000", L"80"}};
    return d;
  }
  // Reads the shown text of a grid cell through the control's sheet, or returns empty when the
  // control has no sheet; columns and rows count from 1, and grid::kAll as the row reads the
  // column header.
  static std::wstring cell(HWND d, int id, int col, int row) {
    std::wstring text;
    if (grid::Sheet* s = grid::sheetOf(GetDlgItem(d, id))) s->getText(col, row, grid::kViewData, text);
    return text;
  }
  static int rows(HWND d, int id) {
    grid::Sheet* s = grid::sheetOf(GetDlgItem(d, id));
    // Returns -1 when the control has no sheet, so that case never passes for an empty grid.
    return s != nullptr ? s->maxRows() : -1;
  }
  // Each group's lists live in a folder of the library named after the group, under "Cutting
  // Stock".
  std::string folder(const std::string& group) const { return "Cutting Stock/" + group + "/"; }
  bool fileExists(const std::string& relative) const { return std::filesystem::exists(library().host() / relative); }
  // Answers the prompt for a group name.
  void answerPrompt(const std::wstring& name) {
    // One call answers one showing of the prompt; a test that expects rejections queues one call
    // per attempt.
    user().expectDialog(P::IDD).expectText(P::kPromptId, L"Name of the new group").type(P::kEditId, name).click(IDOK);
  }
};

TEST_F(CuttingStockTest, TheSelectedGroupsRowsShowAndEditsComeBackOnOk) {
  DlgCSP2Data data = sample();
  user()
      .expectDialog(D::IDD)
      .expectSelection(D::kGroups, 0)
      .then([&](HWND d) {
        EXPECT_EQ(rows(d, kStockGrid), 2) << "both rows of the group, though they do not stand together";
        EXPECT_EQ(cell(d, kStockGrid, 1, 2), L"IPE300");
        EXPECT_EQ(cell(d, kStockGrid, 3, grid::kAll), L"Count");
        // The group "Steel" has no rows in the buy table.
        EXPECT_EQ(rows(d, kBuyGrid), 0);
      })
      .act(typeIntoCell(kStockGrid, 3, 1, L"5\n"))
      .choose(D::kGroups, L"Tubes")
      .then([&](HWND d) {
        EXPECT_EQ(rows(d, kStockGrid), 1);
        EXPECT_EQ(cell(d, kBuyGrid, 3, 1), L"80");
      })
      .act(typeIntoCell(kBuyGrid, 3, 1, L"75\n"))
      .click(IDOK);
  ASSERT_TRUE(StartDlgCSP2(data));
  // Group 1's rows come back in the order the grid showed them, with the edited count; table 1 is
  // not touched.
  EXPECT_EQ(data.table2.rowsOf(1), (Rows{{L"HEA200", L"12000", L"5"}, {L"IPE300", L"12000", L"1"}}));
  EXPECT_EQ(data.table3.rowsOf(2), (Rows{{L"RHS100", L"6000", L"75"}}));
  EXPECT_EQ(data.table1, sample().table1);
}

TEST_F(CuttingStockTest, CancelDiscardsTheEdits) {
  DlgCSP2Data data = sample();
  // Both a cell edit and a removed group must be discarded on Cancel.
  user().expectDialog(D::IDD).act(typeIntoCell(kStockGrid, 3, 1, L"9\n")).click(D::kRemoveGroup).click(IDCANCEL);
  EXPECT_FALSE(StartDlgCSP2(data));
  EXPECT_EQ(data, sample());
}

TEST_F(CuttingStockTest, ANewGroupNeedsAValidFolderNameThatNoGroupHas) {
  DlgCSP2Data data = sample();
  user()
      .expectDialog(D::IDD)
      .act(typeIntoCell(kStockGrid, 2, 1, L"11000\n"))
      .click(D::kAddGroup)
      .expectSelection(D::kGroups, 2)
      .then([&](HWND d) { EXPECT_EQ(rows(d, kStockGrid), 0); })
      .click(IDOK);
  // OK asks for the new group's name; a name that leads out of the group folder is refused with a
  // warning, and the prompt comes back.
  answerPrompt(L"..\\outside");
  user().expectMessageBox().withIcon(MB_ICONEXCLAMATION).answer(IDOK);
  // "STEEL" matches the existing "Steel" ignoring case, so it is refused too.
  answerPrompt(L"STEEL");
  user().expectMessageBox().withText(L"A group with this name exists already.").withIcon(MB_ICONEXCLAMATION);
  answerPrompt(L"Plates");
  ASSERT_TRUE(StartDlgCSP2(data));
  // The new group gets id 3 and is appended after the existing ones.
  EXPECT_EQ(data.groupIds, (Hd_Array<int>{1, 2, 3}));
  EXPECT_EQ(data.groupNames, (Hd_StringArray{L"Steel", L"Tubes", L"Plates"}));
  EXPECT_EQ(data.table2.rowsOf(1)[0][1], Hd_String(L"11000")) << "the shown group was stored first";
}

TEST_F(CuttingStockTest, RemovingGroupsMovesTheSelectionAndEmptiesTheGridsAtTheEnd) {
  DlgCSP2Data data = sample();
  user()
      .expectDialog(D::IDD)
      .choose(D::kGroups, 1)
      .click(D::kRemoveGroup)
      .expectSelection(D::kGroups, 0)
      .then([&](HWND d) { EXPECT_EQ(rows(d, kStockGrid), 2); })
      .click(D::kRemoveGroup)
      .expectSelection(D::kGroups, -1)
      .then([&](HWND d) {
        for (int id : D::kGrids) EXPECT_EQ(rows(d, id), 0);
      })
      .click(IDOK);
  ASSERT_TRUE(StartDlgCSP2(data));
  // Removing every group also clears every table's rows and row groups, table 1's included.
  EXPECT_TRUE(data.groupIds.isEmpty());
  EXPECT_TRUE(data.groupNames.isEmpty());
  for (int t = 1; t <= 3; ++t) {
    EXPECT_TRUE(data.table(t).rows.isEmpty());
    EXPECT_TRUE(data.table(t).rowGroups.isEmpty());
  }
}

TEST_F(CuttingStockTest, RowButtonsInsertBelowAndDeleteTheActiveRow) {
  DlgCSP2Data data = sample();
  user()
      .expectDialog(D::IDD)
      .act(clickCell(kStockGrid, 1, 1))
      .click(D::kInsertRow[1])
      .act(typeIntoCell(kStockGrid, 1, 2, L"HEB100\n"))
      .act(clickCell(kStockGrid, 1, 3))
      .click(D::kDeleteRow[1])
      .click(IDOK);
  ASSERT_TRUE(StartDlgCSP2(data));
  // The inserted row keeps empty strings in the cells nobody typed into, and the deleted IPE300
  // row is gone.
  EXPECT_EQ(data.table2.rowsOf(1), (Rows{{L"HEA200", L"12000", L"4"}, {L"HEB100", L"", L""}}));
}

TEST_F(CuttingStockTest, StockNumbersCountFromTheHighestStockFileIgnoringCase) {
  struct Case {
    std::vector<std::string> files;
    long long next;
  };
  const Case cases[] = {
      {{}, 1},
      {{"stock7.shp", "Stock3.shp", "stock9.buy", "other12.shp"}, 8},
      {{"stockx.shp", "STOCK2b.SHP"}, 3},
      {{"stock99999999999999999999.shp"}, 1000000000000000000LL},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string dir = "numbers" + std::to_string(n++) + "/";
    // The empty file makes the folder exist even in the case with no stock files.
    library().write(dir + "keep.txt", "");
    for (const std::string& f : c.files) library().write(dir + f, "");
    EXPECT_EQ(wk::nextStockNumber(Hd_String(library().win()) + Hd_String(std::wstring(dir.begin(), dir.end())), L"shp"),
              c.next)
        << dir;
  }
}

TEST_F(CuttingStockTest, SavingAllStockListsWritesNewNumberedFilesPerGroup) {
  DlgCSP2Data data = sample();
  data.stockOnly = true;
  library().write(folder("Tubes") + "stock7.shp", "");
  library().write(folder("Tubes") + "Stock3.shp", "");
  // Each click of Action in stock-only mode writes one new file for every group, so two clicks
  // give Steel stock1 and stock2 and give Tubes stock8 and stock9.
  user().expectDialog(D::IDD).click(D::kAction).click(D::kAction).click(IDOK);
  ASSERT_TRUE(StartDlgCSP2(data));
  // Cells are joined by the separator in UTF-8 and each row ends in "\n"; only the group's own
  // rows go into its file.
  EXPECT_EQ(library().read(folder("Steel") + "stock1.shp"),
            "HEA200\xC2\xBF" "12000\xC2\xBF" "4\nIPE300\xC2\xBF" "12000\xC2\xBF" "1\n");
  EXPECT_EQ(library().read(folder("Steel") + "stock2.shp"), library().read(folder("Steel") + "stock1.shp"));
  EXPECT_EQ(library().read(folder("Tubes") + "stock8.shp"), "RHS100\xC2\xBF" "6000\xC2\xBF" "2\n");
  EXPECT_TRUE(fileExists(folder("Tubes") + "stock9.shp"));
}

TEST_F(CuttingStockTest, AskedNamesAreSavedInLowerCaseWithTheExtension) {
  DlgCSP2Data data = sample();
  user().expectDialog(D::IDD).click(D::kSaveBuy).choose(D::kGroups, 1).click(D::kSaveBuy).click(IDCANCEL);
  user().expectSaveFile().withTitle(L"Save to file").withFilter(L"Buy list (*.buy)|*.buy||")
      .withInitialFile(L"Stock1.buy").answer(library().win(L"Cutting Stock\\Steel\\MyList"));
  user().expectSaveFile().answer(library().win(L"Cutting Stock\\Tubes\\Prices.BUY"));
  EXPECT_FALSE(StartDlgCSP2(data)) << "Cancel: the files stay written";
  EXPECT_EQ(library().read(folder("Steel") + "mylist.buy"), "");
  EXPECT_EQ(library().read(folder("Tubes") + "prices.buy"), "RHS100\xC2\xBF" "6000\xC2\xBF" "80\n");
}

TEST_F(CuttingStockTest, FailedWritesAreTold) {
  DlgCSP2Data data = sample();
  user().expectDialog(D::IDD).click(D::kSaveStock).click(IDCANCEL);
  // A folder that does not exist makes the write fail, and a warning follows.
  user().expectSaveFile().answer(library().win(L"No folder\\deeper\\list.shp"));
  user().expectMessageBox().withCaption(L"Cutting stock").withIcon(MB_ICONEXCLAMATION).answer(IDOK);
  EXPECT_FALSE(StartDlgCSP2(data));

  // In stock-only mode one message names every group whose list could not be written.
  data.stockOnly = true;
  // A plain file stands where the Tubes folder should be, so only that group's list fails to be
  // written.
  library().write("Cutting Stock/Tubes", "a file where the group's folder should be");
  user().expectDialog(D::IDD).click(D::kAction).click(IDOK);
  user().expectMessageBox()
      .withText(L"The stock lists of these groups could not be written:\nTubes")
      .withIcon(MB_ICONEXCLAMATION);
  ASSERT_TRUE(StartDlgCSP2(data));
  // Steel's list is still written, and OK still returns true.
  EXPECT_TRUE(fileExists(folder("Steel") + "stock1.shp"));
}

TEST_F(CuttingStockTest, LoadingReplacesTheGroupsRowsAndAFailedReadKeepsThem) {
  DlgCSP2Data data = sample();
  // Windows-1252 ("¿" is one byte) and a cell holding the separator: it comes back split.
  library().write(folder("Steel") + "new.shp", "HEM100\xBF" "9000\xBF" "2\n\nA\xBF" "B\xBF" "C\xBF" "D\n");
  library().write(folder("Steel") + "list.txt", "TXT\n");  // read as list.txt.shp, which is not there
  user()
      .expectDialog(D::IDD)
      .click(D::kLoadStock)
      .then([&](HWND d) {
        EXPECT_EQ(rows(d, kStockGrid), 3);
        // The four-field line widens the grid, and the blank line stays as an empty row.
        EXPECT_EQ(cell(d, kStockGrid, 4, 3), L"D") << "the grid widens to the longest row";
      })
      .click(D::kLoadStock)
      .click(IDOK);
  user().expectOpenFile().withTitle(L"Load from file").answer(library().win(L"Cutting Stock\\Steel\\new.shp"));
  // This read fails, and the rows of the first load are kept.
  user().expectOpenFile().answer(library().win(L"Cutting Stock\\Steel\\list.txt"));
  user().expectMessageBox().withIcon(MB_ICONEXCLAMATION).withCaption(L"Cutting stock");
  ASSERT_TRUE(StartDlgCSP2(data));
  // Shorter rows are filled up with empty cells to the new width.
  EXPECT_EQ(data.table2.rowsOf(1), (Rows{{L"HEM100", L"9000", L"2", L""}, {L"", L"", L"", L""}, {L"A", L"B", L"C", L"D"}}));
  EXPECT_EQ(data.table2.rowsOf(2), sample().table2.rowsOf(2)) << "the other group's rows stay";
}

TEST_F(CuttingStockTest, LoadLatestReportsWhatItFoundAndKeepsRowsWithoutFiles) {
  DlgCSP2Data data = sample();
  library().write(folder("Tubes") + "stock1.shp", "OLD\n");
  library().write(folder("Tubes") + "stock2.shp", "RHS120\xC2\xBF" "6000\xC2\xBF" "3\n");
  const std::wstring newest = library().win(L"Cutting Stock\\Tubes\\stock2.shp");
  // stock2 is made newer than stock1, so the latest file is picked by its modification time and
  // not by its number.
  const win::FileTime time = 1767225600LL * 1000000000LL;  // 2026-01-01 00:00 UTC
  win::setModificationTime(library().win(L"Cutting Stock\\Tubes\\stock1.shp"), time - 1000000000LL);
  win::setModificationTime(newest, time);
  const std::wstring report = std::wstring(116, L'-') + L"\n" +
                              L"No stock list found for group \"Steel\".\n\n"
                              L"No buy list found for group \"Steel\".\n\n"
                              L"Loaded stock list \"stock2.shp\" for group \"Tubes\" from " + win::formatFileTime(time) +
                              L"\n\nNo buy list found for group \"Tubes\".\n\n";
  user()
      .expectDialog(D::IDD)
      .expectVisible(D::kAskNames, false)
      .click(D::kAction)
      .click(IDOK);
  // The edit keeps its lines with "\r\n".
  std::wstring shown;
  for (wchar_t c : report) shown += c == L'\n' ? std::wstring(L"\r\n") : std::wstring(1, c);
  // The report opens while the dialog is still up: the click on Action shows it, and the dialog's
  // OK follows after it closes.
  user().expectDialog(hd::kInfoDialogTemplate).expectText(hd::kInfoDialogTextId, shown).click(IDOK);
  ASSERT_TRUE(StartDlgCSP2(data));
  EXPECT_EQ(data.table2.rowsOf(2), (Rows{{L"RHS120", L"6000", L"3"}}));
  // A group with no files keeps its rows, and the buy table is left alone.
  EXPECT_EQ(data.table2.rowsOf(1), sample().table2.rowsOf(1));
  EXPECT_EQ(data.table3, sample().table3);
}

TEST_F(CuttingStockTest, StockOnlyModeLeavesOnlyTheStockListEditable) {
  DlgCSP2Data data = sample();
  data.stockOnly = true;
  ui::Steps& steps = user().expectDialog(D::IDD);
  // In stock-only mode the group buttons, tables 1 and 3 with their row buttons, and the buy list
  // buttons are all disabled.
  for (int id : {D::kAddGroup, D::kRemoveGroup, D::kGrids[0], D::kGrids[2], D::kInsertRow[0], D::kDeleteRow[2],
                 D::kLoadBuy, D::kSaveBuy}) {
    steps.expectEnabled(id, false);
  }
  // Action's caption changes to say that it saves the stock lists.
  steps.expectEnabled(D::kGrids[1]).expectEnabled(D::kLoadStock).expectVisible(D::kAskNames).expectText(D::kAction, L"Save all stock lists");
  steps.click(IDCANCEL);
  StartDlgCSP2(data);
}

TEST_F(CuttingStockTest, TheTablesShareAddedHeightAndTheSizeIsKept) {
  DlgCSP2Data data = sample();
  auto height = [](HWND d, int id) {
    CRect r;
    GetWindowRect(GetDlgItem(d, id), &r);
    return r.Height();
  };
  // OK's distance from the client area's bottom right corner.
  auto okGap = [](HWND d) {
    CRect ok, client;
    GetWindowRect(GetDlgItem(d, IDOK), &ok);
    CWnd::FromHandle(d)->ScreenToClient(&ok);
    GetClientRect(d, &client);
    return CSize(client.right - ok.right, client.bottom - ok.bottom);
  };
  int before[3] = {};
  CSize gap;
  user()
      .expectDialog(D::IDD)
      .then([&](HWND d) {
        // Each table's height is taken before the resize to 900 by 900.
        for (int k = 0; k < 3; ++k) before[k] = height(d, D::kGrids[k]);
        gap = okGap(d);
      })
      .resize(900, 900)
      .then([&](HWND d) {
        // All three tables get taller by more than 50 pixels each, so the added height is shared
        // among them.
        for (int k = 0; k < 3; ++k) EXPECT_GT(height(d, D::kGrids[k]), before[k] + 50) << "table " << k + 1;
        EXPECT_EQ(okGap(d), gap) << "OK keeps to the bottom right";
      })
      .click(IDOK);
  ASSERT_TRUE(StartDlgCSP2(data));
  // A second launch opens at the size the first one left.
  user()
      .expectDialog(D::IDD)
      .then([](HWND d) {
        CRect w;
        GetWindowRect(d, &w);
        EXPECT_EQ(w.Size(), CSize(900, 900)) << "restored from DLG_OPTIMIZECSP2";
      })
      .click(IDCANCEL);
  StartDlgCSP2(data);
}

TEST_F(CuttingStockTest, LooksLikeItsGoldenPicture) {
  DlgCSP2Data data = sample();
  user()
      .expectDialog(D::IDD)
      .then([&](HWND d) {
        // Compares the freshly rendered dialog with the stored golden picture.
        ui::render::testing::expectLikeGolden(ui::render::renderWindow(d), "dialogs/tests/golden", "cutting_stock.png");
      })
      .click(IDCANCEL);
  StartDlgCSP2(data);
}

}  // namespace

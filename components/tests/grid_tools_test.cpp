// The tools every grid of the module has: popup menus built from level lists (dynMenu), the
// context menu on the right button, find and replace on F3/F5 (CDlgFindReplace) and the sheet
// options dialog (CDlgWkOptions), all driven through the scripted user.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/dlg_find_replace.h"
#include "components/dlg_wk_options.h"
#include "components/dyn_menu.h"
#include "components/hd_spread.h"
#include "module/testing/module_test.h"
#include "platform/grid/window/testing/grid_user.h"
#include "platform/hdcore/dialog_settings.h"
#include "platform/hdcore/language_texts.h"
#include "platform/ui/render/testing/golden_picture.h"
#include "platform/ui/ui.h"
#include "platform/win/registry.h"

namespace {

namespace gt = grid::testing;
using grid::kAll;

// ---- dynMenu ----------------------------------------------------------------------------------

struct Item {
  // Nesting depth of the entry in the built menu: 1 is the top level, and an entry whose level has
  // no open submenu above it is skipped, as the third case shows.
  int level;
  // Shown text of the entry; the separators here have an empty text.
  const wchar_t* text;
  int kind;
};

// Copies each item into two parallel arrays, levels and entries, in the same order. Then it builds
// a fresh menu from them and returns its text dump: one line per entry with the quoted text, the
// command id or ">" for a submenu, and any mark, indented two spaces per submenu level.
std::wstring built(const std::vector<Item>& items) {
  Hd_Array<int> levels;
  Hd_Array<dynMenuEntry> entries;
  for (const Item& i : items) {
    levels.append(i.level);
    entries.append(dynMenuEntry{i.text, i.kind});
  }
  dynMenu menu;
  return ui::dumpMenu(menu.build(levels, entries));
}

// Kinds as the expected dumps show them: 1 plain, 2 checked, 3 radio, 4 greyed, 5 separator, 6
// submenu, 7 skipped.
TEST(DynMenu, EntriesTakeTheCommandIdsInOrderWithTheirMarks) {
  struct Case {
    const char* what;
    std::vector<Item> items;
    std::wstring menu;
  };
  // Ids follow the menu's own sequence, not consecutive numbers. In the first case A, B, C and D
  // take 32811, 32812, 32816 and 32817, and the separator takes none. The skipped entry uses the
  // fifth id, so E gets the sixth, 32800. In the second case submenus take no id either, so E is
  // the fifth and gets 32818.
  const Case cases[] = {
      {"kinds",
       {{1, L"A", 1}, {1, L"B", 2}, {1, L"C", 3}, {1, L"D", 4}, {1, L"", 5}, {1, L"Skipped", 7}, {1, L"E", 1}},
       L"\"A\" 32811\n\"B\" 32812 checked\n\"C\" 32816 radio\n\"D\" 32817 greyed\n-\n\"E\" 32800\n"},
      {"a submenu and back to the top",
       {{1, L"A", 1}, {1, L"More", 6}, {2, L"B", 1}, {2, L"Deeper", 6}, {3, L"C", 1}, {2, L"D", 1}, {1, L"E", 1}},
       L"\"A\" 32811\n\"More\" >\n  \"B\" 32812\n  \"Deeper\" >\n    \"C\" 32816\n  \"D\" 32817\n\"E\" 32818\n"},
      {"levels that are not open are skipped",
       {{2, L"too deep", 1}, {0, L"no level", 1}, {1, L"A", 1}, {1, L"Sub", 6}, {3, L"too deep", 1}, {2, L"B", 1}},
       L"\"A\" 32811\n\"Sub\" >\n  \"B\" 32812\n"},
  };
  // Streaming the case's label makes a failing expectation name the case that broke.
  for (const Case& c : cases) EXPECT_EQ(built(c.items), c.menu) << c.what;
}

// Eleven plain commands are followed by a separator and a submenu. Only ten ids exist, so
// everything after the tenth command is dropped, whatever its kind.
TEST(DynMenu, AfterTheTenthCommandNothingMoreIsAdded) {
  std::vector<Item> items;
  const wchar_t* names[] = {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"10", L"11"};
  for (const wchar_t* n : names) items.push_back({1, n, 1});
  items.push_back({1, L"", 5});
  items.push_back({1, L"Sub", 6});
  const std::wstring menu = built(items);
  // The tenth command takes the last id, 32804.
  EXPECT_NE(menu.find(L"\"10\" 32804"), std::wstring::npos) << menu;
  EXPECT_EQ(menu.find(L"\"11\""), std::wstring::npos) << menu;
  // A bare "-" would be the separator's line; no command text here contains a dash, so the search
  // cannot match anything else.
  EXPECT_EQ(menu.find(L"-"), std::wstring::npos) << menu;
  EXPECT_EQ(menu.find(L"Sub"), std::wstring::npos) << menu;
  // A skipped entry uses an id as well: with nine commands and one skipped, the tenth is dropped.
  std::vector<Item> skipping(items.begin(), items.begin() + 9);
  // Nine commands plus this skipped entry use all ten ids.
  skipping.push_back({1, L"skip", 7});
  skipping.push_back({1, L"late", 1});
  // "late" would need an eleventh id, so it is not in the menu.
  EXPECT_EQ(built(skipping).find(L"late"), std::wstring::npos);
}

class GridToolsTest : public wktest::ModuleTest {};

TEST_F(GridToolsTest, APopupGivesTheChosenCommandIdOrNothing) {
  Hd_Array<int> levels;
  Hd_Array<dynMenuEntry> entries;
  for (const wchar_t* t : {L"First", L"Second"}) {
    levels.append(1);
    entries.append(dynMenuEntry{t, dynMenuEntry::kNormal});
  }
  dynMenu menu;
  // Both answers are queued before either popup opens. The scripted user takes them in order, so
  // the first popup picks Second and the second is cancelled.
  user().expectPopupMenu().choose(L"Second");
  user().expectPopupMenu().cancel();
  // Second is the second command, so it returns the second id, 32812; a cancelled popup returns 0.
  EXPECT_EQ(menu.popup(0, 100, 120, nullptr, levels, entries), 32812);
  EXPECT_EQ(menu.popup(0, 100, 120, nullptr, levels, entries), 0);
  ASSERT_EQ(user().popupMenus().size(), 2u);
  // The popup records where it was opened; x is the 100 passed to popup.
  EXPECT_EQ(user().popupMenus()[0].at.x, 100);
}

// ---- a grid in a modeless window --------------------------------------------------------------

constexpr int IDD_HOST = 9630;
constexpr int IDC_GRID = 1196;

// Registers an in-memory dialog template under this test's name, so GridHost can create IDD_HOST
// without a resource file; the static control marks where the grid goes.
const ui::TemplateRegistration hostTemplate(L"GridToolsTest", ui::DialogTemplate{
    .id = IDD_HOST, .style = WS_POPUP | WS_CAPTION | WS_SYSMENU, .cx = 300, .cy = 160, .caption = L"Grid",
    .items = {ui::control(IDC_GRID, L"", L"Static", WS_CHILD | WS_VISIBLE, 5, 5, 290, 150)}});

class GridHost : public CDialog {
 public:
  GridHost() : CDialog(IDD_HOST) {}
  Hd_Spread grid;

 protected:
  // Attaches the grid over the IDC_GRID static with the exact flag set and gives it the standard
  // look in mode 0, then returns TRUE for default focus.
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    grid.attachToDlgItem(this, IDC_GRID, true);
    grid.applyStandardLook(0);
    return TRUE;
  }
};

// Keeps one modeless grid window alive for the whole test, so find and options dialogs can open
// against it while the test body keeps running.
class GridWindowTest : public GridToolsTest {
 protected:
  // Create makes the host modeless, unlike DoModal, so control returns here at once; an ASSERT
  // failure in SetUp stops the test before the body runs against a missing window.
  void SetUp() override {
    GridToolsTest::SetUp();
    host_ = std::make_unique<GridHost>();
    ASSERT_TRUE(host_->Create(IDD_HOST, nullptr));
    host_->ShowWindow(SW_SHOW);
  }
  // Destroys the host window only while it still exists, then frees the object before the base
  // teardown runs.
  void TearDown() override {
    if (::IsWindow(host_->m_hWnd)) host_->DestroyWindow();
    host_.reset();
    GridToolsTest::TearDown();
  }
  Hd_Spread& grid() { return host_->grid; }
  HWND gridWindow() { return host_->grid.m_hWnd; }
  // Rows of texts, one string per row with cells separated by "|".
  void fill(const std::vector<std::vector<std::wstring>>& rows) {
    // Sizes the sheet from the vector, taking the column count from rows[0], then writes each
    // text. Vector indices are 0-based and grid cells 1-based, so rows[1][0] lands in column 1,
    // row 2.
    grid().setMaxRows(static_cast<int>(rows.size()));
    grid().setMaxCols(static_cast<int>(rows[0].size()), false);
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c)
        grid().setCellText(static_cast<int>(c) + 1, static_cast<int>(r) + 1, rows[r][c]);
  }
  // Column first, then row, as in every grid call here.
  std::wstring cell(int col, int row) {
    Hd_String t;
    grid().getCellText(col, row, t);
    return t.str();
  }
  // Returned as (column, row), so it compares directly with make_pair(col, row).
  std::pair<int, int> active() {
    int c = 0, r = 0;
    grid().GetActiveCell(c, r);
    return {c, r};
  }
  std::wstring selectedText() {
    std::wstring t;
    int start = 0, length = 0;
    if (!grid().IsEditing() || !grid().GetEditorText(t) || !grid().GetEditorSelection(start, length)) return L"<none>";
    return t.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
  }
  // Null while no find window is open; the closing test shows the grid resets this pointer once
  // the window is gone.
  HWND findWindow() { return grid().findDialog != nullptr ? grid().findDialog->m_hWnd : nullptr; }
  // The user clicks a cell of the grid and presses a key there.
  void keyAtCell(int col, int row, UINT vk) {
    // The click makes the cell active, so the key reaches the grid with that cell as the starting
    // point.
    gt::clickCell(user(), gridWindow(), col, row);
    user().key(vk);
  }

 private:
  // Owned here, so TearDown can destroy the window before the object goes.
  std::unique_ptr<GridHost> host_;
};

// ---- context menu -----------------------------------------------------------------------------

TEST_F(GridWindowTest, ARightClickShowsTheGridsMenuAndRunsTheChosenActionOnTheClickedRow) {
  fill({{L"a1", L"b1"}, {L"a2", L"b2"}, {L"a3", L"b3"}});
  // Separators take no command id, so Copy, Insert row and Delete row take the first three ids:
  // 32811, 32812 and 32816.
  grid().menuItems = {Hd_Spread::kCopy, Hd_Spread::kSeparator, Hd_Spread::kInsertRow, Hd_Spread::kDeleteRow};
  user().expectPopupMenu().choose(L"Delete row");
  // Right-clicking row 2 and choosing Delete row removes that row, so a3 moves up into row 2.
  gt::rightClickCell(user(), gridWindow(), 1, 2);
  ASSERT_EQ(user().popupMenus().size(), 1u);
  EXPECT_EQ(user().popupMenus()[0].menu, L"\"Copy\" 32811\n-\n\"Insert row\" 32812\n\"Delete row\" 32816\n");
  EXPECT_EQ(grid().maxRows(), 2);
  EXPECT_EQ(cell(1, 2), L"a3");

  user().expectPopupMenu().choose(L"Insert row");
  // Insert row on row 1 adds a row there as a copy of the row below; afterwards the rows read a1,
  // a1, a3.
  gt::rightClickCell(user(), gridWindow(), 2, 1);
  EXPECT_EQ(grid().maxRows(), 3);
  EXPECT_EQ(cell(1, 2), L"a1") << "the new row 1 is a copy of the row below, which moved down";
  EXPECT_EQ(cell(1, 3), L"a3");

  // A cancelled menu runs nothing, so the row count stays 3.
  user().expectPopupMenu().cancel();
  gt::rightClickCell(user(), gridWindow(), 2, 1);
  EXPECT_EQ(grid().maxRows(), 3);
}

// menuItems is left unset, and with no codes a right click opens no popup at all.
TEST_F(GridWindowTest, AGridWithoutMenuCodesShowsNoMenu) {
  fill({{L"a1"}});
  gt::rightClickCell(user(), gridWindow(), 1, 1);
  EXPECT_TRUE(user().popupMenus().empty());
}

// ---- find and replace -------------------------------------------------------------------------

TEST_F(GridWindowTest, F3OpensFindAndThenFindsCellAfterCellAndWithinACell) {
  // Matches ignore case. "hea" finds "HEA 100" in column 2, row 1, then both "hea" and "HEA"
  // inside column 2, row 2.
  fill({{L"IPE 200", L"HEA 100"}, {L"plate", L"hea 120 / HEA 140"}});
  // Switched off first, so the test can see F3 turn it on while the find window is open.
  grid().SetSwitch(13, false);
  keyAtCell(1, 1, VK_F3);
  ASSERT_NE(findWindow(), nullptr);
  EXPECT_TRUE(grid().GetSwitch(13));
  // The find window is topmost, so it stays above the grid's window.
  EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtrW(findWindow(), GWL_EXSTYLE)) & WS_EX_TOPMOST, WS_EX_TOPMOST);
  user().on(CDlgFindReplace::IDD).expectText(CDlgFindReplace::kFindLabel, L"Find what:").type(CDlgFindReplace::kFindText, L"hea");
  user().on(CDlgFindReplace::IDD).click(IDOK);
  // The search starts from the clicked cell (1, 1) and goes along the row, so the first hit is
  // column 2, row 1.
  EXPECT_EQ(active(), std::make_pair(2, 1));
  EXPECT_EQ(selectedText(), L"HEA");
  // F3 in the find field finds the next hit, which is in the next row.
  user().on(CDlgFindReplace::IDD).keyOn(CDlgFindReplace::kFindText, VK_F3);
  EXPECT_EQ(active(), std::make_pair(2, 2));
  EXPECT_EQ(selectedText(), L"hea");
  // Enter also finds the next hit, and a second hit in the same cell comes before leaving it.
  user().on(CDlgFindReplace::IDD).keyOn(CDlgFindReplace::kFindText, VK_RETURN);
  EXPECT_EQ(active(), std::make_pair(2, 2));
  EXPECT_EQ(selectedText(), L"HEA") << "the second one in the same cell";
  keyAtCell(1, 2, VK_F3);  // open already: F3 on the grid finds next from the clicked cell
  EXPECT_EQ(active(), std::make_pair(2, 2));
  EXPECT_EQ(selectedText(), L"hea");
}

// The search starts at the last cell, so nothing is left below it and the grid offers to wrap to
// the start.
TEST_F(GridWindowTest, NothingLeftBelowAsksToStartAgain) {
  fill({{L"bolt", L"x"}, {L"y", L"z"}});
  keyAtCell(2, 2, VK_F3);
  user().on(CDlgFindReplace::IDD).type(CDlgFindReplace::kFindText, L"bolt");
  const std::wstring question = L"The end of the sheet has been reached.\nDo you want to continue from the beginning?\n";
  // The first box's wording, caption, icon and buttons are all checked; later boxes check only the
  // text.
  user().expectMessageBox().withText(question).withCaption(L"Find").withIcon(MB_ICONQUESTION).withButtons(MB_YESNO).answer(IDNO);
  user().on(CDlgFindReplace::IDD).click(IDOK);
  EXPECT_EQ(active(), std::make_pair(2, 2)) << "No leaves the selection";

  user().expectMessageBox().withText(question).answer(IDYES);
  // Yes wraps to the top, where "bolt" in (1, 1) becomes the selection.
  user().on(CDlgFindReplace::IDD).click(IDOK);
  EXPECT_EQ(active(), std::make_pair(1, 1));
  EXPECT_EQ(selectedText(), L"bolt");

  // "nut" is nowhere: after the wrap, the not-found box follows and the active cell stays put.
  user().on(CDlgFindReplace::IDD).type(CDlgFindReplace::kFindText, L"nut");
  user().expectMessageBox().withText(question).answer(IDYES);
  user().expectMessageBox().withText(L"The text was not found.").withCaption(L"Find").withButtons(MB_OK).answer(IDOK);
  user().on(CDlgFindReplace::IDD).click(IDOK);
  EXPECT_EQ(active(), std::make_pair(1, 1));

  user().on(CDlgFindReplace::IDD).type(CDlgFindReplace::kFindText, L"");
  user().on(CDlgFindReplace::IDD).click(IDOK);  // an empty text asks nothing
  // Four boxes in all: No, Yes, Yes and not found. The empty search adds none.
  EXPECT_EQ(user().messageBoxes().size(), 4u);
}

// Replace takes the found "IPE" in (1, 1), matched regardless of case, and writes "IPN" in its
// place, leaving " 200". The grid is then marked as changed.
TEST_F(GridWindowTest, ReplaceChangesTheFoundTextOnlyAndF5OpensThenReplaces) {
  fill({{L"IPE 200", L"HEA 100"}, {L"ipe 300", L"x"}});
  keyAtCell(1, 1, VK_F5);
  ASSERT_NE(findWindow(), nullptr);
  user().on(CDlgFindReplace::IDD).type(CDlgFindReplace::kFindText, L"ipe").type(CDlgFindReplace::kReplaceText, L"IPN");
  user().on(CDlgFindReplace::IDD).click(CDlgFindReplace::kReplace);
  EXPECT_EQ(cell(1, 1), L"IPN 200");
  EXPECT_TRUE(grid().GetChangesMade());
  // F5 in the find field replaces the next hit, the lower-case "ipe" in row 2, and leaves that
  // cell active.
  user().on(CDlgFindReplace::IDD).keyOn(CDlgFindReplace::kFindText, VK_F5);
  EXPECT_EQ(cell(1, 2), L"IPN 300");
  EXPECT_EQ(active(), std::make_pair(1, 2));
}

// Replace changes only a hit of the search text; a selection the user made that is not such a hit
// stays as it is.
TEST_F(GridWindowTest, ReplaceNeverTakesAUsersOwnSelection) {
  fill({{L"abc def"}});
  keyAtCell(1, 1, VK_F3);
  user().on(CDlgFindReplace::IDD).type(CDlgFindReplace::kFindText, L"zzz").type(CDlgFindReplace::kReplaceText, L"X");
  grid().selectFound(1, 1, 0, 3);  // the user's own selection "abc" in the edited cell
  // The search for "zzz" reaches the end, the wrap is accepted, and nothing is found.
  user().expectMessageBox().answer(IDYES);
  user().expectMessageBox().withText(L"The text was not found.").answer(IDOK);
  user().on(CDlgFindReplace::IDD).click(CDlgFindReplace::kReplace);
  // Ending the edit with true commits the editor into the cell, so the check reads the stored
  // text.
  grid().EndEdit(true);
  EXPECT_EQ(cell(1, 1), L"abc def");
}

// The count is of cells, not occurrences. With "a" to "aa", the cells "aa", "A" and "ba" change,
// three in all. Each cell is rewritten once, so "aa" becomes "aaaa" and does not grow again.
TEST_F(GridWindowTest, ReplaceAllVisitsEachCellOnceAndReportsTheCount) {
  struct Case {
    const char* what;
    std::wstring find, replacement;
    int count;
    std::wstring a1, b2;
  };
  // An absent text still gets its report, with a count of 0.
  const Case cases[] = {
      {"a replacement holding the text", L"a", L"aa", 3, L"aaaa", L"baa"},
      {"absent", L"q", L"r", 0, L"aa", L"ba"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Refilled for each case, because the previous case changed the cells.
    fill({{L"aa", L"x"}, {L"A", L"ba"}});
    keyAtCell(1, 1, VK_F3);
    user().on(CDlgFindReplace::IDD).type(CDlgFindReplace::kFindText, c.find).type(CDlgFindReplace::kReplaceText, c.replacement);
    user().expectMessageBox()
        .withText(L"The text was replaced in " + std::to_wstring(c.count) + L" cells.")
        .withCaption(L"Replace all")
        .answer(IDOK);
    user().on(CDlgFindReplace::IDD).click(CDlgFindReplace::kReplaceAll);
    EXPECT_EQ(cell(1, 1), c.a1);
    EXPECT_EQ(cell(2, 2), c.b2);
    // Escape closes the find window; pumping messages lets the grid finish removing it before the
    // next case opens a new one.
    user().on(CDlgFindReplace::IDD).key(VK_ESCAPE);
    ui::pumpMessages();
  }
  // An empty search text does nothing at all, not even report.
  keyAtCell(1, 1, VK_F3);
  user().on(CDlgFindReplace::IDD).type(CDlgFindReplace::kFindText, L"").click(CDlgFindReplace::kReplaceAll);
  // Only the two reports of the cases: the empty search adds none.
  EXPECT_EQ(user().messageBoxes().size(), 2u);
}

TEST_F(GridWindowTest, ClosingKeepsThePlaceRestoresSwitch13AndTheGridDeletesTheWindow) {
  fill({{L"a"}});
  // Off before opening, so the test can see closing set it back to off.
  grid().SetSwitch(13, false);
  keyAtCell(1, 1, VK_F3);
  ASSERT_NE(findWindow(), nullptr);
  ::SetWindowPos(findWindow(), nullptr, 300, 200, 500, 160, SWP_NOZORDER);
  // The window was moved to 300, 200 and sized 500 by 160; that is what the next opening should
  // bring back.
  user().on(CDlgFindReplace::IDD).click(IDCANCEL);
  // Cancel restores switch 13 to its state before F3, off here.
  EXPECT_FALSE(grid().GetSwitch(13));
  ui::pumpMessages();
  // Once the messages have run, the grid has deleted the window and cleared its pointer.
  EXPECT_EQ(grid().findDialog, nullptr);
  EXPECT_EQ(ui::topLevelWindows().size(), 1u) << "only the grid's window is left";

  // This time the switch is on before opening.
  grid().SetSwitch(13, true);
  keyAtCell(1, 1, VK_F3);
  ASSERT_NE(findWindow(), nullptr);
  RECT rc;
  ::GetWindowRect(findWindow(), &rc);
  // 300 + 500 = 800 and 200 + 160 = 360: the rectangle kept from the first window.
  EXPECT_EQ(CRect(rc), CRect(300, 200, 800, 360)) << "restored from DLG_FINDREPLACE";
  user().on(CDlgFindReplace::IDD).key(VK_ESCAPE);
  EXPECT_TRUE(grid().GetSwitch(13)) << "on before it opened: stays on";
}

// ---- sheet options ----------------------------------------------------------------------------

TEST_F(GridWindowTest, OptionsKeepTypedHeaderTextsAcrossCountChangesAndWriteBackOnOK) {
  fill({{L"1", L"2", L"3"}, {L"4", L"5", L"6"}});
  // kAll as the row addresses the header of column c, so the columns are headed A, B and C.
  for (int c = 1; c <= 3; ++c) grid().setCellText(c, kAll, std::wstring(1, static_cast<wchar_t>(L'A' + c - 1)));
  // kAll as the column addresses the header of row 1.
  grid().setCellText(kAll, 1, L"first");
  using D = CDlgWkOptions;
  // The dialog shows the current counts 3 and 2. The header typed for column 3 survives lowering
  // the count to 1 and raising it to 4, and a row header and a height are typed before OK.
  user().expectDialog(D::IDD)
      .expectText(D::kColumns, L"3")
      .expectText(D::kRows, L"2")
      .act(gt::typeIntoCell(D::kColumnPreview, 3, 1, L"Mass\n"))
      .type(D::kColumns, L"1")
      .type(D::kColumns, L"4")
      .act(gt::typeIntoCell(D::kRowPreview, 1, 2, L"second\n"))
      .type(D::kHeight, L"30")
      .click(IDOK);
  // OK writes the dialog's values back and returns true.
  ASSERT_TRUE(RunSheetOptions(&grid()));
  EXPECT_EQ(grid().maxCols(), 4);
  Hd_String t;
  grid().getCellText(3, kAll, t);
  EXPECT_EQ(t, L"Mass") << "typed before the count was lowered";
  grid().getCellText(2, kAll, t);
  EXPECT_EQ(t, L"B");
  grid().getCellText(4, kAll, t);
  // The new fourth column has an empty header.
  EXPECT_EQ(t, L"");
  grid().getCellText(kAll, 2, t);
  EXPECT_EQ(t, L"second");
  // The typed height of 30 ends up as row 0's height.
  EXPECT_EQ(grid().GetRowHeight(0), 30);
  EXPECT_TRUE(grid().GetChangesMade());
}

// Limits as the messages give them: columns 0 to 16384, rows 0 to 1048576, height 0 to 1000, width
// 0 to 255. A negative, too large, non-numeric or empty entry is refused.
TEST_F(GridWindowTest, OptionsRefuseCountsOutsideTheGridsLimits) {
  fill({{L"1"}});
  using D = CDlgWkOptions;
  struct Case {
    int field;
    std::wstring typed, message;
  };
  const Case cases[] = {
      {D::kColumns, L"-1", L"Enter a whole number from 0 to 16384."},
      {D::kRows, L"1048577", L"Enter a whole number from 0 to 1048576."},
      {D::kHeight, L"abc", L"Enter a whole number from 0 to 1000."},
      {D::kWidth, L"", L"Enter a whole number from 0 to 255."},
  };
  for (const Case& c : cases) {
    // OK with the bad value brings up the box, focus goes back to that field, and Cancel then
    // closes the dialog.
    user().expectDialog(D::IDD).type(c.field, c.typed).click(IDOK).expectFocus(c.field).click(IDCANCEL);
    user().expectMessageBox().withText(c.message).withCaption(L"Sheet options").withIcon(MB_ICONEXCLAMATION).answer(IDOK);
    // Cancel returns false, and neither count of the 1 by 1 sheet changes.
    EXPECT_FALSE(RunSheetOptions(&grid()));
    EXPECT_EQ(grid().maxCols(), 1);
    EXPECT_EQ(grid().maxRows(), 1);
  }
}

// Renders the dialog for three headed columns and compares it with its golden picture; Cancel then
// returns false.
TEST_F(GridWindowTest, TheOptionsDialogLooksRight) {
  fill({{L"1", L"2", L"3"}, {L"4", L"5", L"6"}});
  for (int c = 1; c <= 3; ++c) grid().setCellText(c, kAll, std::wstring(L"Col ") + std::to_wstring(c));
  user().expectDialog(CDlgWkOptions::IDD)
      .then([](HWND dialog) { ui::render::testing::expectLikeGolden(ui::render::renderWindow(dialog), "components/tests/golden", "sheet_options.png"); })
      .click(IDCANCEL);
  EXPECT_FALSE(RunSheetOptions(&grid()));
}

}  // namespace

// The section library editor through its launcher, driven by the scripted user: the pages it
// opens on, groups and types stored into the record, and the values page's table files.
#include <gtest/gtest.h>

#include <string>

#include "components/dlg_find_replace.h"
#include "components/dlg_wk_options.h"
#include "library/dlg_edit_lib_sections.h"
#include "library/section_types.h"
#include "library/tests/library_fixture.h"
#include "platform/grid/window/grid_window.h"
#include "platform/grid/window/testing/grid_user.h"
#include "platform/hdcore/language_texts.h"
#include "platform/hdcore/section_tables.h"
#include "platform/ui/render/render.h"
#include "platform/ui/render/testing/golden_picture.h"

namespace {

using G = CTabEditLibGroups;
using T = CTabEditLibTypes;
using V = CTabEditLibValues;
using D = CDlgEditLibSections;
using libtest::Rows;
namespace gt = grid::testing;

// Each test starts with two table files, HEA from libtest::heaTable and IPE with six value columns
// and one row. The record has two groups and one enabled type in group 0 whose table is HEA, and
// every item has five names, one per language.
class EditLibSectionsTest : public libtest::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    Hd_ProfValuesTable hea = libtest::heaTable();
    ASSERT_TRUE(hea.writeToFile(L"HEA"));
    Hd_ProfValuesTable ipe = hea;
    ipe.name = L"IPE";
    ipe.columnNames = libtest::columns({L"Height", L"Width", L"WebThickness", L"FlangeThickness", L"Radius", L"Mass"});
    ipe.rows = Rows{libtest::row(L"IPE200", L"1", L"IPE 200", {L"200", L"100", L"5.6", L"8.5", L"12", L"22.4"})};
    ASSERT_TRUE(ipe.writeToFile(L"IPE"));
    record.groups.appendNewGrp();
    record.groups[0].names = {L"Beams", L"Liggers", L"Traeger", L"Poutres", L"Beams"};
    record.groups.appendNewGrp();
    record.groups[1].names = {L"Angles", L"Hoeken", L"Winkel", L"Corni\u00e8res", L"Angles"};
    SectionType t;
    t.group = 0;
    t.table = L"HEA";
    t.picture = L"ProfSectionI";
    t.names = {L"HEA", L"HEA", L"HE-A", L"HEA", L"HEA"};
    record.types.append(t);
  }

  // Finds a page among the tab control's child windows by the list control only that page holds:
  // G::kList, T::kList or V::kTables. Returns null when no child has it.
  static HWND page(HWND dialog, int templateId) {
    const int control = templateId == G::IDD ? G::kList : templateId == T::IDD ? T::kList : V::kTables;
    for (HWND tab = GetDlgItem(dialog, D::kTabs), child = GetWindow(tab, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      if (GetDlgItem(child, control) != nullptr) return child;
    }
    return nullptr;
  }
  // Null when the values page or its grid is not found. cell then returns an empty string.
  static grid::Sheet* valuesSheet(HWND dialog) { return grid::sheetOf(GetDlgItem(page(dialog, V::IDD), V::kGrid)); }
  static std::wstring cell(HWND dialog, int col, int row) {
    std::wstring text;
    if (grid::Sheet* s = valuesSheet(dialog)) s->getText(col, row, 0, text);
    return text;
  }
  // Fails the test, naming the table, when the file does not read. The caller then gets an empty
  // table.
  Hd_ProfValuesTable readTable(const wchar_t* name) {
    Hd_ProfValuesTable t;
    EXPECT_TRUE(t.readFromFile(name)) << Hd_String(name).toUtf8();
    return t;
  }
  // Builds the exact question confirmPendingChanges shows: text 785, the name in angle brackets,
  // then text 786.
  std::wstring saveQuestion(const wchar_t* table) const {
    return (dialString(785) + L" <" + table + L"> " + dialString(786)).str();
  }

  DlgEditLibData record;
};

// An empty profile opens the first tab with the first group selected and its enabled box ticked.
// Cancel makes the launcher return false.
TEST_F(EditLibSectionsTest, WithoutAProfileItOpensOnTheGroupPageShowingTheFirstGroup) {
  user()
      .expectDialog(D::IDD)
      .expectSelection(D::kTabs, 0)
      .onPage(G::IDD)
      .expectVisible(G::kList)
      .expectSelection(G::kList, 0)
      .expectChecked(G::kEnabled, BST_CHECKED)
      .onDialog()
      .click(IDCANCEL);
  EXPECT_FALSE(StartDlgEditLibSections(record, L""));
}

TEST_F(EditLibSectionsTest, AProfileOpensItsTableOnTheValuesPageWithItsRowActive) {
  struct Case {
    const wchar_t* profile;
    int table;
    int activeRow;
  };
  // IPE-IPE200 selects table 1, row 1. HEA-HEA140 selects HEA's third row. A profile naming an
  // absent table falls back to table 0 with row 1 active.
  const Case cases[] = {{L"IPE-IPE200", 1, 1}, {L"HEA-HEA140", 0, 3}, {L"Missing-X1", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Hd_String(c.profile).toUtf8());
    int col = 0, row = 0;
    user()
        .expectDialog(D::IDD)
        .expectSelection(D::kTabs, 2)
        .onPage(V::IDD)
        .expectSelection(V::kTables, c.table)
        .expectSelection(V::kType, 0)  // both tables are I sections
        .then([&](HWND p) { grid::sheetOf(GetDlgItem(p, V::kGrid))->activeCell(col, row); })
        .onDialog()
        .click(IDCANCEL);
    // The active cell is read inside the script while the page is up, then checked here after the
    // launcher returns.
    EXPECT_FALSE(StartDlgEditLibSections(record, c.profile));
    EXPECT_EQ(row, c.activeRow);
  }
}

TEST_F(EditLibSectionsTest, WithoutTablesOnlyTheListAndNewTableAreEnabled) {
  library().write("prof/HEA.pr", "");
  // Both table files are gone before the editor starts, so the working list is empty. fillList
  // then leaves only the list and New enabled, although the profile names HEA.
  std::filesystem::remove(library().host() / "prof" / "HEA.pr");
  std::filesystem::remove(library().host() / "prof" / "IPE.pr");
  user()
      .expectDialog(D::IDD)
      .onPage(V::IDD)
      .expectEnabled(V::kTables)
      .expectEnabled(V::kNew)
      .expectEnabled(V::kDelete, false)
      .expectEnabled(V::kRename, false)
      .expectEnabled(V::kType, false)
      .expectEnabled(V::kCopy, false)
      .expectEnabled(V::kInsertRow, false)
      .expectEnabled(V::kGrid, false)
      .onDialog()
      .click(IDCANCEL);
  EXPECT_FALSE(StartDlgEditLibSections(record, L"HEA-HEA100"));
}

// The page's sheet-options and find buttons open the grid's own dialogs on the values grid.
TEST_F(EditLibSectionsTest, TheValuesPageOpensFindAndTheSheetOptionsOnItsGrid) {
  // Set inside the script while the find dialog is up. The options dialog is answered by the
  // separate expectDialog below.
  bool findShown = false;
  user()
      .expectDialog(D::IDD)
      .onPage(V::IDD)
      .expectEnabled(V::kFind)
      .click(V::kFind)
      .then([&](HWND) {
        user().on(CDlgFindReplace::IDD).expectText(CDlgFindReplace::kFindLabel, L"Find what:");
        findShown = true;
      })
      .click(V::kOptions)
      .onDialog()
      .click(IDCANCEL);
  user().expectDialog(CDlgWkOptions::IDD).click(IDCANCEL);
  EXPECT_FALSE(StartDlgEditLibSections(record, L"HEA-HEA100"));
  EXPECT_TRUE(findShown);
}

// The same edits run twice. The first run ends with Cancel, and the record must equal the copy
// taken before it. The second ends with OK: the unticked group is stored on the tab switch, and
// the type's group, table and first name on OK.
TEST_F(EditLibSectionsTest, GroupsAndTypesAreStoredOnTabSwitchAndOkAndCancelLeavesTheRecord) {
  const DlgEditLibData before = record;
  user()
      .expectDialog(D::IDD)
      .onPage(G::IDD)
      .untick(G::kEnabled)
      .onDialog()
      .choose(D::kTabs, 1)
      .onPage(T::IDD)
      .choose(T::kGroup, L"Angles")
      .type(T::kTable, L"IPE")
      .act(gt::typeIntoCell(T::kNames, 1, 1, L"Wide flange\n"))
      .onDialog()
      .click(IDCANCEL);
  EXPECT_FALSE(StartDlgEditLibSections(record, L""));
  EXPECT_TRUE(record.groups == before.groups);
  EXPECT_TRUE(record.types == before.types);

  // The picture combo is checked right after unticking: storing on the click disables it at once.
  user()
      .expectDialog(D::IDD)
      .onPage(G::IDD)
      .untick(G::kEnabled)
      .expectEnabled(G::kPicture, false)
      .onDialog()
      .choose(D::kTabs, 1)
      .onPage(T::IDD)
      .choose(T::kGroup, L"Angles")
      .type(T::kTable, L"IPE")
      .act(gt::typeIntoCell(T::kNames, 1, 1, L"Wide flange\n"))
      .onDialog()
      .click(IDOK);
  ASSERT_TRUE(StartDlgEditLibSections(record, L""));
  EXPECT_FALSE(record.groups[0].enabled);
  // Angles is the second group, so its id is 1.
  EXPECT_EQ(record.types[0].group, 1);
  EXPECT_EQ(record.types[0].table, L"IPE");
  EXPECT_EQ(record.types[0].names[0], L"Wide flange");
  EXPECT_EQ(record.tableNames, (Hd_StringArray{L"HEA", L"IPE"})) << "the files found at the start";
}

// A group added on the group page and a table added on the values page appear in the type page's
// combos in the same session. The owner refreshes both combos when the type page comes to the
// front.
TEST_F(EditLibSectionsTest, ANewTypeOffersTheGroupsAndTablesOfTheSession) {
  user()
      .expectDialog(D::IDD)
      .onPage(G::IDD)
      .click(G::kAdd)
      .onDialog()
      .choose(D::kTabs, 2)
      .onPage(V::IDD)
      .click(V::kNew)
      .onDialog()
      .choose(D::kTabs, 1)
      .onPage(T::IDD)
      .click(T::kAdd)
      .expectSelection(T::kList, 1)
      .expectSelection(T::kGroup, -1)
      .choose(T::kGroup, L"Group 2")      // the group added on the first page
      .choose(T::kTable, L"New table")    // the table added on the values page
      .onDialog()
      .click(IDOK);
  // OK asks about the new table because it is still marked changed. No discards it, and the editor
  // still closes with OK.
  user().expectMessageBox().withText(saveQuestion(L"New table")).answer(IDNO);
  ASSERT_TRUE(StartDlgEditLibSections(record, L""));
  ASSERT_EQ(record.types.length(), 2);
  EXPECT_EQ(record.types[1].names, dialStringAllLangs(764));
  EXPECT_EQ(record.types[1].group, 2);
  EXPECT_EQ(record.types[1].table, L"New table");
  // The first type was stored when the selection moved to the added type, and it must be
  // unchanged.
  EXPECT_EQ(record.types[0].table, L"HEA") << "the first type was stored as it was";
}

// Removing the second group selects the new last one, index 0. Removing the only one leaves no
// item, so every control but list, add and remove is disabled. Adding again shows the new group,
// enabled.
TEST_F(EditLibSectionsTest, RemovingGroupsSelectsTheNewLastAndTheOnlyOneLeavesThePageDisabled) {
  user()
      .expectDialog(D::IDD)
      .onPage(G::IDD)
      .choose(G::kList, 1)
      .click(G::kRemove)
      .expectSelection(G::kList, 0)
      .expectEnabled(G::kEnabled)
      .click(G::kRemove)
      .expectSelection(G::kList, -1)
      .expectEnabled(G::kEnabled, false)
      .expectEnabled(G::kPicture, false)
      .expectEnabled(G::kNames, false)
      .expectEnabled(G::kAdd)
      .click(G::kAdd)
      .expectSelection(G::kList, 0)
      .expectEnabled(G::kEnabled)
      .onDialog()
      .click(IDOK);
  ASSERT_TRUE(StartDlgEditLibSections(record, L""));
  ASSERT_EQ(record.groups.length(), 1);
  EXPECT_EQ(record.groups[0].id, 0) << "a fresh id in an emptied list";
}

// IPE has 6 value columns and <Channel> needs 4: Yes cuts the grid to 11 columns, No keeps 13.
// Special.dwg, placed in prof, is listed as a drawing and has no section type, so nothing is asked
// or cut.
TEST_F(EditLibSectionsTest, ATypeWithFewerValueColumnsAsksBeforeCuttingAndADrawingNeverCuts) {
  library().write("prof/Special.dwg", "x");
  struct Case {
    const wchar_t* choice;
    bool asks;
    int answer;
    int columns;
  };
  const Case cases[] = {
      {L"<Channel>", true, IDYES, 7 + 4},
      {L"<Channel>", true, IDNO, 7 + 6},
      {L"Special.dwg", false, 0, 7 + 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Hd_String(c.choice).toUtf8() + " " + std::to_string(c.answer));
    int columns = 0;
    user()
        .expectDialog(D::IDD)
        .onPage(V::IDD)
        .choose(V::kTables, L"IPE")
        .choose(V::kType, c.choice)
        .then([&](HWND p) { columns = grid::sheetOf(GetDlgItem(p, V::kGrid))->maxCols(); })
        .onDialog()
        .click(IDCANCEL);
    if (c.asks) {
      user()
          .expectMessageBox()
          .withText((dialString(793) + L" <Channel> " + dialString(794) + L"\n" + dialString(795)).str())
          .withCaption(dialString(792).str())
          .withIcon(MB_ICONQUESTION)
          .withButtons(MB_YESNO)
          .answer(c.answer);
    }
    // The editor is left with Cancel, so only the cut question is scripted. The return value does
    // not matter here.
    StartDlgEditLibSections(record, L"HEA-HEA100");
    EXPECT_EQ(columns, c.columns);
  }
}

// After typing P1 in the new table, choosing HEA asks with Yes, No and Cancel. Yes writes the file
// with SysName, I/O, five languages and two value columns, the typed system name in its only row,
// and publishes it.
TEST_F(EditLibSectionsTest, ANewTableAsksToBeSavedWhenAnotherTableIsChosen) {
  user()
      .expectDialog(D::IDD)
      .onPage(V::IDD)
      .click(V::kNew)
      .expectSelection(V::kTables, 2)
      .act(gt::typeIntoCell(V::kGrid, 1, 1, L"P1\n"))
      .choose(V::kTables, L"HEA")
      .onDialog()
      .click(IDCANCEL);
  user().expectMessageBox().withText(saveQuestion(L"New table")).withButtons(MB_YESNOCANCEL).answer(IDYES);
  StartDlgEditLibSections(record, L"HEA-HEA100");

  const Hd_ProfValuesTable t = readTable(L"New table");
  EXPECT_EQ(t.columnNames, (Hd_StringArray{L"SysName", L"I/O", L"English", L"Dutch", L"German", L"French", L"Korean",
                                           dialString(86) + L"1", dialString(86) + L"2"}));
  ASSERT_EQ(t.rows.length(), 1);
  EXPECT_EQ(t.rows[0][0], L"P1");
  EXPECT_TRUE(gSectionTables.hasTable(L"New table")) << "published when saved";
}

TEST_F(EditLibSectionsTest, OkWithPendingChangesSavesDiscardsOrStaysOpen) {
  struct Case {
    int answer;
    const wchar_t* width;  // in the file afterwards
    bool ok;
  };
  Hd_String width;  // the published table, loaded before the editor runs
  // The published value before the editor runs; only the saving case may change it.
  ASSERT_EQ(gSectionTables.getSectionValue(L"HEA-HEA100", 1, width), Acad::eOk);
  EXPECT_EQ(width, L"100");
  // One library for all: the saving case comes last.
  const Case cases[] = {{IDNO, L"100", true}, {IDCANCEL, L"100", false}, {IDYES, L"101", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Cell (9, 1) holds the value that the file shows as rows[0][8]. It goes from 100 to 101, then
    // OK asks about HEA.
    auto& steps = user()
                      .expectDialog(D::IDD)
                      .resize(1400, 800)  // every column in view
                      .onPage(V::IDD)
                      .act(gt::typeIntoCell(V::kGrid, 9, 1, L"101\n"))
                      .onDialog()
                      .click(IDOK);
    // With Cancel in the save question the editor stays open. It is closed with its own Cancel,
    // which asks nothing.
    if (c.answer == IDCANCEL) steps.expectVisible(D::kTabs).click(IDCANCEL);  // still open; Cancel asks nothing
    user().expectMessageBox().withText(saveQuestion(L"HEA")).withIcon(MB_ICONQUESTION).answer(c.answer);
    EXPECT_EQ(StartDlgEditLibSections(record, L"HEA-HEA100"), c.ok);
    // No and Cancel leave 100 in the file; only Yes writes 101.
    EXPECT_EQ(readTable(L"HEA").rows[0][8], c.width);
  }
  // The saved table is published at once: the rest of the session sees the new width.
  ASSERT_EQ(gSectionTables.getSectionValue(L"HEA-HEA100", 1, width), Acad::eOk);
  EXPECT_EQ(width, L"101");
}

TEST_F(EditLibSectionsTest, AnEmptiedTableKeepsItsColumnsWhenSavedAndReloaded) {
  // Clicking row 1 and deleting it three times removes all of HEA's rows.
  auto& steps = user().expectDialog(D::IDD).onPage(V::IDD);
  for (int i = 0; i < 3; ++i) steps.act(gt::clickCell(V::kGrid, 1, 1)).click(V::kDeleteRow);
  steps.choose(V::kTables, L"IPE")
      .choose(V::kTables, L"HEA")
      .then([&](HWND p) {
        grid::Sheet* s = grid::sheetOf(GetDlgItem(p, V::kGrid));
        EXPECT_EQ(s->maxRows(), 0);
        // The grid keeps its 9 header columns with no rows, so columns stay available to edit.
        EXPECT_EQ(s->maxCols(), 9) << "the header row is still there to edit";
      })
      .click(V::kInsertRow)
      .onDialog()
      .click(IDCANCEL);
  user().expectMessageBox().withText(saveQuestion(L"HEA")).answer(IDYES);
  StartDlgEditLibSections(record, L"HEA-HEA100");
  const Hd_ProfValuesTable t = readTable(L"HEA");
  // The saved file keeps HEA's column names and template 1 and has no rows.
  EXPECT_EQ(t.columnNames, libtest::heaTable().columnNames);
  EXPECT_TRUE(t.rows.isEmpty());
  EXPECT_EQ(t.sectionTemplate, L"1");
}

TEST_F(EditLibSectionsTest, TemplatesTheComboCannotShowSurviveASave) {
  library().write("prof/Listed.dwg", "x");
  // LISTED.DWG differs from a listed drawing only in case, Unlisted.dwg has no entry, and 77
  // matches no label. Each must be written back exactly as it was after an edit and a save.
  for (const wchar_t* templ : {L"LISTED.DWG", L"Unlisted.dwg", L"77"}) {
    SCOPED_TRACE(Hd_String(templ).toUtf8());
    Hd_ProfValuesTable t = libtest::heaTable();
    t.sectionTemplate = templ;
    ASSERT_TRUE(t.writeToFile(L"HEA"));
    user()
        .expectDialog(D::IDD)
        .resize(1400, 800)
        .onPage(V::IDD)
        .act(gt::typeIntoCell(V::kGrid, 8, 1, L"97\n"))
        .onDialog()
        .click(IDOK);
    user().expectMessageBox().withText(saveQuestion(L"HEA")).answer(IDYES);
    ASSERT_TRUE(StartDlgEditLibSections(record, L"HEA-HEA100"));
    const Hd_ProfValuesTable back = readTable(L"HEA");
    EXPECT_EQ(back.sectionTemplate, templ);
    // The edit in grid column 8 is stored in the file as rows[0][7], so the save really took the
    // grid.
    EXPECT_EQ(back.rows[0][7], L"97");
  }
}

TEST_F(EditLibSectionsTest, RenameRefusesAnotherTablesNameAndWritesBeforeItDeletes) {
  // Three renames in a row. ipe is refused as IPE's name ignoring case, and text 766 is shown. hea
  // is a case-only rename. HE-A wide then moves the table to a new file.
  user()
      .expectDialog(D::IDD)
      .onPage(V::IDD)
      .click(V::kRename)
      .click(V::kRename)
      .click(V::kRename)
      .expectSelection(V::kTables, 0)
      .onDialog()
      .click(IDOK);
  // The rename prompt (dialog 8069) receives the new name in its control 8003.
  user().expectDialog(8069).type(8003, L"ipe").click(IDOK);
  user().expectMessageBox().withText(dialString(766).str()).withIcon(MB_ICONEXCLAMATION).answer(IDOK);
  user().expectDialog(8069).type(8003, L"hea").click(IDOK);
  user().expectDialog(8069).type(8003, L"HE-A wide").click(IDOK);
  ASSERT_TRUE(StartDlgEditLibSections(record, L"HEA-HEA100"));

  // Neither spelling of the old file remains after the final rename.
  EXPECT_FALSE(std::filesystem::exists(library().host() / "prof" / "HEA.pr"));
  EXPECT_FALSE(std::filesystem::exists(library().host() / "prof" / "hea.pr"));
  EXPECT_EQ(readTable(L"IPE").rows.length(), 1) << "the other table is untouched";
  const Hd_ProfValuesTable renamed = readTable(L"HE-A wide");
  EXPECT_EQ(renamed.rows, libtest::heaTable().rows);
  // The renamed file keeps HEA's rows and template 1 and is published under the new name.
  EXPECT_EQ(renamed.sectionTemplate, L"1");
  EXPECT_TRUE(gSectionTables.hasTable(L"HE-A wide"));
}

TEST_F(EditLibSectionsTest, ARenameWhoseFileCannotBeWrittenKeepsTheOldFileAndName) {
  // A directory named Blocked.pr makes writing the new file fail.
  std::filesystem::create_directories(library().host() / "prof" / "Blocked.pr");  // no file can take its place
  user()
      .expectDialog(D::IDD)
      .onPage(V::IDD)
      .click(V::kRename)
      .expectSelection(V::kTables, 0)
      .then([](HWND p) {  // the list keeps the old name
        wchar_t item[64] = {};
        SendMessage(GetDlgItem(p, V::kTables), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(item));
        EXPECT_EQ(std::wstring(item), L"HEA");
      })
      .onDialog()
      .click(IDOK);
  user().expectDialog(8069).type(8003, L"Blocked").click(IDOK);
  // The failure shows text 768. The list keeps HEA and HEA.pr keeps its rows, because deleting the
  // old file only follows a successful write.
  user().expectMessageBox().withText(dialString(768).str()).withIcon(MB_ICONEXCLAMATION).answer(IDOK);
  ASSERT_TRUE(StartDlgEditLibSections(record, L"HEA-HEA100"));
  EXPECT_EQ(readTable(L"HEA").rows, libtest::heaTable().rows);
}

TEST_F(EditLibSectionsTest, EscapeInAPageCancelsTheEditor) {
  // Escape on a page control reaches the page's OnCancel, which cancels the whole editor.
  user().expectDialog(D::IDD).onPage(G::IDD).keyOn(G::kEnabled, VK_ESCAPE);
  EXPECT_FALSE(StartDlgEditLibSections(record, L""));
}

TEST_F(EditLibSectionsTest, ACaseOnlyRenameKeepsTheFile) {
  user().expectDialog(D::IDD).onPage(V::IDD).click(V::kRename).expectSelection(V::kTables, 0).onDialog().click(IDOK);
  // hea differs from HEA only in case, so the file is moved through a temporary name rather than
  // written anew and deleted.
  user().expectDialog(8069).type(8003, L"hea").click(IDOK);
  ASSERT_TRUE(StartDlgEditLibSections(record, L"HEA-HEA100"));
  ASSERT_TRUE(std::filesystem::exists(library().host() / "prof" / "hea.pr"));
  // The moved file keeps all three of HEA's rows.
  EXPECT_EQ(readTable(L"hea").rows.length(), 3);
}

TEST_F(EditLibSectionsTest, DeletingATableAsksDeletesItsFileAndShowsTheFirstTable) {
  user()
      .expectDialog(D::IDD)
      .onPage(V::IDD)
      .choose(V::kTables, L"IPE")
      .click(V::kDelete)
      .expectSelection(V::kTables, 0)
      .then([&](HWND p) { EXPECT_EQ(SendMessage(GetDlgItem(p, V::kTables), LB_GETCOUNT, 0, 0), 1); })
      .onDialog()
      .click(IDOK);
  // Yes to the delete question removes IPE.pr and withdraws IPE from gSectionTables. The list
  // shrinks to one entry with HEA selected.
  user()
      .expectMessageBox()
      .withText((dialString(788) + L" <IPE> " + dialString(789)).str())
      .withIcon(MB_ICONEXCLAMATION)
      .withButtons(MB_YESNO)
      .answer(IDYES);
  ASSERT_TRUE(StartDlgEditLibSections(record, L"HEA-HEA100"));
  EXPECT_FALSE(std::filesystem::exists(library().host() / "prof" / "IPE.pr"));
  EXPECT_FALSE(gSectionTables.hasTable(L"IPE"));
}

// --- pictures ----------------------------------------------------------------------------------

TEST_F(EditLibSectionsTest, ThePagesLookRight) {
  // Each shot renders the whole editor dialog and compares it with the stored golden picture of
  // that name.
  auto shot = [](const char* name) {
    return [name](HWND d) {
      ui::render::testing::expectLikeGolden(ui::render::renderWindow(d), "library/tests/golden", name);
    };
  };
  user()
      .expectDialog(D::IDD)
      .then(shot("edit_lib_groups.png"))
      .choose(D::kTabs, 1)
      .then(shot("edit_lib_types.png"))
      .choose(D::kTabs, 2)
      .then(shot("edit_lib_values.png"))
      .click(IDCANCEL);
  StartDlgEditLibSections(record, L"");
}

}  // namespace

// Profile values tables: files, rows and names, the in-use rule, the grid exchange and
// publishing to the section tables.
#include <gtest/gtest.h>

#include <string>

#include "library/prof_values_table.h"
#include "library/tests/library_fixture.h"
#include "platform/grid/cell_ref.h"
#include "platform/hdcore/language_texts.h"
#include "platform/hdcore/settings.h"

namespace {

using libtest::columns;
using libtest::heaTable;
using libtest::HostWindow;
using libtest::row;
using libtest::Rows;

// Each test gets the library fixture's own prof folder, with the section tables reloaded before
// and after it.
class ProfValuesTableTest : public libtest::LibraryTest {};

// Compares the four parts a table file or the grid carries. Other state is left out of the
// comparison.
void expectSameTable(const Hd_ProfValuesTable& a, const Hd_ProfValuesTable& b) {
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.sectionTemplate, b.sectionTemplate);
  EXPECT_EQ(a.columnNames, b.columnNames);
  EXPECT_EQ(a.rows, b.rows);
}

// --- files -------------------------------------------------------------------------------------

TEST_F(ProfValuesTableTest, WriteThenReadGivesTheSameTableWithEscapesAndEmptyCells) {
  Hd_ProfValuesTable t = heaTable();
  t.sectionTemplate = L"Special Beam.dwg";
  // A tab in a system name, a backslash and a newline must be escaped in the file. The next row
  // has an empty flag and empty names, so empty cells must also survive the round trip.
  t.rows.append(row(L"A\tB", L"1", L"tab\there", {L"", L"back\\slash\nline"}));
  t.rows.append(row(L"C", L"", L"", {L"", L""}));
  ASSERT_TRUE(t.writeToFile(L"HEA"));

  Hd_ProfValuesTable back;
  // Writing with "HEA" and reading with "HEA.pr" must reach the same file.
  ASSERT_TRUE(back.readFromFile(L"HEA.pr"));
  expectSameTable(back, t);
  // The suffix is detected whatever its case, so "X.PR" gets no second ".pr" added.
  EXPECT_EQ(Hd_ProfValuesTable::tablePath(L"X.PR"), gSettings.libDir + L"prof\\X.PR") << "suffix test ignores case";
}

TEST_F(ProfValuesTableTest, FilesThatAreNoTableFailWithAReasonAndLeaveTheTableUnchanged) {
  struct Case {
    const char* what;
    std::string text;  // written as HEA.pr; empty with `missing` for no file
    const wchar_t* reason;
    bool missing = false;
  };
  // "no file" must stay first. Each later case writes HEA.pr and leaves it behind, and only this
  // case skips the write.
  const Case cases[] = {
      {"no file", "", L"no such file", true},
      {"empty file", "", L"missing"},
      {"template only", "1\n", L"missing"},
      {"no header row", "1\nHEA100\t1\tHEA 100\n", L"SysName"},
      {"row longer than the header", "1\nSysName\tI/O\tEnglish\nA\t1\ta\textra\n", L"more than"},
      {"system name twice", "1\nSysName\tI/O\tEnglish\nA\t1\ta\nA\t0\tb\n", L"twice"},
      {"bad escape", "1\nSysName\tI/O\\q\n", L"not a table file"},
      {"not UTF-8", "1\nSysName\tI/O\nA\t1\t\xff\xfe\n", L"not a table file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.missing) writeTableText("HEA", c.text);
    Hd_ProfValuesTable t = heaTable();
    t.name = L"Before";
    const Hd_ProfValuesTable before = t;
    Hd_String reason;
    // The table keeps every part on failure, including the name "Before", so a failed read never
    // leaves it half filled.
    EXPECT_FALSE(t.readFromFile(L"HEA", reason));
    EXPECT_TRUE(reason.hasSubString(c.reason, true)) << reason.toUtf8();
    expectSameTable(t, before);
  }
}

TEST_F(ProfValuesTableTest, ShortRowsReadWithEmptyCells) {
  // The header has seven columns, while the single row has only three cells. The table name comes
  // from the file name, and the first line is the template.
  writeTableText("L", "3\nSysName\tI/O\tEnglish\tDutch\tGerman\tFrench\tHeight\n50x50x5\t1\tL 50x50x5\n");
  Hd_ProfValuesTable t;
  ASSERT_TRUE(t.readFromFile(L"L"));
  EXPECT_EQ(t.name, L"L");
  EXPECT_EQ(t.sectionTemplate, L"3");
  ASSERT_EQ(t.rows.length(), 1);
  // The missing cells are filled with empty strings up to the header's width.
  EXPECT_EQ(t.rows[0], (Hd_StringArray{L"50x50x5", L"1", L"L 50x50x5", L"", L"", L"", L""}));
}

// --- rows and names ----------------------------------------------------------------------------

TEST_F(ProfValuesTableTest, InsertRowCopiesBelowWithAFreshSystemNameAndDisplayName) {
  Hd_ProfValuesTable t = heaTable();
  // Row 0 is copied to row 1. The new system name is the copied name with "1" appended, HEA100
  // giving HEA1001, and only the English column changes its display name.
  ASSERT_TRUE(t.insertRow(0));
  ASSERT_EQ(t.rows.length(), 4);
  EXPECT_EQ(t.rows[0][0], L"HEA100") << "the copied row keeps its names";
  Hd_StringArray copy = row(L"HEA1001", L"1", L"HEA 100", {L"96", L"100"});
  copy[2] = L"HEA HEA1001";  // the working language's name: the text before the digits and the new name
  EXPECT_EQ(t.rows[1], copy);

  // With four rows, index 3 is the last row, so its copy is appended as HEA1401.
  ASSERT_TRUE(t.insertRow(3)) << "a copy of the last row is appended";
  EXPECT_EQ(t.rows.length(), 5);
  EXPECT_EQ(t.rows[4][0], L"HEA1401");

  Hd_ProfValuesTable empty;
  empty.columnNames = columns({});
  // With five rows, both -1 and 5 are out of range, and a table with no rows has no row to copy.
  for (int r : {-1, 5}) EXPECT_FALSE(t.insertRow(r)) << r;
  EXPECT_FALSE(empty.insertRow(0));
  EXPECT_EQ(t.rows.length(), 5);
}

TEST_F(ProfValuesTableTest, InsertRowWithoutACurrentLanguageColumnKeepsTheCopiedDisplayNames) {
  Hd_ProfValuesTable t = heaTable();
  // No column is named "English" now, so no display name is rewritten and the copy differs from
  // its source only in the system name.
  t.columnNames[2] = L"Englisch";
  ASSERT_TRUE(t.insertRow(0));
  EXPECT_EQ(t.rows[1], row(L"HEA1001", L"1", L"HEA 100", {L"96", L"100"}));
}

TEST_F(ProfValuesTableTest, InsertRowWithNamesSetsThemOnTheCopyAndRefusesAnExistingName) {
  Hd_ProfValuesTable t = heaTable();
  // With names given, the copy takes them unchanged and the status is returned in the Acad codes.
  EXPECT_EQ(t.insertRow(0, L"HEA110", L"HEA 110"), Acad::eOk);
  EXPECT_EQ(t.rows[0][0], L"HEA100") << "the original keeps its name";
  EXPECT_EQ(t.rows[1], row(L"HEA110", L"1", L"HEA 110", {L"96", L"100"}));

  const Rows before = t.rows;
  // An existing name, an empty name and an out-of-range row are each refused before anything
  // changes.
  EXPECT_EQ(t.insertRow(0, L"HEA140", L"again"), Acad::eInvalidInput);
  EXPECT_EQ(t.insertRow(0, L"", L"empty"), Acad::eInvalidInput);
  EXPECT_EQ(t.insertRow(9, L"HEA999", L"x"), Acad::eInvalidInput);
  EXPECT_EQ(t.rows, before);
}

AcArray<double> values(std::initializer_list<double> list) {
  AcArray<double> out;
  for (double v : list) out.append(v);
  return out;
}

// heaTable has two value columns, Height and Width, which are cells 7 and 8.
TEST_F(ProfValuesTableTest, SetValuesNeedsExactlyOneValuePerValueColumn) {
  Hd_ProfValuesTable t = heaTable();
  const Rows before = t.rows;
  EXPECT_EQ(t.setValues(0, values({1.0})), Acad::eInvalidInput);
  EXPECT_EQ(t.setValues(0, values({1.0, 2.0, 3.0})), Acad::eInvalidInput);
  EXPECT_EQ(t.setValues(7, values({1.0, 2.0})), Acad::eInvalidInput);
  EXPECT_EQ(t.rows, before);
  EXPECT_EQ(t.setValues(0, values({90.0, 100.25})), Acad::eOk);
  // Each number is written as text through Hd_String(value, 1, false), so the expected cells are
  // built the same way.
  EXPECT_EQ(t.rows[0][7], Hd_String(90.0, 1, false));
  EXPECT_EQ(t.rows[0][8], Hd_String(100.25, 1, false));
}

TEST_F(ProfValuesTableTest, SetSysNameAndUserNamesRefuseRowsThatCannotHoldThem) {
  Hd_ProfValuesTable t = heaTable();
  // Row 3 is empty and row 4 has only a system name and a flag, so neither has display name cells.
  t.rows.append(Hd_StringArray{});
  t.rows.append(Hd_StringArray{L"short", L"1"});
  EXPECT_EQ(t.setSysName(3, L"x"), Acad::eInvalidInput);
  EXPECT_EQ(t.setSysName(-1, L"x"), Acad::eInvalidInput);
  EXPECT_EQ(t.setUserNames(4, L"x"), Acad::eInvalidInput);
  EXPECT_EQ(t.setUserNames(0, L"Beam"), Acad::eOk);
  // setUserNames writes the same name into all five display name columns and leaves the values
  // alone.
  EXPECT_EQ(t.rows[0], row(L"HEA100", L"1", L"Beam", {L"96", L"100"}));
}

// Only a seventh column named exactly "Korean", matched with case, makes a fifth language.
// Otherwise four are counted.
TEST_F(ProfValuesTableTest, TheNumberOfLanguagesDependsOnAnExactKoreanColumn) {
  struct Case {
    Hd_StringArray names;
    int languages;
  };
  const Case cases[] = {
      {{L"SysName", L"I/O", L"English", L"Dutch", L"German", L"French"}, 4},
      {{L"SysName", L"I/O", L"English", L"Dutch", L"German", L"French", L"korean"}, 4},
      {{L"SysName", L"I/O", L"English", L"Dutch", L"German", L"French", L"Korean"}, 5},
      {{L"SysName", L"I/O", L"English", L"Dutch", L"German", L"French", L"Height"}, 4},
  };
  for (const Case& c : cases) {
    Hd_ProfValuesTable t;
    t.columnNames = c.names;
    EXPECT_EQ(t.getNrLanguages(), c.languages) << c.names.last().toUtf8();
  }
}

TEST_F(ProfValuesTableTest, RowsAreInUseOnlyWithTheFlagOneAndEveryLookUpAgrees) {
  Hd_ProfValuesTable t = heaTable();
  // An empty flag counts as off, just like "0". Only "1" puts a row in use.
  t.rows[1][1] = L"";  // as a row inserted in the grid without a flag
  t.rows.append(row(L"HEA160", L"1", L"HEA 160", {L"152", L"160"}));
  t.rows.append(row(L"HEA180", L"0", L"HEA 180", {L"171", L"180"}));

  Hd_StringArray all, filtered;
  t.getSysNames(all);
  t.getFilteredSysNames(filtered);
  // Both lists prefix each system name with the table name and a hyphen.
  EXPECT_EQ(all, (Hd_StringArray{L"HEA-HEA100", L"HEA-HEA120", L"HEA-HEA140", L"HEA-HEA160", L"HEA-HEA180"}));
  EXPECT_EQ(filtered, (Hd_StringArray{L"HEA-HEA100", L"HEA-HEA140", L"HEA-HEA160"}));
  // The filtered index of a row in use is its position in the filtered names.
  for (int r = 0; r < t.rows.length(); ++r) {
    if (!t.isInUse(r)) continue;
    const int i = t.getfilteredIdx(r);
    ASSERT_TRUE(filtered.isValidIndex(i)) << r;
    EXPECT_EQ(filtered[i], L"HEA-" + t.rows[r][0]);
  }
  EXPECT_EQ(t.getfilteredIdx(-1), -1);
  EXPECT_EQ(t.getfilteredIdx(5), -1);

  int found = -1;
  EXPECT_TRUE(t.findSysName(L"HEA160", found));
  EXPECT_EQ(found, 3);
  // "hea160" differs from HEA160 only in case, so it is not found.
  EXPECT_FALSE(t.findSysName(L"hea160", found)) << "system names match exactly";
  // A taken name gets "1" appended, while a free name is returned as it is.
  EXPECT_EQ(t.findUnusedSysName(L"HEA100"), L"HEA1001");
  EXPECT_EQ(t.findUnusedSysName(L"HEA200"), L"HEA200");

  // Removing the rows not in use leaves exactly the filtered list.
  t.removeInactiveEntries();
  Hd_StringArray left;
  t.getSysNames(left);
  EXPECT_EQ(left, filtered);
}

// --- the grid ----------------------------------------------------------------------------------

TEST_F(ProfValuesTableTest, SetToWkShowsTheTableAndGetFromWkReadsItBackWithFlagsAsOneOrZero) {
  HostWindow host;
  Hd_ProfValuesTable t = heaTable();
  t.rows[1][1] = L"";
  // The grid's coordinates are column then row, counting from 1, with kAll as the header. It has 9
  // columns (two, five languages and two values) and one row per table row.
  ASSERT_TRUE(t.setToWk(host.grid));
  EXPECT_EQ(host.grid.maxCols(), 9);
  EXPECT_EQ(host.grid.maxRows(), 3);
  Hd_String text;
  host.grid.getCellText(1, grid::kAll, text);
  EXPECT_EQ(text, L"SysName");
  host.grid.getCellText(grid::kAll, 2, text);
  // The row header shows the table name, and getFromWk reads the name back from it.
  EXPECT_EQ(text, L"HEA");
  EXPECT_FALSE(host.grid.GetChangesMade());

  host.grid.setCellText(8, 3, L"135");
  Hd_ProfValuesTable back;
  back.sectionTemplate = L"kept";
  // sectionTemplate is not in the grid, so the target keeps its own. The cell at column 8, row 3
  // becomes rows[2][7].
  ASSERT_TRUE(back.getFromWk(host.grid));
  EXPECT_EQ(back.name, L"HEA");
  EXPECT_EQ(back.sectionTemplate, L"kept");
  EXPECT_EQ(back.columnNames, t.columnNames);
  EXPECT_EQ(back.rows[1][1], L"0") << "an empty flag reads as not in use";
  EXPECT_EQ(back.rows[2][7], L"135");
}

TEST_F(ProfValuesTableTest, AnEmptyTableKeepsItsColumnsThroughTheGrid) {
  HostWindow host;
  Hd_ProfValuesTable t = heaTable();
  t.rows.removeAll();
  // setToWk returns false when there are no rows, but it still sets up the columns.
  EXPECT_FALSE(t.setToWk(host.grid)) << "no rows shown";
  EXPECT_EQ(host.grid.maxCols(), 9) << "the header row stays editable";
  EXPECT_EQ(host.grid.maxRows(), 0);

  Hd_ProfValuesTable back;
  back.name = L"HEA";
  ASSERT_TRUE(back.getFromWk(host.grid));
  EXPECT_EQ(back.columnNames, t.columnNames);
  EXPECT_TRUE(back.rows.isEmpty());
  // With no rows there is no row header, so the name stays as it was.
  EXPECT_EQ(back.name, L"HEA") << "no row header to take a name from";

  Hd_ProfValuesTable none;
  // A table with no columns clears the grid to zero columns. The later getFromWk relies on this
  // and fails, leaving its table untouched.
  EXPECT_FALSE(none.setToWk(host.grid));
  EXPECT_EQ(host.grid.maxCols(), 0);
  Hd_ProfValuesTable unchanged = heaTable();
  EXPECT_FALSE(unchanged.getFromWk(host.grid)) << "a grid without columns";
  expectSameTable(unchanged, heaTable());
}

TEST_F(ProfValuesTableTest, ARowLongerThanTheColumnNamesWidensTheGrid) {
  HostWindow host;
  Hd_ProfValuesTable t = heaTable();
  t.rows[0].append(L"extra");
  // The grid is sized to the widest row, so the extra cell gets a tenth column.
  ASSERT_TRUE(t.setToWk(host.grid));
  EXPECT_EQ(host.grid.maxCols(), 10);
  Hd_String text;
  host.grid.getCellText(10, 1, text);
  EXPECT_EQ(text, L"extra");
}

// --- publishing --------------------------------------------------------------------------------

TEST_F(ProfValuesTableTest, SetToGlobalsReplacesThePublishedTableWithoutTheFlagColumn) {
  Hd_SectionTableManager manager;
  Hd_ProfValuesTable t = heaTable();
  // The second publish replaces the table of the same name rather than adding one.
  ASSERT_EQ(t.setToGlobals(&manager), Acad::eOk);
  t.rows[0][2] = L"HEA 100 new";
  t.sectionTemplate = L"Beam.dwg";
  ASSERT_EQ(t.setToGlobals(&manager), Acad::eOk);
  ASSERT_EQ(manager.length(), 1) << "replaced, not added";
  const Hd_SectionTable* p = manager.findTableByName(L"HEA");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->fileName, L"HEA.pr");
  // The published template gets a "Prof\\" prefix. The flag column is dropped, so each later
  // column moves down one and column 1 is English.
  EXPECT_EQ(p->sectionTemplate, L"Prof\\Beam.dwg");
  EXPECT_EQ(p->columnNames[1], L"English");
  EXPECT_EQ(p->rows.length(), 3) << "rows switched off are published too";
  EXPECT_EQ(p->rows[0][1], L"HEA 100 new");
  EXPECT_EQ(t.setToGlobals(nullptr), Acad::eInvalidInput);
}

TEST_F(ProfValuesTableTest, APublishingTheManagerRefusesKeepsTheOldTable) {
  Hd_SectionTableManager manager;
  Hd_ProfValuesTable t = heaTable();
  ASSERT_EQ(t.setToGlobals(&manager), Acad::eOk);
  Hd_ProfValuesTable bad = t;
  bad.columnNames[0] = L"Name";
  // The manager refuses a first column that is not "SysName". The status is passed on, and the
  // table published earlier stays.
  EXPECT_EQ(bad.setToGlobals(&manager), Acad::eInvalidInput);
  const Hd_SectionTable* p = manager.findTableByName(L"HEA");
  ASSERT_NE(p, nullptr) << "the published table is still there";
  EXPECT_EQ(p->columnNames[0], L"SysName");
  EXPECT_EQ(p->rows.length(), 3);
}

}  // namespace

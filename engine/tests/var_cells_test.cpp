// Declarations, variable cells, the standards record and reading a sheet's cells from a macro.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "components/hd_spread.h"
#include "engine/standards_data.h"
#include "engine/tests/engine_fixture.h"
#include "engine/timers.h"
#include "engine/var_cell.h"
#include "engine/var_cells.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted_user.h"
#include "platform/ui/testing/gtest_failures.h"

namespace {

using wktest::EngineTest;

// parseDeclaration skips leading spaces only, so "\tInt x" fails, and matches the type word as a
// case-sensitive prefix, so "Integer x" is an Int and "Input" and "double x" are not. The name is
// everything after the first space, so "Double  width" yields " width" and "Double\twidth" yields
// an empty name.
TEST(Declarations, TypeWordPrefixAndNameAfterTheFirstBlank) {
  struct Case {
    const wchar_t* text;
    bool ok;
    int type;
    const wchar_t* name;
  };
  const Case cases[] = {
      {L"Double  width", true, GvDouble, L" width"},
      {L"Int", true, GvInt, L""},
      {L"Input", false, 0, L""},
      {L"Integer x", true, GvInt, L"x"},
      {L"   String name ", true, GvString, L"name "},
      {L"Strings a b", true, GvString, L"a b"},
      {L"Double\twidth", true, GvDouble, L""},
      {L"double x", false, 0, L""},
      {L"\tInt x", false, 0, L""},
      {L"", false, 0, L""},
      {L"Doubl x", false, 0, L""},
  };
  for (const Case& c : cases) {
    // The sentinels 99 and "before" show that a failed parse leaves both outputs untouched.
    int type = 99;
    Hd_String name = L"before";
    EXPECT_EQ(wk::parseDeclaration(c.text, type, name), c.ok) << Hd_String(c.text).toUtf8();
    EXPECT_EQ(type, c.ok ? c.type : 99) << Hd_String(c.text).toUtf8();
    EXPECT_EQ(name, c.ok ? c.name : L"before") << Hd_String(c.text).toUtf8();
  }
}

// Leaves column and row at their defaults; only the grid tests below need them, via placed().
GvVarCell cell(const wchar_t* name, int cellType, int valueType, const wchar_t* value) {
  GvVarCell c;
  c.name = name;
  c.cellType = cellType;
  c.valueType = valueType;
  c.value = value;
  return c;
}

// The test shows hasSameInput matches each Input of the receiver to an Input of the argument by
// name, ignoring case ("n" matches "N"), and compares value text and value type. Outputs, order
// and extra cells in the argument are ignored. It is not symmetric: b's "extra" is missing from a.
TEST(VarCells, SameInputLooksUpInputsByName) {
  GvVarCells a;
  a.append(cell(L"w", GvInput, GvDouble, L"10"));
  a.append(cell(L"n", GvInput, GvString, L"HEA 200"));
  a.append(cell(L"out", GvOutput, GvDouble, L"1"));
  GvVarCells b;
  b.append(cell(L"extra", GvInput, GvInt, L"3"));
  b.append(cell(L"N", GvInput, GvString, L"HEA 200"));
  b.append(cell(L"out", GvOutput, GvDouble, L"2"));
  b.append(cell(L"w", GvInput, GvDouble, L"10"));
  EXPECT_TRUE(a.hasSameInput(b));  // another order, extra cells, outputs differ
  EXPECT_FALSE(b.hasSameInput(a));
  // Values compare as text, so "10.0" does not equal "10".
  b[3].value = L"10.0";
  EXPECT_FALSE(a.hasSameInput(b));
  b[3].value = L"10";
  b[3].valueType = GvInt;
  EXPECT_FALSE(a.hasSameInput(b));

  int index = -1;
  // The lookup ignores case here too: "n" finds "N" at index 1.
  EXPECT_EQ(b.findVarCell(L"n", index), Acad::eOk);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(b.findVarCell(L"missing", index), Acad::eInvalidInput);
  // Changes to the copy leave b at four cells, so the copy does not share storage with b.
  GvVarCells copy = b;
  EXPECT_TRUE(copy.removeAt(0));
  EXPECT_FALSE(copy.removeAt(7));
  EXPECT_EQ(copy.length(), 3);
  EXPECT_EQ(b.length(), 4);
  copy.resetVarCells();
  EXPECT_EQ(copy.length(), 0);
}

// The test shows initialize takes the group from the text after a case-sensitive "Module." prefix,
// giving "A.B" for "Module.A.B". A missing prefix or an empty rest clears the group rather than
// keeping the stale value, and the mode always becomes macro mode.
TEST(StandardsData, InitializeReadsTheModuleGroupFromTheMacroName) {
  Hd_Drawing drawing;
  Hd_DbMacro* macro = drawing.addMacro(wktest::testMacro());
  MacroData record;
  struct Case {
    const wchar_t* macroName;
    const wchar_t* group;
  };
  for (const Case& c : {Case{L"Module.Base", L"Base"}, Case{L"Module.A.B", L"A.B"}, Case{L"EndPlate", L""},
                        Case{L"module.Base", L""}, Case{L"Module.", L""}}) {
    GvDlgStandardsData data;
    data.mode = GvDlgStandardsData::kCellMode;
    data.moduleGroup = L"stale";
    ASSERT_EQ(data.initialize(macro, L"s.gvs", c.macroName, &record), Acad::eOk);
    EXPECT_EQ(data.moduleGroup, c.group) << Hd_String(c.macroName).toUtf8();
    EXPECT_EQ(data.mode, GvDlgStandardsData::kMacroMode);
    EXPECT_EQ(data.macroName, c.macroName);
  }
  GvDlgStandardsData data;
  // A null macro or a null record is refused, and fileName stays empty.
  EXPECT_EQ(data.initialize(nullptr, L"s.gvs", L"M", &record), Acad::eInvalidInput);
  EXPECT_EQ(data.initialize(macro, L"s.gvs", L"M", nullptr), Acad::eInvalidInput);
  EXPECT_EQ(data.fileName, L"");
  ASSERT_EQ(data.initialize(macro, L"s.gvs", L"M", &record), Acad::eOk);
  data.genVarNames.append(L"gen_a");
  data.cells.append(cell(L"x", GvInput, GvInt, L"1"));
  // The copy points at the same macro object and record and carries the gen-var names and cells.
  const GvDlgStandardsData copy = data;
  EXPECT_EQ(copy.macroObject, macro);
  EXPECT_EQ(copy.macroData, &record);
  EXPECT_EQ(copy.fileName, L"s.gvs");
  EXPECT_EQ(copy.genVarNames, data.genVarNames);
  EXPECT_EQ(copy.cells.length(), 1);
}

// The wording depends on the cell type: an Input "couldn't be retrieved", an Output "couldn't be
// set". Neither the value type nor the value appears in the message.
TEST(Diagnostics, MessageNamesTheCellAndTheSheet) {
  EXPECT_EQ(wk::diagnosticsMessage(cell(L"width", GvInput, GvDouble, L""), L"Bolts\\EndPlate.gvs"),
            L"The following Input variable couldn't be retrieved : \nwidth\n"
            L"Make sure the variable exists in the macro or module.\nSpreadsheet : Bolts\\EndPlate.gvs");
  EXPECT_EQ(wk::diagnosticsMessage(cell(L"n", GvOutput, GvInt, L""), L"s.gvs"),
            L"The following Output variable couldn't be set : \nn\n"
            L"Make sure the variable exists in the macro or module.\nSpreadsheet : s.gvs");
}

// Holds five sheet cells, each prefilled with a "sheet …" value. Only t, bolts and gone get
// mapping entries. "missing" has none, "local" is a Local, and gone maps to a gen var the engine
// test's macro does not answer for.
class CellsFromMacro : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    cells_.append(cell(L"t", GvInput, GvDouble, L"sheet t"));
    cells_.append(cell(L"missing", GvInput, GvDouble, L"sheet missing"));
    cells_.append(cell(L"local", GvLocal, GvString, L"sheet local"));
    cells_.append(cell(L"bolts", GvOutput, GvString, L"sheet bolts"));
    cells_.append(cell(L"gone", GvOutput, GvDouble, L"sheet gone"));
  }

  // Builds each entry from a variable name and an object-plus-property text, then writes the
  // mapping as the file EndPlate.gvs. getFromMacro on data_ then finds it.
  void writeMapping() {
    GvWkMapping m;
    for (const auto& [var, mapping] : std::vector<std::pair<const wchar_t*, const wchar_t*>>{
             {L"t", L"Plate\u2022Distance t"},
             {L"bolts", L"Bolts\u2022PatternNrBolts1 Main"},
             {L"gone", L"\u2022GenVar gen_gone"}}) {
      GvObjectMap map;
      ASSERT_EQ(map.getMappingFromStrs(var, mapping), Acad::eOk);
      m.mappedObjectsWrite().append(map);
    }
    ASSERT_EQ(m.setMappingToFile(L"EndPlate.gvs", L"EndPlate"), Acad::eOk);
  }

  GvVarCells cells_;
};

// Expected outcome: mapped Input t and Output bolts take the macro's values (15 and 2). Unreadable
// cells keep their sheet values and each raise one warning, in cell order. The Local is emptied.
// Each timer counts exactly one more run, so the mapping is loaded once and the macro read once.
TEST_F(CellsFromMacro, InputsAndOutputsComeFromTheMacroAndLocalsAreEmptied) {
  writeMapping();
  // With the switch off, as in the next test, the two unreadable cells stay silent.
  gSettings.current.sheetDiagnostics = true;
  // The scripted user must be told in advance how many message boxes to answer.
  user().expectMessageBox();
  user().expectMessageBox();
  const long mappings = gInitMapping.count();
  const long reads = gInitFromMacro.count();
  ASSERT_EQ(cells_.getFromMacro(data_), Acad::eOk);
  EXPECT_EQ(cells_.mapping().kind(), GvWkMapping::kFromFile);
  EXPECT_EQ(cells_[0].value, L"15");
  EXPECT_EQ(cells_[1].value, L"sheet missing");
  EXPECT_EQ(cells_[2].value, L"");
  EXPECT_EQ(cells_[3].value, L"2");
  EXPECT_EQ(cells_[4].value, L"sheet gone");
  const std::vector<ui::MessageBoxRecord>& boxes = user().messageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, wk::kDiagnosticsCaption);
  EXPECT_EQ(boxes[0].icon, static_cast<UINT>(MB_ICONEXCLAMATION));
  EXPECT_EQ(boxes[0].buttons, static_cast<UINT>(MB_OK));
  EXPECT_EQ(boxes[0].text, wk::diagnosticsMessage(cells_[1], L"EndPlate.gvs").str());
  EXPECT_EQ(boxes[1].text, wk::diagnosticsMessage(cells_[4], L"EndPlate.gvs").str());
  EXPECT_EQ(gInitMapping.count(), mappings + 1);
  EXPECT_EQ(gInitFromMacro.count(), reads + 1);
}

// Without sheetDiagnostics, no message box appears, yet values are still read from the macro.
TEST_F(CellsFromMacro, WarningsOnlyWithTheDiagnosticsSwitch) {
  writeMapping();
  ASSERT_EQ(cells_.getFromMacro(data_), Acad::eOk);
  EXPECT_TRUE(user().messageBoxes().empty());
  EXPECT_EQ(cells_[0].value, L"15");
}

// With no mapping file, getFromMacro still returns eOk but changes no cell: even the Local keeps
// "sheet local", unlike the mapped case. A record without a macro object is refused.
TEST_F(CellsFromMacro, WithoutAMappingTheSheetKeepsItsValues) {
  gSettings.current.sheetDiagnostics = true;
  ASSERT_EQ(cells_.getFromMacro(data_), Acad::eOk);  // no mapping file
  EXPECT_EQ(cells_[0].value, L"sheet t");
  EXPECT_EQ(cells_[2].value, L"sheet local");
  EXPECT_TRUE(user().messageBoxes().empty());
  GvDlgStandardsData noMacro = data_;
  noMacro.macroObject = nullptr;
  EXPECT_EQ(cells_.getFromMacro(noMacro), Acad::eInvalidInput);
}

// With a module group set, names resolve through the group and need no mapping file. Values come
// back as text, such as "12.5000" for the double.
TEST_F(CellsFromMacro, ModuleGroupModeNeedsNoFile) {
  useGroup(L"Bolts");
  GvVarCells cells;
  cells.append(cell(L"Main.NrBolts2", GvInput, GvString, L""));
  cells.append(cell(L"gen.gap", GvInput, GvDouble, L""));
  cells.append(cell(L"gauge", GvOutput, GvDouble, L""));
  ASSERT_EQ(cells.getFromMacro(data_), Acad::eOk);
  EXPECT_EQ(cells.mapping().kind(), GvWkMapping::kModuleGroup);
  EXPECT_EQ(cells[0].value, L"3");
  EXPECT_EQ(cells[1].value, L"12.5000");
  EXPECT_EQ(cells[2].value, L"100");
}

// setToMacro writes only Outputs: the Input changed to 99 leaves the module's variable at 15,
// while bolts' 7 reaches the pattern's nrBolts.
TEST_F(CellsFromMacro, SetToMacroWritesOutputsOnlyAndAlwaysSucceeds) {
  writeMapping();
  ASSERT_EQ(cells_.getFromMacro(data_), Acad::eOk);
  cells_[0].value = L"99";  // an Input: not written
  cells_[3].value = L"7";
  ASSERT_EQ(cells_.setToMacro(data_), Acad::eOk);
  EXPECT_EQ(module(L"Plate").variables[0].value, 15);
  EXPECT_EQ(tab(L"Bolts").patterns[0].props.first.nrBolts, L"7");
  // Nothing can be written: still eOk, and nothing changed.
  GvVarCells unwritable;
  unwritable.append(cell(L"gone", GvOutput, GvDouble, L"1"));
  unwritable.append(cell(L"nomap", GvOutput, GvDouble, L"1"));
  // A text snapshot of the whole drawing proves that the failed writes below change nothing.
  const std::string before = drawing_.toText();
  ASSERT_EQ(unwritable.getFromMacro(data_), Acad::eOk);
  EXPECT_EQ(unwritable.setToMacro(data_), Acad::eOk);
  EXPECT_EQ(drawing_.toText(), before);
}

// ---- variable cells on a grid -----------------------------------------------------------------

// A hidden calculation grid: a parent window with a placeholder the grid replaces.
class CellsOnGrid : public ::testing::Test {
 protected:
  // A hidden popup with a static placeholder of id 1196; the grid attaches in its place and is
  // limited to 3 columns and 4 rows. The out-of-range tests below rely on those limits.
  void SetUp() override {
    ASSERT_TRUE(parent_.CreateEx(0, L"#32770", L"", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
    ASSERT_TRUE(placeholder_.Create(L"", WS_CHILD, CRect(0, 0, 300, 200), &parent_, 1196));
    ASSERT_TRUE(grid_.attachToDlgItem(&parent_, 1196, true));
    grid_.setMaxCols(3, false);
    grid_.setMaxRows(4);
  }
  // Destroys the parent, placeholder and grid windows so no test leaks them into the next.
  void TearDown() override { ui::destroyAllWindows(); }
  std::wstring shown(int col, int row) {
    Hd_String t;
    grid_.getCellText(col, row, t, 3);
    return t.str();
  }
  // Every placed cell is named "v"; these tests address cells by position, not by name.
  GvVarCell placed(int col, int row, int cellType, int valueType, const wchar_t* value) {
    GvVarCell c = cell(L"v", cellType, valueType, value);
    c.column = col;
    c.row = row;
    return c;
  }

  CWnd parent_;
  CStatic placeholder_;
  Hd_Spread grid_;
};

// initialize parses the text shown in the cell, and its type argument becomes cellType. (1,2)
// "Input" and the number cell (1,3) are no declarations. (4,1) and (1,9) lie outside the 3×4 grid.
// Each case fails and leaves the cell unchanged.
TEST_F(CellsOnGrid, InitializeReadsTheDeclarationFromTheValueView) {
  grid_.setCellText(1, 1, L"Double  width");
  grid_.setCellText(1, 2, L"Input");
  // Turns (1,3) into a two-decimal number cell, so its text "5" is numeric rather than a
  // declaration.
  grid_.setNumberCell(1, 3, 1, 3, 2);
  grid_.setCellText(1, 3, L"5");
  GvVarCell c;
  ASSERT_EQ(c.initialize(grid_, 1, 1, GvOutput), Acad::eOk);
  EXPECT_EQ(c.name, L" width");
  EXPECT_EQ(c.valueType, GvDouble);
  EXPECT_EQ(c.cellType, GvOutput);
  EXPECT_EQ(std::make_pair(c.column, c.row), std::make_pair(1, 1));
  const GvVarCell before = c;
  for (const auto& [col, row] : std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {4, 1}, {1, 9}}) {
    EXPECT_EQ(c.initialize(grid_, col, row, GvLocal), Acad::eInvalidInput) << col << "," << row;
    EXPECT_EQ(c.name, before.name);
    EXPECT_EQ(c.cellType, GvOutput) << "a failed initialize changes nothing";
    EXPECT_EQ(c.row, 1);
  }
}

// Each value type sets its own cell format before the text is written. An Int shows 12.6 rounded
// to 13. A Double shows seven decimals, so 1.234567891 becomes 1.2345679. A String becomes an edit
// cell of at most 9999 characters, and -99999999999999 still fits an Int cell.
TEST_F(CellsOnGrid, ValuesGoIntoTheGridTypedByTheirValueType) {
  GvVarCells cells;
  cells.append(placed(1, 1, GvInput, GvInt, L"12.6"));
  cells.append(placed(1, 2, GvInput, GvDouble, L"1.234567891"));
  cells.append(placed(1, 3, GvLocal, GvString, L"a \"quoted\" text"));
  cells.append(placed(2, 1, GvInput, GvInt, L"-99999999999999"));
  ASSERT_EQ(cells.setValuesToWk(grid_), Acad::eOk);
  EXPECT_EQ(shown(1, 1), L"13");
  EXPECT_EQ(grid_.GetCellTypeCode(1, 1), 10);
  EXPECT_EQ(shown(1, 2), L"1.2345679");
  EXPECT_EQ(grid_.GetCellTypeCode(1, 2), 14);
  EXPECT_EQ(shown(1, 3), L"a \"quoted\" text");
  grid::CellType t;
  ASSERT_TRUE(grid_.GetCellType(1, 3, t));
  EXPECT_EQ(t.kind, grid::CellKind::Edit);
  EXPECT_EQ(t.maxLength, 9999);
  EXPECT_EQ(shown(2, 1), L"-99999999999999");
}

// Cells are written in order, and the first refusal returns eInvalidInput at once. The refusals
// are text in an Int cell, 1e14 in a Double cell, and column 5 of a 3-column grid. The cell before
// it stays written and the cell after it is never reached.
TEST_F(CellsOnGrid, TheFirstValueTheGridRefusesStopsTheWrite) {
  const GvVarCell bads[] = {
      placed(1, 1, GvInput, GvInt, L"abc"),
      placed(1, 1, GvInput, GvDouble, L"100000000000000"),  // beyond the range
      placed(5, 1, GvInput, GvString, L"x"),                // outside the sheet
  };
  for (const GvVarCell& bad : bads) {
    // Shrinking to zero rows and back gives each case a fresh four-row grid before the next write.
    grid_.setMaxRows(0);
    grid_.setMaxRows(4);
    GvVarCells cells;
    cells.append(placed(3, 1, GvInput, GvString, L"first"));
    cells.append(bad);
    cells.append(placed(3, 2, GvInput, GvString, L"never"));
    EXPECT_EQ(cells.setValuesToWk(grid_), Acad::eInvalidInput) << bad.value.toUtf8();
    EXPECT_EQ(shown(3, 1), L"first");
    EXPECT_EQ(shown(3, 2), L"") << "cells after the failure are not written";
  }
}

// Outputs are written too, so "old" in a number cell fails the first write. After the formulas,
// getValuesFromWk reads only Outputs: 2*1.5 shows as "3.0000000" with seven decimals and 2*10 as
// "20". The Input keeps "unchanged".
TEST_F(CellsOnGrid, OutputsReadTheirCurrentValuesAndValuesPassFromCellToCell) {
  GvVarCells cells;
  cells.append(placed(1, 1, GvInput, GvDouble, L"2"));
  cells.append(placed(1, 2, GvOutput, GvDouble, L"old"));
  cells.append(placed(1, 3, GvOutput, GvInt, L"old"));
  ASSERT_EQ(cells.setValuesToWk(grid_) == Acad::eOk, false) << "\"old\" is no number";
  cells[1].value = L"0";
  cells[2].value = L"0";
  ASSERT_EQ(cells.setValuesToWk(grid_), Acad::eOk);
  grid_.setCellFormula(1, 2, L"A1*1.5", true);
  grid_.setCellFormula(1, 3, L"A1*10", true);
  cells[0].value = L"unchanged";
  ASSERT_EQ(cells.getValuesFromWk(grid_), Acad::eOk);
  EXPECT_EQ(cells[0].value, L"unchanged") << "inputs are not read back";
  EXPECT_EQ(cells[1].value, L"3.0000000");
  EXPECT_EQ(cells[2].value, L"20");

  GvVarCell target = placed(2, 4, GvLocal, GvInt, L"");
  // Copies the other cell's value text ("20") and writes it into this cell's own grid position
  // (2,4).
  ASSERT_EQ(target.setValueFromOther(grid_, cells[2]), Acad::eOk);
  EXPECT_EQ(target.value, L"20");
  EXPECT_EQ(shown(2, 4), L"20");

  // A cell at (9,9), outside the grid, makes the whole read fail.
  cells.append(placed(9, 9, GvOutput, GvInt, L""));
  EXPECT_EQ(cells.getValuesFromWk(grid_), Acad::eInvalidInput);
}

}  // namespace

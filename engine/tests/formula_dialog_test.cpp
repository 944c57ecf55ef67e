// The formula test dialog: reading a sheet into lists, the test evaluation, the dialog's buttons,
// and the FROMTABLE look-up on calculation sheets.
#include <gtest/gtest.h>

#include <string>

#include "engine/formula_dialog.h"
#include "module/testing/module_test.h"
#include "platform/cad/command_line.h"
#include "platform/grid/sheet.h"
#include "platform/grid/window/grid_window.h"
#include "platform/hdcore/tests/printers.h"
#include "platform/ui/render/render.h"
#include "platform/ui/render/testing/golden_picture.h"
#include "platform/ui/ui.h"
#include "platform/win/path.h"

namespace {

using F = CFormula;
using Rows = Hd_Array<Hd_StringArray>;

// Format suffix for the Hole cells, which the table's comment calls integer cells; FROMTABLE
// reports a value from them as long, while kNumber2 on the Area cells gives double.
constexpr const char* kNumber0 = "type=number(0,-99999999999999,99999999999999)";
constexpr const char* kNumber2 = "type=number(2,-99999999999999,99999999999999)";

// Sizes of bolts: key column "Size", value columns "Hole" (integer cells), "Area" (two decimals)
// and "Grade" (texts).
std::string boltTable() {
  // Row 0 holds the headers and rows 1 to 3 the sizes; B3 is the formula B2+4, so after
  // recalculation M24 has hole 22 + 4 = 26, which the look-up case for M24 expects.
  return std::string("wksheet 1\nsize 4 3\n") +
         "cell A0 \"Size\"\ncell B0 \"Hole\"\ncell C0 \"Area\"\ncell D0 \"Grade\"\n"
         "cell A1 \"M16\"\ncell B1 18 " + kNumber0 + "\ncell C1 1.57 " + kNumber2 + "\ncell D1 \"8.8\"\n" +
         "cell A2 \"M20\"\ncell B2 22 " + kNumber0 + "\ncell C2 2.45 " + kNumber2 + "\ncell D2 \"10.9\"\n" +
         "cell A3 \"M24\"\ncell B3 formula=\"B2+4\" " + kNumber0 + "\ncell C3 3.53 " + kNumber2 + "\ncell D3 \"8.8\"\nend\n";
}

// Gives each test a 6 x 6 caller sheet with FROMTABLE registered; the look-ups name only
// "Bolts.gvs" or "Self.gvs", and the files lie under the library's Connection Standards\Data
// folder, so that is where the look-up must find them.
class FormulaTest : public wktest::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    library().write("Connection Standards/Data/Bolts.gvs", boltTable());
    // B1 looks itself up through its own file: each look-up would load the file and ask again.
    library().write("Connection Standards/Data/Self.gvs",
                    "wksheet 1\nsize 2 1\ncell A0 \"Name\"\ncell B0 \"Value\"\ncell A1 \"one\"\n"
                    "cell B1 formula=\"FROMTABLE(\\\"Self.gvs\\\",\\\"Name\\\",\\\"Value\\\",\\\"one\\\")\"\nend\n");
    // Six columns and rows make F6 the last cell, where valueOf writes by default; F1 holds the
    // key for the key-from-a-cell case and E5 is the target of the write-back cases.
    caller_.setMaxCols(6);
    caller_.setMaxRows(6);
    // Failing here ends the test before any look-up runs against a sheet without the function.
    ASSERT_TRUE(registerFromTable(caller_));
  }
  void TearDown() override {
    win::resetDriveRoots();
    ModuleTest::TearDown();
  }
  // Writes the formula into the caller's cell (F6 unless told otherwise), fails the test if the
  // sheet refuses it, and returns what the cell shows as its value.
  std::wstring valueOf(const std::wstring& formula, int col = 6, int row = 6) {
    EXPECT_TRUE(caller_.setFormula(col, row, formula, true)) << formula;
    std::wstring shown;
    caller_.getText(col, row, grid::kViewValue, shown);
    return shown;
  }
  // The data view shows what a look-up wrote into a cell, not what a formula there evaluates to.
  std::wstring data(int col, int row) {
    std::wstring shown;
    caller_.getText(col, row, grid::kViewData, shown);
    return shown;
  }
  grid::Sheet caller_;
};

// Row 0 gives the column texts, padded with an empty text up to the three columns of the sheet.
// Each later row becomes one list, with B2 recalculated as C1 * 2 = 14. The first output is the
// text of A1.
TEST_F(FormulaTest, ReadWkFileGivesTheFirstCellTheColumnTextsAndEveryRow) {
  library().write("small.gvs",
                  "wksheet 1\nsize 3 2\ncell A0 \"One\"\ncell B0 \"Two\"\ncell A1 \"a\"\ncell C1 7\n"
                  "cell B2 formula=\"C1*2\"\nend\n");
  // Every output starts out holding "old", so the expectations also show that the outputs are
  // replaced, not appended to.
  Hd_String first = L"old";
  Hd_StringArray columns{L"old"};
  Rows rows{{L"old"}};
  ReadWkFile(library().win(L"small.gvs"), first, columns, rows);
  EXPECT_EQ(first, Hd_String(L"a"));
  EXPECT_EQ(columns, (Hd_StringArray{L"One", L"Two", L""}));
  EXPECT_EQ(rows, (Rows{{L"a", L"", L"7"}, {L"", L"14", L""}}));
}

// A file that is missing and a file that stops before its end both clear all three outputs,
// including the "old" they held.
TEST_F(FormulaTest, ReadWkFileOfASheetThatDoesNotLoadGivesEmptyOutputs) {
  library().write("broken.gvs", "wksheet 1\nsize 2 2\n");  // no end: truncated
  for (const wchar_t* name : {L"missing.gvs", L"broken.gvs"}) {
    Hd_String first = L"old";
    Hd_StringArray columns{L"old"};
    Rows rows{{L"old"}};
    ReadWkFile(library().win(name), first, columns, rows);
    EXPECT_EQ(first, Hd_String()) << name;
    EXPECT_TRUE(columns.isEmpty()) << name;
    EXPECT_TRUE(rows.isEmpty()) << name;
  }
}

// Header and key matching ignore case: "size", "HOLE" and "m20" still give 22. The two-argument
// form reads the table's cell that is named directly (C3 gives 3.53). The last case takes its key
// from the caller's F1.
TEST_F(FormulaTest, FromTableFindsTheTargetAndGivesItByItsCellType) {
  struct Case {
    std::wstring formula;
    std::wstring value;
    std::wstring printed;  // the command line's report
  };
  const Case cases[] = {
      {L"FROMTABLE(\"Bolts.gvs\",\"size\",\"HOLE\",\"m20\")", L"22", L"Result is long: 22\n"},
      {L"FROMTABLE(\"Bolts.gvs\",\"Size\",\"Hole\",\"M24\")", L"26", L"Result is long: 26\n"},  // recalculated
      {L"FROMTABLE(\"Bolts.gvs\",\"Size\",\"Area\",\"M16\")", L"1.57", L"Result is double: 1.570000\n"},
      {L"FROMTABLE(\"Bolts.gvs\",\"Size\",\"Grade\",\"M20\")", L"10.9", L"Result is string: 10.9\n"},
      {L"FROMTABLE(\"Bolts.gvs\",C3)", L"3.53", L"Result is double: 3.530000\n"},
      {L"FROMTABLE(\"Bolts.gvs\",\"Size\",\"Hole\",F1)", L"18", L"Result is long: 18\n"},  // key from a cell
  };
  // F1 of the caller, read by the last case as its key.
  caller_.setData(6, 1, L"M16");
  for (const Case& c : cases) {
    // Cleared before every case, so each report is searched only in the text that its own look-up
    // printed.
    cad::clearCommandLine();
    EXPECT_EQ(valueOf(c.formula), c.value) << c.formula;
    const std::wstring printed = cad::commandLineText();
    EXPECT_NE(printed.find(c.printed), std::wstring::npos) << c.formula << " printed " << printed;
  }
}

// With a third argument the value of D2 (10.9) goes into the caller's E5, and the formula's own
// cell shows nothing.
TEST_F(FormulaTest, FromTableWithATargetArgumentWritesTheCallersCell) {
  EXPECT_EQ(valueOf(L"FROMTABLE(\"Bolts.gvs\",D2,E5)"), L"");
  EXPECT_EQ(data(5, 5), L"10.9");
}

// Every wrong case gives #VALUE!, whether the file, the row, the header or one of the arguments is
// at fault.
TEST_F(FormulaTest, FromTableFailsWhenNothingIsFoundOrTheArgumentsAreWrong) {
  const wchar_t* formulas[] = {
      L"FROMTABLE(\"Missing.gvs\",A1)",                       // no such file
      L"FROMTABLE(\"Bolts.gvs\",\"Size\",\"Hole\",\"M30\")",  // no such row
      L"FROMTABLE(\"Bolts.gvs\",\"Size\",\"Weight\",\"M20\")",  // no such header
      L"FROMTABLE(\"Bolts.gvs\",\"B2\")",                     // the cell is no reference
      L"FROMTABLE(\"Bolts.gvs\",B2,\"E5\")",                  // the target is no reference
      L"FROMTABLE(12,B2)",                                    // the file is no text
      L"FROMTABLE(\"Bolts.gvs\",Z99)",                        // outside the table
  };
  for (const wchar_t* formula : formulas) {
    EXPECT_EQ(valueOf(formula), L"#VALUE!") << formula;
  }
  // Among the failures is a look-up with a target given as text; E5 must still be empty after all
  // of them.
  EXPECT_EQ(data(5, 5), L"") << "a failed look-up writes nothing";
}

// Self.gvs looks up its own B1 through FROMTABLE on the same file. The refusal gives #VALUE!, and
// a plain look-up written to E6 afterwards is served normally.
TEST_F(FormulaTest, ASheetThatLooksItselfUpIsRefused) {
  EXPECT_EQ(valueOf(L"FROMTABLE(\"Self.gvs\",\"Name\",\"Value\",\"one\")"), L"#VALUE!");
  // Served once more after the refusal: nothing was left behind.
  EXPECT_EQ(valueOf(L"FROMTABLE(\"Bolts.gvs\",\"Size\",\"Hole\",\"M16\")", 5, 6), L"18");
}

// The dialog with the bolt table loaded is rendered and compared with formula.png from the golden
// folder, then dismissed with Cancel.
TEST_F(FormulaTest, TheDialogLooksLikeItsGoldenPicture) {
  CFormula dialog;
  dialog.fileName = library().win(L"Connection Standards\\Data\\Bolts.gvs");
  user()
      .expectDialog(F::IDD)
      .then([&](HWND d) {
        ui::render::testing::expectLikeGolden(ui::render::renderWindow(d), "engine/tests/golden", "formula.png");
      })
      .click(IDCANCEL);
  dialog.DoModal();
}

class FormulaDialogTest : public FormulaTest {
 protected:
  void SetUp() override {
    FormulaTest::SetUp();
    win::setDriveRoot(L'c', drive_.host());
    // A1 = B1 * 3 gives 12 with B1 = 4. D1 and D2 hold the formulas that the style test expects to
    // see, and D3 is a plain value.
    drive_.write("WkTest/Formula.gvs",
                 "wksheet 1\nsize 8 10\ncell A1 formula=\"B1*3\"\ncell B1 4\ncell D1 formula=\"B1+1\"\n"
                 "cell D2 formula=\"SUM(B1:B3)\"\ncell D3 7\nend\n");
  }
  // Reads a cell of the dialog's grid control; gives an empty text when the control has no sheet.
  static std::wstring cell(HWND d, int col, int row, int view = grid::kViewData) {
    std::wstring text;
    if (grid::Sheet* s = grid::sheetOf(GetDlgItem(d, F::kGrid))) s->getText(col, row, view, text);
    return text;
  }
  wktest::TempDir drive_;
};

// The dialog opens with the test file's name, the default style and automatic recalculation off,
// and A1 already shows 4 * 3 = 12.
TEST_F(FormulaDialogTest, EvaluateWkLoadsTheTestSheetAndShowsTheRecalculatedCell) {
  user()
      .expectDialog(F::IDD)
      .expectText(F::kFileName, kFormulaTestFile)
      .expectChecked(F::kStyleDefault, BST_CHECKED)
      .expectChecked(F::kAutoCalc, BST_UNCHECKED)
      .then([&](HWND d) { EXPECT_EQ(cell(d, 1, 1), L"12"); })
      .click(IDOK);
  // Runs the modal dialog; the scripted user above answers it and closes it with OK.
  EvaluateWk();
  EXPECT_NE(cad::commandLineText().find(L"Loading spreadsheet:c:\\WkTest\\Formula.gvs\n"), std::wstring::npos);
}

// In R1C1 style, column A shows the formulas of column D relative to column D: D1's B1+1 is two
// columns left, giving RC[-2]+1; D2's SUM(B1:B3) spans the rows above and below, giving
// R[-1]C[-2]:R[1]C[-2]. D3 holds only 7, so A3 stays empty.
TEST_F(FormulaDialogTest, StyleButtonsShowColumnDsFormulasInColumnA) {
  user()
      .expectDialog(F::IDD)
      .click(F::kStyleR1C1)
      .then([&](HWND d) {
        EXPECT_EQ(cell(d, 1, 1), L"RC[-2]+1");
        EXPECT_EQ(cell(d, 1, 2), L"SUM(R[-1]C[-2]:R[1]C[-2])");
        EXPECT_EQ(cell(d, 1, 3), L"") << "a plain cell has no formula";
      })
      .click(F::kStyleA1)
      .then([&](HWND d) { EXPECT_EQ(cell(d, 1, 2), L"SUM(B1:B3)"); })
      .expectChecked(F::kStyleA1, BST_CHECKED)
      .click(IDCANCEL);
  EvaluateWk();
}

// Ticking Auto Calc disables Recalculate, and unticking enables it again. A save to an existing
// folder succeeds, while a load of a missing file and a save into a missing folder each print
// their failure on the command line.
TEST_F(FormulaDialogTest, AutoCalculateDisablesRecalculateAndLoadAndSaveReportFailures) {
  user()
      .expectDialog(F::IDD)
      .tick(F::kAutoCalc)
      .expectEnabled(F::kRecalculate, false)
      .untick(F::kAutoCalc)
      .expectEnabled(F::kRecalculate, true)
      .type(F::kFileName, L"c:\\WkTest\\Copy.gvs")
      .click(F::kSave)
      .type(F::kFileName, L"c:\\WkTest\\Missing.gvs")
      .click(F::kLoad)
      .type(F::kFileName, L"c:\\NoFolder\\x\\y.gvs")
      .click(F::kSave)
      .click(IDCANCEL);
  EvaluateWk();
  // The copy holds A1's formula text, so the formulas were saved, not only their values.
  EXPECT_NE(drive_.read("WkTest/Copy.gvs").find("formula=\"B1*3\""), std::string::npos);
  const std::wstring printed = cad::commandLineText();
  EXPECT_NE(printed.find(L"Load failed\n"), std::wstring::npos);
  EXPECT_NE(printed.find(L"Save failed\n"), std::wstring::npos);
}

}  // namespace

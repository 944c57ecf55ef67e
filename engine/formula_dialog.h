// CFormula: the formula test dialog (template 133, "Formulas") around one grid, and the three
// entries that use it.
//
// - ReadWkFile(file, first, columns, rows): reads a sheet file invisibly (mode 4): `first` gets
//   cell A1's data view, `columns` each column's header text, `rows` one list of data views per
//   row. The outputs are emptied first and stay empty when the file does not load.
// - EvaluateWk(): loads the fixed test sheet kFormulaTestFile (mode 1), recalculates A1 and keeps
//   its data view; the dialog then stays open for the user.
// - FROMTABLE(file, ...), registered on the dialog's grid and on every calculation sheet of the
//   engine (registerFromTable), looks a value up in another sheet file through a nested dialog in
//   mode 2 that is never shown:
//     FROMTABLE(file, cell)                   the value of that cell of the file
//     FROMTABLE(file, cell, target)           that cell's data view written into the caller's
//                                             cell `target`; the result is empty
//     FROMTABLE(file, key column, value column, key)
//                                             the value-column cell of the row whose key-column
//                                             cell equals key (headers and key ignore case)
//   The file is found in the order of the engine's data files (data_files.h). The function fails
//   (the cell shows an error) when an argument is not valid, the file does not load, no cell is
//   found, the target of the 3-argument form is no cell reference, or the file is already being
//   served by a look-up or shown by a formula dialog (a sheet that looks itself up).
//   An integer-coded target (10, 12) gives an integer, a number-coded one (14-16) a number, any
//   other its value text; each result is printed on the command line ("Result is long: 3").
// - Buttons: the reference style radios (1005-1007) set style 0-2 and copy column D's formulas
//   (rows 1-4, row 5 when not empty) as data into column A; auto calculate (1106) disables
//   recalculate (1107); load (1087) and save (1001) use the file name in 1000 and print
//   "Load failed" / "Save failed" on the command line when they fail.
#pragma once

#include "components/hd_spread.h"
#include "module/export.h"
#include "platform/grid/custom_function.h"
#include "platform/grid/sheet.h"
#include "platform/hdcore/hd_array.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"
#include "platform/ui/dialog.h"

// The sheet EvaluateWk loads: drive C as the test machine maps it.
inline constexpr wchar_t kFormulaTestFile[] = L"c:\\WkTest\\Formula.gvs";

class WK_API CFormula : public CDialog {
 public:
  static constexpr UINT IDD = 133;
  static constexpr int kFileName = 1000;
  static constexpr int kSave = 1001;
  static constexpr int kGrid = 1004;
  static constexpr int kStyleDefault = 1005;
  static constexpr int kStyleA1 = 1006;
  static constexpr int kStyleR1C1 = 1007;
  static constexpr int kFrame = 1008;
  static constexpr int kLoad = 1087;
  static constexpr int kAutoCalc = 1106;
  static constexpr int kRecalculate = 1107;

  enum Mode { kInteractive = 0, kEvaluate = 1, kLookUp = 2, kRead = 4 };

  explicit CFormula(int mode = kInteractive, CWnd* parent = nullptr);
  ~CFormula() override;

  Hd_String fileName;
  // Mode 1: the cell recalculated and its data view afterwards.
  int col = 1;
  int row = 1;
  Hd_String cellText;
  // Mode 2: the call being served; `found` tells whether the look-up succeeded.
  const grid::CallContext* call = nullptr;
  grid::FunctionRecord* result = nullptr;
  grid::FunctionRecord* args = nullptr;
  int argCount = 0;
  bool found = false;
  // Mode 4: the outputs (nothing is read while one is missing).
  Hd_String* firstCell = nullptr;
  Hd_StringArray* columnTexts = nullptr;
  Hd_Array<Hd_StringArray>* rows = nullptr;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;

 private:
  bool load(const Hd_String& name);
  void readSheet();
  bool lookUp();
  void setStyle(int style);

  int mode_;
  bool loaded_ = false;
  bool serving_ = false;
  Hd_Spread grid_;
};

// Registers FROMTABLE (2 to 4 arguments, cell references passed as references) on the sheet.
bool registerFromTable(grid::Sheet& sheet);

WK_API void ReadWkFile(const Hd_String& file, Hd_String& firstCell, Hd_StringArray& columnTexts,
                       Hd_Array<Hd_StringArray>& rows);
WK_API void EvaluateWk();

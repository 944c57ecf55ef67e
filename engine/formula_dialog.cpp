/*
 * Runs a modal grid dialog in one of four modes, set in the constructor, over the public fields
 * the caller fills before DoModal. OnInitDialog sets up the grid, loads fileName and then, by
 * mode, reads the sheet out, recalculates a cell, or performs a FROMTABLE look-up and ends itself.
 * fromTable starts such a look-up dialog for each call and reads `found` after it ends.
 * servedFiles is a stack shared by every dialog: load pushes the loaded file and OnDestroy pops
 * it, so a sheet that looks itself up is refused instead of recursing.
 */
#include "engine/formula_dialog.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/data_files.h"
#include "engine/evaluation_chain.h"
#include "module/module_state.h"
#include "module/resource_scope.h"
#include "platform/cad/command_line.h"
#include "platform/grid/cell_ref.h"
#include "platform/grid/value.h"
#include "platform/ui/controls.h"
#include "platform/ui/resources.h"

namespace {

using F = CFormula;
constexpr int kSwitchTwelve = 12;
// Follows the Auto calculate check box in OnInitDialog, load and OnCommand.
constexpr int kSwitchAutoCalc = 7;

// Builds the dialog template for IDD in kWkResources; the control ids here are the ones
// OnInitDialog and OnCommand address.
const ui::TemplateRegistration kTemplate(
    kWkResources,
    ui::DialogTemplate{
        .id = F::IDD,
        .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
        .cx = 377,
        .cy = 197,
        .caption = L"Formulas",
        .items = {ui::control(F::kGrid, L"", L"Static", SS_BLACKFRAME, 4, 2, 296, 148),
                  ui::groupBox(IDC_STATIC, L"Style", 314, 4, 56, 52),
                  ui::radioButton(F::kStyleDefault, L"&Default", 320, 16, 46, 10).group().tabStop(),
                  ui::radioButton(F::kStyleA1, L"&A1", 320, 28, 46, 10),
                  ui::radioButton(F::kStyleR1C1, L"&R1C1", 320, 40, 46, 10),
                  ui::checkBox(F::kAutoCalc, L"Auto calculate", 314, 62, 58, 10).group().tabStop(),
                  ui::pushButton(F::kRecalculate, L"Recalculate", 314, 76, 56, 14).tabStop(),
                  ui::defPushButton(IDOK, L"OK", 314, 133, 56, 14).tabStop(),
                  ui::pushButton(IDCANCEL, L"Cancel", 314, 151, 56, 14).tabStop(),
                  ui::control(F::kFrame, L"", L"Static", SS_ETCHEDFRAME, 7, 170, 363, 1),
                  ui::editText(F::kFileName, 7, 176, 175, 14).tabStop(),
                  ui::pushButton(F::kSave, L"Save to File", 186, 176, 58, 14).tabStop(),
                  ui::pushButton(F::kLoad, L"Load from File", 248, 176, 64, 14).tabStop()}});

// The sheet files being served by formula dialogs, outermost first: a look-up into one of them
// would load the sheet that asks again, without end.
std::vector<Hd_String>& servedFiles() {
  // Function-local static, so every CFormula, nested or not, shares one stack.
  static std::vector<Hd_String> files;
  return files;
}

bool isServed(const Hd_String& path) {
  const std::vector<Hd_String>& files = servedFiles();
  // Compared with sameFile, so two spellings of the same file count as one.
  return std::any_of(files.begin(), files.end(), [&](const Hd_String& f) { return wk::sameFile(f, path); });
}

// A look-up key: a number as its shortest text, a text as it is, a cell reference as that cell's
// data view in the grid it belongs to.
bool argumentText(const grid::FunctionRecord& arg, grid::Sheet* caller, Hd_String& text) {
  // Integers and strings convert directly, and a float goes through Hd_String(real, 6, true). A
  // cell reads the data view of its own sheet. Any other type, or an unreadable cell, returns
  // false, which fails the whole four-argument look-up.
  switch (arg.type) {
    case grid::kTypeInteger:
      text = Hd_String(static_cast<int>(arg.integer));
      return true;
    case grid::kTypeFloat:
      text = Hd_String(arg.real, 6, true);
      return true;
    case grid::kTypeString:
      text = Hd_String(arg.text);
      return true;
    case grid::kTypeCell: {
      // A reference that carries no sheet means the calling sheet.
      grid::Sheet* sheet = arg.sheet != nullptr ? arg.sheet : caller;
      std::wstring shown;
      if (sheet == nullptr || !sheet->getText(arg.col, arg.row, grid::kViewData, shown)) return false;
      text = Hd_String(shown);
      return true;
    }
    default:
      return false;
  }
}

bool fromTable(const grid::CallContext& context, grid::FunctionRecord& result, grid::FunctionRecord* args, int count) {
  // Cleared first, so every rejection leaves the result empty.
  result.setEmpty();
  if (count < 2 || count > 4) return false;
  for (int i = 0; i < count; ++i) {
    if (!args[i].isValid()) return false;
  }
  if (args[0].type != grid::kTypeString) return false;
  Hd_String path;
  // A file already served by a formula dialog is refused. For example, sheet A calling FROMTABLE
  // on A would otherwise load A, recalculate it and call again, without end.
  if (!wk::resolveDataFile(Hd_String(args[0].text), path) || isServed(path)) return false;
  GvTempResourceScope resources;
  // The whole look-up happens inside OnInitDialog, which ends the dialog before it is shown. The
  // answer comes back through result and found.
  CFormula lookUp(CFormula::kLookUp);
  lookUp.fileName = path;
  lookUp.call = &context;
  lookUp.result = &result;
  lookUp.args = args;
  lookUp.argCount = count;
  lookUp.DoModal();
  return lookUp.found;
}

}  // namespace

bool registerFromTable(grid::Sheet& sheet) {
  // kPassReferences makes cell arguments arrive as kTypeCell with col and row, which lookUp and
  // argumentText rely on.
  return sheet.registerFunction(L"FROMTABLE", 2, 4, fromTable, grid::kPassReferences);
}

CFormula::CFormula(int mode, CWnd* parent) : CDialog(IDD, parent), mode_(mode) {}

CFormula::~CFormula() = default;

// Grid setup comes before load, because load reads the Auto calculate box and registers FROMTABLE
// on the sheet it gets. The mode action comes last, because it needs the loaded file.
BOOL CFormula::OnInitDialog() {
  CDialog::OnInitDialog();
  SetForegroundWindow();
  SetFocus();
  SetDlgItemText(kFileName, fileName.str());

  grid_.attachToDlgItem(this, kGrid, true);
  grid_.SetSwitch(kSwitchTwelve, true);
  grid_.SetSwitch(kSwitchAutoCalc, false);
  CheckDlgButton(kAutoCalc, BST_UNCHECKED);
  CheckDlgButton(kStyleDefault, BST_CHECKED);
  if (grid::Sheet* sheet = grid_.GetSheet()) registerFromTable(*sheet);
  grid_.setMaxCols(8, false);
  grid_.setMaxRows(10);
  grid_.setNumberCell(1, 1, 6, 6, 2);

  // An empty name loads nothing. loaded_ stays false, so readSheet leaves its outputs empty and
  // lookUp fails.
  if (!fileName.isEmpty()) load(fileName);

  switch (mode_) {
    case kRead:
      readSheet();
      // EndDialog inside OnInitDialog ends the modal loop before the window appears.
      EndDialog(IDOK);
      break;
    case kEvaluate:
      // Recalculates col and row (1, 1 by default) and keeps its data view in cellText. The dialog
      // then stays open.
      grid_.RecalcCell(col, row);
      grid_.getCellText(col, row, cellText, grid::kViewData);
      break;
    case kLookUp:
      found = lookUp();
      EndDialog(IDOK);
      break;
    default:
      break;
  }
  return TRUE;
}

bool CFormula::load(const Hd_String& name) {
  acutPrintf(L"Loading spreadsheet:%ls\n", name.c_str());
  loaded_ = grid_.loadFile(name);
  grid::Sheet* sheet = grid_.GetSheet();
  if (sheet != nullptr) {
    registerFromTable(*sheet);
    // A reloaded sheet keeps the user's current auto-calculation choice.
    sheet->setSwitch(kSwitchAutoCalc, IsDlgButtonChecked(kAutoCalc) == BST_CHECKED);
  }
  // The file shown here is served while the dialog stands.
  if (serving_) servedFiles().pop_back();
  // A failed load leaves this dialog serving nothing.
  serving_ = loaded_;
  if (serving_) servedFiles().push_back(name);
  return loaded_;
}

void CFormula::OnDestroy() {
  // Popped when the window goes, so a nested look-up's file is released before fromTable returns.
  if (serving_) servedFiles().pop_back();
  serving_ = false;
  CDialog::OnDestroy();
}

void CFormula::readSheet() {
  // With any output missing, nothing is touched. With a file that did not load, the outputs are
  // emptied and stay empty.
  if (firstCell == nullptr || columnTexts == nullptr || rows == nullptr) return;
  *firstCell = Hd_String();
  columnTexts->removeAll();
  rows->removeAll();
  if (!loaded_) return;
  grid_.getCellText(1, 1, *firstCell, grid::kViewData);
  const int cols = grid_.maxCols();
  for (int c = 1; c <= cols; ++c) {
    Hd_String text;
    // Row kAll gives the column's header text.
    grid_.getCellText(c, grid::kAll, text, grid::kViewData);
    columnTexts->append(text);
  }
  for (int r = 1; r <= grid_.maxRows(); ++r) {
    Hd_StringArray line;
    grid_.readRow(r, line, grid::kViewData);
    rows->append(line);
  }
}

// The two- and three-argument forms take the target position from args[1]. The four-argument form
// finds the key and value columns by header and then the first row whose key cell matches.
// Example: headers "Size" and "Weight" with key "M8" found in row 3 give target (2, 3).
bool CFormula::lookUp() {
  if (result == nullptr || args == nullptr || !loaded_) return false;
  result->setEmpty();
  grid::Sheet* caller = call != nullptr ? call->sheet : nullptr;
  int targetCol = 0;
  int targetRow = 0;
  if (argCount == 2 || argCount == 3) {
    if (args[1].type != grid::kTypeCell) return false;
    // Only the reference's column and row are used, so the cell is read from the loaded file
    // rather than from the caller's sheet.
    targetCol = args[1].col;
    targetRow = args[1].row;
  } else if (argCount == 4) {
    Hd_String keyHeader, valueHeader, key;
    if (!argumentText(args[1], caller, keyHeader) || !argumentText(args[2], caller, valueHeader) ||
        !argumentText(args[3], caller, key)) {
      return false;
    }
    int keyCol = 0;
    for (int c = 1; c <= grid_.maxCols(); ++c) {
      Hd_String header;
      grid_.getCellText(c, grid::kAll, header, grid::kViewData);
      // The guards keep the first matching header. Equal key and value headers pick the same
      // column for both.
      if (keyCol == 0 && header.equal(keyHeader, false)) keyCol = c;
      if (targetCol == 0 && header.equal(valueHeader, false)) targetCol = c;
    }
    if (keyCol == 0 || targetCol == 0) return false;
    // The loop stops at the first row whose key text matches, ignoring case.
    for (int r = 1; r <= grid_.maxRows() && targetRow == 0; ++r) {
      Hd_String text;
      grid_.getCellText(keyCol, r, text, grid::kViewData);
      if (text.equal(key, false)) targetRow = r;
    }
  } else {
    return false;
  }
  // Rejects a reference outside the loaded grid, as well as a four-argument search that found no
  // row (targetRow 0).
  if (targetCol < 1 || targetCol > grid_.maxCols() || targetRow < 1 || targetRow > grid_.maxRows()) return false;
  // Recalculated first, so the target's formulas are current. A FROMTABLE inside it opens a
  // further nested dialog.
  grid_.RecalcCell(targetCol, targetRow);
  // A target showing an error (a refused look-up inside it, a circle) is no value to give.
  grid::Value value;
  grid::Sheet* sheet = grid_.GetSheet();
  // Only an error value rejects the target; when getValue itself fails, the look-up goes on.
  if (sheet == nullptr || (sheet->getValue(targetCol, targetRow, value) && value.isError())) return false;

  // In this form result keeps the empty value set at the start, and success depends only on
  // setData.
  if (argCount == 3) {
    // The target's text goes into the caller's cell that the third argument names.
    if (args[2].type != grid::kTypeCell) return false;
    grid::Sheet* into = args[2].sheet != nullptr ? args[2].sheet : caller;
    Hd_String text;
    grid_.getCellText(targetCol, targetRow, text, grid::kViewData);
    return into != nullptr && into->setData(args[2].col, args[2].row, text.str());
  }
  const int code = grid_.GetCellTypeCode(targetCol, targetRow);
  double number = 0;
  // Codes 10 and 12 round to the nearest integer with llround, for example 2.5 gives 3. If
  // GetNumber fails, the value falls through to the text branch.
  if ((code == 10 || code == 12) && grid_.GetNumber(targetCol, targetRow, number)) {
    result->setInteger(std::llround(number));
    acutPrintf(L"Result is long: %lld\n", result->integer);
  } else if (code >= 14 && code <= 16 && grid_.GetNumber(targetCol, targetRow, number)) {
    result->setReal(number);
    acutPrintf(L"Result is double: %f\n", result->real);
  } else {
    Hd_String text;
    grid_.getCellText(targetCol, targetRow, text, grid::kViewValue);
    result->setText(text.str());
    acutPrintf(L"Result is string: %ls\n", text.c_str());
  }
  return true;
}

BOOL CFormula::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  // Only button clicks are handled here; other notifications go to CDialog.
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (id) {
    case kStyleDefault:
    case kStyleA1:
    case kStyleR1C1:
      // Relies on consecutive ids: 1005, 1006 and 1007 give styles 0, 1 and 2.
      setStyle(id - kStyleDefault);
      return TRUE;
    case kAutoCalc: {
      const bool on = IsDlgButtonChecked(kAutoCalc) == BST_CHECKED;
      grid_.SetSwitch(kSwitchAutoCalc, on);
      // Manual recalculation is offered only while auto-calculation is off.
      GetDlgItem(kRecalculate)->EnableWindow(!on);
      return TRUE;
    }
    case kRecalculate:
      grid_.RecalcSheet();
      return TRUE;
    case kLoad: {
      std::wstring name;
      // Load and Save use the edit box's current text, not fileName.
      GetDlgItemText(kFileName, name);
      if (!load(Hd_String(name))) acutPrintf(L"Load failed\n");
      return TRUE;
    }
    case kSave: {
      std::wstring name;
      GetDlgItemText(kFileName, name);
      if (!grid_.saveFile(Hd_String(name), false)) acutPrintf(L"Save failed\n");
      return TRUE;
    }
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
}

void CFormula::setStyle(int style) {
  grid_.SetReferenceStyle(style);
  // Column D's formulas shown as texts in column A, in the style just chosen.
  const int last = grid_.HasContent(4, 5) ? 5 : 4;
  for (int r = 1; r <= last; ++r) {
    Hd_String formula;
    grid_.getCellText(4, r, formula, grid::kViewFormula);
    grid_.setCellText(1, r, formula);
  }
  grid_.SetColumnWidth(1, grid_.GetColumnWidth(4));
}

void ReadWkFile(const Hd_String& file, Hd_String& firstCell, Hd_StringArray& columnTexts,
                Hd_Array<Hd_StringArray>& rows) {
  // Cleared here as well, so the outputs are empty even when the dialog never reaches readSheet.
  firstCell = Hd_String();
  columnTexts.removeAll();
  rows.removeAll();
  GvTempResourceScope resources;
  CFormula dialog(CFormula::kRead);
  dialog.fileName = file;
  dialog.firstCell = &firstCell;
  dialog.columnTexts = &columnTexts;
  dialog.rows = &rows;
  dialog.DoModal();
}

void EvaluateWk() {
  GvTempResourceScope resources;
  CFormula dialog(CFormula::kEvaluate);
  // kEvaluate does not end the dialog, so DoModal returns only when the user closes it.
  dialog.fileName = kFormulaTestFile;
  dialog.DoModal();
}

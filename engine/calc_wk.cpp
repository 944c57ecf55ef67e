/*
 * Runs a connection-standard spreadsheet: it loads the sheet, finds its section headers, collects
 * the declared variable cells, and evaluates the Calc section one cell at a time. There are two
 * ways to drive it. Macro mode calls initForInput and then calcAndStore. Child mode calls
 * initFromCells and then calcToCells, with argumentOf_ mapping each variable back to the caller's
 * cell. calculate registers the functions, drops duplicate names, and builds a case-insensitive
 * name index and a name-to-reference replacer; calcCell needs that index, and callChild uses it to
 * find variables. The buffers reused across equations and scans are members, so one object serves
 * one evaluation at a time.
 */
#include "engine/calc_wk.h"

#include <algorithm>

#include "engine/custom_functions.h"
#include "engine/formula_dialog.h"
#include "engine/standards_launchers.h"
#include "engine/timers.h"
#include "platform/grid/value.h"
#include "platform/hdcore/settings.h"
#include "platform/hdcore/string_helpers.h"
#include "platform/ui/common_dialogs.h"
#include "platform/win/files.h"
#include "platform/win/text.h"

namespace {

// Decimals given to setNumberCell when a Calc cell is typed for any variable that is not a String.
constexpr int kNumberDecimals = 7;

// Strips only the space character, not tabs, and returns the trimmed copy.
Hd_String trimmed(Hd_String text) {
  text.stripLeading(L' ').stripTrailing(L' ');
  return text;
}

// Used only in messages; every type other than GvInt and GvDouble reads as "String".
const wchar_t* typeName(int valueType) {
  switch (valueType) {
    case GvInt: return L"Int";
    case GvDouble: return L"Double";
    default: return L"String";
  }
}

// Wraps the text in double quotes; quotes inside the text are left as they are.
Hd_String quoted(const Hd_String& text) { return Hd_String(L"\"") + text + L"\""; }

// The text without the blanks at either end.
std::wstring_view trimmedView(std::wstring_view text) {
  while (!text.empty() && text.front() == L' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == L' ') text.remove_suffix(1);
  return text;
}

}  // namespace

GvCalcWk::GvCalcWk() = default;
GvCalcWk::~GvCalcWk() = default;

// Records the reason for failureReason, overwriting any earlier one, and returns eInvalidInput so
// callers can write `return fail(...)`.
Acad::ErrorStatus GvCalcWk::fail(const Hd_String& reason) {
  failure_ = reason;
  return Acad::eInvalidInput;
}

// Handed to the custom-function registration as its message sink; with the diagnostics switch off
// the text is dropped.
void GvCalcWk::notice(const Hd_String& text) {
  if (gSettings.current.sheetDiagnostics) {
    MessageBoxW(m_hWnd, text.c_str(), wk::kDiagnosticsCaption, MB_OK | MB_ICONEXCLAMATION);
  }
}

// ---- loading and scanning ---------------------------------------------------------------------

Acad::ErrorStatus GvCalcWk::load(const Hd_String& name) {
  Hd_FunctionTimer timer(gLoadFile);
  // Cleared so that a successful load does not report the reason left by an earlier failure.
  failure_ = Hd_String();
  Hd_String path = name;
  // A name that exists as given is used unchanged; otherwise "Base" becomes libDir + "Connection
  // Standards\Base.gvs".
  if (!win::fileExists(name.str())) {
    path = gSettings.libDir + L"Connection Standards\\" + name;
    if (!name.endsWith(L".gvs", false)) path = path + L".gvs";
  }
  // Automatic recalculation off: each formula is computed when the engine writes it.
  SetSwitch(13, true);
  SetSwitch(8, false);
  SetSwitch(12, true);
  SetSwitch(7, false);
  // After a failed load, a missing file gets its own message; otherwise the grid's load error is
  // quoted.
  if (!loadFile(path)) {
    if (!win::fileExists(path.str())) return fail(Hd_String(L"the sheet ") + path + L" does not exist");
    return fail(Hd_String(L"the sheet ") + path + L" cannot be loaded: " + Hd_String(GetLoadError()));
  }
  // Set only on success; later messages and the lookup of child files beside this sheet use it.
  fileName = path;
  return Acad::eOk;
}

GvCalcWk::Sections GvCalcWk::findSections() const {
  const SheetPin pin(*this);
  Sections s;
  const grid::Sheet* sh = sheet();
  if (sh == nullptr) return s;
  // Counts the header kinds still unseen, so the walk ends as soon as all four are found.
  int missing = 4;
  Hd_String text;
  // Only cells with content are visited: a sheet's declared size costs nothing.
  for (int col = 0, row = 1; missing > 0 && sh->nextCellWithContent(col, row);) {
    // Header texts are 4 ("Calc") to 6 ("Output") characters long, so any other length skips the
    // comparisons.
    if (!getCellText(col, row, text, 3) || text.length() < 4 || text.length() > 6) continue;
    int* start = nullptr;
    if (text == L"Input") {
      start = &s.input;
    } else if (text == L"Output") {
      start = &s.output;
    } else if (text == L"Local") {
      start = &s.local;
    } else if (text == L"Calc") {
      start = &s.calc;
    }
    // Only the first header of each kind counts; a header in row 3 makes its section start at row
    // 4.
    if (start != nullptr && *start < 0) {
      *start = row + 1;
      --missing;
    }
  }
  return s;
}

// Rescans the whole sheet on every call; any other header text gives -1.
int GvCalcWk::sectionStart(const Hd_String& header) const {
  const Sections s = findSections();
  if (header == L"Input") return s.input;
  if (header == L"Output") return s.output;
  if (header == L"Local") return s.local;
  if (header == L"Calc") return s.calc;
  return -1;
}

void GvCalcWk::recycleVarCells() {
  // The cells are moved rather than discarded, so the next scan reuses their string storage.
  for (int i = 0; i < varCells.length(); ++i) spareCells_.push_back(std::move(varCells[i]));
  varCells.resetVarCells();
}

Acad::ErrorStatus GvCalcWk::scanVarCells() {
  recycleVarCells();
  // Emptied so that calcToCells and removeDuplicates fall back to counting positions unless
  // initFromCells fills it again.
  argumentOf_.clear();
  const Sections s = findSections();
  // Only Input and Output are required; without Local or Calc those sections are simply not
  // collected.
  if (s.input < 0) return fail(Hd_String(L"the sheet ") + fileName + L" has no Input section");
  if (s.output < 0) return fail(Hd_String(L"the sheet ") + fileName + L" has no Output section");
  const int starts[] = {s.input, s.output, s.local, s.calc};
  // A section ends at the nearest start below it, e.g. starts 4, 10, 20, 30 give endOf(4) = 10;
  // the last section gets -1 and holds no variables.
  auto endOf = [&](int start) {
    int end = -1;
    for (int other : starts) {
      if (other > start && (end < 0 || other < end)) end = other;
    }
    return end;
  };
  const SheetPin pin(*this);
  const grid::Sheet* sh = sheet();
  if (sh == nullptr) return fail(L"the sheet is not loaded");
  const int rows = maxRows();
  // One text serves every cell scanned. A cell is taken from the last scan's cells, so that its
  // name and value reuse their storage: a declaration fills every field but the value, which is
  // emptied, and the cell is moved into the list.
  Hd_String text;
  GvVarCell cell;
  auto nextCell = [&] {
    if (spareCells_.empty()) return;
    cell = std::move(spareCells_.back());
    spareCells_.pop_back();
  };
  nextCell();
  auto collect = [&](int start, int cellType) {
    if (start < 0) return;
    int end = endOf(start);
    if (end < 0) return;
    end = std::min(end, rows);
    // The bound is tested after nextCellWithContent has moved on, so the first cell past `end`
    // stops the walk, and row `end` itself is included.
    for (int col = 0, row = start; sh->nextCellWithContent(col, row) && row <= end;) {
      // Texts that do not initialize as a declaration are skipped, and the same `cell` is tried
      // again on the next text.
      if (getCellText(col, row, text, 3) && cell.initialize(std::wstring_view(text.str()), col, row, cellType) == Acad::eOk) {
        // A recycled cell may still hold an earlier value, so it is emptied here.
        cell.value.str().clear();
        varCells.append(std::move(cell));
        nextCell();
      }
    }
  };
  collect(s.input, GvInput);
  collect(s.output, GvOutput);
  collect(s.local, GvLocal);
  // The observer hears of the scan only when the evaluation depth is not negative.
  if (Hd_EvaluationObserver* observer = hd::evaluationObserver(); observer != nullptr && wk::evaluationDepth() >= 0) {
    observer->scanned(wk::evaluationDepth(), fileName, wk::evaluationCells(varCells));
  }
  return Acad::eOk;
}

Acad::ErrorStatus GvCalcWk::replaceGenVars() {
  // An empty replacer means there are no general variables, so the sheet is not walked at all.
  const wk::NameReplacer replacer(genVarNames, genVarValues, true);
  if (replacer.size() == 0) return Acad::eOk;
  const SheetPin pin(*this);
  const grid::Sheet* sh = sheet();
  if (sh == nullptr) return Acad::eOk;
  Hd_String text;
  for (int col = 0, row = 1; sh->nextCellWithContent(col, row);) {
    if (!getCellText(col, row, text, 3) || text.isEmpty()) continue;
    // Only the cells whose text the replacer changed are written back.
    if (replacer.replace(text)) setCellText(col, row, text);
  }
  return Acad::eOk;
}

// ---- the two modes ----------------------------------------------------------------------------

Acad::ErrorStatus GvCalcWk::initForInput(const GvDlgStandardsData& data) {
  {
    Hd_FunctionTimer timer(gInitWkForInput);
    genVarNames = data.genVarNames;
    genVarValues = data.genVarValues;
    // scanVarCells has already recorded its reason.
    if (scanVarCells() != Acad::eOk) return Acad::eInvalidInput;
  }
  {
    Hd_FunctionTimer timer(gWkSGetFromMacro);
    if (varCells.getFromMacro(data) != Acad::eOk) return fail(L"the values cannot be read from the macro");
  }
  {
    Hd_FunctionTimer timer(gSetMacroValuelsToWk);
    // The batch write reports no culprit, so each cell is written again from a copy of itself; the
    // first one that fails is named, and if none fails the message stays general.
    if (varCells.setValuesToWk(*this) != Acad::eOk) {
      // Name the cell that refused its value.
      for (int i = 0; i < varCells.length(); ++i) {
        GvVarCell& cell = varCells[i];
        // A copy, so the source of setValueFromOther is not the very cell it writes.
        const GvVarCell same = cell;
        if (cell.setValueFromOther(*this, same) != Acad::eOk) {
          return fail(Hd_String(L"the value ") + quoted(cell.value) + L" does not fit the cell of " + cell.name +
                      L" (" + typeName(cell.valueType) + L")");
        }
      }
      return fail(L"the values cannot be written into the sheet");
    }
  }
  Hd_FunctionTimer timer(gWkSreplaceGenVars);
  // General variables are replaced only after the macro values are written into the sheet.
  return replaceGenVars();
}

Acad::ErrorStatus GvCalcWk::calcAndStore(const GvDlgStandardsData& data) {
  {
    Hd_FunctionTimer timer(gCalcMain);
    // calculate has already recorded its reason.
    if (calculate() != Acad::eOk) return Acad::eInvalidInput;
    if (varCells.getValuesFromWk(*this) != Acad::eOk) return fail(L"the outputs cannot be read from the sheet");
  }
  Hd_FunctionTimer timer(gSetToMacro);
  varCells.setToMacro(data);
  return Acad::eOk;
}

Acad::ErrorStatus GvCalcWk::initFromCells(const GvDlgStandardsData& data) {
  Hd_FunctionTimer timer(gGetFromVars);
  genVarNames = data.genVarNames;
  genVarValues = data.genVarValues;
  // Each scan starts by clearing argumentOf_, so it is refilled below for the cells of this scan.
  if (scanVarCells() != Acad::eOk) return Acad::eInvalidInput;
  const GvVarCells& given = data.cells;
  const SheetPin pin(*this);
  // One entry per variable cell; a Local keeps -1.
  argumentOf_.assign(static_cast<size_t>(varCells.length()), -1);
  int locals = 0;
  for (int i = 0; i < varCells.length(); ++i) {
    GvVarCell& cell = varCells[i];
    if (cell.isLocal()) {
      ++locals;
      // Emptied in the sheet too, as in macro mode: an unassigned Local reads as blank.
      cell.setValueFromText(*this, Hd_String());
      continue;
    }
    // Non-Local cells pair with the caller's cells by position. With cells In a, In b, Local t,
    // Out r and three given cells, r takes k = 3 - 1 = 2, and argumentOf_ becomes [0, 1, -1, 2].
    const int k = i - locals;
    // Too few given cells fails at the first uncovered variable; extra given cells are left
    // unused.
    if (k >= given.length()) {
      return fail(Hd_String(L"the sheet takes more values than the ") + Hd_String(given.length()) +
                  L" given: none for " + cell.name);
    }
    const GvVarCell& arg = given[k];
    argumentOf_[static_cast<size_t>(i)] = k;
    // calcToCells writes an Output back into cells[k], so it must not come from the caller's
    // Input.
    if (cell.isOutput() && arg.isInput()) {
      return fail(Hd_String(L"the Output ") + cell.name + L" is fed by the Input " + arg.name + L" of the caller");
    }
    if (cell.setValueFromOther(*this, arg) != Acad::eOk) {
      return fail(Hd_String(L"the value ") + quoted(arg.value) + L" does not fit the cell of " + cell.name + L" (" +
                  typeName(cell.valueType) + L")");
    }
  }
  return replaceGenVars();
}

Acad::ErrorStatus GvCalcWk::calcToCells(GvVarCells& cells) {
  {
    Hd_FunctionTimer timer(gCalcChild);
    if (calculate() != Acad::eOk) return Acad::eInvalidInput;
  }
  Hd_FunctionTimer timer(gSetToVars);
  // The map is used only while it still matches varCells in size; initFromCells fills it, and
  // removeDuplicates removes entries in step with the cells.
  const bool known = argumentOf_.size() == static_cast<size_t>(varCells.length());
  int locals = 0;
  for (int i = 0; i < varCells.length(); ++i) {
    const GvVarCell& cell = varCells[i];
    if (cell.isLocal()) {
      ++locals;
      continue;
    }
    // The cell the value came from; counting places again would be off by every duplicate
    // removed before this cell.
    const int k = known ? argumentOf_[static_cast<size_t>(i)] : i - locals;
    // Inputs are passed over; only Outputs go back, and only their value is copied.
    if (!cell.isOutput()) continue;
    if (k >= cells.length()) return fail(Hd_String(L"no caller's cell for the Output ") + cell.name);
    cells[k].value = cell.value;
  }
  return Acad::eOk;
}

// ---- calculating ------------------------------------------------------------------------------

Acad::ErrorStatus GvCalcWk::calculate() {
  {
    Hd_FunctionTimer timer(gRegisterFuntions);
    grid::Sheet* sheet = GetSheet();
    // Registration runs on every calculate, before any equation, and a missing sheet fails it too.
    if (sheet == nullptr || !wk::registerCustomFunctions(*sheet, [this](const Hd_String& text) { notice(text); }) ||
        !registerFromTable(*sheet)) {
      return fail(L"the custom functions cannot be registered");
    }
  }
  {
    Hd_FunctionTimer timer(gFindDuplicates);
    // The name index meets every duplicate; only then the core's finder names them.
    if (!indexNames()) {
      removeDuplicates();
      indexNames();
    }
  }
  Hd_FunctionTimer timer(gCalcCells);
  // Calc is required here and not at scan time; finding it reads the sheet again.
  const int start = sectionStart(L"Calc");
  if (start < 0) return fail(Hd_String(L"the sheet ") + fileName + L" has no Calc section");
  // Built after duplicate removal, so the references match the final varCells.
  prepareNames();
  // Every equation works on the sheet; a child call lifts the pin while it runs.
  const SheetPin pin(*this);
  const grid::Sheet* sh = sheet();
  if (sh == nullptr) return fail(L"the sheet is not loaded");
  // Empty cells hold no equation: only cells with content are visited, in row order.
  for (int col = 0, row = start; sh->nextCellWithContent(col, row);) calcCell(col, row);
  return Acad::eOk;
}

// The message is shown regardless of the diagnostics switch.
void GvCalcWk::removeDuplicates() {
  Hd_StringArray names;
  for (int i = 0; i < varCells.length(); ++i) names.append(varCells[i].name);
  Hd_Array<int> duplicates;
  getDuplicates(names, false, duplicates);
  if (duplicates.isEmpty()) return;
  Hd_StringArray duplicateNames;
  for (int i : duplicates) duplicateNames.append(names[i]);
  const Hd_String text = Hd_String(L"There were duplicate variable names found in the standards file ") + fileName +
                         L".\nThe duplicates will be ignored. Please correct this file.\n" +
                         L"Duplicate variable names:\n\n" + arrToStr(duplicateNames, L"\n");
  MessageBoxW(m_hWnd, text.c_str(), kDuplicateCaption, MB_OK | MB_ICONEXCLAMATION);
  const bool known = argumentOf_.size() == static_cast<size_t>(varCells.length());
  // Removal runs from the last listed index backwards, so for an ascending list the indices still
  // to be removed keep pointing at the same cells.
  for (int i = duplicates.length() - 1; i >= 0; --i) {
    varCells.removeAt(duplicates[i]);
    // argumentOf_ loses the same entries, keeping calcToCells pointed at the right caller cells.
    if (known) argumentOf_.erase(argumentOf_.begin() + duplicates[i]);
  }
}

// For names "W" and "Len" the result is foldedNames_ "wlen" with starts [0, 1].
bool GvCalcWk::indexNames() {
  // The lower-case names one after the other, each found by its variable's number.
  const std::size_t n = static_cast<std::size_t>(varCells.length());
  foldedNames_.clear();
  foldedStarts_.clear();
  foldedStarts_.reserve(n + 1);
  nameIndex_.clear();
  nameIndex_.reserve(n);
  bool unique = true;
  for (int i = 0; i < varCells.length(); ++i) {
    foldedStarts_.push_back(static_cast<std::uint32_t>(foldedNames_.size()));
    for (wchar_t c : varCells[i].name.str()) foldedNames_.push_back(win::toLower(c));
    // emplace comes first in the `&&`, so every name is offered to the index even after a
    // duplicate has been found; a duplicate leaves the earlier variable indexed.
    unique = nameIndex_.emplace(foldedName(i), i, [this](int k) { return foldedName(k); }).second && unique;
  }
  return unique;
}

std::wstring_view GvCalcWk::foldedName(int i) const {
  const std::size_t k = static_cast<std::size_t>(i);
  // The last name runs to the end of the buffer: in "wlen" with starts [0, 1], name 1 is "len".
  const std::size_t end = k + 1 < foldedStarts_.size() ? foldedStarts_[k + 1] : foldedNames_.size();
  return std::wstring_view(foldedNames_).substr(foldedStarts_[k], end - foldedStarts_[k]);
}

void GvCalcWk::prepareNames() {
  const size_t n = static_cast<size_t>(varCells.length());
  {
    Hd_FunctionTimer timer(gCalcCellGetVarNames);
    // Sized for one entry per variable before the names are added.
    references_.reset(n);
  }
  {
    // Every name finds its own cell: the duplicates are gone, so none is dropped.
    Hd_FunctionTimer timer(gCalcCellGetVarCoordName);
    for (int i = 0; i < varCells.length(); ++i) {
      // The column's letters (getAlfabet) and the row.
      wchar_t buf[32];
      wchar_t* end = buf + sizeof buf / sizeof buf[0];
      wchar_t* p = end;
      // Digits are written backwards from the end of the buffer; the `p == end` test still writes
      // one digit for row 0.
      for (int row = varCells[i].row; p == end || row > 0; row /= 10) *--p = static_cast<wchar_t>(L'0' + row % 10);
      // Letters are a base-26 numbering with no zero digit: column 28 with row 5 gives "AB5",
      // column 26 gives "Z", and column 0 adds no letter.
      for (int col = varCells[i].column; col > 0; col = (col - 1) / 26) *--p = static_cast<wchar_t>(L'A' + (col - 1) % 26);
      references_.add(varCells[i].name.str(), std::wstring_view(p, static_cast<std::size_t>(end - p)));
    }
  }
  Hd_FunctionTimer timer(gCalcCellGetVarCoords);
  // The replacer is indexed only after every name has been added.
  references_.index();
}

// Letter case is ignored by lowering a copy kept in the mutable folded_. A negative result means
// the name is not a variable, as every caller tests.
int GvCalcWk::findVar(std::wstring_view name) const {
  folded_.resize(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) folded_[i] = win::toLower(name[i]);
  return nameIndex_.find(folded_, [this](int k) { return foldedName(k); });
}

bool GvCalcWk::calcCell(int col, int row) {
  // The cell's text is read into a text kept from equation to equation.
  Hd_String& text = equationText_;
  // Empty or unreadable cells count as success, so they are not reported.
  if (!getCellText(col, row, text, 3) || text.isEmpty()) return true;
  Hd_EvaluationObserver* observer = hd::evaluationObserver();
  Hd_EquationReport report;
  report.row = row;

  // The name and the expression are views of the text. The steps are timed one after the other,
  // one clock reading between two steps.
  std::wstring_view name;
  std::wstring_view expression;
  bool hasEquals = false;
  Hd_StepTimer steps;
  {
    steps.step(gCalcCellSplitSymbol);
    const std::wstring_view all = text.str();
    // The split is at the first "=", so "x = IF(a=1,2,3)" gives the name "x " and the expression "
    // IF(a=1,2,3)".
    const std::size_t equals = all.find(L'=');
    hasEquals = equals != std::wstring_view::npos;
    if (hasEquals) {
      name = all.substr(0, equals);
      expression = all.substr(equals + 1);
    } else {
      expression = all;
    }
    // Only the name is trimmed here; calcFormula trims the expression.
    name = trimmedView(name);
  }
  int target = -1;
  steps.step(gCalcCellFindVarCell);
  if (hasEquals) target = findVar(name);
  steps.step(gCalcCellFindFunctions);
  // A case-sensitive substring test anywhere in the expression; a child call ignores any target
  // named before the "=".
  const bool child = expression.find(std::wstring_view(kCallChild)) != std::wstring_view::npos;
  if (child) {
    steps.step(gCalcCellCalcNativeFunctions);
    {
      // The pin is lifted while the child sheet runs and held again when this block ends.
      const SheetUnpin unpin(*this);
      report.ok = callChild(Hd_String(expression), kCallChild) == Acad::eOk;
    }
    if (report.ok) {
      report.value = childResult_;
    } else {
      // callChild's reason is read from failure_, which it has just set.
      report.reason = Hd_String(kCallChild) + L": " + failure_;
    }
    steps.finish();
  } else if (target < 0) {
    steps.finish();
    report.reason = hasEquals ? quoted(Hd_String(name)) + L" is not a variable of this sheet"
                              : Hd_String(L"no \"=\" and no CallChild: the cell assigns nothing");
  } else {
    report.ok = calcFormula(col, row, target, expression, report, observer != nullptr, steps);
    steps.finish();
  }
  if (observer != nullptr) {
    // A negative depth is reported as 0.
    report.depth = std::max(wk::evaluationDepth(), 0);
    report.fileName = fileName;
    report.column = col;
    report.equation = text;
    observer->equation(report);
  }
  // The dialog receives the trimmed expression, not the raw one.
  if (!report.ok) equationFailed(report, Hd_String(name), Hd_String(trimmedView(expression)));
  return report.ok;
}

bool GvCalcWk::calcFormula(int col, int row, int target, std::wstring_view expression, Hd_EquationReport& report,
                           bool observed, Hd_StepTimer& steps) {
  const GvVarCell& variable = varCells[target];
  Hd_String& formula = formula_;
  // The expression is copied into a reused buffer, trimmed, and its variable names are then turned
  // into cell references.
  formula.str().assign(trimmedView(expression));
  steps.step(gCalcCellCalcFunctionsPrepare);
  {
    // The cell is typed before the formula is written: a text cell for a String target, otherwise
    // a number cell with kNumberDecimals.
    const bool typed = variable.valueType == GvString ? setTextCell(col, row, col, row)
                                                      : setNumberCell(col, row, col, row, kNumberDecimals);
    {
      Hd_FunctionTimer replacing(gCalcCellReplaceVariables);
      references_.replace(formula);
    }
    if (observed) report.formula = formula;  // copied only for an observer, who alone reads it
    if (!typed) {
      report.reason = L"the Calc cell cannot take the variable's type";
      return false;
    }
    // Writing the formula computes it at once (automatic recalculation is off); the grid's own
    // error text explains a refusal.
    if (!setCellFormula(col, row, formula, true)) {
      grid::Sheet* sheet = this->sheet();
      report.reason = Hd_String(L"the formula cannot be written: ") +
                      Hd_String(sheet != nullptr ? sheet->lastFormulaError() : std::wstring());
      return false;
    }
  }
  steps.step(gCalcCellCalcFunctions);
  grid::Value& result = result_;
  grid::Sheet* sheet = this->sheet();
  // An error value fails the equation only when getValue succeeds; otherwise the cell's text is
  // read as usual.
  if (sheet != nullptr && sheet->getValue(col, row, result) && result.isError()) {
    report.reason = Hd_String(L"the formula computes ") + Hd_String(std::wstring(grid::errorText(result.error)));
    return false;
  }
  Hd_String& value = value_;
  if (!getCellText(col, row, value, 3)) {
    report.reason = L"the formula's value cannot be read";
    return false;
  }
  // The formula's text, not the grid value, becomes the variable's value.
  if (!storeValue(target, value)) {
    report.reason = Hd_String(L"the value ") + quoted(value) + L" does not fit the cell of " + variable.name + L" (" +
                    typeName(variable.valueType) + L")";
    return false;
  }
  if (observed) report.value = value;
  return true;
}

bool GvCalcWk::storeValue(int index, const Hd_String& value) {
  // On failure the variable keeps its value.
  return varCells[index].storeValue(*this, value) == Acad::eOk;
}

void GvCalcWk::equationFailed(const Hd_EquationReport& report, const Hd_String& name, const Hd_String& expression) {
  // Nothing is shown with the diagnostics switch off; report.row is the Calc cell's row.
  if (!gSettings.current.sheetDiagnostics) return;
  Hd_String text = L"The following equation failed:\n";
  if (!name.isEmpty()) text += name + L" = ";
  text += expression + L"\n" + L"Spreadsheet : " + fileName + L" (line: " + Hd_String(report.row) + L")\n" +
          L"Here's a tip for finding the cause :\n" +
          L"If this equation contains variable names, then the translator does not know the value of the variable. "
          L"Make sure the variable exists either in input, output, local declarations or among the gen_ variables.";
  MessageBoxW(m_hWnd, text.c_str(), wk::kDiagnosticsCaption, MB_OK | MB_ICONEXCLAMATION);
}

// ---- child sheets -----------------------------------------------------------------------------

namespace {

// The child's file: as given, beside the calling sheet, then in the standards folders.
bool resolveChild(const Hd_String& name, const Hd_String& parentFile, Hd_String& path) {
  // Leading backslashes are dropped only for joining to the parent's folder; the other candidates
  // use the name as given.
  Hd_String bare = name;
  while (bare.startsWith(L"\\")) bare = bare.substr(1);
  const Hd_String standards = gSettings.libDir + L"Connection Standards\\";
  const Hd_String candidates[] = {name,
                                  parentFile.folder() + bare,
                                  standards + name,
                                  standards + L"Childs\\" + name,
                                  standards + L"Data\\" + name,
                                  standards + L"Parents\\" + name};
  // The first existing candidate wins, in the order listed; an empty candidate is skipped.
  for (const Hd_String& candidate : candidates) {
    if (!candidate.isEmpty() && win::fileExists(candidate.str())) {
      path = candidate;
      return true;
    }
  }
  return false;
}

}  // namespace

Acad::ErrorStatus GvCalcWk::callChild(const Hd_String& equation, const Hd_String& functionName) {
  const int at = equation.find(functionName);
  // The arguments run from the first "(" after the function name to the first ")" after that.
  const int open = at < 0 ? -1 : equation.findChar(L'(', at + functionName.length());
  const int close = open < 0 ? -1 : equation.findChar(L')', open + 1);
  if (close < 0) return fail(Hd_String(L"the call needs its arguments in parentheses"));
  Hd_StringArray items;
  // `CallChild("Plate.gvs", t, w)` gives the items "Plate.gvs" in quotes, t and w.
  strToArr(equation.substr(open + 1, close - open - 1), L",", items);
  for (Hd_String& item : items) item = trimmed(item);
  if (items.length() < 2) return fail(L"the call needs a sheet and at least one variable");

  Hd_String child = items[0];
  // One quote is removed at each end, if present.
  if (child.startsWith(L"\"")) child = child.substr(1);
  if (child.endsWith(L"\"")) child = child.left(child.length() - 1);
  Hd_String path;
  if (!resolveChild(child, fileName, path)) return fail(Hd_String(L"the child sheet ") + child + L" does not exist");

  GvDlgStandardsData record;
  record.mode = GvDlgStandardsData::kCellMode;
  record.fileName = path;
  record.genVarNames = genVarNames;
  record.genVarValues = genVarValues;
  for (int i = 1; i < items.length(); ++i) {
    const int index = findVar(items[i].str());
    if (index < 0) return fail(quoted(items[i]) + L" is not a variable of this sheet");
    // Arguments are copies of this sheet's cells with the position zeroed; the child pairs them
    // with its own cells by order.
    GvVarCell argument = varCells[index];
    argument.column = 0;
    argument.row = 0;
    record.cells.append(argument);
  }
  // These checks run after the arguments are built, so an unknown variable is reported first.
  if (wk::sameFile(path, fileName)) return fail(L"a sheet cannot call itself");
  // A sheet further up the chain would call itself again, without end.
  if (wk::isBeingEvaluated(path)) return fail(Hd_String(L"the sheet ") + path + L" is already being evaluated");
  // Each level holds a sheet and its grid; a chain far deeper than any standard would exhaust the
  // stack.
  if (wk::evaluationDepth() >= wk::kMaxChildDepth) {
    return fail(Hd_String(L"child sheets are nested deeper than ") + Hd_String(std::to_wstring(wk::kMaxChildDepth)) +
                L" levels");
  }

  // When it returns, record.cells holds the values the child wrote back.
  if (!StartDlgStandardsWk(record)) return fail(Hd_String(L"the evaluation of the child sheet ") + path + L" failed");

  // Reset only once the child has run, so a failed call leaves the previous text in place.
  childResult_ = Hd_String();
  for (int i = 0; i < record.cells.length(); ++i) {
    const GvVarCell& returned = record.cells[i];
    // The returned cells are the arguments that were sent, so the Output test is on this sheet's
    // own declaration.
    if (!returned.isOutput()) continue;
    const int index = findVar(returned.name.str());
    if (index < 0) return fail(quoted(returned.name) + L" is not a variable of this sheet");
    if (varCells[index].isInput()) return fail(Hd_String(L"the child's result ") + returned.name + L" is an Input");
    if (!storeValue(index, returned.value)) {
      return fail(Hd_String(L"the value ") + quoted(returned.value) + L" does not fit the cell of " + returned.name);
    }
    if (!childResult_.isEmpty()) childResult_ += L", ";
    // Builds e.g. "r = 12.5, s = 3", which calcCell reports as the equation's value.
    childResult_ += returned.name + L" = " + returned.value;
  }
  return Acad::eOk;
}

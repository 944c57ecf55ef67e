// The sheet's contents: sizes, the four views, writes, types, tags and registrations.
#include "platform/grid/sheet.h"

#include <climits>

#include "platform/grid/formula/functions.h"
#include "platform/grid/formula/parser.h"
#include "platform/grid/formula/render.h"
#include "platform/grid/number.h"
#include "platform/grid/sheet_impl.h"
#include "platform/win/text.h"

namespace grid {

std::wstring LoadError::text() const {
  if (line <= 0) return message;
  return L"line " + std::to_wstring(line) + L": " + message;
}

// Only the automatic-recalculation and drawing switches are set here; reset builds a fresh Impl
// through this constructor, so these defaults return on every reset.
Sheet::Impl::Impl(Sheet* s) : self(s) {
  switches[kSwitchAutoCalc] = true;
  switches[kSwitchDrawing] = true;
}

// kAll is rewritten in place to 0 before the bounds check, so (c, kAll) becomes the header cell
// (c, 0); col and row stay rewritten even when the result is false.
bool Sheet::Impl::normalise(int& col, int& row) const {
  if (col == kAll) col = 0;
  if (row == kAll) row = 0;
  return inSheet(col, row);
}

// kAll at either end of an axis widens that whole axis to 1..max; reversed ends are then swapped,
// so columns 5..2 become 2..5. Column or row 0 passes the check, so a block may include a header
// line.
bool Sheet::Impl::resolveBlock(const Block& in, Block& out) const {
  out = in;
  if (in.col1 == kAll || in.col2 == kAll) {
    out.col1 = 1;
    out.col2 = maxCols;
  }
  if (in.row1 == kAll || in.row2 == kAll) {
    out.row1 = 1;
    out.row2 = maxRows;
  }
  if (out.col1 > out.col2) std::swap(out.col1, out.col2);
  if (out.row1 > out.row2) std::swap(out.row1, out.row2);
  return out.col1 >= 0 && out.row1 >= 0 && out.col2 <= maxCols && out.row2 <= maxRows && out.col1 <= out.col2 &&
         out.row1 <= out.row2;
}

// Returns the index of an equal type in `types`, appending a new one when none matches; appending
// leaves earlier indices unchanged. The size check keeps the cached lastType from being used after
// the table has been replaced.
std::uint32_t Sheet::Impl::internType(const CellType& t) {
  // Cells are typed in runs of the same type: the type found last is tried first.
  if (lastType < types.size() && types[lastType] == t) return lastType;
  for (std::size_t i = 0; i < types.size(); ++i) {
    if (types[i] == t) return lastType = static_cast<std::uint32_t>(i);
  }
  types.push_back(t);
  return lastType = static_cast<std::uint32_t>(types.size() - 1);
}

// Unlike internType there is no cache: every call scans all styles.
std::uint32_t Sheet::Impl::internStyle(const CellStyle& s) {
  for (std::size_t i = 0; i < styles.size(); ++i)
    if (styles[i] == s) return static_cast<std::uint32_t>(i);
  styles.push_back(s);
  return static_cast<std::uint32_t>(styles.size() - 1);
}

namespace {

// A value as text (formula::toText) into `out`, its storage reused.
void valueToText(const Value& v, std::wstring& out) {
  // Each case returns; the clear after the switch covers a kind value outside the listed
  // enumerators.
  switch (v.kind) {
    case ValueKind::Blank: out.clear(); return;
    case ValueKind::Number: formatGeneral(v.number, out); return;
    case ValueKind::Boolean: out.assign(v.number != 0 ? L"TRUE" : L"FALSE"); return;
    case ValueKind::Text: out.assign(v.text); return;
    case ValueKind::Error: out.assign(errorText(v.error)); return;
  }
  out.clear();
}

}  // namespace

// A null cell reads as "". Entered text wins only for cells without a formula; writeData stores it
// when the general-format text of a typed number differs from what was typed.
void Sheet::Impl::dataText(const Cell* c, std::wstring& out) const {
  if (!c) {
    out.clear();
    return;
  }
  if (!c->formula && c->extra && c->extra->hasEntered) {
    out.assign(c->extra->entered);
    return;
  }
  valueToText(c->value, out);
}

// Header cells show their stored data; without any, row 0 shows the column letters and column 0
// the row number, while the corner (0, 0) stays "". A body cell that was never allocated still has
// a type through typeOf(nullptr), so an empty check box reads "0".
void Sheet::Impl::valueText(int col, int row, const Cell* c, std::wstring& out) const {
  if (row == 0 || col == 0) {
    dataText(c, out);
    if (!out.empty()) return;
    if (row == 0 && col > 0) out = columnLetters(col);
    else if (col == 0 && row > 0) out = std::to_wstring(row);
    return;
  }
  if (!c) {
    out.assign(typeOf(c).kind == CellKind::CheckBox ? L"0" : L"");
    return;
  }
  const CellType& t = typeOf(c);
  const Value& v = c->value;
  if (t.kind == CellKind::Number && v.kind == ValueKind::Number) {
    formatFixed(v.number, t.decimals, false, out);
    return;
  }
  // A check box without a formula reads "1" only when its data is exactly "1"; any other data,
  // including "", reads "0".
  if (t.kind == CellKind::CheckBox && !c->formula) {
    dataText(c, out);
    out.assign(out == L"1" ? L"1" : L"0");
    return;
  }
  valueToText(v, out);
}

// Both wrappers return a new string each call; the out-parameter forms reuse the caller's storage.
std::wstring Sheet::Impl::dataText(int, int, const Cell* c) const {
  std::wstring out;
  dataText(c, out);
  return out;
}

std::wstring Sheet::Impl::valueText(int col, int row, const Cell* c) const {
  std::wstring out;
  valueText(col, row, c, out);
  return out;
}

// Every content change also passes through lookChanged, so it also asks for a repaint.
void Sheet::Impl::touched() {
  changesMade = true;
  lookChanged();
}

// While drawing is off only the pending flag is set; setSwitch calls the sink once when drawing is
// switched on again.
void Sheet::Impl::lookChanged() {
  if (!switches[kSwitchDrawing]) {
    repaintPending = true;
    return;
  }
  if (repaintSink) repaintSink();
}

// An existing formula is unlinked from the graph first, so the cell stops depending on its old
// precedents. Without entered text the extra block is freed only when it holds no tag, so a tag
// survives a plain write.
void Sheet::Impl::storeValue(int col, int row, Value v, const std::wstring* entered) {
  Cell& c = store.at(col, row);
  if (c.formula) removeFormula(col, row, c);
  c.value = std::move(v);
  if (entered) {
    if (!c.extra) c.extra = std::make_unique<CellExtra>();
    c.extra->entered = *entered;
    c.extra->hasEntered = true;
  } else if (c.extra) {
    c.extra->hasEntered = false;
    c.extra->entered.clear();
    if (c.extra->tag.empty()) c.extra.reset();
  }
  touched();
  afterChange(col, row);
}

// The graph is unlinked while the formula still exists, because unlink is given that formula.
void Sheet::Impl::removeFormula(int col, int row, Cell& c) {
  graph.unlink(cellKey(col, row), c.formula);
  c.formula.reset();
}

// Drops the tag along with the value and entered text; type and style stay and the cell stays
// allocated. Neither touched nor dependents are handled here: clearBlock does both for each
// cleared cell.
void Sheet::Impl::clearCellContent(int col, int row) {
  Cell* c = store.find(col, row);
  if (!c) return;
  if (c->formula) removeFormula(col, row, *c);
  c->value = Value{};
  c->extra.reset();
}

// The customFunction callback reports the argument counts of a registered function, letting the
// parser check calls to it; an unregistered name returns false.
formula::ParseOptions Sheet::Impl::parseOptions(int col, int row, formula::RefStyle st, bool allowUnknown) {
  formula::ParseOptions o;
  o.style = st;
  o.col = col;
  o.row = row;
  o.allowUnknownFunctions = allowUnknown;
  o.customFunction = [this](std::wstring_view name, int& mn, int& mx) {
    const auto it = functions.find(name);
    if (it == functions.end()) return false;
    mn = it->second->minArgs;
    mx = it->second->maxArgs;
    return true;
  };
  return o;
}

// Compile errors are written into formulaError, which setFormula clears before calling this.
formula::ProgramPtr Sheet::Impl::compileShared(std::wstring_view text, int col, int row, formula::RefStyle st,
                                               bool allowUnknown) {
  return formula::compileShared(text, parseOptions(col, row, st, allowUnknown), formulaError, compiling);
}

// Order matters: the old formula is unlinked, entered text is dropped (the tag stays), the value
// is blanked, and the new program is linked into the graph before the cell and its dependents are
// marked dirty. During an evaluation it stops there and the cells are computed afterwards; with
// auto-calc every dirty cell is computed, otherwise only this cell and only when `compute`
// (setFormula's rebuild) is set.
bool Sheet::Impl::installFormula(int col, int row, formula::ProgramPtr program, bool compute) {
  Cell& c = store.at(col, row);
  if (c.formula) removeFormula(col, row, c);
  if (c.extra) {
    c.extra->hasEntered = false;
    c.extra->entered.clear();
  }
  c.value = Value{};
  c.formula.install(std::move(program));
  const CellKey key = cellKey(col, row);
  graph.link(key, c.formula);
  markDirty(key, c);
  markDependentsDirty(col, row);
  touched();
  if (evaluating > 0) return true;  // computed after the current evaluation
  if (switches[kSwitchAutoCalc]) computeDirty();
  else if (compute) computeCell(key, false);
  return true;
}

// ---- Sheet ----------------------------------------------------------------------------------

Sheet::Sheet() : impl_(std::make_unique<Impl>(this)) {}
Sheet::~Sheet() = default;

// Only the event and repaint sinks move into the fresh Impl; registrations, switches and contents
// return to constructor defaults. Drawing is on in the fresh Impl, so lookChanged calls the
// repaint sink at once.
bool Sheet::reset() {
  if (!impl_->canRestructure()) return false;
  auto fresh = std::make_unique<Impl>(this);
  fresh->eventSink = std::move(impl_->eventSink);
  fresh->repaintSink = std::move(impl_->repaintSink);
  impl_ = std::move(fresh);
  impl_->lookChanged();
  return true;
}

int Sheet::maxCols() const { return impl_->maxCols; }
int Sheet::maxRows() const { return impl_->maxRows; }

namespace {

// Drops contents and look of the cells of a block beyond the new size; cells other formulas
// read stay allocated (empty) so that their links remain.
void dropCells(Sheet::Impl& s, int c1, int r1, int c2, int r2) {
  // Only cells whose value was not blank are recorded; their dependents are marked once the whole
  // block has been walked. Type and style go back to 0 as well.
  std::vector<std::pair<int, int>> changed;
  s.store.forEachInBlock(c1, r1, c2, r2, [&](int c, int r, Cell& cell) {
    if (cell.formula) s.removeFormula(c, r, cell);
    if (!cell.value.isBlank()) changed.emplace_back(c, r);
    cell.value = Value{};
    cell.extra.reset();
    cell.type = 0;
    cell.style = 0;
  });
  for (const auto& [c, r] : changed) s.markDependentsDirty(c, r);
}

// Spans whose origin lies beyond the new size are removed; the others are cut to fit, and one that
// shrinks to a single cell is dropped. A span at column 8, four columns wide, with maxCols 9 keeps
// min(4, 9 - 8 + 1) = 2 columns.
void clipSpans(Sheet::Impl& s) {
  auto& spans = s.layout.spans;
  std::vector<Span> kept;
  for (Span sp : spans) {
    if (sp.col > s.maxCols || sp.row > s.maxRows) continue;
    sp.cols = std::min(sp.cols, s.maxCols - sp.col + 1);
    sp.rows = std::min(sp.rows, s.maxRows - sp.row + 1);
    if (sp.cols * sp.rows > 1) kept.push_back(sp);
  }
  spans.swap(kept);
}

// The inner max(1, ...) keeps the active cell at 1 even when the sheet shrinks to 0 columns or
// rows. The selection's far edges are cut and the selection is cleared once it becomes empty.
void clampState(Sheet::Impl& s) {
  s.activeCol = std::max(1, std::min(s.activeCol, std::max(1, s.maxCols)));
  s.activeRow = std::max(1, std::min(s.activeRow, std::max(1, s.maxRows)));
  if (s.selection) {
    Block& b = *s.selection;
    b.col2 = std::min(b.col2, s.maxCols);
    b.row2 = std::min(b.row2, s.maxRows);
    if (b.col1 > b.col2 || b.row1 > b.row2) s.selection.reset();
  }
}

}  // namespace

// A pending edit is committed before any cells are dropped. Shrinking drops every cell right of
// `cols`, header row 0 included, and erases widths whose key is above `cols` (upper_bound);
// growing only raises the count. Dropped cells make their dependents dirty, hence the recompute
// with auto-calc on.
bool Sheet::setMaxCols(int cols) {
  Impl& s = *impl_;
  if (cols < 0 || cols > kMaxCols || !s.canRestructure()) return false;
  if (s.editing) s.finishEdit(true);
  if (cols < s.maxCols) {
    dropCells(s, cols + 1, 0, INT_MAX, INT_MAX);
    s.layout.columnWidths.erase(s.layout.columnWidths.upper_bound(cols), s.layout.columnWidths.end());
  }
  s.maxCols = cols;
  clipSpans(s);
  clampState(s);
  s.touched();
  if (s.switches[kSwitchAutoCalc]) s.computeDirty();
  return true;
}

// Same steps as setMaxCols, applied to rows: cells below `rows`, header column 0 included, and
// their heights are dropped.
bool Sheet::setMaxRows(int rows) {
  Impl& s = *impl_;
  if (rows < 0 || rows > kMaxRows || !s.canRestructure()) return false;
  if (s.editing) s.finishEdit(true);
  if (rows < s.maxRows) {
    dropCells(s, 0, rows + 1, INT_MAX, INT_MAX);
    s.layout.rowHeights.erase(s.layout.rowHeights.upper_bound(rows), s.layout.rowHeights.end());
  }
  s.maxRows = rows;
  clipSpans(s);
  clampState(s);
  s.touched();
  if (s.switches[kSwitchAutoCalc]) s.computeDirty();
  return true;
}

// ---- Cell text ------------------------------------------------------------------------------

int Sheet::textLength(int col, int row, int view) const {
  std::wstring t;
  if (!getText(col, row, view, t)) return -1;
  return static_cast<int>(t.size());
}

// Views 0 to 2 have their own cases, so the default handles only view 3. The formula view is
// rendered from the compiled program in the current reference style rather than from stored text.
bool Sheet::getText(int col, int row, int view, std::wstring& out) const {
  out.clear();
  const Impl& s = *impl_;
  if (!s.normalise(col, row) || view < 0 || view > 3) return false;
  const Cell* c = s.store.find(col, row);
  switch (view) {
    case kViewData: s.dataText(c, out); break;
    case kViewFormula:
      if (c && c->formula) out = formula::render(*c->formula.program(), s.style(), col, row);
      break;
    case kViewTag:
      if (c && c->extra) out = c->extra->tag;
      break;
    default: s.valueText(col, row, c, out); break;
  }
  return true;
}

// An empty text stores a blank value, which also clears any entered text. Header cells always
// store text. For a general or number cell the number comes from `number` when the caller already
// parsed it, else from parseNumber. A number cell rejects out-of-range values and stores the value
// rounded with roundDecimal unless the text is already within its decimals. A general cell keeps
// the typed text as entered only when the general-format text of the number differs from it.
bool Sheet::Impl::writeData(int col, int row, const Cell* existing, std::wstring_view text, const double* number) {
  if (text.empty()) {
    storeValue(col, row, Value{}, nullptr);
    return true;
  }
  if (row == 0 || col == 0) {
    storeValue(col, row, Value::ofText(std::wstring(text)), nullptr);
    return true;
  }
  const CellType& type = typeOf(existing);
  double x = 0;
  if ((type.kind == CellKind::General || type.kind == CellKind::Number) &&
      (number != nullptr ? (x = *number, true) : parseNumber(text, x))) {
    if (type.kind == CellKind::Number) {
      if (x < type.minimum || x > type.maximum) return false;
      // A plain decimal within the cell's decimals (such as the value view of a cell of this
      // type) is rounded already.
      const double rounded = isRoundedDecimal(text, type.decimals) ? x : roundDecimal(x, type.decimals, 0);
      storeValue(col, row, Value::ofNumber(rounded), nullptr);
      return true;
    }
    if (generalText(x).view() == text) {
      storeValue(col, row, Value::ofNumber(x), nullptr);
    } else {
      const std::wstring entered(text);
      storeValue(col, row, Value::ofNumber(x), &entered);
    }
    return true;
  }
  storeValue(col, row, Value::ofText(std::wstring(text)), nullptr);
  return true;
}

// Only formula cells are refused while evaluating; otherwise a data write over a formula removes
// it through storeValue.
bool Sheet::setData(int col, int row, std::wstring_view text) {
  Impl& s = *impl_;
  if (!s.normalise(col, row)) return false;
  const Cell* existing = s.store.find(col, row);
  if (s.evaluating > 0 && existing && existing->formula) return false;
  return s.writeData(col, row, existing, text, nullptr);
}

// Type checks apply only to body cells; header cells fall through to writeData. An empty text
// passes both checks and clears the cell.
bool Sheet::setValue(int col, int row, std::wstring_view text) {
  Impl& s = *impl_;
  if (!s.normalise(col, row)) return false;
  const Cell* existing = s.store.find(col, row);
  if (s.evaluating > 0 && existing && existing->formula) return false;
  const CellType& type = s.typeOf(existing);
  if (row > 0 && col > 0 && type.kind == CellKind::Number && !text.empty()) {
    // The number is read once, for the check and for the write.
    double x = 0;
    if (!parseNumber(text, x) || x < type.minimum || x > type.maximum) return false;
    return s.writeData(col, row, existing, text, &x);
  }
  if (row > 0 && col > 0 && type.kind == CellKind::CheckBox && text != L"1" && text != L"0" && !text.empty())
    return false;
  return s.writeData(col, row, existing, text, nullptr);
}

// formulaError is cleared first so lastFormulaError reports only this call. When compiling fails,
// installFormula is never reached and the cell keeps its contents.
bool Sheet::setFormula(int col, int row, std::wstring_view text, bool rebuild) {
  Impl& s = *impl_;
  s.formulaError.clear();
  if (!s.normalise(col, row) || col == 0 || row == 0) {
    s.formulaError = L"not a cell of the sheet";
    return false;
  }
  const Cell* existing = s.store.find(col, row);
  if (s.evaluating > 0 && existing && existing->formula) {
    s.formulaError = L"the cell's formula is being evaluated";
    return false;
  }
  formula::ProgramPtr program = s.compileShared(text, col, row, s.style(), false);
  if (!program) return false;
  return s.installFormula(col, row, std::move(program), rebuild);
}

// store.at allocates the cell even for an empty tag. Only changesMade is set: no repaint is
// requested and nothing is recomputed.
bool Sheet::setTag(int col, int row, std::wstring_view text) {
  Impl& s = *impl_;
  if (!s.normalise(col, row)) return false;
  Cell& c = s.store.at(col, row);
  if (!c.extra) c.extra = std::make_unique<CellExtra>();
  c.extra->tag = std::wstring(text);
  if (c.extra->tag.empty() && !c.extra->hasEntered) c.extra.reset();
  s.changesMade = true;
  return true;
}

std::wstring Sheet::lastFormulaError() const { return impl_->formulaError; }

// A cell that was never allocated reads as blank and still returns true.
bool Sheet::getValue(int col, int row, Value& out) const {
  out = Value{};
  int c = col, r = row;
  if (!impl_->normalise(c, r)) return false;
  if (const Cell* cell = impl_->store.find(c, r)) out = cell->value;
  return true;
}

bool Sheet::getNumber(int col, int row, double& out) const {
  out = 0;
  Value v;
  if (!getValue(col, row, v)) return false;
  return formula::toNumber(v, out) == ErrorCode::None;
}

// Header cells (row or column 0) are never reported.
void Sheet::forEachCellWithContent(const std::function<void(int col, int row)>& f) const {
  impl_->store.forEachRowMajor(impl_->maxCols, impl_->maxRows, [&](int c, int r, const Cell& cell) {
    if (c >= 1 && r >= 1 && cell.hasContent()) f(c, r);
  });
}

// The search starts one column right of `col` and at row max(row, 1); when nextAllocatedRow jumps
// past empty rows, the column restarts at 1. Starting at (0, 3) therefore tests (1, 3) first.
// Columns are read only up to the number of allocated columns.
bool Sheet::nextCellWithContent(int& col, int& row) const {
  const int maxCol = impl_->maxCols, maxRow = impl_->maxRows;
  int c = std::max(col, 0) + 1;
  for (int r = std::max(row, 1); r <= maxRow; ++r, c = 1) {
    const int next = impl_->store.nextAllocatedRow(r, maxCol, maxRow);
    if (next < 0) return false;
    if (next != r) {
      r = next;
      c = 1;
    }
    for (; c <= maxCol && c < impl_->store.allocatedCols(); ++c) {
      const Cell* cell = impl_->store.find(c, r);
      if (cell != nullptr && cell->hasContent()) {
        col = c;
        row = r;
        return true;
      }
    }
  }
  return false;
}

// kAll is normalised to 0 here too, so header cells can be queried.
bool Sheet::hasContent(int col, int row) const {
  int c = col, r = row;
  if (!impl_->normalise(c, r)) return false;
  const Cell* cell = impl_->store.find(c, r);
  return cell && cell->hasContent();
}

// Cells with a tag but no content are also cleared. The cells are collected first, then each is
// cleared and its dependents are marked dirty.
bool Sheet::clearBlock(const Block& block) {
  Impl& s = *impl_;
  Block b;
  if (!s.resolveBlock(block, b) || !s.canRestructure()) return false;
  std::vector<std::pair<int, int>> cleared;
  s.store.forEachInBlock(b.col1, b.row1, b.col2, b.row2, [&](int c, int r, Cell& cell) {
    if (cell.hasContent() || cell.extra) cleared.emplace_back(c, r);
  });
  for (const auto& [c, r] : cleared) {
    s.clearCellContent(c, r);
    s.markDependentsDirty(c, r);
  }
  s.touched();
  if (s.switches[kSwitchAutoCalc]) s.computeDirty();
  return true;
}

// ---- Cell types -----------------------------------------------------------------------------

bool Sheet::setCellType(const Block& block, const CellType& type) {
  Impl& s = *impl_;
  Block b;
  if (!s.resolveBlock(block, b)) return false;
  const std::uint32_t id = s.internType(type);
  for (int c = b.col1; c <= b.col2; ++c)
    for (int r = b.row1; r <= b.row2; ++r) {
      if (id == 0) {
        if (Cell* cell = s.store.find(c, r)) cell->type = 0;
      } else {
        s.store.at(c, r).type = id;
      }
    }
  s.touched();
  return true;
}

// A cell that was never allocated reports the type typeOf gives for a null cell.
bool Sheet::getCellType(int col, int row, CellType& out) const {
  int c = col, r = row;
  if (!impl_->normalise(c, r)) return false;
  out = impl_->typeOf(impl_->store.find(c, r));
  return true;
}

int Sheet::cellTypeCode(int col, int row) const {
  CellType t;
  return getCellType(col, row, t) ? typeCode(t) : -1;
}

// ---- Calculation settings -------------------------------------------------------------------

bool Sheet::setReferenceStyle(int style) {
  // Only 0, 1 and 2 are accepted; anything else leaves the style unchanged.
  if (style < 0 || style > 2) return false;
  impl_->refStyle = style;
  return true;
}

int Sheet::referenceStyle() const { return impl_->refStyle; }

// Accepts names of 1 to 64 characters that start with an ASCII letter and continue with letters,
// digits, '_' or '.', and counts with 0 <= minArgs <= maxArgs <= 255. The name is stored
// upper-cased, so isFunctionRegistered matches regardless of case. A built-in name or TRUE/FALSE
// is refused, and a second registration of the same name replaces the first.
bool Sheet::registerFunction(std::wstring_view name, int minArgs, int maxArgs, CustomFunction callback, unsigned flags) {
  if (name.empty() || name.size() > 64 || !callback || minArgs < 0 || maxArgs < minArgs || maxArgs > 255) return false;
  const wchar_t first = name[0];
  if (!((first >= L'A' && first <= L'Z') || (first >= L'a' && first <= L'z'))) return false;
  for (wchar_t ch : name) {
    const bool ok = (ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z') || (ch >= L'0' && ch <= L'9') ||
                    ch == L'_' || ch == L'.';
    if (!ok) return false;
  }
  std::wstring upper = win::toUpper(name);
  if (formula::findBuiltin(upper) >= 0 || upper == L"TRUE" || upper == L"FALSE") return false;
  auto reg = std::make_shared<Registration>();
  reg->name = upper;
  reg->minArgs = minArgs;
  reg->maxArgs = maxArgs;
  reg->callback = std::move(callback);
  reg->flags = flags;
  impl_->functions[upper] = std::move(reg);
  return true;
}

bool Sheet::isFunctionRegistered(std::wstring_view name) const {
  return impl_->functions.count(win::toUpper(name)) > 0;
}

bool Sheet::isEvaluating() const { return impl_->evaluating > 0; }

// ---- Switches -------------------------------------------------------------------------------

bool Sheet::setSwitch(int index, bool on) {
  Impl& s = *impl_;
  if (index < 0 || index >= kSwitchCount) return false;
  const bool was = s.switches[index];
  s.switches[index] = on;
  if (index == kSwitchDrawing && on && !was && s.repaintPending) {
    s.repaintPending = false;
    if (s.repaintSink) s.repaintSink();
  }
  if (index == kSwitchAutoCalc && on && !was && s.evaluating == 0) s.computeDirty();
  return true;
}

// An index outside 0..63 reads as off.
bool Sheet::switchOn(int index) const {
  return index >= 0 && index < kSwitchCount && impl_->switches[index];
}

}  // namespace grid

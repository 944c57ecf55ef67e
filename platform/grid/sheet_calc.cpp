// The sheet's calculation: stale marking, ordering by dependencies, cycles, custom functions.
//
// Invariant: a stale (dirty) formula's dependents are stale too, so marking stops at cells
// that are already stale and costs O(newly stale cells). Computing walks precedents with an
// explicit stack (never recursion per dependency): a cell is computed once all its stale
// precedents are; meeting a cell that is already on the stack closes a cycle, and every cell
// of that cycle gets #CIRC!. Each computation pass computes a cell at most once, so callbacks
// that write into the sheet cannot make it loop.
#include <algorithm>
#include <cmath>

#include "platform/grid/number.h"
#include "platform/grid/sheet_impl.h"

namespace grid {

namespace {

using Frame = EvalFrame;

// Stores a computed value. Values without text (numbers, errors, booleans, blanks) are copied
// field by field instead of going through the text's move.
void storeResult(Value& dst, Value&& v) {
  if (v.text.empty() && dst.text.empty()) {
    dst.kind = v.kind;
    dst.error = v.error;
    dst.number = v.number;
  } else {
    dst = std::move(v);
  }
}

// Computes `root`, a dirty formula cell, after its stale precedents.
void evaluateFrom(Sheet::Impl& s, CellKey root, Cell& rootCell) {
  std::vector<Frame>& stack = s.evalStack;
  stack.clear();
  stack.push_back(Frame{root, &rootCell});
  rootCell.formula.onStack = true;
  while (!stack.empty()) {
    Frame& fr = stack.back();
    const auto& refs = fr.cell->formula.program()->refs;
    bool pushed = false;
    while (!pushed && fr.ref < refs.size()) {
      const formula::RefSlot& r = refs[fr.ref];
      if (r.invalid) {
        ++fr.ref;
        continue;
      }
      int col = fr.started ? fr.col : r.col1;
      int row = fr.started ? fr.row : r.row1;
      while (s.store.seekAllocated(col, row, r.row1, r.col2, r.row2)) {
        Cell* c = s.store.find(col, row);
        if (c->formula && c->formula.dirty && c->formula.pass != s.pass) {
          fr.col = col;
          fr.row = row;
          fr.started = true;
          if (c->formula.onStack) {
            // A cycle: every frame from c's up to the top is on it.
            std::size_t at = stack.size();
            while (at > 0 && stack[at - 1].cell != c) --at;
            for (std::size_t i = at > 0 ? at - 1 : 0; i < stack.size(); ++i) {
              Cell& on = *stack[i].cell;
              storeResult(on.value, Value::ofError(ErrorCode::Circular));
              on.formula.dirty = false;
              on.formula.onStack = false;
              on.formula.pass = s.pass;
            }
            stack.resize(at > 0 ? at - 1 : 0);
          } else {
            c->formula.onStack = true;
            stack.push_back(Frame{cellKey(col, row), c});  // may move fr
          }
          pushed = true;  // continue from the new top
          break;
        }
        if (++row > r.row2) {
          row = r.row1;
          ++col;
        }
      }
      if (!pushed) {
        ++fr.ref;
        fr.started = false;
      }
    }
    if (pushed) continue;
    // All precedents are computed: compute this cell.
    const CellKey key = fr.key;
    Cell& cell = *fr.cell;
    // A custom function may change the sheet while the program runs; it cannot replace this
    // cell's formula (formula cells refuse writes while the sheet evaluates), but the program
    // is held anyway so that it outlives anything the callback does.
    const formula::Program& program = *cell.formula.program();
    formula::ProgramPtr keep;
    if (program.callsCustom) keep = cell.formula.program();
    s.evalCol = keyCol(key);
    s.evalRow = keyRow(key);
    Value v = s.evaluator.run(program, s);
    if (v.kind == ValueKind::Number) v.number = snap15(v.number);
    storeResult(cell.value, std::move(v));
    cell.formula.dirty = false;
    cell.formula.onStack = false;
    cell.formula.pass = s.pass;
    stack.pop_back();
  }
}

}  // namespace

void Sheet::Impl::markDirty(CellKey key, Cell& cell) {
  if (cell.formula.dirty) return;
  cell.formula.dirty = true;
  ++marks;
  dirty.push_back(key);
  if (dirty.size() > 4096 && dirty.size() % 4096 == 0) {
    // Drop entries of cells that were computed since they were listed (in place).
    dirty.erase(std::remove_if(dirty.begin(), dirty.end(),
                               [&](CellKey k) {
                                 const Cell* c = store.find(k);
                                 return !(c && c->formula && c->formula.dirty);
                               }),
                dirty.end());
    // Sorted and without repeats. The list is usually a sorted run (what the last compaction
    // left) followed by what was listed since, so only that tail is sorted and then merged.
    const auto tail = std::is_sorted_until(dirty.begin(), dirty.end());
    if (tail != dirty.end()) {
      std::sort(tail, dirty.end());
      std::inplace_merge(dirty.begin(), tail, dirty.end());
    }
    dirty.erase(std::unique(dirty.begin(), dirty.end()), dirty.end());
  }
}

void Sheet::Impl::markDependentsDirty(int col, int row) {
  std::vector<CellKey>& queue = markQueue;
  queue.clear();
  queue.push_back(cellKey(col, row));
  for (std::size_t i = 0; i < queue.size(); ++i) {
    const CellKey k = queue[i];
    graph.forEachDependent(keyCol(k), keyRow(k), [&](CellKey fk) {
      Cell* c = store.find(fk);
      if (!c || !c->formula || c->formula.dirty) return;
      markDirty(fk, *c);
      queue.push_back(fk);
    });
  }
}

void Sheet::Impl::computeDirty() {
  if (evaluating > 0) return;
  // Callbacks may stale cells again while a pass runs; a few passes settle them, and what is
  // still stale after that waits for the next change or recalculation.
  for (int round = 0; round < 3 && !dirty.empty(); ++round) {
    ++pass;
    ++evaluating;
    const std::uint64_t marksBefore = marks;
    for (std::size_t i = 0; i < dirty.size(); ++i) {
      // Computing a listed cell reads cell -> program -> code and references, each read
      // waiting for the one before. The list is computed in order, so these reads are started
      // ahead (programs 16 cells ahead, their code and references 8 cells ahead, when the
      // program has arrived) and overlap with the computing instead of stalling it. (Written
      // here, not in a function: a function doing nothing but prefetch counts as pure, and the
      // compiler drops its calls.)
      if (i + 16 < dirty.size()) {
        const Cell* a = store.find(dirty[i + 16]);
        if (a && a->formula) __builtin_prefetch(a->formula.program().get());
      }
      if (i + 8 < dirty.size()) {
        const Cell* a = store.find(dirty[i + 8]);
        const formula::Program* p = a && a->formula ? a->formula.program().get() : nullptr;
        if (p) {
          __builtin_prefetch(p->code.data());
          __builtin_prefetch(p->refs.data());
        }
      }
      const CellKey k = dirty[i];
      Cell* c = store.find(k);
      if (c && c->formula && c->formula.dirty && c->formula.pass != pass) evaluateFrom(*this, k, *c);
    }
    --evaluating;
    if (marks == marksBefore) {
      // Nothing was marked during the pass, so every listed cell has been computed.
      dirty.clear();
    } else {
      std::vector<CellKey> still;
      for (CellKey k : dirty) {
        Cell* c = store.find(k);
        if (c && c->formula && c->formula.dirty) still.push_back(k);
      }
      dirty.swap(still);
    }
    if (!switches[kSwitchAutoCalc]) break;
  }
}

void Sheet::Impl::computeCell(CellKey key, bool force) {
  Cell* c = store.find(key);
  if (!c || !c->formula || evaluating > 0) return;
  ++pass;
  if (force && !c->formula.dirty) {
    c->formula.dirty = true;
    ++marks;
    dirty.push_back(key);
  }
  const Value before = c->value;
  ++evaluating;
  evaluateFrom(*this, key, *c);
  --evaluating;
  const bool changed = !(c->value == before);
  if (changed || force) markDependentsDirty(keyCol(key), keyRow(key));
  if (switches[kSwitchAutoCalc]) computeDirty();
}

void Sheet::Impl::afterChange(int col, int row) {
  markDependentsDirty(col, row);
  if (switches[kSwitchAutoCalc] && evaluating == 0) computeDirty();
}

void Sheet::Impl::recalcAll() {
  std::vector<CellKey> keys;
  store.forEach([&](int c, int r, Cell& cell) {
    if (cell.formula) {
      cell.formula.dirty = true;
      keys.push_back(cellKey(c, r));
    }
  });
  dirty.swap(keys);
  ++marks;
  const bool autoCalc = switches[kSwitchAutoCalc];
  switches[kSwitchAutoCalc] = true;  // one full pass, whatever the switch
  computeDirty();
  switches[kSwitchAutoCalc] = autoCalc;
}

void Sheet::Impl::relinkAll() {
  std::vector<CellKey> keys;
  graph.clearLarge();
  store.forEach([&](int c, int r, Cell& cell) {
    cell.dependents.clear();
    if (cell.formula) {
      cell.formula.edges().links.clear();
      cell.formula.edges().bigRanges.clear();
      keys.push_back(cellKey(c, r));
    }
  });
  for (CellKey k : keys) graph.link(k, store.find(k)->formula);
}

const Value* Sheet::Impl::cellValue(int col, int row) {
  Cell* c = store.find(col, row);
  if (!c || (!c->formula && c->value.isBlank())) return nullptr;
  return &c->value;
}

void Sheet::Impl::visitBlock(int col1, int row1, int col2, int row2, void (*visit)(void*, const Value&), void* ctx) {
  store.forEachInBlock(col1, row1, col2, row2, [&](int, int, Cell& c) {
    if (c.formula || !c.value.isBlank()) visit(ctx, c.value);
  });
}

Value Sheet::Impl::callCustom(const std::wstring& name, formula::Operand* args, int count) {
  const auto it = functions.find(name);
  if (it == functions.end()) return Value::ofError(ErrorCode::Name);
  const std::shared_ptr<Registration> reg = it->second;
  if (count < reg->minArgs || count > reg->maxArgs) return Value::ofError(ErrorCode::Value);
  std::vector<FunctionRecord> records(static_cast<std::size_t>(count));
  const bool byReference = (reg->flags & kPassReferences) != 0;
  for (int i = 0; i < count; ++i) {
    const formula::Operand& op = args[i];
    FunctionRecord& rec = records[static_cast<std::size_t>(i)];
    if (op.kind == formula::Operand::Kind::Missing) continue;  // empty
    if (op.kind == formula::Operand::Kind::Ref && byReference) {
      rec.status = kStatusValid;
      rec.type = op.isRange ? kTypeRange : kTypeCell;
      rec.col = op.col1, rec.row = op.row1, rec.col2 = op.col2, rec.row2 = op.row2;
      rec.sheet = self;
      continue;
    }
    Value v;
    if (op.kind == formula::Operand::Kind::Ref) {
      const Value* cv = cellValue(op.col1, op.row1);
      if (cv) v = *cv;
    } else {
      v = op.v;
    }
    switch (v.kind) {
      case ValueKind::Blank: break;
      case ValueKind::Number: rec.setReal(v.number); break;
      case ValueKind::Boolean: rec.setInteger(v.number != 0 ? 1 : 0); break;
      case ValueKind::Text: rec.setText(v.text); break;
      case ValueKind::Error:
        rec.status = kStatusInvalid;
        rec.error = v.error;
        break;
    }
  }
  FunctionRecord result;
  const CallContext context{self, evalCol, evalRow};
  bool ok = false;
  try {
    ok = reg->callback(context, result, records.data(), count);
  } catch (...) {
    ok = false;
  }
  if (!ok) return Value::ofError(ErrorCode::Value);
  if (result.status == kStatusEmpty) return Value{};
  if (result.status != kStatusValid) return Value::ofError(ErrorCode::Value);
  switch (result.type) {
    case kTypeInteger: return Value::ofNumber(static_cast<double>(result.integer));
    case kTypeFloat:
      return std::isfinite(result.real) ? Value::ofNumber(result.real) : Value::ofError(ErrorCode::Num);
    case kTypeString: return Value::ofText(std::move(result.text));
    default: return Value::ofError(ErrorCode::Value);
  }
}

// ---- Sheet ----------------------------------------------------------------------------------

bool Sheet::recalcSheet() {
  if (impl_->evaluating > 0) return false;
  impl_->recalcAll();
  return true;
}

bool Sheet::recalcCell(int col, int row) {
  Impl& s = *impl_;
  if (s.evaluating > 0 || !s.inCells(col, row)) return false;
  s.computeCell(cellKey(col, row), true);
  return true;
}

}  // namespace grid

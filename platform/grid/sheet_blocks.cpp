// Structural operations: insert and delete rows and columns, copy and move blocks, the
// clipboard and spans. Formulas are adjusted as a spreadsheet does (see formula/render.h).
#include <algorithm>
#include <climits>

#include "platform/grid/formula/render.h"
#include "platform/grid/sheet_impl.h"

namespace grid {

namespace {

// A cell's contents and look, detached from the sheet.
struct CellCopy {
  int col = 0, row = 0;  // where it came from
  Value value;
  formula::ProgramPtr program;
  std::unique_ptr<CellExtra> extra;
  std::uint32_t type = 0, style = 0;
};

// Shares the formula's program pointer rather than copying the program, while `extra` is
// deep-copied, so the snapshot stays valid after the source cell is cleared or overwritten.
CellCopy snapshot(int col, int row, const Cell& c) {
  CellCopy k;
  k.col = col, k.row = row;
  k.value = c.value;
  if (c.formula) k.program = c.formula.program();
  if (c.extra) k.extra = std::make_unique<CellExtra>(*c.extra);
  k.type = c.type;
  k.style = c.style;
  return k;
}

// Reports whether row or column `line` holds neither content nor extra data; insertLine uses it on
// the last line, because an insertion pushes that line off the sheet.
bool rowEmpty(Sheet::Impl& s, bool rows, int line) {
  bool empty = true;
  if (rows) {
    s.store.forEachInBlock(0, line, INT_MAX, line, [&](int, int, Cell& c) { empty = empty && !c.hasContent() && !c.extra; });
  } else {
    s.store.forEachInBlock(line, 0, line, INT_MAX, [&](int, int, Cell& c) { empty = empty && !c.hasContent() && !c.extra; });
  }
  return empty;
}

// Moves every allocated cell at or after line `from` (within the sheet) by `delta` lines.
void shiftCells(Sheet::Impl& s, bool rows, int from, int delta) {
  // Positions are gathered first and cells moved afterwards, so the store is not changed while it
  // is being walked.
  std::vector<std::pair<int, int>> cells;
  if (rows) s.store.forEachInBlock(0, from, s.maxCols, s.maxRows, [&](int c, int r, Cell&) { cells.emplace_back(c, r); });
  else s.store.forEachInBlock(from, 0, s.maxCols, s.maxRows, [&](int c, int r, Cell&) { cells.emplace_back(c, r); });
  const auto line = [rows](const std::pair<int, int>& p) { return rows ? p.second : p.first; };
  // Cells are moved farthest-first in the direction of travel so that none lands on a cell not yet
  // moved: inserting at row 3 with cells in rows 3 and 4 moves row 4 to 5 first, then row 3 to 4.
  std::sort(cells.begin(), cells.end(), [&](const auto& a, const auto& b) {
    return delta > 0 ? line(a) > line(b) : line(a) < line(b);
  });
  for (const auto& [c, r] : cells) {
    Cell* src = s.store.find(c, r);
    // A position may have been emptied since it was collected, and unused cells need no move.
    if (!src || src->unused()) continue;
    const int nc = rows ? c : c + delta, nr = rows ? r + delta : r;
    Cell moved = std::move(*src);
    *s.store.find(c, r) = Cell{};
    // The source slot is already reset, so a cell shifted past the last line is dropped;
    // insertLine only proceeds when that line is empty.
    if ((rows ? nr : nc) > (rows ? s.maxRows : s.maxCols)) continue;  // pushed out (empty by contract)
    s.store.at(nc, nr) = std::move(moved);
  }
}

template <typename Map>
void shiftMap(Map& m, int at, int delta, int deleted) {
  Map out;
  for (const auto& [k, v] : m) {
    if (k < at) out[k] = v;
    else if (deleted > 0 && k < at + deleted) continue;
    else out[k + delta] = v;
  }
  m.swap(out);
}

// Keeps spans in step with an inserted (`delta` > 0) or deleted (`delta` < 0) line at `at`.
void shiftSpans(Sheet::Impl& s, bool rows, int at, int delta) {
  std::vector<Span> out;
  for (Span sp : s.layout.spans) {
    int& a = rows ? sp.row : sp.col;
    int& n = rows ? sp.rows : sp.cols;
    // On insertion, a span starting at or after `at` moves, and one that covers `at` grows: rows
    // 2..4 with an insert at 3 become rows 2..5.
    if (delta > 0) {
      if (a >= at) a += delta;
      else if (a + n - 1 >= at) n += delta;
    } else {
      // On deletion, spans starting after `at` move back, a one-line span on `at` disappears, and
      // a span covering `at` loses a line: rows 2..4 with row 3 deleted become rows 2..3.
      const int last = a + n - 1;
      if (a > at) a += delta;
      else if (a == at && n == 1) continue;
      else if (last >= at) n += delta;
    }
    // A span shrunk to a single cell is no longer a span and is dropped.
    if (sp.cols * sp.rows > 1) out.push_back(sp);
  }
  s.layout.spans.swap(out);
}

// Edits every formula's references with `edit`; formulas whose value may change (and their
// dependents) become stale.
template <typename Edit>
void adjustFormulas(Sheet::Impl& s, Edit edit) {
  std::vector<CellKey> changed;
  s.store.forEach([&](int c, int r, Cell& cell) {
    if (!cell.formula) return;
    // The edit works on a copy, which is installed only when the edit reports a change, so an
    // unchanged program keeps its shared pointer.
    formula::Program copy = *cell.formula.program();
    bool sizeChanged = false;
    if (edit(copy, sizeChanged)) cell.formula.setProgram(std::make_shared<formula::Program>(std::move(copy)));
    if (sizeChanged) changed.push_back(cellKey(c, r));
  });
  // References have changed, so the dependency links are rebuilt for every formula before any
  // dependents are looked up.
  s.relinkAll();
  // Stale formulas may have moved: list them under their new places.
  s.dirty.clear();
  // Keys already in the stale list may name old positions after cells moved, so the list is
  // rebuilt from the cells' own dirty flags.
  s.store.forEach([&](int c, int r, Cell& cell) {
    if (cell.formula && cell.formula.dirty) s.dirty.push_back(cellKey(c, r));
  });
  // Formulas the edit reported through `sizeChanged` are staled together with everything that
  // depends on them.
  for (CellKey k : changed) {
    Cell* c = s.store.find(k);
    if (c && c->formula) {
      s.markDirty(k, *c);
      s.markDependentsDirty(keyCol(k), keyRow(k));
    }
  }
}

bool insertLine(Sheet::Impl& s, bool rows, int at) {
  const int max = rows ? s.maxRows : s.maxCols;
  // `at` must lie in 1..max, and the last line must be empty, since the shift pushes it off the
  // sheet.
  if (!s.canRestructure() || at < 1 || at > max || !rowEmpty(s, rows, max)) return false;
  if (s.editing) s.finishEdit(true);
  // Formulas outside move with the references; cells move first so that the formulas found
  // afterwards are at their new places.
  shiftCells(s, rows, at, 1);
  // Runs after shiftCells, so adjustFormulas lists stale cells at their new places.
  adjustFormulas(s, [&](formula::Program& p, bool& sizeChanged) { return formula::insertLines(p, rows, at, 1, sizeChanged); });
  if (rows) shiftMap(s.layout.rowHeights, at, 1, 0);
  else shiftMap(s.layout.columnWidths, at, 1, 0);
  shiftSpans(s, rows, at, 1);
  s.touched();
  if (s.switches[kSwitchAutoCalc]) s.computeDirty();
  return true;
}

bool deleteLine(Sheet::Impl& s, bool rows, int at) {
  const int max = rows ? s.maxRows : s.maxCols;
  if (!s.canRestructure() || at < 1 || at > max) return false;
  if (s.editing) s.finishEdit(true);
  std::vector<CellKey> gone;
  // Formulas on the deleted line are removed through removeFormula before the shift, so the graph
  // is not left holding them.
  const auto clear = [&](int c, int r, Cell& cell) {
    if (cell.formula) s.removeFormula(c, r, cell);
    cell.value = Value{};
    cell.extra.reset();
    cell.type = cell.style = 0;
  };
  if (rows) s.store.forEachInBlock(0, at, s.maxCols, at, clear);
  else s.store.forEachInBlock(at, 0, at, s.maxRows, clear);
  // Lines after `at` close the gap; the cleared line is overwritten by the one below it.
  shiftCells(s, rows, at + 1, -1);
  adjustFormulas(s, [&](formula::Program& p, bool& sizeChanged) { return formula::deleteLines(p, rows, at, 1, sizeChanged); });
  if (rows) shiftMap(s.layout.rowHeights, at, -1, 1);
  else shiftMap(s.layout.columnWidths, at, -1, 1);
  shiftSpans(s, rows, at, -1);
  s.touched();
  if (s.switches[kSwitchAutoCalc]) s.computeDirty();
  return true;
}

// Writes a detached cell at (col, row); `shift` moves its formula's relative references.
void place(Sheet::Impl& s, int col, int row, const CellCopy& k, bool shiftFormula) {
  // Any formula already at the destination is removed before the copied contents replace it.
  Cell& c = s.store.at(col, row);
  if (c.formula) s.removeFormula(col, row, c);
  c.value = k.value;
  c.extra = k.extra ? std::make_unique<CellExtra>(*k.extra) : nullptr;
  c.type = k.type;
  c.style = k.style;
  if (k.program) {
    // A formula cell's stored value is discarded and recomputed; `shiftFormula` moves relative
    // references by the distance travelled, so copying from (2,3) to (5,4) shifts them by (3,1).
    c.value = Value{};  // computed when its turn comes
    formula::ProgramPtr program = k.program;
    if (shiftFormula && (col != k.col || row != k.row)) {
      formula::Program copy = *k.program;
      formula::shiftRelative(copy, col - k.col, row - k.row);
      program = std::make_shared<formula::Program>(std::move(copy));
    }
    c.formula.install(std::move(program));
    // The new formula is linked into the graph and staled, and dependents of the overwritten cell
    // are staled in every case.
    s.graph.link(cellKey(col, row), c.formula);
    s.markDirty(cellKey(col, row), *s.store.find(col, row));
  }
  s.markDependentsDirty(col, row);
}

struct Clipboard {
  int originCol = 0, originRow = 0;  // the copied block's top-left
  std::vector<CellCopy> cells;       // with the positions they were copied from
  bool filled = false;
};

// A function-local static, so a single clipboard is shared by every Sheet in the process.
Clipboard& clipboard() {
  static Clipboard clip;
  return clip;
}

}  // namespace

bool Sheet::insertRow(int row) { return insertLine(*impl_, true, row); }
bool Sheet::deleteRow(int row) { return deleteLine(*impl_, true, row); }
bool Sheet::insertColumn(int col) { return insertLine(*impl_, false, col); }
bool Sheet::deleteColumn(int col) { return deleteLine(*impl_, false, col); }

bool Sheet::copyBlock(const Block& source, int col, int row) {
  Impl& s = *impl_;
  Block b;
  if (!s.canRestructure() || !s.resolveBlock(source, b) || !s.inSheet(col, row)) return false;
  // The whole block is snapshotted before any write, so an overlapping destination still reads the
  // original cells; absent cells become blank copies so that they clear their targets.
  std::vector<CellCopy> copies;
  for (int c = b.col1; c <= b.col2; ++c)
    for (int r = b.row1; r <= b.row2; ++r) {
      const Cell* cell = s.store.find(c, r);
      if (cell) copies.push_back(snapshot(c, r, *cell));
      else copies.push_back(CellCopy{c, r, {}, {}, {}, 0, 0});
    }
  for (const CellCopy& k : copies) {
    // Each copy keeps its offset from the block's top-left; targets outside the sheet are skipped,
    // and formulas landing on a header row or column are not placed.
    const int dc = col + (k.col - b.col1), dr = row + (k.row - b.row1);
    if (!s.inSheet(dc, dr)) continue;
    if ((dc == 0 || dr == 0) && k.program) continue;  // headers hold no formulas
    place(s, dc, dr, k, true);
  }
  s.touched();
  if (s.switches[kSwitchAutoCalc]) s.computeDirty();
  return true;
}

bool Sheet::moveBlock(const Block& source, int col, int row) {
  Impl& s = *impl_;
  Block b;
  if (!s.canRestructure() || !s.resolveBlock(source, b) || !s.inCells(col, row) || b.col1 < 1 || b.row1 < 1)
    return false;
  // The source may not touch the headers, the destination must be a cell, and the whole moved
  // block must fit on the sheet; a zero offset succeeds without changing anything.
  const int dCol = col - b.col1, dRow = row - b.row1;
  if (b.col2 + dCol > s.maxCols || b.row2 + dRow > s.maxRows) return false;
  if (dCol == 0 && dRow == 0) return true;
  std::vector<CellCopy> copies;
  s.store.forEachInBlock(b.col1, b.row1, b.col2, b.row2, [&](int c, int r, Cell& cell) {
    if (!cell.unused()) copies.push_back(snapshot(c, r, cell));
  });
  // Empty the source, then overwrite the destination.
  std::vector<std::pair<int, int>> touchedCells;
  // Source and destination are cleared in that order; the snapshot was taken first, so overlapping
  // blocks lose nothing. Every cleared position is remembered so that its dependents can be
  // staled.
  s.store.forEachInBlock(b.col1, b.row1, b.col2, b.row2, [&](int c, int r, Cell& cell) {
    if (cell.formula) s.removeFormula(c, r, cell);
    cell.value = Value{};
    cell.extra.reset();
    cell.type = cell.style = 0;
    touchedCells.emplace_back(c, r);
  });
  const Block dst{b.col1 + dCol, b.row1 + dRow, b.col2 + dCol, b.row2 + dRow};
  s.store.forEachInBlock(dst.col1, dst.row1, dst.col2, dst.row2, [&](int c, int r, Cell& cell) {
    if (cell.formula) s.removeFormula(c, r, cell);
    cell.value = Value{};
    cell.extra.reset();
    cell.type = cell.style = 0;
    touchedCells.emplace_back(c, r);
  });
  for (const CellCopy& k : copies) {
    Cell& c = s.store.at(k.col + dCol, k.row + dRow);
    c.value = k.value;
    c.extra = k.extra ? std::make_unique<CellExtra>(*k.extra) : nullptr;
    c.type = k.type;
    c.style = k.style;
    if (k.program) {
      // The program is installed without linking; adjustFormulas relinks every formula afterwards.
      c.formula.install(k.program);
    }
  }
  // References into the block `b` are moved by the offset, so formulas that point at moved cells
  // follow them.
  adjustFormulas(s, [&](formula::Program& p, bool& sizeChanged) { return formula::moveCells(p, b, dCol, dRow, sizeChanged); });
  for (const CellCopy& k : copies) {
    Cell* c = s.store.find(k.col + dCol, k.row + dRow);
    if (c && c->formula) s.markDirty(cellKey(k.col + dCol, k.row + dRow), *c);
  }
  // Formulas that read any cleared source or destination position are staled.
  for (const auto& [c, r] : touchedCells) s.markDependentsDirty(c, r);
  s.touched();
  if (s.switches[kSwitchAutoCalc]) s.computeDirty();
  return true;
}

bool Sheet::clipboardCopy() {
  Impl& s = *impl_;
  // Copies the selection, or the active cell as a one-cell block when nothing is selected.
  const Block b = s.selection.value_or(Block{s.activeCol, s.activeRow, s.activeCol, s.activeRow});
  Block r;
  if (!s.resolveBlock(b, r)) return false;
  Clipboard clip;
  clip.originCol = r.col1;
  clip.originRow = r.row1;
  for (int c = r.col1; c <= r.col2; ++c)
    for (int rw = r.row1; rw <= r.row2; ++rw) {
      const Cell* cell = s.store.find(c, rw);
      CellCopy k;
      k.col = c, k.row = rw;
      if (cell) {
        k.value = cell->value;
        if (cell->formula) k.program = cell->formula.program();
        // Only the entered part of `extra` is carried; type and style are not, and a paste keeps
        // the target's.
        if (cell->extra && cell->extra->hasEntered) {
          k.extra = std::make_unique<CellExtra>();
          k.extra->entered = cell->extra->entered;
          k.extra->hasEntered = true;
        }
      }
      clip.cells.push_back(std::move(k));
    }
  clip.filled = true;
  // The clipboard is replaced only after the block has resolved, so a failed copy leaves the
  // earlier contents.
  clipboard() = std::move(clip);
  return true;
}

bool Sheet::clipboardPaste() {
  Impl& s = *impl_;
  const Clipboard& clip = clipboard();
  if (!clip.filled || !s.canRestructure()) return false;
  if (s.editing) s.finishEdit(true);
  // Pastes with the clipboard's top-left at the selection's top-left or at the active cell;
  // targets outside the cells are skipped.
  const int col = s.selection ? s.selection->col1 : s.activeCol;
  const int row = s.selection ? s.selection->row1 : s.activeRow;
  if (!s.inCells(col, row)) return false;
  for (const CellCopy& k : clip.cells) {
    const int dc = col + (k.col - clip.originCol), dr = row + (k.row - clip.originRow);
    if (!s.inCells(dc, dr)) continue;
    const Cell* target = s.store.find(dc, dr);
    CellCopy placed;
    placed.col = k.col, placed.row = k.row;
    placed.value = k.value;
    placed.program = k.program;
    placed.extra = k.extra ? std::make_unique<CellExtra>(*k.extra) : nullptr;
    // A target's tag, type and style survive the paste, while value, formula and entered text come
    // from the clipboard.
    if (target && target->extra && !target->extra->tag.empty()) {
      if (!placed.extra) placed.extra = std::make_unique<CellExtra>();
      placed.extra->tag = target->extra->tag;
    }
    // `placed` keeps the source position, so place shifts relative references by the distance
    // pasted.
    placed.type = target ? target->type : 0;
    placed.style = target ? target->style : 0;
    place(s, dc, dr, placed, true);
  }
  s.touched();
  if (s.switches[kSwitchAutoCalc]) s.computeDirty();
  return true;
}

// ---- Spans ----------------------------------------------------------------------------------

bool Sheet::addSpan(int col, int row, int cols, int rows) {
  Impl& s = *impl_;
  // The product is taken as long so that it cannot overflow; a span must cover at least two cells
  // and lie entirely on the sheet.
  if (cols < 1 || rows < 1 || cols * static_cast<long>(rows) < 2 || !s.inSheet(col, row) ||
      col + cols - 1 > s.maxCols || row + rows - 1 > s.maxRows)
    return false;
  // A new span must not overlap any existing one: an existing span at (2,2) of 2x2 covers columns
  // and rows 2..3, so a span at (3,1) of 1x3 is refused.
  for (const Span& sp : s.layout.spans) {
    const bool apart = col + cols - 1 < sp.col || sp.col + sp.cols - 1 < col || row + rows - 1 < sp.row ||
                       sp.row + sp.rows - 1 < row;
    if (!apart) return false;
  }
  s.layout.spans.push_back(Span{col, row, cols, rows});
  s.touched();
  return true;
}

bool Sheet::removeSpan(int col, int row) {
  auto& spans = impl_->layout.spans;
  for (auto it = spans.begin(); it != spans.end(); ++it) {
    // Removes only the first span that contains the cell.
    if (col >= it->col && col < it->col + it->cols && row >= it->row && row < it->row + it->rows) {
      spans.erase(it);
      impl_->touched();
      return true;
    }
  }
  return false;
}

void Sheet::removeAllSpans() {
  impl_->layout.spans.clear();
  impl_->touched();
}

bool Sheet::spanAt(int col, int row, Span& out) const {
  for (const Span& sp : impl_->layout.spans) {
    if (col >= sp.col && col < sp.col + sp.cols && row >= sp.row && row < sp.row + sp.rows) {
      out = sp;
      return true;
    }
  }
  return false;
}

// Returns a copy, so callers cannot change the layout through it.
std::vector<Span> Sheet::spans() const { return impl_->layout.spans; }

}  // namespace grid

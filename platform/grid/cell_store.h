// Cell storage: columns of fixed-size chunks, allocated on first use.
//
// Access is O(1); a cell's address stays valid until its chunk is dropped (shrinking,
// clearing) or cells are moved (insert, delete), so evaluation may hold cell pointers while
// callbacks write other cells. Blocks are walked only over allocated chunks.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/grid/formula/program.h"
#include "platform/grid/small_vector.h"
#include "platform/grid/value.h"

namespace grid {

using CellKey = std::uint64_t;
inline CellKey cellKey(int col, int row) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(col)) << 32) | static_cast<std::uint32_t>(row);
}
inline int keyCol(CellKey k) { return static_cast<int>(k >> 32); }
inline int keyRow(CellKey k) { return static_cast<int>(k & 0xFFFFFFFFu); }

// An edge of the dependency graph as the precedent keeps it: the dependent formula's cell and
// the index of the edge in that formula's links.
struct DepEntry {
  CellKey formula;
  std::uint32_t slot;
};

// The edge as the formula keeps it: the precedent cell and the edge's index there.
struct PrecLink {
  CellKey cell;
  std::uint32_t index;
};

// A formula's edges in the dependency graph (dependency_graph.h).
struct FormulaEdges {
  SmallVector<PrecLink, 2> links;  // most formulas read one or two cells
  std::vector<std::uint32_t> bigRanges;  // indexes into the graph's large-range list
};

// A cell's formula: its program, its calculation state and its edges in the dependency graph.
// The program pointer and the state live in the cell itself, so that computing a cell,
// marking a dependent stale or checking whether a precedent still waits touches no memory
// outside the cells but the program; the edges, needed only when formulas are added or
// removed, are kept apart. Installing, replacing or removing the formula starts the state
// afresh.
class FormulaSlot {
 public:
  FormulaSlot() = default;
  FormulaSlot(FormulaSlot&& o) noexcept
      : pass(o.pass), dirty(o.dirty), onStack(o.onStack), program_(std::move(o.program_)), edges_(std::move(o.edges_)) {
    o.clearState();
  }
  FormulaSlot& operator=(FormulaSlot&& o) noexcept {
    if (this != &o) {
      program_ = std::move(o.program_);
      edges_ = std::move(o.edges_);
      pass = o.pass, dirty = o.dirty, onStack = o.onStack;
      o.clearState();
    }
    return *this;
  }
  // Holds `program` with no edges yet (DependencyGraph::link adds them) and a fresh state.
  void install(formula::ProgramPtr program) {
    program_ = std::move(program);
    edges_ = std::make_unique<FormulaEdges>();
    clearState();
  }
  void reset() {
    program_.reset();
    edges_.reset();
    clearState();
  }
  explicit operator bool() const { return edges_ != nullptr; }
  const formula::ProgramPtr& program() const { return program_; }
  // Replaces the program of an installed formula, keeping edges and state (the caller
  // relinks).
  void setProgram(formula::ProgramPtr program) { program_ = std::move(program); }
  FormulaEdges& edges() const { return *edges_; }

  std::uint32_t pass = 0;  // the computation pass that computed it last
  bool dirty = false;      // stale: waits to be computed
  bool onStack = false;    // on the evaluation stack (meeting it again closes a cycle)

 private:
  void clearState() {
    pass = 0;
    dirty = onStack = false;
  }
  formula::ProgramPtr program_;
  std::unique_ptr<FormulaEdges> edges_;
};

struct CellExtra {
  std::wstring tag;
  std::wstring entered;  // data as entered when it differs from the value's text
  bool hasEntered = false;
};

struct Cell {
  Value value;
  FormulaSlot formula;
  SmallVector<DepEntry, 1> dependents;  // most cells are read by one formula, if any
  std::unique_ptr<CellExtra> extra;
  std::uint32_t type = 0;   // index into the sheet's type table; 0 general
  std::uint32_t style = 0;  // index into the sheet's style table; 0 default

  bool hasContent() const { return static_cast<bool>(formula) || !value.isBlank(); }
  bool unused() const {
    return !formula && value.isBlank() && !extra && type == 0 && style == 0 && dependents.empty();
  }
};

class CellStore {
 public:
  static constexpr int kChunkBits = 8;
  static constexpr int kChunk = 1 << kChunkBits;
  using Chunk = std::array<Cell, kChunk>;

  Cell* find(int col, int row) {
    if (col < 0 || row < 0 || static_cast<std::size_t>(col) >= cols_.size()) return nullptr;
    auto& chunks = cols_[static_cast<std::size_t>(col)];
    const std::size_t ci = static_cast<std::size_t>(row) >> kChunkBits;
    if (ci >= chunks.size() || !chunks[ci]) return nullptr;
    return &(*chunks[ci])[static_cast<std::size_t>(row) & (kChunk - 1)];
  }
  const Cell* find(int col, int row) const { return const_cast<CellStore*>(this)->find(col, row); }
  Cell* find(CellKey k) { return find(keyCol(k), keyRow(k)); }

  Cell& at(int col, int row) {
    if (static_cast<std::size_t>(col) >= cols_.size()) cols_.resize(static_cast<std::size_t>(col) + 1);
    auto& chunks = cols_[static_cast<std::size_t>(col)];
    const std::size_t ci = static_cast<std::size_t>(row) >> kChunkBits;
    if (ci >= chunks.size()) chunks.resize(ci + 1);
    if (!chunks[ci]) chunks[ci] = std::make_unique<Chunk>();
    return (*chunks[ci])[static_cast<std::size_t>(row) & (kChunk - 1)];
  }

  // Moves (col, row) to the first allocated cell at or after it in column-major order over the
  // block whose other corners are row1 and (col2, row2): rows row1..row2 of each column up to
  // col2. False when none is left. Unallocated columns and chunks are skipped whole, so a walk
  // costs what the sheet holds, not the block's area.
  bool seekAllocated(int& col, int& row, int row1, int col2, int row2) const {
    if (col < 0) col = 0;
    const int last = std::min<int>(col2, static_cast<int>(cols_.size()) - 1);
    for (; col <= last; ++col, row = row1) {
      const auto& chunks = cols_[static_cast<std::size_t>(col)];
      for (int r = std::max(row, 0); r <= row2;) {
        const std::size_t ci = static_cast<std::size_t>(r) >> kChunkBits;
        if (ci >= chunks.size()) break;
        if (chunks[ci]) {
          row = r;
          return true;
        }
        r = static_cast<int>((ci + 1) << kChunkBits);
      }
    }
    return false;
  }

  // The first row at or after `row` (up to maxRow) that some column up to maxCol has allocated,
  // or -1.
  int nextAllocatedRow(int row, int maxCol, int maxRow) const {
    const int cEnd = std::min<int>(maxCol, static_cast<int>(cols_.size()) - 1);
    for (int r = std::max(row, 0); r <= maxRow;) {
      const std::size_t ci = static_cast<std::size_t>(r) >> kChunkBits;
      bool any = false, beyondAll = true;
      for (int c = 0; c <= cEnd && !any; ++c) {
        const auto& chunks = cols_[static_cast<std::size_t>(c)];
        if (ci < chunks.size()) beyondAll = false;
        any = ci < chunks.size() && chunks[ci];
      }
      if (any) return r;
      if (beyondAll) return -1;
      r = static_cast<int>((ci + 1) << kChunkBits);
    }
    return -1;
  }

  // f(col, row, Cell&) for every allocated cell of the block, column by column.
  template <typename F>
  void forEachInBlock(int c1, int r1, int c2, int r2, F&& f) {
    if (c1 < 0) c1 = 0;
    if (r1 < 0) r1 = 0;
    const int cEnd = std::min<int>(c2, static_cast<int>(cols_.size()) - 1);
    for (int c = c1; c <= cEnd; ++c) {
      auto& chunks = cols_[static_cast<std::size_t>(c)];
      const int lastChunk = std::min<int>(r2 >> kChunkBits, static_cast<int>(chunks.size()) - 1);
      for (int ci = r1 >> kChunkBits; ci <= lastChunk; ++ci) {
        if (!chunks[static_cast<std::size_t>(ci)]) continue;
        auto& chunk = *chunks[static_cast<std::size_t>(ci)];
        const int base = ci << kChunkBits;
        const int from = std::max(r1, base), to = std::min(r2, base + kChunk - 1);
        for (int r = from; r <= to; ++r) f(c, r, chunk[static_cast<std::size_t>(r - base)]);
      }
    }
  }
  template <typename F>
  void forEach(F&& f) {
    forEachInBlock(0, 0, static_cast<int>(cols_.size()) - 1, 0x7FFFFFFF, f);
  }
  // Row-major walk over rows 0..maxRow and columns 0..maxCol (for files).
  template <typename F>
  void forEachRowMajor(int maxCol, int maxRow, F&& f) const {
    const int cEnd = std::min<int>(maxCol, static_cast<int>(cols_.size()) - 1);
    std::size_t chunkRows = 0;  // chunk rows that some column has: the rest are skipped whole
    for (int c = 0; c <= cEnd; ++c) chunkRows = std::max(chunkRows, cols_[static_cast<std::size_t>(c)].size());
    const int lastChunk = std::min<int>(maxRow >> kChunkBits, static_cast<int>(chunkRows) - 1);
    for (int ci = 0; ci <= lastChunk; ++ci) {
      bool any = false;
      for (int c = 0; c <= cEnd && !any; ++c) {
        const auto& chunks = cols_[static_cast<std::size_t>(c)];
        any = static_cast<std::size_t>(ci) < chunks.size() && chunks[static_cast<std::size_t>(ci)];
      }
      if (!any) continue;
      const int base = ci << kChunkBits;
      for (int r = base; r < base + kChunk && r <= maxRow; ++r) {
        for (int c = 0; c <= cEnd; ++c) {
          const auto& chunks = cols_[static_cast<std::size_t>(c)];
          if (static_cast<std::size_t>(ci) >= chunks.size() || !chunks[static_cast<std::size_t>(ci)]) continue;
          f(c, r, (*chunks[static_cast<std::size_t>(ci)])[static_cast<std::size_t>(r - base)]);
        }
      }
    }
  }

  void clear() { cols_.clear(); }
  void swap(CellStore& o) { cols_.swap(o.cols_); }
  int allocatedCols() const { return static_cast<int>(cols_.size()); }

 private:
  std::vector<std::vector<std::unique_ptr<Chunk>>> cols_;
};

}  // namespace grid

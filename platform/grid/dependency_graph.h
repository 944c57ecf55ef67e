// The dependency graph: which formulas read which cells.
//
// Edges live in both cells: the precedent lists its dependents, the formula lists its
// precedents, and each side records the edge's index on the other side. Adding or removing a
// formula's edges therefore costs O(its references), whatever the sheet's size. A range of up
// to kSmallRange cells links each of its cells; a larger range is kept in one list that a
// change of any cell checks (O(large ranges) per changed cell).
#pragma once

#include <vector>

#include "platform/grid/cell_ref.h"
#include "platform/grid/cell_store.h"

namespace grid {

class DependencyGraph {
 public:
  static constexpr long kSmallRange = 64;

  explicit DependencyGraph(CellStore& store) : store_(store) {}

  // Adds the edges of the formula at `key` (installed in its cell).
  void link(CellKey key, FormulaSlot& f);
  // Removes them (the formula is still installed in its cell).
  void unlink(CellKey key, FormulaSlot& f);
  // Drops every large-range entry (the caller rebuilds the links of all formulas).
  void clearLarge() { large_.clear(); }

  // fn(CellKey formula) for every formula that reads (col, row) directly.
  template <typename F>
  void forEachDependent(int col, int row, F&& fn) {
    if (const Cell* c = store_.find(col, row)) {
      for (std::size_t i = 0; i < c->dependents.size(); ++i) fn(c->dependents[i].formula);
    }
    for (std::size_t i = 0; i < large_.size(); ++i) {
      if (large_[i].block.contains(col, row)) fn(large_[i].formula);
    }
  }

 private:
  struct LargeRange {
    Block block;
    CellKey formula;
    std::uint32_t slot;
  };
  void addEdge(CellKey key, FormulaEdges& f, int col, int row);

  CellStore& store_;
  std::vector<LargeRange> large_;
};

}  // namespace grid

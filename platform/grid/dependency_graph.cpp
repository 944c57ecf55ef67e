/*
 * Adds and removes a formula's edges in the dependency graph. link turns each valid reference into
 * per-cell edges, or into one large-range entry when the range is too big. Each side stores the
 * other's index. unlink removes entries by moving the last entry into the hole, then repairs the
 * moved entry's back-index. This keeps removal constant per edge.
 */
#include "platform/grid/dependency_graph.h"

namespace grid {

void DependencyGraph::addEdge(CellKey key, FormulaEdges& f, int col, int row) {
  Cell& p = store_.at(col, row);
  // The dependent records the position its link is about to take, and the link records the
  // dependent's index, so each can find the other directly. at() allocates the precedent cell if
  // needed.
  p.dependents.push_back(DepEntry{key, static_cast<std::uint32_t>(f.links.size())});
  f.links.push_back(PrecLink{cellKey(col, row), static_cast<std::uint32_t>(p.dependents.size() - 1)});
}

void DependencyGraph::link(CellKey key, FormulaSlot& slot) {
  FormulaEdges& f = slot.edges();
  f.links.reserve(f.links.size() + slot.program()->refs.size());  // one link per reference, mostly
  for (const auto& r : slot.program()->refs) {
    if (r.invalid) continue;
    // For example, A1:H8 covers 64 cells and links each one, while A1:H9 covers 72 and becomes a
    // single large-range entry.
    const long area = static_cast<long>(r.col2 - r.col1 + 1) * static_cast<long>(r.row2 - r.row1 + 1);
    if (!r.isRange || area <= kSmallRange) {
      for (int c = r.col1; c <= r.col2; ++c)
        for (int rw = r.row1; rw <= r.row2; ++rw) addEdge(key, f, c, rw);
    } else {
      f.bigRanges.push_back(static_cast<std::uint32_t>(large_.size()));
      // The entry keeps its position in bigRanges, so a later swap in unlink can update that slot.
      large_.push_back(LargeRange{Block{r.col1, r.row1, r.col2, r.row2}, key,
                                  static_cast<std::uint32_t>(f.bigRanges.size() - 1)});
    }
  }
}

void DependencyGraph::unlink(CellKey key, FormulaSlot& slot) {
  (void)key;
  FormulaEdges& f = slot.edges();
  for (std::size_t i = 0; i < f.links.size(); ++i) {
    const PrecLink link = f.links[i];
    Cell* p = store_.find(link.cell);
    // Skips links whose precedent cell is gone or whose index is out of range.
    if (!p || link.index >= p->dependents.size()) continue;
    auto& deps = p->dependents;
    const DepEntry moved = deps.back();
    deps[link.index] = moved;
    deps.pop_back();
    // When the removed entry was not the last, the moved dependent's formula still holds the old
    // last index. Its link is repointed to link.index.
    if (link.index < deps.size()) {
      Cell* owner = store_.find(moved.formula);
      if (owner && owner->formula) owner->formula.edges().links[moved.slot].index = link.index;
    }
  }
  f.links.clear();
  // Large ranges: remove from the highest index down so that swaps never touch a pending one.
  while (!f.bigRanges.empty()) {
    const std::uint32_t idx = f.bigRanges.back();
    f.bigRanges.pop_back();
    if (idx >= large_.size()) continue;
    const LargeRange moved = large_.back();
    large_[idx] = moved;
    large_.pop_back();
    // The same repair applies here: the moved large range's owner gets its new index in large_.
    if (idx < large_.size()) {
      Cell* owner = store_.find(moved.formula);
      if (owner && owner->formula && moved.slot < owner->formula.edges().bigRanges.size())
        owner->formula.edges().bigRanges[moved.slot] = idx;
    }
  }
}

}  // namespace grid

// The sheet's stored look and layout: widths, heights, fonts, colours, borders, locks and the
// sheet-wide settings, plus the plain state (active cell, selection, changes flag).
#include <algorithm>

#include "platform/grid/sheet_impl.h"
#include "platform/grid/text_metric.h"

namespace grid {

namespace {

// Applies `edit` to the style of every cell of the block (headers included when addressed).
template <typename Edit>
bool editStyles(Sheet::Impl& s, const Block& block, Edit edit) {
  // Resolves kAll and checks that the block lies within 0..max. On failure the sheet is left
  // untouched and touched() is not called.
  Block b;
  if (!s.resolveBlock(block, b)) return false;
  // Maps each distinct old style id to the id it becomes, so edit and internStyle run once per
  // distinct style rather than once per cell. A 100×100 block of unstyled cells runs edit once.
  // The list is searched linearly, which suits blocks holding few distinct styles.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> cache;  // old style -> new style
  for (int c = b.col1; c <= b.col2; ++c)
    for (int r = b.row1; r <= b.row2; ++r) {
      // find, not at, so an absent cell reads as style 0 without being created.
      Cell* existing = s.store.find(c, r);
      const std::uint32_t old = existing ? existing->style : 0;
      std::uint32_t id = 0;
      const auto hit = std::find_if(cache.begin(), cache.end(), [&](const auto& p) { return p.first == old; });
      if (hit != cache.end()) {
        id = hit->second;
      } else {
        CellStyle st = s.styles[old];
        edit(st);
        id = s.internStyle(st);
        cache.emplace_back(old, id);
      }
      // Only cells whose style id actually changes are fetched through store.at. An absent cell
      // whose edited style interns back to 0 is never created, for example when an unstyled cell
      // is unlocked.
      if (id != old) s.store.at(c, r).style = id;
    }
  // Runs even when no cell's id changed, so the changes flag is set and a repaint requested for
  // any block that resolves.
  s.touched();
  return true;
}

}  // namespace

bool Sheet::setLocked(const Block& block, bool locked) {
  return editStyles(*impl_, block, [&](CellStyle& st) { st.locked = locked; });
}

bool Sheet::isLocked(int col, int row) const {
  int c = col, r = row;
  if (!impl_->normalise(c, r)) return false;
  // An absent cell reads as styles[0], the default style.
  return impl_->styleOf(impl_->store.find(c, r)).locked;
}

double Sheet::columnWidth(int col) const {
  const auto& m = impl_->layout.columnWidths;
  // kAll reads as column 1, so an explicit width on column 1 is what it returns.
  if (col == kAll) col = 1;
  const auto it = m.find(col);
  if (it != m.end()) return it->second;
  // The row-header column has its own fallback of 5 and does not follow defaultColumnWidth.
  return col == 0 ? 5 : impl_->layout.defaultColumnWidth;
}

bool Sheet::setColumnWidth(int col, double width) {
  Impl& s = *impl_;
  // Written as a negation so that NaN, which fails both comparisons, is rejected along with values
  // outside 0..1000.
  if (!(width >= 0 && width <= 1000)) return false;
  if (col == kAll) {
    s.layout.defaultColumnWidth = width;
    // Setting every column drops all explicit widths except column 0's, so the row-header column
    // keeps its own width. For example, {0:6, 2:12} becomes {0:6}.
    for (auto it = s.layout.columnWidths.begin(); it != s.layout.columnWidths.end();)
      it = it->first == 0 ? std::next(it) : s.layout.columnWidths.erase(it);
  } else {
    if (col < 0 || col > s.maxCols) return false;
    s.layout.columnWidths[col] = width;
  }
  s.touched();
  return true;
}

int Sheet::rowHeight(int row) const {
  const auto& m = impl_->layout.rowHeights;
  // kAll reads as row 1. Unlike columns, the column-header row 0 has no separate fallback and uses
  // defaultRowHeight.
  if (row == kAll) row = 1;
  const auto it = m.find(row);
  return it != m.end() ? it->second : impl_->layout.defaultRowHeight;
}

bool Sheet::setRowHeight(int row, int pixels) {
  Impl& s = *impl_;
  if (pixels < 0 || pixels > 10000) return false;
  if (row == kAll) {
    s.layout.defaultRowHeight = pixels;
    // As with columns, an explicit height on header row 0 survives a kAll change.
    for (auto it = s.layout.rowHeights.begin(); it != s.layout.rowHeights.end();)
      it = it->first == 0 ? std::next(it) : s.layout.rowHeights.erase(it);
  } else {
    if (row < 0 || row > s.maxRows) return false;
    s.layout.rowHeights[row] = pixels;
  }
  s.touched();
  return true;
}

bool Sheet::rowHeadersVisible() const { return impl_->layout.rowHeadersVisible; }
void Sheet::setRowHeadersVisible(bool visible) {
  impl_->layout.rowHeadersVisible = visible;
  impl_->touched();
}
bool Sheet::columnHeadersVisible() const { return impl_->layout.columnHeadersVisible; }
void Sheet::setColumnHeadersVisible(bool visible) {
  impl_->layout.columnHeadersVisible = visible;
  impl_->touched();
}

double Sheet::idealWidth(std::wstring_view text, const Font& f) const {
  return grid::idealWidth(text, f, impl_->layout.defaultFont);
}

// The header in row 0 is always measured. Rows 1..maxRows count only where a cell is stored, so
// empty rows cost no getText call. The result is 0 when every text is empty.
double Sheet::columnIdealWidth(int col) const {
  const Impl& s = *impl_;
  double widest = 0;
  for (int r = 0; r <= s.maxRows; ++r) {
    std::wstring t;
    if (r > 0 && !s.store.find(col, r)) continue;
    getText(col, r, kViewValue, t);
    if (!t.empty()) widest = std::max(widest, idealWidth(t, font(col, r)));
  }
  return widest;
}

// Unlike columnIdealWidth, the row-header column 0 is measured only when a cell is stored there.
// pixels stays 0 and the result is false when no stored cell has text.
bool Sheet::rowTextHeight(int row, int& pixels) const {
  const Impl& s = *impl_;
  pixels = 0;
  bool any = false;
  for (int c = 0; c <= s.maxCols; ++c) {
    std::wstring t;
    if (!s.store.find(c, row)) continue;
    getText(c, row, kViewValue, t);
    if (t.empty()) continue;
    any = true;
    pixels = std::max(pixels, textHeightPixels(t, font(c, row)));
  }
  return any;
}

const Font& Sheet::defaultFont() const { return impl_->layout.defaultFont; }
void Sheet::setDefaultFont(const Font& f) {
  impl_->layout.defaultFont = f;
  impl_->touched();
}

bool Sheet::setFont(const Block& block, const Font& f) {
  // Setting hasFont detaches these cells from the default font. Cells never given a font keep
  // following setDefaultFont, because font() falls back to it.
  return editStyles(*impl_, block, [&](CellStyle& st) {
    st.hasFont = true;
    st.font = f;
  });
}

Font Sheet::font(int col, int row) const {
  int c = col, r = row;
  // Positions outside the sheet report the default font.
  if (!impl_->normalise(c, r)) return impl_->layout.defaultFont;
  const CellStyle& st = impl_->styleOf(impl_->store.find(c, r));
  return st.hasFont ? st.font : impl_->layout.defaultFont;
}

bool Sheet::setColors(const Block& block, COLORREF back, COLORREF fore) {
  return editStyles(*impl_, block, [&](CellStyle& st) {
    st.back = back;
    st.fore = fore;
  });
}

COLORREF Sheet::backColor(int col, int row) const {
  int c = col, r = row;
  if (!impl_->normalise(c, r)) return kDefaultBackColor;
  return impl_->styleOf(impl_->store.find(c, r)).back;
}

COLORREF Sheet::foreColor(int col, int row) const {
  int c = col, r = row;
  if (!impl_->normalise(c, r)) return kDefaultForeColor;
  return impl_->styleOf(impl_->store.find(c, r)).fore;
}

bool Sheet::setBorder(const Block& block, const Border& b) {
  // Any border of type 0 is stored as Border{}, so every "no border" value interns to the same
  // style, whatever its other fields held.
  return editStyles(*impl_, block, [&](CellStyle& st) { st.border = b.type == 0 ? Border{} : b; });
}

Border Sheet::border(int col, int row) const {
  int c = col, r = row;
  if (!impl_->normalise(c, r)) return {};
  return impl_->styleOf(impl_->store.find(c, r)).border;
}

void Sheet::setGridLines(COLORREF color, int type) {
  impl_->layout.gridColor = color;
  impl_->layout.gridType = type;
  impl_->touched();
}
COLORREF Sheet::gridLineColor() const { return impl_->layout.gridColor; }
int Sheet::gridLineType() const { return impl_->layout.gridType; }

void Sheet::setSelectionColors(COLORREF back, COLORREF fore) {
  impl_->layout.selectionBack = back;
  impl_->layout.selectionFore = fore;
  impl_->touched();
}
COLORREF Sheet::selectionBackColor() const { return impl_->layout.selectionBack; }
COLORREF Sheet::selectionForeColor() const { return impl_->layout.selectionFore; }

void Sheet::setBackgroundStyle(int style) {
  impl_->layout.backgroundStyle = style;
  impl_->touched();
}
int Sheet::backgroundStyle() const { return impl_->layout.backgroundStyle; }
void Sheet::setAppearance(int appearance) {
  impl_->layout.appearance = appearance;
  impl_->touched();
}
int Sheet::appearance() const { return impl_->layout.appearance; }
void Sheet::setScrollBarSize(int width, int height) {
  impl_->layout.scrollBarWidth = width;
  impl_->layout.scrollBarHeight = height;
  impl_->touched();
}
int Sheet::scrollBarWidth() const { return impl_->layout.scrollBarWidth; }
int Sheet::scrollBarHeight() const { return impl_->layout.scrollBarHeight; }
void Sheet::setNoteIndicator(int indicator) {
  impl_->layout.noteIndicator = indicator;
  impl_->touched();
}
int Sheet::noteIndicator() const { return impl_->layout.noteIndicator; }
void Sheet::setTextTips(const TextTips& tips) {
  impl_->layout.tips = tips;
  impl_->touched();
}
const TextTips& Sheet::textTips() const { return impl_->layout.tips; }

void Sheet::setActionKey(int index, int key, int modifiers) {
  // A key of 0 removes the binding, after which actionKey reports false.
  if (key == 0) impl_->actionKeys.erase(index);
  else impl_->actionKeys[index] = {key, modifiers};
}

bool Sheet::actionKey(int index, int& key, int& modifiers) const {
  const auto it = impl_->actionKeys.find(index);
  // Outputs are zeroed first, so a miss still leaves them defined.
  key = modifiers = 0;
  if (it == impl_->actionKeys.end()) return false;
  key = it->second.first;
  modifiers = it->second.second;
  return true;
}

// ---- State ----------------------------------------------------------------------------------

void Sheet::activeCell(int& col, int& row) const {
  col = impl_->activeCol;
  row = impl_->activeRow;
}

bool Sheet::setActiveCell(int col, int row) {
  Impl& s = *impl_;
  // The active cell must be a data cell in 1..max, never a header.
  if (!s.inCells(col, row)) return false;
  // A pending edit is committed before the move, so it lands in the cell it was started on.
  if (s.editing) s.finishEdit(true);
  s.activeCol = col;
  s.activeRow = row;
  return true;
}

bool Sheet::selection(Block& out) const {
  if (!impl_->selection) return false;
  out = *impl_->selection;
  return true;
}

bool Sheet::setSelection(const Block& block) {
  Block b;
  // The selection must resolve and must not start in the header row or column. It is stored
  // resolved, with kAll replaced by real bounds.
  if (!impl_->resolveBlock(block, b) || b.col1 < 1 || b.row1 < 1) return false;
  impl_->selection = b;
  return true;
}

void Sheet::clearSelection() { impl_->selection.reset(); }

int Sheet::editModeStyle() const { return impl_->editModeStyle; }
void Sheet::setEditModeStyle(int style) { impl_->editModeStyle = style; }
bool Sheet::changesMade() const { return impl_->changesMade; }
// Unlike the layout setters, this does not go through touched(), so no repaint is requested.
void Sheet::setChangesMade(bool changed) { impl_->changesMade = changed; }

}  // namespace grid

/*
 * Moves a profile values table between memory, the editing grid and the section table manager.
 * setToWk clears an Hd_Spread and refills it with switch 8 off, turning it back on before either
 * return. getFromWk rebuilds columnNames and rows from that grid. setToGlobals publishes a copy
 * without the flag column. Grid rows and columns count from 1 while table cells count from 0, so
 * cell c of a row sits in grid column c + 1 and row r in grid row r + 1.
 */
#include "library/prof_values_table.h"

#include <algorithm>
#include <optional>

#include "components/hd_spread.h"
#include "platform/grid/cell_ref.h"
#include "platform/hdcore/section_tables.h"

namespace {

constexpr int kSwitchDrawing = 8;
// Index of the "I/O" cell in every row; in the grid it is column 2.
constexpr int kFlagColumn = 1;
constexpr wchar_t kInUse[] = L"1";

}  // namespace

bool Hd_ProfValuesTable::setToWk(Hd_Spread& grid) const {
  grid.SetSwitch(kSwitchDrawing, false);
  grid.setMaxRows(0);
  grid.setMaxCols(0, false);
  int cols = columnNames.length();
  // The column count is the longest of the column names and all rows, so 5 column names and a
  // 7-cell row give a 7-column grid.
  for (const Hd_StringArray& row : rows) cols = std::max(cols, row.length());
  // An empty table shows nothing, and the switch turned off above is turned on again before
  // returning.
  if (cols == 0) {
    grid.SetSwitch(kSwitchDrawing, true);
    return false;
  }
  grid.setMaxCols(cols, false);
  grid.setMaxRows(rows.length());
  for (int c = 0; c < cols; ++c) {
    grid.setCellText(c + 1, grid::kAll, c < columnNames.length() ? columnNames[c] : Hd_String());
  }
  // The check-box column is made only when a flag column exists and there are rows, so a
  // header-only table keeps plain header cells.
  if (cols > kFlagColumn && !rows.isEmpty()) grid.setCheckBoxColumn(kFlagColumn + 1, false, false);
  for (int r = 0; r < rows.length(); ++r) {
    grid.setCellText(grid::kAll, r + 1, name);
    for (int c = 0; c < rows[r].length(); ++c) grid.setCellText(c + 1, r + 1, rows[r][c]);
  }
  grid.fitToTexts();
  // The row header column is widened to fit the table name, never narrowed.
  grid.SetColumnWidth(0, std::max(grid.GetColumnWidth(0), grid.GetColumnIdealWidth(0)));
  grid.SetChangesMade(false);
  grid.SetSwitch(kSwitchDrawing, true);
  return !rows.isEmpty();
}

bool Hd_ProfValuesTable::getFromWk(Hd_Spread& grid) {
  const int cols = grid.maxCols();
  const int count = grid.maxRows();
  // A grid without columns fails before anything is assigned, so the table stays as it was.
  if (cols <= 0 || count < 0) return false;
  Hd_StringArray header;
  for (int c = 1; c <= cols; ++c) {
    Hd_String text;
    grid.getCellText(c, grid::kAll, text, 0);
    header.append(text);
  }
  Hd_Array<Hd_StringArray> read;
  for (int r = 1; r <= count; ++r) {
    Hd_StringArray row;
    grid.readRow(r, row, 0);
    if (row.length() > kFlagColumn) {
      Hd_String flag;
      // The flag is read in mode 3 and normalised: "1" stays "1" and any other text becomes "0".
      grid.getCellText(kFlagColumn + 1, r, flag, 3);
      row[kFlagColumn] = flag == kInUse ? Hd_String(L"1") : Hd_String(L"0");
    }
    read.append(row);
  }
  if (count > 0) {
    Hd_String rowHeader;
    grid.getCellText(grid::kAll, 1, rowHeader, 0);
    // An empty row header keeps the current name.
    if (!rowHeader.isEmpty()) name = rowHeader;
  }
  columnNames = header;
  rows = std::move(read);
  return true;
}

Acad::ErrorStatus Hd_ProfValuesTable::setToGlobals(Hd_SectionTableManager* manager) const {
  if (manager == nullptr || name.isEmpty() || columnNames.isEmpty() || !(columnNames[0] == L"SysName")) {
    return Acad::eInvalidInput;
  }
  const Hd_String fileName = name + L".pr";
  // A template containing a dot gets the "Prof\" prefix ("Plate.dwg" becomes "Prof\Plate.dwg");
  // one without a dot, such as the type number "3", stays as it is.
  const Hd_String templ = sectionTemplate.findChar(L'.') >= 0 ? L"Prof\\" + sectionTemplate : sectionTemplate;
  auto withoutFlag = [](const Hd_StringArray& cells) {
    Hd_StringArray out = cells;
    // Removing index 1 moves the display names and values one place left.
    if (out.length() > kFlagColumn) out.removeAt(kFlagColumn);
    return out;
  };
  Hd_Array<Hd_StringArray> published;
  for (const Hd_StringArray& row : rows) published.append(withoutFlag(row));

  // The published table goes only once the new one is known to be accepted: it is put back when
  // the manager refuses the new one.
  std::optional<Hd_SectionTable> old;
  if (manager->hasTable(name)) {
    // The old table is copied before removeTable, because the pointer refers to the manager's
    // entry.
    if (const Hd_SectionTable* t = manager->findTableByName(name)) old = *t;
    manager->removeTable(name);
  }
  const Acad::ErrorStatus es = manager->addSectionTable(fileName, templ, withoutFlag(columnNames), published);
  // The old table is put back when the new one is refused; the result of that re-add is ignored
  // and the refusal is returned.
  if (es != Acad::eOk && old) manager->addSectionTable(old->fileName, old->sectionTemplate, old->columnNames, old->rows);
  return es;
}

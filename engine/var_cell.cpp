/*
 * GvVarCell links a sheet cell's declaration, its grid position and its value text to both the
 * calculation grid and the macro. parseDeclaration turns a cell's text into a value type and a
 * name, and initialize fills a cell from it only on success. Macro values pass through a
 * GvWkMapping. Grid writes go through writeToWk, which sets a format matching the value type and
 * then the text.
 */
#include "engine/var_cell.h"

#include "components/hd_spread.h"
#include "engine/standards_data.h"
#include "engine/wk_mapping.h"

namespace {

// The maximum length of the edit cells that String values are written into.
constexpr int kStringCellLength = 9999;
// Double cells show seven decimals, so 1.234567891 shows as 1.2345679 and 3 reads back as
// "3.0000000".
constexpr int kDoubleDecimals = 7;

}  // namespace

namespace wk {

// Returns false without touching valueType or name. Only spaces are skipped, and the type word is
// a case-sensitive prefix, so "Integer" counts as Int. The name is everything after the first
// space, may be empty and keeps any later spaces.
bool parseDeclaration(std::wstring_view text, int& valueType, Hd_String& name) {
  std::wstring_view rest = text;
  while (!rest.empty() && rest.front() == L' ') rest.remove_prefix(1);
  int type = -1;
  if (rest.starts_with(L"Int")) {
    type = GvInt;
  } else if (rest.starts_with(L"Double")) {
    type = GvDouble;
  } else if (rest.starts_with(L"String")) {
    type = GvString;
  } else {
    return false;
  }
  // The search runs on the trimmed text, so "   String name " gives "name ". Tabs do not count as
  // blanks.
  const std::size_t blank = rest.find(L' ');
  valueType = type;
  name.str().assign(blank != std::wstring_view::npos ? rest.substr(blank + 1) : std::wstring_view());
  return true;
}

}  // namespace wk

GvVarCell::~GvVarCell() = default;

Acad::ErrorStatus GvVarCell::setValueFromMacro(const GvWkMapping& mapping, const GvDlgStandardsData& record) {
  return mapping.getMacroVarValue(name, valueType, value, record);
}

Acad::ErrorStatus GvVarCell::setValueToMacro(const GvWkMapping& mapping, const GvDlgStandardsData& record) const {
  return mapping.setMacroVarValue(name, valueType, value, record);
}

// Fails when the grid cannot return text for the cell, as for a position outside the grid.
Acad::ErrorStatus GvVarCell::initialize(const Hd_Spread& grid, int col, int rowIndex, int type) {
  Hd_String text;
  if (!grid.getCellText(col, rowIndex, text, 3)) return Acad::eInvalidInput;
  return initialize(std::wstring_view(text.str()), col, rowIndex, type);
}

// parseDeclaration writes name only on success, and the other fields are set after it, so a failed
// call leaves the cell unchanged.
Acad::ErrorStatus GvVarCell::initialize(std::wstring_view valueText, int col, int rowIndex, int type) {
  int parsedType = 0;
  if (!wk::parseDeclaration(valueText, parsedType, name)) return Acad::eInvalidInput;
  valueType = parsedType;
  column = col;
  row = rowIndex;
  cellType = type;
  return Acad::eOk;
}

Acad::ErrorStatus GvVarCell::setValueFromOther(Hd_Spread& grid, const GvVarCell& other) {
  return setNewValue(grid, other.value);
}

Acad::ErrorStatus GvVarCell::setValueFromText(Hd_Spread& grid, const Hd_String& text) { return setNewValue(grid, text); }

// Writes to the grid first and keeps the old value if the grid refuses the text.
Acad::ErrorStatus GvVarCell::storeValue(Hd_Spread& grid, const Hd_String& text) {
  if (writeToWk(grid, text) != Acad::eOk) return Acad::eInvalidInput;
  value = text;
  return Acad::eOk;
}

Acad::ErrorStatus GvVarCell::setNewValue(const Hd_String& text) {
  value = text;
  return Acad::eOk;
}

// The new text is stored before setValueToWk runs, so value holds it even if the grid write then
// fails.
Acad::ErrorStatus GvVarCell::setNewValue(Hd_Spread& grid, const Hd_String& text) {
  setNewValue(text);
  return setValueToWk(grid);
}

// Int cells get zero decimals (12.6 shows 13), Double cells seven, and anything else becomes an
// edit cell. Short-circuiting means the text is written only when the format was set.
Acad::ErrorStatus GvVarCell::writeToWk(Hd_Spread& grid, const Hd_String& text) const {
  bool typed = false;
  switch (valueType) {
    case GvInt: typed = grid.setNumberCell(column, row, column, row, 0); break;
    case GvDouble: typed = grid.setNumberCell(column, row, column, row, kDoubleDecimals); break;
    default: typed = grid.setEditCell(column, row, column, row, kStringCellLength); break;
  }
  return typed && grid.setCellValue(column, row, text) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus GvVarCell::getCurrentValue(const Hd_Spread& grid, Hd_String& text) const {
  return grid.getCellText(column, row, text, 3) ? Acad::eOk : Acad::eInvalidInput;
}

#include "engine/var_cell.h"

#include "engine/spread/hd_spread.h"
#include "engine/standards_data.h"
#include "engine/wk_mapping.h"

namespace {

constexpr int kStringCellLength = 9999;
constexpr int kDoubleDecimals = 7;

}  // namespace

namespace wk {

bool parseDeclaration(const Hd_String& text, int& valueType, Hd_String& name) {
  Hd_String rest = text;
  rest.stripLeading(L' ');
  int type = -1;
  if (rest.startsWith(L"Int")) {
    type = GvInt;
  } else if (rest.startsWith(L"Double")) {
    type = GvDouble;
  } else if (rest.startsWith(L"String")) {
    type = GvString;
  } else {
    return false;
  }
  const int blank = rest.findChar(L' ');
  valueType = type;
  name = blank >= 0 ? rest.substr(blank + 1) : Hd_String();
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

Acad::ErrorStatus GvVarCell::initialize(const Hd_Spread& grid, int col, int rowIndex, int type) {
  Hd_String text;
  int parsedType = 0;
  Hd_String parsedName;
  if (!grid.getCellText(col, rowIndex, text, 3) || !wk::parseDeclaration(text, parsedType, parsedName)) {
    return Acad::eInvalidInput;
  }
  valueType = parsedType;
  name = parsedName;
  column = col;
  row = rowIndex;
  cellType = type;
  return Acad::eOk;
}

Acad::ErrorStatus GvVarCell::setValueFromOther(Hd_Spread& grid, const GvVarCell& other) {
  return setNewValue(grid, other.value);
}

Acad::ErrorStatus GvVarCell::setNewValue(const Hd_String& text) {
  value = text;
  return Acad::eOk;
}

Acad::ErrorStatus GvVarCell::setNewValue(Hd_Spread& grid, const Hd_String& text) {
  setNewValue(text);
  return setValueToWk(grid);
}

Acad::ErrorStatus GvVarCell::setValueToWk(Hd_Spread& grid) const {
  bool typed = false;
  switch (valueType) {
    case GvInt: typed = grid.setNumberCell(column, row, column, row, 0); break;
    case GvDouble: typed = grid.setNumberCell(column, row, column, row, kDoubleDecimals); break;
    default: typed = grid.setEditCell(column, row, column, row, kStringCellLength); break;
  }
  return typed && grid.setCellValue(column, row, value) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus GvVarCell::getCurrentValue(const Hd_Spread& grid, Hd_String& text) const {
  return grid.getCellText(column, row, text, 3) ? Acad::eOk : Acad::eInvalidInput;
}

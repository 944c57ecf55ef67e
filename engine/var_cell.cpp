#include "engine/var_cell.h"

#include "engine/standards_data.h"
#include "engine/wk_mapping.h"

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

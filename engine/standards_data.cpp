/*
 * Fills a standards request for macro mode from a macro object, a file, a name and a record.
 */
#include "engine/standards_data.h"

GvDlgStandardsData::~GvDlgStandardsData() = default;

Acad::ErrorStatus GvDlgStandardsData::initialize(Hd_DbMacro* macro, const Hd_String& file, const Hd_String& name,
                                                 MacroData* record) {
  if (macro == nullptr || record == nullptr) return Acad::eInvalidInput;
  Hd_String prefix;
  Hd_String group;
  // A name such as "Module.G1" sets moduleGroup to "G1"; any other name clears it.
  moduleGroup = name.startsWith(L"Module.") && name.splitAtSymbol(L'.', prefix, group) ? group : Hd_String();
  mode = kMacroMode;
  fileName = file;
  macroName = name;
  macroObject = macro;
  macroData = record;
  return Acad::eOk;
}

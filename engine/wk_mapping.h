// GvWkMapping: the ties between the variables of one sheet and the objects of one macro.
//
// Kind 2 (file mode): the ties come from the sheet's mapping file, one line per macro name.
// Kind 1 (module-group mode): no file; sheet variable names are resolved by their suffixes
// against the modules of the record's group ("gen.width" is the general variable gen_width,
// "Main.NrBolts1" the bolts of pattern Main, a plain name a constraint variable, ...).
//
// The mapping file (UTF-8): the line "Mapping version 1.0", then one line per macro: macro name
// + "=" + entries joined by "¿"; an entry is sheet variable + "ƒ" + mapping string. It lies at
// libDir + "Connection Standards\" + the sheet name with its extension changed to "map" (a sheet
// name that is already a full path keeps its folder). docs/mapping.md has the details.
#pragma once

#include "engine/object_map.h"
#include "module/export.h"
#include "platform/cad/error_status.h"
#include "platform/cad/transaction.h"
#include "platform/hdcore/hd_array.h"
#include "platform/hdcore/hd_string.h"

class GvDlgStandardsData;
class Hd_DbMacro;

class WK_API GvWkMapping {
 public:
  enum Kind { kNone = 0, kModuleGroup = 1, kFromFile = 2 };

  GvWkMapping() = default;
  virtual ~GvWkMapping();
  GvWkMapping(const GvWkMapping&) = default;
  GvWkMapping& operator=(const GvWkMapping&) = default;

  int kind() const { return kind_; }
  const Hd_Array<GvObjectMap>& mappedObjects() const { return maps_; }
  Hd_Array<GvObjectMap>& mappedObjectsWrite() { return maps_; }

  Acad::ErrorStatus initFromMacro(const GvDlgStandardsData& record);
  Acad::ErrorStatus initFromModuleGroup(const Hd_String& group);
  Acad::ErrorStatus getMappingFromFile(const Hd_String& sheetName, const Hd_String& macroName);
  Acad::ErrorStatus initMappingFromLine(const Hd_String& line);
  Acad::ErrorStatus setMappingToFile(const Hd_String& sheetName, const Hd_String& macroName) const;

  Acad::ErrorStatus getMacroVarValue(const Hd_String& sheetVar, int valueType, Hd_String& value,
                                     const GvDlgStandardsData& record) const;
  Acad::ErrorStatus setMacroVarValue(const Hd_String& sheetVar, int valueType, const Hd_String& value,
                                     const GvDlgStandardsData& record) const;

  Acad::ErrorStatus findWkVar(const Hd_String& sheetVar, int valueType, int& index) const;
  Acad::ErrorStatus findCompatible(const GvObjectMap& map, int& index) const;
  Acad::ErrorStatus isCompatible(const GvWkMapping& other, int& count) const;
  bool isEqual(const GvWkMapping& other) const;
  bool hasSameMapping(const Hd_String& sheetName, Hd_String& macroName) const;

  Acad::ErrorStatus initAllVarsFromMacro(Hd_DbMacro* macroObject, AcTransaction* transaction);
  Acad::ErrorStatus getValidVars(bool flag, int valueType, Hd_Array<int>& indexes) const;
  Acad::ErrorStatus sortValidVars(Hd_Array<int>& indexes, const Hd_Array<int>& order) const;

 private:
  int kind_ = kNone;
  Hd_Array<GvObjectMap> maps_;
};

namespace wk {

// The mapping file of a sheet.
Hd_String mappingFilePath(const Hd_String& sheetName);
// The header line of mapping files.
inline constexpr const wchar_t* kMappingHeader = L"Mapping version 1.0";
inline constexpr wchar_t kEntrySeparator = L'\u00bf';  // ¿
inline constexpr wchar_t kVarSeparator = L'\u0192';    // ƒ

// Index of names[i] among the equal names before it (ignoring case).
int occurrence(const Hd_StringArray& names, int i);

// Module-group mode: one access by sheet variable name to one module.
Acad::ErrorStatus accessByName(const Hd_String& sheetVar, int valueType, Hd_Macro& macro, Hd_Module& module,
                               MacroTabData* tab, Hd_String& value, bool read);

}  // namespace wk

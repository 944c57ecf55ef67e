// GvObjectMap: one tie between a sheet variable and one property of a macro in the drawing.
//
// The property is addressed by a group (a module group, or a module's own name), an object type
// (1-21, table in object_map.cpp) and an object name inside the group. The mapping string of a
// map is group + "•" + type name + " " + objectName. Reading and writing go through the drawing
// model: types of module level act on every module of the group (failures there are silent);
// types of macro level (general variables, base profiles) act on the macro. Every failure is
// eInvalidInput and leaves the value untouched.
#pragma once

#include "engine/value_types.h"
#include "module/export.h"
#include "platform/cad/error_status.h"
#include "platform/cad/transaction.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"

class GvVarCell;
class Hd_DbMacro;
class Hd_Macro;
class Hd_Module;
class MacroData;
class MacroTabData;

class WK_API GvObjectMap {
 public:
  GvObjectMap() = default;
  virtual ~GvObjectMap();
  GvObjectMap(const GvObjectMap&) = default;
  GvObjectMap& operator=(const GvObjectMap&) = default;

  Hd_String group;       // module group (or module name) the object lives in
  Hd_String objectName;  // variable, cut, pattern, profile key inside the group
  Hd_String sheetVar;    // the sheet variable
  int objectType = 0;    // 0 = none
  int usage = 3;         // set when maps are generated from a macro; not stored in files
  Hd_String label;       // display text set when maps are generated; not stored in files

  Acad::ErrorStatus getMappingFromStrs(const Hd_String& sheetVariable, const Hd_String& mapping);
  Acad::ErrorStatus setMappingToStrs(Hd_String& mapping, Hd_String& sheetVariable) const;
  Acad::ErrorStatus mapFromArrays(const Hd_StringArray& names, const Hd_StringArray& mappings, const GvVarCell& cell);
  Acad::ErrorStatus isCompatible(const GvObjectMap& other) const;

  Acad::ErrorStatus getMacroVarValue(Hd_DbMacro* macroObject, MacroData* macroRecord, Hd_String& value,
                                     AcTransaction* transaction) const;
  Acad::ErrorStatus setMacroVarValue(Hd_DbMacro* macroObject, MacroData* macroRecord, const Hd_String& value,
                                     AcTransaction* transaction) const;
};

namespace wk {

// The object types.
enum ObjectType {
  kDistance = 1,
  kGenVar = 2,
  kCutOffset = 3,  // 3..11: cut offset kinds 0..8
  kCutRadius = 11,
  kPrPlName = 12,
  kPrPlMaterial = 13,
  kOwnedMemberName = 14,
  kMemberSectionSize = 15,
  kPatternNrBolts1 = 16,
  kPatternNrBolts2 = 17,
  kPatternReverseStart1 = 18,
  kPatternReverseStart2 = 19,
  kBoltsDiameter = 20,
  kBoltsHoleOffset = 21,
};
inline constexpr int kNrObjectTypes = 21;
// The bullet between group and type in a mapping string.
inline constexpr wchar_t kMapBullet = L'\u2022';

// The type's name in mapping strings, or null for 0 and unknown codes.
const wchar_t* objectTypeName(int type);
// The type's value type (GvValueType), or -1 for 0 and unknown codes.
int objectTypeValueType(int type);
// Recognises the type whose name the text starts with, in the order 1-11, 16-19, 12-15, 20, 21;
// 0 when none.
int recogniseObjectType(const Hd_String& text);

// One access to a property in one module: the module-level part of reading (read = true) or
// writing through a map, and of module-group mode. `tab` may be null where no tab is needed.
Acad::ErrorStatus accessModuleObject(int type, const Hd_String& objectName, Hd_Module& module, MacroTabData* tab,
                                     Hd_String& value, bool read);
// The general variable `name` of a macro: read with `decimals` decimals, or written from text.
Acad::ErrorStatus accessGenVar(Hd_Macro& macro, const Hd_String& name, Hd_String& value, bool read, int decimals);

}  // namespace wk

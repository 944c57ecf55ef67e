/*
 * Reads and writes one macro property through a GvObjectMap, and converts maps to and from mapping
 * strings. A type code indexes kTypes for its mapping name and value type, and recogniseObjectType
 * matches a text's prefix against those names. access opens the macro and runs accessModule on
 * every module of the map's group; accessModuleObject handles the module-level types there. It
 * then runs accessMacroObject, which handles general variables and base profiles and lets the
 * other types pass. GvObjectMap's get and set methods both go through access and differ only in
 * the read flag.
 */
#include "engine/object_map.h"

#include <cmath>

#include "engine/var_cell.h"
#include "engine/wk_mapping.h"
#include "platform/hdcore/macro_model.h"
#include "platform/hdcore/macro_records.h"
#include "platform/hdcore/section_tables.h"

namespace wk {
namespace {

struct TypeInfo {
  const wchar_t* name;
  int valueType;
};

// Indexed by type code; entry 0 is "none".
constexpr TypeInfo kTypes[kNrObjectTypes + 1] = {
    {nullptr, -1},
    {L"Distance", GvDouble},
    {L"GenVar", GvDouble},
    {L"CutOffset", GvDouble},
    {L"CutPolyOffset", GvDouble},
    {L"CutLengthOffset", GvDouble},
    {L"CutCenterOffset", GvDouble},
    {L"CutInsideOffset", GvDouble},
    {L"CutOutsideOffset", GvDouble},
    {L"CutChamferOffset1", GvDouble},
    {L"CutChamferOffset2", GvDouble},
    {L"CutRadius", GvDouble},
    {L"PrPlName", GvString},
    {L"PrPlMaterial", GvString},
    {L"OwnedMemberName", GvString},
    {L"MemberSectionSize", GvDouble},
    {L"PatternNrBolts1", GvString},
    {L"PatternNrBolts2", GvString},
    {L"PatternReverseStart1", GvInt},
    {L"PatternReverseStart2", GvInt},
    {L"BoltsDiameter", GvDouble},
    {L"BoltsHoleOffset", GvDouble},
};

// Names are matched with startsWith and the first match wins: "PatternNrBolts2 P1" gives 17 and
// "GenVar w" gives 2.
constexpr int kRecognitionOrder[kNrObjectTypes] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 18, 19, 12, 13, 14, 15, 20, 21};

// accessModule rejects these types, so for them access acts only through accessMacroObject.
bool isMacroLevel(int type) { return type == kGenVar || type == kPrPlName || type == kPrPlMaterial || type == kMemberSectionSize; }

// "Prof" followed by a whole number n >= 0.
bool parseProfKey(const Hd_String& text, int& n) {
  // "Prof" alone is rejected; "Prof12" gives n = 12.
  if (!text.startsWith(L"Prof") || text.length() == 4) return false;
  const Hd_String digits = text.substr(4);
  for (int i = 0; i < digits.length(); ++i) {
    if (digits.at(i) < L'0' || digits.at(i) > L'9') return false;
  }
  // At most 9 digits keeps the value at or below 999999999, so it fits an int.
  if (digits.length() > 9) return false;
  n = digits.toInt();
  return true;
}

// Whole number text (optional sign) within the int range.
bool parseWholeNumber(const Hd_String& text, int& n) {
  int i = 0;
  if (text.at(0) == L'-' || text.at(0) == L'+') i = 1;
  // A leading sign is skipped before the digit check: "-12" has i = 1 and two digits. A sign alone
  // fails because i reaches the length.
  if (i >= text.length() || text.length() - i > 9) return false;
  for (int j = i; j < text.length(); ++j) {
    if (text.at(j) < L'0' || text.at(j) > L'9') return false;
  }
  n = text.toInt();
  return true;
}

// Macro-level part of an access (types 2, 12, 13, 15); every other type succeeds here.
Acad::ErrorStatus accessMacroObject(const GvObjectMap& map, Hd_Macro& macro, Hd_String& value, bool read) {
  switch (map.objectType) {
    case kGenVar:
      return accessGenVar(macro, map.objectName, value, read, 8);
    case kPrPlName:
    case kPrPlMaterial: {
      int n = 0;
      const Hd_BaseProf* prof = nullptr;
      // Base-profile properties can only be read, and a write returns eInvalidInput. The object
      // name is "Prof" followed by the profile number.
      if (!read || !parseProfKey(map.objectName, n) || macro.getBaseProf(n, prof) != Acad::eOk) {
        return Acad::eInvalidInput;
      }
      value = map.objectType == kPrPlName ? prof->getSectionName() : prof->getMaterial();
      return Acad::eOk;
    }
    case kMemberSectionSize: {
      Hd_String left;
      Hd_String right;
      int n = 0;
      int k = 0;
      const Hd_BaseProf* prof = nullptr;
      // The object name is "n;k": "2;3" looks up index 3 in the section tables for the section
      // name of profile 2.
      if (!read || !map.objectName.splitAtSymbol(L';', left, right) || !parseWholeNumber(left, n) ||
          !parseWholeNumber(right, k) || macro.getBaseProf(n, prof) != Acad::eOk) {
        return Acad::eInvalidInput;
      }
      Hd_String section;
      if (gSectionTables.getSectionValue(prof->getSectionName(), k, section) != Acad::eOk) return Acad::eInvalidInput;
      value = section;
      return Acad::eOk;
    }
    default:
      // Module-level types were handled by accessModule already, so this step always succeeds for
      // them.
      return Acad::eOk;
  }
}

// Module-level part of an access through a map, for one module of the group.
Acad::ErrorStatus accessModule(const GvObjectMap& map, Hd_Macro& macro, const Hd_String& moduleName, int index,
                               MacroData* record, Hd_String& value, bool read) {
  const int type = map.objectType;
  // The type's range and level are checked before any module is opened.
  if (type <= 0 || type > kNrObjectTypes || isMacroLevel(type)) return Acad::eInvalidInput;
  Hd_Module* module = nullptr;
  if (macro.openModule(moduleName, index, module) != Acad::eOk) return Acad::eInvalidInput;
  // Types 16 to 19 need a bolt module.
  if (type >= kPatternNrBolts1 && type <= kPatternReverseStart2 && !module->isBoltModule()) return Acad::eInvalidInput;
  MacroTabData* tab = record != nullptr ? record->getTab(module->groupOrName()) : nullptr;
  // A tab is required here for every type, even where accessModuleObject could work without one.
  if (tab == nullptr) return Acad::eInvalidInput;
  return accessModuleObject(type, map.objectName, *module, tab, value, read);
}

Acad::ErrorStatus access(const GvObjectMap& map, Hd_DbMacro* macroObject, MacroData* record, Hd_String& value,
                         AcTransaction* transaction, bool read) {
  if (macroObject == nullptr) return Acad::eInvalidInput;
  Hd_Macro* macro = nullptr;
  // The macro is opened for write in both directions.
  if (macroObject->open(transaction, AcDb::kForWrite, macro) != Acad::eOk) return Acad::eInvalidInput;
  Hd_StringArray names;
  if (macro->getModuleNamesOfGroup(map.group, names) != Acad::eOk) return Acad::eInvalidInput;
  for (int i = 0; i < names.length(); ++i) {
    const int index = occurrence(names, i);
    // A module without the object is no failure of the map: the object may live in another one.
    accessModule(map, *macro, names[i], index, record, value, read);
  }
  // For module-level types the result is eOk once the macro and the group's module names were
  // obtained, whatever the modules returned. For macro-level types it is accessMacroObject's
  // result.
  return accessMacroObject(map, *macro, value, read);
}

}  // namespace

// Codes outside 1 to 21, 0 included, give null.
const wchar_t* objectTypeName(int type) { return type > 0 && type <= kNrObjectTypes ? kTypes[type].name : nullptr; }

int objectTypeValueType(int type) { return type > 0 && type <= kNrObjectTypes ? kTypes[type].valueType : -1; }

int recogniseObjectType(const Hd_String& text) {
  for (const int type : kRecognitionOrder) {
    if (text.startsWith(kTypes[type].name)) return type;
  }
  return 0;
}

Acad::ErrorStatus accessGenVar(Hd_Macro& macro, const Hd_String& name, Hd_String& value, bool read, int decimals) {
  if (read) {
    double v = 0;
    if (macro.getGenVarValue(name, v) != Acad::eOk) return Acad::eInvalidInput;
    // A read is formatted with `decimals` decimals, and access passes 8.
    value = Hd_String(v, decimals);
    return Acad::eOk;
  }
  double v = 0;
  // A write needs text that hd::parseNumber accepts.
  if (!hd::parseNumber(value, v)) return Acad::eInvalidInput;
  return macro.setGenVarValue(name, v) == Acad::eOk ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus accessModuleObject(int type, const Hd_String& objectName, Hd_Module& module, MacroTabData* tab,
                                     Hd_String& value, bool read) {
  if (type == kDistance) {
    Hd_String flexGroup;
    bool fixed = false;
    bool mixed = false;
    // Writing a value into a variable of a flex/fix group fixes it, so the value is kept.
    if (!read && tab != nullptr && tab->getFlexFixBtn(objectName, flexGroup, fixed, mixed) && (!fixed || mixed)) {
      tab->flexFixBtnClicked(flexGroup, objectName, false);
    }
    return module.getSetConstrVarValue(objectName, value, read) == Acad::eOk ? Acad::eOk : Acad::eInvalidInput;
  }
  if (type >= kCutOffset && type <= kCutRadius) {
    Hd_CutConstraint* cut = module.getCutConstraint(objectName);
    if (cut == nullptr) return Acad::eInvalidInput;
    double v = 0;
    if (read) {
      // type - kCutOffset gives the cut offset kind: 0 for CutOffset (3) up to 8 for CutRadius
      // (11). A read is formatted with 7 decimals.
      if (cut->getSetCutValue(type - kCutOffset, v, true) != Acad::eOk) return Acad::eInvalidInput;
      value = Hd_String(v, 7);
      return Acad::eOk;
    }
    if (!hd::parseNumber(value, v)) return Acad::eInvalidInput;
    return cut->getSetCutValue(type - kCutOffset, v, false) == Acad::eOk ? Acad::eOk : Acad::eInvalidInput;
  }
  if (type == kBoltsDiameter || type == kBoltsHoleOffset) {
    MacroBoltData* bolts = tab != nullptr ? tab->getBoltData() : nullptr;
    if (bolts == nullptr) return Acad::eInvalidInput;
    // The bolt data's text is read or replaced as it stands, with no number check.
    Hd_String& text = type == kBoltsDiameter ? bolts->diameter : bolts->holeOffset;
    if (read) {
      value = text;
    } else {
      text = value;
    }
    return Acad::eOk;
  }
  if (type == kPatternNrBolts1 || type == kPatternNrBolts2) {
    if (tab == nullptr) return Acad::eInvalidInput;
    return getSetNrBolts(*tab, objectName, value, read, type == kPatternNrBolts1) == Acad::eOk ? Acad::eOk
                                                                                              : Acad::eInvalidInput;
  }
  if (type == kPatternReverseStart1 || type == kPatternReverseStart2) {
    if (!module.isBoltModule()) return Acad::eInvalidInput;
    Hd_BoltPattern* pattern = module.findPattern(objectName);
    if (pattern == nullptr) return Acad::eInvalidInput;
    // The sheet's value is 1 for a pattern that starts as usual and 0 for a reversed start, in
    // both directions of the transfer.
    double v = 0;
    // Only text that parses as the number 0 means a reversed start. "1" does not, and text that
    // fails to parse counts as not reversed.
    bool reverse = read ? false : (hd::parseNumber(value, v) && v == 0);
    // The last argument is true for type 18 and false for type 19.
    if (module.getSetBoltPatternReverses(*pattern, reverse, read, type == kPatternReverseStart1) != Acad::eOk) {
      return Acad::eInvalidInput;
    }
    if (read) value = reverse ? L"0" : L"1";
    return Acad::eOk;
  }
  if (type == kOwnedMemberName) {
    Hd_MemberProps props;
    // A write reads the merged properties first, changes only the name and writes all of them
    // back.
    if (module.getMergedPropsOfGroup(objectName, props) != Acad::eOk) return Acad::eInvalidInput;
    if (read) {
      value = props.name;
      return Acad::eOk;
    }
    props.name = value;
    return module.setMergedPropsOfGroup(objectName, props) == Acad::eOk ? Acad::eOk : Acad::eInvalidInput;
  }
  // Types 2, 12, 13 and 15 end here, as do codes outside the table.
  return Acad::eInvalidInput;
}

}  // namespace wk

GvObjectMap::~GvObjectMap() = default;

Acad::ErrorStatus GvObjectMap::getMappingFromStrs(const Hd_String& sheetVariable, const Hd_String& mapping) {
  Hd_String groupPart;
  Hd_String rest;
  // Example: "G1•Distance d1" splits at the bullet into "G1" and "Distance d1". Leading blanks of
  // the rest are stripped and the type is recognised by prefix (1). The name is whatever follows
  // the first blank, "d1", and it is empty when there is no blank.
  if (!mapping.splitAtSymbol(wk::kMapBullet, groupPart, rest)) return Acad::eInvalidInput;
  rest.stripLeading(L' ');
  const int type = wk::recogniseObjectType(rest);
  if (type == 0) return Acad::eInvalidInput;
  const int blank = rest.findChar(L' ');
  // The members change only after both checks pass, so a failure leaves the map as it was.
  group = groupPart;
  objectType = type;
  objectName = blank >= 0 ? rest.substr(blank + 1) : Hd_String();
  sheetVar = sheetVariable;
  return Acad::eOk;
}

Acad::ErrorStatus GvObjectMap::setMappingToStrs(Hd_String& mapping, Hd_String& sheetVariable) const {
  const wchar_t* name = wk::objectTypeName(objectType);
  if (name == nullptr) return Acad::eInvalidInput;
  // Writes the form that getMappingFromStrs reads: group "G1", type 1 and name "d1" give
  // "G1•Distance d1".
  mapping = group + wk::kMapBullet + name + L" " + objectName;
  sheetVariable = sheetVar;
  return Acad::eOk;
}

Acad::ErrorStatus GvObjectMap::mapFromArrays(const Hd_StringArray& names, const Hd_StringArray& mappings,
                                             const GvVarCell& cell) {
  // The cell's name is looked up in `names`, and the mapping at the same index of `mappings` is
  // parsed. The cell's name also becomes sheetVar.
  const int i = names.find(cell.name, true);
  if (i < 0 || i >= mappings.length()) return Acad::eInvalidInput;
  return getMappingFromStrs(cell.name, mappings[i]);
}

Acad::ErrorStatus GvObjectMap::isCompatible(const GvObjectMap& other) const {
  // sheetVar, usage and label play no part, so maps for different sheet variables can be
  // compatible.
  return group.equal(other.group, false) && objectName.equal(other.objectName, false) &&
                 objectType == other.objectType
             ? Acad::eOk
             : Acad::eInvalidInput;
}

Acad::ErrorStatus GvObjectMap::getMacroVarValue(Hd_DbMacro* macroObject, MacroData* macroRecord, Hd_String& value,
                                                AcTransaction* transaction) const {
  return wk::access(*this, macroObject, macroRecord, value, transaction, true);
}

Acad::ErrorStatus GvObjectMap::setMacroVarValue(Hd_DbMacro* macroObject, MacroData* macroRecord,
                                                const Hd_String& value, AcTransaction* transaction) const {
  // access takes the value by non-const reference, so it gets a copy and the caller's text stays
  // as it was.
  Hd_String copy = value;
  return wk::access(*this, macroObject, macroRecord, copy, transaction, false);
}

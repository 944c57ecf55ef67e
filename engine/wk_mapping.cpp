/*
 * Loads, stores and applies the ties between sheet variables and macro objects. In file mode,
 * getMappingFromFile finds the macro's line in the sheet's mapping file, and initMappingFromLine
 * turns its entries into GvObjectMap objects in maps_. getMacroVarValue and setMacroVarValue then
 * find a map by sheet variable and value type and let it move the value. In module-group mode
 * nothing is loaded: each access walks the group's modules, and accessByName resolves the sheet
 * variable by its suffix. setMappingToFile writes maps_ back as the macro's line, and
 * initAllVarsFromMacro fills maps_ with every object a macro offers.
 */
#include "engine/wk_mapping.h"

#include "engine/evaluation_chain.h"
#include "engine/standards_data.h"
#include "platform/hdcore/evaluation_observer.h"
#include "platform/hdcore/macro_model.h"
#include "platform/hdcore/macro_records.h"
#include "platform/hdcore/record_files.h"
#include "platform/hdcore/section_tables.h"
#include "platform/hdcore/settings.h"
#include "platform/hdcore/string_helpers.h"
#include "platform/win/files.h"

namespace wk {
namespace {

// A first line holding both words is taken as the header and dropped before keys are read, so it
// never counts as a macro line.
bool isHeaderLine(const Hd_String& line) { return line.hasSubString(L"Mapping", true) && line.hasSubString(L"version", true); }

// Tells the evaluation's observer (the host) that the mapping gives the sheet nothing.
void reportMappingProblem(const Hd_String& path, const Hd_String& reason) {
  // Without an observer the problem goes unreported, and the caller still gets its own status.
  if (Hd_EvaluationObserver* observer = hd::evaluationObserver()) {
    observer->fileNotRead(evaluationDepth(), L"mapping file", path, reason);
  }
}

Hd_String lineKey(const Hd_String& line) {
  Hd_String key;
  Hd_String rest;
  // The key decides which line belongs to which macro, since keys are compared with macro names.
  line.splitAtSymbol(L'=', key, rest);
  return key;
}

// A sheet name that is a full path keeps its folder.
bool isFullPath(const Hd_String& path) {
  // Example: "\\share\x.xls", "/x.xls" and "C:x.xls" count as full paths, while "sub\x.xls" is
  // placed under the library folder.
  return path.at(0) == L'\\' || path.at(0) == L'/' || (path.length() >= 2 && path.at(1) == L':');
}

// Characters a file name cannot hold, and the separators of the mapping line itself: an entry
// holding one of these could not be read back as written.
bool unfitForFile(const Hd_String& text) {
  // Control characters below 0x20 are refused as well.
  for (const wchar_t c : text.str()) {
    if (c < 0x20 || c == L'\\' || c == L'/' || c == L':' || c == L'*' || c == L'?' || c == L'"' || c == L'<' ||
        c == L'>' || c == L'|' || c == kEntrySeparator || c == kVarSeparator) {
      return true;
    }
  }
  return false;
}

bool breaksLine(const Hd_String& text) {
  // Used for macro names and mapping strings, which must each stay inside one file line.
  for (const wchar_t c : text.str()) {
    if (c == L'\n' || c == L'\r' || c == kEntrySeparator) return true;
  }
  return false;
}

struct Suffix {
  const wchar_t* text;
  int type;
};

// Each suffix is tested with endsWith, so none shadows another: "a.CutPoly" does not end in
// ".Cut".
constexpr Suffix kCutSuffixes[] = {
    {L".Cut", 3},       {L".CutPoly", 4},    {L".CutLength", 5}, {L".CutCenter", 6},  {L".CutInside", 7},
    {L".CutOutside", 8}, {L".Chamfer1", 9}, {L".Chamfer2", 10}, {L".CutRadius", 11},
};

}  // namespace

// Index of names[i] among the equal names before it: modules of one name are told apart by it.
int occurrence(const Hd_StringArray& names, int i) {
  // Example: for names A, B, A, A the results are 0, 0, 1 and 2.
  int index = 0;
  for (int j = 0; j < i; ++j) {
    if (names[j].equal(names[i], false)) ++index;
  }
  return index;
}

namespace {

Hd_String beforeLastDot(const Hd_String& text) {
  // Example: "Main.NrBolts1" gives "Main" and "a.b.Name" gives "a.b"; a text with no dot is
  // returned whole.
  const int dot = text.findLastChar(L'.');
  return dot >= 0 ? text.left(dot) : text;
}

}  // namespace

Hd_String mappingFilePath(const Hd_String& sheetName) {
  // Example: sheet "Plate.xls" gives libDir + "Connection Standards\Plate.map".
  const Hd_String path = isFullPath(sheetName) ? sheetName : gSettings.libDir + L"Connection Standards\\" + sheetName;
  return path.changeExtension(L"map");
}

Acad::ErrorStatus accessByName(const Hd_String& sheetVar, int valueType, Hd_Macro& macro, Hd_Module& module,
                               MacroTabData* tab, Hd_String& value, bool read) {
  // The tests run in a fixed order and the first match wins. Numeric types reach the "gen." prefix
  // and the cut, bolt and reverse-start suffixes. Text types reach .Name and .Material (read only)
  // and .MemberName. Both reach .NrBolts1 and .NrBolts2. A numeric name matching nothing is a
  // distance under its full name; a text name matching nothing gives eInvalidInput.
  const bool numeric = isNumericValueType(valueType);
  const Hd_String& n = sheetVar;
  // Example: "gen.width" becomes the general variable "gen_width", because substr(4) drops the
  // four characters of "gen.".
  if (numeric && n.startsWith(L"gen.")) return accessGenVar(macro, Hd_String(L"gen_") + n.substr(4), value, read, 4);
  // Only reads: a text write of such a name falls through to the final eInvalidInput.
  if (!numeric && read && (n.endsWith(L".Name") || n.endsWith(L".Material"))) {
    Hd_String section;
    Hd_String material;
    if (module.getNamedPrpl(beforeLastDot(n), section, material) != Acad::eOk) return Acad::eInvalidInput;
    value = n.endsWith(L".Name") ? section : material;
    return Acad::eOk;
  }
  if (numeric) {
    for (const Suffix& s : kCutSuffixes) {
      if (n.endsWith(s.text)) return accessModuleObject(s.type, beforeLastDot(n), module, tab, value, read);
    }
    // Diameter and hole offset pass an empty object name, so whatever comes before the dot is
    // ignored.
    if (n.endsWith(L".Diameter")) return accessModuleObject(kBoltsDiameter, {}, module, tab, value, read);
    if (n.endsWith(L".HoleOffset")) return accessModuleObject(kBoltsHoleOffset, {}, module, tab, value, read);
  }
  if (n.endsWith(L".NrBolts1")) return accessModuleObject(kPatternNrBolts1, beforeLastDot(n), module, tab, value, read);
  if (n.endsWith(L".NrBolts2")) return accessModuleObject(kPatternNrBolts2, beforeLastDot(n), module, tab, value, read);
  if (numeric && n.endsWith(L".ReverseStart1")) {
    return accessModuleObject(kPatternReverseStart1, beforeLastDot(n), module, tab, value, read);
  }
  if (numeric && n.endsWith(L".ReverseStart2")) {
    return accessModuleObject(kPatternReverseStart2, beforeLastDot(n), module, tab, value, read);
  }
  if (!numeric && n.endsWith(L".MemberName")) {
    return accessModuleObject(kOwnedMemberName, beforeLastDot(n), module, tab, value, read);
  }
  if (!numeric) return Acad::eInvalidInput;
  return accessModuleObject(kDistance, n, module, tab, value, read);
}

namespace {

// Calls visit(macro, module, tab) for every module of the record's group that opens (the macro
// opened for writing), until visit returns true. False when the macro or its group cannot be read.
template <typename Visit>
bool forEachGroupModule(const GvDlgStandardsData& record, Visit visit) {
  Hd_Macro* macro = nullptr;
  Hd_StringArray names;
  if (record.macroObject->open(record.transaction, AcDb::kForWrite, macro) != Acad::eOk ||
      macro->getModuleNamesOfGroup(record.moduleGroup, names) != Acad::eOk) {
    return false;
  }
  for (int m = 0; m < names.length(); ++m) {
    Hd_Module* module = nullptr;
    // A module that fails to open is skipped. occurrence tells equal names apart, so the second
    // "Plate" in the list opens with index 1.
    if (macro->openModule(names[m], occurrence(names, m), module) != Acad::eOk) continue;
    // Without macroData the tab is null.
    MacroTabData* tab = record.macroData != nullptr ? record.macroData->getTab(module->groupOrName()) : nullptr;
    if (visit(*macro, *module, tab)) break;
  }
  // True even when no module opened or visit never returned true; callers learn the outcome only
  // through their own flags.
  return true;
}

}  // namespace
}  // namespace wk

GvWkMapping::~GvWkMapping() = default;

Acad::ErrorStatus GvWkMapping::initFromMacro(const GvDlgStandardsData& record) {
  // A record with a module group belongs to module-group mode, so it is refused here.
  if (record.macroObject == nullptr || !record.moduleGroup.isEmpty()) return Acad::eInvalidInput;
  // kind_ is set even when reading then fails. Every failure path of getMappingFromFile, except
  // the empty file, leaves maps_ as it was.
  kind_ = kFromFile;
  return getMappingFromFile(record.fileName, record.macroName);
}

Acad::ErrorStatus GvWkMapping::initFromModuleGroup(const Hd_String& group) {
  if (group.isEmpty()) return Acad::eInvalidInput;
  // Nothing is loaded here, and maps_ stays as it is.
  kind_ = kModuleGroup;
  return Acad::eOk;
}

Acad::ErrorStatus GvWkMapping::getMappingFromFile(const Hd_String& sheetName, const Hd_String& macroName) {
  Hd_StringArray lines;
  const Hd_String path = wk::mappingFilePath(sheetName);
  if (!ObjectExportReadFile(path, lines)) {
    wk::reportMappingProblem(path, win::fileExists(path.str()) ? L"cannot be read" : L"not found");
    return Acad::eInvalidInput;
  }
  // An empty file is not an error: the mapping is emptied and eOk returned, so each later lookup
  // fails per variable.
  if (lines.isEmpty()) {
    wk::reportMappingProblem(path, L"is empty");
    maps_.removeAll();
    return Acad::eOk;
  }
  if (wk::isHeaderLine(lines[0])) lines.removeAt(0);
  Hd_StringArray keys;
  for (const Hd_String& line : lines) keys.append(wk::lineKey(line));
  // keys runs parallel to lines, so i indexes both.
  const int i = keys.find(macroName, true);
  if (i < 0) {
    wk::reportMappingProblem(path, Hd_String(L"has no line for the macro ") + macroName);
    return Acad::eInvalidInput;
  }
  return initMappingFromLine(lines[i]);
}

Acad::ErrorStatus GvWkMapping::initMappingFromLine(const Hd_String& line) {
  // Cleared first, so a line the split rejects leaves an empty mapping along with eInvalidInput.
  maps_.removeAll();
  Hd_String key;
  Hd_String entries;
  if (!line.splitAtSymbol(L'=', key, entries)) return Acad::eInvalidInput;
  Hd_StringArray parts;
  strToArr(entries, Hd_String(std::wstring(1, wk::kEntrySeparator)), parts);
  for (const Hd_String& part : parts) {
    Hd_String sheetVar;
    Hd_String mapping;
    // Entries without a variable separator, and those GvObjectMap rejects, are skipped silently,
    // and the line still gives eOk.
    if (!part.splitAtSymbol(wk::kVarSeparator, sheetVar, mapping)) continue;
    GvObjectMap map;
    if (map.getMappingFromStrs(sheetVar, mapping) == Acad::eOk) maps_.append(map);
  }
  return Acad::eOk;
}

Acad::ErrorStatus GvWkMapping::setMappingToFile(const Hd_String& sheetName, const Hd_String& macroName) const {
  // The macro name is the line's key: it cannot hold "=" or break the line.
  if (macroName.isEmpty() || macroName.findChar(L'=') >= 0 || wk::breaksLine(macroName)) return Acad::eInvalidInput;

  // 1. The entries of every map that has a mapping string.
  Hd_StringArray mappings;
  // mappings and sheetVars stay parallel: every removal below takes the same index from both.
  Hd_StringArray sheetVars;
  for (const GvObjectMap& map : maps_) {
    Hd_String mapping;
    Hd_String sheetVar;
    // A map with no mapping string, or whose string would break the line, is left out of the file.
    if (map.setMappingToStrs(mapping, sheetVar) != Acad::eOk || wk::breaksLine(mapping)) continue;
    mappings.append(mapping);
    sheetVars.append(sheetVar);
  }
  // 2. A sheet variable keeps its first entry. The finder reports later occurrences in ascending
  //    order; removing from the last one keeps the earlier indexes valid.
  Hd_Array<int> duplicates;
  getDuplicates(sheetVars, true, duplicates);
  for (int i = duplicates.length() - 1; i >= 0; --i) {
    mappings.removeAt(duplicates[i]);
    sheetVars.removeAt(duplicates[i]);
  }
  // 3. Sheet variables that cannot be part of a file name.
  for (int i = sheetVars.length() - 1; i >= 0; --i) {
    // Walked from the end, so a removal never shifts an index still to be visited.
    if (wk::unfitForFile(sheetVars[i])) {
      mappings.removeAt(i);
      sheetVars.removeAt(i);
    }
  }
  // 4. The file as it stands, without its header. An existing file that cannot be read is left
  //    alone rather than replaced.
  const Hd_String path = wk::mappingFilePath(sheetName);
  Hd_StringArray lines;
  // A missing file starts from no lines and is created by the final write.
  if (win::fileExists(path.str()) && !ObjectExportReadFile(path, lines)) return Acad::eInvalidInput;
  if (!lines.isEmpty() && wk::isHeaderLine(lines[0])) lines.removeAt(0);
  // Only the macro's first line is compared; if it already holds an equal mapping, the file is
  // left untouched.
  bool checkedFirst = false;
  // i advances only when no line was removed, since removeAt moves the next line into place.
  for (int i = 0; i < lines.length();) {
    if (!(wk::lineKey(lines[i]) == macroName)) {
      ++i;
      continue;
    }
    if (!checkedFirst) {
      checkedFirst = true;
      GvWkMapping stored;
      // isEqual runs one way, so a stored line with extra entries still counts as equal and the
      // file is not rewritten.
      if (stored.initMappingFromLine(lines[i]) == Acad::eOk && isEqual(stored)) return Acad::eOk;
    }
    // Every line of the macro goes, so the new line is the one read back.
    lines.removeAt(i);
  }
  // 5. The macro's line at the end, the header first, written whole.
  Hd_StringArray entries;
  // Example: entries a with m1 and b with m2 for macro Mac give the line Mac=aƒm1¿bƒm2.
  for (int i = 0; i < sheetVars.length(); ++i) entries.append(sheetVars[i] + wk::kVarSeparator + mappings[i]);
  lines.append(macroName + L"=" + arrToStr(entries, Hd_String(std::wstring(1, wk::kEntrySeparator))));
  // The header is written first whether or not the file had one.
  lines.insertAt(0, wk::kMappingHeader);
  return ObjectExportWriteFile(path, lines) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus GvWkMapping::getMacroVarValue(const Hd_String& sheetVar, int valueType, Hd_String& value,
                                                const GvDlgStandardsData& record) const {
  if (record.macroObject == nullptr) return Acad::eInvalidInput;
  // maps_ is not consulted in this mode, unlike in setMacroVarValue.
  if (kind_ == kModuleGroup) {
    bool found = false;
    wk::forEachGroupModule(record, [&](Hd_Macro& macro, Hd_Module& module, MacroTabData* tab) {
      found = wk::accessByName(sheetVar, valueType, macro, module, tab, value, true) == Acad::eOk;
      return found;  // a read ends at the first module that has the value
    });
    return found ? Acad::eOk : Acad::eInvalidInput;
  }
  if (kind_ != kFromFile) return Acad::eInvalidInput;
  int i = -1;
  // Both the sheet variable and the value type must match.
  if (findWkVar(sheetVar, valueType, i) != Acad::eOk) return Acad::eInvalidInput;
  return maps_[i].getMacroVarValue(record.macroObject, record.macroData, value, record.transaction);
}

Acad::ErrorStatus GvWkMapping::setMacroVarValue(const Hd_String& sheetVar, int valueType, const Hd_String& value,
                                                const GvDlgStandardsData& record) const {
  if (record.macroObject == nullptr) return Acad::eInvalidInput;
  bool written = false;
  if (kind_ == kModuleGroup) {
    // A macro or group that cannot be read fails the write at once; a write that reached no module
    // still goes on to the map.
    if (!wk::forEachGroupModule(record, [&](Hd_Macro& macro, Hd_Module& module, MacroTabData* tab) {
          // Each module gets a fresh copy because accessByName takes the value by reference.
          Hd_String copy = value;
          if (wk::accessByName(sheetVar, valueType, macro, module, tab, copy, false) == Acad::eOk) written = true;
          return false;  // a write goes to every module
        })) {
      return Acad::eInvalidInput;
    }
  } else if (kind_ != kFromFile) {
    return Acad::eInvalidInput;
  }
  // Both modes end with the map of the variable, when there is one.
  int i = -1;
  if (findWkVar(sheetVar, valueType, i) == Acad::eOk &&
      maps_[i].setMacroVarValue(record.macroObject, record.macroData, value, record.transaction) == Acad::eOk) {
    written = true;
  }
  // eOk when at least one module or the map took the value; two group modules taking it with no
  // map still give eOk.
  return written ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus GvWkMapping::findWkVar(const Hd_String& sheetVar, int valueType, int& index) const {
  for (int i = 0; i < maps_.length(); ++i) {
    // The name must match exactly, and the value type comes from the map's object type.
    if (wk::objectTypeValueType(maps_[i].objectType) == valueType && maps_[i].sheetVar == sheetVar) {
      index = i;
      return Acad::eOk;
    }
  }
  return Acad::eInvalidInput;
}

// The first compatible map wins, and index is left untouched when none is found.
Acad::ErrorStatus GvWkMapping::findCompatible(const GvObjectMap& map, int& index) const {
  for (int i = 0; i < maps_.length(); ++i) {
    if (maps_[i].isCompatible(map) == Acad::eOk) {
      index = i;
      return Acad::eOk;
    }
  }
  return Acad::eInvalidInput;
}

// The status is always eOk; the result is count, the number of maps here with no compatible map in
// other. Example: 5 maps, 3 of them found, give 2.
Acad::ErrorStatus GvWkMapping::isCompatible(const GvWkMapping& other, int& count) const {
  count = 0;
  for (const GvObjectMap& map : maps_) {
    int i = -1;
    if (other.findCompatible(map, i) != Acad::eOk) ++count;
  }
  return Acad::eOk;
}

bool GvWkMapping::isEqual(const GvWkMapping& other) const {
  for (const GvObjectMap& map : maps_) {
    const int valueType = wk::objectTypeValueType(map.objectType);
    int i = -1;
    // A map whose object type gives a negative value type makes the two unequal.
    if (valueType < 0 || other.findWkVar(map.sheetVar, valueType, i) != Acad::eOk ||
        map.isCompatible(other.maps_[i]) != Acad::eOk) {
      return false;
    }
  }
  return true;
}

bool GvWkMapping::hasSameMapping(const Hd_String& sheetName, Hd_String& macroName) const {
  Hd_StringArray lines;
  // Every line, header included, is tried. An empty mapping equals any line that parses, so it
  // reports the first such line.
  if (!ObjectExportReadFile(wk::mappingFilePath(sheetName), lines)) return false;
  for (const Hd_String& line : lines) {
    GvWkMapping stored;
    if (stored.initMappingFromLine(line) != Acad::eOk) continue;
    if (isEqual(stored)) {
      macroName = wk::lineKey(line);
      return true;
    }
  }
  return false;
}

// Appends to maps_ without clearing it, so a second call lists every object again. The macro is
// only opened for reading.
Acad::ErrorStatus GvWkMapping::initAllVarsFromMacro(Hd_DbMacro* macroObject, AcTransaction* transaction) {
  if (macroObject == nullptr) return Acad::eInvalidInput;
  Hd_Macro* macro = nullptr;
  if (macroObject->open(transaction, AcDb::kForRead, macro) != Acad::eOk) return Acad::eInvalidInput;
  const auto add = [this](const Hd_String& group, const Hd_String& name, int type, int usage,
                          const Hd_String& label = {}) {
    GvObjectMap map;
    map.group = group;
    map.objectName = name;
    map.objectType = type;
    map.usage = usage;
    map.label = label;
    maps_.append(map);
  };
  for (const Hd_Module& module : macro->modules) {
    const Hd_String& group = module.groupOrName();
    Hd_StringArray names;
    Hd_Array<int> shown;
    Hd_Array<int> input;
    module.getDialogVariables(names, shown, input);
    for (int i = 0; i < names.length(); ++i) {
      // Usage codes: shown and input give 0, shown only 1, input only 2, neither 3.
      add(group, names[i], wk::kDistance, shown[i] ? (input[i] ? 0 : 1) : (input[i] ? 2 : 3));
    }
    for (const Hd_CutConstraint& cut : module.cuts) {
      Hd_Array<int> kinds;
      cut.getCutOffsets(kinds);
      // One map per offset kind the cut reports, with type kCutOffset plus that kind.
      for (const int kind : kinds) add(group, cut.name, wk::kCutOffset + kind, 0);
    }
    if (module.isBoltModule()) {
      // No object name, matching accessByName, which passes an empty name for these two.
      add(group, {}, wk::kBoltsDiameter, 0);
      add(group, {}, wk::kBoltsHoleOffset, 0);
      for (const Hd_BoltPattern& pattern : module.patterns) {
        add(group, pattern.name, wk::kPatternNrBolts1, 0);
        add(group, pattern.name, wk::kPatternReverseStart1, 0);
        // The second direction's maps are added only for patterns with two directions.
        if (pattern.twoDirections()) {
          add(group, pattern.name, wk::kPatternNrBolts2, 0);
          add(group, pattern.name, wk::kPatternReverseStart2, 0);
        }
      }
    }
    if (module.isProfileModule()) {
      for (const Hd_ProfPlacement& placement : module.placements) {
        if (!placement.name.isEmpty()) add(group, placement.name, wk::kOwnedMemberName, 0);
      }
    }
  }
  for (int n = 0; n < macro->nrBaseProfs(); ++n) {
    // Each section column k later gets this key plus ";" plus k, labelled with the column's name.
    const Hd_String key = Hd_String(L"Prof") + Hd_String(n);
    add({}, key, wk::kPrPlName, 0);
    add({}, key, wk::kPrPlMaterial, 0);
    const Hd_BaseProf* prof = nullptr;
    Hd_StringArray columns;
    // A profile whose section or columns cannot be found still keeps its name and material maps.
    if (macro->getBaseProf(n, prof) == Acad::eOk &&
        gSectionTables.getSectionColumnNames(prof->getSectionName(), columns) == Acad::eOk) {
      for (int k = 0; k < columns.length(); ++k) add({}, key + L";" + Hd_String(k), wk::kMemberSectionSize, 0, columns[k]);
    }
  }
  Hd_StringArray genVars;
  macro->getGenVarNames(genVars);
  for (const Hd_String& name : genVars) add({}, name, wk::kGenVar, 0);
  return Acad::eOk;
}

// flag is unused. A map is kept when its value type is numeric exactly when valueType is, and maps
// with a negative value type are left out.
Acad::ErrorStatus GvWkMapping::getValidVars(bool /*flag*/, int valueType, Hd_Array<int>& indexes) const {
  indexes.removeAll();
  const bool wantNumeric = wk::isNumericValueType(valueType);
  for (int i = 0; i < maps_.length(); ++i) {
    const int vt = wk::objectTypeValueType(maps_[i].objectType);
    if (vt >= 0 && wk::isNumericValueType(vt) == wantNumeric) indexes.append(i);
  }
  return Acad::eOk;
}

Acad::ErrorStatus GvWkMapping::sortValidVars(Hd_Array<int>& indexes, const Hd_Array<int>& order) const {
  // An empty order gives eInvalidInput with indexes untouched.
  if (order.isEmpty()) return Acad::eInvalidInput;
  Hd_Array<Hd_Array<int>> buckets;
  buckets.setLength(order.length());
  for (const int index : indexes) {
    // Unknown usages and invalid indexes go to the last bucket.
    int bucket = order.length() - 1;
    if (maps_.isValidIndex(index)) {
      const int found = order.find(maps_[index].usage);
      if (found >= 0) bucket = found;
    }
    buckets[bucket].append(index);
  }
  indexes.removeAll();
  // Each bucket is preceded by -1, in order's order, and indexes keep their order within it.
  // Example: order {0,1} and indexes 4 (usage 1), 7 (usage 0), 9 (usage 5) give -1, 7, -1, 4, 9.
  for (const Hd_Array<int>& bucket : buckets) {
    indexes.append(-1);
    indexes.append(bucket);
  }
  return Acad::eOk;
}

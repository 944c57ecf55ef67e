/*
 * Holds the state of the macro picker's filter. initialize stores the offered names and the size,
 * then readProperties parses the properties file into modules_ (each with its properties and
 * ticks) and macros_ (lower-cased macro name to the module and property indexes it uses). passes
 * and getFilteredMacros test offered drawings against the current ticks, getMergedProperties
 * builds the rows shown for ticking, and the two set methods change ticks by key. Each initialize
 * rereads the file, which resets every tick to on.
 */
#include "platform/hdcore/macro_props_filter.h"

#include "platform/hdcore/record_files.h"
#include "platform/hdcore/settings.h"
#include "platform/win/files.h"
#include "platform/win/text.h"

namespace {

// Map keys are lower-cased so that lookups in macros_ ignore case, like the other key comparisons.
std::wstring lowered(const Hd_String& s) { return win::toLower(s.str()); }

}  // namespace

Hd_String Hd_MacroPropsFilter::macrosFolder() { return gSettings.libDir + L"Macros\\"; }

bool Hd_MacroPropsFilter::initialize(const Hd_StringArray& names, const AcArray<bool>& flags, int width, int height) {
  offered_.removeAll();
  for (int i = 0; i < names.length(); ++i) {
    // A name past the end of flags is offered: names {A,B,C} with flags {false,true} offer B and
    // C.
    if (i >= flags.length() || flags[i]) offered_.append(names[i]);
  }
  width_ = width;
  height_ = height;
  // The offered names and the size are kept even when reading fails.
  return readProperties();
}

bool Hd_MacroPropsFilter::readProperties() {
  // Both tables are cleared first so a reread never mixes old and new records.
  modules_.clear();
  macros_.clear();
  const Hd_String path = macrosFolder() + kPropertiesFile;
  // A missing file means no filter: the result is true and both tables are empty.
  if (!win::fileExists(path.str())) return true;
  Hd_String base;
  Hd_Array<Hd_StringArray> records;
  bool good = readFile(path, base, records);
  for (int r = 0; good && r < records.length(); ++r) {
    const Hd_StringArray& f = records[r];
    if (f.isEmpty()) continue;
    const Hd_String& kind = f[0];
    // A record must match its kind and exact field count; a module key declared twice fails this
    // test and falls to the malformed branch.
    if (kind == L"module" && f.length() == 3 && moduleIndex(f[1]) < 0) {
      modules_.push_back(Module{f[1], f[2], true, {}});
    } else if (kind == L"property" && f.length() == 4 && moduleIndex(f[1]) >= 0) {
      Module& m = modules_[static_cast<std::size_t>(moduleIndex(f[1]))];
      if (propertyIndex(m, f[2]) >= 0) good = false;
      else m.properties.push_back(Property{f[2], f[3], true});
    } else if (kind == L"macro" && f.length() >= 3 && moduleIndex(f[2]) >= 0) {
      // A macro record may list no properties, but each one it lists must belong to the named
      // module.
      MacroModule mm;
      mm.module = moduleIndex(f[2]);
      const Module& m = modules_[static_cast<std::size_t>(mm.module)];
      for (int k = 3; k < f.length() && good; ++k) {
        const int p = propertyIndex(m, f[k]);
        if (p < 0) good = false;
        else mm.properties.push_back(p);
      }
      // Several records for one macro append to its list, so a macro can have several modules.
      macros_[lowered(f[1])].push_back(mm);
    } else {
      good = false;
    }
  }
  // Any malformed record drops the whole filter, so no partial tables remain.
  if (!good) {
    modules_.clear();
    macros_.clear();
  }
  return good;
}

int Hd_MacroPropsFilter::moduleIndex(const Hd_String& key) const {
  for (std::size_t i = 0; i < modules_.size(); ++i) {
    if (modules_[i].key.equal(key, false)) return static_cast<int>(i);
  }
  return -1;
}

int Hd_MacroPropsFilter::propertyIndex(const Module& module, const Hd_String& key) {
  for (std::size_t i = 0; i < module.properties.size(); ++i) {
    if (module.properties[i].key.equal(key, false)) return static_cast<int>(i);
  }
  return -1;
}

void Hd_MacroPropsFilter::getAllDwgFiles(Hd_StringArray& paths) const {
  paths.removeAll();
  for (const Hd_String& name : offered_) {
    const Hd_String path = macrosFolder() + name + L".dwg";
    if (win::fileExists(path.str())) paths.append(path);
  }
}

bool Hd_MacroPropsFilter::passes(const Hd_String& name) const {
  const auto it = macros_.find(lowered(name));
  // A macro the file does not name passes.
  if (it == macros_.end()) return true;
  for (const MacroModule& mm : it->second) {
    const Module& m = modules_[static_cast<std::size_t>(mm.module)];
    // One unticked module, or one unticked property that the macro lists, rejects the macro.
    if (!m.on) return false;
    for (int p : mm.properties) {
      if (!m.properties[static_cast<std::size_t>(p)].on) return false;
    }
  }
  return true;
}

void Hd_MacroPropsFilter::getFilteredMacros(Hd_StringArray& paths) const {
  Hd_StringArray all;
  getAllDwgFiles(all);
  paths.removeAll();
  for (const Hd_String& path : all) {
    // The test uses the file name without folder and extension, which is the offered name the
    // drawing path was built from.
    if (passes(path.fileNameWithoutExtension())) paths.append(path);
  }
}

bool Hd_MacroPropsFilter::getMergedProperties(Hd_Array<Hd_StringArray>& keys, Hd_Array<Hd_StringArray>& texts,
                                              Hd_Array<AcArray<bool>>& states) const {
  keys.removeAll();
  texts.removeAll();
  states.removeAll();
  // What the offered macros use: per module, whether it is used and which properties.
  std::vector<bool> moduleUsed(modules_.size(), false);
  // The flags start false and are sized to match modules_ and their properties, so the indexes
  // stored in macros_ fit.
  std::vector<std::vector<bool>> propertyUsed(modules_.size());
  for (std::size_t i = 0; i < modules_.size(); ++i) propertyUsed[i].assign(modules_[i].properties.size(), false);
  for (const Hd_String& name : offered_) {
    const auto it = macros_.find(lowered(name));
    if (it == macros_.end()) continue;
    for (const MacroModule& mm : it->second) {
      moduleUsed[static_cast<std::size_t>(mm.module)] = true;
      for (int p : mm.properties) propertyUsed[static_cast<std::size_t>(mm.module)][static_cast<std::size_t>(p)] = true;
    }
  }
  for (std::size_t i = 0; i < modules_.size(); ++i) {
    // Modules that no offered macro uses get no row. Within a row the module comes first, at
    // position 0 of each list, followed by its used properties.
    if (!moduleUsed[i]) continue;
    const Module& m = modules_[i];
    Hd_StringArray rowKeys{m.key}, rowTexts{m.text};
    AcArray<bool> rowStates;
    rowStates.append(m.on);
    for (std::size_t p = 0; p < m.properties.size(); ++p) {
      if (!propertyUsed[i][p]) continue;
      rowKeys.append(m.properties[p].key);
      rowTexts.append(m.properties[p].text);
      rowStates.append(m.properties[p].on);
    }
    keys.append(rowKeys);
    texts.append(rowTexts);
    states.append(rowStates);
  }
  // False when no offered macro uses any module, which is also the case after a malformed file.
  return !keys.isEmpty();
}

bool Hd_MacroPropsFilter::setModuleStatus(const Hd_String& module, bool on) {
  const int i = moduleIndex(module);
  // An unknown key changes nothing and returns false.
  if (i < 0) return false;
  modules_[static_cast<std::size_t>(i)].on = on;
  return true;
}

bool Hd_MacroPropsFilter::setModulePropStatus(const Hd_String& module, const Hd_String& property, bool on) {
  const int i = moduleIndex(module);
  if (i < 0) return false;
  Module& m = modules_[static_cast<std::size_t>(i)];
  const int p = propertyIndex(m, property);
  if (p < 0) return false;
  m.properties[static_cast<std::size_t>(p)].on = on;
  return true;
}

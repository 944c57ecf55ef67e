/*
 * Looks up and edits the macro dialog records by name: tabs by module name, and within a tab its
 * cells, patterns and flex/fix groups, with each found index tested with >= 0. The flex/fix
 * methods keep each group's fixed and mixed flags in step with button clicks. getSetNrBolts moves
 * a pattern's bolt count either way, and removeAllDlgReferences zeroes control ids so a page can
 * be built again.
 */
#include "platform/hdcore/macro_records.h"

#include "platform/hdcore/find_by_name.h"

using hd::findByName;

// Maps a Text index to its field; any index outside kAssembly..kAddedLength, kNrTexts included,
// falls to holeOffset.
Hd_String& MacroBoltData::text(int i) {
  switch (i) {
    case kAssembly: return assembly;
    case kDiameter: return diameter;
    case kPenetrationLength: return penetrationLength;
    case kAddedLength: return addedLength;
    default: return holeOffset;
  }
}

// Reuses the non-const switch through const_cast and hands its result back as a const reference.
const Hd_String& MacroBoltData::text(int i) const { return const_cast<MacroBoltData*>(this)->text(i); }

int MacroTabData::findCell(const Hd_String& name) const { return findByName(cells, name); }

int MacroTabData::findPattern(const Hd_String& name) const { return findByName(patterns, name); }

bool MacroTabData::hasBtnFlexFix(const Hd_String& group) const { return findFlexFixGroup(group) >= 0; }

int MacroTabData::findFlexFixGroup(const Hd_String& group) const { return findByName(flexGroups, group); }

// Searches the groups in order, so when several groups hold the same variable the first one wins;
// the outputs are written only on a hit.
bool MacroTabData::getFlexFixBtn(const Hd_String& name, Hd_String& group, bool& fixed, bool& mixed) const {
  for (const MacroFlexFixGroup& g : flexGroups) {
    const int e = findByName(g.entries, name);
    if (e >= 0) {
      group = g.name;
      fixed = g.entries[e].fixed;
      mixed = g.entries[e].mixed;
      return true;
    }
  }
  return false;
}

bool MacroTabData::flexFixBtnClicked(const Hd_String& group, const Hd_String& name, bool pressed) {
  const int g = findFlexFixGroup(group);
  if (g < 0) return false;
  Hd_Array<MacroFlexFixEntry>& entries = flexGroups[g].entries;
  const int e = findByName(entries, name);
  if (e < 0) return false;
  // Clearing mixed makes the entry definite again after a click, even when several macros
  // disagreed on it.
  entries[e].fixed = !pressed;
  entries[e].mixed = false;
  bool anyFree = false;
  for (const MacroFlexFixEntry& entry : entries) anyFree = anyFree || !entry.fixed;
  // Example with A and B fixed and C free: releasing C fixes it, nothing is free, so entry (2 + 1)
  // % 3 = 0, A, is freed. A one-entry group is left as the click set it.
  if (!anyFree && entries.length() > 1) {
    MacroFlexFixEntry& next = entries[(e + 1) % entries.length()];
    next.fixed = false;
    next.mixed = false;
  }
  return true;
}

// Only ids are zeroed; names, values and flags stay, and flex/fix groups hold no ids.
void MacroTabData::removeAllDlgReferences() {
  for (MacroCell& c : cells) c.ctrlId = 0;
  for (MacroPatternData& p : patterns) p.valueId = p.countId = p.buttonId = 0;
  for (int& id : boltData.ids) id = 0;
  boltData.buttonId = 0;
  for (MacroCutData& c : cuts) c.ctrlId = 0;
}

Acad::ErrorStatus getSetNrBolts(MacroTabData& tab, const Hd_String& pattern, Hd_String& value, bool read,
                                bool firstDirection) {
  const int p = tab.findPattern(pattern);
  if (p < 0) return Acad::eKeyNotFound;
  MacroPatternProps& props = tab.patterns[p].props;
  Hd_String& nrBolts = firstDirection ? props.first.nrBolts : props.second.nrBolts;
  if (read) {
    value = nrBolts;
  } else {
    nrBolts = value;
  }
  return Acad::eOk;
}

int MacroData::findTab(const Hd_String& moduleName) const {
  for (int i = 0; i < tabs.length(); ++i) {
    if (tabs[i].moduleName.equal(moduleName, false)) return i;
  }
  return -1;
}

MacroTabData* MacroData::getTab(const Hd_String& moduleName) {
  const int i = findTab(moduleName);
  return i >= 0 ? &tabs[i] : nullptr;
}

const MacroTabData* MacroData::getTab(const Hd_String& moduleName) const {
  const int i = findTab(moduleName);
  return i >= 0 ? &tabs[i] : nullptr;
}

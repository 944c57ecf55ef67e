/*
 * Implements the macro model. Lookups by name, ignoring case through findByName, cover a module's
 * variables, cuts, bolt patterns and placements, and a macro's modules and general variables; a
 * miss gives eKeyNotFound or nullptr. Writers check their input first (finite numbers, whole bolt
 * counts, a valid direction) and return an error without changing the field. Hd_DbMacro hands out
 * pointers to its content and record only after mark has registered the open with an active
 * transaction. For a write, mark first captures copies of both so the transaction's undo can put
 * them back.
 */
#include "platform/hdcore/macro_model.h"

#include <cmath>
#include <utility>

#include "platform/hdcore/find_by_name.h"
#include "platform/hdcore/language_texts.h"
#include "platform/hdcore/number_text.h"

namespace hd {

// Accepts the text only when numericPrefix finds a numeric part from position 0, then takes
// leadingNumber's value. An infinite or NaN result is also refused, so `value` is written only
// when true is returned.
bool parseNumber(const Hd_String& text, double& value) {
  size_t start = 0;
  if (numericPrefix(text.str(), start) == 0) return false;
  const double v = leadingNumber(text.str());
  if (!std::isfinite(v)) return false;
  value = v;
  return true;
}

}  // namespace hd

using hd::findByName;

// --- Hd_CutConstraint ---

Acad::ErrorStatus Hd_CutConstraint::getSetCutValue(int kind, double& value, bool read) {
  // The position of `kind` in kinds is also its position in values; the isValidIndex check covers
  // a values list shorter than kinds.
  const int i = kinds.find(kind);
  if (i < 0 || !values.isValidIndex(i)) return Acad::eInvalidInput;
  if (read) {
    value = values[i];
  } else {
    // Only the write path checks that the number is finite; a read returns whatever is stored.
    if (!std::isfinite(value)) return Acad::eInvalidInput;
    values[i] = value;
  }
  return Acad::eOk;
}

Acad::ErrorStatus Hd_CutConstraint::setOffset(int kind, double value) {
  // Kinds outside 0..8 (kNrCutOffsetKinds is 9) are refused, as are non-finite values, before
  // anything changes.
  if (kind < 0 || kind >= hd::kNrCutOffsetKinds || !std::isfinite(value)) return Acad::eInvalidInput;
  int pos = 0;
  while (pos < kinds.length() && kinds[pos] < kind) ++pos;
  // The scan stops at the first kind not below `kind`. Example: kinds {0,3,8} and kind 5 stop at
  // pos 2, so 5 goes before 8 and its value goes at the same position in values, keeping both
  // lists parallel and ascending.
  if (pos < kinds.length() && kinds[pos] == kind) {
    // A kind already present only has its value replaced, so the lists never hold a kind twice.
    values[pos] = value;
  } else {
    kinds.insertAt(pos, kind);
    values.insertAt(pos, value);
  }
  return Acad::eOk;
}

// --- Hd_Module ---

int Hd_Module::findVar(const Hd_String& var) const { return findByName(variables, var); }

Acad::ErrorStatus Hd_Module::getSetConstrVarValue(const Hd_String& var, Hd_String& value, bool read) {
  const int i = findVar(var);
  if (i < 0) return Acad::eKeyNotFound;
  if (read) {
    value = Hd_String(hd::formatGeneral(variables[i].value));
    return Acad::eOk;
  }
  double v = 0;
  // A text without a leading number returns eInvalidInput before the variable is touched.
  if (!hd::parseNumber(value, v)) return Acad::eInvalidInput;
  variables[i].value = v;
  return Acad::eOk;
}

// All three lists are cleared and then appended in step, so position k in each refers to the same
// dialog variable.
void Hd_Module::getDialogVariables(Hd_StringArray& names, Hd_Array<int>& shown, Hd_Array<int>& input) const {
  names.removeAll();
  shown.removeAll();
  input.removeAll();
  for (const Hd_ConstrVar& v : variables) {
    if (!v.dialog) continue;
    names.append(v.name);
    shown.append(v.shown ? 1 : 0);
    input.append(v.input ? 1 : 0);
  }
}

Hd_CutConstraint* Hd_Module::getCutConstraint(const Hd_String& cut) {
  const int i = findByName(cuts, cut);
  return i >= 0 ? &cuts[i] : nullptr;
}

const Hd_CutConstraint* Hd_Module::getCutConstraint(const Hd_String& cut) const {
  const int i = findByName(cuts, cut);
  return i >= 0 ? &cuts[i] : nullptr;
}

Hd_BoltPattern* Hd_Module::findPattern(const Hd_String& pattern) {
  const int i = findByName(patterns, pattern);
  return i >= 0 ? &patterns[i] : nullptr;
}

const Hd_BoltPattern* Hd_Module::findPattern(const Hd_String& pattern) const {
  const int i = findByName(patterns, pattern);
  return i >= 0 ? &patterns[i] : nullptr;
}

Acad::ErrorStatus Hd_Module::getSetNrBolts(const Hd_String& pattern, Hd_String& value, bool read,
                                           bool firstDirection) {
  Hd_BoltPattern* p = findPattern(pattern);
  if (p == nullptr) return Acad::eKeyNotFound;
  // The second count exists only for two-direction patterns, so asking for it on a one-direction
  // pattern is refused for reads as well as writes.
  if (!firstDirection && !p->twoDirections()) return Acad::eInvalidInput;
  int& n = p->nrBolts[firstDirection ? 0 : 1];
  if (read) {
    value = Hd_String(n);
    return Acad::eOk;
  }
  double v = 0;
  // Only whole numbers from 1 to 10000 are accepted: "12" gives 12, while "2.5" fails the floor
  // test and "0" and "10001" are out of range.
  if (!hd::parseNumber(value, v) || v < 1 || v > 10000 || v != std::floor(v)) return Acad::eInvalidInput;
  // The cast is exact because v is whole and within range.
  n = static_cast<int>(v);
  return Acad::eOk;
}

Acad::ErrorStatus Hd_Module::getSetBoltPatternReverses(Hd_BoltPattern& pattern, bool& reverse, bool read,
                                                       bool firstDirection) {
  // This is the same direction rule as getSetNrBolts; the flag lives in slot 0 or 1 of
  // reverseStart.
  if (!firstDirection && !pattern.twoDirections()) return Acad::eInvalidInput;
  bool& flag = pattern.reverseStart[firstDirection ? 0 : 1];
  if (read) {
    reverse = flag;
  } else {
    flag = reverse;
  }
  return Acad::eOk;
}

Acad::ErrorStatus Hd_Module::getNamedPrpl(const Hd_String& placement, Hd_String& section, Hd_String& material) const {
  const int i = findByName(placements, placement);
  // A match whose name is empty is still reported as not found, so unnamed placements cannot be
  // looked up.
  if (i < 0 || placement.isEmpty()) return Acad::eKeyNotFound;
  section = placements[i].section;
  material = placements[i].material;
  return Acad::eOk;
}

void Hd_Module::getMemberGroups(Hd_StringArray& names) const {
  names.removeAll();
  for (const Hd_ProfPlacement& p : placements) {
    // The comparison ignores case, so "G1" and "g1" give one entry, spelled as first seen.
    if (!p.name.isEmpty() && !names.contains(p.name, false)) names.append(p.name);
  }
}

Acad::ErrorStatus Hd_Module::getMergedPropsOfGroup(const Hd_String& group, Hd_MemberProps& props) const {
  bool found = false;
  Hd_MemberProps merged;
  for (const Hd_ProfPlacement& p : placements) {
    // An empty group matches no placement, so the result is eKeyNotFound.
    if (group.isEmpty() || !p.name.equal(group, false)) continue;
    if (!found) {
      merged.name = p.memberName;
      found = true;
    } else if (!(merged.name == p.memberName)) {
      // Once placements differ, the name stays the mixed-value text: member names A, A, B give
      // mixed, while A, A gives A.
      merged.name = dialString(695);
    }
  }
  if (!found) return Acad::eKeyNotFound;
  props = merged;
  return Acad::eOk;
}

Acad::ErrorStatus Hd_Module::setMergedPropsOfGroup(const Hd_String& group, const Hd_MemberProps& props) {
  bool found = false;
  // When the mixed-value text comes back, member names are left alone so each placement keeps its
  // own; the group must still exist for eOk.
  const bool keepName = props.name == dialString(695);
  for (Hd_ProfPlacement& p : placements) {
    if (group.isEmpty() || !p.name.equal(group, false)) continue;
    found = true;
    if (!keepName) p.memberName = props.name;
  }
  return found ? Acad::eOk : Acad::eKeyNotFound;
}

// --- Hd_Macro ---

Acad::ErrorStatus Hd_Macro::getModuleNamesOfGroup(const Hd_String& group, Hd_StringArray& names) const {
  names.removeAll();
  for (const Hd_Module& m : modules) {
    // groupOrName makes an ungrouped module its own group. An empty group gives an empty list.
    if (!group.isEmpty() && m.groupOrName().equal(group, false)) names.append(m.name);
  }
  return Acad::eOk;
}

Acad::ErrorStatus Hd_Macro::openModule(const Hd_String& moduleName, int index, Hd_Module*& module) {
  int seen = 0;
  for (Hd_Module& m : modules) {
    if (!m.name.equal(moduleName, false)) continue;
    // seen counts only the modules with a matching name, so index 1 picks the second one. A
    // negative or too large index returns eKeyNotFound and leaves `module` untouched.
    if (seen++ == index) {
      module = &m;
      return Acad::eOk;
    }
  }
  return Acad::eKeyNotFound;
}

void Hd_Macro::getGenVarNames(Hd_StringArray& names) const {
  names.removeAll();
  for (const Hd_GenVar& v : genVars) names.append(v.name);
}

Acad::ErrorStatus Hd_Macro::getGenVarValue(const Hd_String& var, double& value) const {
  const int i = findByName(genVars, var);
  if (i < 0) return Acad::eKeyNotFound;
  value = genVars[i].value;
  return Acad::eOk;
}

Acad::ErrorStatus Hd_Macro::setGenVarValue(const Hd_String& var, double value) {
  const int i = findByName(genVars, var);
  if (i < 0) return Acad::eKeyNotFound;
  // The name is checked before the value, so an unknown name reports eKeyNotFound even for a
  // non-finite value.
  if (!std::isfinite(value)) return Acad::eInvalidInput;
  genVars[i].value = value;
  return Acad::eOk;
}

Acad::ErrorStatus Hd_Macro::getBaseProf(int n, const Hd_BaseProf*& prof) const {
  // Gives eInvalidIndex for n outside 0..nrBaseProfs()-1.
  if (!baseProfs.isValidIndex(n)) return Acad::eInvalidIndex;
  prof = &baseProfs[n];
  return Acad::eOk;
}

// --- Hd_DbMacro ---

Hd_DbMacro::Hd_DbMacro(AcDbObjectId id, Hd_Macro content, MacroData record)
    : id_(id), content_(std::move(content)), record_(std::move(record)) {}

Acad::ErrorStatus Hd_DbMacro::mark(AcTransaction* transaction, AcDb::OpenMode mode) {
  if (transaction == nullptr || !transaction->isActive()) return Acad::eInvalidInput;
  std::function<void()> undo;
  if (mode == AcDb::kForWrite) {
    // The lambda copies content_ and record_ now, before the caller can change them; running it
    // restores both together. A read passes an empty function.
    undo = [this, content = content_, record = record_]() {
      content_ = content;
      record_ = record;
    };
  }
  return transaction->markOpened(id_, mode, std::move(undo));
}

Acad::ErrorStatus Hd_DbMacro::open(AcTransaction* transaction, AcDb::OpenMode mode, Hd_Macro*& content) {
  const Acad::ErrorStatus es = mark(transaction, mode);
  if (es != Acad::eOk) return es;
  // The pointer is handed out only after marking succeeds; on failure `content` is left unchanged.
  content = &content_;
  return Acad::eOk;
}

Acad::ErrorStatus Hd_DbMacro::openRecord(AcTransaction* transaction, AcDb::OpenMode mode, MacroData*& record) {
  const Acad::ErrorStatus es = mark(transaction, mode);
  if (es != Acad::eOk) return es;
  record = &record_;
  return Acad::eOk;
}

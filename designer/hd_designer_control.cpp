/*
 * Stores and converts one designed control: its type, its two corner coordinates, its contents and
 * a comboList field. For flex buttons and the two calculation buttons, that field packs several
 * values separated by ";". getFromPropList and setToPropList read and write these under keys made
 * of a word plus the control's index, passing comboList through setSplitExtComboList and
 * getMergedExtComboList so the packed parts round-trip. The free functions map a type value to its
 * kind and name by table, and the pointer getters find the live child window by resourceId.
 */
#include "designer/hd_designer_control.h"

#include <cmath>

#include "platform/hdcore/record_files.h"
#include "platform/hdcore/settings.h"
#include "platform/hdcore/string_helpers.h"
#include "platform/win/files.h"

namespace {

// Indexed by type value, so the order must follow Hd_ControlType. A longer list fails to compile;
// a shorter one leaves null entries at the end.
constexpr const wchar_t* kTypeNames[kNrControlTypes] = {
    L"ctLabel",           L"ctGroupBox",       L"ctVarEdit",          L"ctVarCombo",     L"ctPatternValue",
    L"ctPatternCount",    L"ctPatternButton",  L"ctBoltCombo",        L"ctBoltEdit2",    L"ctBoltEdit3",
    L"ctBoltEdit4",       L"ctBoltEdit5",      L"ctBoltButton",       L"ctProfileCombo", L"ctProfileButton",
    L"ctOffsetCombo",     L"ctRotationCombo",  L"ctProfileAdvButton", L"ctArrayEdit1",   L"ctArrayEdit2",
    L"ctArrayEdit3",      L"ctArrayEdit4",     L"ctArrayEdit5",       L"ctArrayEntry",   L"ctArrayButton",
    L"ctCalcSplitButton", L"ctCalcRestButton", L"ctFileCombo",        L"ctCutCombo",     L"ctVarCheck",
    L"ctFlexButton"};

// Example: key(L"type", 3) gives "type3".
Hd_String key(const wchar_t* word, int index) { return Hd_String(word) + Hd_String(index); }

bool isCalc(int type) { return type == ctCalcSplitButton || type == ctCalcRestButton; }

// A stored coordinate; anything but a finite double keeps 0.
double readCoordinate(const Hd_PropertiesList& list, const wchar_t* word, int index) {
  double value = 0.0;
  if (!list.getProperty(key(word, index), value) || !std::isfinite(value)) return 0.0;
  return value;
}

CWnd* childWithId(CWnd* dlg, int id) {
  if (dlg == nullptr || dlg->GetSafeHwnd() == nullptr || id == 0) return nullptr;
  return dlg->GetDlgItem(id);
}

}  // namespace

// Out-of-range values map to kStatic. Like kTypeNames, the table must keep the order of the type
// values.
Hd_ControlKind controlKind(int type) {
  using K = Hd_ControlKind;
  // By type value: labels are static, then the edits, combo boxes and buttons of the table.
  static constexpr K kKinds[kNrControlTypes] = {
      K::kStatic, K::kButton, K::kEdit,   K::kCombo, K::kEdit,   K::kEdit,   K::kButton, K::kCombo,
      K::kEdit,   K::kEdit,   K::kEdit,   K::kEdit,  K::kButton, K::kCombo,  K::kButton, K::kCombo,
      K::kCombo,  K::kButton, K::kEdit,   K::kEdit,  K::kEdit,   K::kEdit,   K::kEdit,   K::kEdit,
      K::kButton, K::kButton, K::kButton, K::kCombo, K::kCombo,  K::kButton, K::kButton};
  return type >= 0 && type < kNrControlTypes ? kKinds[type] : K::kStatic;
}

const wchar_t* controlTypeName(int type) { return type >= 0 && type < kNrControlTypes ? kTypeNames[type] : L"?"; }

// Example: a flex button with group "g" and parts "a", "", "c" gives "g;a;;c". Calculation buttons
// put comboList as the fifth part.
Hd_String Hd_DesignerControl::getMergedExtComboList() const {
  if (type == ctFlexButton) return flexGroup + L";" + flexPart2 + L";" + flexPart3 + L";" + flexPart4;
  if (isCalc(type)) return calcBaseVar + L";" + calcVarA + L";" + calcVarB + L";" + calcFactor + L";" + comboList;
  return comboList;
}

// Missing parts become empty and extra parts are ignored; for example "g;a" on a flex button
// leaves flexPart3 and flexPart4 empty.
bool Hd_DesignerControl::setSplitExtComboList(const Hd_String& text) {
  if (type != ctFlexButton && !isCalc(type)) {
    comboList = text;
    return true;
  }
  Hd_StringArray parts;
  strToArr(text, L";", parts);
  auto part = [&parts](int i) { return parts.isValidIndex(i) ? parts[i] : Hd_String(); };
  if (type == ctFlexButton) {
    flexGroup = part(0);
    flexPart2 = part(1);
    flexPart3 = part(2);
    flexPart4 = part(3);
  } else {
    calcBaseVar = part(0);
    calcVarA = part(1);
    calcVarB = part(2);
    calcFactor = part(3);
    comboList = part(4);
  }
  return true;
}

// Paths that do not start with a slash or have a drive colon are taken below gSettings.libDir. A
// missing file or a failed read leaves out unchanged.
void Hd_DesignerControl::getComboItemsFromFile(Hd_StringArray& out) const {
  if (comboList.isEmpty()) return;
  Hd_String path = comboList;
  const bool absolute = path.startsWith(L"\\") || path.startsWith(L"/") || path.at(1) == L':';
  if (!absolute) path = gSettings.libDir + path;
  if (!win::fileExists(path.str())) return;
  Hd_StringArray lines;
  if (ObjectExportReadFile(path, lines)) out = lines;
}

// A missing type key gives ctLabel, and missing coordinates give 0. text is emptied before the
// comboList read so that, when that key is missing, the contents text is not packed into
// comboList.
void Hd_DesignerControl::getFromPropList(const Hd_PropertiesList& list, int index) {
  int storedType = 0;
  type = list.getProperty(key(L"type", index), storedType) ? static_cast<Hd_ControlType>(storedType) : ctLabel;
  topLeftX = readCoordinate(list, L"topLeftX", index);
  topLeftY = readCoordinate(list, L"topLeftY", index);
  bottomRightX = readCoordinate(list, L"bottomRightX", index);
  bottomRightY = readCoordinate(list, L"bottomRightY", index);
  Hd_String text;
  contents = list.getProperty(key(L"contents", index), text) ? text : Hd_String();
  text = Hd_String();
  list.getProperty(key(L"comboList", index), text);
  setSplitExtComboList(text);
}

void Hd_DesignerControl::setToPropList(Hd_PropertiesList& list, int index) const {
  list.setProperty(key(L"type", index), static_cast<int>(type));
  list.setProperty(key(L"topLeftX", index), topLeftX);
  list.setProperty(key(L"topLeftY", index), topLeftY);
  list.setProperty(key(L"bottomRightX", index), bottomRightX);
  list.setProperty(key(L"bottomRightY", index), bottomRightY);
  list.setProperty(key(L"contents", index), contents);
  list.setProperty(key(L"comboList", index), getMergedExtComboList());
}

bool Hd_DesignerControl::getCtrlPtr(CWnd* dlg, CWnd*& wnd) const {
  CWnd* found = childWithId(dlg, resourceId);
  if (found == nullptr) return false;
  wnd = found;
  return true;
}

// Narrower than controlKind's combo set: ctBoltCombo, ctFileCombo and ctCutCombo are combos there
// but give null here.
CWnd* Hd_DesignerControl::getComboPtr(CWnd* dlg) const {
  if (type != ctVarCombo && type != ctProfileCombo && type != ctOffsetCombo && type != ctRotationCombo) return nullptr;
  return childWithId(dlg, resourceId);
}

CWnd* Hd_DesignerControl::getButtonPtr(CWnd* dlg) const {
  return controlKind(type) == Hd_ControlKind::kButton ? childWithId(dlg, resourceId) : nullptr;
}

CWnd* Hd_DesignerControl::getEditPtr(CWnd* dlg) const {
  return controlKind(type) == Hd_ControlKind::kEdit ? childWithId(dlg, resourceId) : nullptr;
}

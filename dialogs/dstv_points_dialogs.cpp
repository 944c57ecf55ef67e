/*
 * Manages DSTV point groups, one ".dat" file each in the store's folder, with a group dialog and a
 * point editor. The group dialog lists the files, marks the one in use, creates empty files,
 * deletes files and sets the file in use. Edit reads a group into the editor's points, runs the
 * editor, and writes the points back after OK. The editor shows one point at a time: showPoint
 * fills the controls from points[shown_], and storePoint writes them back. storePoint runs before
 * another point is shown, a point is added, or the editor closes with OK.
 */
#include "dialogs/dstv_points_dialogs.h"

#include <algorithm>

#include "components/hd_dlg_prompt_string.h"
#include "module/module_state.h"
#include "platform/hdcore/dialog_helpers.h"
#include "platform/hdcore/language_texts.h"
#include "platform/hdcore/record_files.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/resources.h"
#include "platform/win/files.h"

namespace {

using E = CDlgEditDstvPoints;
using G = CDlgSelectDstvPointsFile;

// The order sets the index in combos_: 0 is the point list, 1 to 3 are the side lists, 4 the view
// plate and 5 the mark plate.
constexpr int kComboIds[6] = {E::kPoints, E::kSide1, E::kSide2, E::kStartSide, E::kViewPlate, E::kMarkPlate};

ui::DialogItem dropDown(int id, int x, int y, int cx) {
  return ui::comboBox(id, x, y, cx, 80, CBS_DROPDOWNLIST | WS_VSCROLL).tabStop();
}

// The editor's item ids must match the constants of CDlgEditDstvPoints, which its methods look up.
const ui::TemplateRegistration kEditTemplate(
    kWkResources,
    ui::DialogTemplate{
        .id = E::IDD,
        .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
        .cx = 260,
        .cy = 250,
        .caption = L"DSTV points",
        .items = {ui::ltext(1326, L"Point", 7, 9, 40, 8).withTextId(845),
                  dropDown(E::kPoints, 50, 7, 150),
                  ui::pushButton(E::kAddPoint, L"+", 205, 6, 16, 14).tabStop(),
                  ui::pushButton(E::kRemovePoint, L"-", 224, 6, 16, 14).tabStop(),
                  ui::groupBox(1175, L"Properties of the point", 7, 26, 246, 196).withTextId(846),
                  ui::ltext(1123, L"Name", 14, 40, 80, 8).withTextId(221),
                  ui::editText(E::kName, 100, 38, 146, 12).tabStop(),
                  ui::radioButton(E::kByExtent, L"Select by geometry extent", 14, 56, 200, 10).withTextId(847).group().tabStop(),
                  dropDown(E::kSide1, 24, 70, 100).group(),
                  dropDown(E::kSide2, 130, 70, 100),
                  ui::radioButton(E::kByIntersection, L"Select by intersecting geometry", 14, 88, 200, 10).withTextId(848).group().tabStop(),
                  dropDown(E::kStartSide, 24, 102, 100).group(),
                  ui::checkBox(E::kMiddle, L"Middle of the intersection", 130, 104, 116, 10).withTextId(849).tabStop(),
                  ui::ltext(1335, L"Plate to view", 14, 124, 84, 8).withTextId(1689),
                  dropDown(E::kViewPlate, 100, 122, 146),
                  ui::ltext(1339, L"Plate to mark", 14, 140, 84, 8).withTextId(1690),
                  dropDown(E::kMarkPlate, 100, 138, 146),
                  ui::ltext(1124, L"Minimum distance", 14, 158, 84, 16).withTextId(851),
                  ui::editText(E::kMinDistance, 100, 156, 60, 12).tabStop(),
                  ui::checkBox(E::kFullHole, L"Drill a full hole", 14, 178, 150, 10).withTextId(852).tabStop(),
                  ui::checkBox(E::kRadiusFromThickness, L"Radius from plate thickness", 14, 191, 150, 10).withTextId(853).tabStop(),
                  ui::ltext(E::kRadiusLabel, L"Hole radius", 14, 206, 84, 8).withTextId(860),
                  ui::editText(E::kRadius, 100, 204, 60, 12).tabStop(),
                  ui::defPushButton(IDOK, L"OK", 147, 230, 50, 14).withTextId(1).tabStop(),
                  ui::pushButton(IDCANCEL, L"Cancel", 203, 230, 50, 14).withTextId(2).tabStop()},
        .captionId = 844});

// The Cancel button exists but is hidden; Close, as the default button, ends the dialog with IDOK.
const ui::TemplateRegistration kGroupTemplate(
    kWkResources,
    ui::DialogTemplate{
        .id = G::IDD,
        .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
        .cx = 210,
        .cy = 62,
        .caption = L"DSTV point groups",
        .items = {dropDown(G::kGroups, 7, 7, 154),
                  ui::pushButton(G::kNew, L"+", 166, 6, 16, 14).tabStop(),
                  ui::pushButton(G::kDelete, L"-", 186, 6, 16, 14).tabStop(),
                  ui::pushButton(G::kTakeIntoUse, L"Take into use", 7, 26, 74, 14).withTextId(861).tabStop(),
                  ui::pushButton(G::kEdit, L"Edit", 85, 26, 50, 14).withTextId(862).tabStop(),
                  ui::defPushButton(IDOK, L"Close", 152, 42, 50, 14).withTextId(285).tabStop(),
                  ui::pushButton(IDCANCEL, L"Cancel", 98, 42, 50, 14).hidden()},
        .captionId = 863});

// Asks for a name in the prompt dialog; false when cancelled.
bool askName(CWnd* owner, int promptKey, Hd_String& name) {
  Hd_DlgPromptString prompt(owner);
  prompt.caption = dialString(87);
  prompt.prompt = dialString(promptKey);
  // An empty name proposes text 171; a cancelled prompt leaves name unchanged.
  prompt.value = name.isEmpty() ? dialString(171) : name;
  prompt.okText = dialString(1);
  prompt.cancelText = dialString(2);
  if (prompt.DoModal() != IDOK || !prompt.confirmed) return false;
  name = prompt.value;
  return true;
}

void tell(CWnd* owner, const Hd_String& text) {
  MessageBoxW(owner->GetSafeHwnd(), text.c_str(), dialString(856).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

// ---- the point editor ---------------------------------------------------------------------------

BOOL CDlgEditDstvPoints::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int i = 0; i < 6; ++i) combos_[i].SubclassDlgItem(kComboIds[i], this);
  Hd_StringArray sides;
  // Keys 10046 to 10049 give four side names, and the same list fills all three side combos.
  for (int key = 10046; key <= 10049; ++key) sides.append(string(key));
  for (int i = 1; i <= 3; ++i) FillCombo(combos_[i], sides);
  const Hd_String plate = string(10157);
  // Five plate choices; the index chosen is what storePoint saves for view and mark plate.
  const Hd_StringArray plates{dialString(854), plate + L"1", plate + L"2", plate + L"3 (" + dialString(1496) + L")",
                              plate + L"4"};
  FillCombo(combos_[4], plates);
  FillCombo(combos_[5], plates);
  listPoints();
  // With no points, showPoint(0) clears the selection and sets shown_ to -1.
  showPoint(0);
  return TRUE;
}

int CDlgEditDstvPoints::selection(int id) const {
  const CComboBox* box = static_cast<const CComboBox*>(GetDlgItem(id));
  // No selection (-1) or a missing control both give 0, so storePoint saves the first entry in
  // that case.
  return box != nullptr ? std::max(box->GetCurSel(), 0) : 0;
}

void CDlgEditDstvPoints::listPoints() {
  Hd_StringArray names;
  for (const Hd_DstvPointInfo& p : points) names.append(p.name());
  FillCombo(combos_[0], names);
}

void CDlgEditDstvPoints::showPoint(int n) {
  // An invalid index leaves the property controls with their previous values; only the selection
  // and shown_ are reset.
  if (!points.isValidIndex(n)) {
    shown_ = -1;
    combos_[0].SetCurSel(-1);
    return;
  }
  shown_ = n;
  const Hd_DstvPointInfo& p = points[n];
  combos_[0].SetCurSel(n);
  SetDlgItemText(kName, p.name().str());
  CheckDlgButton(kByExtent, p.selectGeomExtent() ? BST_CHECKED : BST_UNCHECKED);
  // Both radios are set explicitly, so exactly one is checked.
  CheckDlgButton(kByIntersection, p.selectGeomExtent() ? BST_UNCHECKED : BST_CHECKED);
  combos_[1].SetCurSel(p.sideSelection1());
  combos_[2].SetCurSel(p.sideSelection2());
  combos_[3].SetCurSel(p.intersStartDir());
  CheckDlgButton(kMiddle, p.selectIntersMid() ? BST_CHECKED : BST_UNCHECKED);
  combos_[4].SetCurSel(p.viewPlateSelection());
  combos_[5].SetCurSel(p.markPlateSelection());
  SetDlgItemText(kMinDistance, Hd_String(p.minPlateSideDist(), 3).str());
  CheckDlgButton(kFullHole, p.drillFullHole() ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kRadiusFromThickness, p.radiusThicknessBased() ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemText(kRadius, Hd_String(p.drillRadius(), 3).str());
  // Enabling depends on the check states just set, so it must come last.
  applyEnableRules();
}

void CDlgEditDstvPoints::storePoint(int n) {
  // Out-of-range indexes, including -1 when nothing is shown, store nothing.
  if (!points.isValidIndex(n)) return;
  Hd_DstvPointInfo& p = points[n];
  std::wstring text;
  GetDlgItemText(kName, text);
  p.setName(Hd_String(text));
  p.setSelectGeomExtent(checked(kByExtent), selection(kSide1), selection(kSide2));
  p.setSelectIntersGeom(checked(kByIntersection), checked(kMiddle), selection(kStartSide));
  GetDlgItemText(kMinDistance, text);
  // The plate indexes are narrowed to short; the minimum distance is parsed from the edit text.
  p.setPlateSelection(static_cast<short>(selection(kViewPlate)), static_cast<short>(selection(kMarkPlate)),
                      Hd_String(text).toDouble());
  std::wstring radius;
  GetDlgItemText(kRadius, radius);
  p.setDrillFullHole(checked(kFullHole), checked(kRadiusFromThickness), Hd_String(radius).toDouble());
}

void CDlgEditDstvPoints::applyEnableRules() {
  const bool extent = checked(kByExtent);
  const bool fullHole = checked(kFullHole);
  EnDisCtrl(this, kSide1, extent);
  EnDisCtrl(this, kSide2, extent);
  EnDisCtrl(this, kStartSide, !extent);
  EnDisCtrl(this, kMiddle, !extent);
  EnDisCtrl(this, kRadiusLabel, fullHole);
  EnDisCtrl(this, kRadius, fullHole);
  // Radius from thickness needs both a full hole and selection by intersection.
  EnDisCtrl(this, kRadiusFromThickness, fullHole && checked(kByIntersection));
  // The label text follows the check even while the box is disabled.
  SetDlgItemText(kRadiusLabel, dialString(checked(kRadiusFromThickness) ? 859 : 860).str());
}

void CDlgEditDstvPoints::keepSidesApart(int changed) {
  const int side1 = selection(kSide1);
  const int side2 = selection(kSide2);
  // The four sides form the pairs {0, 1} and {2, 3}; lists on different pairs are left alone.
  if (side1 / 2 != side2 / 2) return;
  // Both sides of one pair: the other list moves to the first side of the other pair.
  const int other = changed == kSide1 ? 2 : 1;
  const int held = changed == kSide1 ? side2 : side1;
  // The other list jumps to the first side of the pair not held. Example: side 1 is changed to 3
  // while side 2 holds 2; held 2 moves side 2 to 0.
  combos_[other].SetCurSel(held < 2 ? 2 : 0);
}

void CDlgEditDstvPoints::addPoint() {
  // The shown point is stored first, because listPoints and showPoint refill the controls.
  storePoint(shown_);
  Hd_String name;
  if (!askName(this, 855, name)) return;
  Hd_DstvPointInfo point;
  point.setName(name);
  // The new point is inserted before the shown one, or at the front when nothing is shown.
  const int at = shown_ >= 0 ? shown_ : 0;
  points.insertAt(at, point);
  listPoints();
  showPoint(at);
}

void CDlgEditDstvPoints::removePoint() {
  if (!points.isValidIndex(shown_)) return;
  const int at = shown_;
  points.removeAt(at);
  listPoints();
  // The same index now shows the following point; after removing the last point nothing is shown.
  showPoint(at);
}

BOOL CDlgEditDstvPoints::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == CBN_SELCHANGE) {
    if (id == kPoints) {
      // The old point is stored before the new selection is shown.
      storePoint(shown_);
      showPoint(combos_[0].GetCurSel());
      return TRUE;
    }
    if (id == kSide1 || id == kSide2) {
      keepSidesApart(id);
      return TRUE;
    }
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case kAddPoint:
        addPoint();
        return TRUE;
      case kRemovePoint:
        removePoint();
        return TRUE;
      case kByExtent:
      case kByIntersection:
        // The radios are checked here by hand, one on and one off, before the rules are reapplied.
        CheckDlgButton(kByExtent, id == kByExtent ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(kByIntersection, id == kByIntersection ? BST_CHECKED : BST_UNCHECKED);
        applyEnableRules();
        return TRUE;
      case kFullHole:
      case kRadiusFromThickness:
        applyEnableRules();
        return TRUE;
      default:
        break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CDlgEditDstvPoints::OnOK() {
  // Edits of the shown point reach points only through this store.
  storePoint(shown_);
  EndDialog(IDOK);
}

// ---- the group dialog ---------------------------------------------------------------------------

BOOL CDlgSelectDstvPointsFile::OnInitDialog() {
  CDialog::OnInitDialog();
  groups_.SubclassDlgItem(kGroups, this);
  fill(0);
  return TRUE;
}

void CDlgSelectDstvPointsFile::fill(int select) {
  // Reloads the group names from the store on every call, so the combo reflects the folder.
  store_.getAllDstvPointsFiles(names_);
  FillCombo(groups_, names_);
  Hd_String inUse;
  store_.getStandardDstvPointsFile(inUse);
  const Hd_String inUseName = inUse.fileNameWithoutExtension();
  // The group in use is marked by comparing its file name without extension, ignoring letter case.
  for (int i = 0; i < names_.length(); ++i) groups_.SetCheck(i, names_[i].equal(inUseName, false));
  // The selection is clamped to the list, and set to -1 when it is empty. Example: 5 with three
  // groups selects 2.
  groups_.SetCurSel(names_.isEmpty() ? -1 : std::clamp(select, 0, names_.length() - 1));
}

Hd_String CDlgSelectDstvPointsFile::selectedGroup() const {
  const int index = groups_.GetCurSel();
  return names_.isValidIndex(index) ? names_[index] : Hd_String();
}

void CDlgSelectDstvPointsFile::newGroup() {
  Hd_String name;
  do {
    if (!askName(this, 864, name)) return;
  } while (warnInvalidFileName(name));
  Hd_String folder;
  store_.getDstvPointsFolder(folder);
  const Hd_String path = folder + name + L".dat";
  // Group names are file names, which ignore letter case: "weld" is the group "Weld".
  if (names_.contains(name, false) || win::fileExists(path.str())) {
    tell(this, dialString(857) + L".\n" + dialString(858) + L".");
    return;
  }
  // The folder is created and then an empty file is written. A failure is reported, but the list
  // is still reloaded.
  if (!ObjectExportCreateDirectory(folder) || !win::writeBytesAtomic(path.str(), "")) {
    tell(this, dialString(866) + L".");
  }
  fill(groups_.GetCurSel());
}

void CDlgSelectDstvPointsFile::deleteGroup() {
  const Hd_String group = selectedGroup();
  if (group.isEmpty()) return;
  Hd_String folder;
  store_.getDstvPointsFolder(folder);
  // Deletes the file without asking; the reload keeps the index, clamped to the shorter list.
  deleteFile(folder + group + L".dat");
  fill(groups_.GetCurSel());
}

void CDlgSelectDstvPointsFile::editGroup() {
  const Hd_String group = selectedGroup();
  if (group.isEmpty()) return;
  CDlgEditDstvPoints editor(this);
  // A group that cannot be read is reported and the editor is not opened.
  if (!store_.readFromFile(group, editor.points)) {
    tell(this, dialString(865) + L": \"" + group + L"\".");
    return;
  }
  // The file is written only after OK; a failed write is reported with the group name.
  if (editor.DoModal() == IDOK && !store_.writeToFile(group, editor.points)) {
    tell(this, dialString(866) + L": \"" + group + L"\".");
  }
}

void CDlgSelectDstvPointsFile::takeIntoUse() {
  const Hd_String group = selectedGroup();
  if (group.isEmpty()) return;
  if (!store_.setStandardDstvPointsFile(group)) tell(this, dialString(866) + L".");
  // Reloads the list so the mark moves to the group now in use.
  fill(groups_.GetCurSel());
}

BOOL CDlgSelectDstvPointsFile::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Only clicks of the four group buttons are handled here; everything else, including Close, goes
  // to the base class.
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case kNew:
        newGroup();
        return TRUE;
      case kDelete:
        deleteGroup();
        return TRUE;
      case kEdit:
        editGroup();
        return TRUE;
      case kTakeIntoUse:
        takeIntoUse();
        return TRUE;
      default:
        break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void StartDSTVPointsDlg() {
  CDlgSelectDstvPointsFile dialog;
  // The result is ignored, since every change is written when its button is used.
  dialog.DoModal();
}

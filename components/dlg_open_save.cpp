/*
 * Chooses a file name in one folder: the template is registered at load, OnInitDialog wires the
 * list, the delete button and the resizer, and OnCommand sends selection, double click, the list
 * switch and the delete button to the private helpers. Every helper reads names through shownList,
 * so the check box decides which array a list index refers to. OnOK is the only path to IDOK; it
 * copies the edit into chosenName and, in save mode, validates the name and asks before
 * overwriting.
 */
#include "components/dlg_open_save.h"

#include <array>

#include "module/module_state.h"
#include "platform/hdcore/dialog_helpers.h"
#include "platform/hdcore/language_texts.h"
#include "platform/hdcore/record_files.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/resources.h"
#include "platform/win/files.h"

namespace {

constexpr wchar_t kSizeKey[] = L"DLG_OPENSAVEFILTERED";
constexpr int kDeleteIcon = 206;

// Built during static initialisation, so template 231 is in kWkResources before a dialog is
// created from it.
const ui::TemplateRegistration kTemplate(
    kWkResources,
    ui::DialogTemplate{
        .id = CDlgOpenSave::IDD,
        .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
        .cx = 198,
        .cy = 183,
        .caption = L"",
        .items = {ui::listBox(CDlgOpenSave::kNames, 7, 7, 164, 120, LBS_NOTIFY | WS_VSCROLL | WS_BORDER).tabStop(),
                  ui::pushButton(CDlgOpenSave::kDelete, L"", 175, 7, 16, 16).tabStop(),
                  ui::editText(CDlgOpenSave::kName, 7, 133, 184, 12).tabStop(),
                  ui::checkBox(CDlgOpenSave::kSecondList, L"", 7, 149, 184, 10).withTextId(1498).tabStop(),
                  ui::defPushButton(IDOK, L"OK", 87, 162, 50, 14).tabStop(),
                  ui::pushButton(IDCANCEL, L"Cancel", 141, 162, 50, 14).withTextId(2).tabStop()}});

using Border = CResizer::CBorder;
// An edge that keeps its distance to a side of the window.
constexpr Border kLeft{CResizer::eFixed, 0, CResizer::eLeft};
constexpr Border kTop{CResizer::eFixed, 0, CResizer::eTop};
constexpr Border kRight{CResizer::eFixed, 0, CResizer::eRight};
constexpr Border kBottom{CResizer::eFixed, 0, CResizer::eBottom};
constexpr Border kWidth{CResizer::eWidth, 0, CResizer::eRight};
constexpr Border kHeight{CResizer::eHeight, 0, CResizer::eBottom};

// The list follows every edge; the delete button stays at the top right; the name and the switch
// stay at the bottom and stretch; OK and Cancel stay at the bottom right.
constexpr std::array<CResizer::CBorderInfo, 6> kBorders = {{
    {CDlgOpenSave::kNames, kLeft, kTop, kRight, kBottom},
    {CDlgOpenSave::kDelete, kRight, kTop, kWidth, kHeight},
    {CDlgOpenSave::kName, kLeft, kBottom, kRight, kHeight},
    {CDlgOpenSave::kSecondList, kLeft, kBottom, kRight, kHeight},
    {IDOK, kRight, kBottom, kWidth, kHeight},
    {IDCANCEL, kRight, kBottom, kWidth, kHeight},
}};

}  // namespace

BOOL CDlgOpenSave::OnInitDialog() {
  CDialog::OnInitDialog();
  names_.SubclassDlgItem(kNames, this);
  delete_.SubclassDlgItem(kDelete, this);
  delete_.SetIcon(kDeleteIcon);
  delete_.SetFlat(TRUE);
  delete_.SetFocusRect(FALSE);
  delete_.SetTooltipText(L"Selectie verwijderen...");

  // resizer_ is set up before keepSize: if restoring the stored size resizes the window, OnSize
  // calls resizer_.Move, which needs the borders in place.
  resizer_.Init(this, kBorders);
  fillList();
  // With the edit disabled in open mode, a name reaches OK only by selecting or double-clicking it
  // in the list.
  if (saveMode == 0) EnDisCtrl(this, kName, false);
  SetWindowText(dialString(saveMode == 0 ? 1126 : 1127).str());
  SetDlgItemText(IDOK, dialString(saveMode == 0 ? 841 : 842).str());
  keepSize(kSizeKey);
  return TRUE;
}

const Hd_StringArray& CDlgOpenSave::shownList() const {
  // The box does not sort, so line n of the box is entry n of the array returned here; toggling
  // the check box refills the box (OnCommand does) so the indices keep pointing into the right
  // array.
  return IsDlgButtonChecked(kSecondList) == BST_CHECKED ? secondList : firstList;
}

void CDlgOpenSave::fillList() { FillList(names_, shownList()); }

BOOL CDlgOpenSave::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == kNames && code == LBN_SELCHANGE) {
    selectionChanged();
    return TRUE;
  }
  if (id == kNames && code == LBN_DBLCLK) {
    OnOK();
    return TRUE;
  }
  if (id == kSecondList && code == BN_CLICKED) {
    fillList();
    return TRUE;
  }
  if (id == kDelete && code == BN_CLICKED) {
    deleteSelected();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CDlgOpenSave::selectionChanged() {
  const int sel = names_.GetCurSel();
  const Hd_StringArray& list = shownList();
  // GetCurSel gives LB_ERR (-1) with no selection; isValidIndex rejects it and the edit keeps its
  // text.
  if (list.isValidIndex(sel)) SetDlgItemText(kName, list[sel].str());
}

void CDlgOpenSave::deleteSelected() {
  const int sel = names_.GetCurSel();
  const Hd_StringArray& list = shownList();
  // No selection or an empty entry returns before any question is asked.
  if (!list.isValidIndex(sel) || list[sel].isEmpty()) return;
  const Hd_String name = list[sel];
  const Hd_String question = dialString(1132) + L" \"" + name + L"\" " + dialString(1133) + L"\n" +
                             dialString(1134) + L"\n";
  if (MessageBox(question.c_str(), dialString(1135).c_str(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return;
  // A failed delete returns before the lists are touched, so the name stays listed.
  if (!deleteFile(pathOf(name))) return;
  for (Hd_StringArray* names : {&firstList, &secondList}) {
    // find is repeated until it returns a negative index, so every copy goes from both arrays;
    // e.g. a name twice in firstList and once in secondList is removed three times.
    for (int i = names->find(name); i >= 0; i = names->find(name)) names->removeAt(i);
  }
  // The deleted name must not be accepted by OK afterwards.
  std::wstring typed;
  GetDlgItemText(kName, typed);
  if (typed == name.str()) SetDlgItemText(kName, L"");
  fillList();
}

bool CDlgOpenSave::confirmOverwrite() {
  // When no file exists at the path, the name is accepted without a question.
  if (!win::fileExists(pathOf(chosenName).str())) return true;
  Hd_String question = dialString(1128) + L"\n";
  if (!firstList.contains(chosenName)) question += dialString(1129) + L"\n";
  question += Hd_String(L"\n") + dialString(1130) + L"\n";
  // Only Yes accepts; No and Cancel both return false and keep the dialog open.
  return MessageBox(question.c_str(), dialString(1131).c_str(), MB_YESNOCANCEL | MB_ICONEXCLAMATION) == IDYES;
}

void CDlgOpenSave::OnOK() {
  std::wstring name;
  GetDlgItemText(kName, name);
  chosenName = name;
  // An empty name returns without EndDialog and without a message.
  if (chosenName.isEmpty()) return;
  if (saveMode != 0) {
    if (warnInvalidFileName(chosenName)) return;
    if (!confirmOverwrite()) return;
  }
  EndDialog(IDOK);
}

void CDlgOpenSave::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  resizer_.Move();
}


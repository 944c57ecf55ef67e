/*
 * Builds and runs the look-up criteria dialog. OnInitDialog fills the five editable combos and two
 * choice lists from record_ and sets the radios and check box. store reads every control back into
 * record_. OnCommand recomputes the check box's enabling after either radio is clicked, and turns
 * the show-all button into a store with action kShowAll followed by IDOK. OnOK stores with action
 * kClosedWithOk, and StartDlgLookUp hands the record to runRecordDialog.
 */
#include "dialogs/lookup_dialog.h"

#include "module/launcher.h"
#include "module/module_state.h"
#include "platform/hdcore/dialog_helpers.h"
#include "platform/hdcore/language_texts.h"
#include "platform/hdcore/string_helpers.h"
#include "platform/ui/controls.h"
#include "platform/ui/resources.h"

namespace {

using D = CDlgLookup;

// The editable combos sort their proposals; only the edit text is read back, so the list order
// never reaches the record.
constexpr DWORD kEditableCombo = CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
// The choice lists keep their texts in the order given: a stored position is a text's position.
constexpr DWORD kChoiceList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// The labels 1385 and 1124 carry no text id here; OnInitDialog sets their texts from the language
// table instead.
const ui::TemplateRegistration kTemplate(
    kWkResources,
    ui::DialogTemplate{
        .id = D::IDD,
        .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
        .cx = 208,
        .cy = 183,
        .caption = L"Look up",
        .items = {ui::groupBox(1395, L"Criteria", 7, 4, 194, 118).withTextId(1500),
                  ui::ltext(1123, L"Name", 14, 20, 60, 8).withTextId(87),
                  ui::comboBox(D::kFirst, 80, 18, 114, 80, kEditableCombo),
                  ui::ltext(1385, L"Profile", 14, 38, 60, 8),
                  ui::comboBox(D::kSecond, 80, 36, 114, 80, kEditableCombo),
                  ui::ltext(1124, L"Material", 14, 56, 60, 8),
                  ui::comboBox(D::kThird, 80, 54, 114, 80, kEditableCombo),
                  ui::ltext(1388, L"Phase", 14, 74, 60, 8).withTextId(95),
                  ui::comboBox(D::kFourth, 80, 72, 114, 80, kEditableCombo),
                  ui::ltext(1390, L"Length", 14, 92, 60, 8).withTextId(96),
                  ui::comboBox(D::kFirstChoice, 80, 90, 51, 60, kChoiceList),
                  ui::comboBox(D::kFifth, 135, 90, 33, 80, kEditableCombo),
                  ui::ltext(1392, L"Sort by", 14, 107, 60, 8).withTextId(1501),
                  ui::comboBox(D::kSecondChoice, 80, 105, 114, 60, kChoiceList),
                  ui::radioButton(D::kOptionFirst, L"Selected objects", 14, 128, 90, 10).withTextId(1516).group().tabStop(),
                  ui::radioButton(D::kOptionSecond, L"Whole drawing", 108, 128, 90, 10).withTextId(1517),
                  ui::checkBox(D::kCheck, L"Highlight", 14, 143, 180, 10).withTextId(1502).group().tabStop(),
                  ui::pushButton(D::kShowAll, L"Show All", 7, 162, 50, 14).withTextId(1503).tabStop(),
                  ui::defPushButton(IDOK, L"OK", 97, 162, 50, 14).withTextId(1).tabStop(),
                  ui::pushButton(IDCANCEL, L"Cancel", 151, 162, 50, 14).withTextId(2).tabStop()},
        .captionId = 1499});

// Null when the dialog has no control with this id; the helpers below skip the control then.
CComboBox* combo(CWnd* dlg, int id) { return static_cast<CComboBox*>(dlg->GetDlgItem(id)); }

// Nothing is filled when the combo is missing.
void fill(CWnd* dlg, int id, const Hd_StringArray& items) {
  if (CComboBox* box = combo(dlg, id)) FillCombo(*box, items);
}

// For an editable combo this is the text of its edit part: what was typed, or the list entry that
// was chosen.
Hd_String textOf(CWnd* dlg, int id) {
  std::wstring text;
  dlg->GetDlgItemText(id, text);
  return Hd_String(text);
}

// Gives -1 both for a missing control and for an empty selection, since GetCurSel reports CB_ERR
// (-1) then.
int selectionOf(CWnd* dlg, int id) {
  CComboBox* box = combo(dlg, id);
  return box != nullptr ? box->GetCurSel() : -1;
}

}  // namespace

GvLookUpDlgData::~GvLookUpDlgData() = default;

BOOL CDlgLookup::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(1385, string(2262).str());
  SetDlgItemText(1124, string(2263).str());

  const GvLookUpDlgData& r = record_;
  fill(this, kFirst, r.firstProposals);
  fill(this, kSecond, r.secondProposals);
  fill(this, kThird, r.thirdProposals);
  fill(this, kFourth, r.fourthProposals);
  // Five entries, the last two empty; unsorted, so a record position maps straight to them: the
  // default firstChoice 2 selects dialString(1511).
  fill(this, kFirstChoice, stringArr(dialString(88), dialString(89), dialString(1511), L"", L""));
  fill(this, kFifth, r.fifthProposals);
  // The default secondChoice 0 selects dialString(1504).
  fill(this, kSecondChoice, stringArr(dialString(1504), dialString(1505), dialString(1506), L"", L""));

  SetDlgItemText(kFirst, r.firstText.str());
  SetDlgItemText(kSecond, r.secondText.str());
  SetDlgItemText(kThird, r.thirdText.str());
  SetDlgItemText(kFourth, r.fourthText.str());
  SetDlgItemText(kFifth, r.fifthText.str());
  // A position outside the list selects nothing.
  if (CComboBox* box = combo(this, kFirstChoice)) box->SetCurSel(r.firstChoice);
  if (CComboBox* box = combo(this, kSecondChoice)) box->SetCurSel(r.secondChoice);

  // Any option other than 0 checks the second radio, so store later returns 1 for it.
  CheckRadioButton(kOptionFirst, kOptionSecond, r.option == 0 ? kOptionFirst : kOptionSecond);
  CheckDlgButton(kCheck, r.check ? BST_CHECKED : BST_UNCHECKED);
  // The enabling must follow the radio state that was just set.
  applyEnabling();
  return TRUE;
}

// Only the enabling changes; the check box keeps its state, and store still reads it while it is
// disabled.
void CDlgLookup::applyEnabling() { EnDisCtrl(this, kCheck, IsDlgButtonChecked(kOptionFirst) == BST_CHECKED); }

BOOL CDlgLookup::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    if (id == kOptionFirst || id == kOptionSecond) {
      const BOOL handled = CDialog::OnCommand(wParam, lParam);
      // Recomputed after each radio click from the radio's current state.
      applyEnabling();
      return handled;
    }
    if (id == kShowAll) {
      // store sets action to kClosedWithOk, so kShowAll must be written after it, or it would be
      // reset.
      store();
      record_.action = GvLookUpDlgData::kShowAll;
      // IDOK rather than another code: only the action field tells show-all from OK.
      EndDialog(IDOK);
      return TRUE;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

// Only OK and show-all reach here, so a cancelled dialog leaves record_ as it was; the proposal
// lists are never read back.
void CDlgLookup::store() {
  GvLookUpDlgData& r = record_;
  r.firstText = textOf(this, kFirst);
  r.secondText = textOf(this, kSecond);
  r.thirdText = textOf(this, kThird);
  r.fourthText = textOf(this, kFourth);
  r.fifthText = textOf(this, kFifth);
  r.firstChoice = selectionOf(this, kFirstChoice);
  r.secondChoice = selectionOf(this, kSecondChoice);
  r.option = IsDlgButtonChecked(kOptionFirst) == BST_CHECKED ? 0 : 1;
  r.check = IsDlgButtonChecked(kCheck) == BST_CHECKED;
  r.action = GvLookUpDlgData::kClosedWithOk;
}

void CDlgLookup::OnOK() {
  store();
  EndDialog(IDOK);
}

bool StartDlgLookUp(GvLookUpDlgData& data) { return runRecordDialog<CDlgLookup>(data, kSwitch); }

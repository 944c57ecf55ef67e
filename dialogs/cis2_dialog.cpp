/*
 * Runs the CIS/2 dialog on a GvDlgCis2Data record. The registered template lays out two mode radio
 * buttons, option check boxes and an option radio pair, with texts from language ids. OnInitDialog
 * copies the record into the buttons, and OnOK copies them back before closing, so the record is
 * written only on OK. The options are enabled only while the second mode button is checked, and
 * applyEnabling reruns whenever a mode button is clicked. The translations button edits the
 * profile name file, and StartDlgCis2Info runs the dialog for a record.
 */
#include "dialogs/cis2_dialog.h"

#include "module/launcher.h"
#include "module/module_state.h"
#include "platform/hdcore/dialog_helpers.h"
#include "platform/hdcore/language_texts.h"
#include "platform/hdcore/section_translation.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/resources.h"

namespace {

using D = CDlgCis2;

// Each group() starts a new tab group. The Log check box is hidden but is still loaded and saved
// with the rest.
const ui::TemplateRegistration kTemplate(
    kWkResources,
    ui::DialogTemplate{
        .id = D::IDD,
        .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
        .cx = 235,
        .cy = 185,
        .caption = L"CIS/2",
        .items = {ui::ctext(D::kHeading, L"", 7, 7, 221, 20),
                  ui::radioButton(D::kFirstMode, L"Export", 14, 38, 200, 10).withTextId(1734).group().tabStop(),
                  ui::radioButton(D::kSecondMode, L"Import", 14, 56, 200, 10).withTextId(1735),
                  ui::checkBox(D::kFirstCheck, L"Replace", 28, 72, 190, 10).withTextId(665).group().tabStop(),
                  ui::checkBox(D::kThirdCheck, L"Connections", 28, 88, 190, 10).withTextId(1741).tabStop(),
                  ui::radioButton(D::kOptionOff, L"Analysis", 28, 106, 90, 10).withTextId(1737).group().tabStop(),
                  ui::radioButton(D::kOptionOn, L"Design", 122, 106, 90, 10).withTextId(1738),
                  ui::checkBox(D::kSecondCheck, L"Log", 28, 122, 190, 10).withTextId(1736).group().tabStop().hidden(),
                  ui::pushButton(D::kTranslations, L"Profile names...", 7, 164, 80, 14).withTextId(1739).group().tabStop(),
                  ui::defPushButton(IDOK, L"OK", 124, 164, 50, 14).withTextId(1).tabStop(),
                  ui::pushButton(IDCANCEL, L"Cancel", 178, 164, 50, 14).withTextId(2).tabStop()},
        .captionId = 1731});

}  // namespace

GvDlgCis2Data::~GvDlgCis2Data() = default;

BOOL CDlgCis2::OnInitDialog() {
  CDialog::OnInitDialog();
  // The heading joins two language texts with a line break.
  SetDlgItemText(kHeading, (dialString(1732) + L"\n" + dialString(1733)).str());
  const GvDlgCis2Data& r = record_;
  CheckRadioButton(kFirstMode, kSecondMode, r.firstMode ? kFirstMode : kSecondMode);
  CheckDlgButton(kFirstCheck, r.firstCheck ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kSecondCheck, r.secondCheck ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kThirdCheck, r.thirdCheck ? BST_CHECKED : BST_UNCHECKED);
  // Not CheckRadioButton: check box 1427 lies in the id range 1426..1428.
  CheckDlgButton(kOptionOff, r.option ? BST_UNCHECKED : BST_CHECKED);
  CheckDlgButton(kOptionOn, r.option ? BST_CHECKED : BST_UNCHECKED);
  // Runs after the mode buttons are set, so the options match the loaded mode.
  applyEnabling();
  return TRUE;
}

void CDlgCis2::applyEnabling() {
  const bool second = IsDlgButtonChecked(kSecondMode) == BST_CHECKED;
  // All five option controls, the hidden one included, follow the second mode button.
  for (int id : {kFirstCheck, kSecondCheck, kThirdCheck, kOptionOff, kOptionOn}) EnDisCtrl(this, id, second);
}

BOOL CDlgCis2::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    if (id == kFirstMode || id == kSecondMode) {
      // The base handler runs first, and then the enabling reads the buttons' current state.
      const BOOL handled = CDialog::OnCommand(wParam, lParam);
      applyEnabling();
      return handled;
    }
    if (id == kTranslations) {
      editTranslations();
      return TRUE;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CDlgCis2::editTranslations() {
  Hd_StringArray names, translations;
  // When the translation file cannot be read, the message names its full path and nothing is
  // edited.
  if (!readSectionTranslation(kTranslationFile, names, translations)) {
    MessageBox((dialString(1742) + L"\n" + hd::sectionTranslationPath(kTranslationFile)).c_str(),
               dialString(1731).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  writeSectionTranslation(dialString(670), dialString(1740), names, translations, kTranslationFile);
}

void CDlgCis2::OnOK() {
  GvDlgCis2Data& r = record_;
  r.firstMode = IsDlgButtonChecked(kFirstMode) == BST_CHECKED;
  r.firstCheck = IsDlgButtonChecked(kFirstCheck) == BST_CHECKED;
  r.secondCheck = IsDlgButtonChecked(kSecondCheck) == BST_CHECKED;
  r.thirdCheck = IsDlgButtonChecked(kThirdCheck) == BST_CHECKED;
  // option is stored as true whenever the off button is unchecked, mirroring how OnInitDialog set
  // the pair.
  r.option = IsDlgButtonChecked(kOptionOff) != BST_CHECKED;
  EndDialog(IDOK);
}

bool StartDlgCis2Info(GvDlgCis2Data& data) { return runRecordDialog<CDlgCis2>(data, kSwitch); }

/*
 * Lets the user choose a section from gSectionTables and returns its qualified name. The combo
 * lists the tables in published order. The list box shows the selected table's rows by display
 * name in row order, so a list index is a row index. OnOK joins the table name, "-" and the row's
 * column 0. DlgSelectProf runs the dialog on a copy of the data and copies it back only on OK.
 */
#include "platform/hdcore/select_prof_dialog.h"

#include "platform/hdcore/dialog_controls.h"
#include "platform/hdcore/section_tables.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/resources.h"

namespace {

const ui::TemplateRegistration selectProfTemplate(
    L"hdcore",
    ui::DialogTemplate{.id = hd::kSelectProfTemplate,
                       .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
                       .cx = 200,
                       .cy = 170,
                       .caption = L"Select profile",
                       .items = {ui::ltext(IDC_STATIC, L"Table:", 7, 9, 40, 8),
                                 ui::comboBox(hd::kSelectProfTable, 50, 7, 143, 120, CBS_DROPDOWNLIST | WS_VSCROLL)
                                     .tabStop(),
                                 ui::ltext(IDC_STATIC, L"Profile:", 7, 26, 60, 8),
                                 ui::listBox(hd::kSelectProfList, 7, 37, 186, 106, LBS_NOTIFY | WS_VSCROLL).tabStop(),
                                 ui::defPushButton(IDOK, L"OK", 89, 150, 50, 14).withTextId(1).tabStop(),
                                 ui::pushButton(IDCANCEL, L"Cancel", 143, 150, 50, 14).withTextId(2).tabStop()}});

class CDlgSelectProf : public CDialog {
 public:
  CDlgSelectProf(DlgSelectProfData& data, CWnd* owner) : CDialog(hd::kSelectProfTemplate, owner), data_(data) {}

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, hd::kSelectProfTable, tables_);
    DDX_Control(dx, hd::kSelectProfList, profiles_);
  }

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    for (int i = 0; i < gSectionTables.length(); ++i) tables_.AddString(gSectionTables.tableAt(i)->name.c_str());
    Hd_String table, sysName;
    int tableIndex = 0;
    // The last table whose name matches the initial table part, ignoring case, wins. Without a
    // match, or without a "-" in the initial name, table 0 is used.
    if (Hd_SectionTableManager::splitQualifiedName(data_.initialName, table, sysName)) {
      for (int i = 0; i < gSectionTables.length(); ++i) {
        if (gSectionTables.tableAt(i)->name.equal(table, false)) tableIndex = i;
      }
    }
    if (gSectionTables.length() > 0) {
      tables_.SetCurSel(tableIndex);
      fillProfiles();
      // The name check stops a fallback to table 0 from selecting a row that belongs to another
      // table.
      if (const Hd_SectionTable* t = gSectionTables.tableAt(tableIndex); t != nullptr && t->name.equal(table, false)) {
        const int row = t->findRow(sysName);
        // findRow's index can be used as the list index because fillProfiles adds one entry per
        // row, in order.
        if (row >= 0) profiles_.SetCurSel(row);
      }
    }
    return TRUE;
  }

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    const int id = LOWORD(wParam);
    if (id == hd::kSelectProfTable && HIWORD(wParam) == CBN_SELCHANGE) {
      fillProfiles();
      return TRUE;
    }
    if (id == hd::kSelectProfList && HIWORD(wParam) == LBN_DBLCLK) {
      OnOK();
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }

  void OnOK() override {
    const Hd_SectionTable* t = gSectionTables.tableAt(tables_.GetCurSel());
    const int row = profiles_.GetCurSel();
    // Returns without closing while no valid row is selected, or when the row has no cells for a
    // system name.
    if (t == nullptr || !t->rows.isValidIndex(row) || t->rows[row].isEmpty()) return;
    data_.profName = t->name + L"-" + t->rows[row][0];
    EndDialog(IDOK);
  }

 private:
  // Called on each table change; clears the list first so rows of the previous table do not
  // remain.
  void fillProfiles() {
    profiles_.ResetContent();
    const Hd_SectionTable* t = gSectionTables.tableAt(tables_.GetCurSel());
    if (t == nullptr) return;
    for (int r = 0; r < t->rows.length(); ++r) profiles_.AddString(t->userName(r).c_str());
  }

  DlgSelectProfData& data_;
  CComboBox tables_;
  CListBox profiles_;
};

}  // namespace

bool DlgSelectProf(DlgSelectProfData& data, bool /*modal*/) {
  const ui::ResourceScope scope(L"hdcore");
  // The dialog edits this copy, so Cancel leaves the caller's data untouched.
  DlgSelectProfData working = data;
  CDlgSelectProf dialog(working, getDlgOwner());
  if (dialog.DoModal() != IDOK) return false;
  data = working;
  return true;
}

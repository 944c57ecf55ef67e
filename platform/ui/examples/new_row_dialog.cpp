/*
 * Registers the example dialog's template and implements the dialog that edits a NewRow record.
 * Data exchange moves the name, the kind index and the required flag between row_ and the
 * controls. OnInitDialog fills the kind list after the base class has bound the controls, and OnOK
 * refuses to close while the name is empty.
 */
#include "platform/ui/examples/new_row_dialog.h"

namespace example {
namespace {

// A namespace-scope object, so the template is registered during static initialisation, before any
// dialog is created.
const ui::TemplateRegistration newRowTemplate(L"Example", ui::DialogTemplate{
    .id = IDD_NEW_ROW, .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
    .cx = 186, .cy = 74, .caption = L"New row",
    .items = {ui::ltext(IDC_STATIC, L"Name:", 7, 9, 40, 8),
              ui::editText(IDC_NAME, 50, 7, 129, 12),
              ui::ltext(IDC_STATIC, L"Kind:", 7, 26, 40, 8),
              ui::comboBox(IDC_KIND, 50, 24, 129, 60, CBS_DROPDOWNLIST | WS_VSCROLL),
              ui::checkBox(IDC_REQUIRED, L"Required", 50, 40, 80, 10),
              ui::defPushButton(IDOK, L"OK", 75, 55, 50, 14),
              ui::pushButton(IDCANCEL, L"Cancel", 129, 55, 50, 14)}});

}  // namespace

CDlgNewRow::CDlgNewRow(const NewRow& row, CWnd* parent) : CDialog(IDD_NEW_ROW, parent), row_(row) {}

void CDlgNewRow::DoDataExchange(CDataExchange* dx) {
  // Binding kind_ first gives OnInitDialog a live combo box to fill.
  DDX_Control(dx, IDC_KIND, kind_);
  DDX_Text(dx, IDC_NAME, row_.name);
  DDX_CBIndex(dx, IDC_KIND, row_.kind);
  // DDX_Check works on an int, so the bool is turned into a check state before the exchange and
  // back after it.
  int required = row_.required ? BST_CHECKED : BST_UNCHECKED;
  DDX_Check(dx, IDC_REQUIRED, required);
  row_.required = required == BST_CHECKED;
}

BOOL CDlgNewRow::OnInitDialog() {
  CDialog::OnInitDialog();  // binds kind_ and fills the fields
  // The items are added after the initial exchange has already run, so the selection is set again
  // here once the list holds its entries.
  for (const wchar_t* k : {L"Input", L"Output", L"Local"}) kind_.AddString(k);
  kind_.SetCurSel(row_.kind);
  return TRUE;  // the focus goes to the first field
}

void CDlgNewRow::OnOK() {
  std::wstring name;
  GetDlgItemText(IDC_NAME, name);
  // An empty name keeps the dialog open and puts the focus back on the name field. Only a
  // non-empty name reaches CDialog::OnOK, which runs the exchange and ends the dialog.
  if (name.empty()) {
    MessageBox(L"The name must not be empty.", L"New row", MB_OK | MB_ICONEXCLAMATION);
    GetDlgItem(IDC_NAME)->SetFocus();
    return;
  }
  CDialog::OnOK();
}

}  // namespace example

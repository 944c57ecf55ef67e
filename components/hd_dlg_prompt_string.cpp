/*
 * Registers the prompt dialog's template, fills the dialog from the public members when it opens,
 * and copies the edit text back on OK.
 */
#include "components/hd_dlg_prompt_string.h"

#include "platform/ui/controls.h"
#include "platform/ui/resources.h"

namespace {

// The control ids come from the class constants, which is how OnInitDialog and OnOK find the
// prompt and the edit.
const ui::TemplateRegistration promptTemplate(L"Wk", ui::DialogTemplate{
    .id = Hd_DlgPromptString::IDD, .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
    .cx = 220, .cy = 66, .caption = L"",
    .items = {ui::ltext(Hd_DlgPromptString::kPromptId, L"", 7, 7, 206, 16),
              ui::editText(Hd_DlgPromptString::kEditId, 7, 26, 206, 12).tabStop(),
              ui::defPushButton(IDOK, L"OK", 109, 45, 50, 14).tabStop().withTextId(1),
              ui::pushButton(IDCANCEL, L"Cancel", 163, 45, 50, 14).tabStop().withTextId(2)}});

}  // namespace

Hd_DlgPromptString::Hd_DlgPromptString(CWnd* parent) : CDialog(IDD, parent) {}

BOOL Hd_DlgPromptString::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(caption.str());
  SetDlgItemText(kPromptId, prompt.str());
  SetDlgItemText(kEditId, value.str());
  if (!okText.isEmpty()) SetDlgItemText(IDOK, okText.str());
  if (!cancelText.isEmpty()) SetDlgItemText(IDCANCEL, cancelText.str());
  CWnd* edit = GetDlgItem(kEditId);
  if (!askForText) {
    edit->ShowWindow(SW_HIDE);
    GetDlgItem(IDOK)->SetFocus();
    // Returning FALSE tells the dialog manager that focus was set here. OK therefore keeps the
    // focus instead of it moving to the first tab stop.
    return FALSE;
  }
  edit->SetFocus();
  static_cast<CEdit*>(edit)->SetSel(0, -1);
  return FALSE;  // the focus is set
}

void Hd_DlgPromptString::OnOK() {
  std::wstring text;
  GetDlgItemText(kEditId, text);
  // An empty answer keeps the dialog open and leaves value and confirmed unchanged.
  if (askForText && text.empty()) return;
  value = text;
  confirmed = true;
  EndDialog(IDOK);
}

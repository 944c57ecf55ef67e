/*
 * Registers the information dialog's template under the "hdcore" resource module and runs the
 * dialog. CDlgInfo fills the caption, text and button in OnInitDialog from the caller's
 * DlgInfoData. ExportStartDlgInfo makes that module current for the template lookup before calling
 * DoModal.
 */
#include "platform/hdcore/info_dialog.h"

#include "platform/hdcore/dialog_controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/resources.h"

namespace {

// Built when the module loads. The button's text id 1 lets the text resolver replace the literal
// "OK".
const ui::TemplateRegistration infoTemplate(
    L"hdcore", ui::DialogTemplate{.id = hd::kInfoDialogTemplate,
                                  .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
                                  .cx = 280,
                                  .cy = 170,
                                  .caption = L"Information",
                                  .items = {ui::editText(hd::kInfoDialogTextId, 7, 7, 266, 137,
                                                         ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL),
                                            ui::defPushButton(IDOK, L"OK", 115, 150, 50, 14).withTextId(1)}});

// Every line break as the edit shows one: "\r\n".
std::wstring editLineBreaks(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size());
  // Each "\r\n" pair becomes one break, and a lone "\r" or "\n" becomes one break each. For
  // example, "a\rb\n\r\nc" gives "a\r\nb\r\n\r\nc".
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r' || text[i] == L'\n') {
      if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
      out += L"\r\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

class CDlgInfo : public CDialog {
 public:
  CDlgInfo(const DlgInfoData& data, CWnd* owner) : CDialog(hd::kInfoDialogTemplate, owner), data_(data) {}

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (!data_.caption.isEmpty()) SetWindowText(data_.caption.str());
    SetDlgItemText(hd::kInfoDialogTextId, editLineBreaks(data_.text.str()));
    if (!data_.buttonText.isEmpty()) SetDlgItemText(IDOK, data_.buttonText.str());
    if (CWnd* button = GetDlgItem(IDOK)) button->SetFocus();
    // Returning TRUE would let the dialog focus its first control, the edit, and the edit's text
    // would then show as selected.
    return FALSE;  // the focus is set
  }

 private:
  // A reference to the caller's data, read only during DoModal inside ExportStartDlgInfo.
  const DlgInfoData& data_;
};

}  // namespace

int ExportStartDlgInfo(DlgInfoData& data) {
  // The core's own template, whatever module a caller has made current.
  const ui::ResourceScope scope(L"hdcore");
  CDlgInfo dialog(data, getDlgOwner());
  return static_cast<int>(dialog.DoModal());
}

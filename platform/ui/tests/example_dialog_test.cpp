// The model dialog test (docs/dialog-tests.md): a dialog built only from its template, driven only
// by the scripted user, checked through its record and the window tree.
#include <gtest/gtest.h>

#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/ui.h"

namespace {

// --- the dialog: template, record and class, kept together ---

constexpr int IDD_NEW_ROW = 9001;
constexpr int IDC_NAME = 1000;
constexpr int IDC_KIND = 1001;
constexpr int IDC_REQUIRED = 1002;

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

struct NewRow {
  std::wstring name;
  int kind = 0;  // 0 Input, 1 Output, 2 Local
  bool required = false;
};

class CDlgNewRow : public CDialog {
 public:
  explicit CDlgNewRow(const NewRow& row, CWnd* parent = nullptr) : CDialog(IDD_NEW_ROW, parent), row_(row) {}
  const NewRow& row() const { return row_; }

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, IDC_KIND, kind_);
    DDX_Text(dx, IDC_NAME, row_.name);
    DDX_CBIndex(dx, IDC_KIND, row_.kind);
    int required = row_.required ? BST_CHECKED : BST_UNCHECKED;
    DDX_Check(dx, IDC_REQUIRED, required);
    row_.required = required == BST_CHECKED;
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();  // binds kind_ and fills the fields
    for (const wchar_t* k : {L"Input", L"Output", L"Local"}) kind_.AddString(k);
    kind_.SetCurSel(row_.kind);
    return TRUE;  // the focus goes to the first field
  }
  void OnOK() override {
    std::wstring name;
    GetDlgItemText(IDC_NAME, name);
    if (name.empty()) {
      MessageBox(L"The name must not be empty.", L"New row", MB_OK | MB_ICONEXCLAMATION);
      GetDlgItem(IDC_NAME)->SetFocus();
      return;
    }
    CDialog::OnOK();
  }

 private:
  NewRow row_;
  CComboBox kind_;
};

// --- the tests ---

class NewRowDialogTest : public ui::testing::DialogTest {};

TEST_F(NewRowDialogTest, ConfirmingWritesTheRecord) {
  CDlgNewRow dlg(NewRow{L"old", 0, false});
  std::wstring before;
  user().expectDialog(IDD_NEW_ROW)
      .then([&](HWND d) { before = ui::dumpWindowTree(d); })
      .type(IDC_NAME, L"")
      .click(IDOK)  // refused: the name is empty
      .type(IDC_NAME, L"Row A")
      .choose(IDC_KIND, L"Output")
      .tick(IDC_REQUIRED)
      .click(IDOK);
  user().expectMessageBox().answer(IDOK);

  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.row().name, L"Row A");
  EXPECT_EQ(dlg.row().kind, 1);
  EXPECT_TRUE(dlg.row().required);

  ASSERT_EQ(user().messageBoxes().size(), 1u);
  EXPECT_EQ(user().messageBoxes()[0].text, L"The name must not be empty.");
  EXPECT_EQ(user().messageBoxes()[0].icon, MB_ICONEXCLAMATION);

  EXPECT_EQ(before,
            L"#32770 0 \"New row\" (815,467 289x145) template=9001\n"
            L"  Static -1 \"Name:\" (11,15 60x13)\n"
            L"  Edit 1000 \"old\" (75,11 194x20) focus sel=0..3\n"
            L"  Static -1 \"Kind:\" (11,42 60x13)\n"
            L"  ComboBox 1001 \"Input\" (75,39 194x21) sel=0 items=[\"Input\",\"Output\",\"Local\"]\n"
            L"  Button 1002 \"Required\" (75,65 120x16) check=0\n"
            L"  Button 1 \"OK\" (113,89 75x23) default\n"
            L"  Button 2 \"Cancel\" (194,89 75x23)\n");
}

TEST_F(NewRowDialogTest, EscapeLeavesTheRecordAlone) {
  CDlgNewRow dlg(NewRow{L"kept", 2, true});
  user().expectDialog(IDD_NEW_ROW).type(IDC_NAME, L"changed").untick(IDC_REQUIRED).key(VK_ESCAPE);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.row().name, L"kept");
  EXPECT_EQ(dlg.row().kind, 2);
  EXPECT_TRUE(dlg.row().required);
}

}  // namespace

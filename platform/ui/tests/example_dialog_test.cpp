// The model dialog test (docs/dialog-tests.md): a dialog built only from its template, driven only
// by the scripted user, checked through its record and the window tree. The dialog itself, its
// template beside its class, is in platform/ui/examples/new_row_dialog.cpp.
#include <gtest/gtest.h>

#include "platform/ui/examples/new_row_dialog.h"
#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/ui.h"

namespace {

using namespace example;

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

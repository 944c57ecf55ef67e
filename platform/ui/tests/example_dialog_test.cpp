// The model dialog test (docs/dialog-tests.md): a dialog built only from its template, driven only
// by the scripted user, one behaviour per test, each stating what it expects. The dialog itself,
// its template beside its class, is in platform/ui/examples/new_row_dialog.cpp; the golden dumps
// are in tests/golden/ (WK_UPDATE_GOLDEN=1 rewrites them).
#include <gtest/gtest.h>

#include "platform/ui/examples/new_row_dialog.h"
#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/ui.h"

namespace {

using namespace example;

// The fixture provides user(), the scripted user whose queued steps run once the expected dialog
// appears inside DoModal.
class NewRowDialogTest : public ui::testing::DialogTest {};

TEST_F(NewRowDialogTest, OpensWithTheRecordAndTheNameReadyToBeTypedOver) {
  // Name, kind and required: kind 2 is shown as "Local", which the list's third entry holds.
  CDlgNewRow dlg(NewRow{L"old", 2, true});
  user().expectDialog(IDD_NEW_ROW)
      .expectDump(L"new_row_dialog_open.golden")
      .expectText(IDC_NAME, L"old")
      .expectFocus(IDC_NAME)
      .expectText(IDC_KIND, L"Local")
      .expectChecked(IDC_REQUIRED, BST_CHECKED)
      .key(VK_ESCAPE);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(NewRowDialogTest, ConfirmingWritesTheRecord) {
  CDlgNewRow dlg(NewRow{L"old", 0, false});
  // "Output" is the second kind, so the record's kind becomes 1.
  user().expectDialog(IDD_NEW_ROW).type(IDC_NAME, L"Row A").choose(IDC_KIND, L"Output").tick(IDC_REQUIRED).click(IDOK);

  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.row().name, L"Row A");
  EXPECT_EQ(dlg.row().kind, 1);
  EXPECT_TRUE(dlg.row().required);
}

TEST_F(NewRowDialogTest, AnEmptyNameIsRefusedWithAWarningAndTheFocusBackOnTheName) {
  CDlgNewRow dlg(NewRow{L"old", 0, false});
  // After the refused OK the dialog stays open, so the script goes on checking it and closes it
  // with Escape.
  user().expectDialog(IDD_NEW_ROW)
      .type(IDC_NAME, L"")
      .click(IDOK)
      .expectFocus(IDC_NAME)
      .expectText(IDC_NAME, L"")
      .key(VK_ESCAPE);
  // A separate expectation for the warning that the refused OK raises; it is answered before the
  // script continues.
  user().expectMessageBox()
      .withText(L"The name must not be empty.")
      .withCaption(L"New row")
      .withIcon(MB_ICONEXCLAMATION)
      .withButtons(MB_OK)
      .answer(IDOK);

  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // The refused confirm and the cancel leave the record as it came in.
  EXPECT_EQ(dlg.row().name, L"old");
}

TEST_F(NewRowDialogTest, TheKindIsChosenFromTheDroppedList) {
  CDlgNewRow dlg(NewRow{L"old", 0, false});
  user().expectDialog(IDD_NEW_ROW)
      .click(IDC_KIND)
      .expectDump(L"new_row_dialog_kind_dropped.golden")
      .choose(IDC_KIND, L"Local")
      .expectText(IDC_KIND, L"Local")
      .expectSelection(IDC_KIND, 2)
      .expectFocus(IDC_KIND)
      .click(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.row().kind, 2);
}

TEST_F(NewRowDialogTest, EscapeOnTheDroppedListClosesOnlyTheList) {
  CDlgNewRow dlg(NewRow{L"old", 1, false});
  user().expectDialog(IDD_NEW_ROW)
      .click(IDC_KIND)
      .key(VK_ESCAPE)
      .expectText(IDC_KIND, L"Output")
      .type(IDC_NAME, L"new")
      .click(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.row().name, L"new");
  EXPECT_EQ(dlg.row().kind, 1);
}

TEST_F(NewRowDialogTest, TheArrowsStepThroughTheKindsOfTheClosedList) {
  CDlgNewRow dlg(NewRow{L"old", 0, false});
  user().expectDialog(IDD_NEW_ROW)
      .focus(IDC_KIND)
      .key(VK_DOWN)
      .expectText(IDC_KIND, L"Output")
      .key(VK_DOWN)
      .key(VK_DOWN)
      .expectText(IDC_KIND, L"Local")  // the last kind stays
      .key(VK_RETURN);                 // the default button
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.row().kind, 2);
}

TEST_F(NewRowDialogTest, EscapeLeavesTheRecordAlone) {
  CDlgNewRow dlg(NewRow{L"kept", 2, true});
  // Edits made in the controls are not written back when the dialog is cancelled.
  user().expectDialog(IDD_NEW_ROW).type(IDC_NAME, L"changed").untick(IDC_REQUIRED).key(VK_ESCAPE);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.row().name, L"kept");
  EXPECT_EQ(dlg.row().kind, 2);
  EXPECT_TRUE(dlg.row().required);
}

}  // namespace

// The open/save dialog for properties files, driven by the scripted user.
#include <gtest/gtest.h>

#include <string>

#include "components/dlg_open_save.h"
#include "module/testing/module_test.h"
#include "platform/hdcore/tests/printers.h"
#include "platform/ui/ui.h"
#include "platform/win/files.h"

namespace {

// Each test runs against a Props folder that SetUp fills with Plate.txt, Beam.txt and Shared.txt,
// so Column and Missing have no file.
class OpenSaveTest : public wktest::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    for (const char* name : {"Plate.txt", "Beam.txt", "Shared.txt"}) library().write(std::string("Props/") + name, "x");
  }
  // A dialog over the test's folder: firstList {Plate, Beam}, secondList {Shared, Plate}.
  void prepare(CDlgOpenSave& dlg, int saveMode) {
    dlg.saveMode = saveMode;
    dlg.firstList = {L"Plate", L"Beam"};
    dlg.secondList = {L"Shared", L"Plate"};
    dlg.folder = library().win(L"Props\\");
    dlg.extension = L".txt";
  }
  // Builds the full path from the same folder and extension that prepare gives the dialog, so it
  // checks the file the dialog would act on.
  bool exists(const wchar_t* name) const { return win::fileExists(library().win(L"Props\\") + name + L".txt"); }
};

TEST_F(OpenSaveTest, OpenModeChoosesANameFromEitherListWithTheEditDisabled) {
  CDlgOpenSave dlg;
  prepare(dlg, 0);
  std::wstring title;
  // The scripted steps are queued before DoModal and run once the dialog with this IDD appears.
  user()
      .expectDialog(CDlgOpenSave::IDD)
      .then([&](HWND d) { CWnd::FromHandle(d)->GetWindowText(title); })
      .expectEnabled(CDlgOpenSave::kName, false)
      .expectText(IDOK, L"Open")
      .choose(CDlgOpenSave::kNames, 1)
      .expectText(CDlgOpenSave::kName, L"Beam")
      .tick(CDlgOpenSave::kSecondList)
      .doubleClickItem(CDlgOpenSave::kNames, 0);  // acts as OK
  // The double-click happens after the second list is ticked, so index 0 is Shared (the second
  // list is Shared, Plate), not Plate.
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(title, L"Open properties");
  EXPECT_EQ(dlg.chosenName, L"Shared");
  EXPECT_EQ(dlg.pathOf(dlg.chosenName), library().win(L"Props\\Shared.txt"));
}

TEST_F(OpenSaveTest, SavingOverAFileAsksFirstAndAddsALineForANameOutsideTheFirstList) {
  struct Case {
    const wchar_t* name;
    bool asked;
    bool extraLine;
    int answer;
    bool closes;
  };
  const Case cases[] = {
      {L"Plate", true, false, IDYES, true},   // in firstList: the plain question
      {L"Shared", true, true, IDYES, true},   // exists, but not in firstList
      {L"Shared", true, true, IDNO, false},   // anything but Yes keeps the dialog open
      {L"Column", false, false, 0, true},     // a new name: no question
  };
  // Each case gets a fresh dialog and its own script, but all cases share the same user, so
  // message boxes add up across the loop.
  for (const Case& c : cases) {
    CDlgOpenSave dlg;
    prepare(dlg, 1);
    ui::Steps& steps = user().expectDialog(CDlgOpenSave::IDD).type(CDlgOpenSave::kName, c.name).click(IDOK);
    // When the answer is No the dialog stays open, so Cancel is queued after OK to close it, and
    // DoModal then returns IDCANCEL.
    if (!c.closes) steps.click(IDCANCEL);
    if (c.asked) {
      // Shared exists and is in secondList but not in firstList, so it gets the extra line; Plate
      // is in firstList, so it gets the plain question.
      const std::wstring extra = c.extraLine ? L"It is not one of the files of this list.\n" : L"";
      user()
          .expectMessageBox()
          .withCaption(L"Replace file")
          .withText(L"A file with this name exists already.\n" + extra + L"\nDo you want to replace it?\n")
          .withIcon(MB_ICONEXCLAMATION)
          .withButtons(MB_YESNOCANCEL)
          .answer(c.answer);
    }
    EXPECT_EQ(dlg.DoModal(), c.closes ? IDOK : IDCANCEL) << c.name;
  }
  // Plate, Shared and Shared each ask once, and Column asks nothing: 1 + 1 + 1 + 0 = 3.
  EXPECT_EQ(user().messageBoxes().size(), 3u) << "no question for a new name";
}

TEST_F(OpenSaveTest, AnEmptyOrInvalidNameKeepsTheSaveDialogOpen) {
  CDlgOpenSave dlg;
  prepare(dlg, 1);
  user()
      .expectDialog(CDlgOpenSave::IDD)
      .type(CDlgOpenSave::kName, L"")
      .click(IDOK)  // nothing happens
      .type(CDlgOpenSave::kName, L"a:b")
      .click(IDOK)  // the core warns
      .type(CDlgOpenSave::kName, L"Good")
      .click(IDOK);
  // Only one box is expected: the empty name shows nothing, and the warning for a:b is answered
  // with OK.
  user().expectMessageBox().answer(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.chosenName, L"Good");
  ASSERT_EQ(user().messageBoxes().size(), 1u);
  // The warning must quote the rejected name.
  EXPECT_NE(user().messageBoxes()[0].text.find(L"a:b"), std::wstring::npos);
}

TEST_F(OpenSaveTest, DeletingAFileRemovesItsNameFromBothListsAndFromTheEdit) {
  CDlgOpenSave dlg;
  prepare(dlg, 0);
  // -1 means the count was never read; the then step overwrites it while the dialog is still open.
  int itemsAfter = -1;
  user()
      .expectDialog(CDlgOpenSave::IDD)
      .tick(CDlgOpenSave::kSecondList)  // the second list is shown: Shared, Plate
      .choose(CDlgOpenSave::kNames, 1)
      .click(CDlgOpenSave::kDelete)
      .expectText(CDlgOpenSave::kName, L"")  // OK must not return a file that is gone
      .then([&](HWND d) {
        // The list box must show 1 item, Shared, right after the delete and before the dialog
        // closes.
        itemsAfter = static_cast<int>(SendMessageW(GetDlgItem(d, CDlgOpenSave::kNames), LB_GETCOUNT, 0, 0));
      })
      .click(IDOK)  // the edit is empty now: the dialog stays
      .click(IDCANCEL);
  user()
      .expectMessageBox()
      .withCaption(L"Delete file")
      .withText(L"Do you want to delete \"Plate\" from the folder?\nThe file cannot be restored.\n")
      .withIcon(MB_ICONEXCLAMATION)
      .withButtons(MB_YESNO)
      .answer(IDYES);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(exists(L"Plate"));
  // Plate is removed from firstList as well, even though it was deleted while the second list was
  // shown.
  EXPECT_EQ(dlg.firstList, (Hd_StringArray{L"Beam"}));
  EXPECT_EQ(dlg.secondList, (Hd_StringArray{L"Shared"}));
  EXPECT_EQ(itemsAfter, 1);
}

TEST_F(OpenSaveTest, ADeleteThatIsRefusedOrFailsChangesNothing) {
  // With No, index 0 (Plate) is refused. With Yes, index 2 (Missing) is confirmed, but it has no
  // file, so the delete fails.
  for (int answer : {IDNO, IDYES}) {
    CDlgOpenSave dlg;
    prepare(dlg, 0);
    dlg.firstList.append(L"Missing");  // no file: the delete fails
    user()
        .expectDialog(CDlgOpenSave::IDD)
        .choose(CDlgOpenSave::kNames, answer == IDNO ? 0 : 2)
        .click(CDlgOpenSave::kDelete)
        .click(IDCANCEL);
    user().expectMessageBox().answer(answer);
    // The return value is ignored; only the lists and the file are checked.
    dlg.DoModal();
    EXPECT_EQ(dlg.firstList, (Hd_StringArray{L"Plate", L"Beam", L"Missing"}));
    EXPECT_TRUE(exists(L"Plate"));
  }
}

}  // namespace

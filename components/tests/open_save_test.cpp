// The open/save dialog for properties files, driven by the scripted user.
#include <gtest/gtest.h>

#include <string>

#include "components/dlg_open_save.h"
#include "module/testing/module_test.h"
#include "platform/hdcore/tests/printers.h"
#include "platform/ui/ui.h"
#include "platform/win/files.h"

namespace {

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
  bool exists(const wchar_t* name) const { return win::fileExists(library().win(L"Props\\") + name + L".txt"); }
  static std::wstring text(HWND dialog, int id) {
    std::wstring t;
    CWnd::FromHandle(dialog)->GetDlgItemText(id, t);
    return t;
  }
};

TEST_F(OpenSaveTest, OpenModeChoosesANameFromEitherListWithTheEditDisabled) {
  CDlgOpenSave dlg;
  prepare(dlg, 0);
  bool editEnabled = true;
  std::wstring title, okText;
  user()
      .expectDialog(CDlgOpenSave::IDD)
      .then([&](HWND d) {
        editEnabled = IsWindowEnabled(GetDlgItem(d, CDlgOpenSave::kName)) != FALSE;
        CWnd::FromHandle(d)->GetWindowText(title);
        okText = text(d, IDOK);
      })
      .choose(CDlgOpenSave::kNames, 1)
      .then([&](HWND d) { EXPECT_EQ(text(d, CDlgOpenSave::kName), L"Beam"); })
      .tick(CDlgOpenSave::kSecondList)
      .doubleClickItem(CDlgOpenSave::kNames, 0);  // acts as OK
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(editEnabled);
  EXPECT_EQ(title, L"Open properties");
  EXPECT_EQ(okText, L"Open");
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
  for (const Case& c : cases) {
    CDlgOpenSave dlg;
    prepare(dlg, 1);
    ui::Steps& steps = user().expectDialog(CDlgOpenSave::IDD).type(CDlgOpenSave::kName, c.name).click(IDOK);
    if (!c.closes) steps.click(IDCANCEL);
    if (c.asked) user().expectMessageBox().answer(c.answer);
    const std::size_t before = user().messageBoxes().size();
    EXPECT_EQ(dlg.DoModal(), c.closes ? IDOK : IDCANCEL) << c.name;
    ASSERT_EQ(user().messageBoxes().size(), before + (c.asked ? 1 : 0)) << c.name;
    if (!c.asked) continue;
    const ui::MessageBoxRecord& box = user().messageBoxes().back();
    EXPECT_EQ(box.caption, L"Replace file");
    EXPECT_EQ(box.icon, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(box.buttons, static_cast<UINT>(MB_YESNOCANCEL));
    const std::wstring extra = c.extraLine ? L"It is not one of the files of this list.\n" : L"";
    EXPECT_EQ(box.text, L"A file with this name exists already.\n" + extra + L"\nDo you want to replace it?\n") << c.name;
  }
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
  user().expectMessageBox().answer(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.chosenName, L"Good");
  ASSERT_EQ(user().messageBoxes().size(), 1u);
  EXPECT_NE(user().messageBoxes()[0].text.find(L"a:b"), std::wstring::npos);
}

TEST_F(OpenSaveTest, DeletingAFileRemovesItsNameFromBothListsAndFromTheEdit) {
  CDlgOpenSave dlg;
  prepare(dlg, 0);
  std::wstring editAfter;
  int itemsAfter = -1;
  user()
      .expectDialog(CDlgOpenSave::IDD)
      .tick(CDlgOpenSave::kSecondList)  // the second list is shown: Shared, Plate
      .choose(CDlgOpenSave::kNames, 1)
      .click(CDlgOpenSave::kDelete)
      .then([&](HWND d) {
        editAfter = text(d, CDlgOpenSave::kName);
        itemsAfter = static_cast<int>(SendMessageW(GetDlgItem(d, CDlgOpenSave::kNames), LB_GETCOUNT, 0, 0));
      })
      .click(IDOK)  // the edit is empty now: the dialog stays
      .click(IDCANCEL);
  user().expectMessageBox().answer(IDYES);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(exists(L"Plate"));
  EXPECT_EQ(dlg.firstList, (Hd_StringArray{L"Beam"}));
  EXPECT_EQ(dlg.secondList, (Hd_StringArray{L"Shared"}));
  EXPECT_EQ(editAfter, L"") << "OK must not return a file that is gone";
  EXPECT_EQ(itemsAfter, 1);
  ASSERT_EQ(user().messageBoxes().size(), 1u);
  EXPECT_EQ(user().messageBoxes()[0].caption, L"Delete file");
  EXPECT_EQ(user().messageBoxes()[0].text,
            L"Do you want to delete \"Plate\" from the folder?\nThe file cannot be restored.\n");
}

TEST_F(OpenSaveTest, ADeleteThatIsRefusedOrFailsChangesNothing) {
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
    dlg.DoModal();
    EXPECT_EQ(dlg.firstList, (Hd_StringArray{L"Plate", L"Beam", L"Missing"}));
    EXPECT_TRUE(exists(L"Plate"));
  }
}

}  // namespace

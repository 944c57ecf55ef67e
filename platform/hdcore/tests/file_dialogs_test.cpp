// The core's file dialogs as a person answers them, and the file-name check with the warning it
// shows.
#include "platform/hdcore/file_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/hdcore/tests/dialog_test_support.h"
#include "platform/hdcore/tests/printers.h"
#include "platform/win/tests/temp_dir.h"

namespace {

class FileDialogsTest : public hdtest::HdDialogTest {
 protected:
  wktest::TempDir dir_;
};

TEST_F(FileDialogsTest, OpenGivesTheChosenFileAndCancelKeepsThePath) {
  dir_.write("Base.gvs", "x");
  const HWND main = CreateWindowExW(0, L"#32770", L"Main", WS_POPUP | WS_CAPTION, 0, 0, 800, 600, nullptr, 0);
  ui::setMainWindow(main);
  user().expectOpenFile().answer(dir_.win(L"Base.gvs"));
  user().expectOpenFile().cancel();

  Hd_String path = L"unchanged";
  EXPECT_TRUE(DlgOpenSave(true, L"Open standard", L"Standards (*.gvs)|*.gvs||", L"gvs", dir_.win(), L"Base.gvs", path));
  EXPECT_EQ(path, dir_.win(L"Base.gvs"));
  path = L"unchanged";
  EXPECT_FALSE(DlgOpenSave(true, L"Open standard", L"Standards (*.gvs)|*.gvs||", L"gvs", dir_.win(), L"", path));
  EXPECT_EQ(path, L"unchanged");

  ASSERT_EQ(user().fileDialogs().size(), 2u);
  const ui::FileDialogRequest& asked = user().fileDialogs()[0].request;
  EXPECT_TRUE(asked.open);
  EXPECT_FALSE(asked.multiSelect);
  EXPECT_EQ(asked.owner, main);
  EXPECT_EQ(asked.title, L"Open standard");
  EXPECT_EQ(asked.filter, L"Standards (*.gvs)|*.gvs||");
  EXPECT_EQ(asked.defaultExtension, L"gvs");
  EXPECT_EQ(asked.initialFolder, dir_.win());
  EXPECT_EQ(asked.initialFile, L"Base.gvs");
  EXPECT_TRUE(asked.flags & OFN_FILEMUSTEXIST);
  ui::setMainWindow(nullptr);
}

TEST_F(FileDialogsTest, SaveAddsTheExtensionAndAsksBeforeReplacing) {
  dir_.write("Old.map", "x");
  user().expectSaveFile().answer(dir_.win(L"New"));
  user().expectSaveFile().answer(dir_.win(L"Old.map"));
  user().expectMessageBox().answer(IDNO);  // keep the old file
  user().expectSaveFile().answer(dir_.win(L"Old.map"));
  user().expectMessageBox().answer(IDYES);

  Hd_String path;
  EXPECT_TRUE(DlgOpenSave(false, L"Save map", L"Maps (*.map)|*.map||", L"map", dir_.win(), L"", path));
  EXPECT_EQ(path, dir_.win(L"New.map"));
  path = L"kept";
  EXPECT_FALSE(DlgOpenSave(false, L"Save map", L"Maps (*.map)|*.map||", L"map", dir_.win(), L"", path));
  EXPECT_EQ(path, L"kept");
  EXPECT_TRUE(DlgOpenSave(false, L"Save map", L"Maps (*.map)|*.map||", L"map", dir_.win(), L"", path));
  EXPECT_EQ(path, dir_.win(L"Old.map"));

  ASSERT_EQ(user().fileDialogs().size(), 3u);
  EXPECT_FALSE(user().fileDialogs()[0].request.open);
  EXPECT_EQ(user().fileDialogs()[0].request.title, L"Save map");
  EXPECT_EQ(user().messageBoxes().size(), 2u);
}

TEST_F(FileDialogsTest, OpenMultiGivesEveryChosenFile) {
  dir_.write("a.gvs", "x");
  dir_.write("b.gvs", "x");
  user().expectOpenFiles().answer({dir_.win(L"b.gvs"), dir_.win(L"a.gvs")});
  user().expectOpenFiles().cancel();

  Hd_StringArray paths = {L"old"};
  EXPECT_TRUE(DlgOpenMulti(L"Add standards", L"Standards (*.gvs)|*.gvs||", L"gvs", dir_.win(), paths));
  EXPECT_EQ(paths, (Hd_StringArray{dir_.win(L"b.gvs"), dir_.win(L"a.gvs")}));
  EXPECT_FALSE(DlgOpenMulti(L"Add standards", L"Standards (*.gvs)|*.gvs||", L"gvs", dir_.win(), paths));
  EXPECT_EQ(paths.length(), 2);
  ASSERT_EQ(user().fileDialogs().size(), 2u);
  EXPECT_TRUE(user().fileDialogs()[0].request.multiSelect);
}

TEST_F(FileDialogsTest, AFileDialogFromADialogIsOwnedByIt) {
  constexpr int IDD_OWNER = 9106;
  static const ui::TemplateRegistration ownerTemplate(
      hdtest::kTestModule, ui::DialogTemplate{.id = IDD_OWNER,
                                              .cx = 100,
                                              .cy = 40,
                                              .caption = L"Owner",
                                              .items = {ui::pushButton(1000, L"Open", 8, 8, 50, 14),
                                                        ui::defPushButton(IDOK, L"OK", 8, 24, 50, 14)}});
  class CDlgOwner : public CDialog {
   public:
    CDlgOwner() : CDialog(IDD_OWNER) {}
    Hd_String chosen;

   protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
      if (LOWORD(wParam) == 1000) {
        DlgOpenSave(true, L"Open", L"All (*.*)|*.*||", L"", L"", L"", chosen);
        return TRUE;
      }
      return CDialog::OnCommand(wParam, lParam);
    }
  };
  dir_.write("x.txt", "x");
  CDlgOwner dlg;
  HWND shown = nullptr;
  user().expectDialog(IDD_OWNER).then([&](HWND d) { shown = d; }).click(1000).click(IDOK);
  user().expectOpenFile().answer(dir_.win(L"x.txt"));
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.chosen, dir_.win(L"x.txt"));
  ASSERT_EQ(user().fileDialogs().size(), 1u);
  EXPECT_EQ(user().fileDialogs()[0].request.owner, shown);
}

TEST_F(FileDialogsTest, InvalidFileNamesAreNamedToTheUser) {
  struct Case {
    std::wstring name;
    const wchar_t* warning;  // null: a valid name, nothing shown
  };
  const Case cases[] = {
      {L"Base plate.gvs", nullptr},
      {L"con2.txt", nullptr},
      {L"COM0", nullptr},
      {L"LPT10", nullptr},
      {L"console", nullptr},
      {L"a.b.c", nullptr},
      {L".hidden", nullptr},
      {L"\u00c9l\u00e9ment", nullptr},
      {L"", L"The file name is empty."},
      {L".", L"\".\" is not a valid file name."},
      {L"..", L"\"..\" is not a valid file name."},
      {L"a<b", L"The file name \"a<b\" contains the character <, which file names cannot contain."},
      {L"a>b", L"The file name \"a>b\" contains the character >, which file names cannot contain."},
      {L"c:x", L"The file name \"c:x\" contains the character :, which file names cannot contain."},
      {L"say \"hi\"", L"The file name \"say \"hi\"\" contains the character \", which file names cannot contain."},
      {L"a/b", L"The file name \"a/b\" contains the character /, which file names cannot contain."},
      {L"a\\b", L"The file name \"a\\b\" contains the character \\, which file names cannot contain."},
      {L"a|b", L"The file name \"a|b\" contains the character |, which file names cannot contain."},
      {L"what?", L"The file name \"what?\" contains the character ?, which file names cannot contain."},
      {L"*.gvs", L"The file name \"*.gvs\" contains the character *, which file names cannot contain."},
      {L"tab\there", L"The file name contains a control character (code 9), which file names cannot contain."},
      {std::wstring(L"a\x1f", 2),
       L"The file name contains a control character (code 31), which file names cannot contain."},
      {L"name.", L"The file name \"name.\" ends with a dot."},
      {L"name ", L"The file name \"name \" ends with a blank."},
      {L"CON", L"\"CON\" is the name of a device (CON) and cannot be a file name."},
      {L"prn", L"\"prn\" is the name of a device (PRN) and cannot be a file name."},
      {L"Aux.txt", L"\"Aux.txt\" is the name of a device (AUX) and cannot be a file name."},
      {L"nul.tar.gz", L"\"nul.tar.gz\" is the name of a device (NUL) and cannot be a file name."},
      {L"com1", L"\"com1\" is the name of a device (COM1) and cannot be a file name."},
      {L"COM9.log", L"\"COM9.log\" is the name of a device (COM9) and cannot be a file name."},
      {L"lpt5", L"\"lpt5\" is the name of a device (LPT5) and cannot be a file name."},
      {L"LPT1 .log", L"\"LPT1 .log\" is the name of a device (LPT1) and cannot be a file name."},
  };
  for (const Case& c : cases) {
    if (c.warning != nullptr) user().expectMessageBox();
  }
  std::vector<std::wstring> warned;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "name \"" << win::toUtf8(c.name) << "\"");
    const std::size_t before = user().messageBoxes().size();
    EXPECT_EQ(warnInvalidFileName(c.name), c.warning != nullptr);
    ASSERT_EQ(user().messageBoxes().size(), before + (c.warning != nullptr ? 1 : 0));
    if (c.warning == nullptr) continue;
    const ui::MessageBoxRecord& box = user().messageBoxes().back();
    EXPECT_EQ(box.text, c.warning);
    EXPECT_EQ(box.icon, MB_ICONEXCLAMATION);
    EXPECT_EQ(box.buttons, MB_OK);
    EXPECT_EQ(box.caption, ui::appName());
  }
}

}  // namespace

// Expectations for everything that blocks, and the failures when reality differs.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/tests/test_support.h"
#include "platform/ui/ui.h"
#include "platform/win/files.h"
#include "platform/win/tests/temp_dir.h"

namespace {

using ui::DialogTemplate;
using uitest::RecordingDialog;

constexpr int kAsk = 300;
constexpr int kOther = 301;
// kDelete is the only command that AskingDialog handles itself; IDOK and IDCANCEL fall through to
// CDialog.
constexpr int kDelete = 1010;

const ui::TemplateRegistration askTemplate(L"ScriptedUserTest", DialogTemplate{
    .id = kAsk, .cx = 160, .cy = 50, .caption = L"Library",
    .items = {ui::pushButton(kDelete, L"Delete", 7, 7, 50, 14), ui::defPushButton(IDOK, L"OK", 100, 30, 50, 14),
              ui::pushButton(IDCANCEL, L"Cancel", 45, 30, 50, 14)}});
const ui::TemplateRegistration otherTemplate(L"ScriptedUserTest", DialogTemplate{
    .id = kOther, .cx = 100, .cy = 40, .caption = L"Other", .items = {ui::pushButton(IDCANCEL, L"Cancel", 7, 7, 50, 14)}});

// Asks before deleting, as the library editor does.
class AskingDialog : public CDialog {
 public:
  AskingDialog() : CDialog(kAsk) {}
  // Each message box result, in the order the Delete clicks produced them.
  std::vector<int> answers;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // Delete asks its question and keeps the dialog open by returning TRUE without the base call.
    // Other commands go to CDialog::OnCommand, where OK and Cancel end the modal.
    if (LOWORD(wParam) == kDelete) {
      answers.push_back(MessageBox(L"Delete the table?", L"Library", MB_YESNOCANCEL | MB_ICONQUESTION));
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }
};

class ScriptedUserTest : public ui::testing::DialogTest {};

// "scripted_user_test.cpp:41": how failures name a line of this file.
std::wstring here(int line) { return L"scripted_user_test.cpp:" + std::to_wstring(line); }

TEST_F(ScriptedUserTest, MessageBoxesAreRecordedAndAnswered) {
  AskingDialog dlg;
  HWND dialogWindow = nullptr;
  // Expectations are consumed in order. The three clicks run inside DoModal, and each Delete click
  // raises a box that takes the next box expectation, so the first box is answered IDNO and the
  // second IDYES. The then step keeps the dialog window for the owner check.
  user().expectDialog(kAsk).then([&](HWND d) { dialogWindow = d; }).click(kDelete).click(kDelete).click(IDOK);
  user().expectMessageBox().answer(IDNO);
  user().expectMessageBox().answer(IDYES);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.answers, (std::vector<int>{IDNO, IDYES}));
  // Both boxes are recorded with caption, text, icon and button flags kept apart. Each record also
  // notes whether the box was expected and which window owned it.
  ASSERT_EQ(user().messageBoxes().size(), 2u);
  const ui::MessageBoxRecord& box = user().messageBoxes()[0];
  EXPECT_EQ(box.caption, L"Library");
  EXPECT_EQ(box.text, L"Delete the table?");
  EXPECT_EQ(box.icon, MB_ICONQUESTION);
  EXPECT_EQ(box.buttons, MB_YESNOCANCEL);
  EXPECT_TRUE(box.expected);
  EXPECT_EQ(box.owner, dialogWindow);
}

TEST_F(ScriptedUserTest, AfxMessageBoxUsesTheApplicationNameAndStringTables) {
  // Adds the string to the module that this file's templates are registered under, so
  // AfxMessageBox(1131, ...) finds it there.
  ui::resourceModule(L"ScriptedUserTest").addString(1131, L"The file exists. Overwrite?");
  user().expectMessageBox().answer(IDCANCEL);
  // This expectation sets no answer; the OK-only box that meets it returns IDOK.
  user().expectMessageBox();
  EXPECT_EQ(AfxMessageBox(1131, MB_YESNOCANCEL | MB_ICONEXCLAMATION), IDCANCEL);
  EXPECT_EQ(AfxMessageBox(L"Done."), IDOK);
  ASSERT_EQ(user().messageBoxes().size(), 2u);
  EXPECT_EQ(user().messageBoxes()[0].text, L"The file exists. Overwrite?");
  // AfxMessageBox takes its caption from the application name.
  EXPECT_EQ(user().messageBoxes()[0].caption, ui::appName());
  EXPECT_EQ(user().messageBoxes()[1].buttons, MB_OK);
}

TEST_F(ScriptedUserTest, FailuresNameTheCaptionTextAndTestLine) {
  struct Case {
    const char* name;
    // Runs the case and gives the line of the expectation the failure names.
    std::function<int(ui::ScriptedUser&)> run;
    // Builds the exact expected failure text from the line that run returned. Cases whose failure
    // names no expectation ignore the line.
    std::function<std::wstring(int line)> failure;
  };
  const Case cases[] = {
      {"an unexpected modal is cancelled",
       [](ui::ScriptedUser&) {
         RecordingDialog dlg(kOther);
         EXPECT_EQ(dlg.DoModal(), IDCANCEL);
         return 0;
       },
       [](int) { return std::wstring(L"unexpected modal dialog 301 \"Other\" (nothing expected)"); }},
      {"a modal that is not the next expectation",
       [](ui::ScriptedUser& u) {
         // The expectation is for a message box, so the modal that comes first is unexpected and
         // cancelled. The box shown afterwards meets the expectation, leaving one failure and
         // nothing pending.
         u.expectMessageBox(); const int line = __LINE__;
         RecordingDialog dlg(kOther);
         EXPECT_EQ(dlg.DoModal(), IDCANCEL);
         AfxMessageBox(L"meets the expectation");
         return line;
       },
       [](int line) { return L"unexpected modal dialog 301 \"Other\" (expected a message box from " + here(line) + L")"; }},
      {"an unexpected message box gets its escape answer",
       [](ui::ScriptedUser&) {
         // An MB_YESNO box with no expectation returns IDNO.
         EXPECT_EQ(MessageBoxW(nullptr, L"Really?", L"Ask", MB_YESNO), IDNO);
         return 0;
       },
       [](int) { return std::wstring(L"unexpected message box \"Ask\": \"Really?\" (nothing expected)"); }},
      {"a modal with nothing left to do ends with IDCANCEL and names its expectation",
       [](ui::ScriptedUser& u) {
         // The single click on Delete raises a box, which is answered IDCANCEL. After that the
         // script has nothing left, so the modal is ended with IDCANCEL and the failure names its
         // expectation's line.
         u.expectDialog(kAsk).click(kDelete); const int line = __LINE__;
         u.expectMessageBox().answer(IDCANCEL);
         AskingDialog dlg;
         EXPECT_EQ(dlg.DoModal(), IDCANCEL);
         return line;
       },
       [](int line) { return L"dialog 300 (" + here(line) + L"): modal dialog 300 \"Library\" has nothing left to do"; }},
      {"an expectation never met",
       [](ui::ScriptedUser& u) {
         u.expectDialog(kAsk).click(IDOK); const int line = __LINE__;
         // verify reports the expectation that no dialog met, and it no longer counts as pending
         // afterwards.
         u.verify();
         return line;
       },
       [](int line) { return L"expected modal dialog 300 (" + here(line) + L") never came"; }},
      {"an answer that the box has no button for",
       [](ui::ScriptedUser& u) {
         // IDYES is 6, and an MB_OK box has no Yes button. The failure therefore names answer 6,
         // and the box still returns IDOK.
         u.expectMessageBox().answer(IDYES); const int line = __LINE__;
         EXPECT_EQ(MessageBoxW(nullptr, L"Saved.", L"Info", MB_OK | MB_ICONINFORMATION), IDOK);
         return line;
       },
       [](int line) {
         return L"expected message box (" + here(line) + L"): message box \"Info\": \"Saved.\" has no button for answer 6";
       }},
      {"a click on a hidden control",
       [](ui::ScriptedUser& u) {
         // The then step hides Delete, so step 2, the click on it, fails and raises no box. Step 3
         // still clicks OK.
         u.expectDialog(kAsk).then([](HWND d) { ShowWindow(GetDlgItem(d, kDelete), SW_HIDE); }).click(kDelete).click(IDOK); const int line = __LINE__;
         AskingDialog dlg;
         EXPECT_EQ(dlg.DoModal(), IDOK);
         EXPECT_TRUE(dlg.answers.empty());
         return line;
       },
       [](int line) { return L"step 2 of dialog 300 (" + here(line) + L"): cannot click Button 1010 \"Delete\": it is hidden"; }},
      {"steps that the dialog never took",
       [](ui::ScriptedUser& u) {
         // The first click on OK ends the dialog. The failure is reported once, at step 2, and
         // counts the 2 steps left.
         u.expectDialog(kAsk).click(IDOK).click(kDelete).click(IDOK); const int line = __LINE__;
         AskingDialog dlg;
         EXPECT_EQ(dlg.DoModal(), IDOK);
         return line;
       },
       [](int line) { return L"step 2 of dialog 300 (" + here(line) + L"): never taken: dialog 300 \"Library\" ended with 2 steps left"; }},
      {"an action called by the test itself names no step",
       [](ui::ScriptedUser& u) {
         // A click made directly on the user, outside any script, on no window.
         u.click(nullptr);
         return 0;
       },
       [](int) { return std::wstring(L"cannot click: no such window"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so each case's failures are counted on their own.
    ui::FailureCapture failures;
    const int line = c.run(user());
    // Exactly one failure per case; if the count differs, the first failure is printed.
    ASSERT_EQ(failures.failures().size(), 1u) << (failures.failures().empty() ? "" : win::toUtf8(failures.failures()[0]));
    EXPECT_EQ(failures.failures()[0], c.failure(line));
    // Whatever the case did, no modal dialog stays open and no expectation is left pending, so the
    // next case starts clean.
    EXPECT_TRUE(ui::modalDialogs().empty());
    EXPECT_EQ(user().pendingExpectations(), 0u);
  }
}

TEST_F(ScriptedUserTest, AFailingStepIsReportedToTheTestAtItsLine) {
  AskingDialog dlg;
  ::testing::TestPartResultArray results;
  {
    ::testing::ScopedFakeTestPartResultReporter intercept(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                                                           &results);
    // Steps are counted from 1: expectEnabled, expectText, click(4242) as step 3, then
    // click(IDOK). Only the third fails, and the dialog still ends with IDOK.
    user().expectDialog(kAsk).expectEnabled(IDOK).expectText(kDelete, L"Delete").click(4242).click(IDOK); const int line = __LINE__;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(results.size(), 1);
    const ::testing::TestPartResult& failure = results.GetTestPartResult(0);
    EXPECT_TRUE(failure.nonfatally_failed());
    // The failure is attributed to the line of this file where the expectDialog statement stands.
    EXPECT_EQ(failure.line_number(), line);
    EXPECT_TRUE(std::string(failure.file_name()).ends_with("scripted_user_test.cpp")) << failure.file_name();
    // Only the start of the message is compared: the step number, the expectation's place and the
    // missing control.
    EXPECT_TRUE(std::string(failure.message()).starts_with(win::toUtf8(L"step 3 of dialog 300 (" + here(line) +
                                                                       L"): no control 4242 in dialog 300 \"Library\"")))
        << failure.message();
  }
}

TEST_F(ScriptedUserTest, AModalThatRefusesToCancelStillEnds) {
  class Stubborn : public CDialog {
   public:
    Stubborn() : CDialog(kOther) {}

   protected:
    void OnCancel() override {}  // refuses Escape and Cancel
  };
  ui::FailureCapture failures;
  Stubborn dlg;
  // Although Cancel is refused, DoModal still returns IDCANCEL and exactly one failure is
  // reported.
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_EQ(failures.failures().size(), 1u);
}

TEST_F(ScriptedUserTest, FileDialogsAnswerPathsOrCancel) {
  wktest::TempDir dir;
  // The files really exist, so the OFN_FILEMUSTEXIST check and the overwrite prompt see them.
  dir.write("a.shp", "1");
  dir.write("b.dwg", "2");
  dir.write("c.dwg", "3");

  // Open with "file must exist", as the cutting-stock dialog does.
  user().expectOpenFile().answer(dir.win(L"a.shp"));
  // The default extension is "shp" and the initial file pattern is "*.shp". The title is set
  // through m_ofn before DoModal.
  CFileDialog open(TRUE, L"shp", dir.win(L"*.shp").c_str(), OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                   L"Cutting stock (*.shp)|*.shp||");
  open.m_ofn.lpstrTitle = L"Read list";
  EXPECT_EQ(open.DoModal(), IDOK);
  EXPECT_EQ(open.GetPathName(), dir.win(L"a.shp"));
  // The extension and title come from the answered path: a.shp gives "shp" and "a".
  EXPECT_EQ(open.GetFileExt(), L"shp");
  EXPECT_EQ(open.GetFileTitle(), L"a");
  ASSERT_EQ(user().fileDialogs().size(), 1u);
  // The request records what the program passed, so the title, filter, initial file and default
  // extension can all be checked.
  const ui::FileDialogRequest& req = user().fileDialogs()[0].request;
  EXPECT_TRUE(req.open);
  EXPECT_EQ(req.title, L"Read list");
  EXPECT_EQ(req.filter, L"Cutting stock (*.shp)|*.shp||");
  EXPECT_EQ(req.initialFile, dir.win(L"*.shp"));
  EXPECT_EQ(req.defaultExtension, L"shp");

  // Several files.
  user().expectOpenFiles().answer({dir.win(L"b.dwg"), dir.win(L"c.dwg")});
  CFileDialog multi(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST, L"Drawing (*.dwg)|*.dwg||");
  EXPECT_EQ(multi.DoModal(), IDOK);
  // With OFN_ALLOWMULTISELECT, both answered paths come back in order.
  EXPECT_EQ(multi.GetPathNames(), (std::vector<std::wstring>{dir.win(L"b.dwg"), dir.win(L"c.dwg")}));

  // Save: the default extension is added; an existing file asks before it is replaced.
  user().expectSaveFile().answer(dir.win(L"new"));
  // The answered name has no extension, so "buy" is appended: new becomes new.buy.
  CFileDialog save(FALSE, L"buy", nullptr, OFN_OVERWRITEPROMPT);
  EXPECT_EQ(save.DoModal(), IDOK);
  EXPECT_EQ(save.GetPathName(), dir.win(L"new.buy"));

  user().expectSaveFile().answer(dir.win(L"a.shp"));
  // The answered a.shp exists and OFN_OVERWRITEPROMPT is set, so a replace box appears. Answering
  // IDNO cancels the whole dialog and leaves no path.
  user().expectMessageBox().answer(IDNO);
  CFileDialog overwrite(FALSE, L"shp", nullptr, OFN_OVERWRITEPROMPT);
  EXPECT_EQ(overwrite.DoModal(), IDCANCEL);
  EXPECT_TRUE(overwrite.GetPathName().empty());
  EXPECT_EQ(user().messageBoxes().back().text, dir.win(L"a.shp") + L" already exists.\nDo you want to replace it?");

  // Cancel gives nothing.
  user().expectOpenFile().cancel();
  // cancel() makes DoModal return IDCANCEL with an empty path.
  CFileDialog cancelled(TRUE);
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_TRUE(cancelled.GetPathName().empty());

  // A file that must exist but does not: reported, and nothing is chosen.
  ui::FailureCapture failures;
  user().expectOpenFile().answer(dir.win(L"missing.shp"));
  // missing.shp was never written, so OFN_FILEMUSTEXIST rejects the answer.
  CFileDialog mustExist(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST);
  EXPECT_EQ(mustExist.DoModal(), IDCANCEL);
  ASSERT_EQ(failures.failures().size(), 1u);
  EXPECT_NE(failures.failures()[0].find(L"does not exist"), std::wstring::npos);

  // Names longer than the caller's buffer fail.
  user().expectOpenFiles().answer({dir.win(L"b.dwg"), dir.win(L"c.dwg")});
  CFileDialog small(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT);
  // nMaxFile is one path plus 5 characters, too short for the two answered paths. The dialog fails
  // and returns no names.
  small.m_ofn.nMaxFile = static_cast<DWORD>(dir.win(L"b.dwg").size() + 5);
  EXPECT_EQ(small.DoModal(), IDCANCEL);
  EXPECT_TRUE(small.GetPathNames().empty());
  ASSERT_EQ(failures.failures().size(), 2u);
  EXPECT_NE(failures.failures()[1].find(L"the buffer holds"), std::wstring::npos);

  // The wrong kind of file dialog is unexpected.
  user().expectOpenFile().answer(dir.win(L"a.shp")); const int expected = __LINE__;
  // A save dialog meets an open-file expectation. It is cancelled, and the failure names the
  // expectation's line.
  CFileDialog wrongKind(FALSE);
  EXPECT_EQ(wrongKind.DoModal(), IDCANCEL);
  ASSERT_EQ(failures.failures().size(), 3u);
  EXPECT_EQ(failures.failures()[2],
            L"unexpected save file dialog \"Save As\" (expected an open file dialog from " + here(expected) + L")");
  // verify runs while the capture is still alive, so anything it reports goes to the capture.
  user().verify();
}

// A plain TEST without the fixture. The unattended user follows no script; it writes each box and
// each cancelled dialog as a line through the callback.
TEST(UnattendedUser, PrintsBoxesAnswersDefaultsAndCancelsDialogs) {
  std::vector<std::wstring> lines;
  ui::UnattendedUser unattended([&](const std::wstring& line) { lines.push_back(line); });
  // An OK-only box returns IDOK.
  EXPECT_EQ(MessageBoxW(nullptr, L"Program files are missing.", L"Gravlon Startup", MB_OK | MB_ICONEXCLAMATION), IDOK);
  // MB_DEFBUTTON2 makes No the default of a Yes/No box, so IDNO comes back.
  EXPECT_EQ(MessageBoxW(nullptr, L"Replace?", L"Save", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION), IDNO);
  RecordingDialog dlg(kAsk);
  // Modal dialogs and file dialogs alike are cancelled.
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  CFileDialog file(TRUE);
  EXPECT_EQ(file.DoModal(), IDCANCEL);
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"[exclamation] Gravlon Startup: Program files are missing.",
                                              L"[question] Save: Replace?", L"cancelled dialog 300 \"Library\"",
                                              L"cancelled open file dialog \"Open\""}));
  // The cancel reaches the dialog as a BN_CLICKED for IDCANCEL.
  EXPECT_EQ(dlg.codesOf(IDCANCEL), (std::vector<UINT>{BN_CLICKED})) << "cancelled as Escape would";
}

}  // namespace

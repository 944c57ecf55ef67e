// The steps vocabulary: expectations that state what they expect, steps supplied by other layers
// (act), pages that repeat control ids (onPage), steps at once on modeless windows (on), golden
// dumps, and what the bottom fixture resets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>

#include "platform/ui/golden_dump.h"
#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/tests/test_support.h"
#include "platform/ui/ui.h"
#include "platform/win/clock.h"
#include "platform/win/files.h"
#include "platform/win/tests/temp_dir.h"

namespace {

using ui::DialogTemplate;
using uitest::RecordingDialog;
using uitest::textOf;

constexpr int kLook = 230;
constexpr int kPageA = 231;
constexpr int kPageB = 232;
// kName to kOff are 1400 to 1404, the numbers that the expected failure texts name. kField, 1450,
// appears on both pages.
enum : int { kName = 1400, kFlag, kList, kGone, kOff, kField = 1450 };

// kGone starts hidden and kOff starts disabled, which gives the visibility and enabled checks a
// case that fails.
const ui::TemplateRegistration lookTemplate(L"StepsTest", DialogTemplate{
    .id = kLook, .cx = 200, .cy = 100, .caption = L"Look",
    .items = {
        ui::editText(kName, 7, 7, 100, 12),
        ui::checkBox(kFlag, L"Flag", 7, 25, 60, 10),
        ui::listBox(kList, 7, 40, 100, 40, LBS_NOTIFY),
        ui::pushButton(kGone, L"Gone", 120, 7, 50, 14).hidden(),
        ui::pushButton(kOff, L"Off", 120, 25, 50, 14).disabled(),
        ui::defPushButton(IDOK, L"OK", 140, 80, 50, 14),
    }});
// Two pages with the same control id, as the pages of a tab dialog have.
const ui::TemplateRegistration pageATemplate(L"StepsTest", DialogTemplate{
    .id = kPageA, .style = WS_CHILD | WS_VISIBLE, .cx = 80, .cy = 30, .items = {ui::editText(kField, 5, 5, 60, 12)}});
// Identical to page A except for its id, so kField alone cannot tell the two pages apart.
const ui::TemplateRegistration pageBTemplate(L"StepsTest", DialogTemplate{
    .id = kPageB, .style = WS_CHILD | WS_VISIBLE, .cx = 80, .cy = 30, .items = {ui::editText(kField, 5, 5, 60, 12)}});

class LookDialog : public RecordingDialog {
 public:
  LookDialog() : RecordingDialog(kLook) {}
  // The pages are members built from their template ids and created as children in OnInitDialog.
  CDialog pageA{kPageA};
  CDialog pageB{kPageB};

 protected:
  BOOL OnInitDialog() override {
    // Base initialisation runs first. The list box then gets three items, so index 1 is "beta".
    RecordingDialog::OnInitDialog();
    for (const wchar_t* s : {L"alpha", L"beta", L"gamma"}) SendDlgItemMessage(kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    pageA.Create(kPageA, this);
    // Page A goes at (180, 0) and page B at (180, 60), each 120x50, so they do not overlap.
    pageA.MoveWindow(180, 0, 120, 50);
    pageB.Create(kPageB, this);
    pageB.MoveWindow(180, 60, 120, 50);
    return TRUE;
  }
};

class StepsTest : public ui::testing::DialogTest {};

std::wstring here(int line) { return L"steps_test.cpp:" + std::to_wstring(line); }

// Sets (or, with null, removes) an environment variable while it lives.
class ScopedEnv {
 public:
  // Any old value is copied before it is replaced. A null value removes the variable.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  // Puts back the value saved at construction, or removes the variable if it was not set then.
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }
  // Not copyable, so each saved value is restored exactly once.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must stay valid for the whole life of the object.
  const char* name_;
  // Empty when the variable was unset at construction.
  std::optional<std::string> old_;
};

TEST_F(StepsTest, ExpectationsPassOrNameWhatTheyExpectedAndWhatTheyFound) {
  struct Case {
    const char* name;
    std::function<void(ui::Steps&)> expect;
    std::wstring failure;  // empty: met
  };
  // Every case runs after the same three steps: tick Flag, choose item 1, type "typed". The values
  // found are therefore check=1, selection 1 ("beta"), text "typed" and the focus in the edit.
  const Case cases[] = {
      {"the text", [](ui::Steps& s) { s.expectText(kName, L"typed"); }, L""},
      {"another text", [](ui::Steps& s) { s.expectText(kName, L"other"); },
       L"expected text \"other\" in Edit 1400, found \"typed\""},
      {"enabled", [](ui::Steps& s) { s.expectEnabled(kName); }, L""},
      {"a disabled button", [](ui::Steps& s) { s.expectEnabled(kOff); }, L"expected Button 1404 enabled, found it disabled"},
      {"disabled", [](ui::Steps& s) { s.expectEnabled(kOff, false); }, L""},
      {"a hidden button", [](ui::Steps& s) { s.expectVisible(kGone); }, L"expected Button 1403 visible, found it hidden"},
      {"hidden", [](ui::Steps& s) { s.expectVisible(kGone, false); }, L""},
      {"the focus", [](ui::Steps& s) { s.expectFocus(kName); }, L""},
      {"the focus elsewhere", [](ui::Steps& s) { s.expectFocus(kList); },
       L"expected the focus in ListBox 1402, found it in Edit 1400 \"typed\""},
      {"a tick", [](ui::Steps& s) { s.expectChecked(kFlag); }, L""},
      {"no tick", [](ui::Steps& s) { s.expectChecked(kFlag, BST_UNCHECKED); }, L"expected Button 1401 check=0, found check=1"},
      {"the selection", [](ui::Steps& s) { s.expectSelection(kList, 1); }, L""},
      {"another selection", [](ui::Steps& s) { s.expectSelection(kList, 2); },
       L"expected selection 2 in ListBox 1402, found 1 (\"beta\")"},
      {"a selection of an edit", [](ui::Steps& s) { s.expectSelection(kName, 0); }, L"Edit 1400 \"typed\" has no item selection"},
      {"a control that is not there", [](ui::Steps& s) { s.expectText(4242, L""); }, L"no control 4242 in dialog 230 \"Look\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh dialog for each case, so one case's typing never reaches the next.
    LookDialog dlg;
    ui::FailureCapture failures;
    // These are steps 1 to 3. The case's expectation becomes step 4, and the click on OK then ends
    // the dialog in every case.
    ui::Steps& steps = user().expectDialog(kLook).tick(kFlag).choose(kList, 1).type(kName, L"typed");
    c.expect(steps);
    steps.click(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    if (c.failure.empty()) {
      // A met expectation adds no failure at all.
      EXPECT_TRUE(failures.failures().empty()) << win::toUtf8(failures.failures().front());
    } else {
      ASSERT_EQ(failures.failures().size(), 1u);
      // Step 4 of the dialog, at the line where the case's lambda adds it.
      const std::wstring& f = failures.failures()[0];
      EXPECT_TRUE(f.starts_with(L"step 4 of dialog 230 (steps_test.cpp:")) << win::toUtf8(f);
      EXPECT_TRUE(f.ends_with(L"): " + c.failure)) << win::toUtf8(f);
    }
  }
}

TEST_F(StepsTest, BoxesAndFileDialogsShowWhatTheExpectationStates) {
  struct Case {
    const char* name;
    std::function<int(ui::ScriptedUser&)> expect;  // gives the expectation's line
    std::function<void()> show;
    std::wstring what;                   // the expectation, as failures name it
    std::vector<std::wstring> failures;  // after "expected <what> (<place>): "
  };
  // The box that every box case is checked against: MB_YESNO with MB_ICONQUESTION.
  const auto showBox = [] { MessageBoxW(nullptr, L"Delete the table?", L"Library", MB_YESNO | MB_ICONQUESTION); };
  const auto showOpen = [] {
    // The default extension is "ss" and no initial file is given, so the initial file is reported
    // as empty. The title is set through m_ofn.
    CFileDialog open(TRUE, L"ss", nullptr, 0, L"Sheets (*.ss)|*.ss||");
    open.m_ofn.lpstrTitle = L"Read sheet";
    open.DoModal();
  };
  const Case cases[] = {
      {"a box as stated",
       [](ui::ScriptedUser& u) {
         // Every stated property matches, so there is no failure; the expectation still answers
         // IDYES.
         u.expectMessageBox().withText(L"Delete the table?").withCaption(L"Library").withIcon(MB_ICONQUESTION).withButtons(MB_YESNO).answer(IDYES);
         return 0;
       },
       showBox, L"message box", {}},
      {"a box with another text and icon",
       [](ui::ScriptedUser& u) {
         // The text and the icon both differ. Each mismatch is a failure of its own, in the order
         // text, then icon.
         u.expectMessageBox().withText(L"Delete the row?").withIcon(MB_ICONEXCLAMATION).answer(IDYES); return __LINE__;
       },
       showBox, L"message box",
       {L"the text is \"Delete the table?\", expected \"Delete the row?\"",
        L"the icon is MB_ICONQUESTION, expected MB_ICONEXCLAMATION"}},
      {"a box with other buttons and caption",
       [](ui::ScriptedUser& u) {
         // IDNO is a button of the Yes/No box, so only the caption and the buttons mismatch.
         u.expectMessageBox().withCaption(L"Wk").withButtons(MB_OKCANCEL).answer(IDNO); return __LINE__;
       },
       showBox, L"message box",
       {L"the caption is \"Library\", expected \"Wk\"", L"the buttons are MB_YESNO, expected MB_OKCANCEL"}},
      {"an open dialog as stated",
       [](ui::ScriptedUser& u) {
         u.expectOpenFile().withTitle(L"Read sheet").withFilter(L"Sheets (*.ss)|*.ss||").cancel();
         return 0;
       },
       showOpen, L"open file dialog", {}},
      {"an open dialog with another title, filter and initial file",
       [](ui::ScriptedUser& u) {
         // Three mismatches, in the order title, filter, initial file.
         u.expectOpenFile().withTitle(L"Open").withFilter(L"All (*.*)|*.*||").withInitialFile(L"a.ss").cancel(); return __LINE__;
       },
       showOpen, L"open file dialog",
       {L"the title is \"Read sheet\", expected \"Open\"", L"the filter is \"Sheets (*.ss)|*.ss||\", expected \"All (*.*)|*.*||\"",
        L"the initial file is \"\", expected \"a.ss\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::FailureCapture failures;
    const int line = c.expect(user());
    c.show();
    std::vector<std::wstring> expected;
    for (const std::wstring& f : c.failures) expected.push_back(L"expected " + c.what + L" (" + here(line) + L"): " + f);
    EXPECT_EQ(failures.failures(), expected);
    // A mismatched expectation is still consumed, so nothing stays queued.
    EXPECT_EQ(user().pendingExpectations(), 0u);
  }
  ASSERT_EQ(user().messageBoxes().size(), 3u);
  // Index 1 is the box shown by the second case.
  EXPECT_EQ(user().messageBoxes()[1].answer, IDYES) << "a box unlike its expectation gets the answer all the same";
}

TEST_F(StepsTest, OnPageAddressesTheControlsOfOnePageAndOnDialogGoesBack) {
  LookDialog dlg;
  HWND field = nullptr;
  // onPage scopes the steps after it to that page's controls until the next onPage or onDialog.
  // That is how the same kField id types into page B and then page A.
  user().expectDialog(kLook)
      .onPage(kPageB)
      .type(kField, L"on B")
      .act(ui::controlAction(kField, [&](ui::ScriptedUser&, HWND c) { field = c; }))
      .onPage(kPageA)
      .type(kField, L"on A")
      .expectText(kField, L"on A")
      .onDialog()
      .type(kName, L"on the dialog")
      .then([&](HWND d) {
        // Checked inside the script, before OK is clicked.
        EXPECT_EQ(textOf(::GetDlgItem(dlg.pageA, kField)), L"on A");
        EXPECT_EQ(textOf(::GetDlgItem(dlg.pageB, kField)), L"on B");
        EXPECT_EQ(field, ::GetDlgItem(dlg.pageB, kField)) << "act gets the page as its scope";
        EXPECT_EQ(textOf(::GetDlgItem(d, kName)), L"on the dialog");
      })
      .click(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);

  LookDialog again;
  ui::FailureCapture failures;
  // The missing page makes step 1 fail. The click meant for it adds no second failure, and
  // onDialog lets the OK click end the dialog.
  user().expectDialog(kLook).onPage(999).click(kField).onDialog().click(IDOK); const int line = __LINE__;
  EXPECT_EQ(again.DoModal(), IDOK);
  EXPECT_EQ(failures.failures(), (std::vector<std::wstring>{L"step 1 of dialog 230 (" + here(line) + L"): no page 999 in dialog 230 \"Look\""}));
}

TEST_F(StepsTest, OnRunsEachStepAtOnceOnTheNewestWindowOfTheTemplate) {
  LookDialog older, newer;
  ASSERT_TRUE(older.Create(kLook));
  // Two windows from one template; on() picks the newer one.
  ASSERT_TRUE(newer.Create(kLook));
  older.ShowWindow(SW_SHOW);
  newer.ShowWindow(SW_SHOW);
  // on() runs each step at once, with no modal involved, so the effects can be checked on the next
  // lines.
  user().on(kLook).type(kName, L"now").expectText(kName, L"now").tick(kFlag);
  EXPECT_EQ(textOf(newer.GetDlgItem(kName)->m_hWnd), L"now") << "each step ran as it was added";
  EXPECT_EQ(static_cast<int>(newer.IsDlgButtonChecked(kFlag)), BST_CHECKED);
  // The older window is left untouched.
  EXPECT_EQ(textOf(older.GetDlgItem(kName)->m_hWnd), L"");
  // onPage also works on the window that on() selects.
  user().on(kLook).onPage(kPageA).type(kField, L"page");
  EXPECT_EQ(textOf(::GetDlgItem(newer.pageA, kField)), L"page");

  ui::FailureCapture failures;
  user().on(kLook).expectText(kName, L"later"); const int textLine = __LINE__;
  // No window of template 999 is open. The failure prefix is "on dialog <id> (<place>)" rather
  // than a step number.
  user().on(999).click(IDOK); const int noneLine = __LINE__;
  EXPECT_EQ(failures.failures(),
            (std::vector<std::wstring>{L"on dialog 230 (" + here(textLine) + L"): expected text \"later\" in Edit 1400, found \"now\"",
                                       L"on dialog 999 (" + here(noneLine) + L"): no dialog 999 is open"}));
}

TEST_F(StepsTest, GoldenDumpsAreComparedAndRewrittenOnRequest) {
  LookDialog dlg;
  ASSERT_TRUE(dlg.Create(kLook));
  dlg.ShowWindow(SW_SHOW);
  // Compared with no capture active, so the golden file must match the dialog as created.
  user().on(kLook).expectDump(L"look_dialog.golden");  // the dialog as created

  ui::FailureCapture failures;
  {
    // Removes the update switch for this comparison, so it fails even in a run that sets the
    // switch.
    const ScopedEnv comparing("WK_UPDATE_GOLDEN", nullptr);  // even while the goldens are rewritten
    // The typed text changes the edit's line of the dump.
    user().on(kLook).type(kName, L"changed").expectDump(L"look_dialog.golden");
  }
  ASSERT_EQ(failures.failures().size(), 1u);
  const std::wstring& f = failures.failures()[0];
  // The failure names the golden file and its first differing line, with the expected and actual
  // lines under it.
  EXPECT_NE(f.find(L"look_dialog.golden at line 2:\n  expected:   Edit 1400 \"\" "), std::wstring::npos) << win::toUtf8(f);
  EXPECT_NE(f.find(L"\n  actual:     Edit 1400 \"changed\""), std::wstring::npos) << win::toUtf8(f);

  // With the switch set, the golden file is written instead (here into a folder of the test's own).
  wktest::TempDir dir;
  const std::string source = (dir.host() / "tests/fake_test.cpp").string();
  // A golden file lies in a golden folder beside its source file: tests/fake_test.cpp gives
  // tests\golden\a.golden.
  EXPECT_EQ(ui::goldenDumpPath(source, L"a.golden"), dir.win(L"tests\\golden\\a.golden"));
  {
    const ScopedEnv updating("WK_UPDATE_GOLDEN", "1");
    // With the switch set, the comparison writes the file and reports no difference.
    EXPECT_EQ(ui::compareWithGoldenDump(L"Edit 1 \"x\"\n", source, L"a.golden"), L"");
  }
  const ScopedEnv comparing("WK_UPDATE_GOLDEN", nullptr);
  std::wstring text;
  // The written file holds the dump text exactly.
  ASSERT_TRUE(win::readUtf8(dir.win(L"tests\\golden\\a.golden"), text));
  EXPECT_EQ(text, L"Edit 1 \"x\"\n");
  EXPECT_EQ(ui::compareWithGoldenDump(L"Edit 1 \"x\"\n", source, L"a.golden"), L"");
  EXPECT_NE(ui::compareWithGoldenDump(L"Edit 1 \"y\"\n", source, L"a.golden"), L"");
  // A missing golden file is a failure whose message tells how to write it.
  EXPECT_NE(ui::compareWithGoldenDump(L"", source, L"missing.golden").find(L"WK_UPDATE_GOLDEN=1 writes it"), std::wstring::npos);
}

TEST_F(StepsTest, GoldenFilesLieBesideTheTestSourceWhereverTheCompilerPutsIt) {
  const char* source = std::getenv("WK_SOURCE_DIR");
  // Uses WK_SOURCE_DIR if it is set, otherwise the current directory, made absolute.
  const std::filesystem::path root = std::filesystem::absolute(source != nullptr ? source : ".");
  const std::wstring expected = win::fromHost(root / "platform/ui/tests/golden/x.golden");
  // An absolute path, a path relative through "..", and a path relative to the root must all give
  // the same golden path.
  for (const std::string& file : {(root / "platform/ui/tests/steps_test.cpp").string(), std::string("../platform/ui/tests/steps_test.cpp"),
                                  std::string("platform/ui/tests/steps_test.cpp")}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(ui::goldenDumpPath(file, L"x.golden"), expected);
  }
}

TEST_F(StepsTest, GeometryPrintsReadably) {
  // Rectangles print as their corners, then width x height: (1,2)-(4,6) is 4-1=3 wide and 6-2=4
  // high.
  EXPECT_EQ(::testing::PrintToString(CRect(1, 2, 4, 6)), "(1,2)-(4,6) 3x4");
  EXPECT_EQ(::testing::PrintToString(RECT{1, 2, 4, 6}), "(1,2)-(4,6) 3x4");
  EXPECT_EQ(::testing::PrintToString(CPoint(-3, 7)), "(-3,7)");
  EXPECT_EQ(::testing::PrintToString(POINT{-3, 7}), "(-3,7)");
  EXPECT_EQ(::testing::PrintToString(CSize(5, 8)), "5x8");
  EXPECT_EQ(::testing::PrintToString(SIZE{5, 8}), "5x8");
  // RECT compares with CRect, POINT with CPoint, and SIZE with CSize.
  EXPECT_EQ(RECT({1, 2, 3, 4}), CRect(1, 2, 3, 4));
  EXPECT_NE(POINT({1, 2}), CPoint(2, 1));
  EXPECT_EQ(SIZE({1, 2}), CSize(1, 2));
}

TEST_F(StepsTest, TheFixtureResetsEveryStateOfTheWindowLayer) {
  // Everything a test may leave behind ...
  LookDialog* leftOpen = new LookDialog;  // a modeless dialog that is never destroyed by its test
  ASSERT_TRUE(leftOpen->Create(kLook));
  // The main window, capture, cursor position, a held key, a queued message, a timer, the clock
  // and the application name are all changed before the reset.
  ui::setMainWindow(leftOpen->m_hWnd);
  SetCapture(leftOpen->m_hWnd);
  SetCursorPos(300, 200);
  ui::setKeyDown(VK_SHIFT, true);
  PostMessageW(leftOpen->m_hWnd, WM_USER, 0, 0);
  SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {});
  win::advanceClock(5000);
  ui::setAppName(L"Other");
  // ... is gone after the reset the fixture makes before and after every test.
  ui::resetWindowLayer();
  EXPECT_TRUE(ui::topLevelWindows().empty());
  // The reset destroys the window and leaves the object with a null handle, so the test deletes
  // the object itself at the end.
  EXPECT_EQ(leftOpen->m_hWnd, nullptr);
  EXPECT_EQ(ui::mainWindow(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  POINT cursor;
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor, POINT({0, 0}));
  // GetKeyState is negative while a key is down, so a non-negative value means Shift is released.
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  // The posted WM_USER is gone along with the queue.
  EXPECT_FALSE(ui::pumpOne());
  EXPECT_FALSE(win::nextTimerDue().has_value());
  // The clock, advanced by 5000, is back at zero.
  EXPECT_EQ(win::nowMs(), 0);
  // The application name is back to its default.
  EXPECT_EQ(ui::appName(), L"Wk");
  delete leftOpen;
}

}  // namespace

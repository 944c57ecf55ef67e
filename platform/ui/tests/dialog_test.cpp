// Dialogs: modal loops that nest, EndDialog from OnInitDialog, the dialog keys, pages and data
// exchange.
#include <gtest/gtest.h>

#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/tests/test_support.h"
#include "platform/ui/ui.h"

namespace {

using ui::DialogTemplate;
using uitest::RecordingDialog;
using uitest::textOf;

// Template ids for the dialogs registered in this file.
constexpr int kOuter = 100;
constexpr int kInner = 101;
constexpr int kKeys = 102;
constexpr int kPage = 103;
constexpr int kInitEnds = 104;
constexpr int kHost = 105;

constexpr int kOpenInner = 1010;
constexpr int kLabel = 1011;
constexpr int kEdit = 1000;

// kLabel starts empty. OuterDialog copies the inner dialog's text into it after each run.
const ui::TemplateRegistration outerTemplate(L"DialogTest", DialogTemplate{
    .id = kOuter, .cx = 200, .cy = 80, .caption = L"Outer",
    .items = {ui::defPushButton(IDOK, L"OK", 140, 60, 50, 14),
              ui::pushButton(IDCANCEL, L"Cancel", 80, 60, 50, 14),
              ui::pushButton(kOpenInner, L"Open...", 7, 7, 50, 14),
              ui::ltext(kLabel, L"", 7, 30, 180, 8)}});

const ui::TemplateRegistration innerTemplate(L"DialogTest", DialogTemplate{
    .id = kInner, .cx = 150, .cy = 50, .caption = L"Inner",
    .items = {ui::editText(kEdit, 7, 7, 136, 12),
              ui::defPushButton(IDOK, L"OK", 40, 30, 50, 14),
              ui::pushButton(IDCANCEL, L"Cancel", 95, 30, 50, 14)}});

// DDX_Text moves the edit's text into text when the dialog's OK runs data exchange. A cancelled
// run leaves text as it was.
class InnerDialog : public CDialog {
 public:
  explicit InnerDialog(CWnd* parent) : CDialog(kInner, parent) {}
  std::wstring text;

 protected:
  void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, kEdit, text); }
};

// OuterDialog handles its Open button by running InnerDialog modally. It records each result and
// shows the inner text in kLabel.
class OuterDialog : public CDialog {
 public:
  OuterDialog() : CDialog(kOuter) {}
  std::vector<INT_PTR> innerResults;
  std::vector<bool> outerEnabledDuringInner;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == kOpenInner && HIWORD(wParam) == BN_CLICKED) {
      // A new InnerDialog each time, so a cancelled run leaves text empty.
      InnerDialog inner(this);
      innerResults.push_back(inner.DoModal());
      SetDlgItemText(kLabel, inner.text);
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }
};

class DialogTest : public ui::testing::DialogTest {};

TEST_F(DialogTest, NestedModalLoopsReturnTheirOwnResults) {
  OuterDialog outer;
  HWND outerWindow = nullptr;
  // The scripted steps are queued before DoModal. The two kOpenInner clicks each run an inner
  // dialog, and the outer script resumes only once it has ended.
  user().expectDialog(kOuter)
      .then([&](HWND dlg) { outerWindow = dlg; })
      .click(kOpenInner)
      .then([&](HWND dlg) { EXPECT_EQ(textOf(GetDlgItem(dlg, kLabel)), L"first"); })
      .click(kOpenInner)
      .then([&](HWND dlg) { EXPECT_TRUE(IsWindowEnabled(dlg)); })
      .click(IDOK);
  // Scripts for the same template are used in order: this one for the first inner run, the next
  // for the second.
  user().expectDialog(kInner)
      .then([&](HWND dlg) {
        // The owner is disabled while the inner dialog runs; the inner one is owned by it.
        EXPECT_FALSE(IsWindowEnabled(outerWindow));
        EXPECT_EQ(GetParent(dlg), outerWindow);
        EXPECT_EQ(ui::modalDialogs().size(), 2u);
      })
      .type(kEdit, L"first")
      .click(IDOK);
  // Escape cancels the second inner run, which gives IDCANCEL in innerResults.
  user().expectDialog(kInner).type(kEdit, L"second").key(VK_ESCAPE);

  // DoModal returns only after the final IDOK click. By then the window is destroyed and no modal
  // or top-level windows remain.
  EXPECT_EQ(outer.DoModal(), IDOK);
  EXPECT_EQ(outer.innerResults, (std::vector<INT_PTR>{IDOK, IDCANCEL}));
  EXPECT_EQ(outer.m_hWnd, nullptr);
  EXPECT_TRUE(ui::modalDialogs().empty());
  EXPECT_TRUE(ui::topLevelWindows().empty());
}

TEST_F(DialogTest, ModalOpenedFromAModelessDialogReturnsToIt) {
  OuterDialog modeless;
  ASSERT_TRUE(modeless.Create(kOuter));
  modeless.ShowWindow(SW_SHOW);
  user().expectDialog(kInner).type(kEdit, L"from modeless").click(IDOK);
  // The click handler enters DoModal itself, so this call returns only after the inner script has
  // closed it.
  user().click(kOuter, kOpenInner);  // runs the inner dialog to its end
  EXPECT_EQ(modeless.innerResults, (std::vector<INT_PTR>{IDOK}));
  EXPECT_EQ(textOf(modeless.GetDlgItem(kLabel)->m_hWnd), L"from modeless");
  EXPECT_TRUE(modeless.IsWindowEnabled());
  EXPECT_TRUE(modeless.DestroyWindow());
  EXPECT_FALSE(modeless.DestroyWindow()) << "a second destroy has no window to destroy";
}

// EndDialog on the outer dialog, called while the inner one runs, only marks the outer result. The
// inner loop keeps running until its own OK.
TEST_F(DialogTest, EndDialogOfTheOuterDialogFromInsideTheInnerOneTakesEffectWhenItsLoopResumes) {
  OuterDialog outer;
  user().expectDialog(kOuter).click(kOpenInner);  // no step after this one: EndDialog ends the loop
  user().expectDialog(kInner)
      .then([&](HWND) { outer.EndDialog(4711); })
      .then([](HWND d) { EXPECT_TRUE(IsWindowVisible(d)) << "the inner dialog runs on"; })
      .click(IDOK);
  EXPECT_EQ(outer.DoModal(), 4711);
  EXPECT_EQ(outer.innerResults, (std::vector<INT_PTR>{IDOK}));
}

const ui::TemplateRegistration initEndsTemplate(L"DialogTest", DialogTemplate{
    .id = kInitEnds, .cx = 100, .cy = 40, .caption = L"Ends at once",
    .items = {ui::editText(kEdit, 7, 7, 80, 12)}});

// Ends itself inside OnInitDialog, after reading back what data exchange put into the edit.
class EndsInInit : public CDialog {
 public:
  EndsInInit() : CDialog(kInitEnds) {}
  std::wstring value = L"computed";
  std::wstring readBack;
  bool destroyed = false;

 protected:
  void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, kEdit, value); }
  BOOL OnInitDialog() override {
    // The base call runs data exchange into the controls, so the edit already shows "computed"
    // when it is read back.
    CDialog::OnInitDialog();
    GetDlgItem(kEdit)->GetWindowText(readBack);
    EndDialog(IDOK);
    return TRUE;
  }
  // Records that the window was destroyed, which the test checks once DoModal has returned.
  void OnDestroy() override {
    destroyed = true;
    CDialog::OnDestroy();
  }
};

TEST_F(DialogTest, EndDialogDuringOnInitDialogStillDeliversTheResult) {
  EndsInInit dlg;
  // Nothing is expected: the dialog is never shown, so the scripted user never sees it.
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.readBack, L"computed");
  EXPECT_TRUE(dlg.destroyed) << "the window is gone before DoModal returns";
  // No expectation was queued, so none may remain pending.
  EXPECT_EQ(user().pendingExpectations(), 0u);
}

// --- dialog keys ---

constexpr int kFirst = 1001, kHidden = 1002, kDisabled = 1003, kCheck = 1004, kPush = 1005, kMulti = 1006;

// kHidden and kDisabled are in the template but must be skipped by Tab until they are shown and
// enabled.
const ui::TemplateRegistration keysTemplate(L"DialogTest", DialogTemplate{
    .id = kKeys, .cx = 200, .cy = 120, .caption = L"Keys",
    .items = {ui::editText(kFirst, 7, 7, 100, 12),
              ui::editText(kHidden, 7, 22, 100, 12).hidden(),
              ui::editText(kDisabled, 7, 37, 100, 12).disabled(),
              ui::checkBox(kCheck, L"Check", 7, 52, 100, 10),
              ui::pushButton(kPush, L"Push", 7, 66, 50, 14),
              ui::editText(kMulti, 7, 82, 100, 24, ES_MULTILINE | ES_WANTRETURN),
              ui::defPushButton(IDOK, L"OK", 140, 100, 50, 14),
              ui::pushButton(IDCANCEL, L"Cancel", 80, 100, 50, 14)}});

TEST_F(DialogTest, TabOrderSkipsHiddenAndDisabledControlsAndWraps) {
  RecordingDialog dlg(kKeys);
  ASSERT_TRUE(dlg.Create(kKeys));
  dlg.ShowWindow(SW_SHOW);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), kFirst) << "OnInitDialog's TRUE focuses the first tab stop";

  struct Case {
    unsigned modifiers;
    int expected;
  };
  // Template order, not position, decides the order: OK comes before Cancel. From kFirst, the two
  // skipped edits are passed over, Cancel wraps to kFirst, Shift+Tab wraps from kFirst back to
  // Cancel, and so on.
  const Case cases[] = {{ui::kNoModifiers, kCheck}, {ui::kNoModifiers, kPush}, {ui::kNoModifiers, kMulti},
                        {ui::kNoModifiers, IDOK},   {ui::kNoModifiers, IDCANCEL}, {ui::kNoModifiers, kFirst},
                        {ui::kShift, IDCANCEL},     {ui::kShift, IDOK},          {ui::kNoModifiers, IDCANCEL}};
  for (const Case& c : cases) {
    user().key(VK_TAB, c.modifiers);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.expected) << "shift=" << c.modifiers;
  }
  EXPECT_TRUE(dlg.commands.empty() || dlg.codesOf(IDOK).empty()) << "Tab clicks nothing";

  // Enabling and showing brings the skipped edits back into the order.
  dlg.GetDlgItem(kHidden)->ShowWindow(SW_SHOW);
  dlg.GetDlgItem(kDisabled)->EnableWindow(TRUE);
  // With both edits back, all eight items are in the tab order.
  EXPECT_EQ(ui::tabOrder(dlg.m_hWnd).size(), 8u);
}

TEST_F(DialogTest, TabbingIntoAnEditSelectsItsText) {
  RecordingDialog dlg(kKeys);
  ASSERT_TRUE(dlg.Create(kKeys));
  dlg.ShowWindow(SW_SHOW);
  // "some text" has nine characters, so the selection must cover 0..9.
  dlg.SetDlgItemText(kMulti, L"some text");
  dlg.GetDlgItem(kPush)->SetFocus();
  user().key(VK_TAB);
  auto* edit = static_cast<CEdit*>(dlg.GetDlgItem(kMulti));
  int start = -1, end = -1;
  edit->GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 9);
}

TEST_F(DialogTest, EnterAndEscapeDefaults) {
  struct Case {
    const char* name;
    int focus;
    UINT vk;
    INT_PTR result;
  };
  const Case cases[] = {
      {"Enter in an edit presses the default button", kFirst, VK_RETURN, IDOK},
      {"Escape cancels", kFirst, VK_ESCAPE, IDCANCEL},
      {"Enter on a check box presses the default button", kCheck, VK_RETURN, IDOK},
  };
  // Each case builds a new dialog and a new script, so the results do not influence each other.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingDialog dlg(kKeys);
    user().expectDialog(kKeys).focus(c.focus).key(c.vk);
    EXPECT_EQ(dlg.DoModal(), c.result);
  }
}

TEST_F(DialogTest, AMultiLineEditThatWantsEnterKeepsIt) {
  RecordingDialog dlg(kKeys);
  // ES_WANTRETURN keeps Enter in the edit as CR LF. Only Escape ends the dialog.
  user().expectDialog(kKeys).focus(kMulti).key(VK_RETURN).expectText(kMulti, L"\r\n").key(VK_ESCAPE);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(dlg.codesOf(IDOK).empty());
}

TEST_F(DialogTest, EnterOnAFocusedPushButtonClicksThatButton) {
  RecordingDialog dlg(kKeys);
  // Enter clicks the focused push button instead of the default. Escape is then needed to close.
  user().expectDialog(kKeys).focus(kPush).key(VK_RETURN).key(VK_ESCAPE);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.codesOf(kPush), (std::vector<UINT>{BN_CLICKED}));
  EXPECT_TRUE(dlg.codesOf(IDOK).empty());
}

TEST_F(DialogTest, EnterDoesNothingWhileTheDefaultButtonIsDisabled) {
  RecordingDialog dlg(kKeys);
  // The default button is disabled before any key, so Enter must leave the dialog open.
  user().expectDialog(kKeys)
      .then([](HWND d) { EnableWindow(GetDlgItem(d, IDOK), FALSE); })
      .focus(kFirst)
      .key(VK_RETURN)
      .key(VK_ESCAPE);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(dlg.codesOf(IDOK).empty());
}

// A dialog that swallows Escape before the dialog keys see it.
class SwallowsEscape : public RecordingDialog {
 public:
  SwallowsEscape() : RecordingDialog(kKeys) {}
  int swallowed = 0;
  // Returning TRUE for Escape stops it before the dialog keys see it. Every other message goes to
  // the base class.
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
      ++swallowed;
      return TRUE;
    }
    return RecordingDialog::PreTranslateMessage(msg);
  }
};

TEST_F(DialogTest, AHandlerConsumesEscapeInPreTranslateMessage) {
  SwallowsEscape dlg;
  // Both Escapes are swallowed, so only the click on OK ends the dialog.
  user().expectDialog(kKeys).focus(kFirst).key(VK_ESCAPE).key(VK_ESCAPE).click(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.swallowed, 2);
  EXPECT_TRUE(dlg.codesOf(IDCANCEL).empty());
}

// --- pages: child dialogs inside a dialog; PreTranslateMessage runs page first, then owner ---

constexpr int kTab = 8097;
constexpr int kPageEdit = 1091;
constexpr int kPageCheck = 1092;

// A resizable frame; the resize test reuses this template.
const ui::TemplateRegistration hostTemplate(L"DialogTest", DialogTemplate{
    .id = kHost, .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, .cx = 280, .cy = 160, .caption = L"Host",
    .items = {ui::tabControl(kTab, 3, 3, 274, 130),
              ui::defPushButton(IDOK, L"OK", 170, 140, 50, 14),
              ui::pushButton(IDCANCEL, L"Cancel", 225, 140, 50, 14)}});

// A child template with no caption, to be embedded in the host's tab control.
const ui::TemplateRegistration pageTemplate(L"DialogTest", DialogTemplate{
    .id = kPage, .style = WS_CHILD | WS_VISIBLE, .cx = 200, .cy = 80,
    .items = {ui::editText(kPageEdit, 7, 7, 100, 12), ui::checkBox(kPageCheck, L"Flag", 7, 25, 100, 10)}});

// The page records Enter instead of acting on it. Its OnOK and OnCancel do nothing, so a page
// never ends itself.
class Page : public CDialog {
 public:
  Page() : CDialog(kPage) {}
  int applied = 0;
  int okCalls = 0;
  CEdit edit;
  CButton flag;
  // Returns FALSE without calling the base class, so key handling beyond Enter is left to the
  // owner.
  BOOL PreTranslateMessage(MSG* msg) override {
    // Enter applies the page and is consumed; everything else goes on to the owner.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
      ++applied;
      return TRUE;
    }
    return FALSE;
  }

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, kPageEdit, edit);
    DDX_Control(dx, kPageCheck, flag);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    return FALSE;  // the owner sets the focus
  }
  void OnOK() override { ++okCalls; }
  void OnCancel() override {}
};

// Builds the tab control, creates the page as its child and places it under the first tab.
class Host : public RecordingDialog {
 public:
  Host() : RecordingDialog(kHost) {}
  CTabCtrl tab;
  Page page;
  RECT pageRect{};

 protected:
  void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, kTab, tab); }
  BOOL OnInitDialog() override {
    // The base call runs DDX_Control, which binds tab. Only after that can items be inserted into
    // it.
    RecordingDialog::OnInitDialog();
    tab.InsertItem(0, L"General");
    tab.InsertItem(1, L"Profile");
    page.Create(kPage, &tab);
    // Placement as the owners do it: under item 0, filling the tab's client area.
    CRect item, client;
    tab.GetItemRect(0, &item);
    tab.GetClientRect(&client);
    // With the first tab's rectangle at (2, 2, ..., 22) as in the controls test, the page starts
    // at x 2, y 24, which is what the test expects of pageRect.
    const int x = item.left, y = item.bottom + 2;
    page.MoveWindow(x, y, client.Width() - x - 3, client.Height() - y - 2);
    // pageRect is converted to the tab's client coordinates so it can be compared with those
    // expected numbers.
    page.GetWindowRect(&pageRect);
    tab.ScreenToClient(&pageRect);
    page.edit.SetFocus();
    // FALSE keeps the focus on the page's edit instead of the first tab stop.
    return FALSE;
  }
};

TEST_F(DialogTest, PagePreTranslatesBeforeItsOwnerAndControlsAreBound) {
  Host host;
  int appliedBeforeEscape = -1;
  user().expectDialog(kHost)
      .then([&](HWND) {
        // OnInitDialog returned FALSE: the focus stays where the code put it.
        EXPECT_EQ(GetFocus(), host.page.edit.m_hWnd);
        EXPECT_EQ(CWnd::FromHandle(GetFocus()), &host.page.edit) << "DDX_Control bound the member";
        EXPECT_EQ(host.page.GetParent(), &host.tab);
      })
      .type(kPageEdit, L"abc")
      .key(VK_RETURN)
      .key(VK_RETURN)
      .then([&](HWND) { appliedBeforeEscape = host.page.applied; })
      .key(VK_ESCAPE);
  // Both Enters were consumed by the page without calling OnOK, and Escape reached the host.
  EXPECT_EQ(host.DoModal(), IDCANCEL) << "Escape went past the page to the owner";
  EXPECT_EQ(appliedBeforeEscape, 2);
  EXPECT_EQ(host.page.okCalls, 0);
  EXPECT_TRUE(host.codesOf(IDOK).empty());
  EXPECT_EQ(host.pageRect.left, 2);
  EXPECT_EQ(host.pageRect.top, 24);
  EXPECT_EQ(host.page.m_hWnd, nullptr) << "pages are destroyed with their dialog";
}

TEST_F(DialogTest, TabMovesThroughChildPagesOfTheDialog) {
  Host host;
  std::vector<int> visited;
  // From the tab control, Tab goes into the page's controls and then on to OK. The page's controls
  // join the host's order at the tab control's place.
  user().expectDialog(kHost)
      .focus(kTab)
      .key(VK_TAB)
      .then([&](HWND) { visited.push_back(GetDlgCtrlID(GetFocus())); })
      .key(VK_TAB)
      .then([&](HWND) { visited.push_back(GetDlgCtrlID(GetFocus())); })
      .key(VK_TAB)
      .then([&](HWND) { visited.push_back(GetDlgCtrlID(GetFocus())); })
      .key(VK_ESCAPE);
  host.DoModal();
  EXPECT_EQ(visited, (std::vector<int>{kPageEdit, kPageCheck, IDOK}));
}

TEST_F(DialogTest, TemplateGeometryUsesFixedDialogUnitsAndTheCaptionFrame) {
  RecordingDialog dlg(kOuter);
  ASSERT_TRUE(dlg.Create(kOuter));
  CRect window, client;
  dlg.GetWindowRect(&window);
  dlg.GetClientRect(&client);
  // 200 x 80 dialog units -> 300 x 130 pixels of client area; frame 5 around, caption 20 on top.
  EXPECT_EQ(client, CRect(0, 0, 300, 130));
  EXPECT_EQ(window.Width(), 310);
  EXPECT_EQ(window.Height(), 155);
  CPoint origin(0, 0);
  dlg.ClientToScreen(&origin);
  EXPECT_EQ(origin, CPoint(window.left + 5, window.top + 20));

  // The OK button at (140, 60) size 50 x 14 dialog units.
  CRect ok;
  dlg.GetDlgItem(IDOK)->GetWindowRect(&ok);
  dlg.ScreenToClient(&ok);
  // x 140 becomes 210 and width 50 becomes 75. y 60 becomes 98 and height 14 becomes 23, from 97.5
  // and 22.75 rounded.
  EXPECT_EQ(ok, CRect(210, 98, 285, 121));

  struct Case {
    int units, x, y;
  };
  // The expected values match x = units * 3 / 2 and y = units * 13 / 8, rounded half away from
  // zero: 4 gives 6 and 6.5 -> 7, and -1 gives -1.5 -> -2.
  for (const Case c : {Case{0, 0, 0}, Case{1, 2, 2}, Case{3, 5, 5}, Case{4, 6, 7}, Case{7, 11, 11}, Case{-1, -2, -2}}) {
    EXPECT_EQ(ui::dluToPixelsX(c.units), c.x) << c.units;
    EXPECT_EQ(ui::dluToPixelsY(c.units), c.y) << c.units;
  }
}

TEST_F(DialogTest, CloseButtonCancelsAndResizeHonoursTheMinimumTrackingSize) {
  class Resizable : public RecordingDialog {
   public:
    Resizable() : RecordingDialog(kHost) {}
    std::vector<CSize> sizes;

   protected:
    // The minimum is for the whole window, so the client area ends up smaller by the frame.
    void OnGetMinMaxInfo(MINMAXINFO* info) override { info->ptMinTrackSize = POINT{400, 300}; }
    void OnSize(UINT type, int cx, int cy) override {
      sizes.emplace_back(cx, cy);
      RecordingDialog::OnSize(type, cx, cy);
    }
  };
  Resizable dlg;
  // 100 x 100 is clamped to a 400 x 300 window, which is 390 x 275 of client area. 500 x 400 gives
  // 490 x 375. Closing cancels.
  user().expectDialog(kHost).resize(100, 100).resize(500, 400).close();
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // Creation can also call OnSize, so only the last two entries are checked.
  ASSERT_GE(dlg.sizes.size(), 2u);
  EXPECT_EQ(dlg.sizes[dlg.sizes.size() - 2], CSize(390, 275)) << "clamped to 400 x 300 less the frame";
  EXPECT_EQ(dlg.sizes.back(), CSize(490, 375));
}

TEST_F(DialogTest, DataExchangeReportsBadNumbersAndKeepsTheDialogOpen) {
  class Numbers : public CDialog {
   public:
    Numbers() : CDialog(kInner) {}
    int count = 5;

   protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, kEdit, count); }
  };
  Numbers dlg;
  // "12x" is not an integer: OK reports it in a message box and returns the focus to the edit. "
  // 42 " with surrounding spaces is accepted.
  user().expectDialog(kInner)
      .then([](HWND d) { EXPECT_EQ(textOf(GetDlgItem(d, kEdit)), L"5"); })
      .type(kEdit, L"12x")
      .click(IDOK)
      .then([](HWND d) { EXPECT_EQ(GetFocus(), GetDlgItem(d, kEdit)) << "the focus goes back to the bad field"; })
      .type(kEdit, L" 42 ")
      .click(IDOK);
  user().expectMessageBox().answer(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.count, 42);
  ASSERT_EQ(user().messageBoxes().size(), 1u);
  EXPECT_EQ(user().messageBoxes()[0].text, L"Please enter an integer.");
  EXPECT_EQ(user().messageBoxes()[0].icon, MB_ICONEXCLAMATION);
}

TEST_F(DialogTest, TextResolverSuppliesNumberedTexts) {
  // A registration local to this test. Caption number 285 and text number 837 are resolved; 999 is
  // unknown.
  const ui::TemplateRegistration numbered(L"DialogTest", DialogTemplate{
      .id = 106, .cx = 100, .cy = 40, .caption = L"fallback caption",
      .items = {ui::ltext(1, L"literal", 7, 7, 80, 8).withTextId(837), ui::ltext(2, L"kept", 7, 20, 80, 8).withTextId(999)},
      .captionId = 285});
  // setTextResolver returns the previous resolver, restored at the end so other tests keep theirs.
  auto previous = ui::setTextResolver([](int id) -> std::optional<std::wstring> {
    if (id == 285) return L"OK caption";
    if (id == 837) return L"Save the description?";
    return std::nullopt;
  });
  RecordingDialog dlg(106);
  ASSERT_TRUE(dlg.Create(106));
  EXPECT_EQ(textOf(dlg.m_hWnd), L"OK caption");
  EXPECT_EQ(textOf(dlg.GetDlgItem(1)->m_hWnd), L"Save the description?");
  EXPECT_EQ(textOf(dlg.GetDlgItem(2)->m_hWnd), L"kept") << "unknown numbers keep the literal text";
  ui::setTextResolver(std::move(previous));
}

TEST_F(DialogTest, UnknownTemplateOrControlClassFailsCleanly) {
  // Both failures below are captured in the order they happen.
  ui::FailureCapture failures;
  RecordingDialog missing(9999);
  // A template id that was never registered makes DoModal return -1.
  EXPECT_EQ(missing.DoModal(), -1);
  const ui::TemplateRegistration bad(L"DialogTest", DialogTemplate{
      .id = 107, .cx = 100, .cy = 40, .items = {ui::control(1, L"", L"NoSuchClass", WS_VISIBLE, 0, 0, 10, 10)}});
  RecordingDialog broken(107);
  EXPECT_EQ(broken.DoModal(), -1);
  ASSERT_EQ(failures.failures().size(), 2u);
  EXPECT_NE(failures.failures()[0].find(L"template 9999 not found"), std::wstring::npos);
  EXPECT_NE(failures.failures()[1].find(L"NoSuchClass"), std::wstring::npos);
  // Neither failed dialog leaves a window behind.
  EXPECT_TRUE(ui::topLevelWindows().empty());
}

}  // namespace

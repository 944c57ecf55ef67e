// The standard controls as a user and as dialog code see them.
#include <gtest/gtest.h>

#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/tests/test_support.h"
#include "platform/ui/ui.h"

namespace {

using ui::DialogTemplate;
using uitest::RecordingDialog;
using uitest::textOf;

// Template id used both to register the controls dialog and to address it in every user() call
// below.
constexpr int kControls = 200;
// Ids run on from 1100 in this order, and two places depend on it: the radio loop walks
// kRadioA1..kRadioB2 as a contiguous range, and the dump test expects the numbers literally
// (kThreeState 1101, kDropList 1108, kEdit 1111, kPlainLabel 1116).
enum : int {
  kTwoState = 1100,
  kThreeState,
  kRadioA1,
  kRadioA2,
  kRadioA3,
  kRadioB1,
  kRadioB2,
  kFlex,
  kDropList,
  kDropDown,
  kList,
  kEdit,
  kMultiEdit,
  kRich,
  kTabs,
  kNotifyLabel,
  kPlainLabel,
  kPicture,
};

// Each .group() starts a new radio group, so A1..A3 and B1..B2 form separate groups. kFlex also
// starts a group, which ends group B. kFlex uses a raw style word so the conversion test can
// compare every bit. The combo heights of 80 are their dropped heights, not their closed ones.
const ui::TemplateRegistration controlsTemplate(L"ControlsTest", DialogTemplate{
    .id = kControls, .cx = 300, .cy = 260, .caption = L"Controls",
    .items = {
        ui::checkBox(kTwoState, L"Two", 7, 7, 60, 10),
        ui::threeStateBox(kThreeState, L"Three", 70, 7, 60, 10),
        ui::radioButton(kRadioA1, L"A1", 7, 20, 40, 10).group().tabStop(),
        ui::radioButton(kRadioA2, L"A2", 50, 20, 40, 10),
        ui::radioButton(kRadioA3, L"A3", 93, 20, 40, 10),
        ui::radioButton(kRadioB1, L"B1", 7, 33, 40, 10).group().tabStop(),
        ui::radioButton(kRadioB2, L"B2", 50, 33, 40, 10),
        ui::control(kFlex, L"", L"BUTTON", WS_VISIBLE | WS_TABSTOP | 0x1C43, 150, 7, 20, 20).group(),
        ui::comboBox(kDropList, 7, 50, 100, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL),
        ui::comboBox(kDropDown, 120, 50, 100, 80, CBS_DROPDOWN | CBS_AUTOHSCROLL),
        ui::listBox(kList, 7, 70, 100, 50, LBS_NOTIFY | LBS_SORT),
        ui::editText(kEdit, 120, 70, 100, 12),
        ui::editText(kMultiEdit, 120, 85, 100, 30, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN),
        ui::richEdit(kRich, 120, 120, 100, 30),
        ui::tabControl(kTabs, 7, 160, 200, 60),
        ui::ltext(kNotifyLabel, L"Click me", 7, 225, 60, 8, SS_NOTIFY),
        ui::ltext(kPlainLabel, L"Plain", 70, 225, 60, 8),
        ui::picture(kPicture, 150, 225, 20, 20),
        ui::defPushButton(IDOK, L"OK", 240, 240, 50, 14),
    }});

// Each test gets a fresh modeless dialog built from kControls, created and shown before the test
// body runs.
class ControlsTest : public ui::testing::DialogTest {
 protected:
  // The base SetUp must run first, before any window is created.
  void SetUp() override {
    ui::testing::DialogTest::SetUp();
    ASSERT_TRUE(dlg.Create(kControls));
    dlg.ShowWindow(SW_SHOW);
    // Creating and showing the dialog can record notifications; clearing them here lets each test
    // count only what it caused.
    dlg.commands.clear();
  }
  // Raw child handle for an id in the fixture's dialog, for focus and handle comparisons.
  HWND item(int id) const { return ::GetDlgItem(dlg.m_hWnd, id); }
  template <class T>
  T& as(int id) {
    return *static_cast<T*>(CWnd::FromHandle(item(id)));
  }
  // commands collects the notifications the dialog receives; codesOf(id) filters them by control
  // id.
  RecordingDialog dlg{kControls};
};

TEST_F(ControlsTest, UserClicksCycleCheckStates) {
  struct Case {
    int id;
    std::vector<int> states;  // after each click
  };
  // Expected check state after each click: the two-state box alternates 1, 0, 1; the three-state
  // box goes 1, 2, 0, 1 (checked, indeterminate, unchecked, checked); kFlex is a two-state box
  // here.
  const Case cases[] = {{kTwoState, {1, 0, 1}}, {kThreeState, {1, 2, 0, 1}}, {kFlex, {1, 0}}};
  for (const Case& c : cases) {
    std::vector<int> seen;
    // One click per expected state, so every case also expects exactly that many BN_CLICKED codes.
    for (std::size_t i = 0; i < c.states.size(); ++i) {
      user().click(kControls, c.id);
      seen.push_back(as<CButton>(c.id).GetCheck());
    }
    EXPECT_EQ(seen, c.states) << c.id;
    EXPECT_EQ(dlg.codesOf(c.id), std::vector<UINT>(c.states.size(), BN_CLICKED)) << c.id;
    EXPECT_EQ(GetFocus(), item(c.id)) << "a click focuses the button";
  }
  // Space on the focused box toggles it as a click does.
  as<CButton>(kTwoState).SetCheck(BST_UNCHECKED);
  // The box is unchecked first so the single Space must end in BST_CHECKED.
  user().keyOn(kControls, kTwoState, VK_SPACE);
  EXPECT_EQ(as<CButton>(kTwoState).GetCheck(), BST_CHECKED);
}

TEST_F(ControlsTest, ConversionBetweenTwoAndThreeStatesKeepsTheOtherStyleBits) {
  CButton& flex = as<CButton>(kFlex);
  // Full style captured so the round trip below can be checked bit for bit.
  const DWORD before = flex.GetStyle();
  ASSERT_EQ(before & 0xFFFF, 0x1C43u) << "push-like auto check box with a vertically centred icon";

  // Only the BS_TYPEMASK bits are replaced; the following EXPECT proves no other bit moved.
  flex.SetButtonStyle((flex.GetButtonStyle() & ~BS_TYPEMASK) | BS_AUTO3STATE);
  EXPECT_EQ(flex.GetStyle(), (before & ~BS_TYPEMASK) | BS_AUTO3STATE);
  flex.SetCheck(BST_INDETERMINATE);
  EXPECT_EQ(flex.GetCheck(), BST_INDETERMINATE);
  user().click(kControls, kFlex);
  EXPECT_EQ(flex.GetCheck(), BST_UNCHECKED) << "three-state cycle: 2 -> 0";

  // Restoring the original type must give back exactly the original style word: visibility, tab
  // stop and the other bits survive both conversions.
  flex.SetButtonStyle((flex.GetButtonStyle() & ~BS_TYPEMASK) | BS_AUTOCHECKBOX);
  EXPECT_EQ(flex.GetStyle(), before);
  EXPECT_TRUE(flex.IsWindowVisible());
  EXPECT_NE(flex.GetStyle() & WS_TABSTOP, 0u);
  user().click(kControls, kFlex);
  user().click(kControls, kFlex);
  EXPECT_EQ(flex.GetCheck(), BST_UNCHECKED) << "two-state again: 0 -> 1 -> 0";

  // A 32 x 32 icon, so the dump can be searched for its size.
  const HICON icon = ui::createIcon(ui::Image::filled(32, 32, RGB(1, 2, 3)));
  flex.SetIcon(icon);
  EXPECT_EQ(flex.GetIcon(), icon);
  EXPECT_NE(ui::dumpWindowTree(flex.m_hWnd).find(L"icon=32x32"), std::wstring::npos);
  // The test created the icon and releases it once the control no longer needs checking.
  DestroyIcon(icon);
}

TEST_F(ControlsTest, RadioGroupsForUserClicksAndFreeSettingByCode) {
  // Reads A1, A2, A3, B1, B2 in id order, so the vector's indexes 0..4 are those five buttons.
  auto checks = [&] {
    std::vector<int> v;
    for (int id = kRadioA1; id <= kRadioB2; ++id) v.push_back(static_cast<int>(dlg.IsDlgButtonChecked(id)));
    return v;
  };
  // Clicking B2 and then A2 leaves both checked, because they sit in different groups.
  user().click(kControls, kRadioB2);
  user().click(kControls, kRadioA2);
  EXPECT_EQ(checks(), (std::vector<int>{0, 1, 0, 0, 1})) << "each group keeps its own choice";
  user().click(kControls, kRadioA3);
  EXPECT_EQ(checks(), (std::vector<int>{0, 0, 1, 0, 1}));

  // Arrow keys move within the group and click the button reached (wrapping).
  user().key(VK_DOWN);
  EXPECT_EQ(checks(), (std::vector<int>{1, 0, 0, 0, 1}));
  EXPECT_EQ(GetFocus(), item(kRadioA1));

  // Code sets freely: no group rule, no notification.
  dlg.commands.clear();
  // Leaves A1 checked as well: two buttons of one group checked at once is allowed from code.
  dlg.CheckDlgButton(kRadioA2, BST_CHECKED);
  EXPECT_EQ(checks(), (std::vector<int>{1, 1, 0, 0, 1}));
  // Clears every other button in the B1..B2 range, so B2 goes off and B1 comes on.
  dlg.CheckRadioButton(kRadioB1, kRadioB2, kRadioB1);
  EXPECT_EQ(checks(), (std::vector<int>{1, 1, 0, 1, 0}));
  EXPECT_EQ(dlg.GetCheckedRadioButton(kRadioB1, kRadioB2), kRadioB1);
  EXPECT_TRUE(dlg.commands.empty());
}

TEST_F(ControlsTest, TabIntoARadioGroupLandsOnItsCheckedButton) {
  // Only the target in the A1..A3 range is checked.
  dlg.CheckRadioButton(kRadioA1, kRadioA3, kRadioA3);
  as<CButton>(kThreeState).SetFocus();
  // Tab enters group A at its checked A3 rather than at its tab stop A1.
  user().key(VK_TAB);
  EXPECT_EQ(GetFocus(), item(kRadioA3));
  user().key(VK_TAB);
  EXPECT_EQ(GetFocus(), item(kRadioB1)) << "the next group; none checked there, so its tab stop";
}

TEST_F(ControlsTest, SortedComboReallySortsAndFindsIgnoreCase) {
  CComboBox& combo = as<CComboBox>(kDropList);
  // After sorting without regard to case the list is Apple, apricot, banana, pear.
  for (const wchar_t* s : {L"pear", L"Apple", L"banana", L"apricot"}) combo.AddString(s);
  std::vector<std::wstring> items;
  for (int i = 0; i < combo.GetCount(); ++i) {
    std::wstring t;
    combo.GetLBText(i, t);
    items.push_back(t);
  }
  EXPECT_EQ(items, (std::vector<std::wstring>{L"Apple", L"apricot", L"banana", L"pear"}));
  // zzz goes to index 0, shifting the others: zzz, Apple, apricot, banana, pear.
  EXPECT_EQ(combo.InsertString(0, L"zzz"), 0) << "InsertString places where told, even when sorted";
  EXPECT_EQ(combo.FindStringExact(-1, L"BANANA"), 3);
  EXPECT_EQ(combo.FindStringExact(-1, L"ban"), CB_ERR);
  // The first prefix match without regard to case, after zzz, is Apple at 1. Starting at 1, the
  // search continues past it to apricot at 2.
  EXPECT_EQ(combo.FindString(-1, L"AP"), 1);
  EXPECT_EQ(combo.FindString(1, L"ap"), 2) << "searches after the start index";
  EXPECT_EQ(combo.GetCurSel(), -1);
  EXPECT_EQ(combo.SelectString(-1, L"pe"), 4);
  EXPECT_EQ(textOf(combo.m_hWnd), L"pear");
  EXPECT_EQ(combo.SelectString(-1, L"kiwi"), CB_ERR);
  EXPECT_EQ(combo.GetCurSel(), 4) << "a failed select keeps the selection";
  // Index 7 is past the end: the call fails, and the selection is cleared to -1.
  EXPECT_EQ(combo.SetCurSel(7), CB_ERR);
  EXPECT_EQ(combo.GetCurSel(), -1);
  EXPECT_TRUE(dlg.codesOf(kDropList).empty()) << "selection by code sends nothing";

  // The user picks by text without regard to case; banana sits at 3 because of zzz.
  user().choose(kControls, kDropList, L"BANANA");
  EXPECT_EQ(combo.GetCurSel(), 3);
  EXPECT_EQ(dlg.codesOf(kDropList).back(), static_cast<UINT>(CBN_SELENDOK));
  const auto codes = dlg.codesOf(kDropList);
  EXPECT_NE(std::find(codes.begin(), codes.end(), static_cast<UINT>(CBN_SELCHANGE)), codes.end());

  combo.ResetContent();
  EXPECT_EQ(combo.GetCount(), 0);
  EXPECT_EQ(combo.GetCurSel(), -1);
}

TEST_F(ControlsTest, ComboDropHeightAndClosedHeight) {
  CComboBox& combo = as<CComboBox>(kDropList);
  CRect window, dropped;
  combo.GetWindowRect(&window);
  combo.GetDroppedControlRect(&dropped);
  // The closed height is a fixed constant, whatever height the window is given.
  EXPECT_EQ(window.Height(), ui::kComboClosedHeight);
  EXPECT_EQ(dropped.Height(), ui::dluToPixelsY(80)) << "the template height is the dropped height";
  // Setting the window height to 200 changes only the dropped height.
  combo.SetWindowPos(nullptr, 0, 0, window.Width(), 200, SWP_NOMOVE | SWP_NOZORDER);
  combo.GetWindowRect(&window);
  combo.GetDroppedControlRect(&dropped);
  EXPECT_EQ(window.Height(), ui::kComboClosedHeight);
  EXPECT_EQ(dropped.Height(), 200);
}

TEST_F(ControlsTest, DropDownComboHasAnInnerEditThatOwnsTheFocus) {
  CComboBox& combo = as<CComboBox>(kDropDown);
  combo.AddString(L"M16");
  combo.AddString(L"M20");
  // The click lands the focus on the combo's inner edit, not on the combo itself.
  user().click(kControls, kDropDown);
  const HWND focus = GetFocus();
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(GetDlgCtrlID(focus), ui::kComboEditId);
  EXPECT_TRUE(ui::isClass(focus, L"Edit"));
  EXPECT_EQ(::GetParent(focus), combo.m_hWnd);
  EXPECT_EQ(combo.GetDlgItem(ui::kComboEditId)->m_hWnd, focus);

  // Three characters produce three CBN_EDITCHANGE codes. The first recorded code is the
  // CBN_SETFOCUS from the click.
  user().type(kControls, kDropDown, L"M24");
  EXPECT_EQ(textOf(combo.m_hWnd), L"M24");
  EXPECT_EQ(combo.GetCurSel(), -1);
  const auto codes = dlg.codesOf(kDropDown);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), static_cast<UINT>(CBN_EDITCHANGE)), 3) << "one per character";
  EXPECT_EQ(codes.front(), static_cast<UINT>(CBN_SETFOCUS));

  // This combo is not sorted, so index 1 is M20 in insertion order.
  combo.SetCurSel(1);
  EXPECT_EQ(textOf(combo.m_hWnd), L"M20") << "the edit part shows the selected item";
  // Text set on the combo reaches its inner edit window.
  combo.SetWindowText(L"free text");
  EXPECT_EQ(textOf(focus), L"free text");

  // Cleared so that only the focus loss caused by Tab is checked.
  dlg.commands.clear();
  user().key(VK_TAB);
  EXPECT_NE(GetFocus(), focus);
  EXPECT_EQ(dlg.codesOf(kDropDown), (std::vector<UINT>{CBN_KILLFOCUS}));
}

TEST_F(ControlsTest, SortedListSelectionAndDoubleClick) {
  CListBox& list = as<CListBox>(kList);
  // After sorting without regard to case: alpha, bravo, Charlie, Delta.
  for (const wchar_t* s : {L"Delta", L"alpha", L"Charlie", L"bravo"}) list.AddString(s);
  std::wstring first, last;
  list.GetText(0, first);
  list.GetText(3, last);
  EXPECT_EQ(first, L"alpha");
  EXPECT_EQ(last, L"Delta");
  // Index 2 is Charlie. Its data value travels with that item.
  list.SetItemData(2, 77);
  EXPECT_EQ(list.GetItemData(2), 77u);

  user().choose(kControls, kList, L"charlie");
  EXPECT_EQ(list.GetCurSel(), 2);
  EXPECT_EQ(dlg.codesOf(kList), (std::vector<UINT>{LBN_SETFOCUS, LBN_SELCHANGE}));
  dlg.commands.clear();
  // Picks index 3 by the list's handle with a double click: selection change first, then double
  // click.
  user().choose(list.m_hWnd, 3, true);
  EXPECT_EQ(list.GetCurSel(), 3);
  EXPECT_EQ(dlg.codesOf(kList), (std::vector<UINT>{LBN_SELCHANGE, LBN_DBLCLK}));
}

TEST_F(ControlsTest, EditNotificationsSelectionAndDisabledText) {
  CEdit& edit = as<CEdit>(kEdit);
  // "12.5" is four characters, so selecting all later gives end 5 once a fifth is added.
  edit.SetWindowText(L"12.5");
  EXPECT_EQ(dlg.codesOf(kEdit), (std::vector<UINT>{EN_UPDATE, EN_CHANGE})) << "text set by code notifies too";
  dlg.commands.clear();

  user().click(kControls, kEdit);
  // typeAtCaret inserts at the caret, unlike type, which replaces the whole text (see the
  // LimitText case below).
  user().typeAtCaret(kControls, kEdit, L"0");
  EXPECT_EQ(textOf(edit.m_hWnd), L"12.50") << "a click leaves the caret at the end";
  edit.SetSel(0, -1);
  int start = -1, end = -1;
  edit.GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 5);
  user().typeAtCaret(kControls, kEdit, L"7");
  EXPECT_EQ(textOf(edit.m_hWnd), L"7") << "typing replaces the selection";
  user().key(VK_BACK);
  EXPECT_EQ(textOf(edit.m_hWnd), L"");

  // EN_CHANGE counts three: typing 0, typing 7, and the backspace.
  user().click(kControls, kMultiEdit);
  auto codes = dlg.codesOf(kEdit);
  EXPECT_EQ(codes.back(), 0x200u) << "the edit losing the focus sends 0x200";
  EXPECT_EQ(std::count(codes.begin(), codes.end(), static_cast<UINT>(EN_CHANGE)), 3);

  edit.SetWindowText(L"kept");
  edit.EnableWindow(FALSE);
  EXPECT_EQ(textOf(edit.m_hWnd), L"kept");
  // Collects reported failures instead of failing the test, so the refused typing can be
  // inspected.
  ui::FailureCapture failures;
  user().type(kControls, kEdit, L"changed");
  EXPECT_EQ(textOf(edit.m_hWnd), L"kept");
  ASSERT_EQ(failures.failures().size(), 1u);
  EXPECT_NE(failures.failures()[0].find(L"disabled"), std::wstring::npos);

  edit.EnableWindow(TRUE);
  edit.SetReadOnly(TRUE);
  // While the edit is read-only, typing leaves the text unchanged.
  user().type(kControls, kEdit, L"changed");
  EXPECT_EQ(textOf(edit.m_hWnd), L"kept") << "read-only";
  edit.SetReadOnly(FALSE);
  // The limit of 3 cuts "abcdef" to "abc".
  edit.LimitText(3);
  user().type(kControls, kEdit, L"abcdef");
  EXPECT_EQ(textOf(edit.m_hWnd), L"abc");
}

TEST_F(ControlsTest, MultiLineEditAndRichEditLines) {
  // A typed newline is stored as CR LF, giving two lines.
  user().type(kControls, kMultiEdit, L"one\ntwo");
  EXPECT_EQ(textOf(item(kMultiEdit)), L"one\r\ntwo");
  EXPECT_EQ(as<CEdit>(kMultiEdit).GetLineCount(), 2);

  CRichEditCtrl& rich = as<CRichEditCtrl>(kRich);
  dlg.commands.clear();
  // Each lone \n and \r becomes a paragraph break in the stored text. That gives five lines: a,
  // empty, b, empty, and an empty last line.
  rich.SetWindowText(L"a\n\rb\n\r");
  EXPECT_TRUE(dlg.codesOf(kRich).empty()) << "no EN_CHANGE without ENM_CHANGE";
  EXPECT_EQ(textOf(rich.m_hWnd), L"a\r\n\r\nb\r\n\r\n");
  EXPECT_EQ(rich.GetLineCount(), 5);
  // Only after ENM_CHANGE is set does setting text send EN_CHANGE.
  rich.SetEventMask(ENM_CHANGE);
  rich.SetWindowText(L"x");
  EXPECT_EQ(dlg.codesOf(kRich).back(), static_cast<UINT>(EN_CHANGE));
}

TEST_F(ControlsTest, TabControlItemsRectanglesAndSelectionNotifications) {
  CTabCtrl& tabs = as<CTabCtrl>(kTabs);
  EXPECT_EQ(tabs.InsertItem(0, L"General"), 0);
  EXPECT_EQ(tabs.InsertItem(1, L"Bolts"), 1);
  EXPECT_EQ(tabs.GetCurSel(), 0) << "the first item inserted is selected";
  CRect r0, r1;
  ASSERT_TRUE(tabs.GetItemRect(0, &r0));
  ASSERT_TRUE(tabs.GetItemRect(1, &r1));
  // The expected right edge is written as 2 + 12 + 6 * 7; "General" has seven characters.
  EXPECT_EQ(r0, CRect(2, 2, 2 + 12 + 6 * 7, 22));
  EXPECT_EQ(r1.left, r0.right);
  CRect area;
  tabs.GetClientRect(&area);
  const CRect client = area;
  // The display area is inset 4 on the left, right and bottom, and starts at 26 under the tabs.
  // AdjustRect(TRUE) turns it back into the full client rectangle.
  tabs.AdjustRect(FALSE, &area);
  EXPECT_EQ(area, CRect(4, 26, client.right - 4, client.bottom - 4));
  tabs.AdjustRect(TRUE, &area);
  EXPECT_EQ(area, client);

  user().choose(kControls, kTabs, L"bolts");
  EXPECT_EQ(tabs.GetCurSel(), 1);
  EXPECT_EQ(dlg.notifies, (std::vector<uitest::Notification>{{kTabs, TCN_SELCHANGING}, {kTabs, TCN_SELCHANGE}}));
  // SetCurSel returns the previous selection, 1.
  EXPECT_EQ(tabs.SetCurSel(0), 1);
  EXPECT_EQ(dlg.notifies.size(), 2u) << "selection by code sends nothing";

  EXPECT_TRUE(tabs.DeleteAllItems());
  EXPECT_EQ(tabs.GetItemCount(), 0);
  EXPECT_EQ(tabs.GetCurSel(), -1);
}

TEST_F(ControlsTest, StaticsNotifyClicksOnlyWithSsNotify) {
  // Counts mouse-downs that reach the dialog itself.
  class ClickCounter : public RecordingDialog {
   public:
    ClickCounter() : RecordingDialog(kControls) {}
    int parentClicks = 0;

   protected:
    void OnLButtonDown(UINT, CPoint) override { ++parentClicks; }
  };
  // A second dialog with the same template id, so the clicks below go by handle to avoid
  // addressing the fixture's dialog.
  ClickCounter counter;
  ASSERT_TRUE(counter.Create(kControls));
  counter.ShowWindow(SW_SHOW);
  user().click(counter.GetDlgItem(kNotifyLabel)->m_hWnd);
  EXPECT_EQ(counter.codesOf(kNotifyLabel), (std::vector<UINT>{STN_CLICKED}));
  EXPECT_EQ(counter.parentClicks, 0);
  user().click(counter.GetDlgItem(kPlainLabel)->m_hWnd);
  EXPECT_TRUE(counter.codesOf(kPlainLabel).empty());
  EXPECT_EQ(counter.parentClicks, 1) << "a plain label lets the click through to the dialog";
}

TEST_F(ControlsTest, PictureTakesTheSizeOfItsBitmap) {
  CStatic& picture = as<CStatic>(kPicture);
  const HBITMAP bmp = ui::createBitmap(ui::Image::filled(48, 30, RGB(0, 0, 0)));
  // The control had no bitmap, so the previous one returned is null.
  EXPECT_EQ(picture.SetBitmap(bmp), nullptr);
  EXPECT_EQ(picture.GetBitmap(), bmp);
  CRect rc;
  picture.GetClientRect(&rc);
  // The control resizes to the bitmap's 48 x 30, not the template's 20 x 20 dialog units.
  EXPECT_EQ(rc.Size(), CSize(48, 30));
  // The test owns the bitmap and deletes it after the last check.
  DeleteObject(bmp);
}

TEST_F(ControlsTest, DumpShowsKindStateAndFlags) {
  // Embedded quotes show up escaped in the dump, both as window text and in the items list.
  as<CComboBox>(kDropList).AddString(L"x \"quoted\"");
  as<CComboBox>(kDropList).SetCurSel(0);
  as<CButton>(kThreeState).SetCheck(BST_INDETERMINATE);
  dlg.GetDlgItem(kEdit)->EnableWindow(FALSE);
  dlg.GetDlgItem(kPlainLabel)->ShowWindow(SW_HIDE);
  as<CEdit>(kMultiEdit).SetFocus();
  const std::wstring dump = ui::dumpWindowTree(dlg.m_hWnd);
  // Each entry is a fragment that must occur somewhere in the dump. Positions are in pixels:
  // kThreeState's 70, 7 and 60 x 10 dialog units become 105,11 and 90x16.
  const wchar_t* expected[] = {
      L"#32770 0 \"Controls\" (",
      L"\n  Button 1101 \"Three\" (105,11 90x16) check=2\n",
      L"\n  ComboBox 1108 \"x \\\"quoted\\\"\" (11,81 150x21) sel=0 items=[\"x \\\"quoted\\\"\"]\n",
      L"\n  Edit 1111 \"\" (180,114 150x20) disabled sel=0..0\n",
      L"focus",
      L"\n  Static 1116 \"Plain\" (105,366 90x13) hidden\n",
      L"\n  Button 1 \"OK\" (360,390 75x23) default\n",
      L"\n    Edit 1001 \"\" (",
  };
  // On a miss, prints the fragment and the whole dump in UTF-8.
  for (const wchar_t* part : expected) EXPECT_NE(dump.find(part), std::wstring::npos) << win::toUtf8(part) << "\n" << win::toUtf8(dump);
}

}  // namespace

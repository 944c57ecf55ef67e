// The dropped list of a combo box: opened and used by clicks and keys as a person does, closed
// without a change by everything else, and what its owner hears on the way.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/tests/test_support.h"
#include "platform/ui/ui.h"

namespace {

using ui::DialogTemplate;
using uitest::RecordingDialog;

constexpr int kCombos = 210;
// Consecutive control ids from 1200; the failure messages below name the box by this id.
enum : int { kDropList = 1200, kDropDown, kLong, kFilledLate, kEdit, kSimple };

// A global registration of the dialog template. kFilledLate starts empty, and kSimple is a
// CBS_SIMPLE box whose list is always shown.
const ui::TemplateRegistration combosTemplate(L"ComboListTest", DialogTemplate{
    .id = kCombos, .cx = 250, .cy = 160, .caption = L"Combos",
    .items = {
        ui::comboBox(kDropList, 7, 7, 100, 80, CBS_DROPDOWNLIST | WS_VSCROLL),
        ui::comboBox(kDropDown, 120, 7, 100, 80, CBS_DROPDOWN | CBS_AUTOHSCROLL),
        ui::comboBox(kLong, 7, 30, 100, 80, CBS_DROPDOWNLIST | WS_VSCROLL),
        ui::comboBox(kFilledLate, 120, 30, 100, 80, CBS_DROPDOWNLIST),
        ui::editText(kEdit, 7, 60, 100, 12),
        ui::comboBox(kSimple, 120, 60, 100, 50, CBS_SIMPLE),
        ui::defPushButton(IDOK, L"OK", 190, 140, 50, 14),
    }});

// Fills a list when it drops, and records what a selection handler sees.
class CombosDialog : public RecordingDialog {
 public:
  CombosDialog() : RecordingDialog(kCombos) {}
  // Both fields start at values the tests expect to see replaced (true, and the handle 1), so
  // finding false and null proves the selection handler ran.
  bool droppedAtSelChange = true;
  HWND captureAtSelChange = reinterpret_cast<HWND>(1);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // Only combo boxes are combo boxes: an edit's notification codes overlap theirs.
    CWnd* from = GetDlgItem(LOWORD(wParam));
    // Missing items and controls of other classes go straight to the recording base.
    if (from == nullptr || ui::className(from->m_hWnd) != L"ComboBox") return RecordingDialog::OnCommand(wParam, lParam);
    auto* combo = static_cast<CComboBox*>(from);
    // Fills the list only on a drop that finds it empty, so later drops add no duplicates and the
    // owner's items exist before the list shows.
    if (LOWORD(wParam) == kFilledLate && HIWORD(wParam) == CBN_DROPDOWN && combo->GetCount() == 0) {
      for (const wchar_t* s : {L"M12", L"M16", L"M20"}) combo->AddString(s);
    }
    // Records the list's dropped state and the mouse capture at the moment the owner hears of the
    // new selection.
    if (HIWORD(wParam) == CBN_SELCHANGE) {
      droppedAtSelChange = combo->GetDroppedState() != FALSE;
      captureAtSelChange = ::GetCapture();
    }
    // Every command, combo or not, still reaches RecordingDialog, which records the codes that
    // codesOf returns.
    return RecordingDialog::OnCommand(wParam, lParam);
  }
};

class ComboListTest : public ui::testing::DialogTest {
 protected:
  void SetUp() override {
    ui::testing::DialogTest::SetUp();
    ASSERT_TRUE(dlg.Create(kCombos));
    dlg.ShowWindow(SW_SHOW);
    // Three boxes share the items Bolt, Nut and Washer. kLong gets 20 items so that its list must
    // scroll, and kFilledLate stays empty for its owner to fill.
    for (int id : {kDropList, kDropDown, kSimple}) {
      for (const wchar_t* s : {L"Bolt", L"Nut", L"Washer"}) combo(id).AddString(s);
    }
    for (int i = 0; i < 20; ++i) combo(kLong).AddString((L"Size " + std::to_wstring(i)).c_str());
    // Drops whatever was recorded while the boxes were filled, so each test starts with no
    // recorded codes.
    dlg.commands.clear();
  }
  CComboBox& combo(int id) { return *static_cast<CComboBox*>(dlg.GetDlgItem(id)); }
  // The centre of item `row` of the shown part of a dropped list, in the box's client coordinates.
  static POINT rowPoint(int row) { return POINT{40, ui::kComboClosedHeight + 1 + row * ui::kListItemHeight + 8}; }
  // Mouse down and up at one point of the box's client area, with no move between; points below
  // the field reach the dropped list.
  void clickIn(int id, POINT at) {
    user().mouseDown(combo(id), at);
    user().mouseUp(combo(id), at);
  }
  CombosDialog dlg;
};

TEST_F(ComboListTest, AClickDropsTheListBelowTheFieldAndAClickOnAnItemChoosesIt) {
  // A selection, so that the dump below shows Bolt in the field.
  combo(kDropList).SetCurSel(0);
  // Moves the focus elsewhere first so the click on the box produces CBN_SETFOCUS; clearing
  // afterwards leaves only the codes of that click.
  user().click(kCombos, kEdit);
  dlg.commands.clear();
  user().click(kCombos, kDropList);
  EXPECT_TRUE(combo(kDropList).GetDroppedState());
  EXPECT_EQ(GetFocus(), combo(kDropList).m_hWnd);
  EXPECT_EQ(GetCapture(), combo(kDropList).m_hWnd) << "the dropped list takes the mouse";
  EXPECT_EQ(dlg.codesOf(kDropList), (std::vector<UINT>{CBN_SETFOCUS, CBN_DROPDOWN}));
  // Below the 21-pixel field at (11,11): three rows of 16 pixels in a 1-pixel frame.
  EXPECT_EQ(ui::dumpWindowTree(combo(kDropList)),
            L"ComboBox 1200 \"Bolt\" (11,11 150x21) focus sel=0 items=[\"Bolt\",\"Nut\",\"Washer\"] dropped=(11,32 150x50)\n");

  dlg.commands.clear();
  // Row 2 of the shown list is Washer.
  clickIn(kDropList, rowPoint(2));
  EXPECT_EQ(combo(kDropList).GetCurSel(), 2);
  EXPECT_FALSE(combo(kDropList).GetDroppedState());
  EXPECT_EQ(GetCapture(), nullptr);
  // The list closes before the owner hears of the choice: the selection change comes first, then
  // the close-up, then the end of the selection.
  EXPECT_EQ(dlg.codesOf(kDropList), (std::vector<UINT>{CBN_SELCHANGE, CBN_CLOSEUP, CBN_SELENDOK}));
  EXPECT_FALSE(dlg.droppedAtSelChange) << "the list is closed before anyone hears of the choice";
  EXPECT_EQ(dlg.captureAtSelChange, nullptr) << "so a handler may open a dialog";
}

TEST_F(ComboListTest, TheDropButtonOfADropDownComboOpensItsListAndItsFieldTakesTheCaret) {
  // (40,10) lies in the field part of the box, not on its drop button.
  user().mouseDown(combo(kDropDown), POINT{40, 10});
  user().mouseUp(combo(kDropDown), POINT{40, 10});
  EXPECT_FALSE(combo(kDropDown).GetDroppedState()) << "a click on the field only focuses its edit";
  // The focus goes to the box's own edit child, not to the box itself.
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), ui::kComboEditId);

  // The lowercase text still matches Nut, so matching ignores case.
  user().choose(kCombos, kDropDown, L"nut");
  EXPECT_EQ(uitest::textOf(combo(kDropDown)), L"Nut") << "the edit part shows the chosen item";
  EXPECT_EQ(dlg.codesOf(kDropDown),
            (std::vector<UINT>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELCHANGE, CBN_CLOSEUP, CBN_SELENDOK}));
}

TEST_F(ComboListTest, EverythingElseClosesTheListWithoutAChange) {
  struct Case {
    const char* name;
    std::function<void()> act;
    std::vector<UINT> codes;
  };
  // Each case starts from selection 1 with the list dropped. Only Tab moves the focus, so only Tab
  // adds CBN_KILLFOCUS after the close-up. The click on OK only closes the list, so IDOK records
  // nothing.
  const Case cases[] = {
      {"Escape", [&] { user().key(VK_ESCAPE); }, {CBN_SELENDCANCEL, CBN_CLOSEUP}},
      {"a click on the field", [&] { clickIn(kDropList, POINT{40, 10}); }, {CBN_SELENDCANCEL, CBN_CLOSEUP}},
      {"a click elsewhere, which reaches nothing there", [&] { user().click(kCombos, IDOK); }, {CBN_SELENDCANCEL, CBN_CLOSEUP}},
      {"Tab, which moves the focus on", [&] { user().key(VK_TAB); }, {CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}},
      {"the mouse taken by another window", [&] { SetCapture(dlg.GetDlgItem(kEdit)->m_hWnd); ReleaseCapture(); },
       {CBN_SELENDCANCEL, CBN_CLOSEUP}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    combo(kDropList).SetCurSel(1);
    user().click(kCombos, kDropList);
    ASSERT_TRUE(combo(kDropList).GetDroppedState());
    dlg.commands.clear();
    c.act();
    EXPECT_FALSE(combo(kDropList).GetDroppedState());
    EXPECT_EQ(combo(kDropList).GetCurSel(), 1);
    EXPECT_EQ(dlg.codesOf(kDropList), c.codes);
    EXPECT_TRUE(dlg.codesOf(IDOK).empty());
    EXPECT_NE(GetCapture(), combo(kDropList).m_hWnd);
    EXPECT_TRUE(IsWindow(dlg.m_hWnd)) << "Escape reached the list, not the dialog";
  }
}

TEST_F(ComboListTest, KeysStepTheSelectionAndOpenAndCloseTheList) {
  struct Case {
    const char* name;
    int id;
    bool dropFirst;
    UINT vk;
    int selectionAfter;
    bool droppedAfter;
    std::vector<UINT> codes;
  };
  // Down and Up step the selection by one from 1 whether or not the list is open. Enter and F4
  // close an open list and keep selection 1; Escape cancels.
  const Case cases[] = {
      {"Down on a closed drop-down list", kDropList, false, VK_DOWN, 2, false, {CBN_SELCHANGE}},
      {"Up on a closed drop-down list", kDropList, false, VK_UP, 0, false, {CBN_SELCHANGE}},
      {"Down on an open list", kDropList, true, VK_DOWN, 2, true, {CBN_SELCHANGE}},
      {"Enter on an open list keeps the selection", kDropList, true, VK_RETURN, 1, false, {CBN_CLOSEUP, CBN_SELENDOK}},
      {"F4 opens", kDropList, false, VK_F4, 1, true, {CBN_DROPDOWN}},
      {"F4 closes", kDropList, true, VK_F4, 1, false, {CBN_CLOSEUP, CBN_SELENDOK}},
      {"Down in the edit part of a drop-down box", kDropDown, false, VK_DOWN, 2, false, {CBN_SELCHANGE}},
      {"Escape in the edit part closes its open list", kDropDown, true, VK_ESCAPE, 1, false, {CBN_SELENDCANCEL, CBN_CLOSEUP}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    combo(c.id).SetCurSel(1);
    user().focus(combo(c.id));
    // F4 opens the list before the key under test when the case needs it.
    if (c.dropFirst) user().keyOn(combo(c.id), VK_F4);
    ASSERT_EQ(combo(c.id).GetDroppedState() != FALSE, c.dropFirst);
    dlg.commands.clear();
    user().key(c.vk);
    EXPECT_EQ(combo(c.id).GetCurSel(), c.selectionAfter);
    EXPECT_EQ(combo(c.id).GetDroppedState() != FALSE, c.droppedAfter);
    EXPECT_EQ(dlg.codesOf(c.id), c.codes);
    // Escape closes a list that is still open, so the next case starts with it closed.
    if (c.droppedAfter) user().key(VK_ESCAPE);
  }
  // The last case left the focus in kDropDown with selection 1. The first Up reaches 0 and the
  // second changes nothing.
  user().key(VK_UP);
  user().key(VK_UP);
  EXPECT_EQ(combo(kDropDown).GetCurSel(), 0) << "the first item stays";
  EXPECT_EQ(uitest::textOf(combo(kDropDown)), L"Bolt");
}

TEST_F(ComboListTest, ChoosingScrollsTheListToTheItemAsAPersonScrolls) {
  combo(kLong).SetCurSel(18);
  user().click(kCombos, kLong);
  // The number of rows the dropped list shows: its 80-DLU height in pixels, less the closed field
  // and a 2-pixel frame, divided by the row height and rounded down.
  const int rows = (ui::dluToPixelsY(80) - ui::kComboClosedHeight - 2) / ui::kListItemHeight;
  // The list opens with the selection in its last shown row. For example, if it showed 5 rows the
  // top would be item 14, showing items 14 to 18.
  EXPECT_EQ(SendMessageW(combo(kLong), CB_GETTOPINDEX, 0, 0), 18 - rows + 1) << "the list opens showing the selection";
  user().choose(kCombos, kLong, 3);
  EXPECT_EQ(combo(kLong).GetCurSel(), 3);
  // Choosing item 3 scrolls the list so that item 3 is at the top.
  EXPECT_EQ(SendMessageW(combo(kLong), CB_GETTOPINDEX, 0, 0), 3);

  // Clicks land on the row shown there, whatever the scroll.
  user().click(kCombos, kLong);
  clickIn(kLong, rowPoint(1));
  // With item 3 at the top, shown row 1 is item 4.
  EXPECT_EQ(combo(kLong).GetCurSel(), 4);
}

TEST_F(ComboListTest, ItemsTheOwnerAddsWhenTheListDropsCanBeChosen) {
  ASSERT_EQ(combo(kFilledLate).GetCount(), 0);
  // choose opens the list, which makes the owner add its items, and then finds M16 at index 1.
  user().choose(kCombos, kFilledLate, L"M16");
  EXPECT_EQ(combo(kFilledLate).GetCurSel(), 1);
  EXPECT_EQ(uitest::textOf(combo(kFilledLate)), L"M16");
}

TEST_F(ComboListTest, ChoosingWhatIsNotThereIsAFailureAndClosesTheList) {
  struct Case {
    const char* name;
    std::function<void()> act;
    std::wstring failure;
  };
  // The messages name the box by class, id and text; the text is empty here because nothing is
  // selected.
  const Case cases[] = {
      {"a text", [&] { user().choose(combo(kDropList), L"Rivet"); },
       L"no item \"Rivet\" in ComboBox 1200 \"\""},
      {"an index", [&] { user().choose(combo(kDropList), 7); },
       L"cannot choose item 7 in ComboBox 1200 \"\": it has 3 items"},
      {"a double click on a dropped list", [&] { user().choose(combo(kDropList), 1, true); },
       L"cannot double-click an item of ComboBox 1200 \"\": its list closes at the first click"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case must report exactly one failure, read back from this capture, and must leave the
    // list closed and the selection at -1.
    ui::FailureCapture failures;
    c.act();
    ASSERT_EQ(failures.failures().size(), 1u);
    EXPECT_EQ(failures.failures()[0], c.failure);
    EXPECT_FALSE(combo(kDropList).GetDroppedState());
    EXPECT_EQ(combo(kDropList).GetCurSel(), -1);
  }
}

TEST_F(ComboListTest, ASimpleComboShowsItsListAllTheTimeAndHearsDoubleClicks) {
  const HWND simple = combo(kSimple);
  EXPECT_EQ(ui::dumpWindowTree(simple).find(L"dropped"), std::wstring::npos) << "its list is no dropped list";
  // A double click on item 1. The recorded codes show the first click selecting and ending the
  // selection, then CBN_DBLCLK and a second CBN_SELENDOK.
  user().choose(simple, 1, true);
  EXPECT_EQ(combo(kSimple).GetCurSel(), 1);
  EXPECT_EQ(uitest::textOf(simple), L"Nut");
  EXPECT_EQ(dlg.codesOf(kSimple), (std::vector<UINT>{CBN_SETFOCUS, CBN_SELCHANGE, CBN_SELENDOK, CBN_DBLCLK, CBN_SELENDOK}));

  // The list below the field is drawn with the selection.
  const ui::Image& picture = ui::paintWindow(dlg);
  CRect box;
  ::GetWindowRect(simple, &box);
  CRect frame;
  dlg.GetWindowRect(&frame);
  // paintWindow's picture starts at the dialog's window origin, so the box's screen rectangle is
  // shifted by the dialog's window corner.
  box.OffsetRect(-frame.left, -frame.top);
  // Four pixels in, and two pixels into row 1 below the field and its frame pixel: the selected
  // item Nut is drawn highlighted.
  EXPECT_EQ(picture.at(box.left + 4, box.top + ui::kComboClosedHeight + 1 + ui::kListItemHeight + 2), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(ComboListTest, TheDroppedListIsDrawnOverWhatLiesBelowIt) {
  combo(kDropList).SetCurSel(1);
  user().click(kCombos, kDropList);
  // Over the edit below the box: white rows, the selected one highlighted.
  const ui::Image& picture = ui::paintWindow(dlg);
  CRect list;
  // The box's window rectangle covers only the closed field, so the dropped rows begin one frame
  // pixel below its bottom.
  combo(kDropList).GetWindowRect(&list);
  CRect frame;
  dlg.GetWindowRect(&frame);
  list.OffsetRect(-frame.left, -frame.top);
  const int x = list.left + 4;
  const int firstRow = list.bottom + 1;
  // Rows 0 and 2 show the window colour; row 1, which holds the selection, shows the highlight.
  EXPECT_EQ(picture.at(x, firstRow + 2), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(picture.at(x, firstRow + ui::kListItemHeight + 2), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(picture.at(x, firstRow + 2 * ui::kListItemHeight + 2), GetSysColor(COLOR_WINDOW));

  user().key(VK_ESCAPE);
  // A fresh picture after Escape closed the list: the highlighted row is gone from it.
  const ui::Image& closed = ui::paintWindow(dlg);
  EXPECT_NE(closed.at(x, firstRow + ui::kListItemHeight + 2), GetSysColor(COLOR_HIGHLIGHT)) << "gone when it closes";
}

}  // namespace

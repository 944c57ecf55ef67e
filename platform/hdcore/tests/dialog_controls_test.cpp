// The control helpers on a live dialog: filling boxes after a person chose something, check boxes
// that offer "mixed" and stop offering it, showing, enabling and sizing controls by id, and the
// owner of the core's dialogs.
#include "platform/hdcore/dialog_controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/hdcore/tests/dialog_test_support.h"
#include "platform/hdcore/tests/printers.h"

namespace {

using hdtest::rectOf;

// The template registered below under this id is the one every CDlgControls in these tests opens.
constexpr int IDD_CONTROLS = 9104;
// Each control in the template carries one of these ids, and the tests reach the controls through
// GetDlgItem with them.
constexpr int kCombo = 1000, kSortedCombo = 1001, kDropCombo = 1002, kList = 1003, kSortedList = 1004;
constexpr int kRefill = 1005, kBox = 1006, kMixed = 1007, kTwoState = 1008, kEdit = 1009;

// A namespace-scope object, so it is built during static initialisation, before any test runs
// DoModal. The check box carries BS_LEFTTEXT so a test can see that changing its kind keeps that
// extra style bit; the edit box is the control the by-id tests show, enable and resize.
const ui::TemplateRegistration controlsTemplate(
    hdtest::kTestModule,
    ui::DialogTemplate{
        .id = IDD_CONTROLS,
        .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
        .cx = 300,
        .cy = 200,
        .caption = L"Controls",
        .items = {ui::comboBox(kCombo, 8, 8, 80, 80, CBS_DROPDOWNLIST | WS_VSCROLL),
                  ui::comboBox(kSortedCombo, 96, 8, 80, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL),
                  ui::comboBox(kDropCombo, 184, 8, 80, 80, CBS_DROPDOWN | CBS_SORT),
                  ui::listBox(kList, 8, 32, 80, 64, LBS_NOTIFY),
                  ui::listBox(kSortedList, 96, 32, 80, 64, LBS_NOTIFY | LBS_SORT),
                  ui::pushButton(kRefill, L"Refill", 184, 32, 50, 16),
                  ui::checkBox(kBox, L"Welded", 8, 104, 80, 10, BS_LEFTTEXT),
                  ui::pushButton(kMixed, L"Mixed", 96, 104, 50, 16),
                  ui::pushButton(kTwoState, L"Two", 152, 104, 50, 16), ui::editText(kEdit, 8, 128, 80, 16),
                  ui::defPushButton(IDOK, L"OK", 242, 176, 50, 16)}});

// A dialog in the module's manner: the boxes are filled from lists, and refilled on request;
// "Mixed" shows that the selected objects differ in the box's value, "Two" returns to a plain box.
class CDlgControls : public CDialog {
 public:
  // Passes the template id to CDialog; the controls exist only once DoModal has created the
  // dialog.
  CDlgControls() : CDialog(IDD_CONTROLS) {}
  // Neither sorted nor of one case, so a box that sorted would put "Alpha" first. The first test
  // expects this exact order in all five boxes, including the two with sorting styles.
  Hd_StringArray items = {L"beta", L"Alpha", L"gamma"};
  // What the five fill calls returned on the last fill, in the order fill() makes them: unsorted
  // combo, sorted combo, drop-down combo, list, sorted list.
  std::vector<int> added;

 protected:
  // MFC's CDialog::OnInitDialog runs this through UpdateData, which attaches the members to the
  // dialog's controls. That is why OnInitDialog calls the base before fill(), which works on the
  // members.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, kCombo, combo_);
    DDX_Control(dx, kSortedCombo, sortedCombo_);
    DDX_Control(dx, kDropCombo, dropCombo_);
    DDX_Control(dx, kList, list_);
    DDX_Control(dx, kSortedList, sortedList_);
    DDX_Control(dx, kBox, box_);
  }
  BOOL OnInitDialog() override {
    // Must come first: without it the members have no windows yet and the fills would report 0
    // items.
    CDialog::OnInitDialog();
    fill();
    return TRUE;
  }
  // Only clicks on Refill, Mixed and Two are handled here. Every other command, IDOK included,
  // goes to the base class, and that is how OK ends the dialog.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(wParam) == BN_CLICKED) {
      switch (LOWORD(wParam)) {
        case kRefill:
          // The new list has a different order and a repeated "Eta". The test expects four items,
          // so duplicates are kept and not merged.
          items = {L"zeta", L"Eta", L"theta", L"Eta"};
          fill();
          return TRUE;
        case kMixed:
          // Asks for the third, "mixed" state on the check box; the next test expects BM_GETCHECK
          // to answer 2 afterwards.
          changeCheckStatus(box_, BST_INDETERMINATE);
          return TRUE;
        case kTwoState:
          // Returns the box to two states; the next test expects state 0 afterwards and a
          // BS_AUTOCHECKBOX kind.
          disableTriState(box_);
          return TRUE;
        default:
          break;
      }
    }
    return CDialog::OnCommand(wParam, lParam);
  }

 private:
  // The fill calls run in the order the `added` vector lists them, so added[i] belongs to the i-th
  // box of that order.
  void fill() {
    added = {FillCombo(combo_, items), FillCombo(sortedCombo_, items), FillCombo(dropCombo_, items),
             FillList(list_, items), FillList(sortedList_, items)};
  }
  CComboBox combo_, sortedCombo_, dropCombo_;
  CListBox list_, sortedList_;
  CButton box_;
};

// Reads the texts of a combo box or a list box, top to bottom. The class name picks the count
// message and the text getter, so the same helper serves all five boxes.
std::vector<std::wstring> itemsOf(HWND box) {
  std::vector<std::wstring> out;
  const bool combo = ui::isClass(box, L"ComboBox");
  // On an error CB_ERR or LB_ERR is -1, and the loop below then does not run.
  const int n = static_cast<int>(SendMessageW(box, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    std::wstring text;
    if (combo)
      static_cast<CComboBox*>(CWnd::FromHandle(box))->GetLBText(i, text);
    else
      static_cast<CListBox*>(CWnd::FromHandle(box))->GetText(i, text);
    out.push_back(text);
  }
  return out;
}

// Gives -1 (CB_ERR or LB_ERR) when nothing is selected, which is what the first test expects after
// each fill.
int selectionOf(HWND box) {
  return static_cast<int>(SendMessageW(box, ui::isClass(box, L"ComboBox") ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
}

// The shared fixture: the window layer's DialogTest with an in-memory registry.
class DialogControlsTest : public hdtest::HdDialogTest {};

// Checks that all five boxes show the list in its own order with nothing selected. The check is
// made at first and again after the choices and the Refill click, which must drop both the old
// items and the choices.
TEST_F(DialogControlsTest, BoxesShowTheListInItsOwnOrderWithoutASelection) {
  const int boxes[] = {kCombo, kSortedCombo, kDropCombo, kList, kSortedList};
  // Runs the same two checks on every box. The scoped trace names the box's id in any failure.
  auto expectItems = [&](HWND d, const std::vector<std::wstring>& expected) {
    for (const int id : boxes) {
      SCOPED_TRACE(testing::Message() << "box " << id);
      EXPECT_EQ(itemsOf(GetDlgItem(d, id)), expected);
      EXPECT_EQ(selectionOf(GetDlgItem(d, id)), -1);
    }
  };
  CDlgControls dlg;
  // The script is built before DoModal and acts on the dialog while it runs. The final click on OK
  // ends the dialog, so DoModal can return IDOK.
  user()
      .expectDialog(IDD_CONTROLS)
      .then([&](HWND d) {
        expectItems(d, {L"beta", L"Alpha", L"gamma"});
      })
      .choose(kCombo, L"gamma")
      .choose(kSortedCombo, L"Alpha")
      .choose(kDropCombo, L"beta")
      .choose(kList, 1)
      .choose(kSortedList, 2)
      .click(kRefill)  // the old items and every choice go
      .then([&](HWND d) {
        expectItems(d, {L"zeta", L"Eta", L"theta", L"Eta"});
        std::wstring text = L"?";
        // The text starts as "?" so that an unchanged string would fail the check below.
        CWnd::FromHandle(d)->GetDlgItemText(kDropCombo, text);  // the drop-down's field is emptied too
        EXPECT_EQ(text, L"");
      })
      .click(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // One 4 per box: each fill after Refill reported four items, and the repeated "Eta" counts
  // twice.
  EXPECT_EQ(dlg.added, std::vector<int>(5, 4));
}

// Checks the states a click on the check box steps through. While only two states are offered, a
// click alternates between 0 and 1. After "Mixed" the clicks cycle 0, 1, 2. After "Two" only 0 and
// 1 are reachable again.
TEST_F(DialogControlsTest, APersonCanChooseMixedOnlyWhereItWasOffered) {
  CDlgControls dlg;
  std::vector<int> states;
  // BM_GETCHECK answers 0 for unchecked, 1 for checked and 2 for indeterminate. One value is
  // recorded after each step, so `states` follows the script.
  auto record = [&](HWND d) {
    states.push_back(static_cast<int>(SendMessageW(GetDlgItem(d, kBox), BM_GETCHECK, 0, 0)));
  };
  user()
      .expectDialog(IDD_CONTROLS)
      .click(kBox)
      .then(record)  // 1
      .click(kBox)
      .then(record)  // 0: a plain box
      .click(kMixed)
      .then(record)  // 2: the values differ
      .click(kBox)
      .then(record)  // 0
      .click(kBox)
      .then(record)  // 1
      .click(kBox)
      .then(record)  // 2: "mixed" can be chosen again
      .click(kTwoState)
      .then(record)  // 0: a plain box again, and "mixed" is gone
      .click(kBox)
      .then(record)  // 1
      .click(kBox)
      .then(record)  // 0
      .then([](HWND d) {
        // BS_TYPEMASK isolates the button's kind. The box must be an automatic two-state check box
        // again, with BS_LEFTTEXT still set.
        EXPECT_EQ(GetWindowLongPtrW(GetDlgItem(d, kBox), GWL_STYLE) & (BS_TYPEMASK | BS_LEFTTEXT),
                  static_cast<LONG_PTR>(BS_AUTOCHECKBOX | BS_LEFTTEXT));
      })
      .click(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // Nine values, one for each record step in the script, in order.
  EXPECT_EQ(states, (std::vector<int>{1, 0, 2, 0, 1, 2, 0, 1, 0}));
}

// Each case sets a kind and a state on the check box, makes one call, and then checks the result,
// the kind and state afterwards, and that window style bits survive. The cases run one after
// another on the same control.
TEST_F(DialogControlsTest, CheckBoxKindsAndStates) {
  // changeCheckStatus takes a plain int, so 3 and -1 stand for out-of-range states next to the
  // valid 0, 1 and 2.
  enum Call { kChange0, kChange1, kChange2, kChange3, kChangeMinus1, kDisable };
  struct Case {
    UINT kind;
    int state;
    Call call;
    bool result;
    UINT kindAfter;
    int stateAfter;
  };
  // The first row: an automatic box, checked, asked for state 2, becomes BS_AUTO3STATE in state 2
  // and reports true. Asking a three-state box for 0 or 1 turns it back into a two-state kind.
  // disableTriState takes state 2 down to 0 but keeps 1. Push buttons, radio buttons and states 3
  // and -1 are refused and leave the box unchanged.
  const Case cases[] = {
      {BS_AUTOCHECKBOX, 1, kChange2, true, BS_AUTO3STATE, 2},
      {BS_CHECKBOX, 0, kChange2, true, BS_3STATE, 2},
      {BS_AUTO3STATE, 2, kChange2, true, BS_AUTO3STATE, 2},
      {BS_AUTO3STATE, 2, kChange1, true, BS_AUTOCHECKBOX, 1},
      {BS_3STATE, 2, kChange0, true, BS_CHECKBOX, 0},
      {BS_AUTOCHECKBOX, 0, kChange1, true, BS_AUTOCHECKBOX, 1},
      {BS_AUTOCHECKBOX, 1, kChange3, false, BS_AUTOCHECKBOX, 1},
      {BS_AUTO3STATE, 2, kChangeMinus1, false, BS_AUTO3STATE, 2},
      {BS_PUSHBUTTON, 0, kChange2, false, BS_PUSHBUTTON, 0},
      {BS_AUTORADIOBUTTON, 1, kChange2, false, BS_AUTORADIOBUTTON, 1},
      {BS_AUTO3STATE, 2, kDisable, true, BS_AUTOCHECKBOX, 0},
      {BS_3STATE, 1, kDisable, true, BS_CHECKBOX, 1},
      {BS_AUTOCHECKBOX, 1, kDisable, true, BS_AUTOCHECKBOX, 1},
      {BS_PUSHBUTTON, 0, kDisable, false, BS_PUSHBUTTON, 0},
  };
  CDlgControls dlg;
  user()
      .expectDialog(IDD_CONTROLS)
      .then([&](HWND d) {
        CButton* box = static_cast<CButton*>(CWnd::FromHandle(GetDlgItem(d, kBox)));
        for (const Case& c : cases) {
          // The case's index, taken from its distance to the array's start.
          SCOPED_TRACE(testing::Message() << "case #" << (&c - cases));
          // BS_LEFTTEXT is set again in every case, so the check after the call shows whether the
          // helper kept it.
          box->SetButtonStyle(c.kind | BS_LEFTTEXT);
          // The state is set after the style, because the state a box accepts depends on its kind.
          box->SetCheck(c.state);
          bool result = false;
          switch (c.call) {
            case kChange0:
              result = changeCheckStatus(*box, 0);
              break;
            case kChange1:
              result = changeCheckStatus(*box, 1);
              break;
            case kChange2:
              result = changeCheckStatus(*box, 2);
              break;
            case kChange3:
              result = changeCheckStatus(*box, 3);
              break;
            case kChangeMinus1:
              result = changeCheckStatus(*box, -1);
              break;
            case kDisable:
              result = disableTriState(*box);
              break;
          }
          EXPECT_EQ(result, c.result);
          EXPECT_EQ(box->GetButtonStyle(), c.kindAfter | BS_LEFTTEXT);
          EXPECT_EQ(box->GetCheck(), c.stateAfter);
          EXPECT_TRUE(box->GetStyle() & WS_TABSTOP);  // window style bits stay
        }
      })
      .click(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
}

// Uses the by-id helpers on the edit box, and then shows that an id with no control, or a null
// window, gives false or -1.
TEST_F(DialogControlsTest, ControlsByIdAndMissingIds) {
  CDlgControls dlg;
  user()
      .expectDialog(IDD_CONTROLS)
      .then([](HWND d) {
        CWnd* w = CWnd::FromHandle(d);
        const HWND edit = GetDlgItem(d, kEdit);
        const CRect before = rectOf(d, kEdit);  // (12, 208) 120 x 26

        EXPECT_TRUE(ShowOrHideCtrl(w, kEdit, false));
        EXPECT_FALSE(IsWindowVisible(edit));
        EXPECT_TRUE(ShowOrHideCtrl(w, kEdit, true));
        EXPECT_TRUE(IsWindowVisible(edit));
        EXPECT_TRUE(EnDisCtrl(w, kEdit, false));
        EXPECT_FALSE(IsWindowEnabled(edit));
        EXPECT_TRUE(EnDisCtrl(w, kEdit, true));
        EXPECT_TRUE(IsWindowEnabled(edit));

        // 26 is the height of the rectangle noted above.
        EXPECT_EQ(getCtrlHeight(w, kEdit), 26);
        // The numbers are changes, not sizes: width 120 + 30 = 150, height 26 - 6 = 20. The
        // top-left corner stays where it was.
        EXPECT_TRUE(resizeCtrl(w, kEdit, 30, -6));
        EXPECT_EQ(rectOf(d, kEdit), CRect(before.left, before.top, before.right + 30, before.bottom - 6));
        EXPECT_EQ(getCtrlHeight(w, kEdit), 20);
        EXPECT_TRUE(resizeCtrl(w, kEdit, -500, -500));  // no negative size
        // Width 150 - 500 and height 20 - 500 would be negative. The expected rectangle has zero
        // width and height at the same corner.
        EXPECT_EQ(rectOf(d, kEdit), CRect(before.left, before.top, before.left, before.top));

        // The tree is taken before the calls with the unknown id 4444 and the null window, and
        // compared after them.
        const std::wstring tree = ui::dumpWindowTree(d);
        EXPECT_FALSE(ShowOrHideCtrl(w, 4444, false));
        EXPECT_FALSE(EnDisCtrl(w, 4444, false));
        EXPECT_FALSE(resizeCtrl(w, 4444, 10, 10));
        EXPECT_EQ(getCtrlHeight(w, 4444), -1);
        EXPECT_FALSE(ShowOrHideCtrl(nullptr, kEdit, false));
        EXPECT_FALSE(EnDisCtrl(nullptr, kEdit, false));
        EXPECT_EQ(getCtrlHeight(nullptr, kEdit), -1);
        EXPECT_EQ(ui::dumpWindowTree(d), tree);  // nothing happened
      })
      .click(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST_F(DialogControlsTest, BoxesWithoutAWindowStayEmpty) {
  CComboBox combo;
  CListBox list;
  CButton box;
  EXPECT_EQ(FillCombo(combo, {L"a"}), 0);
  EXPECT_EQ(FillList(list, {L"a"}), 0);
  EXPECT_FALSE(disableTriState(box));
  EXPECT_FALSE(changeCheckStatus(box, 2));
}

// getDlgOwner is checked in three situations: with no main window, with only the main window, with
// a shown palette, and from inside a running modal dialog.
TEST_F(DialogControlsTest, CoreDialogsAreOwnedByTheInnermostModalElseTheActiveElseTheMainWindow) {
  // With no main window and nothing else open, there is no owner at all.
  ui::setMainWindow(nullptr);
  EXPECT_EQ(getDlgOwner(), nullptr);

  // "#32770" is the system dialog class. The window is created without WS_VISIBLE and is never
  // shown.
  const HWND main = CreateWindowExW(0, L"#32770", L"Main", WS_POPUP | WS_CAPTION, 0, 0, 800, 600, nullptr, 0);
  ui::setMainWindow(main);
  ASSERT_NE(getDlgOwner(), nullptr);
  EXPECT_EQ(getDlgOwner()->m_hWnd, main);  // never shown, so not active

  // The palette is owned by the main window. Showing it makes it the active window, and the check
  // below expects it to become the owner.
  const HWND palette = CreateWindowExW(0, L"#32770", L"Palette", WS_POPUP | WS_CAPTION, 0, 0, 200, 200, main, 0);
  ShowWindow(palette, SW_SHOW);
  EXPECT_EQ(getDlgOwner()->m_hWnd, palette);

  CDlgControls dlg;
  HWND running = nullptr;
  user()
      .expectDialog(IDD_CONTROLS)
      .then([&](HWND d) {
        // Kept so the check after DoModal can show this step really ran.
        running = d;
        CWnd* owner = getDlgOwner();
        // Inside the modal, the innermost modal is the dialog itself.
        EXPECT_EQ(owner != nullptr ? owner->m_hWnd : nullptr, d);
      })
      .click(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_NE(running, nullptr);
  EXPECT_EQ(getDlgOwner()->m_hWnd, main);  // the modal returned the activation to its owner
  // The main window setting is cleared so that later tests start with no main window.
  ui::setMainWindow(nullptr);
}

}  // namespace

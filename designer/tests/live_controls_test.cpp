// A description as live controls on a host dialog: where the windows go and of what kind, their
// values, the flex buttons, the Tab key, the picture behind them and the conversions.
#include <gtest/gtest.h>

#include <string>

#include "designer/tests/designer_fixture.h"
#include "designer/tests/picture_dialog.h"
#include "platform/cad/command_line.h"
#include "platform/hdcore/language_texts.h"
#include "platform/ui/paint.h"
#include "platform/win/text.h"

namespace designertest {
namespace {

// Builds descriptions as text for the live tests. ctrl writes one control's keys, page writes the
// count and a 400 x 300 picture, and rectOf reads a window's rectangle in dialog client
// coordinates.
class LiveControlsTest : public DesignerTest {
 protected:
  // One control's seven keys.
  static std::string ctrl(int i, int type, double l, double t, double r, double b, const std::string& contents,
                          const std::string& comboList = "") {
    // Each key ends with the control's index and starts with a letter for its kind: i for the
    // integer type, d for positions and s for texts.
    const std::string n = std::to_string(i);
    // std::to_string prints doubles with six decimals, so 0.25 is written as 0.250000.
    return "i type" + n + "=" + std::to_string(type) + "\nd topLeftX" + n + "=" + std::to_string(l) + "\nd topLeftY" +
           n + "=" + std::to_string(t) + "\nd bottomRightX" + n + "=" + std::to_string(r) + "\nd bottomRightY" + n +
           "=" + std::to_string(b) + "\ns contents" + n + "=" + contents + "\ns comboList" + n + "=" + comboList + "\n";
  }
  // Writes description "page" with its 400 x 300 picture.
  void page(int count, const std::string& controls) {
    // The count is written as given, not derived from the text, so callers keep it in step with
    // the ctrl blocks they pass.
    writeDescription("page", "i nrOfControls=" + std::to_string(count) + "\n" + controls);
    writePicture(L"page", 400, 300);
  }
  static CRect rectOf(HWND dlg, int id) {
    CRect r;
    ::GetWindowRect(::GetDlgItem(dlg, id), &r);
    CWnd::FromHandle(dlg)->ScreenToClient(&r);
    return r;
  }
};

TEST_F(LiveControlsTest, ControlsLandOnThePictureAsWindowsOfTheirKind) {
  page(4, ctrl(0, 2, 0.25, 0.5, 0.5, 0.6, "width") + ctrl(1, 3, 0.1, 0.1, 0.3, 0.16, "grade") +
              ctrl(2, 0, 0.6, 0.1, 0.9, 0.15, "Plate") + ctrl(3, 30, 0.6, 0.8, 0.7, 0.9, "edge", "G;;;"));
  struct Case {
    bool design;  // run mode: a combo box is as high as its list
  };
  // Each kind of window is checked in both modes. In design mode the variable edit is disabled,
  // while the label stays enabled.
  for (const Case& k : {Case{false}, Case{true}}) {
    PictureDialog dlg(pathOf(L"page"), k.design);
    user()
        .expectDialog(PictureDialog::IDD)
        .expectText(33000, L"width")
        .expectEnabled(33000, !k.design)
        .expectEnabled(33002)  // labels stay enabled
        .then([&](HWND d) {
          // Fractions 0.25, 0.5, 0.5 and 0.6 of 400 x 300 give (100, 150)-(200, 180).
          EXPECT_EQ(rectOf(d, 33000), CRect(100, 150, 200, 180));
          CRect dropped;
          ::SendMessage(::GetDlgItem(d, 33001), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
          EXPECT_EQ(rectOf(d, 33001).TopLeft(), CPoint(40, 30));
          if (k.design)
            EXPECT_LT(dropped.Height(), 200);
          else
            EXPECT_EQ(dropped.Height(), 200);
          EXPECT_TRUE(ui::isClass(::GetDlgItem(d, 33000), L"EDIT"));
          EXPECT_TRUE(ui::isClass(::GetDlgItem(d, 33001), L"COMBOBOX"));
          EXPECT_TRUE(ui::isClass(::GetDlgItem(d, 33002), L"STATIC"));
          const DWORD flex = CWnd::FromHandle(::GetDlgItem(d, 33003))->GetStyle();
          // The low word holds the button styles: a flex button is a push-like auto check box that
          // shows a vertically centred icon.
          EXPECT_EQ(flex & 0xFFFFu, static_cast<DWORD>(BS_AUTOCHECKBOX | BS_ICON | BS_VCENTER | BS_PUSHLIKE));
          // A nonzero image handle shows that the icon was actually set on the button.
          EXPECT_NE(::SendMessage(::GetDlgItem(d, 33003), BM_GETIMAGE, IMAGE_ICON, 0), 0);
          EXPECT_EQ(CWnd::FromHandle(::GetDlgItem(d, 33000))->GetExStyle() & WS_EX_CLIENTEDGE,
                    static_cast<DWORD>(WS_EX_CLIENTEDGE));
        })
        .click(IDCANCEL);
    dlg.DoModal();
  }
}

TEST_F(LiveControlsTest, ValuesAreReadAndSetByWindowIdAsEachTypeHoldsThem) {
  // The types used are 2 edit, 28 a combo holding an item index, 29 a check box whose state comes
  // from the list field, 25 a calculator button, 7 a drop-down list and 0 a label.
  page(6, ctrl(0, 2, 0.1, 0.1, 0.3, 0.15, "width") + ctrl(1, 28, 0.1, 0.2, 0.3, 0.25, "2") +
              ctrl(2, 29, 0.1, 0.3, 0.3, 0.35, "Stiffened", "1") +
              ctrl(3, 25, 0.1, 0.4, 0.3, 0.45, "Calc", "a;b;c;d;e") + ctrl(4, 7, 0.1, 0.5, 0.3, 0.55, "pattern") +
              ctrl(5, 0, 0.5, 0.5, 0.7, 0.55, "Label"));
  const Hd_String mixed = dialString(695);
  PictureDialog dlg(pathOf(L"page"), false);
  // value starts from (none), so an id that getCtrlValue leaves unset reads as (none). Its bool
  // result is ignored here.
  auto value = [&dlg](int id) {
    Hd_String v = L"(none)";
    dlg.data.getCtrlValue(id, v);
    return v.str();
  };
  user()
      .expectDialog(PictureDialog::IDD)
      .type(33000, L"12.5")
      .expectSelection(33001, 2)  // the cut combo shows its third fixed item
      .expectChecked(33002)
      .then([&](HWND) {
        EXPECT_EQ(value(33000), L"12.5");
        // The type-28 combo reports the selected item's index as text, matching the third item
        // shown.
        EXPECT_EQ(value(33001), L"2");
        EXPECT_EQ(value(33002), L"1");
        // Check boxes: the mixed text makes them three-state, numbers tick above 0.
        struct Check {
          Hd_String set;
          std::wstring reads;
          int state;
        };
        // The mixed text makes the box three-state and indeterminate. A number above 0 such as 0.5
        // ticks it and reads back as 1. -1 and text that is no number untick it and read as 0.
        for (const Check& c : {Check{mixed, mixed.str(), BST_INDETERMINATE}, Check{L"0.5", L"1", BST_CHECKED},
                               Check{L"-1", L"0", BST_UNCHECKED}, Check{L"abc", L"0", BST_UNCHECKED}}) {
          EXPECT_TRUE(dlg.data.setCtrlValue(33002, c.set));
          EXPECT_EQ(value(33002), c.reads) << c.set.str();
          const DWORD style = dlg.GetDlgItem(33002)->GetStyle();
          // The style switches in place between auto check box and auto three-state, and the
          // window stays visible.
          EXPECT_EQ(style & BS_TYPEMASK, c.state == BST_INDETERMINATE ? BS_AUTO3STATE : BS_AUTOCHECKBOX);
          EXPECT_TRUE((style & WS_VISIBLE) != 0);
        }
        // Calculator buttons take no value.
        EXPECT_TRUE(dlg.data.setCtrlValue(33003, L"99"));
        EXPECT_EQ(value(33003), L"Calc");
        // A drop-down list without a selection reads as nothing; a value that is no item becomes one.
        EXPECT_EQ(value(33004), L"(none)");
        EXPECT_TRUE(dlg.data.setCtrlValue(33004, L"4 M20"));
        EXPECT_EQ(value(33004), L"4 M20");
        // A number selects by index, so 3 picks the fourth item, as the selection check after this
        // step confirms.
        EXPECT_TRUE(dlg.data.setCtrlValue(33001, L"3"));
        EXPECT_EQ(value(33001), L"3");
        // The edit's new text and its read-only switch below are checked on the window after this
        // step, where read-only shows as disabled.
        EXPECT_TRUE(dlg.data.setCtrlValue(33000, L"7"));
        // Only edits and combos of variables switch read-only; unknown ids fail.
        EXPECT_FALSE(dlg.data.setCtrlReadOnly(33005, true));
        EXPECT_TRUE(dlg.data.setCtrlReadOnly(33000, true));
        EXPECT_FALSE(dlg.data.setCtrlValue(34000, L"x"));
        Hd_String unknown;
        // Id 0 is outside the ids the dialog was given, so reading fails.
        EXPECT_FALSE(dlg.data.getCtrlValue(0, unknown));
      })
      .expectText(33000, L"7")
      .expectEnabled(33000, false)
      .expectSelection(33001, 3)
      .click(IDCANCEL);
  dlg.DoModal();
}

TEST_F(LiveControlsTest, ComboItemsComeFromTheirFileAndTheValueIsChosenIgnoringCase) {
  // The first list is named relative to the library, the second by its absolute path.
  library().write("Dialog Templates/Lists/grades.txt", "S235\nS275\nS355\n");
  library().write("abs/bolts.txt", "M16\nM20\n");
  const std::string absolute = win::toUtf8(library().win(L"abs\\bolts.txt"));
  std::string escaped;
  // Backslashes are doubled, because the description stores them escaped, as the relative path
  // shows.
  for (char ch : absolute) escaped += ch == '\\' ? std::string("\\\\") : std::string(1, ch);
  // s275 matches the item S275 despite case, so index 1 is selected and the item's spelling is
  // shown. S460 is no item, so it stays as written with no selection.
  page(3, ctrl(0, 3, 0.1, 0.1, 0.3, 0.16, "s275", "Dialog Templates\\\\Lists\\\\grades.txt") +
              ctrl(1, 3, 0.1, 0.3, 0.3, 0.36, "S460", "Dialog Templates\\\\Lists\\\\grades.txt") +
              ctrl(2, 16, 0.1, 0.5, 0.3, 0.56, "M20", escaped));
  PictureDialog dlg(pathOf(L"page"), false);
  user()
      .expectDialog(PictureDialog::IDD)
      .expectSelection(33000, 1)
      .expectText(33000, L"S275")
      .expectSelection(33001, -1)  // no such item: the text is shown as it is
      .expectText(33001, L"S460")
      .expectSelection(33002, 1)
      .choose(33000, L"S355")
      .then([&](HWND) {
        Hd_String value;
        EXPECT_TRUE(dlg.data.getCtrlValue(33000, value));
        EXPECT_EQ(value, L"S355");
      })
      .click(IDCANCEL);
  dlg.DoModal();
}

TEST_F(LiveControlsTest, TabMovesThroughTheSortedControlsAndSaysWhenToLeave) {
  // Tab order: 33001 (top row, left), 33000 (top row, right), 33002 (next row); the label is out.
  page(4, ctrl(0, 2, 0.5, 0.10, 0.7, 0.15, "b") + ctrl(1, 2, 0.1, 0.12, 0.3, 0.20, "a") +
              ctrl(2, 2, 0.3, 0.16, 0.5, 0.20, "c") + ctrl(3, 0, 0.0, 0.0, 0.2, 0.05, "Label"));
  PictureDialog dlg(pathOf(L"page"), false);
  user()
      .expectDialog(PictureDialog::IDD)
      .then([&](HWND) {
        // Controls 1 and 0 share the top row and are ordered by left edge, 2 starts the next row,
        // and the label gets no place.
        EXPECT_EQ(dlg.data.getControl(1)->tabOrder, 1);
        EXPECT_EQ(dlg.data.getControl(0)->tabOrder, 2);
        EXPECT_EQ(dlg.data.getControl(2)->tabOrder, 3);
        EXPECT_EQ(dlg.data.getControl(3)->tabOrder, 0);
      })
      .focus(33001)
      .key(VK_TAB)
      .expectFocus(33000)
      .then([&](HWND) {
        // Tab between controls is handled by the description. At the last control the answer is
        // tmhLeaveForward. PictureDialog swallows every answer but tmhNotHandled, so focus stays.
        // Shift+Tab walks back and leaves backward from the first control.
        EXPECT_EQ(dlg.lastTab, tmhHandled);
        // The edit reached has all of its text selected.
        EXPECT_EQ(::SendMessage(::GetDlgItem(dlg.GetSafeHwnd(), 33000), EM_GETSEL, 0, 0), MAKELONG(0, 1));
      })
      .key(VK_TAB)
      .expectFocus(33002)
      .key(VK_TAB)
      .expectFocus(33002)
      .then([&](HWND) { EXPECT_EQ(dlg.lastTab, tmhLeaveForward); })
      .key(VK_TAB, ui::kShift)
      .expectFocus(33000)
      .key(VK_TAB, ui::kShift)
      .key(VK_TAB, ui::kShift)
      .expectFocus(33001)
      .then([&](HWND) { EXPECT_EQ(dlg.lastTab, tmhLeaveBackward); })
      .click(IDCANCEL);
  dlg.DoModal();
}

TEST_F(LiveControlsTest, FlexButtonsAreFoundByGroupAndTakeTheirStatus) {
  // The group name is the first field of the list text, and e2's third field marks it. Group names
  // compare without regard to case, so Edges and edges form one group.
  page(4, ctrl(0, 30, 0.1, 0.1, 0.2, 0.2, "e1", "Edges;;;") + ctrl(1, 30, 0.3, 0.1, 0.4, 0.2, "e2", "edges;;x;") +
              ctrl(2, 30, 0.5, 0.1, 0.6, 0.2, "e3", "Edges;;;") + ctrl(3, 30, 0.7, 0.1, 0.8, 0.2, "o", "Other;;;"));
  PictureDialog dlg(pathOf(L"page"), false);
  user()
      .expectDialog(PictureDialog::IDD)
      .then([&](HWND) {
        Hd_Array<int> all;
        Hd_Array<int> marked;
        EXPECT_TRUE(dlg.data.getFlexBtnsInGroup(L"EDGES", all, marked));
        // The results are control indices, not window ids.
        EXPECT_EQ(all, (Hd_Array<int>{0, 1, 2}));
        EXPECT_EQ(marked, (Hd_Array<int>{1}));
        // An empty group name succeeds and yields no buttons.
        EXPECT_TRUE(dlg.data.getFlexBtnsInGroup(L"", all, marked));
        EXPECT_TRUE(all.isEmpty());
        Hd_StringArray groups;
        dlg.data.getFlexBtnsGroups(groups);
        // Each group is listed once, in the spelling met first.
        EXPECT_EQ(groups, (Hd_StringArray{L"Edges", L"Other"}));
        EXPECT_TRUE(dlg.data.setFlexBtnStatus(L"Edges", L"e3", 1));
        EXPECT_TRUE(dlg.data.setFlexBtnStatus(L"Edges", L"e1", 2));  // 2 is set as 0
        // o belongs to Other, so it is not found in Edges.
        EXPECT_FALSE(dlg.data.setFlexBtnStatus(L"Edges", L"o", 1));
        Hd_String group;
        Hd_String name;
        EXPECT_TRUE(dlg.data.getFlexBtnGroupName(33003, group, name));
        EXPECT_EQ(group, L"Other");
        EXPECT_EQ(name, L"o");
        // Hiding also matches the group name without regard to case.
        EXPECT_TRUE(dlg.data.hideAllFlexBtns(L"other"));
      })
      .expectChecked(33002, BST_CHECKED)
      .expectChecked(33000, BST_UNCHECKED)
      .expectVisible(33003, false)
      .click(33001)  // a person ticks one
      .then([&](HWND) {
        // The index overload reads the state the click left, so the tick gives 1.
        int status = -1;
        EXPECT_TRUE(dlg.data.getFlexBtnStatus(1, status));
        EXPECT_EQ(status, 1);
      })
      .click(IDCANCEL);
  dlg.DoModal();
}

TEST_F(LiveControlsTest, ControlsPastTheIdRangeAreNotDrawnAndASecondDrawingReplacesTheFirst) {
  std::string controls;
  // Creates 101 controls against the 100 ids, 33000 to 33099, that the dialog was given.
  for (int i = 0; i < 101; ++i) controls += ctrl(i, 2, 0.0, 0.0, 0.01, 0.01, "v" + std::to_string(i));
  page(101, controls);
  PictureDialog dlg(pathOf(L"page"), false);
  user()
      .expectDialog(PictureDialog::IDD)
      .then([&](HWND d) {
        EXPECT_EQ(dlg.data.getControl(99)->resourceId, 33099);
        // The control past the range keeps resource id 0 and gets no window. An error naming its
        // contents goes to the command line.
        EXPECT_EQ(dlg.data.getControl(100)->resourceId, 0);
        EXPECT_NE(cad::commandLineText().find(L"*Error* No window id left for control v100"), std::wstring::npos);
        EXPECT_EQ(::GetDlgItem(d, 0), nullptr);
        // Drawing again replaces the windows rather than adding a second set. One window is left
        // per id, 100 controls plus Close.
        dlg.data.redrawAllControls();
        int windows = 0;
        for (HWND child : ui::childWindows(d)) windows += ::GetDlgCtrlID(child) == 33005 ? 1 : 0;
        EXPECT_EQ(windows, 1);
        EXPECT_EQ(ui::childWindows(d).size(), 101u);  // 100 controls and the Close button
      })
      .click(IDCANCEL);
  dlg.DoModal();
}

TEST_F(LiveControlsTest, WhiteOfThePictureShowsTheButtonFaceInDesignMode) {
  page(0, "");
  PictureDialog dlg(pathOf(L"page"), true);
  user()
      .expectDialog(PictureDialog::IDD)
      .then([&](HWND d) {
        // In design mode the host skips the default erase. The picture's white then shows as the
        // button face colour, while its black and grey stay.
        const ui::Image& picture = ui::paintWindow(d);
        // Client origin (5, 20) in the window picture; the page's picture is white with a black
        // frame and a grey band across the middle.
        EXPECT_EQ(picture.at(5 + 50, 20 + 50), GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(picture.at(5 + 0, 20 + 10), 0u);
        EXPECT_EQ(picture.at(5 + 50, 20 + 150), 0x808080u);
      })
      .click(IDCANCEL);
  dlg.DoModal();
}

TEST_F(LiveControlsTest, PositionsConvertThroughThePictureSizeAndNeedAPicture) {
  // With no picture read, setters refuse, getters return 0 and addNewControl adds nothing.
  Hd_DlgDesignerData none;
  Hd_DesignerControl c;
  c.bottomRightY = 0.5;
  EXPECT_FALSE(none.setHeight(c, 10));
  EXPECT_FALSE(none.setTopLeftX(c, 10));
  EXPECT_EQ(c.topLeftY, 0.0);
  EXPECT_EQ(none.getBottomRightY(c), 0.0);
  EXPECT_FALSE(none.addNewControl(ctVarEdit));
  EXPECT_EQ(none.getNrControls(), 0);

  page(0, "");
  Hd_DlgDesignerData data;
  ASSERT_TRUE(data.readFromFile(pathOf(L"page"), true));
  c.topLeftY = 0.3;                    // 90 px
  c.bottomRightY = 0.4;                // 120 px
  EXPECT_TRUE(data.setHeight(c, 10));  // the bottom stays
  // Getters answer in pixels. With the bottom at 120, height 10 puts the top at 110.
  EXPECT_DOUBLE_EQ(data.getTopLeftY(c), 110.0);
  EXPECT_DOUBLE_EQ(data.getBottomRightY(c), 120.0);
  c.topLeftX = 0.25;
  EXPECT_TRUE(data.setWidth(c, 40));  // the left edge stays
  // Left 0.25 of 400 is 100, so width 40 puts the right edge at 140.
  EXPECT_DOUBLE_EQ(data.getBottomRightX(c), 140.0);
  EXPECT_DOUBLE_EQ(data.getWidth(c), 40.0);
  // true converts along the 400-pixel width (100 / 400 = 0.25) and false along the 300-pixel
  // height (0.5 * 300 = 150).
  EXPECT_DOUBLE_EQ(data.pixelsToFactor(true, 100), 0.25);
  EXPECT_DOUBLE_EQ(data.factorToPixels(false, 0.5), 150.0);
}

}  // namespace
}  // namespace designertest

// The layout of a description: the tab order from positions, and the designer's commands on the
// controls selected with the mouse (copy, delete, align bottoms, side by side, width and height).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "components/hd_dlg_prompt_string.h"
#include "designer/tests/designer_fixture.h"
#include "designer/tests/picture_dialog.h"
#include "platform/cad/command_line.h"

namespace designertest {
namespace {

// Tests how a designer description lays out its controls: the tab order sortAllControls derives
// from positions, the text printPositions writes, and the selection commands run on a live
// PictureDialog in design mode. The helper at builds a control from picture fractions, so tests
// can append controls without a file. The command tests write four edits on a 400 x 300 picture,
// queue clicks on the scripted user and check stored and window rectangles in pixels inside then
// steps. Nothing runs until DoModal, and each script ends with Cancel so DoModal returns.
Hd_DesignerControl at(Hd_ControlType type, double l, double t, double r, double b, const wchar_t* contents = L"c") {
  Hd_DesignerControl c;
  c.type = type;
  c.topLeftX = l;
  c.topLeftY = t;
  c.bottomRightX = r;
  c.bottomRightY = b;
  c.contents = contents;
  return c;
}

// The expected values put controls 1 and 0 in one row, ordered by left edge (0.1 before 0.5,
// giving 1 and 2). Control 2's top 0.16 lies below control 0's bottom 0.15, so it comes next with
// 3. The label and the read-only edit get 0.
TEST(TabOrderTest, RowsRunTopToBottomAndLeftToRightInsideARow) {
  Hd_DlgDesignerData data;
  data.append(at(ctVarEdit, 0.5, 0.10, 0.6, 0.15));
  data.append(at(ctVarEdit, 0.1, 0.12, 0.2, 0.20));
  data.append(at(ctVarEdit, 0.3, 0.16, 0.4, 0.20));
  data.append(at(ctLabel, 0.0, 0.0, 0.1, 0.05));
  data.append(at(ctVarEdit, 0.0, 0.5, 0.1, 0.55));
  data.getControlWrite(3)->tabOrder = 7;  // stale positions do not survive a sort
  data.getControlWrite(4)->tabOrder = 2;
  data.getControlWrite(4)->readOnly = true;
  data.sortAllControls();
  const int expected[] = {2, 1, 3, 0, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(data.getControl(i)->tabOrder, expected[i]) << i;

  data.getControlWrite(4)->readOnly = false;  // it comes back into the sequence
  data.sortAllControls();
  // Once editable, the bottom edit follows the three others with 4, while the label still gets no
  // place.
  EXPECT_EQ(data.getControl(4)->tabOrder, 4);
}

// Controls 1 and 3 have identical rectangles and keep list order. The edit with a NaN left edge
// still sorts by its top 0.3 and the edit at top 150 follows it. The edit with a NaN top and
// bottom ends last. NaN comparisons must not keep the sort from ending.
TEST(TabOrderTest, EqualLeftEdgesKeepListOrderAndNoPositionHangsTheSort) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Hd_DlgDesignerData data;
  data.append(at(ctVarEdit, 0.2, 150.0, 0.3, 151.0));  // far below the picture
  data.append(at(ctVarEdit, 0.2, 0.1, 0.3, 0.2));
  data.append(at(ctVarEdit, 0.2, nan, 0.3, nan));
  data.append(at(ctVarEdit, 0.2, 0.1, 0.3, 0.2));
  data.append(at(ctVarEdit, nan, 0.3, 0.3, 0.4));
  data.sortAllControls();  // must end
  EXPECT_EQ(data.getControl(1)->tabOrder, 1);
  EXPECT_EQ(data.getControl(3)->tabOrder, 2);
  EXPECT_EQ(data.getControl(4)->tabOrder, 3);
  EXPECT_EQ(data.getControl(0)->tabOrder, 4);
  EXPECT_EQ(data.getControl(2)->tabOrder, 5);
}

// Clearing first leaves only this call's text to compare. Each edge prints with six decimals, left
// and right on one line and top and bottom on the next, between lines naming the contents.
TEST(TabOrderTest, PrintPositionsWritesTheStoredFractions) {
  cad::clearCommandLine();
  Hd_DlgDesignerData data;
  data.append(at(ctVarEdit, 0.25, 0.5, 0.5, 0.75, L"width"));
  data.printPositions();
  EXPECT_EQ(cad::commandLineText(),
            L"**** Control width ****\nLeft: 0.250000 - Right: 0.500000\nTop: 0.500000 - Bottom: 0.750000\n********\n");
}

// Commands on a design-mode page of four edits on a 400 x 300 picture:
//   33000 at (40, 30)-(100, 48)    33001 at (160, 60)-(220, 90)
//   33002 at (280, 30)-(340, 45)   33003 at (40, 150)-(100, 168)
class LayoutCommandTest : public DesignerTest {
 protected:
  void SetUp() override {
    DesignerTest::SetUp();
    // Each control gets its type, four edge fractions and contents. On the 400 x 300 picture,
    // 33000's fractions 0.1, 0.1, 0.25 and 0.16 become the 40, 30, 100 and 48 pixels listed above.
    writeDescription(
        "page",
        "i nrOfControls=4\n"
        "i type0=2\nd topLeftX0=0.1\nd topLeftY0=0.1\nd bottomRightX0=0.25\nd bottomRightY0=0.16\ns contents0=a\n"
        "i type1=2\nd topLeftX1=0.4\nd topLeftY1=0.2\nd bottomRightX1=0.55\nd bottomRightY1=0.3\ns contents1=b\n"
        "i type2=2\nd topLeftX2=0.7\nd topLeftY2=0.1\nd bottomRightX2=0.85\nd bottomRightY2=0.15\ns contents2=c\n"
        "i type3=2\nd topLeftX3=0.1\nd topLeftY3=0.5\nd bottomRightX3=0.25\nd bottomRightY3=0.56\ns contents3=d\n");
    writePicture(L"page", 400, 300);
  }
  // Clicks at a point of the page with the modifiers held.
  static void clickAt(ui::Steps& steps, POINT p, unsigned modifiers) {
    steps.mouseDownAt(p, modifiers).mouseUpAt(p, modifiers);
  }
  // Pixel rectangle of a control from its stored fractions.
  static CRect stored(const Hd_DlgDesignerData& data, int index) { return data.pixelRect(*data.getControl(index)); }
  // Reads where the live window actually sits, converted from screen to dialog client coordinates
  // so it compares directly with stored().
  static CRect window(HWND dlg, int id) {
    CRect r;
    ::GetWindowRect(::GetDlgItem(dlg, id), &r);
    CWnd::FromHandle(dlg)->ScreenToClient(&r);
    return r;
  }
  static std::vector<int> selection(const Hd_DlgDesignerData& data) { return data.getTracker()->getSelectedIds(); }
};

TEST_F(LayoutCommandTest, CopyPlacesCopiesTwentyPixelsDownRightAndSelectsThem) {
  PictureDialog dlg(pathOf(L"page"), true);
  auto& steps = user().expectDialog(PictureDialog::IDD);
  // (50, 40) lies inside 33000 and (170, 70) inside 33001. Shift adds the second control to the
  // selection instead of replacing it.
  clickAt(steps, {50, 40}, ui::kNoModifiers);
  clickAt(steps, {170, 70}, ui::kShift);
  steps
      .then([&](HWND d) {
        EXPECT_EQ(selection(dlg.data), (std::vector<int>{33000, 33001}));
        dlg.data.copyCurCtrls();
        ASSERT_EQ(dlg.data.getNrControls(), 6);
        // Copies are appended after the four originals with the next ids and are shifted 20 pixels
        // on both axes: 33000's (40, 30)-(100, 48) becomes (60, 50)-(120, 68).
        EXPECT_EQ(dlg.data.getControl(4)->resourceId, 33004);
        EXPECT_EQ(dlg.data.getControl(5)->resourceId, 33005);
        EXPECT_EQ(stored(dlg.data, 4), CRect(60, 50, 120, 68));
        EXPECT_EQ(stored(dlg.data, 5), CRect(180, 80, 240, 110));
        EXPECT_EQ(window(d, 33005), CRect(180, 80, 240, 110));
        EXPECT_EQ(dlg.data.getControl(5)->contents, L"b");
        EXPECT_EQ(selection(dlg.data), (std::vector<int>{33004, 33005}));
      })
      .click(IDCANCEL);
  dlg.DoModal();
}

TEST_F(LayoutCommandTest, DeleteRemovesEverySelectedControl) {
  PictureDialog dlg(pathOf(L"page"), true);
  auto& steps = user().expectDialog(PictureDialog::IDD);
  clickAt(steps, {50, 40}, ui::kNoModifiers);
  clickAt(steps, {170, 70}, ui::kShift);
  // Ctrl also adds to the selection. (290, 40) is inside 33002, so three of the four edits are
  // selected.
  clickAt(steps, {290, 40}, ui::kCtrl);
  steps
      .then([&](HWND d) {
        EXPECT_TRUE(dlg.data.removeCurControls());
        ASSERT_EQ(dlg.data.getNrControls(), 1);
        EXPECT_EQ(dlg.data.getControl(0)->contents, L"d");
        // The removed windows are destroyed, while 33003 keeps its id rather than being
        // renumbered.
        EXPECT_EQ(::GetDlgItem(d, 33000), nullptr);
        EXPECT_EQ(::GetDlgItem(d, 33002), nullptr);
        EXPECT_NE(::GetDlgItem(d, 33003), nullptr);
        EXPECT_TRUE(selection(dlg.data).empty());
      })
      .click(IDCANCEL);
  dlg.DoModal();
}

TEST_F(LayoutCommandTest, AlignBottomsKeepsHeightsAndSideBySideNeedsExactlyTwo) {
  PictureDialog dlg(pathOf(L"page"), true);
  auto& steps = user().expectDialog(PictureDialog::IDD);
  clickAt(steps, {170, 70}, ui::kNoModifiers);
  clickAt(steps, {50, 40}, ui::kShift);
  clickAt(steps, {290, 40}, ui::kShift);
  steps.then([&](HWND) {
    const Hd_DesignerControl before = *dlg.data.getControl(1);
    EXPECT_FALSE(dlg.data.stickRightCurCtrls());  // three selected: nothing changes
    EXPECT_EQ(dlg.data.getControl(1)->topLeftX, before.topLeftX);
    EXPECT_EQ(dlg.data.getControl(1)->bottomRightY, before.bottomRightY);

    // The anchor is the leftmost (33000, bottom 48); the others keep their heights.
    EXPECT_TRUE(dlg.data.outlineCurCtrls());
    // The anchor stays put. 33001 is 30 high, so its bottom moves to 48 and its top to 48 - 30 =
    // 18. 33002 is 15 high and gets top 33.
    EXPECT_EQ(stored(dlg.data, 0), CRect(40, 30, 100, 48));
    EXPECT_EQ(stored(dlg.data, 1), CRect(160, 18, 220, 48));
    EXPECT_EQ(stored(dlg.data, 2), CRect(280, 33, 340, 48));
    EXPECT_EQ(selection(dlg.data).size(), 3u);
  });
  clickAt(steps, {200, 250}, ui::kNoModifiers);  // free ground: nothing selected
  clickAt(steps, {300, 40}, ui::kNoModifiers);   // 33002 alone
  clickAt(steps, {50, 160}, ui::kShift);         // and 33003, the leftmost
  steps
      .then([&](HWND d) {
        // The order follows the clicks, yet 33003, the leftmost at 40, is the control the other is
        // placed against.
        EXPECT_EQ(selection(dlg.data), (std::vector<int>{33002, 33003}));
        EXPECT_TRUE(dlg.data.stickRightCurCtrls());
        // 33002 keeps its width 60 and takes 33003's top and bottom, right of it.
        EXPECT_EQ(stored(dlg.data, 2), CRect(100, 150, 160, 168));
        EXPECT_EQ(window(d, 33002), CRect(100, 150, 160, 168));
        EXPECT_EQ(stored(dlg.data, 3), CRect(40, 150, 100, 168));
      })
      .click(IDCANCEL);
  dlg.DoModal();
}

TEST_F(LayoutCommandTest, WidthAndHeightComeFromThePromptAndKeepTheTopLeftCorner) {
  struct Case {
    bool width;
    const wchar_t* typed;  // nullptr: the prompt is cancelled
    CRect first;           // 33000 afterwards
    CRect second;          // 33001 afterwards
  };
  // The heights are 18 and 30. Height 18 leaves 33000 alone and gives 33001 (160, 60)-(220, 78).
  // Width 44 gives right edges 40 + 44 = 84 and 160 + 44 = 204. A cancelled prompt, text that is
  // no number, a negative size and zero leave both unchanged.
  const Case cases[] = {
      {false, L"18", CRect(40, 30, 100, 48), CRect(160, 60, 220, 78)},
      {true, L"44", CRect(40, 30, 84, 48), CRect(160, 60, 204, 90)},
      {false, nullptr, CRect(40, 30, 100, 48), CRect(160, 60, 220, 90)},
      {false, L"abc", CRect(40, 30, 100, 48), CRect(160, 60, 220, 90)},
      {true, L"-5", CRect(40, 30, 100, 48), CRect(160, 60, 220, 90)},
      {true, L"0", CRect(40, 30, 100, 48), CRect(160, 60, 220, 90)},
  };
  for (const Case& k : cases) {
    PictureDialog dlg(pathOf(L"page"), true);
    auto& steps = user().expectDialog(PictureDialog::IDD);
    clickAt(steps, {50, 40}, ui::kNoModifiers);
    clickAt(steps, {170, 70}, ui::kShift);
    // Starts true so that a false result from changeCtrlSize shows in the check after DoModal.
    bool changed = true;
    // changeCtrlSize opens the size prompt from inside this step. The script registered below
    // answers it, because it is queued before DoModal starts.
    steps.then([&](HWND) { changed = dlg.data.changeCtrlSize(k.width); })
        .then([&](HWND d) {
          EXPECT_EQ(stored(dlg.data, 0), k.first) << (k.typed ? k.typed : L"cancel");
          EXPECT_EQ(stored(dlg.data, 1), k.second) << (k.typed ? k.typed : L"cancel");
          EXPECT_EQ(window(d, 33001), k.second);
          EXPECT_EQ(selection(dlg.data), (std::vector<int>{33000, 33001}));
        })
        .click(IDCANCEL);
    auto& prompt = user()
                       .expectDialog(Hd_DlgPromptString::IDD)
                       .expectText(Hd_DlgPromptString::kEditId, k.width ? L"30" : L"18")
                       .expectText(Hd_DlgPromptString::kPromptId, k.width ? L"Width in pixels:" : L"Height in pixels:");
    if (k.typed != nullptr)
      prompt.type(Hd_DlgPromptString::kEditId, k.typed).click(IDOK);
    else
      prompt.click(IDCANCEL);
    dlg.DoModal();
    // Only the two accepted numbers count as a change. 18 does because 33001's height moves even
    // though 33000's does not.
    const bool typedNumber = k.typed != nullptr && (std::wstring(k.typed) == L"18" || std::wstring(k.typed) == L"44");
    EXPECT_EQ(changed, typedNumber);
  }
}

// Without a dialog, the index overload changes one stored control directly. 18 is 33000's own
// height, so it is accepted and nothing moves. Zero, NaN and index 9 (only four controls exist)
// are refused.
TEST_F(LayoutCommandTest, OneControlsSizeTakesOnlyASizeAboveZero) {
  Hd_DlgDesignerData data;
  ASSERT_TRUE(data.readFromFile(pathOf(L"page"), true));
  EXPECT_TRUE(data.changeCtrlSize(0, false, 18));
  EXPECT_EQ(stored(data, 0), CRect(40, 30, 100, 48));
  EXPECT_FALSE(data.changeCtrlSize(0, true, 0));
  EXPECT_FALSE(data.changeCtrlSize(0, true, std::nan("")));
  EXPECT_FALSE(data.changeCtrlSize(9, true, 10));
  EXPECT_EQ(stored(data, 0), CRect(40, 30, 100, 48));
}

}  // namespace
}  // namespace designertest

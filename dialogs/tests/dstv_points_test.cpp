// The DSTV point dialogs, driven by the scripted user: the group dialog on the library's points
// folder and the point editor.
#include <gtest/gtest.h>

#include <string>

#include "components/hd_dlg_prompt_string.h"
#include "dialogs/dstv_points_dialogs.h"
#include "module/testing/module_test.h"
#include "platform/hdcore/tests/printers.h"
#include "platform/ui/render/render.h"
#include "platform/ui/render/testing/golden_picture.h"
#include "platform/ui/ui.h"

namespace {

using E = CDlgEditDstvPoints;
using G = CDlgSelectDstvPointsFile;
using P = Hd_DlgPromptString;
using Points = Hd_Array<Hd_DstvPointInfo>;

// Builds a named point with the extent, intersection, plate-selection and full-hole settings all
// set. extent turns one selection kind on and the opposite value goes to the other kind, so
// exactly one of them is on.
Hd_DstvPointInfo point(const wchar_t* name, bool extent) {
  Hd_DstvPointInfo p;
  p.setName(name);
  p.setSelectGeomExtent(extent, 1, 3);
  p.setSelectIntersGeom(!extent, false, 2);
  p.setPlateSelection(3, 1, 25);
  // The 9.5 here is the drill radius that EditWritesTheEditedPointsBackOnOk expects to read back
  // as 0 after a non-number is typed.
  p.setDrillFullHole(true, false, 9.5);
  return p;
}

class DstvPointsTest : public wktest::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    // Every test starts from two groups: Weld, holding one point, and Marks, holding none. An
    // ASSERT in SetUp stops the test if either write fails.
    ASSERT_TRUE(store_.writeToFile(L"Weld", {point(L"Corner", true)}));
    ASSERT_TRUE(store_.writeToFile(L"Marks", {}));
  }
  // Returns the raw bytes of a group's file, so a test can compare a file byte for byte before and
  // after a dialog has run.
  std::string groupFile(const std::string& name) const { return library().read("DSTV Points/" + name + ".dat"); }
  bool exists(const std::string& name) const {
    return std::filesystem::exists(library().host() / "DSTV Points" / (name + ".dat"));
  }
  // The check marks of the group list.
  static std::vector<bool> checks(HWND d) {
    // The cast relies on the dialog making kGroups a CCheckComboBox. The marks come back in list
    // order, which the tests read as Marks first, then Weld.
    auto* box = static_cast<CCheckComboBox*>(CWnd::FromHandle(GetDlgItem(d, G::kGroups)));
    std::vector<bool> marks;
    for (int i = 0; i < box->GetCount(); ++i) marks.push_back(box->GetCheck(i) != FALSE);
    return marks;
  }
  // Queues the next prompt dialog. Its prompt must show the text for promptKeyText, then name is
  // typed and OK is clicked. Queued dialogs are answered in the order the code under test opens
  // them.
  void answerName(int promptKeyText, const std::wstring& name) {
    user().expectDialog(P::IDD).expectText(P::kPromptId, dialString(promptKeyText).str()).type(P::kEditId, name).click(IDOK);
  }
  // Used to write groups in SetUp and to read files and the group in use after a dialog closes.
  DlgDstvPoints store_;
};

// The dialog opens with row 0 selected while the mark sits on Weld, the group in use. Choosing
// Marks only moves the selection, and Take into use moves the mark. Cancel is hidden, so OK is the
// only way out.
TEST_F(DstvPointsTest, TheGroupInUseIsCheckedAndTakingAnotherChecksExactlyThatOne) {
  ASSERT_TRUE(store_.setStandardDstvPointsFile(L"Weld"));
  user()
      .expectDialog(G::IDD)
      .expectSelection(G::kGroups, 0)
      .then([](HWND d) { EXPECT_EQ(checks(d), (std::vector<bool>{false, true})) << "Marks, Weld"; })
      .choose(G::kGroups, L"Marks")
      .then([](HWND d) { EXPECT_EQ(checks(d), (std::vector<bool>{false, true})) << "choosing only selects"; })
      .click(G::kTakeIntoUse)
      .then([](HWND d) { EXPECT_EQ(checks(d), (std::vector<bool>{true, false})); })
      .expectVisible(IDCANCEL, false)
      .click(IDOK);
  // Runs the group dialog modally, and the queued steps above play out inside this call.
  StartDSTVPointsDlg();
  Hd_String inUse;
  store_.getStandardDstvPointsFile(inUse);
  // The group was set as Weld without an extension, but the name stored for the chosen group comes
  // back with .dat added.
  EXPECT_EQ(inUse, Hd_String(L"Marks.dat"));
}

TEST_F(DstvPointsTest, ANewGroupIsAnEmptyFileAndNamesOfOtherGroupsOrInvalidNamesAreRefused) {
  // Kept so the test can prove that refusing a duplicate name leaves Weld's file untouched.
  const std::string weld = groupFile("Weld");
  user()
      .expectDialog(G::IDD)
      .click(G::kNew)  // "weld" is the group "Weld": refused, nothing written
      .click(G::kNew)  // an invalid name is asked again
      .then([](HWND d) {
        // Three rows after the two New clicks: Marks, Weld and the new Bolts. The refused names
        // add no rows.
        auto* box = static_cast<CComboBox*>(CWnd::FromHandle(GetDlgItem(d, G::kGroups)));
        EXPECT_EQ(box->GetCount(), 3);
      })
      .click(IDOK);
  // The first New gets weld, which matches Weld in all but case and draws the exclamation box. The
  // second New gets a name that climbs out of the folder; it is refused and asked again, and Bolts
  // is then accepted.
  answerName(864, L"weld");
  user().expectMessageBox()
      .withText(L"A point group with this name exists already.\nChoose another name.")
      .withCaption(L"DSTV point group")
      .withIcon(MB_ICONEXCLAMATION);
  answerName(864, L"..\\Outside");
  user().expectMessageBox().withIcon(MB_ICONEXCLAMATION);
  answerName(864, L"Bolts");
  StartDSTVPointsDlg();
  EXPECT_EQ(groupFile("Weld"), weld);
  EXPECT_FALSE(exists("weld"));
  // The climbing name must not create a file in the library root, one level above the points
  // folder.
  EXPECT_FALSE(std::filesystem::exists(library().host() / "Outside.dat"));
  EXPECT_TRUE(exists("Bolts"));
  // A new group is an empty file, and reading it still succeeds. The array starts with one point
  // to prove that reading clears it.
  EXPECT_EQ(groupFile("Bolts"), "");
  Points points{point(L"x", true)};
  EXPECT_TRUE(store_.readFromFile(L"Bolts", points));
  EXPECT_TRUE(points.isEmpty());
}

// Deleting Weld moves the selection to the remaining row, and deleting Marks leaves -1. With
// nothing selected, Delete, Edit and Take into use do nothing, so no file with an empty name
// appears.
TEST_F(DstvPointsTest, DeleteRemovesTheSelectedGroupAndTheSelectionStaysInTheList) {
  user()
      .expectDialog(G::IDD)
      .choose(G::kGroups, L"Weld")
      .click(G::kDelete)
      .expectSelection(G::kGroups, 0)
      .click(G::kDelete)
      .expectSelection(G::kGroups, -1)
      .click(G::kDelete)  // nothing is selected: nothing happens
      .click(G::kEdit)
      .click(G::kTakeIntoUse)
      .click(IDOK);
  StartDSTVPointsDlg();
  EXPECT_FALSE(exists("Weld"));
  EXPECT_FALSE(exists("Marks"));
  EXPECT_FALSE(exists(""));
  // Starts as x so the check proves the getter overwrote it with an empty name.
  Hd_String inUse = L"x";
  store_.getStandardDstvPointsFile(inUse);
  EXPECT_EQ(inUse, Hd_String());
}

// The editor shows the minimum distance from setPlateSelection with three decimals, and OK in the
// editor writes the points back to Weld's file.
TEST_F(DstvPointsTest, EditWritesTheEditedPointsBackOnOk) {
  user()
      .expectDialog(G::IDD)
      .choose(G::kGroups, L"Weld")
      .click(G::kEdit)
      .click(IDOK);
  user()
      .expectDialog(E::IDD)
      .expectText(E::kName, L"Corner")
      .expectText(E::kMinDistance, L"25.000")
      .type(E::kName, L"Edge")
      .type(E::kRadius, L"twelve")  // no number: 0
      .click(IDOK);
  StartDSTVPointsDlg();
  Points points;
  ASSERT_TRUE(store_.readFromFile(L"Weld", points));
  ASSERT_EQ(points.length(), 1);
  // Only the name and the drill radius changed: Edit was typed, and twelve reads as 0. Every other
  // field must come back as point() set it.
  Hd_DstvPointInfo expected = point(L"Edge", true);
  expected.setDrillFullHole(true, false, 0);
  EXPECT_TRUE(points[0] == expected);
}

TEST_F(DstvPointsTest, AGroupFileThatDoesNotReadIsNeitherEditedNorOverwritten) {
  // Replaces Weld's content with text the store refuses to read. Edit must then show the error box
  // and must neither open the editor nor rewrite the file.
  library().write("DSTV Points/Weld.dat", "WK DSTV points\t2\n");  // another version
  user().expectDialog(G::IDD).choose(G::kGroups, L"Weld").click(G::kEdit).click(IDOK);
  user().expectMessageBox().withText(L"The point group could not be read: \"Weld\".").withIcon(MB_ICONEXCLAMATION);
  StartDSTVPointsDlg();
  // The file keeps the exact bytes written above.
  EXPECT_EQ(groupFile("Weld"), "WK DSTV points\t2\n");
}

class PointEditorTest : public wktest::ModuleTest {
 protected:
  // Opens the editor on a copy of points and expects its result to match ok. It returns the
  // dialog's points as they are afterwards, even after Cancel.
  Points run(Points points, bool ok = true) {
    CDlgEditDstvPoints dialog;
    dialog.points = points;
    EXPECT_EQ(dialog.DoModal(), ok ? IDOK : IDCANCEL);
    return dialog.points;
  }
};

TEST_F(PointEditorTest, ChoosingASideOfThePairTheOtherListShowsMovesThatListToTheOtherPair) {
  struct Case {
    int chooseIn, side, otherBefore, otherAfter;
  };
  // Sides 0 and 1 form one pair and 2 and 3 the other. When the chosen side is in the pair the
  // other list shows, that list moves to the first side of the other pair: choosing 1 in side 1
  // while side 2 shows 0 makes side 2 show 2, and choosing 3 against 2 gives 0. In the last row 2
  // and 0 are in different pairs, so side 2 keeps 0.
  const Case cases[] = {
      {E::kSide1, 1, 0, 2}, {E::kSide1, 3, 2, 0}, {E::kSide2, 0, 1, 2},
      {E::kSide2, 2, 3, 0}, {E::kSide1, 2, 0, 0},  // different pairs: nothing moves
  };
  for (const Case& c : cases) {
    Hd_DstvPointInfo p;
    const int other = c.chooseIn == E::kSide1 ? E::kSide2 : E::kSide1;
    // The list being chosen in starts on a side other than c.side (1, or 0 when c.side is 1), so
    // choose() is a real change. The other list starts at otherBefore.
    if (c.chooseIn == E::kSide1) p.setSelectGeomExtent(true, c.side == 0 ? 1 : 0, c.otherBefore);
    else p.setSelectGeomExtent(true, c.otherBefore, c.side == 0 ? 1 : 0);
    user().expectDialog(E::IDD).choose(c.chooseIn, c.side).expectSelection(other, c.otherAfter).click(IDOK);
    const Points out = run({p});
    // The moved value must also be what OK stores, read from the other side's field.
    const int stored = c.chooseIn == E::kSide1 ? out[0].sideSelection2() : out[0].sideSelection1();
    EXPECT_EQ(stored, c.otherAfter) << "choose " << c.side << " in " << c.chooseIn;
  }
}

// A default point is selected by extent and has no full hole, so the start side and both radius
// controls are disabled. Ticking Full hole enables Radius, but Radius from thickness also needs
// intersection selection. Ticking it changes the label's text.
TEST_F(PointEditorTest, EnablingFollowsTheSelectionKindAndTheHoleAndTheLabelFollowsRadiusFromThickness) {
  Hd_DstvPointInfo p;  // by extent, no full hole
  user()
      .expectDialog(E::IDD)
      .expectChecked(E::kByExtent, BST_CHECKED)
      .expectEnabled(E::kSide1)
      .expectEnabled(E::kStartSide, false)
      .expectEnabled(E::kRadius, false)
      .expectEnabled(E::kRadiusFromThickness, false)
      .tick(E::kFullHole)
      .expectEnabled(E::kRadius)
      .expectEnabled(E::kRadiusFromThickness, false)
      .click(E::kByIntersection)
      .expectChecked(E::kByExtent, BST_UNCHECKED)
      .expectEnabled(E::kSide2, false)
      .expectEnabled(E::kMiddle)
      .expectEnabled(E::kRadiusFromThickness)
      .expectText(E::kRadiusLabel, L"Hole radius")
      .tick(E::kRadiusFromThickness)
      .expectText(E::kRadiusLabel, L"Radius added to the thickness")
      .click(IDOK);
  const Points out = run({p});
  // Clicking By intersection must clear the stored extent flag, not just uncheck its radio.
  EXPECT_FALSE(out[0].selectGeomExtent());
  EXPECT_TRUE(out[0].selectIntersGeom());
  EXPECT_TRUE(out[0].drillFullHole());
  EXPECT_TRUE(out[0].radiusThicknessBased());
}

// When both flags are set, the editor shows By extent, and OK writes the radios back, which clears
// the intersection flag.
TEST_F(PointEditorTest, APointWithBothSelectionFlagsShowsByExtentAndStoresTheRadios) {
  Hd_DstvPointInfo p;
  p.setSelectGeomExtent(true, 0, 2);
  p.setSelectIntersGeom(true, true, 1);
  user().expectDialog(E::IDD).expectChecked(E::kByExtent, BST_CHECKED).expectChecked(E::kByIntersection, BST_UNCHECKED).click(IDOK);
  const Points out = run({p});
  EXPECT_TRUE(out[0].selectGeomExtent());
  EXPECT_FALSE(out[0].selectIntersGeom());
}

// With no points, nothing is selected. Add asks for a name through the prompt, answered First and
// then Second, and inserts at the shown point, so Second lands at 0 and pushes First to 1.
// Removing row 1, First, leaves no selection even though Second remains.
TEST_F(PointEditorTest, AddingInsertsAtTheShownPointAndRemovingTheLastLeavesNoneShown) {
  user()
      .expectDialog(E::IDD)
      .expectSelection(E::kPoints, -1)
      .click(E::kAddPoint)
      .expectSelection(E::kPoints, 0)
      .expectText(E::kMinDistance, L"50.000")
      .expectText(E::kRadius, L"16.000")
      .click(E::kAddPoint)
      .expectSelection(E::kPoints, 0)
      .expectText(E::kName, L"Second")
      .choose(E::kPoints, 1)
      .click(E::kRemovePoint)
      .expectSelection(E::kPoints, -1)
      .click(IDOK);
  user().expectDialog(P::IDD).type(P::kEditId, L"First").click(IDOK);
  user().expectDialog(P::IDD).type(P::kEditId, L"Second").click(IDOK);
  const Points out = run({});
  ASSERT_EQ(out.length(), 1);
  Hd_DstvPointInfo expected;
  expected.setName(L"Second");
  // A new point equals a default-constructed one apart from its name.
  EXPECT_TRUE(out[0] == expected) << "a new point has the defaults";
}

// Cancel discards both a rename and a removed point, so the group file keeps its bytes.
TEST_F(DstvPointsTest, CancelInTheEditorLeavesTheGroupFileAlone) {
  const std::string before = groupFile("Weld");
  user().expectDialog(G::IDD).choose(G::kGroups, L"Weld").click(G::kEdit).click(IDOK);
  user().expectDialog(E::IDD).type(E::kName, L"changed").click(E::kRemovePoint).click(IDCANCEL);
  StartDSTVPointsDlg();
  EXPECT_EQ(groupFile("Weld"), before);
}

// Renders the group dialog with Weld selected, then the editor opened on Weld, and compares each
// with its stored picture. Cancel in the editor keeps Weld's file as it was.
TEST_F(DstvPointsTest, TheDialogsLookLikeTheirGoldenPictures) {
  user()
      .expectDialog(G::IDD)
      .choose(G::kGroups, L"Weld")
      .then([](HWND d) {
        ui::render::testing::expectLikeGolden(ui::render::renderWindow(d), "dialogs/tests/golden", "dstv_groups.png");
      })
      .click(G::kEdit)
      .click(IDOK);
  user()
      .expectDialog(E::IDD)
      .then([](HWND d) {
        ui::render::testing::expectLikeGolden(ui::render::renderWindow(d), "dialogs/tests/golden", "dstv_points.png");
      })
      .click(IDCANCEL);
  StartDSTVPointsDlg();
}

}  // namespace

// The CIS/2 dialog through its launcher: modes and the options under the second mode, what OK
// returns, and the translation table button in either mode.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/cis2_dialog.h"
#include "module/testing/module_test.h"
#include "platform/grid/window/testing/grid_user.h"
#include "platform/hdcore/section_translation.h"
#include "platform/ui/render/render.h"
#include "platform/ui/render/testing/golden_picture.h"
#include "platform/ui/ui.h"

namespace {

using D = CDlgCis2;

// Each test queues the scripted user's steps first and then calls StartDlgCis2Info, whose modal
// dialog plays them; a dialog opened from inside it takes the next queued script.
class Cis2DialogTest : public wktest::ModuleTest {
 protected:
  // Reads the translation table back from the library, so a test can check what the translation
  // dialog stored.
  std::string translationFile() const { return library().read("CIS2ProfNames.dat"); }
};

TEST_F(Cis2DialogTest, OpensWithTheRecordsStatesAndTheSecondModesOptionsDisabledUnderTheFirst) {
  GvDlgCis2Data r;  // first mode, first check on
  user()
      .expectDialog(D::IDD)
      .expectText(D::kHeading,
                  L"Exchange of the model with analysis and design programs\nthrough CIS/2 files.")
      .expectChecked(D::kFirstMode)
      .expectChecked(D::kFirstCheck)
      .expectChecked(D::kOptionOff)
      .expectVisible(D::kSecondCheck, false)
      .then([](HWND d) {
        // Under the first mode every option of the second mode is disabled, the hidden second
        // check included, while the translation button stays usable.
        for (int id : {D::kFirstCheck, D::kSecondCheck, D::kThirdCheck, D::kOptionOff, D::kOptionOn}) {
          EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, id))) << id;
        }
      })
      .expectEnabled(D::kTranslations)
      .click(D::kSecondMode)
      .expectEnabled(D::kFirstCheck)
      .expectEnabled(D::kThirdCheck)
      .expectEnabled(D::kOptionOn)
      .click(D::kFirstMode)
      .expectEnabled(D::kThirdCheck, false)
      .key(VK_ESCAPE);
  // Escape cancels the dialog, so the launcher returns false.
  EXPECT_FALSE(StartDlgCis2Info(r));
}

TEST_F(Cis2DialogTest, OkReturnsTheStatesTheUserLeft) {
  GvDlgCis2Data r;
  user()
      .expectDialog(D::IDD)
      .click(D::kSecondMode)
      .untick(D::kFirstCheck)
      .tick(D::kThirdCheck)
      .click(D::kOptionOn)
      .click(IDOK);
  // Asserted, so that the comparison below never runs on a record a failed launch left alone.
  ASSERT_TRUE(StartDlgCis2Info(r));
  // The steps chose the second mode, cleared the first check, ticked the third and picked the
  // option's on button; the second check keeps its default.
  GvDlgCis2Data expected;
  expected.firstMode = false;
  expected.firstCheck = false;
  expected.thirdCheck = true;
  expected.option = true;
  EXPECT_EQ(r, expected);
}

TEST_F(Cis2DialogTest, TheSecondModesOptionsKeepTheirStatesWhileTheFirstModeIsSelected) {
  GvDlgCis2Data r;
  r.firstMode = false;
  r.firstCheck = false;
  r.option = true;
  r.secondCheck = true;  // the hidden box keeps its state too
  r.thirdCheck = true;
  user()
      .expectDialog(D::IDD)
      .expectChecked(D::kSecondMode)
      .expectChecked(D::kOptionOn)
      .click(D::kFirstMode)
      .click(IDOK);
  ASSERT_TRUE(StartDlgCis2Info(r));
  // Only the mode changes: going back to the first mode disables the second mode's options but
  // does not clear them.
  GvDlgCis2Data expected = r;
  expected.firstMode = true;
  EXPECT_EQ(r, expected);
}

TEST_F(Cis2DialogTest, EveryOptionOpensAsTheRecordSaysAndComesBackUnchanged) {
  // Each case turns one member away from its default; the others must not follow it.
  struct Case {
    // A pointer to member lets one loop flip each flag in turn.
    bool GvDlgCis2Data::*member;
    int id;  // the control that shows it ticked
  };
  const Case cases[] = {{&GvDlgCis2Data::firstCheck, D::kFirstCheck}, {&GvDlgCis2Data::option, D::kOptionOn},
                        {&GvDlgCis2Data::secondCheck, D::kSecondCheck}, {&GvDlgCis2Data::thirdCheck, D::kThirdCheck}};
  for (const Case& c : cases) {
    GvDlgCis2Data r;
    r.firstMode = false;
    // Flipped from its default, so the case holds whichever default the member has.
    r.*c.member = !(r.*c.member);
    const GvDlgCis2Data in = r;
    user()
        .expectDialog(D::IDD)
        .expectChecked(c.id, r.*c.member ? BST_CHECKED : BST_UNCHECKED)
        .expectChecked(D::kOptionOff, r.option ? BST_UNCHECKED : BST_CHECKED)
        .click(IDOK);
    ASSERT_TRUE(StartDlgCis2Info(r)) << c.id;
    EXPECT_EQ(r, in) << c.id;
  }
}

TEST_F(Cis2DialogTest, CancelStoresNothing) {
  GvDlgCis2Data r;
  user().expectDialog(D::IDD).click(D::kSecondMode).tick(D::kThirdCheck).click(IDCANCEL);
  EXPECT_FALSE(StartDlgCis2Info(r));
  // Even after the user changed the mode and ticked a box, Cancel leaves the record equal to a
  // default one.
  EXPECT_EQ(r, GvDlgCis2Data{});
}

TEST_F(Cis2DialogTest, TheTranslationButtonEditsTheLibrarysTableInEitherModeWithoutTouchingTheRecord) {
  // One line of key, tab, value: a table that reads.
  library().write("CIS2ProfNames.dat", "IPE240\tI240\n");
  for (const bool firstMode : {true, false}) {
    GvDlgCis2Data r;
    r.firstMode = firstMode;
    const std::wstring typed = firstMode ? L"IPE 240\n" : L"I-240\n";
    user().expectDialog(D::IDD).click(D::kTranslations).click(IDCANCEL);
    // This script plays while the translation dialog is open over the CIS/2 dialog; the CIS/2
    // dialog's Cancel comes only after it closes.
    user()
        .expectDialog(hd::kTranslationDialogTemplate)
        .then([](HWND d) {
          std::wstring title;
          CWnd::FromHandle(d)->GetWindowText(title);
          EXPECT_EQ(title, L"Profile name translation");
        })
        .act(grid::testing::typeIntoCell(hd::kTranslationGridId, 2, 1, typed))
        .click(IDOK);
    EXPECT_FALSE(StartDlgCis2Info(r));
    EXPECT_EQ(r.firstMode, firstMode);
    // The edited value is saved although the CIS/2 dialog was cancelled, and the key column stays
    // as it was.
    EXPECT_EQ(translationFile(), "IPE240\t" + std::string(firstMode ? "IPE 240" : "I-240") + "\n");
  }
  // Confirmed with OK, the record holds what the dialog shows, the table left aside.
  GvDlgCis2Data r;
  user().expectDialog(D::IDD).click(D::kTranslations).click(IDOK);
  user().expectDialog(hd::kTranslationDialogTemplate).key(VK_ESCAPE);
  ASSERT_TRUE(StartDlgCis2Info(r));
  // Leaving the translation dialog with Escape and the CIS/2 dialog with OK gives back the record
  // unchanged.
  EXPECT_EQ(r, GvDlgCis2Data{});
}

TEST_F(Cis2DialogTest, ATableThatDoesNotReadIsReportedAndNeitherEditedNorReplaced) {
  // A third field on a line makes the table unreadable.
  library().write("CIS2ProfNames.dat", "IPE240\tI240\tstray\n");
  GvDlgCis2Data r;
  user().expectDialog(D::IDD).click(D::kTranslations).click(IDCANCEL);
  user()
      .expectMessageBox()
      .withText(L"The profile-name translation table cannot be read and is left as it is:\n" +
                library().win(L"CIS2ProfNames.dat"))
      .withIcon(MB_ICONEXCLAMATION)
      .answer(IDOK);
  EXPECT_FALSE(StartDlgCis2Info(r));
  // The unreadable table is left byte for byte as it was written.
  EXPECT_EQ(translationFile(), "IPE240\tI240\tstray\n");
}

TEST_F(Cis2DialogTest, LooksLikeItsGoldenPicture) {
  GvDlgCis2Data r;
  r.firstMode = false;
  r.thirdCheck = true;
  user()
      .expectDialog(D::IDD)
      .then([](HWND d) {
        ui::render::testing::expectLikeGolden(ui::render::renderWindow(d), "dialogs/tests/golden", "cis2.png");
      })
      .key(VK_ESCAPE);
  // The result is not checked; only the rendered picture matters here.
  StartDlgCis2Info(r);
}

}  // namespace

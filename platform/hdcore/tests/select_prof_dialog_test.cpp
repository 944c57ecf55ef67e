// The core's profile selection dialog on the published tables of a library of the test's own:
// where it opens, what it gives back, and its picture.
#include "platform/hdcore/select_prof_dialog.h"

#include <gtest/gtest.h>

#include "platform/hdcore/language_texts.h"
#include "platform/hdcore/section_tables.h"
#include "platform/hdcore/settings.h"
#include "platform/hdcore/tests/dialog_test_support.h"
#include "platform/hdcore/tests/printers.h"
#include "platform/ui/render/render.h"
#include "platform/ui/render/testing/golden_picture.h"
#include "platform/win/tests/temp_dir.h"

namespace {

constexpr int IDD = hd::kSelectProfTemplate;
constexpr int kTable = hd::kSelectProfTable;
constexpr int kList = hd::kSelectProfList;

// The fixture points the library folder at a temporary directory holding two profile tables, HEA
// with two rows and UPN with one, and restores the global settings afterwards.
class SelectProfDialogTest : public hdtest::HdDialogTest {
 protected:
  void SetUp() override {
    HdDialogTest::SetUp();
    // gSettings is global, so a copy is kept for TearDown to put back for the tests that follow.
    saved_ = gSettings;
    // The HEA200 row has 0 under I/O, and the first test still expects it listed and selected.
    dir_.write("prof/HEA.pr",
               "1\nSysName\tI/O\tEnglish\tDutch\tGerman\tFrench\tHeight\n"
               "HEA100\t1\tHEA 100\tHEA 100\tHE 100 A\tHEA 100\t96\nHEA200\t0\tHEA 200\tHEA 200\tHE 200 A\tHEA 200\t190\n");
    dir_.write("prof/UPN.pr", "2\nSysName\tI/O\tEnglish\tDutch\tGerman\tFrench\tHeight\nUPN80\t1\tUPN 80\tUNP 80\tU 80\tUPN 80\t80\n");
    gSettings.setLibDir(dir_.win());
    gSettings.workLanguage = L"EN";
    // Texts and section tables are reloaded after the library folder and language change, since
    // both are read from there.
    hd::reloadLanguageTexts();
    gSectionTables.reload();
  }
  void TearDown() override {
    // Restore first, then reload, so the tables and texts are rebuilt from the original library
    // rather than the temporary one.
    gSettings = saved_;
    gSectionTables.reload();
    hd::reloadLanguageTexts();
    HdDialogTest::TearDown();
  }
  wktest::TempDir dir_;
  Hd_Settings saved_;
};

TEST_F(SelectProfDialogTest, OpensOnTheInitialProfileAndGivesTheChosenOne) {
  DlgSelectProfData data;
  // The name has the form table-SysName, so the dialog opens on table HEA (index 0) at row HEA200
  // (index 1).
  data.setInitialUnknownName(L"HEA-HEA200");
  user()
      .expectDialog(IDD)
      .expectSelection(kTable, 0)
      .expectSelection(kList, 1)  // switched-off profiles are offered too
      .choose(kTable, L"UPN")
      .expectSelection(kList, -1)
      .click(IDOK)  // nothing chosen: stays open
      .choose(kList, L"UPN 80")
      .click(IDOK);
  ASSERT_TRUE(DlgSelectProf(data, true));
  // The result joins the table name and the SysName with a hyphen; it is not the English text
  // chosen in the list.
  EXPECT_EQ(data.profName, L"UPN-UPN80");
}

TEST_F(SelectProfDialogTest, AnUnknownNameOpensOnTheFirstTableAndCancelChangesNothing) {
  DlgSelectProfData data;
  // This name matches no table, so the dialog opens on table 0 with nothing selected in the list.
  data.setInitialUnknownName(L"User Sections\\Plate.dwg");
  // It is set beforehand to show that cancelling leaves profName untouched.
  data.profName = L"before";
  user().expectDialog(IDD).expectSelection(kTable, 0).expectSelection(kList, -1).key(VK_ESCAPE);
  EXPECT_FALSE(DlgSelectProf(data, true));
  EXPECT_EQ(data.profName, L"before");
}

TEST_F(SelectProfDialogTest, LooksRight) {
  DlgSelectProfData data;
  data.setInitialUnknownName(L"HEA-HEA100");
  user()
      .expectDialog(IDD)
      .then([](HWND d) {
        // Compares a render of the open dialog with a stored golden picture; the dialog is then
        // cancelled so that DlgSelectProf returns.
        ui::render::testing::expectLikeGolden(ui::render::renderWindow(d), "platform/hdcore/tests/golden",
                                               "select_prof.png");
      })
      .click(IDCANCEL);
  DlgSelectProf(data, true);
}

}  // namespace

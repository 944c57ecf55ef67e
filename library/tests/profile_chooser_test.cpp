// The profile chooser helpers on a combo box, and the core's selection dialog they open, driven
// by the scripted user.
#include <gtest/gtest.h>

#include "library/profile_chooser.h"
#include "library/tests/library_fixture.h"
#include "platform/cad/command_line.h"
#include "platform/hdcore/language_texts.h"
#include "platform/hdcore/select_prof_dialog.h"

namespace {

using libtest::HostWindow;
using libtest::kHostCombo;
using libtest::kHostTemplate;

// The fixture writes two tables: HEA from heaTable, and IPE with a single row.
class ProfileChooserTest : public libtest::LibraryTest {
 protected:
  // The same table value is renamed and given one row after HEA is written, so IPE holds only
  // IPE200, shown as "IPE 200"; the ASSERTs stop the test when a write fails.
  void SetUp() override {
    LibraryTest::SetUp();
    Hd_ProfValuesTable t = libtest::heaTable();
    ASSERT_TRUE(t.writeToFile(L"HEA"));
    t.name = L"IPE";
    t.rows = libtest::Rows{libtest::row(L"IPE200", L"1", L"IPE 200", {L"200", L"100"})};
    ASSERT_TRUE(t.writeToFile(L"IPE"));
  }
  // Reads every line of the combo in order, so a test can compare the whole shown list at once.
  static Hd_StringArray entries(CComboBox& combo) {
    Hd_StringArray out;
    for (int i = 0; i < combo.GetCount(); ++i) {
      std::wstring text;
      combo.GetLBText(i, text);
      out.append(Hd_String(text));
    }
    return out;
  }
  // Language text 695 is expected as the last entry of every filled combo; the tests treat it as
  // the entry that opens the selection dialog.
  const Hd_String other = dialString(695);
};

// names runs parallel to the shown entries as table-row keys, so HEA-HEA140 is index 1 and the
// extra entry at index 2 has no key.
TEST_F(ProfileChooserTest, ATableProfileShowsTheRowsInUseAndSelectsItsEntry) {
  HostWindow host;
  Hd_StringArray names;
  fillProfileCombo(host.combo, names, L"HEA-HEA140");
  EXPECT_EQ(entries(host.combo), (Hd_StringArray{L"HEA 100", L"HEA 140", other})) << "HEA120 is switched off";
  EXPECT_EQ(names, (Hd_StringArray{L"HEA-HEA100", L"HEA-HEA140"}));
  EXPECT_EQ(host.combo.GetCurSel(), 1);

  Hd_String chosen;
  EXPECT_TRUE(getComboProfile(host.combo, names, chosen));
  EXPECT_EQ(chosen, L"HEA-HEA140");
  // Picking the extra entry makes getComboProfile fail and leaves chosen as it was.
  user().on(kHostTemplate).choose(kHostCombo, 2);
  EXPECT_FALSE(getComboProfile(host.combo, names, chosen)) << "the entry that opens the selection dialog";
  EXPECT_EQ(chosen, L"HEA-HEA140");
}

// Each case starts names as "stale" to show that fillProfileCombo replaces it; a user-section path
// is shown by its file name alone, while an unreadable table or an empty name leaves only the
// extra entry, no selection and a failing getComboProfile.
TEST_F(ProfileChooserTest, AUserSectionAndAnUnreadableTable) {
  struct Case {
    const wchar_t* name;
    Hd_StringArray shown;
    Hd_StringArray names;
    int selected;
  };
  const Case cases[] = {
      {L"User Sections\\Plate 10.dwg", {L"Plate 10", dialString(695)}, {L"User Sections\\Plate 10.dwg"}, 0},
      {L"Missing-M1", {dialString(695)}, {}, -1},
      {L"", {dialString(695)}, {}, -1},
  };
  HostWindow host;
  // One combo serves all cases, so each fill must drop the entries of the case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(Hd_String(c.name).toUtf8());
    Hd_StringArray names{L"stale"};
    fillProfileCombo(host.combo, names, c.name);
    EXPECT_EQ(entries(host.combo), c.shown);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(host.combo.GetCurSel(), c.selected);
    Hd_String chosen;
    EXPECT_EQ(getComboProfile(host.combo, names, chosen), c.selected >= 0);
  }
}

// The script is queued before the call: the dialog opens on table 0 with no list item, then IPE
// 200 is picked and confirmed, and the combo is refilled with only that profile plus the extra
// entry.
TEST_F(ProfileChooserTest, ChooseOtherProfileRefillsTheComboFromTheSelectionDialog) {
  HostWindow host;
  Hd_StringArray names;
  fillProfileCombo(host.combo, names, L"HEA-HEA100");
  user()
      .expectDialog(hd::kSelectProfTemplate)
      .expectSelection(hd::kSelectProfTable, 0)
      .expectSelection(hd::kSelectProfList, -1)
      .click(IDOK)  // nothing chosen: stays open
      .choose(hd::kSelectProfTable, L"IPE")
      .choose(hd::kSelectProfList, L"IPE 200")
      .click(IDOK);
  // ASSERT, because the checks below read the refilled combo.
  ASSERT_TRUE(chooseOtherProfile(host.combo, names));
  EXPECT_EQ(names, (Hd_StringArray{L"IPE-IPE200"}));
  EXPECT_EQ(entries(host.combo), (Hd_StringArray{L"IPE 200", other}));
  EXPECT_EQ(host.combo.GetCurSel(), 0);
}

// The dialog opens on the named profile: HEA140 is list item 2, since the list also holds the
// HEA120 row that the combo leaves out.
TEST_F(ProfileChooserTest, SelectProfileOpensOnTheGivenProfileAndCancelKeepsTheName) {
  Hd_String name = L"HEA-HEA140";
  user()
      .expectDialog(hd::kSelectProfTemplate)
      .expectSelection(hd::kSelectProfTable, 0)
      .expectSelection(hd::kSelectProfList, 2)
      .key(VK_ESCAPE);
  EXPECT_FALSE(selectProfile(name, true));
  EXPECT_EQ(name, L"HEA-HEA140");
  // With the flag true, cancelling posts CANCELCMD once.
  EXPECT_EQ(cad::postedCommands(), (std::vector<cad::PostedCommand>{{L"CANCELCMD", false}}));

  // Double-clicking item 0 confirms HEA100 without pressing OK.
  user().expectDialog(hd::kSelectProfTemplate).doubleClickItem(hd::kSelectProfList, 0);
  EXPECT_TRUE(selectProfile(name, false));
  EXPECT_EQ(name, L"HEA-HEA100");
  // postedCommands keeps earlier posts, so a size still at 1 shows this call posted nothing.
  EXPECT_EQ(cad::postedCommands().size(), 1u) << "no cancel posted without the flag";
}

}  // namespace

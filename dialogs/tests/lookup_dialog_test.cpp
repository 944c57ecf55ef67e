// The look-up dialog through its launcher, driven by the scripted user.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/lookup_dialog.h"
#include "module/testing/module_test.h"
#include "platform/hdcore/tests/printers.h"
#include "platform/ui/render/render.h"
#include "platform/ui/render/testing/golden_picture.h"
#include "platform/ui/ui.h"

namespace {

using D = CDlgLookup;

// Reads a combo box's item texts by index, so a test can check their order as well as their
// content.
std::vector<std::wstring> itemsOf(HWND dialog, int id) {
  auto* box = static_cast<CComboBox*>(CWnd::FromHandle(GetDlgItem(dialog, id)));
  std::vector<std::wstring> items;
  for (int i = 0; i < box->GetCount(); ++i) {
    std::wstring text;
    box->GetLBText(i, text);
    items.push_back(text);
  }
  return items;
}

// Sets every text except thirdText and gives proposals to every field but the fourth. sample() is
// called again to build expected records, so each call must return the same data.
GvLookUpDlgData sample() {
  GvLookUpDlgData r;
  r.firstText = L"B12";
  r.firstProposals = {L"B12", L"A7", L"C3"};
  r.secondText = L"HEA200";
  r.secondProposals = {L"IPE240", L"HEA200"};
  r.thirdProposals = {L"S235", L"S355"};
  r.fourthText = L"2";
  r.fifthText = L"6000";
  r.fifthProposals = {L"6000", L"12000"};
  return r;
}

class LookupDialogTest : public wktest::ModuleTest {};

// The texts and choice positions from the record appear on opening, and the first option radio is
// checked, which enables the check box. Escape closes the dialog, and the launcher returns false.
TEST_F(LookupDialogTest, OpensWithTheRecordsTextsProposalsAndChoices) {
  GvLookUpDlgData r = sample();
  r.firstChoice = 1;
  r.secondChoice = 2;
  user()
      .expectDialog(D::IDD)
      .expectText(D::kFirst, L"B12")
      .expectText(D::kSecond, L"HEA200")
      .expectText(D::kThird, L"")
      .expectText(D::kFifth, L"6000")
      .expectText(1385, L"Profile")   // core string 2262
      .expectText(1124, L"Material")  // core string 2263
      .expectSelection(D::kFirstChoice, 1)
      .expectSelection(D::kSecondChoice, 2)
      .expectChecked(D::kOptionFirst)
      .expectEnabled(D::kCheck)
      .then([](HWND d) {
        EXPECT_EQ(itemsOf(d, D::kSecond), (std::vector<std::wstring>{L"IPE240", L"HEA200"}));
        std::wstring caption;
        CWnd::FromHandle(d)->GetWindowText(caption);
        EXPECT_EQ(caption, L"Look up");
      })
      .key(VK_ESCAPE);
  EXPECT_FALSE(StartDlgLookUp(r));
}

TEST_F(LookupDialogTest, ChoiceListsKeepTheOrderOfTheirTextsSoAPositionNamesOneChoice) {
  // In Dutch the texts sort differently from English; the lists must not reorder them.
  GvLookUpDlgData r;
  // Items stay in the order they were added, and neither combo box has CBS_SORT. The stored
  // position therefore names the same text in every language: at least gives 1 and Name gives 0.
  user()
      .expectDialog(D::IDD)
      .then([](HWND d) {
        EXPECT_EQ(itemsOf(d, D::kFirstChoice), (std::vector<std::wstring>{L"equal to", L"at least", L"at most"}));
        EXPECT_EQ(itemsOf(d, D::kSecondChoice), (std::vector<std::wstring>{L"Name", L"Profile", L"Length"}));
        for (int id : {D::kFirstChoice, D::kSecondChoice}) {
          EXPECT_EQ(GetWindowLongPtrW(GetDlgItem(d, id), GWL_STYLE) & CBS_SORT, 0) << id;
        }
      })
      .choose(D::kFirstChoice, L"at least")
      .choose(D::kSecondChoice, L"Name")
      .click(IDOK);
  ASSERT_TRUE(StartDlgLookUp(r));
  EXPECT_EQ(r.firstChoice, 1);
  EXPECT_EQ(r.secondChoice, 0);
}

// Fields typed or chosen come back on OK, including an emptied fourth text.
TEST_F(LookupDialogTest, TypedAndChosenTextsComeBackWithOkAndTheProposalsStay) {
  GvLookUpDlgData r = sample();
  r.action = GvLookUpDlgData::kShowAll;  // OK gives 0 whatever came in
  user()
      .expectDialog(D::IDD)
      .type(D::kFirst, L"B1*")
      .choose(D::kThird, L"S355")
      .type(D::kFourth, L"")
      .choose(D::kFifth, L"12000")
      .click(IDOK);
  ASSERT_TRUE(StartDlgLookUp(r));
  GvLookUpDlgData expected = sample();
  expected.firstText = L"B1*";
  expected.thirdText = L"S355";
  expected.fourthText = L"";
  expected.fifthText = L"12000";
  expected.action = GvLookUpDlgData::kClosedWithOk;
  // The whole record is compared, so the proposal lists and the choices must come back unchanged.
  EXPECT_EQ(r, expected);
}

TEST_F(LookupDialogTest, TheConfirmingButtonDecidesTheAction) {
  struct Case {
    int button;
    int action;
  };
  // Show all and OK both close with success and both store the fields; only the action differs.
  for (const Case c : {Case{D::kShowAll, GvLookUpDlgData::kShowAll}, Case{IDOK, GvLookUpDlgData::kClosedWithOk}}) {
    GvLookUpDlgData r = sample();
    user().expectDialog(D::IDD).type(D::kSecond, L"IPE*").click(c.button);
    ASSERT_TRUE(StartDlgLookUp(r)) << c.button;
    EXPECT_EQ(r.action, c.action) << c.button;
    EXPECT_EQ(r.secondText, L"IPE*") << "both buttons store the fields";
  }
}

TEST_F(LookupDialogTest, AChoiceListWithoutASelectionGivesMinusOne) {
  GvLookUpDlgData r;
  r.firstChoice = -1;
  r.secondChoice = 7;  // no such position: nothing is selected
  // An out-of-range position shows no selection rather than being clamped, and a list with nothing
  // selected gives -1 back.
  user().expectDialog(D::IDD).expectSelection(D::kFirstChoice, -1).expectSelection(D::kSecondChoice, -1).click(IDOK);
  ASSERT_TRUE(StartDlgLookUp(r));
  EXPECT_EQ(r.firstChoice, -1);
  EXPECT_EQ(r.secondChoice, -1);
}

// The check box is enabled only while the first option is chosen, and disabling it keeps its tick.
// option comes back as 1 for the second radio.
TEST_F(LookupDialogTest, TheCheckBoxFollowsTheFirstRadioAndKeepsItsStateWhileDisabled) {
  GvLookUpDlgData r;
  r.check = true;
  user()
      .expectDialog(D::IDD)
      .expectEnabled(D::kCheck)
      .click(D::kOptionSecond)
      .expectEnabled(D::kCheck, false)
      .expectChecked(D::kCheck)
      .click(D::kOptionFirst)
      .expectEnabled(D::kCheck)
      .untick(D::kCheck)
      .click(D::kOptionSecond)
      .click(IDOK);
  ASSERT_TRUE(StartDlgLookUp(r));
  EXPECT_EQ(r.option, 1);
  EXPECT_FALSE(r.check);

  // A record that opens on the second option starts with the box disabled but still ticked.
  GvLookUpDlgData second;
  second.option = 1;
  second.check = true;
  user().expectDialog(D::IDD).expectChecked(D::kOptionSecond).expectEnabled(D::kCheck, false).click(IDOK);
  ASSERT_TRUE(StartDlgLookUp(second));
  EXPECT_EQ(second.option, 1);
  EXPECT_TRUE(second.check) << "a disabled box returns the state it shows";
}

// Cancel after changing a text, a choice and the option leaves the record equal to a fresh
// sample().
TEST_F(LookupDialogTest, CancelStoresNothing) {
  GvLookUpDlgData r = sample();
  user()
      .expectDialog(D::IDD)
      .type(D::kFirst, L"changed")
      .choose(D::kFirstChoice, 0)
      .click(D::kOptionSecond)
      .click(IDCANCEL);
  EXPECT_FALSE(StartDlgLookUp(r));
  EXPECT_EQ(r, sample());
}

TEST_F(LookupDialogTest, LooksLikeItsGoldenPicture) {
  GvLookUpDlgData r = sample();
  user()
      .expectDialog(D::IDD)
      .then([](HWND d) {
        ui::render::testing::expectLikeGolden(ui::render::renderWindow(d), "dialogs/tests/golden", "lookup.png");
      })
      .key(VK_ESCAPE);
  // The launcher's result is ignored here; only the picture counts.
  StartDlgLookUp(r);
}

}  // namespace

// CCheckComboBox: marks set by code, a user's choice that only selects, marks that follow their
// items through adds, inserts, deletes and resets, refused indexes, and the mark in the picture.
#include <gtest/gtest.h>

#include "platform/hdcore/check_combo_box.h"
#include "platform/hdcore/tests/controls_support.h"
#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/tests/test_support.h"

namespace {

// The same number is used by the template, CDlgLayers and expectDialog.
constexpr int IDD_LAYERS = 9303;
constexpr int IDC_LAYERS = 1001, IDC_SORTED = 1002;

// Layers at (6,7) 150 x 21, Sorted at (6,39).
const ui::TemplateRegistration layersTemplate(L"Test", ui::DialogTemplate{
    .id = IDD_LAYERS, .style = WS_POPUP | WS_CAPTION | WS_SYSMENU, .cx = 160, .cy = 60, .caption = L"Layers",
    .items = {ui::comboBox(IDC_LAYERS, 4, 4, 100, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
              ui::comboBox(IDC_SORTED, 4, 24, 100, 60, CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP),
              ui::defPushButton(IDOK, L"OK", 106, 42, 50, 14)}});

// RecordingDialog records the notifications that codesOf and commands read.
class CDlgLayers : public uitest::RecordingDialog {
 public:
  CDlgLayers() : uitest::RecordingDialog(IDD_LAYERS) {}
  CCheckComboBox layers, sorted;

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, IDC_LAYERS, layers);
    DDX_Control(dx, IDC_SORTED, sorted);
  }
  BOOL OnInitDialog() override {
    uitest::RecordingDialog::OnInitDialog();
    for (const wchar_t* name : {L"Bolts", L"Plates", L"Welds"}) layers.AddString(name);
    layers.SetCheck(0, TRUE);
    // Marks on items 0 and 2 give checks=[1,0,1].
    layers.SetCheck(2, TRUE);
    return TRUE;
  }
};

class CheckComboBoxTest : public ui::testing::DialogTest {
 protected:
  CDlgLayers& open() {
    dlg_ = std::make_unique<CDlgLayers>();
    EXPECT_TRUE(dlg_->Create(IDD_LAYERS));
    dlg_->ShowWindow(SW_SHOW);
    return *dlg_;
  }
  std::wstring line(int id) const { return hdtest::dumpLineOf(dlg_->m_hWnd, id); }

  std::unique_ptr<CDlgLayers> dlg_;
};

TEST_F(CheckComboBoxTest, MarksSetByCodeShowInTheDumpAndNotifyNobody) {
  CDlgLayers& dlg = open();
  EXPECT_EQ(line(IDC_LAYERS), L"ComboBox 1001 \"\" (6,7 150x21) focus sel=-1 items=[\"Bolts\",\"Plates\",\"Welds\"] checks=[1,0,1]");
  EXPECT_TRUE(dlg.layers.GetCheck(0));
  EXPECT_FALSE(dlg.layers.GetCheck(1));
  dlg.commands.clear();  // what creation and focus caused
  // Unmarking by code succeeds yet sends no notification at all.
  EXPECT_TRUE(dlg.layers.SetCheck(0, FALSE));
  EXPECT_FALSE(dlg.layers.GetCheck(0));
  EXPECT_EQ(dlg.codesOf(IDC_LAYERS), std::vector<UINT>{}) << "no notification at all";
}

TEST_F(CheckComboBoxTest, AUsersChoiceOnlySelects) {
  CDlgLayers dlg;
  // Choosing moves the selection to 2, but the marks stay [1,0,1].
  user().expectDialog(IDD_LAYERS).choose(IDC_LAYERS, L"Plates").choose(IDC_LAYERS, L"Welds").then([&](HWND d) {
    EXPECT_EQ(hdtest::dumpLineOf(d, IDC_LAYERS),
              L"ComboBox 1001 \"Welds\" (6,7 150x21) focus sel=2 items=[\"Bolts\",\"Plates\",\"Welds\"] checks=[1,0,1]");
  }).click(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  const std::vector<UINT> codes = dlg.codesOf(IDC_LAYERS);
  // Exactly one CBN_SELCHANGE per choice.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), static_cast<UINT>(CBN_SELCHANGE)), 2);
}

TEST_F(CheckComboBoxTest, MarksFollowTheirItems) {
  CDlgLayers& dlg = open();
  struct Case {
    const char* what;
    std::function<void()> change;
    const wchar_t* checks;
  };
  // The cases run in order, each on the state the one before it left, starting from [1,0,1]. Even
  // a raw CB_INSERTSTRING keeps the marks aligned, and a delete at 9, past the end, changes
  // nothing.
  const Case cases[] = {
      {"insert before a checked item", [&] { dlg.layers.InsertString(1, L"Anchors"); }, L"checks=[1,0,0,1]"},
      {"append", [&] { dlg.layers.AddString(L"Holes"); }, L"checks=[1,0,0,1,0]"},
      {"mark the new item", [&] { dlg.layers.SetCheck(4, TRUE); }, L"checks=[1,0,0,1,1]"},
      {"delete the first", [&] { dlg.layers.DeleteString(0); }, L"checks=[0,0,1,1]"},
      {"a message sent to the window", [&] { ::SendMessageW(dlg.layers.m_hWnd, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(L"Cuts")); },
       L"checks=[0,0,0,1,1]"},
      {"a failed delete", [&] { dlg.layers.DeleteString(9); }, L"checks=[0,0,0,1,1]"},
      {"reset", [&] { dlg.layers.ResetContent(); }, L"checks=[]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    const std::wstring l = line(IDC_LAYERS);
    // The checks= field is the last space-separated token of the line.
    EXPECT_EQ(l.substr(l.rfind(L' ') + 1), c.checks);
  }
  // A sorted box puts an item where it sorts; its mark goes with it.
  dlg.sorted.AddString(L"Welds");
  dlg.sorted.SetCheck(0, TRUE);
  // "Bolts" sorts before "Welds", so it takes index 0, and the mark set on Welds moves with it to
  // index 1.
  dlg.sorted.AddString(L"Bolts");
  EXPECT_EQ(line(IDC_SORTED), L"ComboBox 1002 \"\" (6,39 150x21) sel=-1 items=[\"Bolts\",\"Welds\"] checks=[0,1]");
}

TEST_F(CheckComboBoxTest, IndexesOutOfRangeAreRefused) {
  CDlgLayers& dlg = open();
  const std::wstring before = line(IDC_LAYERS);
  // With three items, 3 is one past the end.
  for (int index : {-1, 3, 100}) {
    SCOPED_TRACE(index);
    EXPECT_FALSE(dlg.layers.SetCheck(index, TRUE));
    EXPECT_FALSE(dlg.layers.GetCheck(index));
  }
  // The refused calls left the line as it was.
  EXPECT_EQ(line(IDC_LAYERS), before);
  CCheckComboBox loose;
  EXPECT_FALSE(loose.SetCheck(0, TRUE)) << "no window, no items";
}

TEST_F(CheckComboBoxTest, TheClosedBoxShowsTheSelectedItemsMark) {
  CDlgLayers& dlg = open();
  user().focus(dlg.GetDlgItem(IDOK)->m_hWnd);  // the field in its plain colours
  // The mark box sits at (4, 4) of the combo box: 13 x 13, the tick inside.
  auto tickShown = [&] {
    ui::paintWindow(dlg.m_hWnd);
    // (9, 12) lies inside the 13 x 13 box at (4, 4), where the tick is drawn in this dark grey.
    return hdtest::pixelOf(dlg.layers.m_hWnd, 4 + 5, 4 + 8) == RGB(33, 33, 33);
  };
  dlg.layers.SetCurSel(0);
  EXPECT_TRUE(tickShown()) << "Bolts is checked";
  EXPECT_EQ(hdtest::pixelOf(dlg.layers.m_hWnd, 4, 4), RGB(33, 33, 33)) << "the box's frame";
  dlg.layers.SetCurSel(1);
  EXPECT_FALSE(tickShown()) << "Plates is not";
  EXPECT_EQ(hdtest::pixelOf(dlg.layers.m_hWnd, 4 + 5, 4 + 8), hdtest::kWhite);
  // The text follows the box: "Plates" begins at 4 + 13 + 4.
  EXPECT_EQ(hdtest::pixelOf(dlg.layers.m_hWnd, 21 + 3, 10), GetSysColor(COLOR_WINDOWTEXT));
}

}  // namespace

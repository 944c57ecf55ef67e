// CBitmapPickerCombo: items from picture files (placeholders for files that do not load) and from
// bitmaps, selection as a combo box, pictures that follow their items, and the closed box's look.
#include <gtest/gtest.h>

#include "platform/hdcore/bitmap_picker_combo.h"
#include "platform/hdcore/tests/controls_support.h"
#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/tests/test_support.h"

namespace {

using hdtest::kBlue;
using hdtest::kRed;

// The same number names the template, the dialog's constructor, Create and the scripted user's
// expectDialog, so all four must change together.
constexpr int IDD_PROFILES = 9304;
constexpr int IDC_PROFILE = 1001;

// Profile at (6,7), 180 x 21.
const ui::TemplateRegistration profilesTemplate(L"Test", ui::DialogTemplate{
    .id = IDD_PROFILES, .style = WS_POPUP | WS_CAPTION | WS_SYSMENU, .cx = 180, .cy = 40, .caption = L"Profiles",
    .items = {ui::comboBox(IDC_PROFILE, 4, 4, 120, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
              ui::defPushButton(IDOK, L"OK", 126, 22, 50, 14)}});

// The -2 starting values differ from CB_ERR (-1), so a field that was never written cannot pass
// for a refused call or for no selection.
class CDlgProfiles : public uitest::RecordingDialog {
 public:
  // files_ is kept by reference; in the fixture files_ is declared before dlg_, so the dialog is
  // destroyed first and never outlives the paths it read.
  explicit CDlgProfiles(const hdtest::PictureFiles& files) : uitest::RecordingDialog(IDD_PROFILES), files_(files) {}

  CBitmapPickerCombo profile;
  bool allLoaded = true;
  int greenIndex = -2;
  int chosen = -2;

 protected:
  void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_PROFILE, profile); }
  BOOL OnInitDialog() override {
    uitest::RecordingDialog::OnInitDialog();
    // Three paths but two labels: the missing file still takes a slot, as a placeholder with empty
    // text, and the call returns false because one file did not load.
    allLoaded = profile.AddAllImages({Hd_String(files_.wide), Hd_String(files_.tall), Hd_String(files_.missing)},
                                     {L"Wide", L"Tall"});
    CBitmap green;
    green.Attach(ui::createBitmap(ui::Image::filled(8, 6, hdtest::kGreen)));
    // The picture goes after the three file items, so its index is 3.
    greenIndex = profile.AddBitmap(green, L"Green");  // the combo box keeps a copy
    return TRUE;
  }
  void OnOK() override {
    // The selection is read before the base class ends the dialog, while the combo box window
    // still exists.
    chosen = profile.GetCurSel();
    uitest::RecordingDialog::OnOK();
  }

 private:
  const hdtest::PictureFiles& files_;
};

class BitmapPickerComboTest : public ui::testing::DialogTest {
 protected:
  // Modeless: dlg_ keeps the window alive until the fixture is torn down, and line() reads through
  // dlg_, so it may only be called after open().
  CDlgProfiles& open() {
    dlg_ = std::make_unique<CDlgProfiles>(files_);
    EXPECT_TRUE(dlg_->Create(IDD_PROFILES));
    dlg_->ShowWindow(SW_SHOW);
    return *dlg_;
  }
  std::wstring line() const { return hdtest::dumpLineOf(dlg_->m_hWnd, IDC_PROFILE); }

  wktest::TempDir dir_;
  // Built from dir_, so it must stay declared after dir_.
  hdtest::PictureFiles files_{dir_};
  std::unique_ptr<CDlgProfiles> dlg_;
};

TEST_F(BitmapPickerComboTest, AnItemPerPictureWithItsTextAndAPlaceholderForAFileThatDoesNotLoad) {
  CDlgProfiles& dlg = open();
  EXPECT_FALSE(dlg.allLoaded);
  // Wide is 0, Tall is 1 and the missing file's placeholder is 2, so Green lands at 3.
  EXPECT_EQ(dlg.greenIndex, 3);
  EXPECT_EQ(line(), L"ComboBox 1001 \"\" (6,7 180x21) focus sel=-1 items=[\"Wide\",\"Tall\",\"\",\"Green\"] "
                    L"pictures=[40x20,10x30,placeholder,8x6]");
  EXPECT_EQ(dlg.profile.GetPictureSize(2).cx, CBitmapPickerCombo::kPlaceholderSide);
  // Four items means indexes 0 to 3; asking for 4 gives a zero width instead of failing.
  EXPECT_EQ(dlg.profile.GetPictureSize(4).cx, 0) << "out of range";
}

TEST_F(BitmapPickerComboTest, WhatIsNoBitmapAddsNothing) {
  CDlgProfiles& dlg = open();
  const std::wstring before = line();
  EXPECT_EQ(dlg.profile.AddBitmap(nullptr, L"None"), CB_ERR);
  // A non-null handle that names no bitmap is refused just like a null one.
  EXPECT_EQ(dlg.profile.AddBitmap(reinterpret_cast<HBITMAP>(0x4321), L"Bogus"), CB_ERR);
  EXPECT_EQ(line(), before);
  CBitmapPickerCombo loose;
  // A combo box object with no window refuses both ways of adding.
  EXPECT_FALSE(loose.AddAllImages({Hd_String(files_.wide)}, {L"Wide"}));
  CBitmap b;
  b.Attach(ui::createBitmap(ui::Image::filled(2, 2, kRed)));
  EXPECT_EQ(loose.AddBitmap(b, L"x"), CB_ERR) << "no window";
}

TEST_F(BitmapPickerComboTest, AUsersChoiceSelectsAsInAnyComboBox) {
  CDlgProfiles dlg(files_);
  user().expectDialog(IDD_PROFILES).choose(IDC_PROFILE, L"Tall").click(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // "Tall" is the second item, so the selection read in OnOK is 1.
  EXPECT_EQ(dlg.chosen, 1);
  const std::vector<UINT> codes = dlg.codesOf(IDC_PROFILE);
  EXPECT_NE(std::find(codes.begin(), codes.end(), static_cast<UINT>(CBN_SELCHANGE)), codes.end());
}

TEST_F(BitmapPickerComboTest, PicturesFollowTheirItems) {
  CDlgProfiles& dlg = open();
  // Trace: [Wide, Tall, placeholder, Green] loses Wide together with its picture, and becomes
  // [Tall, placeholder, Green].
  dlg.profile.DeleteString(0);
  // An item added as a plain string has no picture ("none"); the items behind it shift along with
  // their pictures.
  dlg.profile.InsertString(1, L"Bare");
  EXPECT_EQ(line(), L"ComboBox 1001 \"\" (6,7 180x21) focus sel=-1 items=[\"Tall\",\"Bare\",\"\",\"Green\"] "
                    L"pictures=[10x30,none,placeholder,8x6]");
}

TEST_F(BitmapPickerComboTest, TheClosedBoxShowsThePictureScaledToItsHeightThenTheText) {
  CDlgProfiles& dlg = open();
  user().focus(dlg.GetDlgItem(IDOK)->m_hWnd);  // the field in its plain colours
  dlg.profile.SetCurSel(0);
  // The source picture's left half is red and its right half is blue. Scaled by 15/20, the 40
  // columns become 30: columns 0 to 14 red and 15 to 29 blue, as the probes below check.
  ui::paintWindow(dlg.m_hWnd);
  // The field starts at (2, 2) and is 17 high: the 40 x 20 picture becomes 30 x 15 at (4, 3).
  auto at = [&](int x, int y) { return hdtest::pixelOf(dlg.profile.m_hWnd, x, y); };
  EXPECT_EQ(at(4, 3), kRed);
  EXPECT_EQ(at(4 + 14, 3 + 14), kRed);
  EXPECT_EQ(at(4 + 15, 3 + 7), kBlue);
  EXPECT_EQ(at(4 + 29, 3 + 14), kBlue);
  EXPECT_EQ(at(4 + 30, 3 + 7), hdtest::kWhite) << "the gap before the text";
  // The text is taken to begin at 38, which is 4 past the picture's end at 34; the probe sits 3
  // pixels into the first glyph.
  EXPECT_EQ(at(38 + 3, 10), GetSysColor(COLOR_WINDOWTEXT)) << "the first character of \"Wide\"";
  // An item without a picture shows its text at the field's start.
  dlg.profile.InsertString(0, L"Bare");
  dlg.profile.SetCurSel(0);
  ui::paintWindow(dlg.m_hWnd);
  // With no picture to draw, the text moves back to column 4, the field's start.
  EXPECT_EQ(at(4 + 3, 10), GetSysColor(COLOR_WINDOWTEXT));
}

}  // namespace

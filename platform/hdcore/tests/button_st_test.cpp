// CButtonST: images by resource number, by handle and from bitmap files with a transparent colour,
// the look (raised, flat until hovered, no border, focus rectangle, greyed when disabled), the
// check mode a user toggles, the tool tip, what the dump shows, and images freed with the window.
#include <gtest/gtest.h>

#include "platform/hdcore/button_st.h"
#include "platform/hdcore/tests/controls_support.h"
#include "platform/ui/testing/gtest_failures.h"

namespace {

using hdtest::kMagenta;
using hdtest::kRed;

constexpr int IDD_BUTTONS = 9301;
constexpr int IDC_ICON = 1001, IDC_APPLY = 1002, IDC_FLAT = 1003, IDC_BOLD = 1004, IDC_PICTURE = 1005;
// The same number is registered in both modules below, so which picture comes back depends on the
// module that is current.
constexpr int IDI_MARK = 7501;

// In pixels: Icon (6,7) 60x33, Apply (75,7) 90x33, Flat (6,49) 60x23, Bold (75,49) 60x23,
// Picture (144,49) 60x33, OK (219,98) 75x23.
const ui::TemplateRegistration buttonsTemplate(L"Test", ui::DialogTemplate{
    .id = IDD_BUTTONS, .style = WS_POPUP | WS_CAPTION | WS_SYSMENU, .cx = 200, .cy = 80, .caption = L"Buttons",
    .items = {ui::pushButton(IDC_ICON, L"", 4, 4, 40, 20), ui::pushButton(IDC_APPLY, L"Apply", 50, 4, 60, 20),
              ui::pushButton(IDC_FLAT, L"Flat", 4, 30, 40, 14), ui::pushButton(IDC_BOLD, L"Bold", 50, 30, 40, 14),
              ui::pushButton(IDC_PICTURE, L"", 96, 30, 40, 20), ui::defPushButton(IDOK, L"OK", 146, 60, 50, 14)}});

// The same icon number in two modules: red 16 x 16 in the first, green 24 x 24 in the second.
const bool icons = [] {
  ui::resourceModule(L"ButtonIcons").addIcon(IDI_MARK, ui::Image::filled(16, 16, kRed));
  ui::resourceModule(L"OtherIcons").addIcon(IDI_MARK, ui::Image::filled(24, 24, RGB(0, 160, 0)));
  // It returns true so that SetUp can assert the registration ran before any dialog asks for the
  // icon.
  return true;
}();

class CDlgButtons : public CDialog {
 public:
  // With the default empty path the picture button gets no image at all.
  explicit CDlgButtons(std::wstring picturePath = L"") : CDialog(IDD_BUTTONS), picturePath_(std::move(picturePath)) {}

  // OK is a CButtonST as well, which is why the dump reports it as "default".
  CButtonST icon, apply, flat, bold, picture, ok;
  std::vector<int> boldChecks;  // Bold's check as each of its BN_CLICKED arrived
  // It stays -1 unless the dialog is closed through OnOK.
  int boldAtOk = -1;

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, IDC_ICON, icon);
    DDX_Control(dx, IDC_APPLY, apply);
    DDX_Control(dx, IDC_FLAT, flat);
    DDX_Control(dx, IDC_BOLD, bold);
    DDX_Control(dx, IDC_PICTURE, picture);
    DDX_Control(dx, IDOK, ok);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // Both buttons take IDI_MARK from whichever module is current at init, which is the 16 x 16
    // red one in the dump.
    icon.SetIcon(IDI_MARK);
    apply.SetIcon(IDI_MARK);
    flat.SetFlat();
    bold.SetCheckMode();
    bold.SetTooltipText(L"Bold text");
    // Magenta is the colour treated as transparent when the picture is drawn.
    if (!picturePath_.empty()) picture.SetBitmaps(picturePath_, kMagenta);
    return TRUE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // By the time BN_CLICKED arrives, the button has already toggled its check, so what is
    // recorded here is the new state.
    if (LOWORD(wParam) == IDC_BOLD && HIWORD(wParam) == BN_CLICKED) boldChecks.push_back(bold.GetCheck());
    // Passing the command on lets IDOK still reach OnOK.
    return CDialog::OnCommand(wParam, lParam);
  }
  void OnOK() override {
    boldAtOk = bold.GetCheck();
    CDialog::OnOK();
  }

 private:
  std::wstring picturePath_;
};

class ButtonSTTest : public ui::testing::DialogTest {
 protected:
  void SetUp() override {
    ui::testing::DialogTest::SetUp();
    ASSERT_TRUE(icons);
    // A 12 x 10 picture: the left half in the transparent magenta, the right half red.
    uitest::BmpLayout arrow{.bpp = 24, .width = 12, .height = 10};
    // 120 pixels is 12 x 10, and i % 12 is the column: columns 0 to 5 are magenta and 6 to 11 red.
    // Every row is the same, so the row order in the file does not matter.
    for (int i = 0; i < 120; ++i) arrow.pixels.push_back(hdtest::fileColour(i % 12 < 6 ? kMagenta : kRed));
    dir_.write("arrow.bmp", uitest::buildBmp(arrow));
  }
  // A modeless dialog to look at.
  CDlgButtons& open() {
    // Every opened dialog loads the arrow.bmp that SetUp wrote.
    dlg_ = std::make_unique<CDlgButtons>(dir_.win(L"arrow.bmp"));
    EXPECT_TRUE(dlg_->Create(IDD_BUTTONS));
    dlg_->ShowWindow(SW_SHOW);
    return *dlg_;
  }
  HWND item(int id) const { return ::GetDlgItem(dlg_->m_hWnd, id); }
  COLORREF pixel(int id, int x, int y) {
    // The whole dialog is repainted before each read, so every probe sees the state changes made
    // since the previous one.
    ui::paintWindow(dlg_->m_hWnd);
    return hdtest::pixelOf(item(id), x, y);
  }

  // dir_ is declared before dlg_, so the dialog goes first and the file outlives it.
  wktest::TempDir dir_;
  std::unique_ptr<CDlgButtons> dlg_;
};

TEST_F(ButtonSTTest, TheDumpShowsImagesCheckModeTipAndLook) {
  CDlgButtons& dlg = open();
  EXPECT_EQ(ui::dumpWindowTree(dlg.m_hWnd),
            L"#32770 0 \"Buttons\" (0,0 310x155) template=9301\n"
            L"  Button 1001 \"\" (6,7 60x33) focus icon=16x16\n"
            L"  Button 1002 \"Apply\" (75,7 90x33) icon=16x16\n"
            L"  Button 1003 \"Flat\" (6,49 60x23) flat\n"
            L"  Button 1004 \"Bold\" (75,49 60x23) check=0 tip=\"Bold text\"\n"
            L"  Button 1005 \"\" (144,49 60x33) bitmap=12x10\n"
            L"  Button 1 \"OK\" (219,98 75x23) default\n");
  dlg.icon.DrawBorder(FALSE);
  dlg.icon.SetFocusRect(FALSE);
  // Turning off the border and the focus rectangle shows up as the two flags at the end of the
  // line.
  EXPECT_EQ(hdtest::dumpLineOf(dlg.m_hWnd, IDC_ICON), L"Button 1001 \"\" (6,7 60x33) focus icon=16x16 noborder nofocusrect");
}

TEST_F(ButtonSTTest, AClickTogglesTheCheckBeforeTheDialogHearsOfIt) {
  CDlgButtons dlg;
  user().expectDialog(IDD_BUTTONS)
      .click(IDC_BOLD)
      .click(IDC_BOLD)
      .keyOn(IDC_BOLD, VK_SPACE)
      .then([&](HWND) {
        dlg.bold.SetCheck(BST_UNCHECKED);  // by code: nobody hears of it
        EXPECT_EQ(dlg.bold.GetCheck(), BST_UNCHECKED);
      })
      .tick(IDC_BOLD)  // the scripted user clicks until it is ticked
      .click(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // Trace: click gives 1, click gives 0, space gives 1, and the code's SetCheck adds no entry.
  // Tick then needs only one click to go from 0 to 1, so four entries in all.
  EXPECT_EQ(dlg.boldChecks, (std::vector<int>{1, 0, 1, 1}));
  EXPECT_EQ(dlg.boldAtOk, BST_CHECKED);
}

TEST_F(ButtonSTTest, LeavingCheckModeMakesAPlainPushButtonAgain) {
  CDlgButtons& dlg = open();
  user().click(IDD_BUTTONS, IDC_BOLD);
  ASSERT_EQ(dlg.bold.GetCheck(), BST_CHECKED);
  // The dump line loses check=; the tip stays.
  ASSERT_TRUE(dlg.bold.SetCheckMode(FALSE));
  EXPECT_EQ(hdtest::dumpLineOf(dlg.m_hWnd, IDC_BOLD), L"Button 1004 \"Bold\" (75,49 60x23) focus tip=\"Bold text\"");
  user().click(IDD_BUTTONS, IDC_BOLD);
  EXPECT_EQ(dlg.bold.GetCheck(), BST_UNCHECKED) << "a push button has no check";
  // The second click still adds an entry, recording 0 because a push button reports no check.
  EXPECT_EQ(dlg.boldChecks, (std::vector<int>{1, 0})) << "it still says BN_CLICKED";
}

TEST_F(ButtonSTTest, ImagesComeFromTheCurrentResourceModuleFirst) {
  CDlgButtons& dlg = open();
  {
    // Inside these braces OtherIcons is the current module, so IDI_MARK resolves to its 24 x 24
    // icon.
    ui::ResourceScope scope(L"OtherIcons");
    ASSERT_TRUE(dlg.icon.SetIcon(IDI_MARK));
  }
  // The icon stays 24 x 24 after the scope ends; the lookup happened only at the SetIcon call.
  EXPECT_EQ(hdtest::dumpLineOf(dlg.m_hWnd, IDC_ICON), L"Button 1001 \"\" (6,7 60x33) focus icon=24x24");
  // A handle is copied: the caller keeps and frees its own.
  HICON own = ui::createIcon(ui::Image::filled(8, 8, kRed));
  ASSERT_TRUE(dlg.apply.SetIcon(own));
  DestroyIcon(own);
  EXPECT_EQ(hdtest::dumpLineOf(dlg.m_hWnd, IDC_APPLY), L"Button 1002 \"Apply\" (75,7 90x33) icon=8x8");
  // (90 - 42) / 2 = 24, so column 24 is the copied icon's first column.
  EXPECT_EQ(pixel(IDC_APPLY, 24, 12), kRed) << "the copy is drawn: 8 + 4 + 30 wide, centred in 90";
}

TEST_F(ButtonSTTest, WhatCannotBeLoadedChangesNothing) {
  CDlgButtons& dlg = open();
  dir_.write("broken.bmp", "BM not really");
  const std::wstring before = ui::dumpWindowTree(dlg.m_hWnd);
  const HICON shown = dlg.icon.GetIcon();
  struct Case {
    const char* what;
    std::function<BOOL()> call;
  };
  // Each case is aimed at a button that already has an image or no image, and must leave it as it
  // was.
  const Case cases[] = {
      {"an icon number no module has", [&] { return dlg.icon.SetIcon(4242); }},
      {"a handle that is no icon", [&] { return dlg.icon.SetIcon(reinterpret_cast<HICON>(0x1234)); }},
      {"a missing bitmap file", [&] { return dlg.picture.SetBitmaps(dir_.win(L"none.bmp"), kMagenta); }},
      {"a malformed bitmap file", [&] { return dlg.picture.SetBitmaps(dir_.win(L"broken.bmp"), kMagenta); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each call must report failure and leave the whole dump unchanged.
    EXPECT_FALSE(c.call());
    EXPECT_EQ(ui::dumpWindowTree(dlg.m_hWnd), before);
  }
  EXPECT_EQ(dlg.icon.GetIcon(), shown);
  EXPECT_NE(ui::imageOf(shown), nullptr) << "the icon shown is still alive";

  // A button without a window takes nothing that needs one.
  CButtonST loose;
  EXPECT_FALSE(loose.SetIcon(IDI_MARK));
  EXPECT_FALSE(loose.SetBitmaps(dir_.win(L"arrow.bmp"), kMagenta));
  EXPECT_FALSE(loose.SetCheckMode());
  EXPECT_FALSE(loose.SetTooltipText(L"tip"));
}

TEST_F(ButtonSTTest, ImagesAreDrawnCentredTransparentAndGreyedWhenDisabled) {
  open();
  // (60 - 16) / 2 = 22 and (33 - 16) / 2 = 8.5, which rounds down to 8.
  EXPECT_EQ(pixel(IDC_ICON, 22, 8), kRed) << "the icon's top-left, centred in 60x33";
  EXPECT_EQ(pixel(IDC_ICON, 21, 8), GetSysColor(COLOR_BTNFACE));
  // Icon and caption centred as a group: 16 + 4 + 5 characters of 6 = 50 in 90.
  EXPECT_EQ(pixel(IDC_APPLY, 20, 16), kRed);
  EXPECT_EQ(pixel(IDC_APPLY, 19, 16), GetSysColor(COLOR_BTNFACE));
  // The picture (12x10 at (24,11)): its magenta half leaves the face, its red half is drawn.
  EXPECT_EQ(pixel(IDC_PICTURE, 26, 15), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(pixel(IDC_PICTURE, 33, 15), kRed);

  ::EnableWindow(item(IDC_ICON), FALSE);
  EXPECT_EQ(pixel(IDC_ICON, 30, 16), RGB(166, 166, 166)) << "red turned to a light grey";
}

TEST_F(ButtonSTTest, BordersShowTheStateAndAFlatButtonShowsOneOnlyUnderTheCursor) {
  CDlgButtons& dlg = open();
  const COLORREF face = GetSysColor(COLOR_BTNFACE), light = GetSysColor(COLOR_BTNHIGHLIGHT),
                 dark = GetSysColor(COLOR_3DDKSHADOW), shadow = GetSysColor(COLOR_BTNSHADOW);
  // Moving the cursor to the corner keeps it off the flat button, so that button starts unhovered.
  SetCursorPos(0, 0);
  EXPECT_EQ(pixel(IDC_ICON, 0, 0), light) << "raised";
  // (59, 32) is the last pixel of the 60 x 33 button.
  EXPECT_EQ(pixel(IDC_ICON, 59, 32), dark);
  EXPECT_EQ(pixel(IDC_FLAT, 0, 0), face) << "flat, the cursor elsewhere";
  EXPECT_EQ(pixel(IDC_FLAT, 59, 22), face);
  EXPECT_EQ(pixel(IDOK, 0, 0), RGB(0, 0, 0)) << "the default button's frame";

  user().mouseMove(item(IDC_FLAT), POINT{30, 11});
  EXPECT_EQ(pixel(IDC_FLAT, 0, 0), light) << "flat, under the cursor";
  // (59, 22) is the last pixel of the 60 x 23 flat button.
  EXPECT_EQ(pixel(IDC_FLAT, 59, 22), shadow);

  // In check mode, a click that sets the check makes the button draw sunken.
  user().click(IDD_BUTTONS, IDC_BOLD);
  EXPECT_EQ(pixel(IDC_BOLD, 0, 0), dark) << "checked: sunken";
  EXPECT_EQ(pixel(IDC_BOLD, 2, 2), RGB(218, 218, 218)) << "checked: the pressed face";

  dlg.icon.DrawBorder(FALSE);
  EXPECT_EQ(pixel(IDC_ICON, 0, 0), face) << "no border at all";
}

TEST_F(ButtonSTTest, TheFocusRectangleCanBeTurnedOff) {
  CDlgButtons& dlg = open();
  auto dotsOnRow = [&] {
    int n = 0;
    // Columns 3 to 86 are 84 pixels, so a dotted edge shows 42 of them.
    for (int x = 3; x < 87; ++x) n += pixel(IDC_APPLY, x, 3) != GetSysColor(COLOR_BTNFACE) ? 1 : 0;
    return n;
  };
  user().focus(item(IDC_APPLY));
  EXPECT_EQ(dotsOnRow(), 42) << "every second pixel of the top edge";
  dlg.apply.SetFocusRect(FALSE);
  EXPECT_EQ(dotsOnRow(), 0);
}

TEST_F(ButtonSTTest, ATipOnlyForANonEmptyText) {
  CDlgButtons& dlg = open();
  EXPECT_EQ(ui::toolTip(item(IDC_BOLD)), L"Bold text");
  // An empty text still returns TRUE, but it removes the tip: the tool tip is empty and the dump
  // drops tip=.
  ASSERT_TRUE(dlg.bold.SetTooltipText(L""));
  EXPECT_EQ(ui::toolTip(item(IDC_BOLD)), L"");
  EXPECT_EQ(hdtest::dumpLineOf(dlg.m_hWnd, IDC_BOLD), L"Button 1004 \"Bold\" (75,49 60x23) check=0");
}

TEST_F(ButtonSTTest, ImagesAreFreedWhenReplacedAndWithTheWindow) {
  CDlgButtons& dlg = open();
  const HICON first = dlg.icon.GetIcon();
  ASSERT_NE(ui::imageOf(first), nullptr);
  // Switching the same button to bitmaps frees the icon it showed, and GetIcon then returns null.
  ASSERT_TRUE(dlg.icon.SetBitmaps(dir_.win(L"arrow.bmp"), kMagenta));
  EXPECT_EQ(ui::imageOf(first), nullptr) << "the replaced icon is freed";
  EXPECT_EQ(dlg.icon.GetIcon(), nullptr);
  const HBITMAP picture = dlg.icon.GetBitmap();
  ASSERT_NE(ui::imageOf(picture), nullptr);
  const HICON applyIcon = dlg.apply.GetIcon();
  // Destroying the dialog frees both the bitmap and the other button's icon.
  dlg.DestroyWindow();
  EXPECT_EQ(ui::imageOf(picture), nullptr);
  EXPECT_EQ(ui::imageOf(applyIcon), nullptr);
}

}  // namespace

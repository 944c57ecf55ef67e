// Tool tips: the text per window, its place in the text dump, its life with the window, and its
// picture while the cursor rests on the window (the window under the cursor, never a parent's).
#include <gtest/gtest.h>

#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/ui.h"

namespace {

constexpr int IDD_TIPS = 9105;
constexpr int IDC_SAVE = 1001, IDC_NAME = 1002, IDC_PLAIN = 1003, IDC_CORNER = 1004;

// Pixels inside the client area at (5, 20): Save (6,7) 60x23, Name (75,7) 90x20, Plain (6,49)
// 60x23, Corner (216,107) 24x20 at the bottom-right of the 240x130 client area.
const ui::TemplateRegistration tipsTemplate(L"Test", ui::DialogTemplate{
    .id = IDD_TIPS, .style = WS_POPUP | WS_CAPTION | WS_SYSMENU, .x = 20, .y = 30, .cx = 160, .cy = 80,
    .caption = L"Tips",
    .items = {ui::pushButton(IDC_SAVE, L"Save", 4, 4, 40, 14), ui::editText(IDC_NAME, 50, 4, 60, 12),
              ui::pushButton(IDC_PLAIN, L"Plain", 4, 30, 40, 14), ui::pushButton(IDC_CORNER, L"X", 144, 66, 16, 12)}});

class ToolTipTest : public ui::testing::DialogTest {
 protected:
  void SetUp() override {
    ui::testing::DialogTest::SetUp();
    ASSERT_TRUE(dlg_.Create(IDD_TIPS));
    dlg_.ShowWindow(SW_SHOW);
  }
  HWND item(int id) const { return ::GetDlgItem(dlg_.m_hWnd, id); }
  // The line of the dump that describes a control.
  std::wstring lineOf(int id) const {
    const std::wstring dump = ui::dumpWindowTree(dlg_.m_hWnd);
    const std::wstring key = L"Button " + std::to_wstring(id) + L" ";
    const std::size_t at = dump.find(key);
    if (at == std::wstring::npos) return L"";
    const std::size_t start = dump.rfind(L'\n', at) + 1;
    return dump.substr(start, dump.find(L'\n', at) - start);
  }
  // Puts the cursor at a point of a window's client area.
  void hover(HWND window, POINT at) {
    ClientToScreen(window, &at);
    SetCursorPos(at.x, at.y);
  }
  // The cursor in the coordinates of the dialog's picture.
  POINT cursorInPicture() const {
    POINT p;
    GetCursorPos(&p);
    RECT r;
    ::GetWindowRect(dlg_.m_hWnd, &r);
    return POINT{p.x - r.left, p.y - r.top};
  }

  CDialog dlg_{IDD_TIPS};
};

TEST_F(ToolTipTest, TheDumpShowsTheTipOnItsWindowsLineEscapedLikeOtherTexts) {
  EXPECT_TRUE(ui::setToolTip(item(IDC_SAVE), L"Save \"all\"\nnow"));
  EXPECT_EQ(ui::toolTip(item(IDC_SAVE)), L"Save \"all\"\nnow");
  EXPECT_EQ(lineOf(IDC_SAVE), L"  Button 1001 \"Save\" (6,7 60x23) focus tip=\"Save \\\"all\\\"\\nnow\"");
  EXPECT_EQ(lineOf(IDC_PLAIN), L"  Button 1003 \"Plain\" (6,49 60x23)") << "no tip, no field";

  // An empty text removes the tip.
  EXPECT_TRUE(ui::setToolTip(item(IDC_SAVE), L""));
  EXPECT_EQ(ui::toolTip(item(IDC_SAVE)), L"");
  EXPECT_EQ(lineOf(IDC_SAVE), L"  Button 1001 \"Save\" (6,7 60x23) focus");
}

TEST_F(ToolTipTest, ATipDiesWithItsWindowAndNeedsAWindow) {
  const HWND plain = item(IDC_PLAIN);
  ASSERT_TRUE(ui::setToolTip(plain, L"Gone soon"));
  ASSERT_TRUE(::DestroyWindow(plain));
  EXPECT_EQ(ui::toolTip(plain), L"");
  EXPECT_FALSE(ui::setToolTip(plain, L"again")) << "a destroyed window takes no tip";
  EXPECT_FALSE(ui::setToolTip(nullptr, L"none"));
  EXPECT_EQ(ui::toolTip(nullptr), L"");
}

TEST_F(ToolTipTest, ThePictureShowsTheTipOfTheWindowUnderTheCursorOnly) {
  ui::setToolTip(item(IDC_SAVE), L"Save");
  ui::setToolTip(dlg_.m_hWnd, L"Dialog");
  SetCursorPos(0, 0);  // away from the dialog
  const ui::Image plain = ui::paintWindow(dlg_.m_hWnd);

  struct Case {
    const char* where;
    HWND window;
    POINT at;  // client coordinates of `window`
    const wchar_t* tip;  // null: nothing drawn
  };
  const Case cases[] = {
      {"on the button with a tip", item(IDC_SAVE), POINT{30, 11}, L"Save"},
      {"on a button without a tip: the dialog's tip stays hidden", item(IDC_PLAIN), POINT{30, 11}, nullptr},
      {"on the dialog's own background", dlg_.m_hWnd, POINT{120, 80}, L"Dialog"},
      {"on the caption bar, outside every client area", dlg_.m_hWnd, POINT{40, -10}, L"Dialog"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    hover(c.window, c.at);
    const ui::Image& img = ui::paintWindow(dlg_.m_hWnd);
    if (c.tip == nullptr) {
      EXPECT_EQ(img, plain);
      continue;
    }
    // The box: frame at the offset from the cursor, the pale margin, the text's first block.
    const POINT p = cursorInPicture();
    const int x = p.x + ui::kToolTipOffset.x, y = p.y + ui::kToolTipOffset.y;
    const int width = 6 * static_cast<int>(std::wcslen(c.tip)) + 8, height = 13 + 4;
    EXPECT_EQ(img.at(x, y), ui::kToolTipFrame);
    EXPECT_EQ(img.at(x + width - 1, y + height - 1), ui::kToolTipFrame);
    EXPECT_EQ(img.at(x + width, y + height), plain.at(x + width, y + height)) << "nothing beyond the box";
    EXPECT_EQ(img.at(x + 2, y + 2), GetSysColor(COLOR_INFOBK));
    EXPECT_EQ(img.at(x + 4 + 3, y + 2 + 6), GetSysColor(COLOR_INFOTEXT)) << "the first character";
  }
}

TEST_F(ToolTipTest, ATipNearTheEdgeMovesToStayInsideThePicture) {
  ui::setToolTip(item(IDC_CORNER), L"Close the corner");
  hover(item(IDC_CORNER), POINT{20, 16});
  const ui::Image& img = ui::paintWindow(dlg_.m_hWnd);
  const int width = 6 * 16 + 8, height = 13 + 4;
  // Pushed left and up: its right and bottom frame lie on the picture's last column and row.
  EXPECT_EQ(img.at(img.width - 1, img.height - 1), ui::kToolTipFrame);
  EXPECT_EQ(img.at(img.width - width, img.height - height), ui::kToolTipFrame);
  EXPECT_EQ(img.at(img.width - width + 2, img.height - height + 2), GetSysColor(COLOR_INFOBK));
}

TEST_F(ToolTipTest, AUsersClickLeavesTheCursorOnTheControlAndItsTipShows) {
  ui::setToolTip(item(IDC_SAVE), L"Save");
  user().click(IDD_TIPS, IDC_SAVE);
  EXPECT_EQ(ui::windowUnderPoint([] {
              POINT p;
              GetCursorPos(&p);
              return p;
            }()),
            item(IDC_SAVE));
  const POINT p = cursorInPicture();
  const ui::Image& img = ui::paintWindow(dlg_.m_hWnd);
  EXPECT_EQ(img.at(p.x + ui::kToolTipOffset.x, p.y + ui::kToolTipOffset.y), ui::kToolTipFrame);
}

}  // namespace

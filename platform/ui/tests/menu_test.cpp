// Popup menus: the choice a person makes arrives as the command or as the result, the menu as
// shown is recorded, and choices that a person cannot make are failures.
#include <gtest/gtest.h>

#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/tests/test_support.h"
#include "platform/ui/ui.h"

namespace {

constexpr int IDD_MENU = 9101;
constexpr int IDC_PAD = 1000;
constexpr UINT ID_COPY = 32811, ID_PASTE = 32812, ID_INSERT = 32816, ID_DELETE = 32817, ID_GREY = 32818;

// Registered during static initialisation; the first test asserts the result.
const bool padClass = ui::registerWindowClass(L"MenuPad", DefWindowProcW);
const ui::TemplateRegistration menuTemplate(L"Test", ui::DialogTemplate{
    .id = IDD_MENU, .cx = 200, .cy = 120, .caption = L"Menus",
    .items = {ui::control(IDC_PAD, L"", L"MenuPad", WS_VISIBLE, 5, 5, 190, 80),
              ui::defPushButton(IDOK, L"OK", 145, 100, 50, 14)}});

// The pad opens a context menu where the right button goes down; the left button asks for a
// choice at the cursor position and keeps the result.
class CMenuPad : public CWnd {
 public:
  // Result of the left-button menu; stays 0 until that menu returns.
  UINT returned = 0;

 protected:
  // Builds the menu afresh on each press. The point arrives in client coordinates and is converted
  // to screen ones for tracking. The owner is the parent dialog, so a choice arrives there as a
  // command.
  void OnRButtonDown(UINT, CPoint point) override {
    CMenu menu, more;
    menu.CreatePopupMenu();
    more.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_COPY, L"&Copy\tCtrl+C");
    menu.AppendMenu(MF_STRING | MF_CHECKED, ID_PASTE, L"Paste");
    menu.AppendMenu(MF_SEPARATOR);
    more.AppendMenu(MF_STRING, ID_INSERT, L"Insert row");
    more.AppendMenu(MF_STRING, ID_DELETE, L"Delete row");
    // Detach hands the submenu's handle to the outer menu, so more does not destroy it on leaving
    // scope; the last test shows a CMenu destroys the menu it holds.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(more.Detach()), L"More");
    menu.AppendMenu(MF_STRING | MF_GRAYED, ID_GREY, L"Greyed");
    ClientToScreen(&point);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, GetParent());
  }
  // TPM_RETURNCMD with TPM_NONOTIFY gives the choice as the return value and sends no command; the
  // second test checks the dialog receives none.
  void OnLButtonDown(UINT, CPoint) override {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_COPY, L"Copy");
    menu.AppendMenu(MF_STRING, ID_PASTE, L"Paste");
    POINT at;
    GetCursorPos(&at);
    // Placed at the cursor, which the test compares with the pressed client point converted to
    // screen.
    returned = static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, this));
  }
};

class CDlgMenus : public uitest::RecordingDialog {
 public:
  CDlgMenus() : RecordingDialog(IDD_MENU) {}
  CMenuPad pad;

 protected:
  // Attaches the pad control to the CMenuPad object, so its button handlers run.
  void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_PAD, pad); }
};

class MenuTest : public ui::testing::DialogTest {};

TEST_F(MenuTest, AChoiceArrivesAsTheCommandOfTheOwner) {
  ASSERT_TRUE(padClass);
  struct Case {
    const char* name;
    std::function<void(ui::PopupMenuExpectation&)> choose;
    UINT command;  // 0: none
  };
  const std::vector<Case> cases = {
      {"by text, mnemonic and accelerator ignored", [](auto& e) { e.choose(L"copy"); }, ID_COPY},
      {"by position", [](auto& e) { e.choose(1); }, ID_PASTE},
      {"through a submenu", [](auto& e) { e.choosePath({L"More", L"Delete row"}); }, ID_DELETE},
      {"cancelled", [](auto& e) { e.cancel(); }, 0},
  };
  for (const auto& c : cases) {
    CDlgMenus dlg;
    // With true, the press reaches OnRButtonDown and opens the context menu; the closing OK click
    // is queued after it.
    user().expectDialog(IDD_MENU).mouseDown(IDC_PAD, POINT{30, 40}, ui::kNoModifiers, true).click(IDOK);
    // Queues what to do with the menu this run will show.
    c.choose(user().expectPopupMenu());
    ASSERT_EQ(dlg.DoModal(), IDOK) << c.name;
    std::vector<UINT> commands;
    for (const auto& n : dlg.commands) {
      // The script's OK arrives as a command too and is not part of the case.
      if (n.id == IDOK) continue;
      commands.push_back(static_cast<UINT>(n.id));
      // A menu choice arrives with notification code 0.
      EXPECT_EQ(n.code, 0u) << c.name;
    }
    EXPECT_EQ(commands, c.command != 0 ? std::vector<UINT>{c.command} : std::vector<UINT>{}) << c.name;
  }
  // What was shown, and where: at the point of the click, in screen pixels.
  const ui::PopupMenuRecord& shown = user().popupMenus().back();
  // Text is quoted with its & and tab kept, then the ID and any states; '-' is a separator, and
  // '>' a submenu with its entries indented two spaces.
  EXPECT_EQ(shown.menu,
            L"\"&Copy\tCtrl+C\" 32811\n"
            L"\"Paste\" 32812 checked\n"
            L"-\n"
            L"\"More\" >\n"
            L"  \"Insert row\" 32816\n"
            L"  \"Delete row\" 32817\n"
            L"\"Greyed\" 32818 greyed\n");
  EXPECT_EQ(shown.chosen, 0u);
  EXPECT_EQ(user().popupMenus()[0].chosen, ID_COPY);
}

TEST_F(MenuTest, ReturnCommandGivesTheChoiceAtTheCursorAndSendsNothing) {
  CDlgMenus dlg;
  POINT screen{};
  user().expectDialog(IDD_MENU).mouseDown(IDC_PAD, POINT{12, 34}).then([&](HWND d) {
    screen = POINT{12, 34};
    ClientToScreen(GetDlgItem(d, IDC_PAD), &screen);
  }).click(IDOK);
  user().expectPopupMenu().choose(L"Paste");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.pad.returned, ID_PASTE);
  EXPECT_EQ(dlg.codesOf(ID_PASTE), std::vector<UINT>{});
  EXPECT_EQ(user().popupMenus()[0].at.x, screen.x);
  EXPECT_EQ(user().popupMenus()[0].at.y, screen.y);
}

TEST_F(MenuTest, EntriesAPersonCannotChooseAreFailuresAndChooseNothing) {
  const std::vector<std::pair<const char*, std::function<void(ui::PopupMenuExpectation&)>>> cases = {
      {"greyed", [](auto& e) { e.choose(L"Greyed"); }},
      {"separator", [](auto& e) { e.choose(2); }},
      {"submenu header", [](auto& e) { e.choose(L"More"); }},
      {"missing", [](auto& e) { e.choose(L"Cut"); }},
      {"past the end", [](auto& e) { e.choose(9); }},
  };
  for (const auto& [name, choose] : cases) {
    CDlgMenus dlg;
    user().expectDialog(IDD_MENU).mouseDown(IDC_PAD, POINT{5, 5}, ui::kNoModifiers, true).click(IDOK);
    choose(user().expectPopupMenu());
    // Collects failures during DoModal instead of failing the test, so each case can check that
    // exactly one was reported.
    ui::FailureCapture failures;
    ASSERT_EQ(dlg.DoModal(), IDOK) << name;
    ASSERT_EQ(failures.failures().size(), 1u) << name;
    EXPECT_NE(failures.failures()[0].find(L"popup menu of"), std::wstring::npos) << name;
    // The bad choice sends no command, leaving only OK.
    EXPECT_EQ(dlg.commands.size(), 1u) << name << ": only OK";
  }
}

TEST_F(MenuTest, AnUnexpectedMenuFailsAndTheUnattendedUserClosesIt) {
  CDlgMenus dlg;
  // No menu expectation is queued, so the menu shown is unexpected: it is reported as a failure
  // and recorded with expected false, and the dialog still closes with OK.
  user().expectDialog(IDD_MENU).mouseDown(IDC_PAD, POINT{5, 5}, ui::kNoModifiers, true).click(IDOK);
  {
    ui::FailureCapture failures;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(failures.failures().size(), 1u);
    EXPECT_NE(failures.failures()[0].find(L"unexpected popup menu"), std::wstring::npos);
  }
  EXPECT_FALSE(user().popupMenus().back().expected);

  std::vector<std::wstring> lines;
  // Reports each action as a line; it cancels the menu, so the track returns 0, and a null owner
  // is named "(no window)".
  ui::UnattendedUser nobody([&](const std::wstring& l) { lines.push_back(l); });
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, ID_COPY, L"Copy");
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr), 0);
  EXPECT_EQ(lines, std::vector<std::wstring>{L"cancelled popup menu of (no window)"});
}

TEST(Menus, MarksStatesPositionsAndDestruction) {
  HMENU menu = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 1, L"One");
  AppendMenuW(menu, MF_STRING, 2, L"Two");
  AppendMenuW(menu, MF_STRING, 3, L"Three");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"Sub");
  AppendMenuW(sub, MF_STRING, 7, L"Seven");

  // Checks item 2 as a radio item within commands 1..3.
  EXPECT_TRUE(CheckMenuRadioItem(menu, 1, 3, 2, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuState(menu, 2, MF_BYCOMMAND) & (MF_CHECKED | MFT_RADIOCHECK), MF_CHECKED | MFT_RADIOCHECK);
  // By position 0..2, checking position 0 (item 1) clears item 2.
  EXPECT_TRUE(CheckMenuRadioItem(menu, 0, 2, 0, MF_BYPOSITION));
  EXPECT_EQ(GetMenuState(menu, 2, MF_BYCOMMAND) & MF_CHECKED, 0u);
  // Without MF_BYPOSITION the search is by command and reaches the submenu; the result is the
  // previous state.
  EXPECT_EQ(CheckMenuItem(menu, 7, MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED)) << "found in the submenu";
  EXPECT_EQ(CheckMenuItem(menu, 99, MF_CHECKED), static_cast<DWORD>(-1));
  // Each call returns the state before it, so the second restores Three to enabled.
  EXPECT_EQ(EnableMenuItem(menu, 3, MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
  EXPECT_EQ(EnableMenuItem(menu, 3, MF_ENABLED), static_cast<BOOL>(MF_GRAYED));

  // The separator and the submenu count as entries.
  EXPECT_EQ(GetMenuItemCount(menu), 5);
  EXPECT_EQ(GetMenuItemID(menu, 1), 2u);
  EXPECT_EQ(GetMenuItemID(menu, 3), 0u) << "a separator";
  EXPECT_EQ(GetMenuItemID(menu, 4), static_cast<UINT>(-1)) << "a submenu";
  EXPECT_EQ(GetSubMenu(menu, 4), sub);
  // Only One keeps its radio mark after 705; Seven is checked from 707, and Three has no mark
  // after 710.
  EXPECT_EQ(ui::dumpMenu(menu), L"\"One\" 1 radio\n\"Two\" 2\n\"Three\" 3\n-\n\"Sub\" >\n  \"Seven\" 7 checked\n");

  EXPECT_TRUE(DeleteMenu(menu, 4, MF_BYPOSITION));
  // Deleting by position 4 removes the submenu entry and destroys sub.
  EXPECT_FALSE(IsMenu(sub)) << "deleting an entry destroys its submenu";
  {
    CMenu holder;
    // Leaving this scope destroys the attached menu.
    holder.Attach(menu);
  }
  EXPECT_FALSE(IsMenu(menu)) << "a CMenu destroys the menu it holds";
}

}  // namespace

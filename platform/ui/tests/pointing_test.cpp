// Points of a dialog: which window a press there reaches (ui::windowAtPoint), and the scripted
// user's clicks and mouse steps at dialog points, which a dialog designer's design mode relies on.
#include <gtest/gtest.h>

#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/tests/test_support.h"
#include "platform/ui/ui.h"

namespace {

using ui::DialogTemplate;
using uitest::RecordingDialog;

// Template id used by both the fixture's modeless dialog and the modal dialog in the capture test,
// so an expectation for it matches either.
constexpr int kPoints = 220;
// Control ids count up from 1300, so kDisabled is 1301 and kOnPage is 1310. kPage and kOnPage are
// not in the template; they name the windows that OnInitDialog creates.
enum : int { kEnabled = 1300, kDisabled, kPlain, kNotify, kGroup, kInGroup, kHidden, kOver, kUnder, kPage, kOnPage };

// The check box lies inside the group box's rectangle, starting 10 dialog units right of its edge.
// A point just inside the frame therefore hits only the group box.
const ui::TemplateRegistration pointsTemplate(L"PointingTest", DialogTemplate{
    .id = kPoints, .cx = 300, .cy = 120, .caption = L"Points",
    .items = {
        ui::pushButton(kEnabled, L"Enabled", 7, 7, 50, 14),
        ui::pushButton(kDisabled, L"Disabled", 60, 7, 50, 14).disabled(),
        ui::ltext(kPlain, L"Plain", 7, 30, 50, 8),
        ui::ltext(kNotify, L"Notify", 60, 30, 50, 8, SS_NOTIFY),
        ui::groupBox(kGroup, L"Group", 120, 7, 100, 60),
        ui::checkBox(kInGroup, L"Inside", 130, 20, 60, 10),
        ui::pushButton(kHidden, L"Hidden", 7, 90, 50, 14).hidden(),
        // Created first, so on top of the button it covers.
        ui::ltext(kOver, L"Over", 60, 45, 50, 14),
        ui::pushButton(kUnder, L"Under", 60, 45, 50, 14),
    }});

// A dialog that counts the presses that reach it, with a page-like child holding a button.
class PointsDialog : public RecordingDialog {
 public:
  PointsDialog() : RecordingDialog(kPoints) {}
  // Counts the presses that reach the dialog itself, which happens only when no child takes them.
  // The click test resets it for each case.
  int presses = 0;
  // Set by OnInitDialog and null until the dialog is created.
  HWND page = nullptr;

 protected:
  BOOL OnInitDialog() override {
    // The base runs first, so RecordingDialog's own initialisation is done before the extra
    // windows exist.
    RecordingDialog::OnInitDialog();
    // The page is a child dialog-class window with WS_EX_CONTROLPARENT, at (340, 10) in client
    // pixels. Its button sits at (10, 10) in the page's own coordinates, two levels below the
    // dialog.
    page = CreateWindowExW(WS_EX_CONTROLPARENT, L"#32770", L"", WS_CHILD | WS_VISIBLE, 340, 10, 90, 60, m_hWnd, kPage);
    CreateWindowExW(0, L"Button", L"On page", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 60, 20, page, kOnPage);
    return TRUE;
  }
  void OnLButtonDown(UINT, CPoint) override { ++presses; }
};

// Paints a rubber band in design mode: captures on the press and records where the mouse goes.
class DesignSurface : public CWnd {
 public:
  std::vector<CPoint> moves;
  CPoint released{-1, -1};

 protected:
  // Capturing on the press sends later moves and the release here, even when the mouse is outside
  // the surface.
  void OnLButtonDown(UINT, CPoint) override { SetCapture(); }
  void OnMouseMove(UINT, CPoint p) override {
    // Moves made without the capture are ignored. Only the drag after the press is recorded, in
    // the surface's client coordinates.
    if (::GetCapture() == m_hWnd) moves.push_back(p);
  }
  void OnLButtonUp(UINT, CPoint p) override {
    // The release point is stored before the capture is released, in client coordinates.
    released = p;
    ::ReleaseCapture();
  }
};

class PointingTest : public ui::testing::DialogTest {
 protected:
  void SetUp() override {
    // Each test starts with the modeless dialog created and shown. The commands recorded while
    // creating it are dropped, so cases see only their own.
    ui::testing::DialogTest::SetUp();
    ASSERT_TRUE(dlg.Create(kPoints));
    dlg.ShowWindow(SW_SHOW);
    dlg.commands.clear();
  }
  // A point of a window, in the dialog's client coordinates (offset from its top-left corner).
  POINT at(HWND h, int dx = -1, int dy = -1) const {
    // The window rectangle is taken in screen coordinates and mapped into the dialog's client
    // area. A negative dx picks the centre; otherwise (dx, dy) counts from the top-left. For
    // example, at(kGroup, 4, 50) is 4 pixels in from the group box's left edge.
    CRect r;
    ::GetWindowRect(h, &r);
    dlg.ScreenToClient(&r);
    return dx < 0 ? r.CenterPoint() : CPoint(r.left + dx, r.top + dy);
  }
  // Looks the id up among the dialog's direct children only. The page's button is not among them,
  // so it is passed as a handle instead.
  POINT at(int id, int dx = -1, int dy = -1) const { return at(::GetDlgItem(dlg.m_hWnd, id), dx, dy); }
  PointsDialog dlg;
};

TEST_F(PointingTest, APressReachesTheDeepestVisibleEnabledWindowUnderIt) {
  struct Case {
    const char* name;
    POINT point;
    HWND expected;
  };
  const HWND dialog = dlg.m_hWnd;
  const HWND onPage = ::GetDlgItem(dlg.page, kOnPage);
  // The last point lies beyond every child, so the hit falls back to the dialog.
  const Case cases[] = {
      {"an enabled button", at(kEnabled), ::GetDlgItem(dialog, kEnabled)},
      {"a disabled button gives it to the dialog", at(kDisabled), dialog},
      {"a static without SS_NOTIFY lets it through", at(kPlain), dialog},
      {"a static with SS_NOTIFY takes it", at(kNotify), ::GetDlgItem(dialog, kNotify)},
      {"a group box lets it through", at(kGroup, 4, 50), dialog},
      {"a box inside a group box", at(kInGroup), ::GetDlgItem(dialog, kInGroup)},
      {"a hidden button is not there", at(kHidden), dialog},
      {"a plain static over a button lets it through to the button", at(kOver), ::GetDlgItem(dialog, kUnder)},
      {"a button on a child page", at(onPage), onPage},
      {"the page around it", at(dlg.page, 80, 50), dlg.page},
      {"nothing there", POINT{290, 170}, dialog},
  };
  // windowAtPoint also returns the point in the target's client coordinates. Mapping it back from
  // the expected window must give the dialog point again, which checks the conversion even for the
  // page's button two levels down.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    POINT inTarget{};
    EXPECT_EQ(ui::windowAtPoint(dialog, c.point, &inTarget), c.expected);
    POINT back = inTarget;
    MapWindowPoints(c.expected, dialog, &back, 1);
    EXPECT_EQ(back, c.point) << "the point in the target's client coordinates";
  }
}

TEST_F(PointingTest, AClickAtADialogPointActsOnWhatIsThereOrReachesTheDialog) {
  struct Case {
    const char* name;
    POINT point;
    int clicked;  // the control that reports a click, 0: none
    int dialogPresses;
  };
  const Case cases[] = {
      {"an enabled button is clicked", at(kEnabled), kEnabled, 0},
      {"a disabled button passes the press to the dialog", at(kDisabled), 0, 1},
      {"a plain label passes it to the dialog", at(kPlain), 0, 1},
      {"a notifying label reports it", at(kNotify), kNotify, 0},
      {"a label over a button passes it to the button", at(kOver), kUnder, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dlg.commands.clear();
    dlg.presses = 0;
    // The point is in the dialog's client coordinates. A press that a child refuses reaches the
    // dialog's OnLButtonDown instead.
    user().clickAt(dlg, c.point);
    EXPECT_EQ(dlg.presses, c.dialogPresses);
    // A control that takes the click reports exactly one command with its id; otherwise no command
    // is recorded.
    if (c.clicked != 0) {
      ASSERT_EQ(dlg.commands.size(), 1u);
      EXPECT_EQ(dlg.commands[0].id, c.clicked);
    } else {
      EXPECT_TRUE(dlg.commands.empty());
    }
  }
}

TEST_F(PointingTest, MouseStepsAtDialogPointsFollowTheCapture) {
  DesignSurface surface;
  RecordingDialog modal(kPoints);
  user().expectDialog(kPoints)
      .then([&](HWND d) {
        // The surface is created as a child of the modal dialog once it appears, at (10,
        // 130)-(210, 180) in its client area.
        ASSERT_TRUE(surface.Create(L"#32770", L"", WS_CHILD | WS_VISIBLE, CRect(10, 130, 210, 180), CWnd::FromHandle(d), 1398));
      })
      .mouseDownAt(POINT{20, 140})
      .mouseMoveAt(POINT{250, 200})  // outside the surface: the capture still gets it
      .mouseUpAt(POINT{260, 210})
      .key(VK_ESCAPE);
  // Escape, the last step, ends the modal with IDCANCEL.
  EXPECT_EQ(modal.DoModal(), IDCANCEL);
  // Dialog points minus the surface origin (10, 130): the move to (250, 200) arrives as (240, 70)
  // and the release at (260, 210) as (250, 80). The press itself adds no move.
  EXPECT_EQ(surface.moves, (std::vector<CPoint>{CPoint(240, 70)}));
  EXPECT_EQ(surface.released, CPoint(250, 80));
}

}  // namespace

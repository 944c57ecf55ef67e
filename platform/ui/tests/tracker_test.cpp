// The rectangle tracker driven by scripted drags: moves, resizes by each kind of handle, rubber
// bands, cancelling, the cursor it sets and what it draws.
#include <gtest/gtest.h>

#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/ui.h"

namespace {

constexpr int IDD_TRACK = 9102;
constexpr int IDC_PAD = 1000;

// Registered during static initialisation with the default window procedure; the first test
// asserts it succeeded before any dialog uses the class.
const bool padClass = ui::registerWindowClass(L"TrackerPad", DefWindowProcW);
const ui::TemplateRegistration trackTemplate(L"Test", ui::DialogTemplate{
    .id = IDD_TRACK, .cx = 200, .cy = 140, .caption = L"Designer",
    .items = {ui::control(IDC_PAD, L"", L"TrackerPad", WS_VISIBLE, 0, 0, 200, 110),
              ui::defPushButton(IDOK, L"OK", 145, 120, 50, 14)}});

// A mask of 255 turns on all eight handles whatever the rectangle's size, unlike the default mask
// checked at the end of HitsAndTheCursorTheySet.
class AllHandles : public CRectTracker {
 public:
  UINT GetHandleMask() const override { return 255; }
};

// A design surface: one rectangle that the mouse moves and sizes; elsewhere a rubber band.
class CTrackerPad : public CWnd {
 public:
  CTrackerPad() {
    tracker.m_rect = CRect(20, 20, 60, 50);
    // resizeOutside puts the handles outside the rectangle, so with 5-pixel handles the top-left
    // one covers (15,15)-(20,20) and the point (17,17) hits it.
    tracker.m_nStyle = CRectTracker::solidLine | CRectTracker::resizeOutside;
    tracker.m_nHandleSize = 5;
  }
  AllHandles tracker;
  CRect band{0, 0, 0, 0};
  CRect bandAsTracked{0, 0, 0, 0};
  std::vector<BOOL> results;
  bool captureReleased = false;

 protected:
  void OnLButtonDown(UINT, CPoint point) override {
    // A press off the rectangle starts a rubber band; TRUE lets its rectangle come back inverted,
    // kept as bandAsTracked, while band holds the normalised copy.
    if (tracker.HitTest(point) == CRectTracker::hitNothing) {
      CRectTracker rubber;
      results.push_back(rubber.TrackRubberBand(this, point, TRUE));
      bandAsTracked = rubber.m_rect;
      band = rubber.m_rect;
      band.NormalizeRect();
    } else {
      results.push_back(tracker.Track(this, point, FALSE));
    }
    // Records whether the tracking loop let go of mouse capture before returning.
    captureReleased = ::GetCapture() == nullptr;
  }
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override {
    // The tracker picks the sizing cursor for the handle under the mouse; elsewhere the window's
    // default cursor applies.
    if (tracker.SetCursor(this, hitTest)) return TRUE;
    return CWnd::OnSetCursor(wnd, hitTest, message);
  }
};

class CDlgDesigner : public CDialog {
 public:
  CDlgDesigner() : CDialog(IDD_TRACK) {}
  CTrackerPad pad;

 protected:
  // Binds the IDC_PAD control to pad so that pad's handlers run while the dialog is modal.
  void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_PAD, pad); }
};

class TrackerTest : public ui::testing::DialogTest {};

TEST_F(TrackerTest, ADragMovesOrSizesTheRectangleByTheHandleItStartsOn) {
  ASSERT_TRUE(padClass);
  struct Case {
    const char* name;
    POINT from, to;
    CRect expected;
  };
  // The rectangle (20,20)-(60,50), 5-pixel handles outside it.
  const std::vector<Case> cases = {
      {"inside: moves", {30, 30}, {45, 50}, CRect(35, 40, 75, 70)},
      {"bottom-right handle", {62, 52}, {80, 70}, CRect(20, 20, 78, 68)},
      {"top-left handle", {17, 17}, {7, 12}, CRect(10, 15, 60, 50)},
      {"top handle: height only", {38, 17}, {90, 10}, CRect(20, 13, 60, 50)},
      {"left handle", {17, 34}, {27, 34}, CRect(30, 20, 60, 50)},
      {"left handle past the right edge stops at the minimum", {17, 34}, {100, 34}, CRect(50, 20, 60, 50)},
  };
  // A fresh dialog per case means each drag starts from (20,20)-(60,50). Worked: inside,
  // (30,30)→(45,50) moves by (15,20); bottom-right, +18 on both axes gives right 78 and bottom 68;
  // top handle, dy −7 gives top 13 with the x motion ignored; left handle pushed past the right
  // edge stops once the width reaches 10.
  for (const auto& c : cases) {
    CDlgDesigner dlg;
    // Clicking OK after the drag lets DoModal return so the results can be read.
    user().expectDialog(IDD_TRACK).drag(IDC_PAD, c.from, c.to).click(IDOK);
    ASSERT_EQ(dlg.DoModal(), IDOK) << c.name;
    EXPECT_EQ(CRect(dlg.pad.tracker.m_rect), c.expected) << c.name;
    EXPECT_EQ(dlg.pad.results, std::vector<BOOL>{TRUE}) << c.name;
    EXPECT_TRUE(dlg.pad.captureReleased) << c.name;
  }
}

TEST_F(TrackerTest, ARubberBandFollowsTheMouseAndNormalises) {
  CDlgDesigner dlg;
  user().expectDialog(IDD_TRACK).drag(IDC_PAD, POINT{150, 90}, POINT{100, 70}).click(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.pad.bandAsTracked, CRect(150, 90, 100, 70)) << "as the mouse went";
  EXPECT_EQ(dlg.pad.band, CRect(100, 70, 150, 90));
  EXPECT_EQ(CRect(dlg.pad.tracker.m_rect), CRect(20, 20, 60, 50));
}

TEST_F(TrackerTest, SeparateMouseStepsReachTheTrackingLoopAndEscapeCancels) {
  CDlgDesigner moved;
  user().expectDialog(IDD_TRACK)
      .mouseDown(IDC_PAD, POINT{30, 30})
      .mouseMove(IDC_PAD, POINT{35, 30})
      .mouseMove(IDC_PAD, POINT{40, 31})
      .mouseUp(IDC_PAD, POINT{40, 31})
      .click(IDOK);
  ASSERT_EQ(moved.DoModal(), IDOK);
  // The net motion from (30,30) to (40,31) is (10,1), which moves the rectangle to
  // (30,21)-(70,51).
  EXPECT_EQ(CRect(moved.pad.tracker.m_rect), CRect(30, 21, 70, 51));

  CDlgDesigner cancelled;
  user().expectDialog(IDD_TRACK)
      .mouseDown(IDC_PAD, POINT{30, 30})
      .mouseMove(IDC_PAD, POINT{50, 50})
      .key(VK_ESCAPE)
      .click(IDOK);
  // Escape inside the loop ends tracking with FALSE and puts the rectangle back; the dialog stays
  // open, so the later OK click still closes it.
  ASSERT_EQ(cancelled.DoModal(), IDOK) << "Escape went to the tracker, not to the dialog";
  EXPECT_EQ(CRect(cancelled.pad.tracker.m_rect), CRect(20, 20, 60, 50));
  EXPECT_EQ(cancelled.pad.results, std::vector<BOOL>{FALSE});
}

TEST_F(TrackerTest, TrackingWithNothingLeftToDoIsAFailureAndRestoresTheRectangle) {
  CDlgDesigner dlg;
  // Only a press is scripted, so the tracking loop waits with no input to come.
  user().expectDialog(IDD_TRACK).mouseDown(IDC_PAD, POINT{30, 30});
  ui::FailureCapture failures;
  // The harness reports the stuck loop as two failures and ends the dialog with IDCANCEL; the
  // tracker still restores its rectangle.
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_EQ(failures.failures().size(), 2u);
  EXPECT_NE(failures.failures()[0].find(L"mouse tracking in TrackerPad 1000"), std::wstring::npos);
  EXPECT_NE(failures.failures()[1].find(L"has nothing left to do"), std::wstring::npos);
  EXPECT_EQ(CRect(dlg.pad.tracker.m_rect), CRect(20, 20, 60, 50));
}

TEST_F(TrackerTest, AWindowOutsideAnyDialogIsDraggedDirectly) {
  CTrackerPad pad;
  ASSERT_TRUE(pad.CreateEx(0, L"TrackerPad", L"", WS_POPUP | WS_VISIBLE, CRect(100, 100, 300, 200), nullptr, 0));
  // The pad is a top-level window, so the drag is aimed at its handle; (25,25)→(35,45) moves the
  // rectangle by (10,20).
  user().drag(pad.m_hWnd, POINT{25, 25}, POINT{35, 45});
  EXPECT_EQ(CRect(pad.tracker.m_rect), CRect(30, 40, 70, 70));
  // Off the rectangle the same drag draws a rubber band.
  user().drag(pad.m_hWnd, POINT{150, 80}, POINT{160, 90});
  EXPECT_EQ(pad.band, CRect(150, 80, 160, 90));
}

TEST_F(TrackerTest, HitsAndTheCursorTheySet) {
  CTrackerPad pad;
  ASSERT_TRUE(pad.CreateEx(0, L"TrackerPad", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
  struct Case {
    POINT at;
    int hit;
    UINT cursor;
  };
  // Each handle point lies 3 pixels outside an edge or corner of (20,20)-(60,50), within the
  // 5-pixel handles; (100,80) is off everything and gets the arrow.
  const std::vector<Case> cases = {
      {{17, 17}, CRectTracker::hitTopLeft, IDC_SIZENWSE_ID},     {{62, 17}, CRectTracker::hitTopRight, IDC_SIZENESW_ID},
      {{62, 52}, CRectTracker::hitBottomRight, IDC_SIZENWSE_ID}, {{17, 52}, CRectTracker::hitBottomLeft, IDC_SIZENESW_ID},
      {{38, 17}, CRectTracker::hitTop, IDC_SIZENS_ID},           {{62, 34}, CRectTracker::hitRight, IDC_SIZEWE_ID},
      {{38, 52}, CRectTracker::hitBottom, IDC_SIZENS_ID},        {{17, 34}, CRectTracker::hitLeft, IDC_SIZEWE_ID},
      {{40, 35}, CRectTracker::hitMiddle, IDC_SIZEALL_ID},       {{100, 80}, CRectTracker::hitNothing, IDC_ARROW_ID},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pad.tracker.HitTest(CPoint(c.at)), c.hit) << c.at.x << "," << c.at.y;
    user().mouseMove(pad.m_hWnd, c.at);
    EXPECT_EQ(ui::standardCursorId(GetCursor()), c.cursor) << c.at.x << "," << c.at.y;
  }
  // The default mask leaves out middle handles on a rectangle too short for them.
  CRectTracker small(CRect(0, 0, 40, 12), CRectTracker::resizeOutside);
  small.m_nHandleSize = 5;
  // For a 40x12 rectangle the default mask keeps the four corners (0x0F) and the 0x50 middle
  // handles, dropping bits 0x20 and 0x80.
  EXPECT_EQ(small.GetHandleMask(), 0x0Fu | 0x50u);
}

TEST_F(TrackerTest, DrawPaintsTheFrameOutsideAndTheHandles) {
  AllHandles t;
  t.m_rect = CRect(10, 10, 20, 20);
  t.m_nStyle = CRectTracker::solidLine | CRectTracker::resizeOutside;
  // The 3-pixel handles lie outside (10,10)-(20,20), so the true rectangle grows by 3 on each side
  // to (7,7)-(23,23), and the frame's top line falls on row 9.
  t.m_nHandleSize = 3;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bmp;
  bmp.CreateBitmap(30, 30, 1, 32, nullptr);
  CBitmap* old = dc.SelectObject(&bmp);
  dc.FillSolidRect(0, 0, 30, 30, RGB(255, 255, 255));
  t.Draw(&dc);
  EXPECT_EQ(dc.GetPixel(14, 9), RGB(0, 0, 0)) << "frame just outside the top edge";
  EXPECT_EQ(dc.GetPixel(14, 10), RGB(255, 255, 255)) << "the inside stays";
  EXPECT_EQ(dc.GetPixel(7, 7), RGB(0, 0, 0)) << "top-left handle";
  EXPECT_EQ(dc.GetPixel(21, 14), RGB(0, 0, 0)) << "right handle";
  EXPECT_EQ(dc.GetPixel(4, 4), RGB(255, 255, 255));
  CRect whole;
  t.GetTrueRect(&whole);
  EXPECT_EQ(whole, CRect(7, 7, 23, 23));
  // The bitmap is destroyed before the DC, so it must be deselected first.
  dc.SelectObject(old);
}

}  // namespace

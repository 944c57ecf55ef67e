// The window tree and its messages.
#include <gtest/gtest.h>

#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/tests/test_support.h"
#include "platform/ui/ui.h"

namespace {

using uitest::textOf;

// Every test runs on the DialogTest fixture, whose user() drives the simulated key and mouse input
// used below.
class WindowTest : public ui::testing::DialogTest {};

// A window class of another layer, as the grid registers its own.
LRESULT gridProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The grid test sends this message and expects the 0 returned here.
  if (msg == 0x0502) return 0;
  if (msg == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// An empty wrapper type whose factory is registered with the grid class, so a dynamic_cast can
// show that FromHandle built this type.
class GridWindow : public CWnd {};

// Records every message that reaches it, each size it is given and whether OnDestroy ran, for
// tests that check delivery and order.
class Frame : public CWnd {
 public:
  std::vector<UINT> seen;
  std::vector<CSize> sizes;
  bool destroyed = false;

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // Logging before dispatch puts messages answered here and messages handled by the base into
    // seen alike.
    seen.push_back(msg);
    if (msg == 0x7101) return 1;  // a private message answered by its handler
    return CWnd::WindowProc(msg, wParam, lParam);
  }

 protected:
  void OnSize(UINT type, int cx, int cy) override {
    sizes.emplace_back(cx, cy);
    CWnd::OnSize(type, cx, cy);
  }
  void OnDestroy() override {
    destroyed = true;
    CWnd::OnDestroy();
  }
};

TEST_F(WindowTest, CreateFindDestroyAndReportFailure) {
  Frame frame;
  ASSERT_TRUE(frame.CreateEx(0, L"#32770", L"Frame", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(10, 10, 410, 310), nullptr, 0));
  CStatic placeholder;
  ASSERT_TRUE(placeholder.Create(L"", WS_VISIBLE, CRect(5, 5, 105, 55), &frame, 1196));
  // GetDlgItem finds the child by its control ID and returns the same wrapper object that created
  // it. An unused ID gives null.
  EXPECT_EQ(frame.GetDlgItem(1196), &placeholder);
  EXPECT_EQ(frame.GetDlgItem(4242), nullptr);
  EXPECT_EQ(placeholder.GetDlgCtrlID(), 1196);
  EXPECT_EQ(CWnd::FromHandle(placeholder.m_hWnd), &placeholder);

  // The handle is kept before destroying, because DestroyWindow clears m_hWnd, as checked next.
  const HWND placeholderWindow = placeholder.m_hWnd;
  EXPECT_TRUE(placeholder.DestroyWindow());
  EXPECT_FALSE(IsWindow(placeholderWindow));
  EXPECT_EQ(placeholder.m_hWnd, nullptr);
  // A second DestroyWindow on the emptied wrapper returns false instead of acting on the old
  // handle.
  EXPECT_FALSE(placeholder.DestroyWindow());
  EXPECT_FALSE(DestroyWindow(placeholderWindow)) << "destroying a gone window reports failure";
  // Destroying the child removes it from the parent's lookup by ID.
  EXPECT_EQ(frame.GetDlgItem(1196), nullptr);

  // The private message is answered with 1 by Frame::WindowProc before the base sees it.
  EXPECT_EQ(frame.SendMessage(0x7101), 1);
  EXPECT_TRUE(frame.DestroyWindow());
  EXPECT_TRUE(frame.destroyed);
}

TEST_F(WindowTest, ClassesMatchIgnoringCaseAndOtherLayersRegisterTheirOwn) {
  // Registration takes the class name, its procedure and a factory for the wrapper type that
  // FromHandle builds for windows of the class.
  ui::registerWindowClass(L"fpUSpread70", gridProc, [] { return std::make_unique<GridWindow>(); });
  EXPECT_FALSE(ui::registerWindowClass(L"FPUSPREAD70", gridProc)) << "names are taken ignoring case";
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, L"#32770", L"", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
  // Creation spells the name differently and still finds the registered class.
  HWND grid = CreateWindowExW(0, L"FPUSpread70", L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, parent.m_hWnd, 1001);
  ASSERT_NE(grid, nullptr);
  // className reports the name as it was registered, not as it was spelled at creation.
  EXPECT_EQ(ui::className(grid), L"fpUSpread70");
  EXPECT_TRUE(ui::isClass(grid, L"FPUSPREAD70"));
  EXPECT_NE(dynamic_cast<GridWindow*>(CWnd::FromHandle(grid)), nullptr) << "FromHandle makes the class's wrapper";
  EXPECT_EQ(SendMessageW(grid, 0x0502, 0, 0), 0);

  HWND edit = CreateWindowExW(0, L"EDIT", L"x", WS_CHILD, 0, 0, 50, 20, parent.m_hWnd, 1002);
  // Built-in class names also match ignoring case and are reported in their stored spelling, and
  // an EDIT window gets a CEdit wrapper.
  EXPECT_EQ(ui::className(edit), L"Edit");
  EXPECT_NE(dynamic_cast<CEdit*>(CWnd::FromHandle(edit)), nullptr);
  // An unregistered name makes creation fail with a null handle.
  EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", WS_CHILD, 0, 0, 1, 1, parent.m_hWnd, 3), nullptr);
}

TEST_F(WindowTest, SubclassingReplacesTheWrapperAndSeesEveryMessage) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, L"#32770", L"", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
  HWND button = CreateWindowExW(0, L"BUTTON", L"Go", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0, 0, 50, 20, parent.m_hWnd, 7);
  // The wrapper FromHandle gives before any object is attached is kept, to check that it still
  // reaches the window after subclassing.
  CWnd* wrapper = CWnd::FromHandle(button);
  class Richer : public CButton {
   public:
    int messages = 0;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
      ++messages;
      return CButton::WindowProc(msg, wParam, lParam);
    }
  } richer;
  // SubclassDlgItem attaches richer to the child with ID 7 of parent. After that, both FromHandle
  // and FromHandlePermanent return richer.
  ASSERT_TRUE(richer.SubclassDlgItem(7, &parent));
  EXPECT_EQ(CWnd::FromHandle(button), &richer);
  EXPECT_EQ(CWnd::FromHandlePermanent(button), &richer);
  static_cast<CButton*>(wrapper)->SetCheck(BST_CHECKED);  // the old wrapper still reaches the window
  EXPECT_EQ(richer.GetCheck(), BST_CHECKED);
  // The check set through the old wrapper and the read through richer are both expected to pass
  // through richer's WindowProc, so the count is at least two.
  EXPECT_GE(richer.messages, 2);
  Richer second;
  EXPECT_FALSE(second.SubclassWindow(button)) << "one object per window";
}

TEST_F(WindowTest, GeometryOfTopLevelAndChildWindows) {
  CWnd top;
  ASSERT_TRUE(top.CreateEx(0, L"#32770", L"", WS_POPUP | WS_CAPTION, CRect(100, 50, 400, 250), nullptr, 0));
  CWnd page;
  ASSERT_TRUE(page.CreateEx(0, L"#32770", L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 60), &top, 0));
  CStatic child;
  ASSERT_TRUE(child.Create(L"", WS_VISIBLE, CRect(3, 4, 23, 14), &page, 1));

  CRect rc;
  top.GetClientRect(&rc);
  // The frame takes 5 pixels on the left, right and bottom and 20 at the top, so the 300x200
  // window has a 290x175 client area.
  EXPECT_EQ(rc, CRect(0, 0, 290, 175));
  child.GetWindowRect(&rc);
  // The screen position adds top's origin (100, 50), its client offset (5, 20), the page at (10,
  // 10) and the child at (3, 4), giving a left of 118 and a top of 84.
  EXPECT_EQ(rc, CRect(100 + 5 + 10 + 3, 50 + 20 + 10 + 4, 100 + 5 + 10 + 23, 50 + 20 + 10 + 14));
  top.ScreenToClient(&rc);
  // In top's client coordinates the page offset remains: (10 + 3, 10 + 4) = (13, 14).
  EXPECT_EQ(rc, CRect(13, 14, 33, 24));
  // The grid wrapper's placement: screen rect minus the parent's window origin, corrected by (-5, -20).
  CRect window;
  top.GetWindowRect(&window);
  page.GetWindowRect(&rc);
  // The page's window rect starts at (115, 80). Minus top's origin (100, 50) that is (15, 30), and
  // minus (5, 20) it is (10, 10), the rectangle the page was created with.
  EXPECT_EQ(CRect(rc.left - window.left - 5, rc.top - window.top - 20, rc.right - window.left - 5, rc.bottom - window.top - 20),
            CRect(10, 10, 110, 60));
  CPoint p(0, 0);
  child.ClientToScreen(&p);
  // The child's client origin maps to its screen top-left, the same (118, 84) as above.
  EXPECT_EQ(p, CPoint(118, 84));

  // Visibility includes the ancestors; enabled state is the window's own.
  EXPECT_FALSE(child.IsWindowVisible()) << "the top-level window is hidden";
  top.ShowWindow(SW_SHOW);
  EXPECT_TRUE(child.IsWindowVisible());
  page.EnableWindow(FALSE);
  EXPECT_TRUE(child.IsWindowEnabled());
}

TEST_F(WindowTest, DeferredBatchMovesEverythingBeforeAnyoneHearsAndKeepsZOrder) {
  Frame top;
  ASSERT_TRUE(top.CreateEx(0, L"#32770", L"", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0));
  // On each size notification it records where b is at that moment, which shows whether b had
  // already moved.
  class Watcher : public CStatic {
   public:
    CWnd* other = nullptr;
    CRect otherAtSize;

   protected:
    void OnSize(UINT, int, int) override {
      if (other != nullptr) other->GetWindowRect(&otherAtSize);
    }
  } a;
  CStatic b;
  ASSERT_TRUE(a.Create(L"a", WS_VISIBLE, CRect(0, 0, 10, 10), &top, 1));
  ASSERT_TRUE(b.Create(L"b", WS_VISIBLE, CRect(20, 0, 30, 10), &top, 2));
  a.other = &b;
  // The 2 is the expected number of entries. Each DeferWindowPos returns the handle to use next,
  // so batch is reassigned every time.
  HDWP batch = BeginDeferWindowPos(2);
  batch = DeferWindowPos(batch, a.m_hWnd, nullptr, 0, 0, 50, 50, SWP_NOZORDER);
  batch = DeferWindowPos(batch, b.m_hWnd, nullptr, 60, 0, 20, 20, SWP_NOZORDER);
  ASSERT_NE(batch, nullptr);
  // Both moves are applied before the size notifications go out, so a's OnSize already sees b at
  // (60, 0, 80, 20).
  EXPECT_TRUE(EndDeferWindowPos(batch));
  EXPECT_EQ(a.otherAtSize, CRect(60, 0, 80, 20)) << "a heard of its size after b had moved";
  // SWP_NOZORDER kept the sibling order unchanged by the batch.
  EXPECT_EQ(ui::childWindows(top.m_hWnd), (std::vector<HWND>{a.m_hWnd, b.m_hWnd}));

  // Z-order: "on top" moves a window to the front of its siblings.
  b.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(ui::childWindows(top.m_hWnd), (std::vector<HWND>{b.m_hWnd, a.m_hWnd}));
  EXPECT_EQ(top.GetTopWindow(), &b);
  // wndTopMost sets WS_EX_TOPMOST in the extended style of the top-level window.
  top.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_NE(top.GetExStyle() & WS_EX_TOPMOST, 0u);
}

TEST_F(WindowTest, PostedMessagesWaitForTheLoopSentOnesDoNot) {
  Frame frame;
  ASSERT_TRUE(frame.CreateEx(0, L"#32770", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  // Messages from creation are cleared, so seen holds only what this test sends.
  frame.seen.clear();
  EXPECT_TRUE(frame.PostMessage(WM_USER + 5, 1, 2));
  // A posted message waits in the queue: nothing has been dispatched yet.
  EXPECT_TRUE(frame.seen.empty());
  EXPECT_EQ(frame.SendMessage(WM_USER + 6), 0);
  EXPECT_EQ(frame.seen, (std::vector<UINT>{WM_USER + 6}));
  // pumpMessages dispatches the queued messages and returns how many it handled. Here that is the
  // one posted earlier, which arrives after the sent one.
  EXPECT_EQ(ui::pumpMessages(), 1);
  EXPECT_EQ(frame.seen, (std::vector<UINT>{WM_USER + 6, WM_USER + 5}));
  frame.PostMessage(WM_USER + 7);
  const HWND gone = frame.m_hWnd;
  frame.DestroyWindow();
  // Posting to a destroyed handle is refused, so only the message queued before destruction is
  // left in the queue.
  EXPECT_FALSE(PostMessageW(gone, WM_USER, 0, 0));
  EXPECT_EQ(ui::pumpMessages(), 1) << "a message to a destroyed window is dropped";
}

TEST_F(WindowTest, PreTranslationClimbsParentsThenOwners) {
  // Keys in an owned window that nobody there consumes reach the owner, as F3 in the find dialog
  // reaches the grid that owns it.
  class Watching : public CWnd {
   public:
    std::vector<UINT> keys;
    // Records each key and consumes only F3 by returning true. Every other key goes on up the
    // chain.
    BOOL PreTranslateMessage(MSG* msg) override {
      if (msg->message == WM_KEYDOWN) keys.push_back(static_cast<UINT>(msg->wParam));
      return msg->message == WM_KEYDOWN && msg->wParam == VK_F3;
    }
  } owner, page;
  ASSERT_TRUE(owner.CreateEx(0, L"#32770", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
  CWnd owned;
  // owned is a popup owned by owner, not its child. The page is a child of owned and the edit a
  // child of the page, so a key climbs from the edit to the page, then owned, then owner.
  ASSERT_TRUE(owned.CreateEx(0, L"#32770", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), &owner, 0));
  ASSERT_TRUE(page.CreateEx(0, L"#32770", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &owned, 0));
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_VISIBLE, CRect(0, 0, 40, 20), &page, 1));
  edit.SetFocus();
  user().key(VK_F3);
  EXPECT_EQ(page.keys, (std::vector<UINT>{VK_F3})) << "the page sees it first and consumes it";
  EXPECT_TRUE(owner.keys.empty());
  user().key(VK_F5);
  EXPECT_EQ(page.keys, (std::vector<UINT>{VK_F3, VK_F5}));
  EXPECT_EQ(owner.keys, (std::vector<UINT>{VK_F5})) << "not consumed: on through the parents to the owner";
}

TEST_F(WindowTest, MouseButtonsCarryModifiersAndFollowTheCapture) {
  // A designer surface: Ctrl and Shift are read at click time; the drag is captured.
  class Surface : public CWnd {
   public:
    std::vector<std::string> events;

   protected:
    // Records the point, the modifier flags carried in the message and whether GetKeyState reads
    // Ctrl as held at that moment, then captures the mouse.
    void OnLButtonDown(UINT flags, CPoint p) override {
      events.push_back("down " + std::to_string(p.x) + "," + std::to_string(p.y) + ((flags & MK_CONTROL) ? " ctrl" : "") +
                       ((flags & MK_SHIFT) ? " shift" : "") + (GetKeyState(VK_CONTROL) < 0 ? " ctrl-held" : ""));
      SetCapture();
    }
    void OnMouseMove(UINT flags, CPoint p) override {
      // Moves are recorded while the left button is down or while this window holds the capture.
      if (flags & MK_LBUTTON || GetCapture() == this) events.push_back("move " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    void OnLButtonUp(UINT, CPoint p) override {
      events.push_back("up " + std::to_string(p.x) + "," + std::to_string(p.y));
      ReleaseCapture();
    }
    // Records whether the cursor request hit the client area. Returning TRUE ends the cursor
    // handling here.
    BOOL OnSetCursor(CWnd*, UINT hit, UINT) override {
      events.push_back(hit == HTCLIENT ? "cursor" : "cursor?");
      return TRUE;
    }
  } surface;
  ASSERT_TRUE(surface.CreateEx(0, L"#32770", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 0));
  CStatic other;
  ASSERT_TRUE(other.Create(L"", WS_VISIBLE | SS_NOTIFY, CRect(100, 100, 150, 150), &surface, 3));

  // The press carries Ctrl and Shift. The move and the release are aimed at the child but reach
  // the surface, which holds the capture.
  user().mouseDown(surface.m_hWnd, POINT{10, 20}, ui::kCtrl | ui::kShift);
  user().mouseMove(other.m_hWnd, POINT{5, 5});
  user().mouseUp(other.m_hWnd, POINT{6, 7});
  // The child's points (5, 5) and (6, 7) arrive in the surface's client coordinates, shifted by
  // the child's offset of 100, and only one cursor request is seen, before the press.
  EXPECT_EQ(surface.events, (std::vector<std::string>{"cursor", "down 10,20 ctrl shift ctrl-held", "move 105,105",
                                                      "up 106,107"}));
  // The release freed the capture, and the modifiers are up again after the simulated action.
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);
}

TEST_F(WindowTest, StyleChangesIconsAndRedraw) {
  CWnd top;
  ASSERT_TRUE(top.CreateEx(0, L"#32770", L"", WS_POPUP | WS_CAPTION, CRect(0, 0, 100, 100), nullptr, 0));
  const int before = ui::invalidationCount(top.m_hWnd);
  // ModifyStyle returns true when the style changed, and with SWP_FRAMECHANGED the window is
  // invalidated, which raises its invalidation count.
  EXPECT_TRUE(top.ModifyStyle(0, WS_THICKFRAME, SWP_FRAMECHANGED));
  EXPECT_FALSE(top.ModifyStyle(0, WS_THICKFRAME)) << "nothing changed";
  EXPECT_NE(top.GetStyle() & WS_THICKFRAME, 0u);
  EXPECT_GT(ui::invalidationCount(top.m_hWnd), before);
  EXPECT_TRUE(top.ModifyStyleEx(0, WS_EX_TOOLWINDOW));
  EXPECT_NE(top.GetExStyle() & WS_EX_TOOLWINDOW, 0u);

  const HICON icon = ui::createIcon(ui::Image::filled(16, 16, 0));
  // SetIcon returns the previous big icon, which is none for a fresh window, and the small icon
  // stays unset.
  EXPECT_EQ(top.SetIcon(icon, TRUE), nullptr);
  EXPECT_EQ(top.GetIcon(TRUE), icon);
  EXPECT_EQ(top.GetIcon(FALSE), nullptr);
  DestroyIcon(icon);
}

TEST_F(WindowTest, FocusMessagesAndKeyState) {
  Frame top;
  ASSERT_TRUE(top.CreateEx(0, L"#32770", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
  class KeyWatcher : public CEdit {
   public:
    std::vector<std::pair<UINT, bool>> keys;  // key, Shift held
    std::vector<HWND> focusChanges;

   protected:
    void OnKeyDown(UINT ch, UINT repeat, UINT flags) override {
      // Shift is read through GetKeyState while the key message is handled, so the simulated
      // modifier has to be down during dispatch.
      keys.emplace_back(ch, GetKeyState(VK_SHIFT) < 0);
      CEdit::OnKeyDown(ch, repeat, flags);
    }
    void OnKillFocus(CWnd* next) override {
      // Records the window that gains the focus, or null when there is none.
      focusChanges.push_back(next != nullptr ? next->m_hWnd : nullptr);
      CEdit::OnKillFocus(next);
    }
  } a;
  CEdit b;
  ASSERT_TRUE(a.Create(WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 50, 20), &top, 1));
  ASSERT_TRUE(b.Create(WS_VISIBLE | WS_TABSTOP, CRect(0, 30, 50, 50), &top, 2));
  a.SetFocus();
  // a has the focus, so both keys arrive there: F5 with Shift held and F3 without.
  user().key(VK_F5, ui::kShift);
  user().key(VK_F3);
  EXPECT_EQ(a.keys, (std::vector<std::pair<UINT, bool>>{{VK_F5, true}, {VK_F3, false}}));
  EXPECT_GE(GetKeyState(VK_SHIFT), 0) << "released after the action";
  b.SetFocus();
  // Moving the focus to b tells a which window received it.
  EXPECT_EQ(a.focusChanges, (std::vector<HWND>{b.m_hWnd}));
  b.EnableWindow(FALSE);
  EXPECT_EQ(GetFocus(), nullptr) << "a disabled window loses the focus";
}

TEST_F(WindowTest, DestroyTakesOwnedWindowsFirstAndModelessObjectsMayDeleteThemselves) {
  // The counter is static because the object deletes itself and cannot be inspected afterwards,
  // and it is reset so that each run starts from 0.
  static int deleted = 0;
  deleted = 0;
  class SelfDeleting : public CWnd {
   protected:
    // Runs after the window is gone. The object frees itself here, which works because owned was
    // made with new and the test never uses the pointer after destroying the owner.
    void PostNcDestroy() override {
      ++deleted;
      delete this;
    }
  };
  Frame owner;
  ASSERT_TRUE(owner.CreateEx(0, L"#32770", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  auto* owned = new SelfDeleting;
  ASSERT_TRUE(owned->CreateEx(0, L"#32770", L"", WS_POPUP, CRect(0, 0, 10, 10), &owner, 0));
  EXPECT_EQ(owned->GetOwner(), &owner);
  // The owner and the owned popup both count as top-level windows.
  EXPECT_EQ(ui::topLevelWindows().size(), 2u);
  // Destroying the owner also destroys the owned window, which runs its PostNcDestroy and deletes
  // it.
  owner.DestroyWindow();
  EXPECT_EQ(deleted, 1);
  EXPECT_TRUE(ui::topLevelWindows().empty());
}

TEST_F(WindowTest, ColoursFontsAndTextMetric) {
  EXPECT_EQ(ui::resolveColour(0x8000000B), GetSysColor(COLOR_INACTIVEBORDER));
  // A value with the top bit set plus a system colour index resolves to that system colour.
  EXPECT_EQ(ui::resolveColour(0x80000000 | COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE));
  // Other values pass through as a COLORREF, whose low byte is red: 0xFFD1A4 gives red 164, green
  // 209 and blue 255.
  EXPECT_EQ(ui::resolveColour(0xFFD1A4), RGB(164, 209, 255));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));

  CFont tahoma;
  ASSERT_TRUE(tahoma.CreateFont(15, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));
  LOGFONT lf;
  ASSERT_GT(tahoma.GetLogFont(&lf), 0);
  EXPECT_EQ(std::wstring(lf.lfFaceName), L"Tahoma");
  EXPECT_EQ(lf.lfHeight, 15);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  CFont verdana;
  ASSERT_TRUE(verdana.CreatePointFont(500, L"Verdana"));
  verdana.GetLogFont(&lf);
  // CreatePointFont takes tenths of a point, so 500 is 50 pt. At 96 pixels per inch that is 50 *
  // 96 / 72 = 66.7, stored rounded and negative as -67.
  EXPECT_EQ(lf.lfHeight, -67);

  EXPECT_EQ(CSize(ui::textExtent(ui::defaultDialogFont(), L"abcd")), CSize(24, 13));
  // A newline starts a second line: the width is that of the longer line, and the height covers
  // both lines.
  EXPECT_EQ(CSize(ui::textExtent(tahoma, L"ab\ncdef")), CSize(32, 36));

  // Colour requests for statics are answered by the parent's handler.
  class Transparent : public CWnd {
   protected:
    // Answers only left-aligned statics, with a transparent background, its own text colour and
    // the stock null brush. Every other request goes to the base.
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) override {
      if (kind == CTLCOLOR_STATIC && (wnd->GetStyle() & SS_TYPEMASK) == SS_LEFT) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(RGB(0, 49, 127));
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
      }
      return CWnd::OnCtlColor(dc, wnd, kind);
    }
  } parent;
  ASSERT_TRUE(parent.CreateEx(0, L"#32770", L"", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
  CStatic label;
  ASSERT_TRUE(label.Create(L"x", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 5));
  CDC dc;
  // Sends the colour request straight to the parent with a fresh DC, then reads back the returned
  // brush and the DC state the handler set.
  const auto brush = reinterpret_cast<HBRUSH>(
      parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(label.m_hWnd)));
  // brushOf gives the record behind the brush handle, and its null flag marks the stock null
  // brush.
  ASSERT_NE(ui::brushOf(brush), nullptr);
  EXPECT_TRUE(ui::brushOf(brush)->null);
  EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
  EXPECT_EQ(dc.GetTextColor(), RGB(0, 49, 127));
}

}  // namespace

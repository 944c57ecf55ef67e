/*
 * Drives the window tree on an X display. ScreenState keeps one native X window per visible
 * top-level window of the tree, and on each sync it creates, retitles, moves and repaints them,
 * sending only the changed bands of each rendered client picture. waitAndHandle waits on the
 * display connection or the next timer, advances the layer's clock, then passes each queued X
 * event through handle to the mouse, keyboard and configure code, which turns it into messages for
 * the tree. The step, inputStep, runUntil and popupMenu loops alternate sync with waitAndHandle;
 * while a popup menu session is set in the state, mouse and key input goes to it instead of the
 * tree.
 */
#include "platform/ui/screen/screen_user.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>

#include "platform/ui/controls.h"
#include "platform/ui/paint.h"
#include "platform/ui/render/render.h"
#include "platform/ui/screen/builtin_dialogs.h"
#include "platform/ui/screen/keys.h"
#include "platform/ui/screen/popup_menu.h"
#include "platform/ui/window.h"
#include "platform/win/clock.h"
#include "platform/win/text.h"

namespace ui::screen {
namespace {

// Installed as the Xlib protocol error handler; returning 0 lets the program go on after a failed
// request instead of exiting.
int ignoreProtocolError(Display*, XErrorEvent*) { return 0; }  // a window already gone, and so on
// A broken connection: the display's own exit handler below notes it, instead of ending the
// program; nothing more is asked of that display.
int passOnLostDisplay(Display*) { return 0; }
// `lost` points at ScreenState::lost, so alive() turns false and every loop ends after the
// connection breaks.
void noteLostDisplay(Display*, void* lost) { *static_cast<bool*>(lost) = true; }

// Two presses of the same button on the same target count as a double click when they are at most
// 500 ms of display time apart and within 4 pixels of each other in each direction.
constexpr int kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 4;
// Lines the list box's top index moves per wheel notch: up for Button4, down for Button5.
constexpr int kWheelLines = 3;
// Longest poll wait when no timer is due sooner, so a loop with no input still advances the clock
// and syncs at least this often.
constexpr int kIdleWaitMs = 500;

// The client area's screen position and size; it is compared as a whole to detect moves and
// resizes.
struct ClientBox {
  int x = 0, y = 0, width = 0, height = 0;  // screen pixels
  bool operator==(const ClientBox&) const = default;
};

// The origin comes from mapping client (0,0) to the screen; width and height are floored at 1,
// because an X window cannot have a zero size.
ClientBox clientBoxOf(HWND h) {
  RECT c{};
  GetClientRect(h, &c);
  POINT origin{0, 0};
  ClientToScreen(h, &origin);
  return ClientBox{origin.x, origin.y, std::max(1, static_cast<int>(c.right - c.left)), std::max(1, static_cast<int>(c.bottom - c.top))};
}

// The buffer holds the length plus a terminator; resizing to the count GetWindowTextW reports
// drops the terminator and any shortfall.
std::wstring textOf(HWND h) {
  std::wstring t(static_cast<std::size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
  t.resize(static_cast<std::size_t>(GetWindowTextW(h, t.data(), static_cast<int>(t.size()))));
  return t;
}

// The sizes the window allows, as WM_GETMINMAXINFO gives them (window sizes, frame included).
MINMAXINFO limitsOf(HWND h) {
  // These are the defaults before the window answers: the maximum size and track size are the
  // whole screen and the minimum track size is zero, so a window that ignores WM_GETMINMAXINFO
  // keeps them.
  const RECT screen = screenRect();
  MINMAXINFO info{};
  info.ptMaxSize = POINT{screen.right, screen.bottom};
  info.ptMinTrackSize = POINT{0, 0};
  info.ptMaxTrackSize = POINT{screen.right, screen.bottom};
  SendMessageW(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  return info;
}

// What the frame and caption add to the client size.
SIZE frameOf(HWND h) {
  // For example, a 310x230 window rectangle around a 300x200 client area gives a frame of 10x30.
  RECT w{};
  GetWindowRect(h, &w);
  RECT c{};
  GetClientRect(h, &c);
  return SIZE{(w.right - w.left) - (c.right - c.left), (w.bottom - w.top) - (c.bottom - c.top)};
}

// Walks up through parents while the window has WS_CHILD and stops at the first window without it;
// a null input gives null.
HWND topLevelOf(HWND h) {
  while (h != nullptr && (GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD) != 0) h = GetParent(h);
  return h;
}

// Any cursor id not listed here gets the left pointer shape.
unsigned cursorShape(UINT id) {
  switch (id) {
    case IDC_IBEAM_ID: return XC_xterm;
    case IDC_WAIT_ID: return XC_watch;
    case IDC_CROSS_ID: return XC_crosshair;
    case IDC_SIZENWSE_ID: return XC_bottom_right_corner;
    case IDC_SIZENESW_ID: return XC_bottom_left_corner;
    case IDC_SIZEWE_ID: return XC_sb_h_double_arrow;
    case IDC_SIZENS_ID: return XC_sb_v_double_arrow;
    case IDC_SIZEALL_ID: return XC_fleur;
    case IDC_NO_ID: return XC_X_cursor;
    case IDC_HAND_ID: return XC_hand2;
    default: return XC_left_ptr;
  }
}

// One native window per shown top-level window of the tree.
struct Native {
  HWND hwnd = nullptr;
  ::Window xid = 0;
  // Input context for UTF-8 key lookups; it is null when no input method opened.
  XIC ic = nullptr;
  GC gc = nullptr;
  Image shown;          // the client picture the display has
  ClientBox box;        // where the native window is, as last set or reported
  std::wstring title;
  // The shape last defined on the native window, so showCursor skips redefining an unchanged one.
  unsigned cursor = XC_left_ptr;
  // True unless every WS_CAPTION bit is set; such windows are override-redirect, so the window
  // manager does not frame them.
  bool popup = false;
  // Set once the modal observer has been told about this window, so beginModal reports it only
  // once.
  bool announced = false;
};

}  // namespace

// dx and dy are the client origin's offset inside the window rectangle. With a 4-pixel border and
// a 20-pixel caption, client pixel (0,0) is taken from picture pixel (4,24); pixels that fall
// outside the picture stay 0.
Image clientPicture(HWND window, const Image& picture) {
  RECT w{};
  GetWindowRect(window, &w);
  const ClientBox c = clientBoxOf(window);
  const int dx = c.x - w.left, dy = c.y - w.top;
  Image out = Image::filled(c.width, c.height, 0);
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      if (picture.contains(x + dx, y + dy)) out.at(x, y) = picture.at(x + dx, y + dy);
    }
  }
  return out;
}

// All per-display state of a ScreenUser; the helper functions in this file take it by reference.
struct detail::ScreenState {
  Display* dpy = nullptr;
  // Set by noteLostDisplay when the connection breaks; after that no X call is made on dpy.
  bool lost = false;
  // Handlers installed before this user; the destructor puts them back.
  XErrorHandler previousErrors = nullptr;
  XIOErrorHandler previousIoErrors = nullptr;
  int screen = 0;
  std::string error;
  XIM xim = nullptr;
  Atom wmProtocols = 0, wmDelete = 0, netWmName = 0, utf8 = 0;
  std::vector<Native> natives;
  // Dialogs in beginModal order; the last one is raised and focused when input reaches a disabled
  // window.
  std::vector<HWND> modals;
  // Font cursors made on first use; the destructor frees them.
  std::map<unsigned, Cursor> cursors;
  std::function<void()> syncObserver;
  std::function<void(HWND)> modalObserver;
  // How far the layer's clock has been advanced in real time; waitAndHandle moves it on by the
  // same step it gives advanceTime.
  std::chrono::steady_clock::time_point tick = std::chrono::steady_clock::now();
  PopupMenuSession* menu = nullptr;  // the open popup menu reads the input
  // The last press, for double clicks.
  struct Press {
    unsigned button = 0;
    Time time = 0;
    int x = 0, y = 0;
    HWND target = nullptr;
  } lastPress;

  // False before a display opened or after it was lost; every entry point checks it first.
  bool alive() const { return dpy != nullptr && !lost; }

  // Linear searches, by tree window here and by X window id below; each returns null when no
  // native window exists.
  Native* find(HWND h) {
    for (auto& n : natives) {
      if (n.hwnd == h) return &n;
    }
    return nullptr;
  }
  Native* findX(::Window xid) {
    for (auto& n : natives) {
      if (n.xid == xid) return &n;
    }
    return nullptr;
  }

  // Each shape is created with XCreateFontCursor only once and reused after that.
  Cursor cursor(unsigned shape) {
    auto it = cursors.find(shape);
    if (it != cursors.end()) return it->second;
    return cursors[shape] = XCreateFontCursor(dpy, shape);
  }

  // Sets both the UTF-8 _NET_WM_NAME property and WM_NAME through XStoreName. It also stores the
  // text, so sync calls this again only when the text changes.
  void setTitle(Native& n) {
    n.title = textOf(n.hwnd);
    const std::string utf8Title = win::toUtf8(n.title);
    XChangeProperty(dpy, n.xid, netWmName, utf8, 8, PropModeReplace, reinterpret_cast<const unsigned char*>(utf8Title.data()),
                    static_cast<int>(utf8Title.size()));
    XStoreName(dpy, n.xid, utf8Title.c_str());
  }

  void sizeHints(Native& n) {
    XSizeHints* hints = XAllocSizeHints();
    // The position is marked as user-given so the window manager is asked to keep the tree's
    // position.
    hints->flags = PPosition | USPosition;
    hints->x = n.box.x;
    hints->y = n.box.y;
    hints->flags |= PMinSize | PMaxSize;
    if ((GetWindowLongPtrW(n.hwnd, GWL_STYLE) & WS_THICKFRAME) == 0) {
      // A window without a sizing border keeps its size.
      hints->min_width = hints->max_width = n.box.width;
      hints->min_height = hints->max_height = n.box.height;
    } else {
      // A sizable one keeps within what WM_GETMINMAXINFO allows.
      const MINMAXINFO limits = limitsOf(n.hwnd);
      const SIZE frame = frameOf(n.hwnd);
      // Limits are window sizes, so the frame is subtracted to get client sizes. Each is at least
      // 1, and the maximum is never below the minimum; for example, a minimum track size of
      // 200x150 with a 10x30 frame gives a minimum client size of 190x120.
      hints->min_width = std::max(1, static_cast<int>(limits.ptMinTrackSize.x - frame.cx));
      hints->min_height = std::max(1, static_cast<int>(limits.ptMinTrackSize.y - frame.cy));
      hints->max_width = std::max(hints->min_width, static_cast<int>(limits.ptMaxTrackSize.x - frame.cx));
      hints->max_height = std::max(hints->min_height, static_cast<int>(limits.ptMaxTrackSize.y - frame.cy));
    }
    XSetWMNormalHints(dpy, n.xid, hints);
    XFree(hints);
  }

  // Creates, sets up and maps the native window for a tree window at the tree's client box. The
  // transient-for hint is set only when the owner's native window already exists.
  void create(HWND h) {
    Native n;
    n.hwnd = h;
    n.box = clientBoxOf(h);
    n.popup = (GetWindowLongPtrW(h, GWL_STYLE) & WS_CAPTION) != WS_CAPTION;
    XSetWindowAttributes a{};
    a.background_pixel = WhitePixel(dpy, screen);
    a.override_redirect = n.popup ? True : False;
    // These are the events that handle() reads: painting, mouse, keys, moves and sizes, and focus.
    a.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                   KeyReleaseMask | StructureNotifyMask | FocusChangeMask;
    n.xid = XCreateWindow(dpy, RootWindow(dpy, screen), n.box.x, n.box.y, static_cast<unsigned>(n.box.width),
                          static_cast<unsigned>(n.box.height), 0, CopyFromParent, InputOutput, CopyFromParent,
                          CWBackPixel | CWOverrideRedirect | CWEventMask, &a);
    // A close from the window manager then arrives as a WM_DELETE_WINDOW client message, which
    // handle turns into WM_CLOSE.
    XSetWMProtocols(dpy, n.xid, &wmDelete, 1);
    XClassHint cls;
    char name[] = "wk", klass[] = "Wk";
    cls.res_name = name;
    cls.res_class = klass;
    XSetClassHint(dpy, n.xid, &cls);
    XWMHints wm{};
    wm.flags = InputHint;
    wm.input = True;
    XSetWMHints(dpy, n.xid, &wm);
    if (HWND owner = GetParent(h); owner != nullptr) {
      if (Native* o = find(owner); o != nullptr) XSetTransientForHint(dpy, n.xid, o->xid);
    }
    setTitle(n);
    sizeHints(n);
    // Without an input method there is no input context, and keyboard() falls back to
    // XLookupString with Latin-1 text.
    if (xim != nullptr) {
      n.ic = XCreateIC(xim, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, n.xid, XNFocusWindow,
                       n.xid, nullptr);
    }
    n.gc = XCreateGC(dpy, n.xid, 0, nullptr);
    XDefineCursor(dpy, n.xid, cursor(n.cursor));
    // An Expose that arrives before the first paint puts nothing, because `shown` is still empty.
    XMapRaised(dpy, n.xid);
    natives.push_back(std::move(n));
  }

  // Frees what create made; the caller removes the entry from natives.
  void destroy(Native& n) {
    if (n.gc != nullptr) XFreeGC(dpy, n.gc);
    if (n.ic != nullptr) XDestroyIC(n.ic);
    XDestroyWindow(dpy, n.xid);
  }

  // Sends the rectangles of `picture` that differ from what the display shows.
  void paint(Native& n, const Image& picture) {
    // A size that differs from `shown` (including the first paint) sends every band whole.
    // Otherwise each band of 16 rows sends one rectangle from its leftmost to its rightmost
    // changed column; for example, changes at columns 5 and 40 within rows 16 to 31 send a 36x16
    // rectangle at (5,16).
    const bool whole = picture.width != n.shown.width || picture.height != n.shown.height;
    constexpr int kBand = 16;
    for (int top = 0; top < picture.height; top += kBand) {
      const int bottom = std::min(picture.height, top + kBand);
      // Starting with left greater than right means that an unchanged band sends nothing.
      int left = picture.width, right = -1;
      if (whole) {
        left = 0;
        right = picture.width - 1;
      } else {
        for (int y = top; y < bottom; ++y) {
          for (int x = 0; x < picture.width; ++x) {
            if (picture.at(x, y) != n.shown.at(x, y)) {
              left = std::min(left, x);
              right = std::max(right, x);
            }
          }
        }
      }
      if (right >= left) put(n, picture, left, top, right - left + 1, bottom - top);
    }
    // The display now holds this picture; later diffs and Expose repaints work from it.
    n.shown = picture;
  }

  // Sends a rectangle of the picture: 32-bit pixels in the display's own byte order, red, green
  // and blue where a 24-bit true-colour visual has them.
  void put(Native& n, const Image& picture, int x, int y, int width, int height) {
    // The XImage takes over this buffer, and XDestroyImage frees it; on failure it is freed here.
    auto* data = static_cast<char*>(std::malloc(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4));
    if (data == nullptr) return;
    // With a bitmap pad of 32 and 0 bytes per line, Xlib computes the row stride from the width.
    XImage* img = XCreateImage(dpy, DefaultVisual(dpy, screen), static_cast<unsigned>(DefaultDepth(dpy, screen)), ZPixmap, 0,
                               data, static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    if (img == nullptr) {
      std::free(data);
      return;
    }
    for (int row = 0; row < height; ++row) {
      for (int col = 0; col < width; ++col) {
        const COLORREF c = picture.at(x + col, y + row);
        // COLORREF keeps red in the low byte; here red moves to bits 16 to 23 and blue to the low
        // byte.
        XPutPixel(img, col, row,
                  (static_cast<unsigned long>(GetRValue(c)) << 16) | (static_cast<unsigned long>(GetGValue(c)) << 8) | GetBValue(c));
      }
    }
    XPutImage(dpy, n.xid, n.gc, img, 0, 0, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XDestroyImage(img);  // frees the pixels too
  }

  // Repaints an exposed area from the last picture sent, clipped to it; for example, an exposure
  // at x -5, 50 wide, on a 30-wide picture becomes x 0, width 30.
  void expose(Native& n, int x, int y, int width, int height) {
    x = std::max(0, x);
    y = std::max(0, y);
    width = std::min(width, n.shown.width - x);
    height = std::min(height, n.shown.height - y);
    if (width > 0 && height > 0) put(n, n.shown, x, y, width, height);
  }

  // Reads the tree's current cursor after input was delivered and redefines the X cursor only when
  // the shape changed.
  void showCursor(HWND root) {
    Native* n = find(root);
    if (n == nullptr) return;
    const unsigned shape = cursorShape(standardCursorId(GetCursor()));
    if (shape == n->cursor) return;
    n->cursor = shape;
    XDefineCursor(dpy, n->xid, cursor(shape));
  }

  // Brings the innermost modal dialog to the front and gives it the keyboard; it does nothing when
  // there is no modal or no display.
  void raiseModal() {
    if (modals.empty() || !alive()) return;
    if (Native* m = find(modals.back()); m != nullptr) {
      XRaiseWindow(dpy, m->xid);
      XSetInputFocus(dpy, m->xid, RevertToParent, CurrentTime);
    }
  }
};

ScreenUser::ScreenUser(const std::string& display) : s_(std::make_unique<detail::ScreenState>()) {
  // An empty name falls back to $DISPLAY; an unset or empty value fails before any handler or
  // driver is installed.
  const char* name = display.empty() ? std::getenv("DISPLAY") : display.c_str();
  if (name == nullptr || *name == '\0') {
    s_->error = "no display: DISPLAY is not set";
    return;
  }
  s_->dpy = XOpenDisplay(name);
  if (s_->dpy == nullptr) {
    s_->error = std::string("cannot open display ") + name;
    return;
  }
  // Xlib error handlers apply to the whole process, so the previous ones are kept for the
  // destructor to restore.
  s_->previousErrors = XSetErrorHandler(ignoreProtocolError);
  s_->previousIoErrors = XSetIOErrorHandler(passOnLostDisplay);
  XSetIOErrorExitHandler(s_->dpy, noteLostDisplay, &s_->lost);
  s_->screen = DefaultScreen(s_->dpy);
  s_->wmProtocols = XInternAtom(s_->dpy, "WM_PROTOCOLS", False);
  s_->wmDelete = XInternAtom(s_->dpy, "WM_DELETE_WINDOW", False);
  s_->netWmName = XInternAtom(s_->dpy, "_NET_WM_NAME", False);
  s_->utf8 = XInternAtom(s_->dpy, "UTF8_STRING", False);
  // The local input method gives the typed text as UTF-8 (with compose sequences).
  XSetLocaleModifiers("@im=none");
  s_->xim = XOpenIM(s_->dpy, nullptr, nullptr, nullptr);
  // Installed last, and only after the display opened; the destructor puts previous_ back.
  previous_ = setModalDriver(this);
}

// A display that never opened installed nothing, so nothing is undone. With a lost display no X
// call is made, and only the driver and the handlers are restored.
ScreenUser::~ScreenUser() {
  if (s_->dpy == nullptr) return;
  setModalDriver(previous_);
  if (s_->alive()) {
    for (auto& n : s_->natives) s_->destroy(n);
    for (auto& [shape, c] : s_->cursors) XFreeCursor(s_->dpy, c);
    if (s_->xim != nullptr) XCloseIM(s_->xim);
    XCloseDisplay(s_->dpy);
  }
  XSetErrorHandler(s_->previousErrors);
  XSetIOErrorHandler(s_->previousIoErrors);
}

bool ScreenUser::connected() const { return s_->alive(); }
const std::string& ScreenUser::error() const { return s_->error; }

// Returns 0 for hidden windows, the main window, or windows not yet synced.
unsigned long ScreenUser::nativeWindow(HWND window) const {
  for (const auto& n : s_->natives) {
    if (n.hwnd == window) return n.xid;
  }
  return 0;
}

void ScreenUser::setSyncObserver(std::function<void()> observer) { s_->syncObserver = std::move(observer); }
void ScreenUser::setModalObserver(std::function<void(HWND)> observer) { s_->modalObserver = std::move(observer); }

// Works in three passes: it drops native windows whose tree window is gone or hidden, creates
// native windows for newly visible top-level windows, then follows text and box changes and
// repaints each one. The observer runs after the flush.
void ScreenUser::sync() {
  detail::ScreenState& s = *s_;
  if (!s.alive()) return;
  // Gone or hidden windows lose their native window.
  for (auto it = s.natives.begin(); it != s.natives.end();) {
    if (!IsWindow(it->hwnd) || !IsWindowVisible(it->hwnd)) {
      s.destroy(*it);
      it = s.natives.erase(it);
    } else {
      ++it;
    }
  }
  // New ones, bottom of the z-order first so that the top one is raised last.
  std::vector<HWND> tops = topLevelWindows();
  std::reverse(tops.begin(), tops.end());
  for (HWND h : tops) {
    // The host's main window never gets a native window.
    if (h != mainWindow() && IsWindowVisible(h) && s.find(h) == nullptr) s.create(h);
  }
  for (auto& n : s.natives) {
    if (textOf(n.hwnd) != n.title) s.setTitle(n);
    const ClientBox box = clientBoxOf(n.hwnd);
    // A move or resize on the tree's side refreshes the size hints first, so a fixed-size window's
    // minimum and maximum follow its new size.
    if (box != n.box) {
      n.box = box;
      s.sizeHints(n);
      XMoveResizeWindow(s.dpy, n.xid, box.x, box.y, static_cast<unsigned>(box.width), static_cast<unsigned>(box.height));
    }
    // Renders the whole window, cuts out the client area and sends only the bands that changed.
    s.paint(n, clientPicture(n.hwnd, render::renderWindow(n.hwnd)));
  }
  XFlush(s.dpy);
  if (s.syncObserver) s.syncObserver();
}

namespace {

// Buttons 1 and 3 become the left and right mouse keys; the middle button has no flag here.
UINT mouseKeys(unsigned state) {
  UINT keys = 0;
  if ((state & Button1Mask) != 0) keys |= MK_LBUTTON;
  if ((state & Button3Mask) != 0) keys |= MK_RBUTTON;
  if ((state & ShiftMask) != 0) keys |= MK_SHIFT;
  if ((state & ControlMask) != 0) keys |= MK_CONTROL;
  return keys;
}

// Keeps the layer's Shift, Ctrl and Alt (Mod1) key state in step with the modifiers of each event.
void holdModifiers(unsigned state) {
  setKeyDown(VK_SHIFT, (state & ShiftMask) != 0);
  setKeyDown(VK_CONTROL, (state & ControlMask) != 0);
  setKeyDown(VK_MENU, (state & Mod1Mask) != 0);
}

}  // namespace

namespace {

// Mouse input on a native window at (x, y) of its client area.
void mouse(detail::ScreenState& s, const XEvent& ev) {
  const ::Window xid = ev.xany.window;
  Native* n = s.findX(xid);
  if (n == nullptr) return;
  const HWND root = n->hwnd;
  int x = 0, y = 0;
  unsigned state = 0, button = 0;
  UINT message = WM_MOUSEMOVE;
  Time time = 0;
  if (ev.type == MotionNotify) {
    x = ev.xmotion.x;
    y = ev.xmotion.y;
    state = ev.xmotion.state;
    time = ev.xmotion.time;
  } else {
    x = ev.xbutton.x;
    y = ev.xbutton.y;
    state = ev.xbutton.state;
    button = ev.xbutton.button;
    time = ev.xbutton.time;
    const bool down = ev.type == ButtonPress;
    // Only the left and right buttons become messages. The wheel buttons 4 and 5 go on with
    // message still WM_MOUSEMOVE, and any other button is dropped.
    if (button == Button1) message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    else if (button == Button3) message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    else if (button != Button4 && button != Button5) return;
  }
  // Event coordinates are relative to the native window, whose box is the client area's screen
  // position, so adding the two gives screen coordinates.
  const POINT screen{n->box.x + x, n->box.y + y};
  holdModifiers(state);
  // An open menu takes every mouse event except the wheel, before any enable check.
  if (s.menu != nullptr) {
    if (button == Button4 || button == Button5) return;
    s.menu->mouse(screen, message);
    return;
  }
  // A disabled top-level window, such as an owner under a modal dialog, drops the input; a press
  // raises the modal instead.
  if (!IsWindowEnabled(root)) {
    if (ev.type == ButtonPress) s.raiseModal();
    return;
  }
  // With capture, the capture holder gets the point in its own client coordinates, even outside
  // itself; without capture, the window under the point is found from the root's client
  // coordinates.
  HWND target = GetCapture();
  POINT local = screen;
  const bool captured = target != nullptr;
  if (captured) {
    ScreenToClient(target, &local);
  } else {
    POINT inRoot = screen;
    ScreenToClient(root, &inRoot);
    target = windowAtPoint(root, inRoot, &local);
  }
  if (target == nullptr) return;
  if (button == Button4 || button == Button5) {
    // The wheel scrolls the list box under the mouse.
    if (ev.type == ButtonPress && isClass(target, L"ListBox")) {
      const int top = static_cast<int>(SendMessageW(target, LB_GETTOPINDEX, 0, 0));
      // For example, with top index 7, a Button4 notch gives 4 and a Button5 notch gives 10; the
      // index never goes below 0.
      const int next = std::max(0, top + (button == Button4 ? -kWheelLines : kWheelLines));
      SendMessageW(target, LB_SETTOPINDEX, static_cast<WPARAM>(next), 0);
    }
    return;
  }
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
    auto& p = s.lastPress;
    // For example, a press at (100,100) followed 300 ms later by one at (103,96) with the same
    // button and target is a double click.
    const bool again = p.button == button && p.target == target && time - p.time <= static_cast<Time>(kDoubleClickMs) &&
                       std::abs(p.x - screen.x) <= kDoubleClickSlop && std::abs(p.y - screen.y) <= kDoubleClickSlop;
    if (again) {
      message = message == WM_LBUTTONDOWN ? WM_LBUTTONDBLCLK : WM_RBUTTONDBLCLK;
      // The pair is cleared so that a third quick press starts a new single press instead of
      // another double click.
      p = {};
    } else {
      p = {button, time, screen.x, screen.y, target};
    }
  }
  UINT keys = mouseKeys(state);
  // The state is the one before this event: a press holds its button, a release lets it go.
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) keys |= MK_LBUTTON;
  if (message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK) keys |= MK_RBUTTON;
  if (message == WM_LBUTTONUP) keys &= ~MK_LBUTTON;
  if (message == WM_RBUTTONUP) keys &= ~MK_RBUTTON;
  MSG m{};
  m.hwnd = target;
  m.message = message;
  m.wParam = keys;
  m.lParam = MAKELPARAM(local.x, local.y);
  m.pt = screen;
  // The layer's cursor position follows the mouse before delivery.
  SetCursorPos(screen.x, screen.y);
  // Without capture, presses and moves first send WM_SETCURSOR with HTCLIENT and the message in
  // the high word, so the target can pick the shape that showCursor then shows; releases skip this
  // step.
  if (!captured && message != WM_LBUTTONUP && message != WM_RBUTTONUP) {
    SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, static_cast<int>(message)));
  }
  // The target may be gone after WM_SETCURSOR, so input goes only to a live window.
  if (IsWindow(target)) deliverInput(m);
  s.showCursor(root);
}

// With an input context, only the XLookupChars and XLookupBoth results keep text, and XLookupChars
// alone clears the keysym, so that press is text only. Without a context, XLookupString's bytes
// are widened, re-encoded as UTF-8 and cut to fit the buffer.
void keyboard(detail::ScreenState& s, XEvent& ev) {
  Native* n = s.findX(ev.xkey.window);
  KeySym keysym = NoSymbol;
  std::string text;
  if (ev.type == KeyPress) {
    char buffer[64];
    int length = 0;
    if (n != nullptr && n->ic != nullptr) {
      Status status = 0;
      length = Xutf8LookupString(n->ic, &ev.xkey, buffer, sizeof buffer - 1, &keysym, &status);
      if (status != XLookupChars && status != XLookupBoth) length = 0;
      if (status == XLookupChars) keysym = NoSymbol;
    } else {
      length = XLookupString(&ev.xkey, buffer, sizeof buffer - 1, &keysym, nullptr);
      std::wstring latin1;
      // Each byte becomes the code point of the same value; for example, byte 0xE9 becomes U+00E9.
      for (int i = 0; i < length; ++i) latin1 += static_cast<wchar_t>(static_cast<unsigned char>(buffer[i]));
      const std::string utf8 = win::toUtf8(latin1);
      length = static_cast<int>(std::min<std::size_t>(utf8.size(), sizeof buffer - 1));
      std::copy(utf8.begin(), utf8.begin() + length, buffer);
    }
    text.assign(buffer, static_cast<std::size_t>(std::max(0, length)));
  } else {
    // Releases produce no text; the keysym comes from column 1 when Shift is held and from column
    // 0 otherwise.
    keysym = XLookupKeysym(&ev.xkey, (ev.xkey.state & ShiftMask) != 0 ? 1 : 0);
  }
  const unsigned state = ev.xkey.state;
  holdModifiers(state);
  const bool shift = (state & ShiftMask) != 0, ctrl = (state & ControlMask) != 0, alt = (state & Mod1Mask) != 0;
  // Ctrl and Alt both set the control flag passed to translateKeyPress.
  const KeyInput in = ev.type == KeyPress ? translateKeyPress(keysym, shift, ctrl || alt, text)
                                          : KeyInput{virtualKeyOf(keysym), {}};
  // An open menu gets only presses that map to a virtual key; releases and plain text are
  // swallowed.
  if (s.menu != nullptr) {
    if (ev.type == KeyPress && in.vk != 0) s.menu->key(in.vk);
    return;
  }
  HWND target = GetFocus();
  // With no focus, the innermost modal gets the key, or else the window the event came to. Keys
  // for a window whose top level is disabled are dropped.
  if (target == nullptr) target = !s.modals.empty() ? s.modals.back() : (n != nullptr ? n->hwnd : nullptr);
  if (target == nullptr || !IsWindowEnabled(topLevelOf(target))) return;
  MSG m{};
  m.hwnd = target;
  if (in.vk != 0) {
    m.message = ev.type == KeyPress ? WM_KEYDOWN : WM_KEYUP;
    m.wParam = in.vk;
    m.lParam = ev.type == KeyPress ? 1 : static_cast<LPARAM>(0xC0000001u);
    deliverInput(m);
  }
  // Each character goes to whatever has focus at that moment, since the WM_KEYDOWN may have moved
  // it; a destroyed target stops the rest.
  for (wchar_t c : in.chars) {
    m.hwnd = GetFocus() != nullptr ? GetFocus() : target;
    if (!IsWindow(m.hwnd)) break;
    m.message = WM_CHAR;
    m.wParam = c;
    m.lParam = 1;
    deliverInput(m);
  }
}

// Synthetic events (send_event) already carry root coordinates; for real ones the window's origin
// is translated to the root.
void configure(detail::ScreenState& s, const XConfigureEvent& ev) {
  Native* n = s.findX(ev.window);
  if (n == nullptr || !IsWindow(n->hwnd)) return;
  int x = ev.x, y = ev.y;
  if (!ev.send_event) {
    ::Window child = 0;
    XTranslateCoordinates(s.dpy, ev.window, RootWindow(s.dpy, s.screen), 0, 0, &x, &y, &child);
  }
  const ClientBox box{x, y, std::max(1, ev.width), std::max(1, ev.height)};
  // If nothing changed, or the tree already matches (for example, an echo of the program's own
  // move), nothing is sent back.
  if (box == n->box) return;
  n->box = box;
  const ClientBox tree = clientBoxOf(n->hwnd);
  if (box == tree) return;
  // The window manager moved or sized it: so does the tree (WM_SIZE runs the dialog's layout),
  // within the sizes the window allows; the next sync puts the native window back to the tree's
  // size when they differ.
  RECT w{};
  // Places the tree's window so its client origin lands on the native window's, by subtracting the
  // client's offset inside the window rectangle. It is sized to the client plus the frame, clamped
  // into the track limits; for example, a 500x300 client with a 10x30 frame and a maximum track
  // width of 400 gives a 400x330 window.
  GetWindowRect(n->hwnd, &w);
  const SIZE frame = frameOf(n->hwnd);
  const MINMAXINFO limits = limitsOf(n->hwnd);
  const int width = std::clamp(box.width + static_cast<int>(frame.cx), static_cast<int>(limits.ptMinTrackSize.x),
                               static_cast<int>(std::max(limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x)));
  const int height = std::clamp(box.height + static_cast<int>(frame.cy), static_cast<int>(limits.ptMinTrackSize.y),
                                static_cast<int>(std::max(limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y)));
  SetWindowPos(n->hwnd, nullptr, box.x - (tree.x - w.left), box.y - (tree.y - w.top), width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void handle(detail::ScreenState& s, XEvent& ev) {
  // XFilterEvent lets the input method take the events it consumes, such as parts of compose
  // sequences, before anything else sees them.
  if (XFilterEvent(&ev, None)) return;
  switch (ev.type) {
    case Expose:
      if (Native* n = s.findX(ev.xexpose.window); n != nullptr) {
        s.expose(*n, ev.xexpose.x, ev.xexpose.y, ev.xexpose.width, ev.xexpose.height);
      }
      break;
    case MotionNotify: {
      // Only the last of a run of moves counts.
      if (XPending(s.dpy) > 0) {
        XEvent next;
        XPeekEvent(s.dpy, &next);
        // Skipped when the next queued event is a move on the same window, so a burst of moves
        // delivers only its last.
        if (next.type == MotionNotify && next.xmotion.window == ev.xmotion.window) break;
      }
      mouse(s, ev);
      break;
    }
    case ButtonPress:
    case ButtonRelease: mouse(s, ev); break;
    case KeyPress:
    case KeyRelease: keyboard(s, ev); break;
    case ConfigureNotify: configure(s, ev.xconfigure); break;
    case MapNotify:
      // A new modal dialog takes the keyboard, wherever the pointer is.
      if (Native* n = s.findX(ev.xmap.window); n != nullptr && !n->popup && !s.modals.empty() && s.modals.back() == n->hwnd) {
        XSetInputFocus(s.dpy, n->xid, RevertToParent, CurrentTime);
      }
      break;
    case MappingNotify:
      // The keyboard's layout changed: look keys up in the new one.
      if (ev.xmapping.request == MappingKeyboard || ev.xmapping.request == MappingModifier) XRefreshKeyboardMapping(&ev.xmapping);
      break;
    case FocusIn:
      // While a menu is open, focus changes are ignored. Otherwise, focus on a disabled window
      // passes to the modal dialog, and focus on an enabled window focuses its input context.
      if (Native* n = s.findX(ev.xfocus.window); n != nullptr && s.menu == nullptr) {
        if (!IsWindowEnabled(n->hwnd)) s.raiseModal();
        else if (n->ic != nullptr) XSetICFocus(n->ic);
      }
      break;
    case ClientMessage:
      // The window manager's close cancels an open menu, posts WM_CLOSE to an enabled window, or
      // raises the modal dialog for a disabled one.
      if (ev.xclient.message_type == s.wmProtocols && static_cast<Atom>(ev.xclient.data.l[0]) == s.wmDelete) {
        if (Native* n = s.findX(ev.xclient.window); n != nullptr) {
          if (s.menu != nullptr) s.menu->cancel();
          else if (IsWindowEnabled(n->hwnd)) PostMessageW(n->hwnd, WM_CLOSE, 0, 0);
          else s.raiseModal();
        }
      }
      break;
    default: break;
  }
}

// Waits for the display or the next due timer, then handles what came. False when the display
// is gone.
bool waitAndHandle(detail::ScreenState& s) {
  if (!s.alive()) return false;
  XFlush(s.dpy);
  if (XPending(s.dpy) == 0) {
    // Waits only when nothing is queued, at most until the next timer is due and never longer than
    // 500 ms; a timer already due gives a timeout of 0.
    int timeout = kIdleWaitMs;
    if (const auto due = win::nextTimerDue(); due) {
      timeout = static_cast<int>(std::clamp<std::int64_t>(*due - win::nowMs(), 0, kIdleWaitMs));
    }
    pollfd p{ConnectionNumber(s.dpy), POLLIN, 0};
    poll(&p, 1, timeout);
  }
  // Timers run on real time: the layer's clock moves as far as the wall clock did, but past at most
  // one due tick per pass. A late process then gets its overdue ticks one pass at a time, and a
  // dialog that ends on a tick ends there, as on the desktop, instead of hearing a burst of them.
  const auto now = std::chrono::steady_clock::now();
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - s.tick).count();
  if (elapsed > 0) {
    // For example, 120 ms elapsed with a timer due in 30 ms moves the clock 30 ms, and s.tick
    // still owes the other 90 ms to later passes; a timer already past due gives a step of 1.
    std::int64_t step = elapsed;
    if (const auto due = win::nextTimerDue(); due) {
      step = std::min<std::int64_t>(step, std::max<std::int64_t>(*due - win::nowMs(), 1));
    }
    s.tick += std::chrono::milliseconds(step);
    advanceTime(step);
  }
  // Handles every queued event before returning, and stops if the display is lost partway through.
  while (s.alive() && XPending(s.dpy) > 0) {
    XEvent ev;
    XNextEvent(s.dpy, &ev);
    handle(s, ev);
  }
  return s.alive();
}

}  // namespace

// Pushes the dialog before syncing so it is shown. The observer is told after XSync, so the native
// window has been created and mapped on the display by then.
bool ScreenUser::beginModal(HWND dialog) {
  if (!s_->alive()) return false;
  s_->modals.push_back(dialog);
  sync();
  if (Native* n = s_->find(dialog); n != nullptr && !n->announced) {
    n->announced = true;
    XSync(s_->dpy, False);
    if (s_->modalObserver) s_->modalObserver(dialog);
  }
  return true;
}

// Each modal step is one sync followed by one wait-and-dispatch pass; false ends the loop when the
// display is gone.
bool ScreenUser::step(HWND) {
  if (!s_->alive()) return false;
  sync();
  return waitAndHandle(*s_);
}

// Removes every occurrence of the dialog and unmaps its native window right away, because sync
// would remove it only on its next pass; focus then returns to the now innermost modal.
void ScreenUser::endModal(HWND dialog) {
  auto& m = s_->modals;
  m.erase(std::remove(m.begin(), m.end(), dialog), m.end());
  // Gone from the screen at once, even when no loop follows.
  if (Native* n = s_->find(dialog); n != nullptr && s_->alive()) {
    XUnmapWindow(s_->dpy, n->xid);
    XFlush(s_->dpy);
  }
  s_->raiseModal();
}

bool ScreenUser::inputStep(HWND) {
  if (!s_->alive()) return false;
  sync();
  return waitAndHandle(*s_);
}

// Posted messages are dispatched and the screen is synced before done is checked, so done sees the
// state after the latest input. It returns false only when the display is lost.
bool ScreenUser::runUntil(const std::function<bool()>& done) {
  while (s_->alive()) {
    pumpMessages();
    sync();
    if (done()) return true;
    waitAndHandle(*s_);
  }
  return false;
}

int ScreenUser::messageBox(const MessageBoxRequest& request) {
  // Without a display, the answer is the one Escape would give.
  if (!s_->alive()) return escapeAnswerOf(request);
  return runMessageBoxDialog(request);
}

bool ScreenUser::fileDialog(const FileDialogRequest& request, std::vector<std::wstring>& paths) {
  if (!s_->alive()) return false;
  return runFileDialog(request, paths);
}

bool ScreenUser::pick(const PickRequest& request, std::wstring& answer) {
  if (!s_->alive()) return false;
  return runPickDialog(request, answer);
}

// The session lives on this stack frame, and s_->menu points at it only during the loop, so mouse
// and key input reach it. After the loop the grabs are released, the menu windows destroyed and
// the screen synced again before the chosen id is returned.
UINT ScreenUser::popupMenu(const PopupMenuRequest& request) {
  if (!s_->alive()) return 0;
  PopupMenuSession menu(request);
  if (!menu.open()) return 0;
  s_->menu = &menu;
  sync();
  // The menu has the mouse and the keyboard until it closes: a press anywhere else closes it.
  Native* n = s_->find(menu.rootWindow());
  if (n != nullptr) {
    // XSync first so the root menu window is mapped before the grabs, since a grab on a window
    // that is not viewable fails.
    XSync(s_->dpy, False);
    XGrabPointer(s_->dpy, n->xid, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                 GrabModeAsync, None, None, CurrentTime);
    XGrabKeyboard(s_->dpy, n->xid, True, GrabModeAsync, GrabModeAsync, CurrentTime);
  }
  if (s_->modalObserver) s_->modalObserver(menu.rootWindow());
  while (!menu.done() && s_->alive()) {
    if (!waitAndHandle(*s_)) break;
    // No sync after the session is done; close() and the sync that follows it bring the screen up
    // to date.
    if (!menu.done()) sync();
  }
  s_->menu = nullptr;
  if (s_->alive()) {
    XUngrabPointer(s_->dpy, CurrentTime);
    XUngrabKeyboard(s_->dpy, CurrentTime);
  }
  menu.close();
  sync();
  return menu.chosen();
}

}  // namespace ui::screen

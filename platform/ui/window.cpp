/*
 * Implements the platform's window functions in process, on a single State that owns every Window
 * by shared_ptr keyed by its handle. Messages go through detail::call, which sends them to the
 * attached CWnd's WindowProc if there is one, else to the class procedure. CreateWindowExW inserts
 * the window into its parent's child list or the top-level z-order, attaches any pending CWnd,
 * then sends WM_CREATE and WM_SIZE. destroyWindow tears down owned windows, then children, and
 * clears focus, capture, timers and object links. Posted messages wait in a queue that pumpOne and
 * pumpMessages drain, interleaved with timers on the virtual clock; input goes up the parent/owner
 * chain through PreTranslateMessage, or into the innermost runInputLoop queue while one runs.
 */
#include "platform/ui/window.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <utility>

#include "platform/ui/common_dialogs.h"
#include "platform/ui/detail.h"
#include "platform/ui/driver.h"
#include "platform/ui/resources.h"
#include "platform/win/clock.h"
#include "platform/win/text.h"

namespace ui {
namespace detail {
namespace {

// One SetWindowPos request recorded by DeferWindowPos and held until EndDeferWindowPos applies the
// whole batch; the fields mirror the SetWindowPos arguments.
struct DeferredMove {
  HWND hwnd;
  HWND insertAfter;
  int x, y, cx, cy;
  UINT flags;
};

// Holds all window-layer globals. topLevel and each Window's children list hold only handles, and
// windows owns the objects, so a handle that has left windows finds as nullptr.
struct State {
  std::map<std::uintptr_t, std::shared_ptr<Window>> windows;
  // Handles count up from here in steps of 4 and nothing resets the counter, so a handle is not
  // reused for a later window within a run.
  std::uintptr_t nextHandle = 0x10000;
  std::vector<std::unique_ptr<WindowClass>> classes;
  std::vector<HWND> topLevel;  // top of the z-order first
  HWND focus = nullptr;
  HWND capture = nullptr;
  HWND active = nullptr;
  HWND main = nullptr;
  std::deque<MSG> queue;
  std::vector<MSG> current;  // messages being handled, innermost last
  // Down state per virtual-key code, written by setKeyDown and read by GetKeyState and
  // deliverInput.
  bool keys[256] = {};
  // Maps (window, caller's timer id) to the id returned by the win timer table, so SetTimer can
  // replace a timer and KillTimer and destroyWindow can stop it.
  std::map<std::pair<HWND, UINT_PTR>, unsigned> windowTimers;
  // Open DeferWindowPos batches, keyed by the integer cast to HDWP; nextBatch starts at 1, so no
  // batch handle is null.
  std::map<std::uintptr_t, std::vector<DeferredMove>> batches;
  std::uintptr_t nextBatch = 1;
  bool classesRegistered = false;
  // Set by attachOnNextCreate and consumed by the next CreateWindowExW that passes its class and
  // parent checks.
  CWnd* attachOnCreate = nullptr;
  POINT cursorPos{0, 0};
  HCURSOR cursor = nullptr;
  // Queues of the running runInputLoop calls; deliverInput pushes to the last one.
  std::vector<std::deque<MSG>*> inputLoops;  // innermost last
};

// Never destroyed: window objects may outlive static destruction order at exit.
State& state() {
  static State* s = new State;
  return *s;
}

// Integer form of a handle, used as the key of the windows map.
std::uintptr_t key(HWND h) { return reinterpret_cast<std::uintptr_t>(h); }

// Registers the built-in classes, list view and painters once. The flag is set before registering,
// so a registration that calls findClass does not re-enter this function.
void ensureClasses() {
  State& s = state();
  if (!s.classesRegistered) {
    s.classesRegistered = true;
    registerStandardClasses();
    registerListView();
    registerStandardPainters();
  }
}

// Case-insensitive linear search. The built-in classes are ensured first, so their names resolve
// before any explicit registration.
const WindowClass* findClass(std::wstring_view name) {
  ensureClasses();
  for (const auto& c : state().classes) {
    if (win::equalsIgnoreCase(c->name, name)) return c.get();
  }
  return nullptr;
}

// A child's siblings are its parent's children list; a window without a parent, or whose parent no
// longer resolves, uses the top-level list.
std::vector<HWND>& siblingsOf(const Window& w) {
  if (w.parent != nullptr) {
    if (Window* p = find(w.parent)) return p->children;
  }
  return state().topLevel;
}

// Removes the handle from its sibling list and leaves the others in their z-order.
void unlink(Window& w) {
  auto& list = siblingsOf(w);
  list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
}

// Screen position of a window's client origin.
POINT clientOrigin(HWND hwnd) {
  // Walks up the parent chain, adding each rect offset (relative to the parent's client area) plus
  // its frame inset. Example: an uncaptioned child at (10,10) inside a captioned top-level window
  // at (100,50) gives (10,10) + (100+5, 50+20) = (115,80).
  POINT p{0, 0};
  for (Window* w = find(hwnd); w != nullptr; w = w->parent != nullptr ? find(w->parent) : nullptr) {
    const RECT nc = nonClient(*w);
    p.x += w->rect.left + nc.left;
    p.y += w->rect.top + nc.top;
    // A top-level rect is already in screen coordinates, so the walk stops there.
    if (w->parent == nullptr) break;
  }
  return p;
}

// Sends WM_SIZE with the client width in the low word and the height in the high word, always as
// SIZE_RESTORED.
void sendSize(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
}

// erase returns the following iterator, so entries can be removed while iterating.
void killWindowTimers(HWND hwnd) {
  auto& timers = state().windowTimers;
  for (auto it = timers.begin(); it != timers.end();) {
    if (it->first.first == hwnd) {
      win::killTimer(it->second);
      it = timers.erase(it);
    } else {
      ++it;
    }
  }
}

// Returns false for unknown handles and for a window already being destroyed.
bool destroyWindow(HWND hwnd) {
  State& s = state();
  // The shared_ptr keeps the Window object alive through every handler below, even after it leaves
  // the windows map.
  std::shared_ptr<Window> w = findShared(hwnd);
  // Set first, so a DestroyWindow call from inside a handler of this teardown returns false and
  // does not run the teardown a second time.
  if (!w || w->destroying) return false;
  w->destroying = true;

  // Owned windows go first.
  for (HWND other : std::vector<HWND>(s.topLevel)) {
    Window* o = find(other);
    if (o != nullptr && o->owner == hwnd) destroyWindow(other);
  }
  // The focus is cleared before WM_KILLFOCUS is sent, and no window is given WM_SETFOCUS in its
  // place.
  if (s.focus != nullptr && isDescendant(hwnd, s.focus)) {
    const HWND old = s.focus;
    s.focus = nullptr;
    call(old, WM_KILLFOCUS, 0, 0);
  }
  if (s.capture != nullptr && isDescendant(hwnd, s.capture)) s.capture = nullptr;
  if (s.active == hwnd) s.active = nullptr;

  // The window gets WM_DESTROY before its children are destroyed (from a copy of the list, since
  // each child unlinks itself) and WM_NCDESTROY after them.
  call(hwnd, WM_DESTROY, 0, 0);
  for (HWND child : std::vector<HWND>(w->children)) destroyWindow(child);
  call(hwnd, WM_NCDESTROY, 0, 0);

  // After the messages, the window leaves every list and the map, so IsWindow returns false from
  // here on.
  killWindowTimers(hwnd);
  unlink(*w);
  w->alive = false;
  s.windows.erase(key(hwnd));
  if (s.main == hwnd) s.main = nullptr;
  // Every C++ wrapper that still points at the handle is detached. object is nulled before
  // PostNcDestroy, which may delete it, so no later dispatch reaches it.
  if (w->wrapper) w->wrapper->m_hWnd = nullptr;
  for (auto& r : w->retired) r->m_hWnd = nullptr;
  if (CWnd* obj = w->object) {
    w->object = nullptr;
    obj->m_hWnd = nullptr;
    obj->PostNcDestroy();  // may delete the object
  }
  return true;
}

// Applies the position and/or size as SWP_NOMOVE and SWP_NOSIZE allow. A move keeps the old width
// and height, and negative sizes clamp to 0. Example: rect (0,0,50,40) with x=10, y=5, cx=-3,
// cy=30 becomes (10,5,10,35).
void setRect(Window& w, int x, int y, int cx, int cy, UINT flags) {
  const RECT old = w.rect;
  if ((flags & SWP_NOMOVE) == 0) {
    const LONG width = w.rect.right - w.rect.left, height = w.rect.bottom - w.rect.top;
    w.rect.left = x;
    w.rect.top = y;
    w.rect.right = x + width;
    w.rect.bottom = y + height;
  }
  if ((flags & SWP_NOSIZE) == 0) {
    w.rect.right = w.rect.left + std::max(0, cx);
    w.rect.bottom = w.rect.top + std::max(0, cy);
  }
  const HWND h = w.handle;
  const bool moved = old.left != w.rect.left || old.top != w.rect.top;
  const bool sized = (old.right - old.left) != (w.rect.right - w.rect.left) ||
                     (old.bottom - old.top) != (w.rect.bottom - w.rect.top);
  // WM_WINDOWPOSCHANGED goes out on any change. WM_MOVE and WM_SIZE follow only if the window
  // survived it, and WM_MOVE carries the client origin, which is the rect origin plus the frame
  // inset.
  if (moved || sized) SendMessageW(h, WM_WINDOWPOSCHANGED, 0, 0);
  if (moved && IsWindow(h)) {
    RECT nc = nonClient(w);
    SendMessageW(h, WM_MOVE, 0, MAKELPARAM(w.rect.left + nc.left, w.rect.top + nc.top));
  }
  if (sized && IsWindow(h)) sendSize(h);
}

// Moves the handle within its sibling list, which runs top first. HWND_TOP, HWND_TOPMOST and
// HWND_NOTOPMOST put it at the front, and the last two also set or clear WS_EX_TOPMOST.
// HWND_BOTTOM puts it last. Any other handle puts it just after that sibling, or last if that
// sibling is not in the list.
void reorder(Window& w, HWND insertAfter) {
  auto& list = siblingsOf(w);
  if (insertAfter == HWND_TOPMOST) w.exStyle |= WS_EX_TOPMOST;
  if (insertAfter == HWND_NOTOPMOST) w.exStyle &= ~WS_EX_TOPMOST;
  list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
  if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
    list.insert(list.begin(), w.handle);
  } else if (insertAfter == HWND_BOTTOM) {
    list.push_back(w.handle);
  } else {
    auto it = std::find(list.begin(), list.end(), insertAfter);
    list.insert(it == list.end() ? list.end() : it + 1, w.handle);
  }
}

// Runs the z-order change, then the geometry and its messages, then visibility. The redraw count
// is raised only if the window outlived those handlers and SWP_NOREDRAW is absent.
bool setWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  Window* w = find(hwnd);
  if (w == nullptr) return false;
  if ((flags & SWP_NOZORDER) == 0) reorder(*w, insertAfter);
  setRect(*w, x, y, cx, cy, flags);
  if ((flags & SWP_SHOWWINDOW) != 0) ShowWindow(hwnd, SW_SHOWNA);
  if ((flags & SWP_HIDEWINDOW) != 0) ShowWindow(hwnd, SW_HIDE);
  if (Window* again = find(hwnd); again != nullptr && (flags & SWP_NOREDRAW) == 0) ++again->invalidations;
  return true;
}

// Gives the character for the WM_CHAR that follows a WM_KEYDOWN. Letters come out lower case
// unless shift is down, digits ignore shift, and five control keys give their control characters;
// every other key gives none.
bool charForKey(UINT vk, bool shift, wchar_t& out) {
  if (vk >= 'A' && vk <= 'Z') {
    out = static_cast<wchar_t>(shift ? vk : vk - 'A' + 'a');
    return true;
  }
  if (vk >= '0' && vk <= '9') {
    out = static_cast<wchar_t>(vk);
    return true;
  }
  switch (vk) {
    case VK_SPACE: out = L' '; return true;
    case VK_RETURN: out = L'\r'; return true;
    case VK_ESCAPE: out = 0x1B; return true;
    case VK_TAB: out = L'\t'; return true;
    case VK_BACK: out = L'\b'; return true;
    default: return false;
  }
}

}  // namespace

// Returns null for unknown handles and for nullptr, since no handle maps to 0. Callers that run
// handlers after the lookup look the window up again, as setWindowPos and ShowWindow do.
Window* find(HWND hwnd) {
  auto& w = state().windows;
  auto it = w.find(key(hwnd));
  return it == w.end() ? nullptr : it->second.get();
}

// Shared lookup for callers that must keep the Window object alive while handlers run.
std::shared_ptr<Window> findShared(HWND hwnd) {
  auto& w = state().windows;
  auto it = w.find(key(hwnd));
  return it == w.end() ? nullptr : it->second;
}

// Synchronous dispatch, which returns 0 without dispatching for an unknown handle. The message is
// pushed on current so currentMessage can see it during the handler, and popped afterwards.
LRESULT call(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<Window> w = findShared(hwnd);
  if (!w) return 0;
  State& s = state();
  MSG m;
  m.hwnd = hwnd;
  m.message = msg;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = static_cast<DWORD>(win::nowMs());
  s.current.push_back(m);
  LRESULT r = w->object != nullptr ? w->object->WindowProc(msg, wParam, lParam) : w->cls->proc(hwnd, msg, wParam, lParam);
  s.current.pop_back();
  return r;
}

// Sends WM_COMMAND to the parent with the control id in the low word of wParam, the code in the
// high word, and the control handle in lParam; a window without a parent notifies no one.
void notifyParent(HWND control, UINT code) {
  Window* w = find(control);
  if (w == nullptr || w->parent == nullptr) return;
  call(w->parent, WM_COMMAND, MAKEWPARAM(w->id, static_cast<int>(code)), reinterpret_cast<LPARAM>(control));
}

// The NMHDR lives on the stack, so its pointer is valid only during the call; returns the parent's
// result, or 0 when there is no parent.
LRESULT notifyParentNm(HWND control, UINT code) {
  Window* w = find(control);
  if (w == nullptr || w->parent == nullptr) return 0;
  NMHDR hdr;
  hdr.hwndFrom = control;
  hdr.idFrom = static_cast<UINT_PTR>(w->id);
  hdr.code = code;
  return call(w->parent, WM_NOTIFY, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(&hdr));
}

// Only a window with all the WS_CAPTION bits gets a frame: insets of 5 at left, right and bottom,
// and 20 at the top. A 100x80 captioned window therefore has a 90x55 client area.
RECT nonClient(const Window& w) {
  if ((w.style & WS_CAPTION) == WS_CAPTION) return RECT{5, 20, 5, 5};
  return RECT{0, 0, 0, 0};
}

}  // namespace detail

using detail::find;
using detail::state;

// Fails for an empty name, a null procedure, or a name already registered in any letter case;
// built-in names count, since findClass registers those first.
bool registerWindowClass(const std::wstring& name, WNDPROC proc, WindowFactory factory) {
  if (name.empty() || proc == nullptr || detail::findClass(name) != nullptr) return false;
  auto c = std::make_unique<detail::WindowClass>();
  c->name = name;
  c->proc = proc;
  c->factory = std::move(factory);
  state().classes.push_back(std::move(c));
  return true;
}

bool isWindowClassRegistered(std::wstring_view name) { return detail::findClass(name) != nullptr; }

// Returns an empty string for unknown windows, which GetClassNameW treats as failure.
std::wstring className(HWND hwnd) {
  detail::Window* w = find(hwnd);
  return w != nullptr ? w->cls->name : std::wstring();
}

bool isClass(HWND hwnd, std::wstring_view name) {
  detail::Window* w = find(hwnd);
  return w != nullptr && win::equalsIgnoreCase(w->cls->name, name);
}

void setMainWindow(HWND hwnd) { state().main = hwnd; }
// The stored main window is reported only while it is alive.
HWND mainWindow() { return IsWindow(state().main) ? state().main : nullptr; }

// Returns a copy, top of the z-order first.
std::vector<HWND> topLevelWindows() { return state().topLevel; }

std::vector<HWND> childWindows(HWND parent) {
  detail::Window* w = find(parent);
  return w != nullptr ? w->children : std::vector<HWND>();
}

// Also true when hwnd equals ancestor. It follows parents only, not owners, and stops at a
// top-level window or a parent that no longer resolves.
bool isDescendant(HWND ancestor, HWND hwnd) {
  for (detail::Window* w = find(hwnd); w != nullptr; w = find(w->parent)) {
    if (w->handle == ancestor) return true;
    if (w->parent == nullptr) break;
  }
  return false;
}

int templateIdOf(HWND hwnd) {
  detail::Window* w = find(hwnd);
  return w != nullptr ? w->templateId : 0;
}

// Windows are destroyed first, so whatever their destruction handlers queue or start is cleared by
// the later steps.
void resetWindowLayer() {
  destroyAllWindows();
  clearMessageQueue();
  win::clearTimers();
  win::useVirtualClock(0);
  resetKeyState();
  setModalDriver(nullptr);
  setAppName(L"Wk");
}

// Descends from root to the deepest visible child under the point, which is given in root's client
// coordinates. Children are tried in list order, top of the z-order first. A disabled child that
// is hit stops the descent, so the window holding it receives the press. A child that answers
// HTTRANSPARENT is passed over for the siblings below it. The descent goes at most 256 levels
// deep.
HWND windowAtPoint(HWND root, POINT inClient, POINT* inTarget) {
  if (!IsWindow(root)) return nullptr;
  HWND current = root;
  POINT local = inClient;
  for (int depth = 0; depth < 256; ++depth) {
    detail::Window* w = find(current);
    if (w == nullptr) return nullptr;
    HWND next = nullptr;
    POINT nextLocal{};
    for (HWND c : std::vector<HWND>(w->children)) {
      detail::Window* cw = find(c);
      if (cw == nullptr || (cw->style & WS_VISIBLE) == 0) continue;
      const RECT& r = cw->rect;
      // Right and bottom edges are exclusive: a child with left 0 and right 10 covers x from 0 to
      // 9.
      if (local.x < r.left || local.x >= r.right || local.y < r.top || local.y >= r.bottom) continue;
      if ((cw->style & WS_DISABLED) != 0) break;  // the press goes to the parent
      POINT screen = local;
      ClientToScreen(current, &screen);
      if (SendMessageW(c, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTTRANSPARENT) continue;
      const RECT margins = detail::nonClient(*cw);
      next = c;
      // Converts the point to the child's client coordinates by subtracting the child's origin and
      // its frame inset.
      nextLocal = POINT{local.x - r.left - margins.left, local.y - r.top - margins.top};
      break;
    }
    if (next == nullptr) break;
    current = next;
    local = nextLocal;
  }
  // inTarget gets the point in the client coordinates of the returned window.
  if (inTarget != nullptr) *inTarget = local;
  return current;
}

// Destroys from the back of the z-order; each destroy also removes the windows it owns. The loop
// ends after 1000 rounds even if handlers keep creating top-level windows, and the shared pointers
// are cleared either way.
void destroyAllWindows() {
  for (int guard = 0; guard < 1000 && !state().topLevel.empty(); ++guard) {
    DestroyWindow(state().topLevel.back());
  }
  state().focus = nullptr;
  state().capture = nullptr;
  state().active = nullptr;
  state().main = nullptr;
  state().cursor = nullptr;
  state().cursorPos = POINT{0, 0};
}

// Counts repaint requests and repaint-worthy changes; it stays 0 for unknown windows.
int invalidationCount(HWND hwnd) {
  detail::Window* w = find(hwnd);
  return w != nullptr ? w->invalidations : 0;
}

// The innermost message being dispatched by call, or null outside dispatch; the pointer is valid
// only until that dispatch returns.
const MSG* currentMessage() {
  auto& c = state().current;
  return c.empty() ? nullptr : &c.back();
}

bool preTranslate(MSG& msg) {
  // From the target up through parents; a top-level window hands on to its owner.
  HWND h = msg.hwnd;
  // The walk is capped at 256 steps.
  for (int depth = 0; h != nullptr && depth < 256; ++depth) {
    detail::Window* w = find(h);
    if (w == nullptr) break;
    // The next window is read before PreTranslateMessage runs.
    const HWND next = w->parent != nullptr ? w->parent : w->owner;
    if (CWnd* obj = w->object) {
      if (obj->PreTranslateMessage(&msg)) return true;
    }
    h = next;
  }
  return false;
}

// Mouse messages from WM_MOUSEMOVE through WM_RBUTTONDBLCLK, plus WM_KEYDOWN, WM_KEYUP and
// WM_CHAR.
bool isInputMessage(UINT m) {
  return (m >= WM_MOUSEMOVE && m <= WM_RBUTTONDBLCLK) || m == WM_KEYDOWN || m == WM_KEYUP || m == WM_CHAR;
}

// Delivers one input event at once, without going through the posted queue. IsWindow is checked
// again after each step, since any handler may destroy the target.
void deliverInput(MSG msg) {
  if (!IsWindow(msg.hwnd)) return;
  if (msg.message >= WM_MOUSEMOVE && msg.message <= WM_RBUTTONDBLCLK) state().cursorPos = msg.pt;
  // A loop that takes the input itself (mouse tracking) gets it instead of the window.
  if (!state().inputLoops.empty() && isInputMessage(msg.message)) {
    state().inputLoops.back()->push_back(msg);
    return;
  }
  if (preTranslate(msg)) return;
  if (!IsWindow(msg.hwnd)) return;
  detail::call(msg.hwnd, msg.message, msg.wParam, msg.lParam);
  // A WM_KEYDOWN with a character, and without Control held, is followed by WM_CHAR to the focus
  // window, or to the original target if nothing has focus; the WM_CHAR is pretranslated too.
  if (msg.message == WM_KEYDOWN) {
    wchar_t ch = 0;
    if (detail::charForKey(static_cast<UINT>(msg.wParam), state().keys[VK_SHIFT], ch) && !state().keys[VK_CONTROL]) {
      MSG c = msg;
      c.hwnd = GetFocus() != nullptr ? GetFocus() : msg.hwnd;
      c.message = WM_CHAR;
      c.wParam = ch;
      if (IsWindow(c.hwnd) && !preTranslate(c) && IsWindow(c.hwnd)) detail::call(c.hwnd, WM_CHAR, c.wParam, c.lParam);
    }
  }
}

// Codes of 256 and above are ignored.
void setKeyDown(UINT vk, bool down) {
  if (vk < 256) state().keys[vk] = down;
}

void resetKeyState() { std::fill(std::begin(state().keys), std::end(state().keys), false); }

// Returns true whenever a message was taken, even one dropped because its window had died, so
// callers can count progress; it returns false only on an empty queue.
bool pumpOne() {
  auto& s = state();
  if (s.queue.empty()) return false;
  MSG m = s.queue.front();
  s.queue.pop_front();
  if (!IsWindow(m.hwnd)) return true;
  if (!preTranslate(m) && IsWindow(m.hwnd)) detail::call(m.hwnd, m.message, m.wParam, m.lParam);
  return true;
}

// Drains the queue, and fires the timers due at the current virtual time whenever the queue runs
// empty, until neither yields anything. The clock does not move here. Returns the number of
// messages and timers handled.
int pumpMessages() {
  int n = 0;
  // Bounded: a handler that posts forever cannot hang the caller.
  for (int guard = 0; guard < 100000; ++guard) {
    if (pumpOne()) {
      ++n;
      continue;
    }
    const int fired = win::fireDueTimers();
    if (fired == 0) break;
    n += fired;
  }
  return n;
}

// Moves the virtual clock to now + ms one timer deadline at a time, pumping at each, so timers
// fire in due order and see the clock at their deadline. A negative ms counts as 0. Example: at
// t=0 with timers due at 30 and 50, advanceTime(40) pumps at 0, moves to 30 and pumps, stops
// because 50 > 40, then moves to 40 and pumps.
void advanceTime(std::int64_t ms) {
  const std::int64_t target = win::nowMs() + std::max<std::int64_t>(0, ms);
  pumpMessages();
  for (int guard = 0; guard < 1000000; ++guard) {
    const auto due = win::nextTimerDue();
    if (!due || *due > target) break;
    // A deadline that has already passed fires without moving the clock back.
    if (*due > win::nowMs()) win::advanceClock(*due - win::nowMs());
    pumpMessages();
  }
  if (target > win::nowMs()) win::advanceClock(target - win::nowMs());
  pumpMessages();
}

void clearMessageQueue() { state().queue.clear(); }

// Runs modal mouse tracking. The mouse is captured, and input meant for windows goes into a
// private queue that only handler sees. Returns true only when handler answers Finish. Cancel,
// loss of capture, a failed driver step or a run of over 100000 busy steps end the loop with
// false. On every exit the queue is unregistered and the capture released.
bool runInputLoop(HWND capture, const InputHandler& handler) {
  if (!IsWindow(capture)) return false;
  auto& s = state();
  std::deque<MSG> queue;
  s.inputLoops.push_back(&queue);
  SetCapture(capture);
  bool finished = false;
  int busy = 0;
  for (;;) {
    // Input already queued is handled before anything else is pumped, so handler sees events in
    // arrival order.
    if (!queue.empty()) {
      const MSG m = queue.front();
      queue.pop_front();
      const InputLoopStep r = handler(m);
      if (r == InputLoopStep::Finish) {
        finished = true;
        break;
      }
      if (r == InputLoopStep::Cancel) break;
      continue;
    }
    if (GetCapture() != capture) break;  // someone took the mouse away
    // Posted messages and due timers keep running while tracking.
    if (pumpOne() || win::fireDueTimers() > 0) {
      // Messages that only ever cause more messages must not hang the loop.
      if (++busy > 100000) {
        reportFailure(L"mouse tracking in " + describeWindow(capture) + L" makes no progress");
        break;
      }
      continue;
    }
    busy = 0;
    // When nothing else is pending, the modal driver is asked for the next input; if it returns
    // false, the loop ends.
    if (!modalDriver().inputStep(capture)) break;
  }
  auto& loops = s.inputLoops;
  // Removed by address rather than by position.
  loops.erase(std::remove(loops.begin(), loops.end(), &queue), loops.end());
  if (GetCapture() == capture) ReleaseCapture();
  return finished;
}

bool inInputLoop() { return !state().inputLoops.empty(); }

// Compares the cursor with each standard cursor. A null or non-standard cursor gives 0. Each
// comparison may create that standard cursor on first use.
UINT standardCursorId(HCURSOR cursor) {
  for (UINT id : {IDC_ARROW_ID, IDC_IBEAM_ID, IDC_WAIT_ID, IDC_CROSS_ID, IDC_SIZENWSE_ID, IDC_SIZENESW_ID, IDC_SIZEWE_ID,
                  IDC_SIZENS_ID, IDC_SIZEALL_ID, IDC_NO_ID, IDC_HAND_ID}) {
    if (cursor != nullptr && LoadCursorW(nullptr, MAKEINTRESOURCE(id)) == cursor) return id;
  }
  return 0;
}

// A fixed 1920x1080 screen, whatever the real display.
RECT screenRect() { return RECT{0, 0, 1920, 1080}; }

}  // namespace ui

using ui::detail::find;
using ui::detail::state;

// --- the platform's functions ---

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, UINT id, void* param) {
  // The class must be registered (any letter case), and a child needs a live parent. For a
  // non-child, the parent argument becomes its owner if that window is alive. Children keep the
  // id, and top-level windows get id 0. Negative sizes clamp to 0.
  auto& s = state();
  const ui::detail::WindowClass* cls = ui::detail::findClass(className != nullptr ? className : L"");
  if (cls == nullptr) return nullptr;
  if ((style & WS_CHILD) != 0 && !IsWindow(parent)) return nullptr;
  auto w = std::make_shared<ui::detail::Window>();
  const auto k = s.nextHandle;
  s.nextHandle += 4;
  w->handle = reinterpret_cast<HWND>(k);
  w->cls = cls;
  w->id = (style & WS_CHILD) != 0 ? static_cast<int>(id) : 0;
  w->text = windowName != nullptr ? windowName : L"";
  w->style = style;
  w->exStyle = exStyle;
  w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
  if ((style & WS_CHILD) != 0) {
    w->parent = parent;
    find(parent)->children.push_back(w->handle);
  } else {
    w->owner = IsWindow(parent) ? parent : nullptr;
    // A new top-level window goes to the front of the z-order; a child goes to the end of its
    // parent's list.
    s.topLevel.insert(s.topLevel.begin(), w->handle);
  }
  const HWND h = w->handle;
  // A window object being created (CWnd::CreateEx) is attached before WM_CREATE reaches it.
  if (CWnd* obj = std::exchange(s.attachOnCreate, nullptr)) {
    w->object = obj;
    obj->m_hWnd = h;
  }
  // The window enters the map before WM_CREATE, so the handler can already use the handle with
  // every function here.
  s.windows.emplace(k, std::move(w));

  // A window object being created attaches itself before WM_CREATE (see CWnd::CreateEx).
  CREATESTRUCTW cs;
  cs.lpCreateParams = param;
  cs.hwndParent = parent;
  cs.id = static_cast<int>(id);
  cs.x = x, cs.y = y, cs.cx = width, cs.cy = height;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;
  // A result of -1 from WM_CREATE aborts creation: the window is destroyed, with its WM_DESTROY
  // and WM_NCDESTROY, and null is returned.
  if (ui::detail::call(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(h);
    return nullptr;
  }
  // The first WM_SIZE follows a successful create; the result is null if a handler destroyed the
  // window in the meantime.
  if (IsWindow(h)) ui::detail::sendSize(h);
  return IsWindow(h) ? h : nullptr;
}

BOOL DestroyWindow(HWND hwnd) { return ui::detail::destroyWindow(hwnd) ? TRUE : FALSE; }

// Only handles in the map whose alive flag is set count.
BOOL IsWindow(HWND hwnd) {
  ui::detail::Window* w = find(hwnd);
  return w != nullptr && w->alive ? TRUE : FALSE;
}

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return ui::detail::call(hwnd, msg, wParam, lParam);
}

// The message is queued for pumpOne; posting to a dead window fails.
BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(hwnd)) return FALSE;
  MSG m;
  m.hwnd = hwnd;
  m.message = msg;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = static_cast<DWORD>(win::nowMs());
  state().queue.push_back(m);
  return TRUE;
}

// Default handling for the messages this layer models; every other message returns 0.
LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ui::detail::Window* w = find(hwnd);
  if (w == nullptr) return 0;
  switch (msg) {
    case WM_SETTEXT:
      // Null text is stored as empty, and any text change counts as an invalidation.
      w->text = lParam != 0 ? reinterpret_cast<LPCWSTR>(lParam) : L"";
      ++w->invalidations;
      return TRUE;
    case WM_GETTEXT: {
      auto* buf = reinterpret_cast<LPWSTR>(lParam);
      if (buf == nullptr || wParam == 0) return 0;
      // Copies at most wParam-1 characters, always adds the terminator, and returns the count
      // without it. Example: L"Hello" into a buffer of 4 gives L"Hel" and returns 3.
      const std::size_t n = std::min<std::size_t>(w->text.size(), wParam - 1);
      std::wmemcpy(buf, w->text.data(), n);
      buf[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_SETFONT:
      w->font = reinterpret_cast<HFONT>(wParam);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
    case WM_SETICON: {
      // ICON_BIG selects the big slot and any other wParam the small one; the previous icon is
      // returned.
      HICON& slot = wParam == ICON_BIG ? w->iconBig : w->iconSmall;
      HICON old = slot;
      slot = reinterpret_cast<HICON>(lParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON: return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? w->iconBig : w->iconSmall);
    // By default, closing a window destroys it.
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_NCHITTEST: return HTCLIENT;
    case WM_SETCURSOR:
      // The parent may set the cursor for its children; else the arrow, as the class cursor.
      if (w->parent != nullptr && ui::detail::call(w->parent, WM_SETCURSOR, wParam, lParam) != 0) return TRUE;
      // A child whose parent declines sets no cursor.
      if (w->parent == nullptr && LOWORD(static_cast<std::uintptr_t>(lParam)) == HTCLIENT) SetCursor(LoadCursorW(nullptr, IDC_ARROW));
      return FALSE;
    case WM_NCPAINT: ui::detail::paintNonClient(hwnd); return 0;
    case WM_ERASEBKGND: ui::detail::eraseBackground(hwnd, reinterpret_cast<HDC>(wParam)); return TRUE;
    // Edit and list controls get window colors, while buttons, dialogs and statics get the button
    // face. The DC colors change only if the HDC maps to a CDC.
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam))) {
        dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        dc->SetBkColor(GetSysColor(COLOR_WINDOW));
      }
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
      if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam))) {
        dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        dc->SetBkColor(GetSysColor(COLOR_BTNFACE));
      }
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_PAINT: ui::detail::paintClient(hwnd); return 0;
    default: return 0;
  }
}

// Searches direct children only and returns the first one with the id.
HWND GetDlgItem(HWND dialog, int id) {
  ui::detail::Window* w = find(dialog);
  if (w == nullptr) return nullptr;
  for (HWND c : w->children) {
    ui::detail::Window* cw = find(c);
    if (cw != nullptr && cw->id == id) return c;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  ui::detail::Window* w = find(hwnd);
  return w != nullptr ? w->id : 0;
}

// Gives the parent for a child and the owner for a top-level window.
HWND GetParent(HWND hwnd) {
  ui::detail::Window* w = find(hwnd);
  if (w == nullptr) return nullptr;
  return w->parent != nullptr ? w->parent : w->owner;
}

// GW_CHILD gives the topmost child. The GW_HWND commands walk the sibling list, which is the
// parent's children or the top-level list, top of the z-order first.
HWND GetWindow(HWND hwnd, UINT cmd) {
  ui::detail::Window* w = find(hwnd);
  if (w == nullptr) return nullptr;
  if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (cmd == GW_OWNER) return w->owner;
  auto& list = ui::detail::siblingsOf(*w);
  auto it = std::find(list.begin(), list.end(), hwnd);
  if (it == list.end()) return nullptr;
  switch (cmd) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return it + 1 == list.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == list.begin() ? nullptr : *(it - 1);
    default: return nullptr;
  }
}

// A window is not its own child, and owned windows are not children.
BOOL IsChild(HWND parent, HWND hwnd) { return parent != hwnd && ui::isDescendant(parent, hwnd) ? TRUE : FALSE; }

// Truncates to size-1 characters and adds the terminator. For unknown windows it returns 0 and
// leaves the buffer untouched.
int GetClassNameW(HWND hwnd, LPWSTR buffer, int size) {
  const std::wstring name = ui::className(hwnd);
  if (buffer == nullptr || size <= 0 || name.empty()) return 0;
  const int n = std::min(static_cast<int>(name.size()), size - 1);
  std::wmemcpy(buffer, name.data(), static_cast<std::size_t>(n));
  buffer[n] = 0;
  return n;
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
  if (!IsWindow(hwnd)) return FALSE;
  ui::detail::call(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : L""));
  return TRUE;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  // Emptied first, so an unknown window, for which call returns 0, still leaves an empty string.
  buffer[0] = 0;
  return static_cast<int>(ui::detail::call(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) { return static_cast<int>(ui::detail::call(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

// Only style, extended style, id and user data are stored; other indexes read as 0.
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
  ui::detail::Window* w = find(hwnd);
  if (w == nullptr) return 0;
  switch (index) {
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_ID: return w->id;
    case GWLP_USERDATA: return w->userData;
    default: return 0;
  }
}

// Returns the previous value. Unsupported indexes change nothing and return 0. A style change
// sends no messages.
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  ui::detail::Window* w = find(hwnd);
  if (w == nullptr) return 0;
  LONG_PTR old = GetWindowLongPtrW(hwnd, index);
  switch (index) {
    case GWL_STYLE: w->style = static_cast<DWORD>(value); break;
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); break;
    case GWLP_ID: w->id = static_cast<int>(value); break;
    case GWLP_USERDATA: w->userData = value; break;
    default: return 0;
  }
  return old;
}

// Every command except SW_HIDE shows the window. WM_SHOWWINDOW goes out only on a real change and
// before the visible bit changes. The window is then looked up again, because the handler may have
// destroyed it. Returns the previous visibility.
BOOL ShowWindow(HWND hwnd, int cmd) {
  ui::detail::Window* w = find(hwnd);
  if (w == nullptr) return FALSE;
  const bool was = (w->style & WS_VISIBLE) != 0;
  const bool show = cmd != SW_HIDE;
  if (cmd == SW_MAXIMIZE) w->style |= WS_MAXIMIZE;
  if (cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED || cmd == SW_SHOWMINNOACTIVE) w->style |= WS_MINIMIZE;
  if (cmd == SW_RESTORE || cmd == SW_SHOWNORMAL) w->style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
  if (was != show) {
    ui::detail::call(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (ui::detail::Window* again = find(hwnd)) {
      if (show) again->style |= WS_VISIBLE;
      else again->style &= ~WS_VISIBLE;
      ++again->invalidations;
    }
  }
  // A shown top-level window becomes active unless the command is SW_SHOWNA or SW_SHOWNOACTIVATE.
  if (show && w->parent == nullptr && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE && IsWindow(hwnd)) {
    state().active = hwnd;
  }
  return was ? TRUE : FALSE;
}

// FALSE unless the window and every ancestor up to a top-level window have WS_VISIBLE; an unknown
// handle, or a chain broken by a dead parent, also gives FALSE.
BOOL IsWindowVisible(HWND hwnd) {
  for (ui::detail::Window* w = find(hwnd); w != nullptr; w = find(w->parent)) {
    if ((w->style & WS_VISIBLE) == 0) return FALSE;
    if (w->parent == nullptr) return TRUE;
  }
  return FALSE;
}

// Returns whether the window was disabled before. When the state does not change, no messages are
// sent. Otherwise the bit flips, focus leaves a newly disabled subtree, and then WM_ENABLE goes
// out.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  ui::detail::Window* w = find(hwnd);
  if (w == nullptr) return FALSE;
  const bool wasDisabled = (w->style & WS_DISABLED) != 0;
  if (wasDisabled == (enable == FALSE)) return wasDisabled ? TRUE : FALSE;
  if (enable) w->style &= ~WS_DISABLED;
  else w->style |= WS_DISABLED;
  ++w->invalidations;
  // A disabled window cannot keep the keyboard focus.
  if (!enable && state().focus != nullptr && ui::isDescendant(hwnd, state().focus)) SetFocus(nullptr);
  ui::detail::call(hwnd, WM_ENABLE, enable, 0);
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  ui::detail::Window* w = find(hwnd);
  return w != nullptr && (w->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

// Never changes the z-order. A repaint of FALSE maps to SWP_NOREDRAW, which skips only the
// invalidation count.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return ui::detail::setWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | (repaint ? 0 : SWP_NOREDRAW))
             ? TRUE
             : FALSE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  return ui::detail::setWindowPos(hwnd, insertAfter, x, y, cx, cy, flags) ? TRUE : FALSE;
}

BOOL BringWindowToTop(HWND hwnd) {
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Batch handles are counter values cast to HDWP; count only reserves space.
HDWP BeginDeferWindowPos(int count) {
  auto& s = state();
  const auto k = s.nextBatch++;
  s.batches[k].reserve(static_cast<std::size_t>(std::max(0, count)));
  return reinterpret_cast<HDWP>(k);
}

// Appends one move and leaves the window untouched for now; an unknown batch gives null.
HDWP DeferWindowPos(HDWP batch, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  auto& b = state().batches;
  auto it = b.find(reinterpret_cast<std::uintptr_t>(batch));
  if (it == b.end()) return nullptr;
  if (!IsWindow(hwnd)) {
    b.erase(it);  // as on the desktop: a failed step abandons the batch
    return nullptr;
  }
  it->second.push_back({hwnd, insertAfter, x, y, cx, cy, flags});
  return batch;
}

BOOL EndDeferWindowPos(HDWP batch) {
  auto& b = state().batches;
  auto it = b.find(reinterpret_cast<std::uintptr_t>(batch));
  if (it == b.end()) return FALSE;
  // The batch is removed before anything is applied, and windows gone by now are skipped.
  std::vector<ui::detail::DeferredMove> moves = std::move(it->second);
  b.erase(it);
  // Every rectangle changes first; then the windows hear of it, so handlers see the final layout.
  struct Pending {
    HWND hwnd;
    bool moved, sized;
  };
  std::vector<Pending> pending;
  for (const auto& m : moves) {
    ui::detail::Window* w = find(m.hwnd);
    if (w == nullptr) continue;
    if ((m.flags & SWP_NOZORDER) == 0) ui::detail::reorder(*w, m.insertAfter);
    const RECT old = w->rect;
    if ((m.flags & SWP_NOMOVE) == 0) {
      const LONG width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
      w->rect = RECT{m.x, m.y, m.x + width, m.y + height};
    }
    if ((m.flags & SWP_NOSIZE) == 0) {
      w->rect.right = w->rect.left + std::max(0, m.cx);
      w->rect.bottom = w->rect.top + std::max(0, m.cy);
    }
    // Each deferred window counts one invalidation whether or not its rect changed; SWP_NOREDRAW
    // is not consulted.
    ++w->invalidations;
    pending.push_back({m.hwnd, old.left != w->rect.left || old.top != w->rect.top,
                       old.right - old.left != w->rect.right - w->rect.left ||
                           old.bottom - old.top != w->rect.bottom - w->rect.top});
  }
  // Handlers get WM_WINDOWPOSCHANGED and WM_SIZE only; no WM_MOVE is sent from a batch.
  for (const auto& p : pending) {
    if (!IsWindow(p.hwnd)) continue;
    if (p.moved || p.sized) SendMessageW(p.hwnd, WM_WINDOWPOSCHANGED, 0, 0);
    if (p.sized && IsWindow(p.hwnd)) ui::detail::sendSize(p.hwnd);
  }
  return TRUE;
}

// A child's rect is offset by its parent's client origin to give screen coordinates; a top-level
// rect is already in screen coordinates.
BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  ui::detail::Window* w = find(hwnd);
  if (w == nullptr || rect == nullptr) return FALSE;
  POINT origin{0, 0};
  if (w->parent != nullptr) origin = ui::detail::clientOrigin(w->parent);
  *rect = RECT{origin.x + w->rect.left, origin.y + w->rect.top, origin.x + w->rect.right, origin.y + w->rect.bottom};
  return TRUE;
}

// The client size is the window size minus the frame insets, never below 0, and the origin is
// always (0,0).
BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  ui::detail::Window* w = find(hwnd);
  if (w == nullptr || rect == nullptr) return FALSE;
  const RECT nc = ui::detail::nonClient(*w);
  *rect = RECT{0, 0, std::max<LONG>(0, w->rect.right - w->rect.left - nc.left - nc.right),
               std::max<LONG>(0, w->rect.bottom - w->rect.top - nc.top - nc.bottom)};
  return TRUE;
}

// Subtracts the same client origin that ClientToScreen adds, so each undoes the other.
BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  if (!IsWindow(hwnd) || point == nullptr) return FALSE;
  const POINT o = ui::detail::clientOrigin(hwnd);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  if (!IsWindow(hwnd) || point == nullptr) return FALSE;
  const POINT o = ui::detail::clientOrigin(hwnd);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

// A null window stands for the screen. The return packs the x offset in the low word and the y
// offset in the high word, each cut to 16 bits. Example: from a client area at (115,80) to one at
// (100,50) adds (15,30) to each point.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  const POINT a = from != nullptr ? ui::detail::clientOrigin(from) : POINT{0, 0};
  const POINT b = to != nullptr ? ui::detail::clientOrigin(to) : POINT{0, 0};
  for (UINT i = 0; i < count; ++i) {
    points[i].x += a.x - b.x;
    points[i].y += a.y - b.y;
  }
  return MAKELONG(static_cast<WORD>(a.x - b.x), static_cast<WORD>(a.y - b.y));
}

// Returns the previous focus; an invalid non-null target changes nothing and returns null.
HWND SetFocus(HWND hwnd) {
  auto& s = state();
  if (hwnd != nullptr && !IsWindow(hwnd)) return nullptr;
  const HWND old = s.focus;
  if (hwnd == old) return old;
  // focus is updated before WM_KILLFOCUS, and WM_SETFOCUS is skipped if the kill-focus handler
  // moved the focus elsewhere.
  s.focus = hwnd;
  if (old != nullptr && IsWindow(old)) ui::detail::call(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (hwnd != nullptr && s.focus == hwnd && IsWindow(hwnd)) {
    ui::detail::call(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  }
  return old;
}

HWND GetFocus() {
  auto& s = state();
  // A focus window that has died is forgotten here, on read.
  if (s.focus != nullptr && !IsWindow(s.focus)) s.focus = nullptr;
  return s.focus;
}

// An invalid handle leaves the active window unchanged. The previous value is returned even if
// that window has died.
HWND SetActiveWindow(HWND hwnd) {
  const HWND old = state().active;
  if (IsWindow(hwnd)) state().active = hwnd;
  return old;
}

HWND GetActiveWindow() { return IsWindow(state().active) ? state().active : nullptr; }

// Activates the top-level ancestor, following parents only, not owners.
BOOL SetForegroundWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  HWND top = hwnd;
  while (find(top)->parent != nullptr) top = find(top)->parent;
  state().active = top;
  return TRUE;
}

// The foreground window is the active window here.
HWND GetForegroundWindow() { return GetActiveWindow(); }

// An invalid handle releases the capture. The window that held it gets WM_CAPTURECHANGED, with the
// new holder (possibly null) in lParam, unless the holder did not change.
HWND SetCapture(HWND hwnd) {
  const HWND old = state().capture;
  state().capture = IsWindow(hwnd) ? hwnd : nullptr;
  // The window that loses the mouse hears of it, with the one that takes it.
  if (old != state().capture && IsWindow(old)) {
    ui::detail::call(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(state().capture));
  }
  return old;
}

// Always succeeds, and notifies the previous holder if it is alive.
BOOL ReleaseCapture() {
  const HWND old = state().capture;
  state().capture = nullptr;
  if (IsWindow(old)) ui::detail::call(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return IsWindow(state().capture) ? state().capture : nullptr; }

// When the key is down, the high bit is set and the value is -32768. VK_SHIFT and VK_CONTROL also
// report their left and right variants. Toggle state is never reported.
SHORT GetKeyState(int vk) {
  auto& k = state().keys;
  bool down = false;
  if (vk == static_cast<int>(VK_SHIFT)) down = k[VK_SHIFT] || k[VK_LSHIFT] || k[VK_RSHIFT];
  else if (vk == static_cast<int>(VK_CONTROL)) down = k[VK_CONTROL] || k[VK_LCONTROL] || k[VK_RCONTROL];
  else if (vk >= 0 && vk < 256) down = k[vk];
  return down ? static_cast<SHORT>(-32768) : static_cast<SHORT>(0);
}

// There is no separate async key state.
SHORT GetAsyncKeyState(int vk) { return GetKeyState(vk); }

// Window timers are keyed by (window, id), so setting an existing pair replaces its timer.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  if (hwnd == nullptr) {
    // A thread timer: the id comes from the timer table and reaches the procedure.
    if (proc == nullptr) return 0;
    return win::startTimer(elapseMs, [proc](unsigned timerId) {
      proc(nullptr, WM_TIMER, timerId, static_cast<DWORD>(win::nowMs()));
    });
  }
  if (!IsWindow(hwnd)) return 0;
  auto& timers = state().windowTimers;
  auto it = timers.find({hwnd, id});
  if (it != timers.end()) {
    win::killTimer(it->second);
    timers.erase(it);
  }
  // The callback does nothing for a dead window. Otherwise it goes to proc if given, else WM_TIMER
  // goes to the window with lParam 0.
  const unsigned winId = win::startTimer(elapseMs, [hwnd, id, proc](unsigned) {
    if (!IsWindow(hwnd)) return;
    if (proc != nullptr) proc(hwnd, WM_TIMER, id, static_cast<DWORD>(win::nowMs()));
    else ui::detail::call(hwnd, WM_TIMER, id, 0);
  });
  timers[{hwnd, id}] = winId;
  // An id of 0 is reported as 1.
  return id == 0 ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  auto& timers = state().windowTimers;
  if (hwnd == nullptr) {
    // Only thread timers: a window timer's entry in the table is not the caller's to kill.
    for (const auto& [key, winId] : timers) {
      if (winId == id) return FALSE;
    }
    return win::killTimer(static_cast<unsigned>(id)) ? TRUE : FALSE;
  }
  // A window timer is found by (window, id), and its table entry is removed with it.
  auto it = timers.find({hwnd, id});
  if (it == timers.end()) return FALSE;
  win::killTimer(it->second);
  timers.erase(it);
  return TRUE;
}

// The rectangle and erase arguments are ignored; only the count rises.
BOOL InvalidateRect(HWND hwnd, LPCRECT, BOOL) {
  ui::detail::Window* w = find(hwnd);
  if (w == nullptr) return FALSE;
  ++w->invalidations;
  return TRUE;
}

// Paints nothing; it only reports whether the window exists.
BOOL UpdateWindow(HWND hwnd) { return IsWindow(hwnd); }

DWORD GetTickCount() { return static_cast<DWORD>(win::nowMs()); }

// Takes only integer resource names; with a module it hands the call to LoadIconW. Ids outside the
// standard range give null. Standard ids are cached, so the same id always returns the same
// handle, which standardCursorId relies on.
HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  const UINT id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(name));
  if (module != nullptr) return LoadIconW(module, name);
  // The standard cursors are shared icons made on first use.
  static auto* standard = new std::map<UINT, HCURSOR>;
  auto it = standard->find(id);
  if (it != standard->end()) return it->second;
  if (id < IDC_ARROW_ID || id > IDC_HAND_ID) return nullptr;
  ui::Image img = ui::Image::filled(16, 16, 0);
  img.alpha.assign(img.pixels.size(), 0);
  for (int i = 0; i < 16; ++i) img.alpha[static_cast<std::size_t>(i * 16 + i / 2)] = 255;  // a thin black slash
  const HCURSOR c = ui::createIcon(std::move(img));
  standard->emplace(id, c);
  return c;
}

// Stores the cursor and returns the previous one.
HCURSOR SetCursor(HCURSOR cursor) { return std::exchange(state().cursor, cursor); }
HCURSOR GetCursor() { return state().cursor; }

// Reads the position that deliverInput records for mouse messages or that SetCursorPos last set.
BOOL GetCursorPos(LPPOINT point) {
  if (point == nullptr) return FALSE;
  *point = state().cursorPos;
  return TRUE;
}

// Only the stored position changes.
BOOL SetCursorPos(int x, int y) {
  state().cursorPos = POINT{x, y};
  return TRUE;
}

namespace ui::detail {
// Arms the one-shot attachment that the next successful CreateWindowExW consumes.
void attachOnNextCreate(CWnd* object) { state().attachOnCreate = object; }
}  // namespace ui::detail

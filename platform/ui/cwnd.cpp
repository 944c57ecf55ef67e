// CWnd: the window object and its default message handling.
#include <cwchar>
#include <string>

#include "platform/ui/detail.h"
#include "platform/ui/window.h"

using ui::detail::find;

CWnd::CWnd() = default;
// Used only to build the four z-order objects below; they hold a special handle, not a window, so
// SetWindowPos can take them as insertAfter and pass that handle on.
CWnd::CWnd(HWND special) : m_hWnd(special) {}

// These objects never own a window: the destructor returns early for their handles, so no window
// record is ever looked up for them.
const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::~CWnd() {
  if (m_hWnd == HWND_TOP || m_hWnd == HWND_BOTTOM || m_hWnd == HWND_TOPMOST || m_hWnd == HWND_NOTOPMOST) return;
  // The window is destroyed only when this object is the one attached to the record; a wrapper
  // made by FromHandle, a retired wrapper or an object that merely copied the handle leaves the
  // window alive.
  ui::detail::Window* w = find(m_hWnd);
  if (w != nullptr && w->object == this) {
    ::DestroyWindow(m_hWnd);
  } else if (w != nullptr && w->wrapper.get() != this) {
    // A wrapper retired by subclassing, or an object that was only pointing at the window.
  }
  // Cleared in every case except the z-order objects, so the destructor never acts on the handle
  // twice.
  m_hWnd = nullptr;
}

// Returns the attached object when there is one; otherwise it lazily makes one wrapper, owned by
// the window record, so repeated calls for the same handle return the same pointer. An unknown
// handle, including null, gives nullptr. Callers must not delete the result.
CWnd* CWnd::FromHandle(HWND hwnd) {
  ui::detail::Window* w = find(hwnd);
  if (w == nullptr) return nullptr;
  if (w->object != nullptr) return w->object;
  if (!w->wrapper) {
    // The window class's factory, when it has one, chooses the wrapper's type; without a factory,
    // or when it returns null, a plain CWnd is used.
    std::unique_ptr<CWnd> obj = w->cls->factory ? w->cls->factory() : nullptr;
    if (!obj) obj = std::make_unique<CWnd>();
    obj->m_hWnd = hwnd;
    w->wrapper = std::move(obj);
  }
  return w->wrapper.get();
}

// Unlike FromHandle it never creates a wrapper, so it returns nullptr for a window that no object
// has been attached to.
CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  ui::detail::Window* w = find(hwnd);
  return w != nullptr ? w->object : nullptr;
}

// Fails for an unknown handle, when this object already holds a handle, or when a different object
// is already attached.
BOOL CWnd::Attach(HWND hwnd) {
  ui::detail::Window* w = find(hwnd);
  if (w == nullptr || m_hWnd != nullptr || (w->object != nullptr && w->object != this)) return FALSE;
  // The existing wrapper is moved to the retired list rather than destroyed, so pointers
  // FromHandle already handed out stay valid; its own destructor later leaves the window alone
  // because it is no longer the attached object.
  if (w->wrapper) w->retired.push_back(std::move(w->wrapper));
  w->object = this;
  m_hWnd = hwnd;
  return TRUE;
}

// Unlinks the record only if this object is the attached one, and returns the old handle (nullptr
// if none). Afterwards the destructor no longer destroys the window.
HWND CWnd::Detach() {
  HWND h = m_hWnd;
  ui::detail::Window* w = find(h);
  if (w != nullptr && w->object == this) w->object = nullptr;
  m_hWnd = nullptr;
  return h;
}

// Subclassing here is exactly Attach, with the same failure cases; UnsubclassWindow is likewise
// just Detach.
BOOL CWnd::SubclassWindow(HWND hwnd) { return Attach(hwnd); }

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (parent == nullptr) return FALSE;
  // FALSE when the parent has no child with this id.
  HWND h = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
  return h != nullptr && SubclassWindow(h);
}

HWND CWnd::UnsubclassWindow() { return Detach(); }

BOOL CWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  void* param) {
  // Always adds WS_CHILD and passes no extended style, so top-level windows must go through
  // CreateEx.
  return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, void* param) {
  // A second create on the same object fails rather than replacing its window.
  if (m_hWnd != nullptr) return FALSE;
  // Registers this object for the window about to be created, then clears the registration right
  // after the call so that a later, unrelated creation does not pick it up. On success m_hWnd is
  // not set in this function; that is left to the registered attachment.
  ui::detail::attachOnNextCreate(this);
  HWND h = ::CreateWindowExW(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, parent != nullptr ? parent->m_hWnd : nullptr, id, param);
  ui::detail::attachOnNextCreate(nullptr);
  if (h == nullptr) {
    // Reset on failure so the guard at the top lets this object try again.
    m_hWnd = nullptr;
    return FALSE;
  }
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  // Without a handle it returns FALSE. The handle is not cleared here.
  if (m_hWnd == nullptr) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetOwner() const {
  ui::detail::Window* w = find(m_hWnd);
  if (w == nullptr) return nullptr;
  // Falls back to the parent when no owner was set, so SetOwner(nullptr) makes GetOwner return the
  // parent again.
  return FromHandle(w->owner != nullptr ? w->owner : w->parent);
}
void CWnd::SetOwner(CWnd* owner) {
  if (ui::detail::Window* w = find(m_hWnd)) w->owner = owner != nullptr ? owner->m_hWnd : nullptr;
}
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
// Returns the previous id.
int CWnd::SetDlgCtrlID(int id) { return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, id)); }
CWnd* CWnd::GetWindow(UINT cmd) const { return FromHandle(::GetWindow(m_hWnd, cmd)); }
CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetWindow(m_hWnd, GW_CHILD)); }
CWnd* CWnd::GetNextWindow(UINT flag) const { return FromHandle(::GetWindow(m_hWnd, flag)); }
CWnd* CWnd::GetTopLevelParent() const {
  HWND h = m_hWnd;
  // Walks the records' parent links up to a window with none; a window without a parent yields its
  // own object, and an unknown handle yields nullptr.
  for (ui::detail::Window* w = find(h); w != nullptr && w->parent != nullptr; w = find(h)) h = w->parent;
  return FromHandle(h);
}
BOOL CWnd::IsChild(const CWnd* wnd) const { return wnd != nullptr && ::IsChild(m_hWnd, wnd->m_hWnd); }

void CWnd::SetWindowText(LPCWSTR text) { ::SetWindowTextW(m_hWnd, text); }
int CWnd::GetWindowText(LPWSTR buffer, int size) const { return ::GetWindowTextW(m_hWnd, buffer, size); }
void CWnd::GetWindowText(std::wstring& text) const {
  // The length is fetched first so the buffer has room for the text plus the terminator. For
  // "abc", n is 3, the buffer has 4 characters, got is 3, and the string is cut back to 3.
  const int n = ::GetWindowTextLengthW(m_hWnd);
  std::wstring buf(static_cast<std::size_t>(n) + 1, L'\0');
  const int got = ::GetWindowTextW(m_hWnd, buf.data(), n + 1);
  // Clamped so a negative return gives an empty string instead of a huge size.
  buf.resize(static_cast<std::size_t>(std::max(0, got)));
  text = std::move(buf);
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
void CWnd::SetDlgItemText(int id, LPCWSTR text) { ::SetWindowTextW(::GetDlgItem(m_hWnd, id), text); }
int CWnd::GetDlgItemText(int id, std::wstring& text) const {
  text.clear();
  CWnd* item = GetDlgItem(id);
  if (item != nullptr) item->GetWindowText(text);
  // Returns the length of the text read, which is 0 when no child has this id.
  return static_cast<int>(text.size());
}
void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
  // With isSigned, the value is reinterpreted as int, so 0xFFFFFFFF is written as "-1".
  const std::wstring s = isSigned ? std::to_wstring(static_cast<int>(value)) : std::to_wstring(value);
  SetDlgItemText(id, s.c_str());
}
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
  std::wstring text;
  GetDlgItemText(id, text);
  // Only spaces are trimmed. Trailing spaces would otherwise leave end short of the terminator and
  // make the number fail.
  std::size_t a = text.find_first_not_of(L' ');
  std::size_t b = text.find_last_not_of(L' ');
  text = a == std::wstring::npos ? L"" : text.substr(a, b - a + 1);
  wchar_t* end = nullptr;
  // Reset because the conversions report overflow only through errno.
  errno = 0;
  const long long v = isSigned ? std::wcstoll(text.c_str(), &end, 10) : static_cast<long long>(std::wcstoull(text.c_str(), &end, 10));
  // The whole trimmed text must be consumed, so "12a" and "" fail. Signed values must fit 32 bits;
  // unsigned text may not start with '-', because wcstoull accepts a minus sign and wraps it. For
  // example, " -5 " signed gives 0xFFFFFFFB, while "-5" unsigned gives 0 with translated FALSE.
  const bool ok = !text.empty() && end != nullptr && *end == 0 && errno == 0 &&
                  (isSigned ? (v >= INT32_MIN && v <= INT32_MAX) : (text[0] != L'-' && v <= static_cast<long long>(UINT32_MAX)));
  if (translated != nullptr) *translated = ok ? TRUE : FALSE;
  return ok ? static_cast<UINT>(v) : 0;
}
void CWnd::CheckDlgButton(int id, UINT state) { SendDlgItemMessage(id, BM_SETCHECK, state, 0); }
UINT CWnd::IsDlgButtonChecked(int id) const { return static_cast<UINT>(SendDlgItemMessage(id, BM_GETCHECK, 0, 0)); }
void CWnd::CheckRadioButton(int first, int last, int id) {
  // The range is inclusive, ids with no child are skipped, and an id outside the range unchecks
  // every button in it.
  for (int i = first; i <= last; ++i) {
    HWND h = ::GetDlgItem(m_hWnd, i);
    if (h != nullptr) ::SendMessageW(h, BM_SETCHECK, i == id ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}
int CWnd::GetCheckedRadioButton(int first, int last) const {
  for (int i = first; i <= last; ++i) {
    HWND h = ::GetDlgItem(m_hWnd, i);
    if (h != nullptr && ::SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED) return i;
  }
  // 0 means none is checked, which cannot be told apart from a checked button whose id is 0.
  return 0;
}

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)); }
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
  if (!::IsWindow(m_hWnd)) return FALSE;
  const DWORD old = GetStyle();
  // Removal is applied before addition, so a bit named in both ends up set.
  const DWORD now = (old & ~remove) | add;
  // FALSE also means "nothing changed", and then no SetWindowPos is sent either.
  if (now == old) return FALSE;
  ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(now));
  // Move, size and z-order are always suppressed; only the caller's flags, such as
  // SWP_FRAMECHANGED, take effect.
  if (flags != 0) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | flags);
  return TRUE;
}
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
  if (!::IsWindow(m_hWnd)) return FALSE;
  const DWORD old = GetExStyle();
  const DWORD now = (old & ~remove) | add;
  if (now == old) return FALSE;
  ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(now));
  if (flags != 0) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | flags);
  return TRUE;
}

BOOL CWnd::ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}
void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  if (rect != nullptr) MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  // A null insertAfter means HWND_TOP, not "keep the z-order"; pass SWP_NOZORDER to keep it.
  HWND after = insertAfter == nullptr ? HWND_TOP : insertAfter->m_hWnd;
  return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, flags);
}
void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
// A RECT is mapped as its two corner points, (left, top) and (right, bottom).
void CWnd::ScreenToClient(LPRECT rect) const {
  ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rect), 2);
}
void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
void CWnd::ClientToScreen(LPRECT rect) const {
  ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}
void CWnd::MapWindowPoints(CWnd* to, LPRECT rect) const {
  ::MapWindowPoints(m_hWnd, to != nullptr ? to->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
void CWnd::CenterWindow(CWnd* alternateOwner) {
  // Nothing happens for a handle without a record.
  ui::detail::Window* w = find(m_hWnd);
  if (w == nullptr) return;
  RECT area = ui::screenRect();
  // The alternate owner wins, then the parent, then the owner; with none of these the window is
  // centred on the screen.
  HWND around = alternateOwner != nullptr ? alternateOwner->m_hWnd : (w->parent != nullptr ? w->parent : w->owner);
  if (around != nullptr) {
    ::GetWindowRect(around, &area);
    // For a child window, the reference rectangle is mapped into the parent's client coordinates,
    // which are what SetWindowPos expects for it.
    if (w->parent != nullptr) ::MapWindowPoints(nullptr, w->parent, reinterpret_cast<LPPOINT>(&area), 2);
  }
  // The size comes from the record's rectangle. For an area 0..800 and a width of 200, x = 300; a
  // window wider than the area gets a position before the area's left edge.
  const int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
  const int x = area.left + (area.right - area.left - width) / 2;
  const int y = area.top + (area.bottom - area.top - height) / 2;
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// Returns the window that had the focus before, or nullptr.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }

LRESULT CWnd::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageW(m_hWnd, msg, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessageW(m_hWnd, msg, wParam, lParam);
}
LRESULT CWnd::SendDlgItemMessage(int id, UINT msg, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageW(::GetDlgItem(m_hWnd, id), msg, wParam, lParam);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc) { return ::SetTimer(m_hWnd, id, elapseMs, proc); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

void CWnd::SetFont(CFont* font, BOOL redraw) {
  // A null font sends a null HFONT; redraw is passed as lParam.
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font != nullptr ? static_cast<HFONT>(*font) : nullptr), redraw);
}
CFont* CWnd::GetFont() const {
  auto f = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT, 0, 0));
  return f != nullptr ? CFont::FromHandle(f) : nullptr;
}
HICON CWnd::SetIcon(HICON icon, BOOL big) {
  return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}
HICON CWnd::GetIcon(BOOL big) const {
  return reinterpret_cast<HICON>(SendMessage(WM_GETICON, big ? ICON_BIG : ICON_SMALL, 0));
}

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
// Only invalidates with erase; painting happens when the window next processes WM_PAINT.
BOOL CWnd::RedrawWindow() { return ::InvalidateRect(m_hWnd, nullptr, TRUE); }

// --- message handling ---

LRESULT CWnd::Default() {
  // Re-dispatches the message currently being handled with its original wParam and lParam. This is
  // why the On* defaults can ignore their arguments: a handler that wants changed arguments passed
  // on must call DefWindowProc itself. Outside message handling it returns 0.
  const MSG* m = ui::currentMessage();
  if (m == nullptr) return 0;
  return DefWindowProc(m->message, m->wParam, m->lParam);
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  ui::detail::Window* w = find(m_hWnd);
  if (w == nullptr) return 0;
  // Calls the window class's procedure directly, not WindowProc, so no On* handler runs again.
  return w->cls->proc(m_hWnd, msg, wParam, lParam);
}

// These hooks return FALSE so that, in WindowProc, the message goes on to default handling.
BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }
BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }
BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) { return FALSE; }
void CWnd::PostNcDestroy() {}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Decoded for every message but used only by the mouse cases. The signed extraction keeps
  // coordinates left of or above the window negative.
  const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  const UINT flags = static_cast<UINT>(wParam);
  switch (msg) {
    case WM_COMMAND:
      // Only a TRUE return stops WM_COMMAND; otherwise it reaches the class procedure.
      if (OnCommand(wParam, lParam)) return 0;
      break;
    case WM_NOTIFY: {
      LRESULT result = 0;
      // The handler's result becomes the message's answer, for example a non-zero reply to
      // TCN_SELCHANGING.
      if (OnNotify(wParam, lParam, &result)) return result;
      break;
    }
    case WM_CREATE: return OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_DESTROY: OnDestroy(); return 0;
    case WM_CLOSE: OnClose(); return 0;
    // Width comes from the low word and height from the high word, both unsigned.
    case WM_SIZE: OnSize(flags, LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam))); return 0;
    case WM_MOVE: OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return 0;
    case WM_TIMER: OnTimer(wParam); return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: {
      // WM_CTLCOLORSTATIC is the fallback of the chain.
      const UINT kind = msg == WM_CTLCOLOREDIT      ? CTLCOLOR_EDIT
                        : msg == WM_CTLCOLORLISTBOX ? CTLCOLOR_LISTBOX
                        : msg == WM_CTLCOLORBTN     ? CTLCOLOR_BTN
                        : msg == WM_CTLCOLORDLG     ? CTLCOLOR_DLG
                                                    : CTLCOLOR_STATIC;
      return reinterpret_cast<LRESULT>(
          OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), FromHandle(reinterpret_cast<HWND>(lParam)), kind));
    }
    case WM_ERASEBKGND: return OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    case WM_PAINT: OnPaint(); return 0;
    case WM_SETCURSOR:
      // The hit-test code is in the low word, the triggering mouse message in the high word.
      return OnSetCursor(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(static_cast<std::uintptr_t>(lParam)),
                         HIWORD(static_cast<std::uintptr_t>(lParam)));
    case WM_LBUTTONDOWN: OnLButtonDown(flags, pt); return 0;
    case WM_LBUTTONUP: OnLButtonUp(flags, pt); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(flags, pt); return 0;
    case WM_RBUTTONDOWN: OnRButtonDown(flags, pt); return 0;
    case WM_RBUTTONUP: OnRButtonUp(flags, pt); return 0;
    case WM_MOUSEMOVE: OnMouseMove(flags, pt); return 0;
    // Key handlers get the repeat count in the low word and the key flags in the high word.
    case WM_KEYDOWN: OnKeyDown(flags, LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam))); return 0;
    case WM_KEYUP: OnKeyUp(flags, LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam))); return 0;
    case WM_CHAR: OnChar(flags, LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam))); return 0;
    case WM_SETFOCUS: OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam))); return 0;
    case WM_KILLFOCUS: OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam))); return 0;
    case WM_SHOWWINDOW: OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); return 0;
    case WM_ENABLE: OnEnable(static_cast<BOOL>(wParam)); return 0;
    default: break;
  }
  // Messages not listed go straight to the class procedure.
  return DefWindowProc(msg, wParam, lParam);
}

// Every default handler forwards through Default; an override that does not call it keeps the
// message from the class procedure.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }

// nullptr when ui::mainWindow() returns a handle without a record.
CWnd* AfxGetMainWnd() { return CWnd::FromHandle(ui::mainWindow()); }

// The window tree and its messages: the heart of the headless window layer.
//
// Every window is a record in one process-wide tree: class, id, text, style bits, rectangle (in
// the parent's client pixels; screen pixels for top-level windows), visibility, enabled state,
// parent, owner, child order (first child = top of the z-order), font, icons and the state of its
// kind (check state, items, selection, tab items, images). A handle names the record; a `CWnd`
// object may be attached to it, and then every message to the window goes through the object's
// `WindowProc`, whose default turns messages into the virtual handlers below and passes what they
// do not handle to the window class's procedure (`Default`). Windows without an attached object get
// a wrapper of their class's kind on `FromHandle`, owned by the layer and freed with the window.
//
// Messages: `SendMessage` calls the window procedure at once and returns its result; `PostMessage`
// queues the message for the message loop (`ui::pumpMessages`, the modal loops). Input from a
// device (the scripted user) takes the device's path: `ui::deliverInput` runs
// `PreTranslateMessage` from the target window up through its parents and, for a top-level
// window, its owner chain; only when nobody consumes it is the message dispatched (and a key
// press translated into a character).
//
// Non-client area: a window with a caption (WS_CAPTION) has a frame of 5 pixels left, right and
// bottom and 20 pixels on top (frame plus caption), so its client origin is its window origin +
// (5, 20). Other windows have no non-client area. The screen is 1920 x 1080.
//
// Timers: window timers (id per window, WM_TIMER or a timer procedure) and thread timers (no
// window, a procedure that receives the id) are timers of platform/win's timer table and fire
// from the message loop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/defs.h"
#include "platform/ui/export.h"
#include "platform/ui/gdi.h"
#include "platform/ui/geometry.h"

class CWnd;
class CDataExchange;

namespace ui {

// Makes the wrapper object that FromHandle returns for windows of a class (CEdit for "EDIT" ...).
using WindowFactory = std::function<std::unique_ptr<CWnd>()>;

// Registers a window class; names match ignoring case. False when the name is taken.
PLATUI_API bool registerWindowClass(const std::wstring& name, WNDPROC proc, WindowFactory factory = {});
PLATUI_API bool isWindowClassRegistered(std::wstring_view name);
// The class name as registered ("Edit" for a combo box's inner edit, "#32770" for dialogs).
PLATUI_API std::wstring className(HWND hwnd);
PLATUI_API bool isClass(HWND hwnd, std::wstring_view name);  // ignoring case

// The application's main window (the host's), owner of dialogs that name no parent.
PLATUI_API void setMainWindow(HWND hwnd);
PLATUI_API HWND mainWindow();

PLATUI_API std::vector<HWND> topLevelWindows();         // top of the z-order first
PLATUI_API std::vector<HWND> childWindows(HWND parent);  // top of the z-order first
PLATUI_API bool isDescendant(HWND ancestor, HWND hwnd);  // hwnd inside ancestor (or equal)
// The template number a dialog window was created from (0 for other windows).
PLATUI_API int templateIdOf(HWND hwnd);
// Destroys every window (tests start from an empty tree); the focus, capture, active and main
// window, the cursor and its position go with them.
PLATUI_API void destroyAllWindows();
// Everything back to the start, for the bottom test fixture (testing/gtest_failures.h): every
// window destroyed as above, the message queue and timer table emptied, the virtual clock at 0,
// no key held, no modal driver, the application name "Wk". Registrations (window classes,
// painters, dump hooks, resource modules) and the installed handlers stay.
PLATUI_API void resetWindowLayer();
// The window a mouse press at a point of `root`'s client area reaches, found as the desktop finds
// it: the deepest visible child under the point, the top of the z-order first. A child that
// answers WM_NCHITTEST with HTTRANSPARENT (a static without SS_NOTIFY, a group box) lets the point
// through to the windows below it and then to its parent; a disabled child gives the press to
// its parent. `inTarget` receives the point in the found window's client coordinates.
PLATUI_API HWND windowAtPoint(HWND root, POINT inClient, POINT* inTarget = nullptr);
// Counts Invalidate calls per window since creation (there is no painting without a renderer).
PLATUI_API int invalidationCount(HWND hwnd);

// The message being handled by the innermost window procedure, if any.
PLATUI_API const MSG* currentMessage();

// --- the device path ---
// Runs PreTranslateMessage from msg.hwnd up through parents and owners; true when consumed.
PLATUI_API bool preTranslate(MSG& msg);
// Input from a device: pre-translation, then dispatch; an unconsumed WM_KEYDOWN of a key that
// types a character is followed by its WM_CHAR on the same path. While a loop that reads the
// input itself runs (runInputLoop below), mouse and key input goes to that loop instead.
PLATUI_API void deliverInput(MSG msg);
// Key state as GetKeyState reports it.
PLATUI_API void setKeyDown(UINT vk, bool down);
PLATUI_API void resetKeyState();

// --- the message loop ---
// Dispatches one posted message (through pre-translation). False when the queue is empty.
PLATUI_API bool pumpOne();
// Dispatches posted messages and fires due timers until neither is left; returns how many.
PLATUI_API int pumpMessages();
// Moves the virtual clock forward by `ms`, stopping at every timer due on the way so that
// periodic timers fire once per period, in due order, each from the message loop.
PLATUI_API void advanceTime(std::int64_t ms);
// Drops queued messages (tests start from an empty queue).
PLATUI_API void clearMessageQueue();

PLATUI_API RECT screenRect();

// --- loops that take the input themselves ---
// Mouse tracking (the rectangle tracker, rubber bands) captures the mouse and reads the input
// itself until it is done: while such a loop runs, every input message from the device comes to
// its handler instead of being dispatched. Posted messages and timers still run; when nothing is
// left the loop asks the modal driver for the next input (ModalDriver::inputStep), and ends as
// cancelled when there is none or when the capture is taken away. The capture is released at
// the end. True when the handler finished the loop, false when it was cancelled.
enum class InputLoopStep { Continue, Finish, Cancel };
using InputHandler = std::function<InputLoopStep(const MSG& msg)>;
PLATUI_API bool runInputLoop(HWND capture, const InputHandler& handler);
PLATUI_API bool inInputLoop();

// The standard cursor's number (IDC_ARROW_ID ...) of a cursor handle; 0 for other cursors.
PLATUI_API UINT standardCursorId(HCURSOR cursor);

}  // namespace ui

// --- the platform's functions ---
PLATUI_API HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                                int width, int height, HWND parent, UINT id, void* param = nullptr);
PLATUI_API BOOL DestroyWindow(HWND hwnd);
PLATUI_API BOOL IsWindow(HWND hwnd);
PLATUI_API LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
PLATUI_API BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
inline LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(hwnd, msg, wParam, lParam);
}
inline BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return PostMessageW(hwnd, msg, wParam, lParam);
}
PLATUI_API LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
PLATUI_API HWND GetDlgItem(HWND dialog, int id);
PLATUI_API int GetDlgCtrlID(HWND hwnd);
PLATUI_API HWND GetParent(HWND hwnd);  // the parent of a child, the owner of a top-level window
PLATUI_API HWND GetWindow(HWND hwnd, UINT cmd);
PLATUI_API BOOL IsChild(HWND parent, HWND hwnd);
PLATUI_API int GetClassNameW(HWND hwnd, LPWSTR buffer, int size);
PLATUI_API BOOL SetWindowTextW(HWND hwnd, LPCWSTR text);
PLATUI_API int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size);
PLATUI_API int GetWindowTextLengthW(HWND hwnd);
PLATUI_API LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
PLATUI_API LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
PLATUI_API BOOL ShowWindow(HWND hwnd, int cmd);  // previous visibility
PLATUI_API BOOL IsWindowVisible(HWND hwnd);      // itself and every ancestor
PLATUI_API BOOL EnableWindow(HWND hwnd, BOOL enable);  // TRUE when it was disabled
PLATUI_API BOOL IsWindowEnabled(HWND hwnd);
PLATUI_API BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
PLATUI_API BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
PLATUI_API BOOL BringWindowToTop(HWND hwnd);
PLATUI_API HDWP BeginDeferWindowPos(int count);
PLATUI_API HDWP DeferWindowPos(HDWP batch, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
PLATUI_API BOOL EndDeferWindowPos(HDWP batch);
PLATUI_API BOOL GetWindowRect(HWND hwnd, LPRECT rect);  // screen coordinates, frame included
PLATUI_API BOOL GetClientRect(HWND hwnd, LPRECT rect);
PLATUI_API BOOL ScreenToClient(HWND hwnd, LPPOINT point);
PLATUI_API BOOL ClientToScreen(HWND hwnd, LPPOINT point);
PLATUI_API int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
PLATUI_API HWND SetFocus(HWND hwnd);
PLATUI_API HWND GetFocus();
PLATUI_API HWND SetActiveWindow(HWND hwnd);
PLATUI_API HWND GetActiveWindow();
PLATUI_API BOOL SetForegroundWindow(HWND hwnd);
PLATUI_API HWND GetForegroundWindow();
PLATUI_API HWND SetCapture(HWND hwnd);
PLATUI_API BOOL ReleaseCapture();
PLATUI_API HWND GetCapture();
PLATUI_API SHORT GetKeyState(int vk);  // high bit set while the key is down
PLATUI_API SHORT GetAsyncKeyState(int vk);
PLATUI_API UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
PLATUI_API BOOL KillTimer(HWND hwnd, UINT_PTR id);
PLATUI_API BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase);
PLATUI_API BOOL UpdateWindow(HWND hwnd);
PLATUI_API DWORD GetTickCount();
// Cursors: the standard ones with a null module (IDC_ARROW ...), else icons of the module.
PLATUI_API HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name);
inline HCURSOR LoadCursor(HINSTANCE module, LPCWSTR name) { return LoadCursorW(module, name); }
PLATUI_API HCURSOR SetCursor(HCURSOR cursor);  // the previous cursor
PLATUI_API HCURSOR GetCursor();
// The mouse position in screen pixels: where the last mouse input happened (or was set).
PLATUI_API BOOL GetCursorPos(LPPOINT point);
PLATUI_API BOOL SetCursorPos(int x, int y);

// A window object: the framework's window class. Methods act on the attached window through its
// handle and messages, so they stay valid on any wrapper of the same window.
class PLATUI_API CWnd {
 public:
  CWnd();
  virtual ~CWnd();  // destroys the window when this object is the one attached to it
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  // Z-order positions for SetWindowPos.
  static const CWnd wndTop;
  static const CWnd wndBottom;
  static const CWnd wndTopMost;
  static const CWnd wndNoTopMost;

  operator HWND() const { return m_hWnd; }  // NOLINT(google-explicit-constructor)
  HWND GetSafeHwnd() const { return m_hWnd; }

  // The object attached to a window, else a wrapper of the window's class owned by the layer.
  static CWnd* FromHandle(HWND hwnd);
  // Only an attached object (what SubclassWindow, Create or Attach bound).
  static CWnd* FromHandlePermanent(HWND hwnd);
  BOOL Attach(HWND hwnd);
  HWND Detach();
  // Binds this object to an existing window: from now on its WindowProc sees every message.
  BOOL SubclassWindow(HWND hwnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();

  BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              void* param = nullptr);
  BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, void* param = nullptr);
  // Destroys the window and its children and owned windows; FALSE when there is no window.
  virtual BOOL DestroyWindow();

  // Tree.
  CWnd* GetParent() const;
  CWnd* GetOwner() const;
  void SetOwner(CWnd* owner);
  CWnd* GetDlgItem(int id) const;
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int id);
  CWnd* GetWindow(UINT cmd) const;
  CWnd* GetTopWindow() const;
  CWnd* GetNextWindow(UINT flag = GW_HWNDNEXT) const;
  CWnd* GetTopLevelParent() const;
  BOOL IsChild(const CWnd* wnd) const;

  // Text.
  void SetWindowText(LPCWSTR text);
  void SetWindowText(const std::wstring& text) { SetWindowText(text.c_str()); }
  int GetWindowText(LPWSTR buffer, int size) const;
  void GetWindowText(std::wstring& text) const;
  int GetWindowTextLength() const;
  void SetDlgItemText(int id, LPCWSTR text);
  void SetDlgItemText(int id, const std::wstring& text) { SetDlgItemText(id, text.c_str()); }
  int GetDlgItemText(int id, std::wstring& text) const;
  void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
  void CheckDlgButton(int id, UINT state);
  UINT IsDlgButtonChecked(int id) const;
  // Checks `id` and clears the other radio buttons with ids first..last (no notifications).
  void CheckRadioButton(int first, int last, int id);
  int GetCheckedRadioButton(int first, int last) const;

  // Style.
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);

  // State.
  BOOL ShowWindow(int cmd);
  BOOL IsWindowVisible() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;

  // Geometry.
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  void GetWindowRect(LPRECT rect) const;
  void GetClientRect(LPRECT rect) const;
  void ScreenToClient(LPPOINT point) const;
  void ScreenToClient(LPRECT rect) const;
  void ClientToScreen(LPPOINT point) const;
  void ClientToScreen(LPRECT rect) const;
  void MapWindowPoints(CWnd* to, LPRECT rect) const;
  void BringWindowToTop();
  void CenterWindow(CWnd* alternateOwner = nullptr);

  // Focus, capture, activation.
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetCapture();
  static CWnd* GetCapture();
  BOOL SetForegroundWindow();
  CWnd* SetActiveWindow();

  // Messages.
  LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
  LRESULT SendDlgItemMessage(int id, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;

  // Timers.
  UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc = nullptr);
  BOOL KillTimer(UINT_PTR id);

  // Font and icons.
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const;
  HICON SetIcon(HICON icon, BOOL big);
  HICON GetIcon(BOOL big) const;

  // Painting (recorded; nothing is drawn without a renderer).
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
  void UpdateWindow();
  BOOL RedrawWindow();

  // Message boxes owned by this window (common_dialogs.cpp).
  int MessageBox(LPCWSTR text, LPCWSTR caption = nullptr, UINT type = MB_OK);

  // Data exchange between the controls and members (dialog.cpp).
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  virtual void DoDataExchange(CDataExchange* dx);

  // Message handling.
  virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
  // The window class's procedure (or the procedure that was there before subclassing).
  virtual LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
  // Before dispatch; TRUE consumes the message.
  virtual BOOL PreTranslateMessage(MSG* msg);
  // WM_COMMAND; TRUE when handled.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // WM_NOTIFY; TRUE when handled, with the message result in *result.
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Called after the window is gone (m_hWnd is null); a modeless owner may delete itself here.
  virtual void PostNcDestroy();

 protected:
  explicit CWnd(HWND special);
  // Passes the message being handled to DefWindowProc.
  LRESULT Default();

  virtual int OnCreate(LPCREATESTRUCT create);
  virtual void OnDestroy();
  virtual void OnClose();
  virtual void OnSize(UINT type, int cx, int cy);
  virtual void OnMove(int x, int y);
  virtual void OnGetMinMaxInfo(MINMAXINFO* info);
  virtual void OnTimer(UINT_PTR id);
  virtual HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
  virtual BOOL OnEraseBkgnd(CDC* dc);
  virtual void OnPaint();
  virtual BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  virtual void OnLButtonDown(UINT flags, CPoint point);
  virtual void OnLButtonUp(UINT flags, CPoint point);
  virtual void OnLButtonDblClk(UINT flags, CPoint point);
  virtual void OnRButtonDown(UINT flags, CPoint point);
  virtual void OnRButtonUp(UINT flags, CPoint point);
  virtual void OnMouseMove(UINT flags, CPoint point);
  virtual void OnKeyDown(UINT ch, UINT repeat, UINT flags);
  virtual void OnKeyUp(UINT ch, UINT repeat, UINT flags);
  virtual void OnChar(UINT ch, UINT repeat, UINT flags);
  virtual void OnSetFocus(CWnd* oldWnd);
  virtual void OnKillFocus(CWnd* newWnd);
  virtual void OnShowWindow(BOOL show, UINT status);
  virtual void OnEnable(BOOL enable);
};

// The main window as a window object (null when none is set).
PLATUI_API CWnd* AfxGetMainWnd();

/*
 * Builds dialog windows from templates, runs them modally, turns dialog keys into focus moves and
 * commands, and copies values between controls and variables. createDialogFromTemplate checks
 * every control class, sizes the window from dialog units, creates a "#32770" window with its
 * CDialog attached, adds the controls and sends WM_INITDIALOG. DoModal disables the owner and
 * pushes the dialog on the modal stack. It then pumps messages, timers and the modal driver until
 * EndDialog sets ended_, and afterwards restores the owner and focus and destroys the window. The
 * DDX functions share one CDataExchange, return early once it has failed, and record the last
 * control so Fail can focus it.
 */
#include "platform/ui/dialog.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <map>

#include "platform/ui/common_dialogs.h"
#include "platform/ui/detail.h"
#include "platform/ui/driver.h"
#include "platform/win/clock.h"
#include "platform/win/text.h"

using ui::detail::find;

namespace ui {
namespace {

// Handles of the running modal dialogs, innermost last; the vector is never deleted.
std::vector<HWND>& modalStack() {
  static auto* s = new std::vector<HWND>;
  return *s;
}

// Follows parent links, not owners, up to a window without a parent; an unknown handle comes back
// unchanged.
HWND topLevelOf(HWND hwnd) {
  HWND h = hwnd;
  for (detail::Window* w = find(h); w != nullptr && w->parent != nullptr; w = find(h)) h = w->parent;
  return h;
}

// The standard face at 8 points reuses the default dialog font. Other faces are created once per
// lowercased face and size and kept in the cache. For example, 9 points gives a height of
// -lround(9 * 96 / 72) = -12.
HFONT dialogFont(const DialogTemplate& t) {
  if (win::equalsIgnoreCase(t.fontFace, L"MS Shell Dlg") && t.fontPointSize == 8) return defaultDialogFont();
  static auto* cache = new std::map<std::pair<std::wstring, int>, HFONT>;
  const auto key = std::make_pair(win::toLower(t.fontFace), t.fontPointSize);
  auto it = cache->find(key);
  if (it != cache->end()) return it->second;
  FontRecord f;
  f.face = t.fontFace;
  f.height = -static_cast<int>(std::lround(t.fontPointSize * 96.0 / 72.0));
  HFONT h = createFont(f);
  cache->emplace(key, h);
  return h;
}

// Windows whose children take part in the tab order even when the window itself is not a tab stop.
bool isContainer(const detail::Window& w) {
  return w.isDialog || (w.exStyle & WS_EX_CONTROLPARENT) != 0 || win::equalsIgnoreCase(w.cls->name, L"SysTabControl32");
}

// Depth first, in child order (top of the z-order first); a hidden or disabled window is skipped
// together with everything inside it.
void collectTabStops(HWND parent, std::vector<HWND>& out) {
  detail::Window* p = find(parent);
  if (p == nullptr) return;
  for (HWND c : p->children) {
    detail::Window* w = find(c);
    if (w == nullptr || (w->style & WS_VISIBLE) == 0 || (w->style & WS_DISABLED) != 0) continue;
    if ((w->style & WS_TABSTOP) != 0) out.push_back(c);
    if (isContainer(*w)) collectTabStops(c, out);
  }
}

// Focuses a control the way the dialog keys do: a radio group at its checked button, an edit with
// all of its text selected.
void focusControl(HWND target) {
  // If no visible, enabled button of the group is checked, focus goes to the given button itself.
  if (detail::isRadio(target)) {
    for (HWND r : detail::radioGroupOf(target)) {
      if (IsWindowVisible(r) && IsWindowEnabled(r) && SendMessageW(r, BM_GETCHECK, 0, 0) == BST_CHECKED) {
        target = r;
        break;
      }
    }
  }
  SetFocus(target);
  // IsWindow is checked again because SetFocus runs window code. Only controls reporting
  // DLGC_HASSETSEL get their text selected.
  if (IsWindow(target) && (SendMessageW(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) {
    SendMessageW(target, EM_SETSEL, 0, -1);
  }
}

// The order is taken from the top-level window, so nested child pages share one cycle. The last
// matching stop wins, and a focus inside a stop counts as that stop. With 4 stops, moving forward
// from index 3 gives (3 + 1) % 4 = 0, and moving back from 0 gives (0 + 3) % 4 = 3. An unknown or
// null start gives the first stop, or the last one when moving back.
HWND nextTabStop(HWND dialog, HWND from, bool previous) {
  const std::vector<HWND> order = tabOrder(topLevelOf(dialog));
  if (order.empty()) return nullptr;
  int index = -1;
  for (int i = 0; i < static_cast<int>(order.size()); ++i) {
    if (from != nullptr && (order[static_cast<std::size_t>(i)] == from || isDescendant(order[static_cast<std::size_t>(i)], from))) index = i;
    // A radio button of a group counts as the group's tab stop.
    else if (from != nullptr && detail::isRadio(from) && detail::isRadio(order[static_cast<std::size_t>(i)])) {
      const auto g = detail::radioGroupOf(from);
      if (std::find(g.begin(), g.end(), order[static_cast<std::size_t>(i)]) != g.end()) index = i;
    }
  }
  const int n = static_cast<int>(order.size());
  if (index < 0) return previous ? order.back() : order.front();
  return order[static_cast<std::size_t>((index + (previous ? n - 1 : 1)) % n)];
}

// Hidden and disabled buttons are removed first. Nothing happens if `from` is not among the rest
// or fewer than two remain. BM_CLICK checks the new button as well as focusing it.
void moveInRadioGroup(HWND from, bool previous) {
  std::vector<HWND> group = detail::radioGroupOf(from);
  group.erase(std::remove_if(group.begin(), group.end(), [](HWND h) { return !IsWindowVisible(h) || !IsWindowEnabled(h); }),
              group.end());
  auto it = std::find(group.begin(), group.end(), from);
  if (it == group.end() || group.size() < 2) return;
  const std::size_t i = static_cast<std::size_t>(it - group.begin());
  const HWND target = group[(i + (previous ? group.size() - 1 : 1)) % group.size()];
  SetFocus(target);
  if (IsWindow(target)) SendMessageW(target, BM_CLICK, 0, 0);
}

// Last resort when the dialog's own cancel handling did not end it; ends with IDCANCEL.
void hardEnd(HWND dialog, CDialog* object) {
  if (object != nullptr && IsWindow(dialog)) object->EndDialog(IDCANCEL);
}

}  // namespace

// Returns a copy, so callers may hold it while dialogs start or end.
std::vector<HWND> modalDialogs() { return modalStack(); }

std::vector<HWND> tabOrder(HWND dialog) {
  std::vector<HWND> out;
  collectTabStops(dialog, out);
  return out;
}

HWND createDialogFromTemplate(const DialogTemplate& t, HWND parent, CDialog* object) {
  const bool child = (t.style & WS_CHILD) != 0;
  // A child page is placed in a parent's client area, so it cannot be built without one.
  if (child && !IsWindow(parent)) {
    reportFailure(L"dialog template " + std::to_wstring(t.id) + L" is a child page but has no parent window");
    return nullptr;
  }
  // Unknown classes fail the whole dialog, before anything is created.
  for (const DialogItem& item : t.items) {
    if (!isWindowClassRegistered(item.className)) {
      reportFailure(L"dialog template " + std::to_wstring(t.id) + L": unknown window class \"" + item.className +
                    L"\" for control " + std::to_wstring(item.id));
      return nullptr;
    }
  }
  // With a caption, the template size is the client area, and the frame margins are added to it. A
  // client width of 200 pixels becomes a window 210 wide.
  const RECT nc = (t.style & WS_CAPTION) == WS_CAPTION ? RECT{5, 20, 5, 5} : RECT{0, 0, 0, 0};
  const int width = dluToPixelsX(t.cx) + nc.left + nc.right;
  const int height = dluToPixelsY(t.cy) + nc.top + nc.bottom;
  int x = dluToPixelsX(t.x), y = dluToPixelsY(t.y);
  // A top-level dialog is positioned relative to the parent's window rectangle, or to the screen.
  // With DS_CENTER on a 1920-pixel area, a 210-wide dialog gets x = (1920 - 210) / 2 = 855. Child
  // pages keep their template offset.
  if (!child) {
    RECT area = screenRect();
    if (IsWindow(parent)) GetWindowRect(parent, &area);
    if ((t.style & DS_CENTER) != 0) {
      x = area.left + (area.right - area.left - width) / 2;
      y = area.top + (area.bottom - area.top - height) / 2;
    } else {
      x += area.left;
      y += area.top;
    }
  }
  DWORD exStyle = t.exStyle;
  // Marks child pages as containers so collectTabStops looks inside them.
  if (child) exStyle |= WS_EX_CONTROLPARENT;
  const std::wstring caption = resolveText(t.captionId, t.caption);
  // The object is attached before WM_CREATE. Clearing it right after keeps a failed creation from
  // passing the object to the next window.
  if (object != nullptr) detail::attachOnNextCreate(object);
  // Created hidden; it is shown only after WM_INITDIALOG, if the template asks for it.
  HWND h = CreateWindowExW(exStyle, L"#32770", caption.c_str(), t.style & ~WS_VISIBLE, x, y, width, height, parent, 0);
  detail::attachOnNextCreate(nullptr);
  if (h == nullptr) return nullptr;
  detail::Window* w = find(h);
  w->isDialog = true;
  w->templateId = t.id;
  HFONT font = dialogFont(t);
  SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  for (const DialogItem& item : t.items) {
    const std::wstring text = resolveText(item.textId, item.text);
    // WS_CHILD is forced, and the template item id becomes the control id that GetDlgItem finds.
    HWND c = CreateWindowExW(item.exStyle, item.className.c_str(), text.c_str(), item.style | WS_CHILD, dluToPixelsX(item.x),
                             dluToPixelsY(item.y), dluToPixelsX(item.cx), dluToPixelsY(item.cy), h, static_cast<UINT>(item.id));
    if (c == nullptr) {
      reportFailure(L"dialog template " + std::to_wstring(t.id) + L": control " + std::to_wstring(item.id) + L" could not be created");
      // One failed control destroys the partly built dialog.
      DestroyWindow(h);
      return nullptr;
    }
    SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  const std::vector<HWND> stops = tabOrder(h);
  const HWND first = stops.empty() ? nullptr : stops.front();
  // wParam carries the first tab stop; a nonzero result asks for it to be focused.
  const LRESULT focusFirst = SendMessageW(h, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0);
  // The init handler may have destroyed the dialog.
  if (!IsWindow(h)) return nullptr;
  if (focusFirst != 0 && IsWindow(first)) focusControl(first);
  // SW_SHOWNA shows the dialog without activating it.
  if ((t.style & WS_VISIBLE) != 0) ShowWindow(h, SW_SHOWNA);
  return h;
}

}  // namespace ui

// --- CDialog ---

CDialog::~CDialog() {
  // Destroys the window only while this object is still the one attached to it.
  if (m_hWnd != nullptr && CWnd::FromHandlePermanent(m_hWnd) == this) ::DestroyWindow(m_hWnd);
}

INT_PTR CDialog::DoModal() {
  const ui::DialogTemplate* t = ui::findTemplate(static_cast<int>(m_nIDTemplate));
  if (t == nullptr) {
    ui::reportFailure(L"dialog template " + std::to_wstring(m_nIDTemplate) + L" not found");
    return -1;
  }
  // A dialog that already has a window cannot run modally again.
  if (m_hWnd != nullptr) return -1;
  HWND owner = nullptr;
  // Owner: the parent's top-level window, else the innermost running modal dialog, else the main
  // window.
  if (m_pParentWnd != nullptr && ::IsWindow(m_pParentWnd->m_hWnd)) owner = ui::topLevelOf(m_pParentWnd->m_hWnd);
  else if (!ui::modalStack().empty()) owner = ui::modalStack().back();
  else owner = ui::mainWindow();
  // An owner that was already disabled is left disabled afterwards.
  const bool reenable = owner != nullptr && ::IsWindowEnabled(owner);
  const HWND previousFocus = ::GetFocus();
  if (reenable) ::EnableWindow(owner, FALSE);

  modal_ = true;
  ended_ = false;
  // Stays IDCANCEL unless EndDialog records another result.
  result_ = IDCANCEL;
  HWND h = ui::createDialogFromTemplate(*t, owner, this);
  if (h == nullptr) {
    if (reenable && ::IsWindow(owner)) ::EnableWindow(owner, TRUE);
    modal_ = false;
    return -1;
  }
  // If OnInitDialog already ended the dialog, the loop is skipped and the window is only torn
  // down.
  if (!ended_) {
    ui::modalStack().push_back(h);
    ::ShowWindow(h, SW_SHOW);
    ui::ModalDriver& driver = ui::modalDriver();
    // When the driver refuses the dialog, it is cancelled as if Cancel were clicked, and forced to
    // end if that does not work.
    const bool accepted = driver.beginModal(h);
    if (!accepted && !ended_ && ::IsWindow(h)) {
      ::SendMessageW(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(h, IDCANCEL)));
      if (!ended_) ui::hardEnd(h, this);
    }
    // Counts consecutive passes that did some work. After 100000 such passes without an idle
    // moment, the dialog is forced to end.
    int busy = 0;
    while (!ended_ && ::IsWindow(h)) {
      if (ui::pumpOne() || win::fireDueTimers() > 0) {
        // Messages that only ever cause more messages must not hang the loop.
        if (++busy > 100000) {
          ui::reportFailure(L"modal " + ui::describeWindow(h) + L" makes no progress");
          ui::hardEnd(h, this);
        }
        continue;
      }
      busy = 0;
      // When idle, the driver may act on the dialog. If it has nothing to do, the dialog is
      // cancelled so the loop cannot wait forever.
      if (ui::modalDriver().step(h)) continue;
      if (ended_ || !::IsWindow(h)) break;
      ui::reportFailure(L"modal " + ui::describeWindow(h) + L" has nothing left to do");
      ::SendMessageW(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(h, IDCANCEL)));
      if (!ended_) ui::hardEnd(h, this);
    }
    ui::modalDriver().endModal(h);
    auto& stack = ui::modalStack();
    stack.erase(std::remove(stack.begin(), stack.end(), h), stack.end());
  }
  // Teardown order: hide the dialog, re-enable and activate the owner, destroy the dialog, then
  // restore the focus saved before the dialog ran.
  if (::IsWindow(h)) ::ShowWindow(h, SW_HIDE);
  if (reenable && ::IsWindow(owner)) ::EnableWindow(owner, TRUE);
  if (::IsWindow(owner)) ::SetActiveWindow(owner);
  if (::IsWindow(h)) ::DestroyWindow(h);
  if (::IsWindow(previousFocus)) ::SetFocus(previousFocus);
  modal_ = false;
  return result_;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  if (m_hWnd != nullptr) return FALSE;
  m_nIDTemplate = templateId;
  // A null parent keeps the parent given earlier. Top-level templates are parented to that
  // parent's top-level window, or to the main window.
  if (parent != nullptr) m_pParentWnd = parent;
  const ui::DialogTemplate* t = ui::findTemplate(static_cast<int>(templateId));
  if (t == nullptr) {
    ui::reportFailure(L"dialog template " + std::to_wstring(templateId) + L" not found");
    return FALSE;
  }
  HWND p = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr;
  if ((t->style & WS_CHILD) == 0) p = p != nullptr ? ui::topLevelOf(p) : ui::mainWindow();
  modal_ = false;
  ended_ = false;
  return ui::createDialogFromTemplate(*t, p, this) != nullptr;
}

// Only records the result and hides the window. DoModal's loop sees ended_ and does the teardown;
// a modeless dialog's window stays, hidden.
void CDialog::EndDialog(int result) {
  result_ = result;
  ended_ = true;
  if (::IsWindow(m_hWnd)) ::ShowWindow(m_hWnd, SW_HIDE);
}

BOOL CDialog::OnInitDialog() {
  // Loads member values into the controls. TRUE asks for focus on the first tab stop.
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // On a validation failure the dialog stays open, and Fail has already focused the offending
  // control.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* msg) { return ::IsDialogMessageW(m_hWnd, msg); }

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Handlers found by CWnd::OnCommand come first; OK and Cancel clicks get the default handling
  // only if none handled them.
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  if (HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == IDOK) {
      OnOK();
      return TRUE;
    }
    if (LOWORD(wParam) == IDCANCEL) {
      OnCancel();
      return TRUE;
    }
  }
  return FALSE;
}

LRESULT CDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The virtual OnInitDialog's result becomes WM_INITDIALOG's focus-first answer.
  if (msg == WM_INITDIALOG) return OnInitDialog();
  return CWnd::WindowProc(msg, wParam, lParam);
}

void CDialog::NextDlgCtrl() const {
  HWND next = ui::nextTabStop(m_hWnd, ::GetFocus(), false);
  if (next != nullptr) ui::focusControl(next);
}
void CDialog::PrevDlgCtrl() const {
  HWND prev = ui::nextTabStop(m_hWnd, ::GetFocus(), true);
  if (prev != nullptr) ui::focusControl(prev);
}
void CDialog::GotoDlgCtrl(CWnd* control) {
  if (control != nullptr) ui::focusControl(control->m_hWnd);
}
// Handled by dialogProc, which also restyles the push buttons.
void CDialog::SetDefID(UINT id) { SendMessage(DM_SETDEFID, id); }
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID)); }

namespace ui::detail {

// Default procedure of the dialog class. WM_CLOSE becomes a Cancel click, so closing goes through
// OnCancel.
LRESULT dialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = find(hwnd);
  if (w == nullptr) return 0;
  switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_CLOSE:
      SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDCANCEL)));
      return 0;
    case DM_GETDEFID: {
      // An id set by DM_SETDEFID wins, then the first BS_DEFPUSHBUTTON child in z-order, then
      // IDOK. DC_HASDEFID is reported in every case.
      if (w->defId != 0) return MAKELONG(static_cast<WORD>(w->defId), DC_HASDEFID);
      for (HWND c : w->children) {
        Window* cw = find(c);
        if (cw != nullptr && isPushButton(c) && (cw->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
          return MAKELONG(static_cast<WORD>(cw->id), DC_HASDEFID);
        }
      }
      return MAKELONG(static_cast<WORD>(IDOK), DC_HASDEFID);
    }
    case DM_SETDEFID: {
      w->defId = static_cast<int>(wParam);
      // Works on a copy of the children, because BM_SETSTYLE runs the buttons' own code. Each push
      // button becomes BS_DEFPUSHBUTTON only if its id matches, keeping its style bits above the
      // type nibble.
      for (HWND c : std::vector<HWND>(w->children)) {
        Window* cw = find(c);
        if (cw == nullptr || !isPushButton(c)) continue;
        const DWORD kind = cw->id == w->defId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        if ((cw->style & BS_TYPEMASK) != kind) SendMessageW(c, BM_SETSTYLE, (cw->style & 0xFFF0u) | kind, TRUE);
      }
      return TRUE;
    }
    // The dialog window itself asks for no keys.
    case WM_GETDLGCODE: return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

HWND topModal() { return modalStack().empty() ? nullptr : modalStack().back(); }

}  // namespace ui::detail

BOOL IsDialogMessageW(HWND dialog, MSG* msg) {
  // Only key presses aimed at the dialog or its descendants are handled. TRUE means the key was
  // consumed.
  if (msg == nullptr || !IsWindow(dialog) || !ui::isDescendant(dialog, msg->hwnd)) return FALSE;
  if (msg->message != WM_KEYDOWN) return FALSE;
  const UINT vk = static_cast<UINT>(msg->wParam);
  const HWND focus = msg->hwnd;
  // The focused control's dialog code decides which keys it keeps for itself.
  const LRESULT code = SendMessageW(focus, WM_GETDLGCODE, vk, reinterpret_cast<LPARAM>(msg));
  if ((code & DLGC_WANTALLKEYS) != 0) return FALSE;
  switch (vk) {
    case VK_TAB: {
      if ((code & DLGC_WANTTAB) != 0) return FALSE;
      // Shift held means moving to the previous tab stop.
      const HWND next = ui::nextTabStop(dialog, GetFocus(), GetKeyState(VK_SHIFT) < 0);
      if (next != nullptr) ui::focusControl(next);
      return TRUE;
    }
    case VK_RETURN: {
      const HWND f = GetFocus();
      int id = 0;
      // A focused, enabled push button inside the dialog clicks itself. Otherwise the default id
      // is clicked, and a disabled default button swallows the key without a command.
      if (f != nullptr && ui::isDescendant(dialog, f) && ui::detail::isPushButton(f) && IsWindowEnabled(f)) {
        id = GetDlgCtrlID(f);
      } else {
        const LRESULT def = SendMessageW(dialog, DM_GETDEFID, 0, 0);
        id = HIWORD(static_cast<std::uintptr_t>(def)) == DC_HASDEFID ? LOWORD(static_cast<std::uintptr_t>(def)) : IDOK;
        const HWND button = GetDlgItem(dialog, id);
        if (button != nullptr && !IsWindowEnabled(button)) return TRUE;
      }
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
      return TRUE;
    }
    case VK_ESCAPE:
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      return TRUE;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      // Controls that want arrows keep them, except radio buttons. Arrows on a radio button move
      // within its group: left and up go back.
      if ((code & DLGC_WANTARROWS) != 0 && (code & DLGC_RADIOBUTTON) == 0) return FALSE;
      if (ui::detail::isRadio(focus)) {
        ui::moveInRadioGroup(focus, vk == VK_LEFT || vk == VK_UP);
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  // Works only for windows attached to a CDialog object.
  auto* d = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(dialog));
  if (d == nullptr) return FALSE;
  d->EndDialog(static_cast<int>(result));
  return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  return ui::nextTabStop(dialog, control, previous != FALSE);
}

// --- data exchange ---

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  // TRUE copies controls into members with validation, FALSE the reverse. Returns FALSE if any
  // exchange failed.
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return dx.failed() ? FALSE : TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

HWND CDataExchange::PrepareCtrl(int id) {
  // A missing control marks the exchange failed, so every later DDX call returns early.
  HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
  if (h == nullptr) {
    ui::reportFailure(L"data exchange: no control " + std::to_wstring(id) + L" in " + ui::describeWindow(m_pDlgWnd->m_hWnd));
    failed_ = true;
    return nullptr;
  }
  // Remembered so Fail can focus this control. The edit flag is reset until PrepareEditCtrl sets
  // it.
  m_idLastControl = id;
  m_bEditLastControl = false;
  return h;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
  HWND h = PrepareCtrl(id);
  m_bEditLastControl = h != nullptr;
  return h;
}

void CDataExchange::Fail() {
  failed_ = true;
  // Without a prepared control, only the failure is recorded.
  if (m_idLastControl == 0) return;
  HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl);
  if (h == nullptr) return;
  ::SetFocus(h);
  if (m_bEditLastControl) ::SendMessageW(h, EM_SETSEL, 0, -1);
}

namespace {
std::wstring trimmed(const std::wstring& s) {
  // Trims only spaces and tabs; an all-blank string becomes empty.
  const std::size_t a = s.find_first_not_of(L" \t");
  if (a == std::wstring::npos) return L"";
  const std::size_t b = s.find_last_not_of(L" \t");
  return s.substr(a, b - a + 1);
}
}  // namespace

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  // Subclasses only once; after that the bound object has a handle, and later exchanges skip it.
  if (dx->failed() || control.m_hWnd != nullptr) return;
  if (dx->PrepareCtrl(id) == nullptr) return;
  if (!control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd)) {
    ui::reportFailure(L"data exchange: control " + std::to_wstring(id) + L" is bound to another object");
    dx->Fail();
  }
}

void DDX_Text(CDataExchange* dx, int id, std::wstring& value) {
  if (dx->failed()) return;
  HWND h = dx->PrepareEditCtrl(id);
  if (h == nullptr) return;
  if (dx->m_bSaveAndValidate) CWnd::FromHandle(h)->GetWindowText(value);
  else ::SetWindowTextW(h, value.c_str());
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
  if (dx->failed()) return;
  HWND h = dx->PrepareEditCtrl(id);
  if (h == nullptr) return;
  if (!dx->m_bSaveAndValidate) {
    ::SetWindowTextW(h, std::to_wstring(value).c_str());
    return;
  }
  std::wstring text;
  CWnd::FromHandle(h)->GetWindowText(text);
  text = trimmed(text);
  wchar_t* end = nullptr;
  errno = 0;
  // Base-10 parse. " 42 " gives 42. "4x" fails because end stops at 'x', and values outside the
  // 32-bit range fail even when long is wider.
  const long v = std::wcstol(text.c_str(), &end, 10);
  if (text.empty() || *end != 0 || errno != 0 || v < INT32_MIN || v > INT32_MAX) {
    AfxMessageBox(L"Please enter an integer.", MB_ICONEXCLAMATION);
    dx->Fail();
    return;
  }
  value = static_cast<int>(v);
}

void DDX_Text(CDataExchange* dx, int id, double& value) {
  if (dx->failed()) return;
  HWND h = dx->PrepareEditCtrl(id);
  if (h == nullptr) return;
  if (!dx->m_bSaveAndValidate) {
    wchar_t buf[64];
    // %.15g writes 0.1 as "0.1" and drops trailing zeros.
    std::swprintf(buf, 64, L"%.15g", value);
    ::SetWindowTextW(h, buf);
    return;
  }
  std::wstring text;
  CWnd::FromHandle(h)->GetWindowText(text);
  text = trimmed(text);
  wchar_t* end = nullptr;
  const double v = std::wcstod(text.c_str(), &end);
  // wcstod accepts forms such as "inf" and "nan", so non-finite results are rejected separately.
  if (text.empty() || *end != 0 || !std::isfinite(v)) {
    AfxMessageBox(L"Please enter a number.", MB_ICONEXCLAMATION);
    dx->Fail();
    return;
  }
  value = v;
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  if (dx->failed()) return;
  HWND h = dx->PrepareCtrl(id);
  if (h == nullptr) return;
  // The value is the button's check state, such as BST_CHECKED.
  if (dx->m_bSaveAndValidate) value = static_cast<int>(::SendMessageW(h, BM_GETCHECK, 0, 0));
  else ::SendMessageW(h, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
  if (dx->failed()) return;
  HWND h = dx->PrepareCtrl(id);
  if (h == nullptr) return;
  // Value is the index within the group of control `id`. Saving gives -1 when none is checked, and
  // the last checked button wins. Loading an index outside the group unchecks every button.
  const std::vector<HWND> group = ui::detail::radioGroupOf(h);
  if (dx->m_bSaveAndValidate) {
    value = -1;
    for (std::size_t i = 0; i < group.size(); ++i) {
      if (::SendMessageW(group[i], BM_GETCHECK, 0, 0) == BST_CHECKED) value = static_cast<int>(i);
    }
  } else {
    for (std::size_t i = 0; i < group.size(); ++i) {
      ::SendMessageW(group[i], BM_SETCHECK, static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  if (dx->failed()) return;
  HWND h = dx->PrepareCtrl(id);
  if (h == nullptr) return;
  // Saving gives CB_ERR (-1) when nothing is selected.
  if (dx->m_bSaveAndValidate) index = static_cast<int>(::SendMessageW(h, CB_GETCURSEL, 0, 0));
  else ::SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(static_cast<INT_PTR>(index)), 0);
}

void DDX_CBString(CDataExchange* dx, int id, std::wstring& value) {
  if (dx->failed()) return;
  HWND h = dx->PrepareCtrl(id);
  if (h == nullptr) return;
  if (dx->m_bSaveAndValidate) {
    CWnd::FromHandle(h)->GetWindowText(value);
    return;
  }
  // Loading selects the first matching item. If none matches and the box is not a drop-down list
  // (low two style bits), the text is written into its field.
  const LRESULT i = ::SendMessageW(h, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.c_str()));
  if (i == CB_ERR && (::GetWindowLongPtrW(h, GWL_STYLE) & 0x3) != CBS_DROPDOWNLIST) ::SetWindowTextW(h, value.c_str());
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index) {
  if (dx->failed()) return;
  HWND h = dx->PrepareCtrl(id);
  if (h == nullptr) return;
  // Saving gives LB_ERR (-1) when nothing is selected.
  if (dx->m_bSaveAndValidate) index = static_cast<int>(::SendMessageW(h, LB_GETCURSEL, 0, 0));
  else ::SendMessageW(h, LB_SETCURSEL, static_cast<WPARAM>(static_cast<INT_PTR>(index)), 0);
}

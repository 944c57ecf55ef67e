/*
 * Stands in for a person at the user interface in tests: the constructor installs the object as
 * the modal driver and the destructor reports what never came, then puts the previous driver back.
 * A test queues expectations (modal dialogs with their Steps, message boxes, file dialogs, popup
 * menus, picks). The driver callbacks consume them strictly from the front and keep a record of
 * each request. Simulated input is built as window messages and goes through deliverInput. Mouse
 * input always funnels through mouseButton, and most public actions first pass usable. Drag moves
 * and dialog steps wait in pendingInput_ and running_ until a tracking or modal loop asks for them
 * through inputStep or step.
 */
#include "platform/ui/scripted_user.h"

#include <algorithm>

#include "platform/ui/controls.h"
#include "platform/ui/detail.h"
#include "platform/ui/dialog.h"
#include "platform/ui/listview.h"
#include "platform/ui/menu.h"
#include "platform/win/text.h"

namespace ui {
namespace {

// Depth-first: h itself counts, so nested pages with the same template are found along with
// top-level dialogs.
void collectDialogs(HWND h, int templateId, std::vector<HWND>& out) {
  if (templateIdOf(h) == templateId) out.push_back(h);
  for (HWND c : childWindows(h)) collectDialogs(c, templateId, out);
}

// Direct children are checked before any recursion, so a control with the id directly under
// `parent` wins over a deeper one with the same id.
HWND findDescendant(HWND parent, int id) {
  for (HWND c : childWindows(parent)) {
    if (GetDlgCtrlID(c) == id) return c;
  }
  for (HWND c : childWindows(parent)) {
    if (HWND found = findDescendant(c, id)) return found;
  }
  return nullptr;
}

// Climbs only while the window has the WS_CHILD style, so a popup or owned window ends the climb
// even when GetParent would go further.
HWND topLevelOf(HWND hwnd) {
  HWND h = hwnd;
  while ((GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD) != 0 && GetParent(h) != nullptr) h = GetParent(h);
  return h;
}

// The client rectangle starts at 0,0, so halving right and bottom gives the centre; a 100x21
// control gives (50,10).
POINT centreOf(HWND h) {
  RECT rc;
  GetClientRect(h, &rc);
  return POINT{rc.right / 2, rc.bottom / 2};
}

// Example: {10,20,30,40} gives (20,30).
POINT centreOf(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// wParam of a mouse message: the pressed button bits plus MK_SHIFT and MK_CONTROL for the held
// modifiers.
UINT mouseKeys(unsigned modifiers, UINT buttons) {
  return buttons | ((modifiers & kShift) != 0 ? MK_SHIFT : 0) | ((modifiers & kCtrl) != 0 ? MK_CONTROL : 0);
}

std::wstring kindName(bool open, bool multi) {
  return open ? (multi ? L"multi-file open dialog" : L"open file dialog") : L"save file dialog";
}

bool isEditClass(HWND h) { return isClass(h, L"Edit") || isClass(h, L"RichEdit20W"); }

// The two low style bits hold the combo type, compared with CBS_SIMPLE by the callers.
DWORD comboKind(HWND combo) { return static_cast<DWORD>(GetWindowLongPtrW(combo, GWL_STYLE)) & 0x3; }

// -1 for any other class; callers read a negative count as "not a list".
int itemCount(HWND h) {
  if (isClass(h, L"ComboBox")) return static_cast<int>(SendMessageW(h, CB_GETCOUNT, 0, 0));
  if (isClass(h, L"ListBox")) return static_cast<int>(SendMessageW(h, LB_GETCOUNT, 0, 0));
  if (isClass(h, L"SysTabControl32")) return static_cast<int>(SendMessageW(h, TCM_GETITEMCOUNT, 0, 0));
  if (isClass(h, L"SysListView32")) return static_cast<int>(SendMessageW(h, LVM_GETITEMCOUNT, 0, 0));
  return -1;
}

// The index of the item showing `text` (case ignored); -1 when none.
int findItem(HWND h, const std::wstring& text) {
  // Combo and list boxes search themselves from the start (-1). Tab and list views are compared
  // item by item on at most 512 characters of text.
  const LPARAM param = reinterpret_cast<LPARAM>(text.c_str());
  if (isClass(h, L"ComboBox")) return static_cast<int>(SendMessageW(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), param));
  if (isClass(h, L"ListBox")) return static_cast<int>(SendMessageW(h, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), param));
  const int n = itemCount(h);
  for (int i = 0; i < n; ++i) {
    wchar_t buf[512] = {};
    if (isClass(h, L"SysListView32")) {
      LVITEMW item;
      item.pszText = buf;
      item.cchTextMax = 512;
      SendMessageW(h, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    } else {
      TCITEMW item;
      item.mask = TCIF_TEXT;
      item.pszText = buf;
      item.cchTextMax = 512;
      SendMessageW(h, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    if (win::equalsIgnoreCase(buf, text)) return i;
  }
  return -1;
}

// The command id of the entry to choose, 0 with `why` filled when none can be chosen. A position
// of 0 or more wins over the path and counts separators as entries. Path labels are compared
// through menuLabel on both sides, ignoring case. Every entry but the last must open a submenu,
// and the last must not: {"Edit", "Copy"} descends into Edit's submenu and returns Copy's id.
UINT resolveChoice(HMENU menu, int position, const std::vector<std::wstring>& path, std::wstring& why) {
  if (position >= 0) {
    const std::vector<MenuEntry> entries = menuEntries(menu);
    if (position >= static_cast<int>(entries.size())) {
      why = L"has no entry at position " + std::to_wstring(position);
      return 0;
    }
    const MenuEntry& e = entries[static_cast<std::size_t>(position)];
    if (e.separator() || e.submenu != nullptr || !e.enabled()) {
      why = L"entry " + std::to_wstring(position) + L" cannot be chosen";
      return 0;
    }
    return e.id;
  }
  HMENU current = menu;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const std::vector<MenuEntry> entries = menuEntries(current);
    const MenuEntry* found = nullptr;
    for (const auto& e : entries) {
      if (!e.separator() && win::equalsIgnoreCase(menuLabel(e.text), menuLabel(path[i]))) {
        found = &e;
        break;
      }
    }
    if (found == nullptr) {
      why = L"has no entry \"" + path[i] + L"\"";
      return 0;
    }
    if (!found->enabled()) {
      why = L"entry \"" + path[i] + L"\" is greyed";
      return 0;
    }
    if (i + 1 == path.size()) {
      if (found->submenu != nullptr) {
        why = L"entry \"" + path[i] + L"\" opens a submenu";
        return 0;
      }
      return found->id;
    }
    if (found->submenu == nullptr) {
      why = L"entry \"" + path[i] + L"\" has no submenu";
      return 0;
    }
    current = found->submenu;
  }
  // Reached only with an empty path; `why` stays untouched.
  return 0;
}

}  // namespace

// --- ScriptedUser ---

ScriptedUser::ScriptedUser() : previous_(setModalDriver(this)) {}

ScriptedUser::~ScriptedUser() {
  verify();
  setModalDriver(previous_);
}

// Each expectation lives on the heap, so the reference returned here stays valid while more are
// queued.
ScriptedUser::Expectation& ScriptedUser::push(Kind kind, const Where& where) {
  auto e = std::make_unique<Expectation>();
  e->kind = kind;
  e->where = where;
  queue_.push_back(std::move(e));
  return *queue_.back();
}

// The steps are built without a user (nullptr), unlike `on`, which passes this; they run later
// through step() once the dialog is modal.
Steps& ScriptedUser::expectDialog(int templateId, Where where) {
  Expectation& e = push(Kind::Dialog, where);
  e.templateId = templateId;
  e.steps.reset(new Steps(L"dialog " + std::to_wstring(templateId), nullptr, templateId));
  return *e.steps;
}
MessageBoxExpectation& ScriptedUser::expectMessageBox(Where where) { return push(Kind::MessageBox, where).box; }
FileDialogExpectation& ScriptedUser::expectOpenFile(Where where) { return push(Kind::OpenFile, where).file; }
FileDialogExpectation& ScriptedUser::expectOpenFiles(Where where) { return push(Kind::OpenFiles, where).file; }
FileDialogExpectation& ScriptedUser::expectSaveFile(Where where) { return push(Kind::SaveFile, where).file; }
PopupMenuExpectation& ScriptedUser::expectPopupMenu(Where where) { return push(Kind::PopupMenu, where).menu; }
PickExpectation& ScriptedUser::expectPick(Where where) { return push(Kind::Pick, where).pick; }

std::wstring ScriptedUser::describe(const Expectation& e) {
  switch (e.kind) {
    case Kind::Dialog: return L"modal dialog " + std::to_wstring(e.templateId);
    case Kind::MessageBox: return L"a message box";
    case Kind::OpenFile: return L"an " + kindName(true, false);
    case Kind::OpenFiles: return L"a " + kindName(true, true);
    case Kind::SaveFile: return L"a " + kindName(false, false);
    case Kind::PopupMenu: return L"a popup menu";
    case Kind::Pick: return L"a pick in the drawing";
  }
  return L"?";
}

// Suffix for "unexpected ..." failures: names the front of the queue and, when failure contexts
// are shown, where the test declared it.
std::wstring ScriptedUser::whatWasExpected() const {
  if (queue_.empty()) return L" (nothing expected)";
  if (!failureContextsShown()) return L" (expected " + describe(*queue_.front()) + L")";
  return L" (expected " + describe(*queue_.front()) + L" from " + sourcePlace(queue_.front()->where) + L")";
}

// Each remaining expectation is reported once under its own place and then dropped, so a second
// call reports nothing.
void ScriptedUser::verify() {
  while (!queue_.empty()) {
    const Expectation& e = *queue_.front();
    FailureContext context(L"", e.where);
    reportFailure(L"expected " + describe(e) + (failureContextsShown() ? L" (" + sourcePlace(e.where) + L")" : L"") +
                  L" never came");
    queue_.pop_front();
  }
}

// Among several open windows from the same template, the largest handle value is taken as the
// newest.
HWND ScriptedUser::dialog(int templateId) const {
  std::vector<HWND> found;
  for (HWND h : topLevelWindows()) collectDialogs(h, templateId, found);
  // Handles grow with creation: the newest is the largest.
  HWND best = nullptr;
  for (HWND h : found) {
    if (best == nullptr || reinterpret_cast<std::uintptr_t>(h) > reinterpret_cast<std::uintptr_t>(best)) best = h;
  }
  return best;
}

// Reports a failure and returns nullptr either when no such dialog is open or when it has no
// control with this id.
HWND ScriptedUser::control(int templateId, int id) const {
  HWND d = dialog(templateId);
  if (d == nullptr) {
    reportFailure(L"no dialog " + std::to_wstring(templateId) + L" is open");
    return nullptr;
  }
  HWND c = findControl(d, id);
  if (c == nullptr) reportFailure(L"no control " + std::to_wstring(id) + L" in " + describeWindow(d));
  return c;
}

HWND ScriptedUser::findControl(HWND dialog, int id) { return findDescendant(dialog, id); }

// The focus must be the control or inside it, but not inside a nested window with a template of
// its own along the way up.
bool ScriptedUser::hasFocus(HWND control) {
  const HWND f = GetFocus();
  if (f == nullptr || !IsWindow(control) || !isDescendant(control, f)) return false;
  for (HWND h = f; h != control; h = GetParent(h)) {
    if (templateIdOf(h) != 0) return false;  // a page of its own
  }
  return true;
}

Steps ScriptedUser::on(int templateId) { return Steps(L"dialog " + std::to_wstring(templateId), this, templateId); }

// The window must exist and be visible, and it and each ancestor up the WS_CHILD chain must be
// enabled. The walk stops at the first window without WS_CHILD, and only the first failing reason
// is reported.
bool ScriptedUser::usable(HWND control, const wchar_t* action) const {
  if (!IsWindow(control)) {
    reportFailure(std::wstring(L"cannot ") + action + L": no such window");
    return false;
  }
  if (!IsWindowVisible(control)) {
    reportFailure(std::wstring(L"cannot ") + action + L" " + describeWindow(control) + L": it is hidden");
    return false;
  }
  for (HWND h = control; h != nullptr; h = (GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD) != 0 ? GetParent(h) : nullptr) {
    if (!IsWindowEnabled(h)) {
      reportFailure(std::wstring(L"cannot ") + action + L" " + describeWindow(control) + L": " +
                    (h == control ? L"it is disabled" : describeWindow(h) + L" is disabled"));
      return false;
    }
  }
  return true;
}

// Sets or clears both Shift and Ctrl, so passing kNoModifiers releases them after each input.
void ScriptedUser::holdModifiers(unsigned modifiers) {
  setKeyDown(VK_SHIFT, (modifiers & kShift) != 0);
  setKeyDown(VK_CONTROL, (modifiers & kCtrl) != 0);
}

// The one path for every simulated mouse message. With a capture elsewhere, the point goes through
// screen coordinates into the capturing window. Only down and double-click messages carry a button
// bit, so an up or move carries just the modifiers. The cursor is placed on the message's screen
// point before delivery.
void ScriptedUser::mouseButton(HWND window, POINT at, unsigned modifiers, UINT message) {
  HWND target = window;
  const bool captured = GetCapture() != nullptr;
  // Mouse input goes to the window holding the capture.
  if (HWND cap = GetCapture(); cap != nullptr && cap != window) {
    ClientToScreen(window, &at);
    ScreenToClient(cap, &at);
    target = cap;
  }
  holdModifiers(modifiers);
  UINT buttons = 0;
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) buttons = MK_LBUTTON;
  if (message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK) buttons = MK_RBUTTON;
  MSG m;
  m.hwnd = target;
  m.message = message;
  m.wParam = mouseKeys(modifiers, buttons);
  m.lParam = MAKELPARAM(at.x, at.y);
  m.pt = at;
  ClientToScreen(target, &m.pt);
  SetCursorPos(m.pt.x, m.pt.y);
  // The cursor shape is asked for where the mouse is, except while a window holds the capture.
  if (!captured && (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_LBUTTONDBLCLK ||
                    message == WM_MOUSEMOVE)) {
    // The hit-test code HTCLIENT and the mouse message go in lParam, as in WM_SETCURSOR.
    SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, static_cast<int>(message)));
  }
  // The WM_SETCURSOR handler may have destroyed the target.
  if (IsWindow(target)) deliverInput(m);
  holdModifiers(kNoModifiers);
}

// The point is taken into the top-level window's coordinates. windowAtPoint then picks the
// receiver, and its coordinates, as a real mouse would. Nothing is sent when no window is found
// there.
void ScriptedUser::mouseAt(HWND window, POINT inClient, unsigned modifiers, UINT message) {
  const HWND root = topLevelOf(window);
  POINT p = inClient;
  MapWindowPoints(window, root, &p, 1);
  // A window holding the capture gets the mouse wherever it is.
  if (GetCapture() != nullptr) {
    mouseButton(root, p, modifiers, message);
    return;
  }
  POINT local;
  const HWND target = windowAtPoint(root, p, &local);
  if (target != nullptr) mouseButton(target, local, modifiers, message);
}

void ScriptedUser::click(HWND control, bool right, Where where) {
  CalledFrom here(where);
  doClick(control, right);
}

// The release is sent only if the press left the target alive, since a press may close a dialog.
void ScriptedUser::doClick(HWND control, bool right) {
  if (!usable(control, L"click")) return;
  HWND target = control;
  POINT at = centreOf(control);
  // A window transparent to the mouse (a static without SS_NOTIFY) lets the click through to its
  // parent.
  POINT screen = at;
  ClientToScreen(control, &screen);
  // Only a child can pass the click on; a top-level window always gets it itself.
  if (GetParent(control) != nullptr && (GetWindowLongPtrW(control, GWL_STYLE) & WS_CHILD) != 0 &&
      SendMessageW(control, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTTRANSPARENT) {
    target = GetParent(control);
    ScreenToClient(target, &screen);
    at = screen;
  }
  mouseButton(target, at, kNoModifiers, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN);
  if (IsWindow(target)) mouseButton(target, at, kNoModifiers, right ? WM_RBUTTONUP : WM_LBUTTONUP);
}

// The sequence Windows sends for a double click: down, up, double-click, up, each only while the
// control still exists.
void ScriptedUser::doubleClick(HWND control, Where where) {
  CalledFrom here(where);
  if (!usable(control, L"double-click")) return;
  const POINT at = centreOf(control);
  mouseButton(control, at, kNoModifiers, WM_LBUTTONDOWN);
  if (IsWindow(control)) mouseButton(control, at, kNoModifiers, WM_LBUTTONUP);
  if (IsWindow(control)) mouseButton(control, at, kNoModifiers, WM_LBUTTONDBLCLK);
  if (IsWindow(control)) mouseButton(control, at, kNoModifiers, WM_LBUTTONUP);
}

void ScriptedUser::focus(HWND control, Where where) {
  CalledFrom here(where);
  doFocus(control);
}

// Edit fields, and the edit child of a combo box, are clicked. Anything else is reached with Tab,
// pressed at most once more than there are tab stops so that a full cycle passes from any start: 5
// stops allow 6 presses. A failure names which way did not work.
void ScriptedUser::doFocus(HWND control) {
  if (!usable(control, L"focus")) return;
  const auto focusInside = [control] { return hasFocus(control); };
  if (focusInside()) return;
  // A click into a field only places the caret; anywhere else a click would act, so Tab goes there.
  HWND field = isEditClass(control) ? control : nullptr;
  if (field == nullptr && isClass(control, L"ComboBox")) field = GetDlgItem(control, kComboEditId);
  if (field != nullptr) {
    doClick(field, false);
  } else {
    const std::size_t stops = tabOrder(topLevelOf(control)).size();
    for (std::size_t i = 0; i <= stops && !focusInside() && IsWindow(control); ++i) key(VK_TAB);
  }
  if (!focusInside()) {
    reportFailure(L"cannot focus " + describeWindow(control) + L": " +
                  (field != nullptr ? L"a click does not focus it" : L"Tab never reaches it"));
  }
}

// Each character goes as WM_CHAR (repeat count 1) to whatever has the focus at that moment, so
// typing that moves the focus carries on in the new window. A newline is pressed as Return, and
// typing stops if nothing has the focus.
void ScriptedUser::typeAtCaret(HWND control, const std::wstring& text, Where where) {
  CalledFrom here(where);
  if (!usable(control, L"type into")) return;
  const HWND f = GetFocus();
  if (f == nullptr || (f != control && !isDescendant(control, f))) doClick(control, false);
  for (wchar_t ch : text) {
    if (ch == L'\n') {
      key(VK_RETURN);
      continue;
    }
    const HWND target = GetFocus();
    if (target == nullptr) return;
    MSG m;
    m.hwnd = target;
    m.message = WM_CHAR;
    m.wParam = ch;
    m.lParam = 1;
    deliverInput(m);
  }
}

void ScriptedUser::type(HWND control, const std::wstring& text, Where where) {
  CalledFrom here(where);
  if (!usable(control, L"type into")) return;
  const HWND f = GetFocus();
  if (f == nullptr || (f != control && !isDescendant(control, f))) doClick(control, false);
  // Select everything, as a person does before typing over a field.
  if (HWND target = GetFocus()) SendMessageW(target, EM_SETSEL, 0, -1);
  // With nothing to type, Delete removes the selected text so the field ends empty.
  if (text.empty()) key(VK_DELETE);
  typeAtCaret(control, text);
}

// --- choosing items ---

bool ScriptedUser::openComboList(HWND combo) {
  // A simple combo always shows its list, and an open list is left as it is. The drop button is
  // clicked 9 pixels from the right edge, halfway down the closed height. False when the combo is
  // gone or its list stays closed, the latter reported as a failure.
  if (comboKind(combo) == CBS_SIMPLE || SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0) return true;
  // The drop button: the right end of the field.
  RECT rc;
  GetClientRect(combo, &rc);
  const POINT button{rc.right - 9, kComboClosedHeight / 2};
  mouseButton(combo, button, kNoModifiers, WM_LBUTTONDOWN);
  if (IsWindow(combo)) mouseButton(combo, button, kNoModifiers, WM_LBUTTONUP);
  if (!IsWindow(combo)) return false;
  if (SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) == 0) {
    reportFailure(L"clicking the drop button of " + describeWindow(combo) + L" does not open its list");
    return false;
  }
  return true;
}

void ScriptedUser::clickComboItem(HWND combo, int index) {
  // Item and list rectangles come from the layer's own window record; nothing is done when the
  // combo has none.
  detail::Window* w = detail::find(combo);
  if (w == nullptr) return;
  // Scroll the item into the list's view first, as a person scrolls.
  const RECT list = detail::comboListRect(*w);
  RECT item = detail::comboItemRect(*w, index);
  // An item that is not fully inside the list, with 1 pixel to spare, is scrolled to the top. The
  // record is looked up again because the scroll may change it.
  if (item.top < list.top + 1 || item.bottom > list.bottom - 1) {
    SendMessageW(combo, CB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    if ((w = detail::find(combo)) == nullptr) return;
    item = detail::comboItemRect(*w, index);
  }
  const POINT at = centreOf(item);
  mouseButton(combo, at, kNoModifiers, WM_LBUTTONDOWN);
  if (IsWindow(combo)) mouseButton(combo, at, kNoModifiers, WM_LBUTTONUP);
}

void ScriptedUser::chooseIndex(HWND control, int index, bool doubleClick) {
  // The order matters: a combo's list is opened before the index is checked, since its items may
  // only be there once the list is open.
  const int count = itemCount(control);
  if (count < 0) {
    reportFailure(L"cannot choose an item in " + describeWindow(control) + L": it has no items to click");
    return;
  }
  const bool combo = isClass(control, L"ComboBox");
  if (combo && doubleClick && comboKind(control) != CBS_SIMPLE) {
    reportFailure(L"cannot double-click an item of " + describeWindow(control) + L": its list closes at the first click");
    return;
  }
  if (combo && !openComboList(control)) return;
  if (index < 0 || index >= itemCount(control)) {
    reportFailure(L"cannot choose item " + std::to_wstring(index) + L" in " + describeWindow(control) + L": it has " +
                  std::to_wstring(itemCount(control)) + L" items");
    // A failed choice leaves no dropped list behind.
    if (combo && SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0) != 0) key(VK_ESCAPE);  // closes the list
    return;
  }
  POINT at{};
  if (combo) {
    // Dropdown combos, and simple ones clicked once, go through clickComboItem. Only a simple
    // combo double-clicked falls through to the shared message sequence below.
    if (comboKind(control) != CBS_SIMPLE || !doubleClick) {
      clickComboItem(control, index);
      return;
    }
    detail::Window* w = detail::find(control);
    at = centreOf(detail::comboItemRect(*w, index));
  } else if (isClass(control, L"ListBox")) {
    const int top = static_cast<int>(SendMessageW(control, LB_GETTOPINDEX, 0, 0));
    RECT client;
    GetClientRect(control, &client);
    // Rows that fit, at least 1. An item above the view becomes the top one; an item below becomes
    // the last visible one: top 0, 5 rows, index 8 gives top 4, showing items 4 to 8.
    const int rows = std::max(1, static_cast<int>(client.bottom) / kListItemHeight);
    if (index < top || index >= top + rows) {
      SendMessageW(control, LB_SETTOPINDEX, static_cast<WPARAM>(index < top ? index : std::max(0, index - rows + 1)), 0);
    }
    RECT item;
    SendMessageW(control, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    at = centreOf(item);
  } else if (isClass(control, L"SysTabControl32")) {
    RECT item;
    SendMessageW(control, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    at = centreOf(item);
  } else {
    SendMessageW(control, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
    RECT icon;
    // LVM_GETITEMRECT reads left as the part wanted; the icon is clicked, not the label.
    icon.left = LVIR_ICON;
    SendMessageW(control, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&icon));
    at = centreOf(icon);
  }
  const std::vector<UINT> messages = doubleClick ? std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}
                                                 : std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP};
  for (UINT message : messages) {
    // A click may destroy the control; the remaining messages are then dropped.
    if (!IsWindow(control)) break;
    mouseButton(control, at, kNoModifiers, message);
  }
}

void ScriptedUser::choose(HWND control, int index, bool doubleClick, Where where) {
  CalledFrom here(where);
  if (!usable(control, L"choose an item in")) return;
  chooseIndex(control, index, doubleClick);
}

// The item is looked up by its shown text, ignoring case, and then chosen by index with a single
// click.
void ScriptedUser::choose(HWND control, const std::wstring& itemText, Where where) {
  CalledFrom here(where);
  if (!usable(control, L"choose an item in")) return;
  // A combo box's items are seen once its list is open (the parent may fill it then).
  const bool combo = isClass(control, L"ComboBox");
  if (combo && !openComboList(control)) return;
  const int index = findItem(control, itemText);
  if (index < 0) {
    reportFailure(L"no item \"" + itemText + L"\" in " + describeWindow(control));
    if (combo && SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0) != 0) key(VK_ESCAPE);  // closes the list
    return;
  }
  chooseIndex(control, index, false);
}

void ScriptedUser::setCheck(HWND control, int state, Where where) {
  CalledFrom here(where);
  if (!usable(control, L"check")) return;
  // A person can only click: click until the state is reached (at most three clicks).
  for (int i = 0; i < 3; ++i) {
    if (!IsWindow(control) || SendMessageW(control, BM_GETCHECK, 0, 0) == state) return;
    doClick(control, false);
  }
  if (IsWindow(control) && SendMessageW(control, BM_GETCHECK, 0, 0) != state) {
    reportFailure(L"clicking " + describeWindow(control) + L" never gives state " + std::to_wstring(state));
  }
}

// --- keys ---

void ScriptedUser::key(UINT vk, unsigned modifiers, Where where) {
  CalledFrom here(where);
  // Without a focus, the key goes to the innermost modal dialog, else to the active window.
  HWND target = GetFocus();
  if (target == nullptr) {
    const std::vector<HWND> modals = modalDialogs();
    target = !modals.empty() ? modals.back() : GetActiveWindow();
  }
  if (target == nullptr) {
    reportFailure(L"cannot press a key: no window has the focus");
    return;
  }
  holdModifiers(modifiers);
  MSG m;
  m.hwnd = target;
  m.message = WM_KEYDOWN;
  m.wParam = vk;
  m.lParam = 1;
  deliverInput(m);
  // The key goes up wherever the focus is now.
  HWND up = GetFocus();
  if (up == nullptr && IsWindow(target)) up = target;
  if (up != nullptr) {
    m.hwnd = up;
    m.message = WM_KEYUP;
    // Key-up bits: previous state and transition set, repeat count 1.
    m.lParam = static_cast<LPARAM>(0xC0000001u);
    deliverInput(m);
  }
  holdModifiers(kNoModifiers);
}

// The key is pressed only when focusing worked; doFocus has already reported otherwise.
void ScriptedUser::keyOn(HWND control, UINT vk, unsigned modifiers, Where where) {
  CalledFrom here(where);
  if (!usable(control, L"press a key on")) return;
  doFocus(control);
  if (hasFocus(control)) key(vk, modifiers);
}

// --- the mouse ---

void ScriptedUser::mouseDown(HWND window, POINT at, unsigned modifiers, bool right, Where where) {
  CalledFrom here(where);
  if (!usable(window, L"press the mouse on")) return;
  mouseButton(window, at, modifiers, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN);
}

void ScriptedUser::mouseMove(HWND window, POINT at, unsigned modifiers, Where where) {
  CalledFrom here(where);
  if (!IsWindow(window)) {
    reportFailure(L"cannot move the mouse: no such window");
    return;
  }
  mouseButton(window, at, modifiers, WM_MOUSEMOVE);
}

void ScriptedUser::mouseUp(HWND window, POINT at, unsigned modifiers, bool right, Where where) {
  CalledFrom here(where);
  if (!IsWindow(window)) {
    reportFailure(L"cannot release the mouse: no such window");
    return;
  }
  mouseButton(window, at, modifiers, right ? WM_RBUTTONUP : WM_LBUTTONUP);
}

// The move to the midpoint, the move to the end and the release are queued before the press. If
// the press starts a tracking loop, the loop takes them one by one through inputStep. Whatever is
// still queued when mouseDown returns is run here, skipped once the window is gone. From (10,10)
// to (50,30) moves through (30,20).
void ScriptedUser::drag(HWND window, POINT from, POINT to, unsigned modifiers, Where where) {
  CalledFrom here(where);
  if (!usable(window, L"drag in")) return;
  // The moves and the release wait for a tracking loop that the press may start; whatever no
  // loop took is delivered after the press, as the mouse would.
  const POINT mid{(from.x + to.x) / 2, (from.y + to.y) / 2};
  const std::size_t before = pendingInput_.size();
  pendingInput_.push_back([=, this] { mouseMove(window, mid, modifiers); });
  pendingInput_.push_back([=, this] { mouseMove(window, to, modifiers); });
  pendingInput_.push_back([=, this] { mouseUp(window, to, modifiers); });
  mouseDown(window, from, modifiers);
  while (pendingInput_.size() > before) {
    auto action = std::move(pendingInput_.front());
    pendingInput_.pop_front();
    if (IsWindow(window)) action();
  }
}

// Through mouseAt, so the window under the point gets the click, not necessarily `window` itself.
void ScriptedUser::clickAt(HWND window, POINT inClient, Where where) {
  CalledFrom here(where);
  if (!usable(window, L"click in")) return;
  mouseAt(window, inClient, kNoModifiers, WM_LBUTTONDOWN);
  if (IsWindow(window)) mouseAt(window, inClient, kNoModifiers, WM_LBUTTONUP);
}

void ScriptedUser::mouseDownAt(HWND window, POINT inClient, unsigned modifiers, bool right, Where where) {
  CalledFrom here(where);
  if (!usable(window, L"press the mouse in")) return;
  mouseAt(window, inClient, modifiers, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN);
}

void ScriptedUser::mouseMoveAt(HWND window, POINT inClient, unsigned modifiers, Where where) {
  CalledFrom here(where);
  if (!IsWindow(window)) {
    reportFailure(L"cannot move the mouse: no such window");
    return;
  }
  mouseAt(window, inClient, modifiers, WM_MOUSEMOVE);
}

void ScriptedUser::mouseUpAt(HWND window, POINT inClient, unsigned modifiers, bool right, Where where) {
  CalledFrom here(where);
  if (!IsWindow(window)) {
    reportFailure(L"cannot release the mouse: no such window");
    return;
  }
  mouseAt(window, inClient, modifiers, right ? WM_RBUTTONUP : WM_LBUTTONUP);
}

// --- the frame ---

void ScriptedUser::resize(HWND window, int width, int height, Where where) {
  CalledFrom here(where);
  if (!usable(window, L"resize")) return;
  // The frame's limits: what WM_GETMINMAXINFO allows.
  const RECT screen = screenRect();
  MINMAXINFO info;
  info.ptMaxSize = POINT{screen.right, screen.bottom};
  info.ptMinTrackSize = POINT{0, 0};
  info.ptMaxTrackSize = POINT{screen.right, screen.bottom};
  SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  width = std::clamp(width, static_cast<int>(info.ptMinTrackSize.x), static_cast<int>(std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x)));
  height = std::clamp(height, static_cast<int>(info.ptMinTrackSize.y), static_cast<int>(std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y)));
  SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}

void ScriptedUser::close(HWND window, Where where) {
  CalledFrom here(where);
  if (!usable(window, L"close")) return;
  // As the close box does: the window decides itself whether it closes.
  SendMessageW(window, WM_CLOSE, 0, 0);
}

void ScriptedUser::advanceTime(std::int64_t ms) { ui::advanceTime(ms); }

// --- ModalDriver ---

bool ScriptedUser::beginModal(HWND dlg) {
  const int t = templateIdOf(dlg);
  if (queue_.empty() || queue_.front()->kind != Kind::Dialog || queue_.front()->templateId != t) {
    reportFailure(L"unexpected modal " + describeWindow(dlg) + whatWasExpected());
    return false;
  }
  Running& r = running_[dlg];
  r.steps = std::move(queue_.front()->steps);
  r.context = std::make_unique<FailureContext>(L"dialog " + std::to_wstring(t), queue_.front()->where);
  queue_.pop_front();
  return true;
}

// next_ is raised before the step runs, so a nested call made while the step runs takes the
// following step, not the same one again. False when the dialog is unknown or has no step left.
bool ScriptedUser::step(HWND dlg) {
  auto it = running_.find(dlg);
  if (it == running_.end() || !it->second.steps) return false;
  Steps& s = *it->second.steps;
  if (s.next_ >= s.steps_.size()) return false;
  const std::size_t number = ++s.next_;
  const Steps::Step step = s.steps_[number - 1];
  s.run(*this, dlg, step, number);
  return true;
}

// The entry is removed first. The dialog's context is dropped before the report so the failure
// carries the place of the first step not taken, with the count of those left.
void ScriptedUser::endModal(HWND dlg) {
  auto it = running_.find(dlg);
  if (it == running_.end()) return;
  Running ended = std::move(it->second);
  running_.erase(it);
  ended.context.reset();
  // Steps never taken are expectations never met: the dialog ended before them.
  if (ended.steps && ended.steps->next_ < ended.steps->steps_.size()) {
    const Steps& s = *ended.steps;
    const std::size_t left = s.steps_.size() - s.next_;
    FailureContext context(L"step " + std::to_wstring(s.next_ + 1) + L" of " + s.name_, s.steps_[s.next_].where);
    reportFailure(L"never taken: " + describeWindow(dlg) + L" ended with " + std::to_wstring(left) +
                  (left == 1 ? L" step" : L" steps") + L" left");
  }
}

// A record is kept in boxes_ on every path. An unexpected box gets the escape answer; each
// mismatch with the expectation is reported. A scripted answer the box has no button for is
// reported and replaced with the escape answer.
int ScriptedUser::messageBox(const MessageBoxRequest& r) {
  MessageBoxRecord rec;
  rec.owner = r.owner;
  rec.caption = r.caption;
  rec.text = r.text;
  rec.icon = r.icon();
  rec.buttons = r.buttons();
  if (queue_.empty() || queue_.front()->kind != Kind::MessageBox) {
    reportFailure(L"unexpected message box \"" + r.caption + L"\": \"" + r.text + L"\"" + whatWasExpected());
    rec.answer = r.escapeAnswer();
    rec.expected = false;
  } else {
    const std::unique_ptr<Expectation> e = std::move(queue_.front());
    queue_.pop_front();
    FailureContext context(L"expected message box", e->where);
    for (const std::wstring& m : e->box.mismatches(r)) reportFailure(m);
    rec.answer = e->box.answer_;
    const std::vector<int> possible = r.answers();
    if (std::find(possible.begin(), possible.end(), rec.answer) == possible.end()) {
      reportFailure(L"message box \"" + r.caption + L"\": \"" + r.text + L"\" has no button for answer " +
                    std::to_wstring(rec.answer));
      rec.answer = r.escapeAnswer();
    }
  }
  boxes_.push_back(rec);
  return rec.answer;
}

// The expected kind follows from the request: save, multi-file open or open. An unexpected dialog
// returns false and leaves `paths` alone. An expectation with no paths also returns false, so it
// acts as a cancel.
bool ScriptedUser::fileDialog(const FileDialogRequest& r, std::vector<std::wstring>& paths) {
  const Kind kind = !r.open ? Kind::SaveFile : (r.multiSelect ? Kind::OpenFiles : Kind::OpenFile);
  FileDialogRecord rec;
  rec.request = r;
  if (queue_.empty() || queue_.front()->kind != kind) {
    reportFailure(L"unexpected " + kindName(r.open, r.multiSelect) + L" \"" + r.title + L"\"" + whatWasExpected());
    rec.expected = false;
    files_.push_back(rec);
    return false;
  }
  const std::unique_ptr<Expectation> e = std::move(queue_.front());
  queue_.pop_front();
  {
    FailureContext context(L"expected " + kindName(r.open, r.multiSelect), e->where);
    for (const std::wstring& m : e->file.mismatches(r)) reportFailure(m);
  }
  rec.answer = e->file.paths_;
  files_.push_back(rec);
  paths = rec.answer;
  return !paths.empty();
}

// The menu's dump goes into the record and into any failure about it. An expectation with neither
// position nor path chooses nothing (0) without a failure.
UINT ScriptedUser::popupMenu(const PopupMenuRequest& r) {
  PopupMenuRecord rec;
  rec.owner = r.owner;
  rec.at = r.at;
  rec.menu = dumpMenu(r.menu);
  if (queue_.empty() || queue_.front()->kind != Kind::PopupMenu) {
    reportFailure(L"unexpected popup menu of " + describeWindow(r.owner) + whatWasExpected());
    rec.expected = false;
    menus_.push_back(rec);
    return 0;
  }
  const std::unique_ptr<Expectation> e = std::move(queue_.front());
  queue_.pop_front();
  if (e->menu.position_ >= 0 || !e->menu.path_.empty()) {
    std::wstring why;
    rec.chosen = resolveChoice(r.menu, e->menu.position_, e->menu.path_, why);
    if (rec.chosen == 0) {
      FailureContext context(L"expected popup menu", e->where);
      reportFailure(L"popup menu of " + describeWindow(r.owner) + L" " + why + L":\n" + rec.menu);
    }
  }
  menus_.push_back(rec);
  return rec.chosen;
}

// The answer is optional; without one the pick is left unanswered and false is returned after the
// request is checked.
bool ScriptedUser::pick(const PickRequest& r, std::wstring& answer) {
  PickRecord rec;
  rec.request = r;
  if (queue_.empty() || queue_.front()->kind != Kind::Pick) {
    reportFailure(L"unexpected " + r.kind + L" pick (\"" + r.prompt + L"\")" + whatWasExpected());
    rec.expected = false;
    picks_.push_back(rec);
    return false;
  }
  const std::unique_ptr<Expectation> e = std::move(queue_.front());
  queue_.pop_front();
  {
    FailureContext context(L"expected pick", e->where);
    for (const std::wstring& m : e->pick.mismatches(r)) reportFailure(m);
  }
  rec.answered = e->pick.answer_.has_value();
  if (rec.answered) rec.answer = *e->pick.answer_;
  picks_.push_back(rec);
  if (rec.answered) answer = rec.answer;
  return rec.answered;
}

// Called from a tracking loop. Queued drag input comes first, then the next step of the innermost
// modal dialog. When neither is there, the failure is reported and false returned.
bool ScriptedUser::inputStep(HWND capture) {
  if (!pendingInput_.empty()) {
    auto action = std::move(pendingInput_.front());
    pendingInput_.pop_front();
    action();
    return true;
  }
  // The next step of the innermost modal dialog is the next thing the person does.
  const std::vector<HWND> modals = modalDialogs();
  if (!modals.empty() && step(modals.back())) return true;
  reportFailure(L"mouse tracking in " + describeWindow(capture) + L" has nothing left to do");
  return false;
}


}  // namespace ui

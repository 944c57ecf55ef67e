#include "platform/ui/scripted_user.h"

#include <algorithm>

#include "platform/ui/controls.h"
#include "platform/ui/detail.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/win/text.h"

namespace ui {
namespace {

void collectDialogs(HWND h, int templateId, std::vector<HWND>& out) {
  if (templateIdOf(h) == templateId) out.push_back(h);
  for (HWND c : childWindows(h)) collectDialogs(c, templateId, out);
}

HWND findDescendant(HWND parent, int id) {
  for (HWND c : childWindows(parent)) {
    if (GetDlgCtrlID(c) == id) return c;
  }
  for (HWND c : childWindows(parent)) {
    if (HWND found = findDescendant(c, id)) return found;
  }
  return nullptr;
}

POINT centreOf(HWND h) {
  RECT rc;
  GetClientRect(h, &rc);
  return POINT{rc.right / 2, rc.bottom / 2};
}

UINT mouseKeys(unsigned modifiers, UINT buttons) {
  return buttons | ((modifiers & kShift) != 0 ? MK_SHIFT : 0) | ((modifiers & kCtrl) != 0 ? MK_CONTROL : 0);
}

std::wstring kindName(bool open, bool multi) {
  return open ? (multi ? L"multi-file open dialog" : L"open file dialog") : L"save file dialog";
}

}  // namespace

// --- Steps ---

Steps& Steps::add(Action a) {
  actions_.push_back(std::move(a));
  return *this;
}

#define UI_STEP_CONTROL(call)                                       \
  add([=](ScriptedUser& u, HWND dlg) {                              \
    HWND c = ScriptedUser::findControl(dlg, id);                    \
    if (c == nullptr) {                                             \
      reportFailure(L"no control " + std::to_wstring(id) + L" in " + describeWindow(dlg)); \
      return;                                                       \
    }                                                               \
    call;                                                           \
  })

Steps& Steps::click(int id) { return UI_STEP_CONTROL(u.click(c)); }
Steps& Steps::doubleClick(int id) { return UI_STEP_CONTROL(u.doubleClick(c)); }
Steps& Steps::rightClick(int id) { return UI_STEP_CONTROL(u.click(c, true)); }
Steps& Steps::type(int id, const std::wstring& text) { return UI_STEP_CONTROL(u.type(c, text)); }
Steps& Steps::typeAtCaret(int id, const std::wstring& text) { return UI_STEP_CONTROL(u.typeAtCaret(c, text)); }
Steps& Steps::choose(int id, int index) { return UI_STEP_CONTROL(u.choose(c, index)); }
Steps& Steps::choose(int id, const std::wstring& itemText) { return UI_STEP_CONTROL(u.choose(c, itemText)); }
Steps& Steps::doubleClickItem(int id, int index) { return UI_STEP_CONTROL(u.choose(c, index, true)); }
Steps& Steps::setCheck(int id, int state) { return UI_STEP_CONTROL(u.setCheck(c, state)); }
Steps& Steps::keyOn(int id, UINT vk, unsigned modifiers) { return UI_STEP_CONTROL(u.keyOn(c, vk, modifiers)); }
Steps& Steps::focus(int id) { return UI_STEP_CONTROL(u.focus(c)); }
Steps& Steps::mouseDown(int id, POINT at, unsigned modifiers, bool right) {
  return UI_STEP_CONTROL(u.mouseDown(c, at, modifiers, right));
}
Steps& Steps::mouseMove(int id, POINT at, unsigned modifiers) { return UI_STEP_CONTROL(u.mouseMove(c, at, modifiers)); }
Steps& Steps::mouseUp(int id, POINT at, unsigned modifiers, bool right) {
  return UI_STEP_CONTROL(u.mouseUp(c, at, modifiers, right));
}
Steps& Steps::drag(int id, POINT from, POINT to, unsigned modifiers) {
  return UI_STEP_CONTROL(u.drag(c, from, to, modifiers));
}
#undef UI_STEP_CONTROL

Steps& Steps::key(UINT vk, unsigned modifiers) {
  return add([=](ScriptedUser& u, HWND) { u.key(vk, modifiers); });
}
Steps& Steps::resize(int width, int height) {
  return add([=](ScriptedUser& u, HWND dlg) { u.resize(dlg, width, height); });
}
Steps& Steps::close() {
  return add([](ScriptedUser& u, HWND dlg) { u.close(dlg); });
}
Steps& Steps::advanceTime(std::int64_t ms) {
  return add([=](ScriptedUser& u, HWND) { u.advanceTime(ms); });
}
Steps& Steps::then(std::function<void(HWND dialog)> action) {
  return add([action = std::move(action)](ScriptedUser&, HWND dlg) { action(dlg); });
}

// --- ScriptedUser ---

ScriptedUser::ScriptedUser() : previous_(setModalDriver(this)) {}

ScriptedUser::~ScriptedUser() {
  verify();
  setModalDriver(previous_);
}

ScriptedUser::Expectation& ScriptedUser::push(Kind kind) {
  auto e = std::make_unique<Expectation>();
  e->kind = kind;
  queue_.push_back(std::move(e));
  return *queue_.back();
}

Steps& ScriptedUser::expectDialog(int templateId) {
  Expectation& e = push(Kind::Dialog);
  e.templateId = templateId;
  e.steps = std::make_unique<Steps>();
  return *e.steps;
}
MessageBoxExpectation& ScriptedUser::expectMessageBox() { return push(Kind::MessageBox).box; }
FileDialogExpectation& ScriptedUser::expectOpenFile() { return push(Kind::OpenFile).file; }
FileDialogExpectation& ScriptedUser::expectOpenFiles() { return push(Kind::OpenFiles).file; }
FileDialogExpectation& ScriptedUser::expectSaveFile() { return push(Kind::SaveFile).file; }
PopupMenuExpectation& ScriptedUser::expectPopupMenu() { return push(Kind::PopupMenu).menu; }

std::wstring ScriptedUser::describe(const Expectation& e) {
  switch (e.kind) {
    case Kind::Dialog: return L"modal dialog " + std::to_wstring(e.templateId);
    case Kind::MessageBox: return L"a message box";
    case Kind::OpenFile: return L"an " + kindName(true, false);
    case Kind::OpenFiles: return L"a " + kindName(true, true);
    case Kind::SaveFile: return L"a " + kindName(false, false);
    case Kind::PopupMenu: return L"a popup menu";
  }
  return L"?";
}

void ScriptedUser::verify() {
  while (!queue_.empty()) {
    reportFailure(L"expected " + describe(*queue_.front()) + L" never came");
    queue_.pop_front();
  }
}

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

void ScriptedUser::holdModifiers(unsigned modifiers) {
  setKeyDown(VK_SHIFT, (modifiers & kShift) != 0);
  setKeyDown(VK_CONTROL, (modifiers & kCtrl) != 0);
}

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
    SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, static_cast<int>(message)));
  }
  if (IsWindow(target)) deliverInput(m);
  holdModifiers(kNoModifiers);
}

void ScriptedUser::click(HWND control, bool right) {
  if (!usable(control, L"click")) return;
  HWND target = control;
  POINT at = centreOf(control);
  // A static without SS_NOTIFY is transparent to the mouse: the click lands on its parent.
  if (isClass(control, L"Static") && (GetWindowLongPtrW(control, GWL_STYLE) & SS_NOTIFY) == 0 && GetParent(control) != nullptr) {
    target = GetParent(control);
    ClientToScreen(control, &at);
    ScreenToClient(target, &at);
  }
  mouseButton(target, at, kNoModifiers, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN);
  if (IsWindow(target)) mouseButton(target, at, kNoModifiers, right ? WM_RBUTTONUP : WM_LBUTTONUP);
}

void ScriptedUser::doubleClick(HWND control) {
  if (!usable(control, L"double-click")) return;
  const POINT at = centreOf(control);
  mouseButton(control, at, kNoModifiers, WM_LBUTTONDOWN);
  if (IsWindow(control)) mouseButton(control, at, kNoModifiers, WM_LBUTTONUP);
  if (IsWindow(control)) mouseButton(control, at, kNoModifiers, WM_LBUTTONDBLCLK);
  if (IsWindow(control)) mouseButton(control, at, kNoModifiers, WM_LBUTTONUP);
}

void ScriptedUser::focus(HWND control) {
  if (!usable(control, L"focus")) return;
  SetFocus(control);
}

void ScriptedUser::typeAtCaret(HWND control, const std::wstring& text) {
  if (!usable(control, L"type into")) return;
  const HWND f = GetFocus();
  if (f == nullptr || (f != control && !isDescendant(control, f))) click(control);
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

void ScriptedUser::type(HWND control, const std::wstring& text) {
  if (!usable(control, L"type into")) return;
  const HWND f = GetFocus();
  if (f == nullptr || (f != control && !isDescendant(control, f))) click(control);
  // Select everything, as a person does before typing over a field.
  if (HWND target = GetFocus()) SendMessageW(target, EM_SETSEL, 0, -1);
  if (text.empty()) key(VK_DELETE);
  typeAtCaret(control, text);
}

void ScriptedUser::choose(HWND control, int index, bool doubleClick) {
  if (!usable(control, L"choose an item in")) return;
  if (!userChooseItem(control, index, doubleClick)) {
    reportFailure(L"cannot choose item " + std::to_wstring(index) + L" in " + describeWindow(control));
  }
}

void ScriptedUser::choose(HWND control, const std::wstring& itemText) {
  if (!usable(control, L"choose an item in")) return;
  int index = -1;
  if (isClass(control, L"ComboBox")) {
    index = static_cast<int>(SendMessageW(control, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(itemText.c_str())));
  } else if (isClass(control, L"ListBox")) {
    index = static_cast<int>(SendMessageW(control, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(itemText.c_str())));
  } else if (isClass(control, L"SysListView32")) {
    const int n = static_cast<int>(SendMessageW(control, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n && index < 0; ++i) {
      wchar_t buf[512] = {};
      LVITEMW item;
      item.pszText = buf;
      item.cchTextMax = 512;
      SendMessageW(control, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      if (win::equalsIgnoreCase(buf, itemText)) index = i;
    }
  } else if (isClass(control, L"SysTabControl32")) {
    const int n = static_cast<int>(SendMessageW(control, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n && index < 0; ++i) {
      wchar_t buf[256] = {};
      TCITEMW item;
      item.mask = TCIF_TEXT;
      item.pszText = buf;
      item.cchTextMax = 256;
      SendMessageW(control, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      if (win::equalsIgnoreCase(buf, itemText)) index = i;
    }
  }
  if (index < 0) {
    reportFailure(L"no item \"" + itemText + L"\" in " + describeWindow(control));
    return;
  }
  choose(control, index);
}

void ScriptedUser::setCheck(HWND control, int state) {
  if (!usable(control, L"check")) return;
  // A person can only click: click until the state is reached (at most three clicks).
  for (int i = 0; i < 3; ++i) {
    if (!IsWindow(control) || SendMessageW(control, BM_GETCHECK, 0, 0) == state) return;
    click(control);
  }
  if (IsWindow(control) && SendMessageW(control, BM_GETCHECK, 0, 0) != state) {
    reportFailure(L"clicking " + describeWindow(control) + L" never gives state " + std::to_wstring(state));
  }
}

void ScriptedUser::key(UINT vk, unsigned modifiers) {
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
    m.lParam = static_cast<LPARAM>(0xC0000001u);
    deliverInput(m);
  }
  holdModifiers(kNoModifiers);
}

void ScriptedUser::keyOn(HWND control, UINT vk, unsigned modifiers) {
  if (!usable(control, L"press a key on")) return;
  const HWND f = GetFocus();
  if (f == nullptr || (f != control && !isDescendant(control, f))) SetFocus(control);
  key(vk, modifiers);
}

void ScriptedUser::mouseDown(HWND window, POINT at, unsigned modifiers, bool right) {
  if (!usable(window, L"press the mouse on")) return;
  mouseButton(window, at, modifiers, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN);
}

void ScriptedUser::mouseMove(HWND window, POINT at, unsigned modifiers) {
  if (!IsWindow(window)) {
    reportFailure(L"cannot move the mouse: no such window");
    return;
  }
  mouseButton(window, at, modifiers, WM_MOUSEMOVE);
}

void ScriptedUser::mouseUp(HWND window, POINT at, unsigned modifiers, bool right) {
  if (!IsWindow(window)) {
    reportFailure(L"cannot release the mouse: no such window");
    return;
  }
  mouseButton(window, at, modifiers, right ? WM_RBUTTONUP : WM_LBUTTONUP);
}

void ScriptedUser::drag(HWND window, POINT from, POINT to, unsigned modifiers) {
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

void ScriptedUser::resize(HWND window, int width, int height) {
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

void ScriptedUser::close(HWND window) {
  if (!usable(window, L"close")) return;
  SendMessageW(window, WM_CLOSE, 0, 0);
}

void ScriptedUser::advanceTime(std::int64_t ms) { ui::advanceTime(ms); }

bool ScriptedUser::beginModal(HWND dlg) {
  const int t = templateIdOf(dlg);
  if (queue_.empty() || queue_.front()->kind != Kind::Dialog || queue_.front()->templateId != t) {
    reportFailure(L"unexpected modal " + describeWindow(dlg) +
                  (queue_.empty() ? std::wstring(L" (nothing expected)") : L" (expected " + describe(*queue_.front()) + L")"));
    return false;
  }
  running_[dlg] = std::move(queue_.front()->steps);
  queue_.pop_front();
  return true;
}

bool ScriptedUser::step(HWND dlg) {
  auto it = running_.find(dlg);
  if (it == running_.end() || !it->second) return false;
  Steps& s = *it->second;
  if (s.next_ >= s.actions_.size()) return false;
  Steps::Action action = s.actions_[s.next_++];
  action(*this, dlg);
  return true;
}

void ScriptedUser::endModal(HWND dlg) { running_.erase(dlg); }

int ScriptedUser::messageBox(const MessageBoxRequest& r) {
  MessageBoxRecord rec;
  rec.owner = r.owner;
  rec.caption = r.caption;
  rec.text = r.text;
  rec.icon = r.icon();
  rec.buttons = r.buttons();
  if (queue_.empty() || queue_.front()->kind != Kind::MessageBox) {
    reportFailure(L"unexpected message box \"" + r.caption + L"\": \"" + r.text + L"\"" +
                  (queue_.empty() ? std::wstring(L" (nothing expected)") : L" (expected " + describe(*queue_.front()) + L")"));
    rec.answer = r.escapeAnswer();
    rec.expected = false;
  } else {
    rec.answer = queue_.front()->box.answer_;
    queue_.pop_front();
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

bool ScriptedUser::fileDialog(const FileDialogRequest& r, std::vector<std::wstring>& paths) {
  const Kind kind = !r.open ? Kind::SaveFile : (r.multiSelect ? Kind::OpenFiles : Kind::OpenFile);
  FileDialogRecord rec;
  rec.request = r;
  if (queue_.empty() || queue_.front()->kind != kind) {
    reportFailure(L"unexpected " + kindName(r.open, r.multiSelect) + L" \"" + r.title + L"\"" +
                  (queue_.empty() ? std::wstring(L" (nothing expected)") : L" (expected " + describe(*queue_.front()) + L")"));
    rec.expected = false;
    files_.push_back(rec);
    return false;
  }
  rec.answer = queue_.front()->file.paths_;
  queue_.pop_front();
  files_.push_back(rec);
  paths = rec.answer;
  return !paths.empty();
}

namespace {

// The command id the expectation names in `menu`; 0 with a reason when it names nothing choosable.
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
  return 0;
}

}  // namespace

UINT ScriptedUser::popupMenu(const PopupMenuRequest& r) {
  PopupMenuRecord rec;
  rec.owner = r.owner;
  rec.at = r.at;
  rec.menu = dumpMenu(r.menu);
  if (queue_.empty() || queue_.front()->kind != Kind::PopupMenu) {
    reportFailure(L"unexpected popup menu of " + describeWindow(r.owner) +
                  (queue_.empty() ? std::wstring(L" (nothing expected)") : L" (expected " + describe(*queue_.front()) + L")"));
    rec.expected = false;
    menus_.push_back(rec);
    return 0;
  }
  const PopupMenuExpectation e = queue_.front()->menu;
  queue_.pop_front();
  if (e.position_ >= 0 || !e.path_.empty()) {
    std::wstring why;
    rec.chosen = resolveChoice(r.menu, e.position_, e.path_, why);
    if (rec.chosen == 0) reportFailure(L"popup menu of " + describeWindow(r.owner) + L" " + why + L":\n" + rec.menu);
  }
  menus_.push_back(rec);
  return rec.chosen;
}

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

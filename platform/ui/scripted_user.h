// The scripted user: the person in front of the screen, for tests.
//
// It acts on controls addressed by dialog template number and control id (or on any window by
// handle) the way a device would: a click is WM_SETCURSOR, button down and up at the control's
// centre (the control takes the focus, the parent gets the notification); typing is WM_CHAR per
// character (after a select-all for `type`, at the caret for `typeAtCaret`; "\n" presses Enter);
// a key press sets Shift/Ctrl, sends key down (and its character) and key up to the focus; every
// input message goes through PreTranslateMessage first (ui::deliverInput). Acting on a control
// that is missing, hidden or disabled (itself or an ancestor) is reported as a failure and done
// nothing.
//
// Everything that blocks is answered from one expectation queue, in order:
//   user.expectDialog(9001).type(1000, L"Row A").click(IDOK);  // steps inside that dialog
//   user.expectMessageBox().answer(IDNO);                       // recorded in messageBoxes()
//   user.expectOpenFile().answer(L"c:\\data\\a.txt");           // or .cancel()
//   user.expectPopupMenu().choose(L"Copy");                     // or by position, a path, .cancel()
// A modal dialog runs the steps of its expectation one at a time whenever its loop is idle; a
// dialog opened from a step takes the next expectation, so nested dialogs are written in the order
// they open. A modal dialog or box that is not the next expectation, a modal dialog whose steps
// are used up while it still runs, and expectations left over at verify() (or destruction) are
// reported as failures with the caption and text involved; the dialog is cancelled (IDCANCEL) and
// the box gets its escape answer, so nothing can hang.
//
// Mouse tracking: a window that captures the mouse and reads it in its own loop (the rectangle
// tracker) takes the next scripted actions as its input, the way it takes them from a mouse: a
// `drag` presses the button at one point, moves to the other and releases it there, and the loop
// sees the moves and the release; separate mouseDown / mouseMove / mouseUp steps of a dialog reach
// such a loop too. A loop left without input is reported and cancelled.
//
// Constructing a ScriptedUser installs it as the modal driver; destroying it verifies and restores
// the previous driver.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/driver.h"
#include "platform/ui/export.h"
#include "platform/ui/window.h"

namespace ui {

// Modifier keys held during an action.
inline constexpr unsigned kNoModifiers = 0;
inline constexpr unsigned kShift = 1;
inline constexpr unsigned kCtrl = 2;

class ScriptedUser;

// The steps to take inside one modal dialog; controls by id (searched in the dialog and its pages).
class PLATUI_API Steps {
 public:
  Steps& click(int id);
  Steps& doubleClick(int id);
  Steps& rightClick(int id);
  Steps& type(int id, const std::wstring& text);
  Steps& typeAtCaret(int id, const std::wstring& text);
  Steps& choose(int id, int index);
  Steps& choose(int id, const std::wstring& itemText);
  Steps& doubleClickItem(int id, int index);
  Steps& setCheck(int id, int state);
  Steps& tick(int id) { return setCheck(id, BST_CHECKED); }
  Steps& untick(int id) { return setCheck(id, BST_UNCHECKED); }
  Steps& key(UINT vk, unsigned modifiers = kNoModifiers);  // to the focus
  Steps& keyOn(int id, UINT vk, unsigned modifiers = kNoModifiers);
  Steps& focus(int id);
  Steps& mouseDown(int id, POINT at, unsigned modifiers = kNoModifiers, bool right = false);
  Steps& mouseMove(int id, POINT at, unsigned modifiers = kNoModifiers);
  Steps& mouseUp(int id, POINT at, unsigned modifiers = kNoModifiers, bool right = false);
  // Button down at `from`, moves to `to`, button up there (control client coordinates).
  Steps& drag(int id, POINT from, POINT to, unsigned modifiers = kNoModifiers);
  Steps& resize(int width, int height);  // the dialog's window size
  Steps& close();                        // the dialog's close button
  Steps& advanceTime(std::int64_t ms);   // the virtual clock; due timers fire
  // Anything else (assertions, reading the dialog): called with the dialog's window.
  Steps& then(std::function<void(HWND dialog)> action);

 private:
  friend class ScriptedUser;
  using Action = std::function<void(ScriptedUser&, HWND dialog)>;
  Steps& add(Action a);
  std::vector<Action> actions_;
  std::size_t next_ = 0;
};

struct MessageBoxRecord {
  HWND owner = nullptr;
  std::wstring caption;
  std::wstring text;
  UINT icon = 0;     // MB_ICON... or 0
  UINT buttons = 0;  // MB_OK, MB_YESNO ...
  int answer = 0;
  bool expected = true;
};

struct FileDialogRecord {
  FileDialogRequest request;
  std::vector<std::wstring> answer;  // empty when cancelled
  bool expected = true;
};

struct PopupMenuRecord {
  HWND owner = nullptr;
  POINT at;
  std::wstring menu;  // ui::dumpMenu of the menu as it was shown
  UINT chosen = 0;    // 0: closed without a choice
  bool expected = true;
};

// Which entry of a popup menu to choose: by position (separators count), by its text (mnemonics
// and accelerator text ignored, case ignored), by a path of texts through submenus, or none.
class PLATUI_API PopupMenuExpectation {
 public:
  PopupMenuExpectation& choose(int position) {
    position_ = position;
    path_.clear();
    return *this;
  }
  PopupMenuExpectation& choose(const std::wstring& text) { return choosePath({text}); }
  // {"More", "Delete row"}: the entry "Delete row" of the submenu under "More".
  PopupMenuExpectation& choosePath(std::vector<std::wstring> path) {
    path_ = std::move(path);
    position_ = -1;
    return *this;
  }
  PopupMenuExpectation& cancel() {
    path_.clear();
    position_ = -1;
    return *this;
  }

 private:
  friend class ScriptedUser;
  int position_ = -1;
  std::vector<std::wstring> path_;
};

class PLATUI_API MessageBoxExpectation {
 public:
  // IDOK when not given.
  MessageBoxExpectation& answer(int result) {
    answer_ = result;
    return *this;
  }

 private:
  friend class ScriptedUser;
  int answer_ = IDOK;
};

class PLATUI_API FileDialogExpectation {
 public:
  FileDialogExpectation& answer(const std::wstring& path) {
    paths_ = {path};
    return *this;
  }
  FileDialogExpectation& answer(std::vector<std::wstring> paths) {
    paths_ = std::move(paths);
    return *this;
  }
  FileDialogExpectation& cancel() {
    paths_.clear();
    return *this;
  }

 private:
  friend class ScriptedUser;
  std::vector<std::wstring> paths_;
};

class PLATUI_API ScriptedUser : public ModalDriver {
 public:
  ScriptedUser();
  ~ScriptedUser() override;
  ScriptedUser(const ScriptedUser&) = delete;
  ScriptedUser& operator=(const ScriptedUser&) = delete;

  // --- expectations, answered in order ---
  Steps& expectDialog(int templateId);
  MessageBoxExpectation& expectMessageBox();
  FileDialogExpectation& expectOpenFile();   // single selection
  FileDialogExpectation& expectOpenFiles();  // multiple selection
  FileDialogExpectation& expectSaveFile();
  PopupMenuExpectation& expectPopupMenu();
  std::size_t pendingExpectations() const { return queue_.size(); }
  // Reports every expectation not met yet and forgets it.
  void verify();

  const std::vector<MessageBoxRecord>& messageBoxes() const { return boxes_; }
  const std::vector<FileDialogRecord>& fileDialogs() const { return files_; }
  const std::vector<PopupMenuRecord>& popupMenus() const { return menus_; }

  // --- the live windows ---
  // The newest window made from the template (null when none), and a control in it or its pages.
  HWND dialog(int templateId) const;
  HWND control(int templateId, int id) const;
  static HWND findControl(HWND dialog, int id);

  // --- actions now (on modeless dialogs, or from within steps) ---
  void click(int templateId, int id) { click(control(templateId, id)); }
  void doubleClick(int templateId, int id) { doubleClick(control(templateId, id)); }
  void type(int templateId, int id, const std::wstring& text) { type(control(templateId, id), text); }
  void typeAtCaret(int templateId, int id, const std::wstring& text) { typeAtCaret(control(templateId, id), text); }
  void choose(int templateId, int id, int index) { choose(control(templateId, id), index); }
  void choose(int templateId, int id, const std::wstring& itemText) { choose(control(templateId, id), itemText); }
  void setCheck(int templateId, int id, int state) { setCheck(control(templateId, id), state); }
  void keyOn(int templateId, int id, UINT vk, unsigned modifiers = kNoModifiers) {
    keyOn(control(templateId, id), vk, modifiers);
  }

  void click(HWND control, bool right = false);
  void doubleClick(HWND control);
  void type(HWND control, const std::wstring& text);
  void typeAtCaret(HWND control, const std::wstring& text);
  void choose(HWND control, int index, bool doubleClick = false);
  void choose(HWND control, const std::wstring& itemText);
  void setCheck(HWND control, int state);
  void key(UINT vk, unsigned modifiers = kNoModifiers);
  void keyOn(HWND control, UINT vk, unsigned modifiers = kNoModifiers);
  void focus(HWND control);
  void mouseDown(HWND window, POINT at, unsigned modifiers = kNoModifiers, bool right = false);
  void mouseMove(HWND window, POINT at, unsigned modifiers = kNoModifiers);
  void mouseUp(HWND window, POINT at, unsigned modifiers = kNoModifiers, bool right = false);
  void drag(HWND window, POINT from, POINT to, unsigned modifiers = kNoModifiers);
  void resize(HWND window, int width, int height);
  void close(HWND window);
  void advanceTime(std::int64_t ms);

  // --- ModalDriver ---
  bool beginModal(HWND dialog) override;
  bool step(HWND dialog) override;
  void endModal(HWND dialog) override;
  int messageBox(const MessageBoxRequest& request) override;
  bool fileDialog(const FileDialogRequest& request, std::vector<std::wstring>& paths) override;
  UINT popupMenu(const PopupMenuRequest& request) override;
  bool inputStep(HWND capture) override;

 private:
  enum class Kind { Dialog, MessageBox, OpenFile, OpenFiles, SaveFile, PopupMenu };
  struct Expectation {
    Kind kind;
    int templateId = 0;
    std::unique_ptr<Steps> steps;
    MessageBoxExpectation box;
    FileDialogExpectation file;
    PopupMenuExpectation menu;
  };
  Expectation& push(Kind kind);
  static std::wstring describe(const Expectation& e);
  bool usable(HWND control, const wchar_t* action) const;
  void mouseButton(HWND window, POINT at, unsigned modifiers, UINT message);
  void holdModifiers(unsigned modifiers);

  ModalDriver* previous_;
  std::deque<std::unique_ptr<Expectation>> queue_;
  std::map<HWND, std::unique_ptr<Steps>> running_;
  std::vector<MessageBoxRecord> boxes_;
  std::vector<FileDialogRecord> files_;
  std::vector<PopupMenuRecord> menus_;
  std::deque<std::function<void()>> pendingInput_;  // the rest of a drag, for a tracking loop
};

}  // namespace ui

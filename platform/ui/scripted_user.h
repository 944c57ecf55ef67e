// The scripted user: the person in front of the screen, for tests.
//
// Every action reaches the controls as the device events a person makes, through
// ui::deliverInput (PreTranslateMessage first, then dispatch): a click is WM_SETCURSOR, button
// down and up at the control's centre (the control takes the focus, the parent gets the
// notification; a static without SS_NOTIFY passes it to its parent); typing is WM_CHAR per
// character (after a select-all for `type`, at the caret for `typeAtCaret`; "\n" presses Enter);
// a key press sets Shift/Ctrl, sends key down (and its character) and key up to the focus.
// Choosing an item clicks it where it is: a combo box's drop button first, then the item in the
// dropped list; a list box's, tab control's or list view's item at its row or rectangle, after
// scrolling it into view as a person scrolls (LB_SETTOPINDEX, CB_SETTOPINDEX, LVM_ENSUREVISIBLE).
// `focus` clicks into an edit and presses Tab until anything else has the focus (a click there
// would act). Points of a dialog (clickAt, mouseDownAt ...) reach the window that
// ui::windowAtPoint finds there. Acting on a control that is missing, hidden or disabled (itself
// or an ancestor) is reported as a failure and does nothing. Each action records the test line
// that calls it (see FailureContext in driver.h).
//
// Everything that blocks is answered from one expectation queue, in order:
//   user.expectDialog(9001).type(1000, L"Row A").click(IDOK);   // steps inside that dialog (steps.h)
//   user.expectMessageBox().withText(L"Saved.").answer(IDOK);   // recorded in messageBoxes()
//   user.expectOpenFile().answer(L"c:\\data\\a.txt");            // or .cancel()
//   user.expectPopupMenu().choose(L"Copy");                      // or by position, a path, .cancel()
// A modal dialog runs the steps of its expectation one at a time whenever its loop is idle; a
// dialog opened from a step takes the next expectation, so nested dialogs are written in the order
// they open. A modal dialog or box that is not the next expectation, a modal dialog whose steps
// are used up while it still runs, a dialog that ends with steps not taken, and expectations left
// over at verify() (or destruction) are reported as failures with the caption, text and test
// line involved; the dialog is cancelled (IDCANCEL) and the box gets its escape answer, so nothing
// can hang. Modeless windows take steps at once: user.on(9002).click(IDOK).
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

#include "platform/ui/source_place.h"
#include "platform/ui/driver.h"
#include "platform/ui/expectations.h"
#include "platform/ui/export.h"
#include "platform/ui/steps.h"
#include "platform/ui/window.h"

namespace ui {

class PLATUI_API ScriptedUser : public ModalDriver {
 public:
  using Where = ui::SourcePlace;

  ScriptedUser();
  ~ScriptedUser() override;
  ScriptedUser(const ScriptedUser&) = delete;
  ScriptedUser& operator=(const ScriptedUser&) = delete;

  // --- expectations, answered in order ---
  Steps& expectDialog(int templateId, Where where = Where::current());
  MessageBoxExpectation& expectMessageBox(Where where = Where::current());
  FileDialogExpectation& expectOpenFile(Where where = Where::current());   // single selection
  FileDialogExpectation& expectOpenFiles(Where where = Where::current());  // multiple selection
  FileDialogExpectation& expectSaveFile(Where where = Where::current());
  PopupMenuExpectation& expectPopupMenu(Where where = Where::current());
  PickExpectation& expectPick(Where where = Where::current());
  std::size_t pendingExpectations() const { return queue_.size(); }
  // Reports every expectation not met yet and forgets it.
  void verify();

  const std::vector<MessageBoxRecord>& messageBoxes() const { return boxes_; }
  const std::vector<FileDialogRecord>& fileDialogs() const { return files_; }
  const std::vector<PopupMenuRecord>& popupMenus() const { return menus_; }
  const std::vector<PickRecord>& picks() const { return picks_; }

  // --- the live windows ---
  // The newest window made from the template (null when none), and a control in it or its pages.
  HWND dialog(int templateId) const;
  HWND control(int templateId, int id) const;
  static HWND findControl(HWND dialog, int id);
  // The focus is on the control or on a window inside it that stands for it (a combo box's edit
  // part, a grid's cells window), not on a control of a page inside it (a tab control's pages).
  static bool hasFocus(HWND control);

  // --- steps now, on the newest window of a template (modeless dialogs, pages) ---
  // user().on(IDD_FIND).type(IDC_TEXT, L"bolt").click(IDOK): the steps vocabulary, each step run
  // when it is added.
  Steps on(int templateId);
  void click(int templateId, int id, Where where = Where::current()) { on(templateId).click(id, where); }
  void doubleClick(int templateId, int id, Where where = Where::current()) { on(templateId).doubleClick(id, where); }
  void type(int templateId, int id, const std::wstring& text, Where where = Where::current()) {
    on(templateId).type(id, text, where);
  }
  void typeAtCaret(int templateId, int id, const std::wstring& text, Where where = Where::current()) {
    on(templateId).typeAtCaret(id, text, where);
  }
  void choose(int templateId, int id, int index, Where where = Where::current()) { on(templateId).choose(id, index, where); }
  void choose(int templateId, int id, const std::wstring& itemText, Where where = Where::current()) {
    on(templateId).choose(id, itemText, where);
  }
  void setCheck(int templateId, int id, int state, Where where = Where::current()) {
    on(templateId).setCheck(id, state, where);
  }
  void keyOn(int templateId, int id, UINT vk, unsigned modifiers = kNoModifiers, Where where = Where::current()) {
    on(templateId).keyOn(id, vk, modifiers, where);
  }

  // --- the device actions on windows (what steps and other layers' helpers use) ---
  void click(HWND control, bool right = false, Where where = Where::current());
  void doubleClick(HWND control, Where where = Where::current());
  void type(HWND control, const std::wstring& text, Where where = Where::current());
  void typeAtCaret(HWND control, const std::wstring& text, Where where = Where::current());
  void choose(HWND control, int index, bool doubleClick = false, Where where = Where::current());
  void choose(HWND control, const std::wstring& itemText, Where where = Where::current());
  void setCheck(HWND control, int state, Where where = Where::current());
  void key(UINT vk, unsigned modifiers = kNoModifiers, Where where = Where::current());
  void keyOn(HWND control, UINT vk, unsigned modifiers = kNoModifiers, Where where = Where::current());
  void focus(HWND control, Where where = Where::current());
  void mouseDown(HWND window, POINT at, unsigned modifiers = kNoModifiers, bool right = false, Where where = Where::current());
  void mouseMove(HWND window, POINT at, unsigned modifiers = kNoModifiers, Where where = Where::current());
  void mouseUp(HWND window, POINT at, unsigned modifiers = kNoModifiers, bool right = false, Where where = Where::current());
  void drag(HWND window, POINT from, POINT to, unsigned modifiers = kNoModifiers, Where where = Where::current());
  // At a point of `window`'s client area, to whatever window is under it there (windowAtPoint
  // from the top-level window); the window holding the capture gets it regardless.
  void clickAt(HWND window, POINT inClient, Where where = Where::current());
  void mouseDownAt(HWND window, POINT inClient, unsigned modifiers = kNoModifiers, bool right = false,
                   Where where = Where::current());
  void mouseMoveAt(HWND window, POINT inClient, unsigned modifiers = kNoModifiers, Where where = Where::current());
  void mouseUpAt(HWND window, POINT inClient, unsigned modifiers = kNoModifiers, bool right = false,
                 Where where = Where::current());
  void resize(HWND window, int width, int height, Where where = Where::current());
  void close(HWND window, Where where = Where::current());
  void advanceTime(std::int64_t ms);

  // --- ModalDriver ---
  bool beginModal(HWND dialog) override;
  bool step(HWND dialog) override;
  void endModal(HWND dialog) override;
  int messageBox(const MessageBoxRequest& request) override;
  bool fileDialog(const FileDialogRequest& request, std::vector<std::wstring>& paths) override;
  UINT popupMenu(const PopupMenuRequest& request) override;
  bool inputStep(HWND capture) override;
  bool pick(const PickRequest& request, std::wstring& answer) override;

 private:
  enum class Kind { Dialog, MessageBox, OpenFile, OpenFiles, SaveFile, PopupMenu, Pick };
  struct Expectation {
    Kind kind;
    Where where;
    int templateId = 0;
    std::unique_ptr<Steps> steps;
    MessageBoxExpectation box;
    FileDialogExpectation file;
    PopupMenuExpectation menu;
    PickExpectation pick;
  };
  struct Running {
    std::unique_ptr<Steps> steps;
    std::unique_ptr<FailureContext> context;  // failures of its loop name the expectation's line
  };
  Expectation& push(Kind kind, const Where& where);
  static std::wstring describe(const Expectation& e);
  // " (nothing expected)" or " (expected a message box from x.cpp:41)", for what came unexpected.
  std::wstring whatWasExpected() const;
  bool usable(HWND control, const wchar_t* action) const;
  void mouseButton(HWND window, POINT at, unsigned modifiers, UINT message);
  void mouseAt(HWND window, POINT inClient, unsigned modifiers, UINT message);
  void holdModifiers(unsigned modifiers);
  void doClick(HWND control, bool right);
  void doFocus(HWND control);
  void chooseIndex(HWND control, int index, bool doubleClick);
  bool openComboList(HWND combo);
  void clickComboItem(HWND combo, int index);

  ModalDriver* previous_;
  std::deque<std::unique_ptr<Expectation>> queue_;
  std::map<HWND, Running> running_;
  std::vector<MessageBoxRecord> boxes_;
  std::vector<FileDialogRecord> files_;
  std::vector<PopupMenuRecord> menus_;
  std::vector<PickRecord> picks_;
  std::deque<std::function<void()>> pendingInput_;  // the rest of a drag, for a tracking loop
};

}  // namespace ui

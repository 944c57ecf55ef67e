// The scripted person's vocabulary: what they do in a dialog and what they expect to see there.
//
// A Steps holds actions. Each runs with the scripted user and its scope, the window whose controls
// it addresses: the dialog, or after onPage(t) the newest page made from template t inside the
// dialog (pages of a tab dialog repeat control ids); onDialog() goes back. Controls are found by
// id in the scope and everything inside it. A Steps comes from ScriptedUser::expectDialog (the
// dialog's modal loop runs its steps one at a time) or from ScriptedUser::on (every step runs at
// once on the newest window of the template: modeless windows). Every action reaches the controls
// as the device events a person makes (ScriptedUser); none sets a control's state.
//
// Every method records the test line that calls it. A failure while a step runs begins with the
// step and that line: `step 3 of dialog 9001 (example_dialog_test.cpp:41): no control 4242`
// (`on dialog 9001 (...)` for steps run at once), and the GoogleTest glue reports it at that line.
//
// Expectations are steps that look: expectText, expectEnabled, expectVisible, expectFocus,
// expectChecked, expectSelection and expectDump report a mismatch as a failure naming what was
// expected and what was found. expectDump compares the scope's text dump (dump.h) with a golden
// file (golden_dump.h) in the folder `golden/` beside the test source that calls it.
//
// Other layers add their own actions with act(): a function of the user and the scope, usually
// made with controlAction(id, ...), which finds the control by id and reports when there is none:
//   .act(grid::testing::clickCell(IDC_GRID, 2, 3))
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/source_place.h"
#include "platform/ui/export.h"
#include "platform/ui/window.h"

namespace ui {

// Modifier keys held during an action.
inline constexpr unsigned kNoModifiers = 0;
inline constexpr unsigned kShift = 1;
inline constexpr unsigned kCtrl = 2;

class ScriptedUser;

class PLATUI_API Steps {
 public:
  // One step: called with the user and the scope (the dialog, or the page chosen by onPage).
  using Action = std::function<void(ScriptedUser& user, HWND scope)>;
  using Where = ui::SourcePlace;

  // --- acting on controls ---
  Steps& click(int id, Where where = Where::current());
  Steps& doubleClick(int id, Where where = Where::current());
  Steps& rightClick(int id, Where where = Where::current());
  // Clicks into the field, selects all of its text and types over it ("\n" presses Enter).
  Steps& type(int id, const std::wstring& text, Where where = Where::current());
  Steps& typeAtCaret(int id, const std::wstring& text, Where where = Where::current());
  // Clicks an item of a combo box (after opening its list), list box, tab control or list view.
  Steps& choose(int id, int index, Where where = Where::current());
  Steps& choose(int id, const std::wstring& itemText, Where where = Where::current());
  Steps& doubleClickItem(int id, int index, Where where = Where::current());
  // Clicks a check box until it shows `state` (a person can only click).
  Steps& setCheck(int id, int state, Where where = Where::current());
  Steps& tick(int id, Where where = Where::current()) { return setCheck(id, BST_CHECKED, where); }
  Steps& untick(int id, Where where = Where::current()) { return setCheck(id, BST_UNCHECKED, where); }
  Steps& key(UINT vk, unsigned modifiers = kNoModifiers, Where where = Where::current());  // to the focus
  Steps& keyOn(int id, UINT vk, unsigned modifiers = kNoModifiers, Where where = Where::current());
  // Takes the focus as a person does: a click into an edit, Tab to anything else.
  Steps& focus(int id, Where where = Where::current());
  // The mouse on a control, in its client coordinates.
  Steps& mouseDown(int id, POINT at, unsigned modifiers = kNoModifiers, bool right = false, Where where = Where::current());
  Steps& mouseMove(int id, POINT at, unsigned modifiers = kNoModifiers, Where where = Where::current());
  Steps& mouseUp(int id, POINT at, unsigned modifiers = kNoModifiers, bool right = false, Where where = Where::current());
  // Button down at `from`, moves to `to`, button up there (control client coordinates).
  Steps& drag(int id, POINT from, POINT to, unsigned modifiers = kNoModifiers, Where where = Where::current());
  // The mouse at a point of the scope's client area, reaching whatever window is there
  // (ui::windowAtPoint): a disabled control or a static without SS_NOTIFY lets it through.
  Steps& clickAt(POINT at, Where where = Where::current());
  Steps& mouseDownAt(POINT at, unsigned modifiers = kNoModifiers, bool right = false, Where where = Where::current());
  Steps& mouseMoveAt(POINT at, unsigned modifiers = kNoModifiers, Where where = Where::current());
  Steps& mouseUpAt(POINT at, unsigned modifiers = kNoModifiers, bool right = false, Where where = Where::current());
  Steps& resize(int width, int height, Where where = Where::current());  // the dialog's window size
  Steps& close(Where where = Where::current());                          // the dialog's close button
  Steps& advanceTime(std::int64_t ms, Where where = Where::current());   // the virtual clock; due timers fire
  // Anything else (reading the dialog, assertions): called with the scope.
  Steps& then(std::function<void(HWND scope)> action, Where where = Where::current());
  // An action supplied by a control's layer (see controlAction).
  Steps& act(Action action, Where where = Where::current());

  // --- the scope of the steps that follow ---
  Steps& onPage(int pageTemplateId);
  Steps& onDialog() { return onPage(0); }

  // --- expectations ---
  Steps& expectText(int id, const std::wstring& text, Where where = Where::current());
  Steps& expectEnabled(int id, bool enabled = true, Where where = Where::current());
  Steps& expectVisible(int id, bool visible = true, Where where = Where::current());
  Steps& expectFocus(int id, Where where = Where::current());  // the control or a window inside it
  Steps& expectChecked(int id, int state = BST_CHECKED, Where where = Where::current());
  // The selected item of a combo box, list box, tab control or list view (-1: none).
  Steps& expectSelection(int id, int index, Where where = Where::current());
  // The scope's text dump against `golden/<name>` beside the calling test source.
  Steps& expectDump(const std::wstring& goldenName, Where where = Where::current());

 private:
  friend class ScriptedUser;
  struct Step {
    Action action;
    int page = 0;
    Where where;
  };
  Steps(std::wstring name, ScriptedUser* immediate, int templateId);
  Steps& add(Action action, const Where& where);
  void run(ScriptedUser& user, HWND dialog, const Step& step, std::size_t number) const;

  std::wstring name_;                  // "dialog 9001", for messages
  ScriptedUser* immediate_ = nullptr;  // steps run at once on the newest window of templateId_
  int templateId_ = 0;
  int page_ = 0;                       // the page template the next steps address (0: the dialog)
  std::vector<Step> steps_;
  std::size_t next_ = 0;
};

// An action on control `id` of the scope; a scope without that control is reported.
PLATUI_API Steps::Action controlAction(int id, std::function<void(ScriptedUser& user, HWND control)> action);

}  // namespace ui

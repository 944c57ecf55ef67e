/*
 * Runs a dialog's script one step at a time. When immediate_ is null, add queues each step in
 * steps_ for the modal driver to run later through run. Otherwise add runs the step at once on the
 * newest window of the template, which is how ScriptedUser::on works. Every step gets the user and
 * a scope window: the dialog, or, after onPage, the newest page of that template inside it.
 * Control steps look up their control by id in that scope when they run, and expectation steps
 * report any difference they find, each under a FailureContext naming the step's test line.
 */
#include "platform/ui/steps.h"

#include "platform/ui/controls.h"
#include "platform/ui/driver.h"
#include "platform/ui/dump.h"
#include "platform/ui/golden_dump.h"
#include "platform/ui/listview.h"
#include "platform/ui/scripted_user.h"

namespace ui {
namespace {

// "Edit 1000": a control named without its text, for messages that show the text apart.
std::wstring controlName(HWND h) { return className(h) + L" " + std::to_wstring(GetDlgCtrlID(h)); }

std::wstring textOf(HWND h) {
  std::wstring t;
  CWnd::FromHandle(h)->GetWindowText(t);
  return t;
}

// The newest window made from `templateId` inside `dialog` (itself included); null when none.
HWND newestInside(HWND dialog, int templateId) {
  // Depth-first walk over the whole child tree, starting with the dialog itself. A match is kept
  // when its handle value is greater than the one kept so far; best starts as null, so the first
  // match always wins.
  HWND best = nullptr;
  std::vector<HWND> todo{dialog};
  while (!todo.empty()) {
    const HWND h = todo.back();
    todo.pop_back();
    if (templateIdOf(h) == templateId && reinterpret_cast<std::uintptr_t>(h) > reinterpret_cast<std::uintptr_t>(best)) best = h;
    for (HWND c : childWindows(h)) todo.push_back(c);
  }
  return best;
}

// An item's text through the box's messages: the object attached to the window may be any CWnd.
std::wstring itemText(HWND h, UINT lengthMessage, UINT textMessage, int index) {
  // A negative length is the box's error result, such as an index past the end, and gives an empty
  // text.
  const LRESULT length = SendMessageW(h, lengthMessage, static_cast<WPARAM>(index), 0);
  if (length < 0) return {};
  // One extra character leaves room for the terminating null that the text message writes; the
  // resize then drops it. For example, a length of 5 gives a buffer of 6 that is cut back to 5.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(h, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// The selected item of a list-like control and its text; false for other controls.
bool selectionOf(HWND h, int& index, std::wstring& text) {
  text.clear();
  if (isClass(h, L"ComboBox")) {
    // -1 means nothing is selected, and then the text stays empty.
    index = static_cast<int>(SendMessageW(h, CB_GETCURSEL, 0, 0));
    if (index >= 0) text = itemText(h, CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
    return true;
  }
  if (isClass(h, L"ListBox")) {
    index = static_cast<int>(SendMessageW(h, LB_GETCURSEL, 0, 0));
    if (index >= 0) text = itemText(h, LB_GETTEXTLEN, LB_GETTEXT, index);
    return true;
  }
  if (isClass(h, L"SysTabControl32")) {
    // Tab controls and list views report only an index; their text stays empty.
    index = static_cast<int>(SendMessageW(h, TCM_GETCURSEL, 0, 0));
    return true;
  }
  if (isClass(h, L"SysListView32")) {
    // Starting from -1 searches from the first item, so this is the lowest selected index, or -1
    // when none is selected.
    index = static_cast<int>(SendMessageW(h, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    return true;
  }
  return false;
}

// The dialog a scope belongs to: the scope itself, or the top-level window of a page.
HWND dialogOf(HWND scope) {
  HWND h = scope;
  while ((GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD) != 0 && GetParent(h) != nullptr) h = GetParent(h);
  return h;
}

std::wstring describeSelection(int index, const std::wstring& text) {
  // For example, 2 and "Red" give 2 ("Red"), while -1 with no text gives just -1.
  return std::to_wstring(index) + (text.empty() ? std::wstring() : L" (\"" + text + L"\")");
}

}  // namespace

// The control is looked up when the step runs, not when it is added, so a control created by an
// earlier step is found.
Steps::Action controlAction(int id, std::function<void(ScriptedUser& user, HWND control)> action) {
  return [id, action = std::move(action)](ScriptedUser& u, HWND scope) {
    const HWND c = ScriptedUser::findControl(scope, id);
    if (c == nullptr) {
      reportFailure(L"no control " + std::to_wstring(id) + L" in " + describeWindow(scope));
      return;
    }
    action(u, c);
  };
}

Steps::Steps(std::wstring name, ScriptedUser* immediate, int templateId)
    : name_(std::move(name)), immediate_(immediate), templateId_(templateId) {}

Steps& Steps::add(Action action, const Where& where) {
  // The page is captured now, so onPage affects only the steps added after it.
  Step step{std::move(action), page_, where};
  if (immediate_ == nullptr) {
    steps_.push_back(std::move(step));
    return *this;
  }
  // Steps of `on`: run now on the newest window of the template.
  const HWND dialog = immediate_->dialog(templateId_);
  if (dialog == nullptr) {
    FailureContext context(L"on " + name_, where);
    reportFailure(L"no dialog " + std::to_wstring(templateId_) + L" is open");
    return *this;
  }
  // Number 0 marks an immediate step in the failure context's label.
  run(*immediate_, dialog, step, 0);
  return *this;
}

void Steps::run(ScriptedUser& user, HWND dialog, const Step& step, std::size_t number) const {
  // For example, queued step 3 of a dialog named X is labelled "step 3 of X", and an immediate one
  // is labelled "on X".
  FailureContext context(number == 0 ? L"on " + name_ : L"step " + std::to_wstring(number) + L" of " + name_, step.where);
  HWND scope = dialog;
  if (step.page != 0) {
    // A missing page fails this step only; the action does not run.
    scope = newestInside(dialog, step.page);
    if (scope == nullptr) {
      reportFailure(L"no page " + std::to_wstring(step.page) + L" in " + describeWindow(dialog));
      return;
    }
  }
  step.action(user, scope);
}

Steps& Steps::onPage(int pageTemplateId) {
  // Stays in effect for every later step until it is called again; 0 goes back to the dialog
  // itself.
  page_ = pageTemplateId;
  return *this;
}

Steps& Steps::act(Action action, Where where) { return add(std::move(action), where); }

Steps& Steps::then(std::function<void(HWND scope)> action, Where where) {
  // The wrapper drops the user, so the callback sees only the scope.
  return add([action = std::move(action)](ScriptedUser&, HWND scope) { action(scope); }, where);
}

// --- acting on controls ---

#define UI_ON_CONTROL(call) add(controlAction(id, [=](ScriptedUser& u, HWND c) { call; }), where)

// The macro captures id, where and the step's arguments by copy, because a queued step runs after
// this call has returned.
Steps& Steps::click(int id, Where where) { return UI_ON_CONTROL(u.click(c)); }
Steps& Steps::doubleClick(int id, Where where) { return UI_ON_CONTROL(u.doubleClick(c)); }
Steps& Steps::rightClick(int id, Where where) { return UI_ON_CONTROL(u.click(c, true)); }
Steps& Steps::type(int id, const std::wstring& text, Where where) { return UI_ON_CONTROL(u.type(c, text)); }
Steps& Steps::typeAtCaret(int id, const std::wstring& text, Where where) { return UI_ON_CONTROL(u.typeAtCaret(c, text)); }
Steps& Steps::choose(int id, int index, Where where) { return UI_ON_CONTROL(u.choose(c, index)); }
Steps& Steps::choose(int id, const std::wstring& itemText, Where where) { return UI_ON_CONTROL(u.choose(c, itemText)); }
Steps& Steps::doubleClickItem(int id, int index, Where where) { return UI_ON_CONTROL(u.choose(c, index, true)); }
Steps& Steps::setCheck(int id, int state, Where where) { return UI_ON_CONTROL(u.setCheck(c, state)); }
Steps& Steps::keyOn(int id, UINT vk, unsigned modifiers, Where where) { return UI_ON_CONTROL(u.keyOn(c, vk, modifiers)); }
Steps& Steps::focus(int id, Where where) { return UI_ON_CONTROL(u.focus(c)); }
Steps& Steps::mouseDown(int id, POINT at, unsigned modifiers, bool right, Where where) {
  return UI_ON_CONTROL(u.mouseDown(c, at, modifiers, right));
}
Steps& Steps::mouseMove(int id, POINT at, unsigned modifiers, Where where) { return UI_ON_CONTROL(u.mouseMove(c, at, modifiers)); }
Steps& Steps::mouseUp(int id, POINT at, unsigned modifiers, bool right, Where where) {
  return UI_ON_CONTROL(u.mouseUp(c, at, modifiers, right));
}
Steps& Steps::drag(int id, POINT from, POINT to, unsigned modifiers, Where where) {
  return UI_ON_CONTROL(u.drag(c, from, to, modifiers));
}

Steps& Steps::key(UINT vk, unsigned modifiers, Where where) {
  // The scope is ignored: the key goes to whichever window has the focus when the step runs.
  return add([=](ScriptedUser& u, HWND) { u.key(vk, modifiers); }, where);
}
Steps& Steps::clickAt(POINT at, Where where) {
  // The point is in the scope's client area, which is the page's area when a page is selected.
  return add([=](ScriptedUser& u, HWND scope) { u.clickAt(scope, at); }, where);
}
Steps& Steps::mouseDownAt(POINT at, unsigned modifiers, bool right, Where where) {
  return add([=](ScriptedUser& u, HWND scope) { u.mouseDownAt(scope, at, modifiers, right); }, where);
}
Steps& Steps::mouseMoveAt(POINT at, unsigned modifiers, Where where) {
  return add([=](ScriptedUser& u, HWND scope) { u.mouseMoveAt(scope, at, modifiers); }, where);
}
Steps& Steps::mouseUpAt(POINT at, unsigned modifiers, bool right, Where where) {
  return add([=](ScriptedUser& u, HWND scope) { u.mouseUpAt(scope, at, modifiers, right); }, where);
}
Steps& Steps::resize(int width, int height, Where where) {
  // dialogOf lifts a page scope to its top-level dialog, so a page step resizes the whole dialog.
  return add([=](ScriptedUser& u, HWND scope) { u.resize(dialogOf(scope), width, height); }, where);
}
Steps& Steps::close(Where where) {
  // The close goes to the top-level dialog, even when the step runs on a page.
  return add([](ScriptedUser& u, HWND scope) { u.close(dialogOf(scope)); }, where);
}
Steps& Steps::advanceTime(std::int64_t ms, Where where) {
  return add([=](ScriptedUser& u, HWND) { u.advanceTime(ms); }, where);
}

// --- expectations ---

Steps& Steps::expectText(int id, const std::wstring& text, Where where) {
  // The comparison is exact, including case and whitespace.
  return add(controlAction(id, [=](ScriptedUser&, HWND c) {
    const std::wstring actual = textOf(c);
    if (actual != text) {
      reportFailure(L"expected text \"" + text + L"\" in " + controlName(c) + L", found \"" + actual + L"\"");
    }
  }), where);
}

Steps& Steps::expectEnabled(int id, bool enabled, Where where) {
  return add(controlAction(id, [=](ScriptedUser&, HWND c) {
    const bool actual = IsWindowEnabled(c) != FALSE;
    if (actual != enabled) {
      reportFailure(L"expected " + controlName(c) + (enabled ? L" enabled" : L" disabled") + L", found it " +
                    (actual ? L"enabled" : L"disabled"));
    }
  }), where);
}

Steps& Steps::expectVisible(int id, bool visible, Where where) {
  return add(controlAction(id, [=](ScriptedUser&, HWND c) {
    const bool actual = IsWindowVisible(c) != FALSE;
    if (actual != visible) {
      reportFailure(L"expected " + controlName(c) + (visible ? L" visible" : L" hidden") + L", found it " +
                    (actual ? L"visible" : L"hidden"));
    }
  }), where);
}

Steps& Steps::expectFocus(int id, Where where) {
  return add(controlAction(id, [=](ScriptedUser&, HWND c) {
    // The focus is read only to name it in the message; hasFocus also accepts a window inside the
    // control that stands for it.
    const HWND focus = GetFocus();
    if (!ScriptedUser::hasFocus(c)) {
      reportFailure(L"expected the focus in " + controlName(c) + L", found it " +
                    (focus == nullptr ? std::wstring(L"nowhere") : L"in " + describeWindow(focus)));
    }
  }), where);
}

Steps& Steps::expectChecked(int id, int state, Where where) {
  return add(controlAction(id, [=](ScriptedUser&, HWND c) {
    // BM_GETCHECK gives 0, 1 or 2 for unchecked, checked and indeterminate, and that number is
    // compared directly with state.
    const int actual = static_cast<int>(SendMessageW(c, BM_GETCHECK, 0, 0));
    if (actual != state) {
      reportFailure(L"expected " + controlName(c) + L" check=" + std::to_wstring(state) + L", found check=" +
                    std::to_wstring(actual));
    }
  }), where);
}

Steps& Steps::expectSelection(int id, int index, Where where) {
  return add(controlAction(id, [=](ScriptedUser&, HWND c) {
    int actual = -1;
    std::wstring text;
    // A control without item selection, such as an edit, is a failure of its own and not a
    // mismatch.
    if (!selectionOf(c, actual, text)) {
      reportFailure(describeWindow(c) + L" has no item selection");
      return;
    }
    // Only the index decides the result; the item text appears only in the failure message.
    if (actual != index) {
      reportFailure(L"expected selection " + std::to_wstring(index) + L" in " + controlName(c) + L", found " +
                    describeSelection(actual, text));
    }
  }), where);
}

Steps& Steps::expectDump(const std::wstring& goldenName, Where where) {
  return add(
      [goldenName, where](ScriptedUser&, HWND scope) {
        // The whole window tree under the scope is compared, and the test's file name is passed
        // along with the golden name; an empty difference means they match.
        const std::wstring difference = compareWithGoldenDump(dumpWindowTree(scope), where.file_name(), goldenName);
        if (!difference.empty()) reportFailure(difference);
      },
      where);
}

#undef UI_ON_CONTROL

}  // namespace ui

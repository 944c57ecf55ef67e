/*
 * Turns a parsed script into expectations on a ui::ScriptedUser. queueScript walks the items in
 * order: a dialog item gets its steps queued by queueSteps, while message boxes, popup menus,
 * picks and file dialogs get their answer or cancel on the spot. queueSteps wraps each step in a
 * closure that runs later with the open dialog's window and sets run.line to the step's script
 * line meanwhile. Controls are looked up at run time by stepControl, inside the page a Page step
 * last named, and lookup failures go to ui::reportFailure.
 */
#include "host/script_user.h"

#include <cstdint>
#include <filesystem>
#include <functional>

#include "platform/grid/window/testing/grid_user.h"
#include "platform/ui/dump.h"
#include "platform/ui/listview.h"
#include "platform/ui/render/render.h"
#include "platform/win/path.h"
#include "platform/win/text.h"

namespace host {

// The script's modifier bits must equal the user's, because s.modifiers is passed unchanged to the
// key, drag and mouse calls.
static_assert(kScriptShift == ui::kShift && kScriptCtrl == ui::kCtrl, "the script's modifier bits are the user's");

namespace {

// Searches every descendant depth-first and keeps the largest handle among windows of the template
// id; newest stays as passed in when none matches.
void collectPages(HWND h, int templateId, HWND& newest) {
  for (HWND c : ui::childWindows(h)) {
    // Handles grow with creation: the newest is the largest.
    if (ui::templateIdOf(c) == templateId &&
        (newest == nullptr || reinterpret_cast<std::uintptr_t>(c) > reinterpret_cast<std::uintptr_t>(newest))) {
      newest = c;
    }
    collectPages(c, templateId, newest);
  }
}

POINT pointOf(const ScriptPoint& p) { return POINT{p.x, p.y}; }

// One step: its line stands in run.line while it runs (nested dialogs' steps restore it).
void addStep(ui::Steps& steps, ScriptRun& run, int line, std::function<void(HWND dialog)> action) {
  // run is captured by reference and must outlive the queued steps, which run later, once the
  // expected dialog is open.
  steps.then([&run, line, action = std::move(action)](HWND dialog) {
    const int outer = run.line;
    run.line = line;
    action(dialog);
    run.line = outer;
  });
}

void addControlStep(ui::Steps& steps, ScriptRun& run, int line, int page, int id,
                    std::function<void(HWND control)> action) {
  addStep(steps, run, line, [page, id, action = std::move(action)](HWND dialog) {
    // When the control is missing, stepControl has already reported it and the action is skipped.
    if (HWND control = stepControl(dialog, page, id)) action(control);
  });
}

// Double-clicks an item of a list box or list view, by index or by its text (case ignored).
void doubleClickItem(ui::ScriptedUser& user, HWND control, int index, const std::wstring& text) {
  if (index < 0) {
    // ListBox: LB_FINDSTRINGEXACT with -1 searches the whole list from the start and ignores case.
    if (ui::className(control) == L"ListBox") {
      index = static_cast<int>(SendMessageW(control, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(text.c_str())));
    } else if (ui::className(control) == L"SysListView32") {
      auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(control));
      // List view: the first item whose first-column text matches when both are lowercased.
      for (int i = 0; i < list->GetItemCount() && index < 0; ++i) {
        if (win::toLower(list->GetItemText(i, 0)) == win::toLower(text)) index = i;
      }
    }
    // Reached with -1 when the text matched nothing or the control is of neither class.
    if (index < 0) {
      ui::reportFailure(L"no item \"" + text + L"\" to double-click in " + ui::describeWindow(control));
      return;
    }
  }
  user.choose(control, index, true);
}

void cellStep(ui::ScriptedUser& user, HWND grid, const ScriptStep& s) {
  if (grid::sheetOf(grid) == nullptr) {
    ui::reportFailure(ui::describeWindow(grid) + L" is not a grid");
    return;
  }
  switch (s.cellAction) {
    case CellAction::Click: grid::testing::clickCell(user, grid, s.col, s.row); break;
    case CellAction::DoubleClick: grid::testing::doubleClickCell(user, grid, s.col, s.row); break;
    case CellAction::RightClick: grid::testing::rightClickCell(user, grid, s.col, s.row); break;
    case CellAction::Type: grid::testing::typeIntoCell(user, grid, s.col, s.row, s.text); break;
    case CellAction::Tick: grid::testing::tickCheckCell(user, grid, s.col, s.row, true); break;
    case CellAction::Untick: grid::testing::tickCheckCell(user, grid, s.col, s.row, false); break;
    case CellAction::Choose: grid::testing::chooseComboItem(user, grid, s.col, s.row, s.text); break;
  }
}

void queueSteps(ui::ScriptedUser& user, ui::Steps& steps, const std::vector<ScriptStep>& script, ScriptRun& run) {
  ui::ScriptedUser* u = &user;
  // Starts at 0, the dialog itself, for each dialog's script; a Page step changes it for every
  // control step after it.
  int page = 0;
  for (const ScriptStep& s : script) {
    const int line = s.line;
    auto onControl = [&](std::function<void(HWND control)> action) {
      // page is passed by value, so each step keeps the page in force when it was queued, not the
      // last one set.
      addControlStep(steps, run, line, page, s.id, std::move(action));
    };
    switch (s.kind) {
      case StepKind::Click: onControl([u](HWND c) { u->click(c); }); break;
      case StepKind::DoubleClick:
        // An index or a text double-clicks one item; without either, the control itself is
        // double-clicked.
        if (s.index >= 0 || !s.text.empty()) {
          onControl([u, index = s.index, text = s.text](HWND c) { doubleClickItem(*u, c, index, text); });
        } else {
          onControl([u](HWND c) { u->doubleClick(c); });
        }
        break;
      case StepKind::RightClick: onControl([u](HWND c) { u->click(c, true); }); break;
      case StepKind::Type: onControl([u, text = s.text](HWND c) { u->type(c, text); }); break;
      case StepKind::Choose:
        // A non-negative index chooses by position, otherwise by text.
        if (s.index >= 0) {
          onControl([u, index = s.index](HWND c) { u->choose(c, index); });
        } else {
          onControl([u, text = s.text](HWND c) { u->choose(c, text); });
        }
        break;
      case StepKind::Tick: onControl([u](HWND c) { u->setCheck(c, BST_CHECKED); }); break;
      case StepKind::Untick: onControl([u](HWND c) { u->setCheck(c, BST_UNCHECKED); }); break;
      case StepKind::Key:
        // Not tied to a control: no page or id lookup.
        addStep(steps, run, line, [u, vk = s.vk, mods = s.modifiers](HWND) { u->key(vk, mods); });
        break;
      case StepKind::Drag:
        onControl([u, from = pointOf(s.from), to = pointOf(s.to), mods = s.modifiers](HWND c) {
          u->drag(c, from, to, mods);
        });
        break;
      case StepKind::MouseDown:
        onControl([u, at = pointOf(s.from), mods = s.modifiers, right = s.right](HWND c) {
          u->mouseDown(c, at, mods, right);
        });
        break;
      case StepKind::MouseMove:
        onControl([u, at = pointOf(s.from), mods = s.modifiers](HWND c) { u->mouseMove(c, at, mods); });
        break;
      case StepKind::MouseUp:
        onControl(
            [u, at = pointOf(s.from), mods = s.modifiers, right = s.right](HWND c) { u->mouseUp(c, at, mods, right); });
        break;
      case StepKind::MouseDownAt:
        // The *At steps aim at a point of the dialog window itself, with no control lookup.
        addStep(steps, run, line, [u, at = pointOf(s.from), mods = s.modifiers, right = s.right](HWND dialog) {
          u->mouseDownAt(dialog, at, mods, right);
        });
        break;
      case StepKind::MouseMoveAt:
        addStep(steps, run, line,
                [u, at = pointOf(s.from), mods = s.modifiers](HWND dialog) { u->mouseMoveAt(dialog, at, mods); });
        break;
      case StepKind::MouseUpAt:
        addStep(steps, run, line, [u, at = pointOf(s.from), mods = s.modifiers, right = s.right](HWND dialog) {
          u->mouseUpAt(dialog, at, mods, right);
        });
        break;
      // The whole step is copied, since cellStep needs its cell action, column, row and text.
      case StepKind::Cell: onControl([u, s](HWND c) { cellStep(*u, c, s); }); break;
      case StepKind::Page:
        // Addressing by page happens in stepControl, step by step; the page step itself does nothing.
        page = s.id;
        break;
      case StepKind::Resize:
        addStep(steps, run, line, [u, w = s.width, h = s.height](HWND dialog) { u->resize(dialog, w, h); });
        break;
      case StepKind::Wait: addStep(steps, run, line, [u, ms = s.ms](HWND) { u->advanceTime(ms); }); break;
      case StepKind::Close: addStep(steps, run, line, [u](HWND dialog) { u->close(dialog); }); break;
      case StepKind::Dump:
        // run.dumps is checked when the step runs, not when it is queued.
        addStep(steps, run, line, [&run](HWND dialog) {
          if (run.dumps != nullptr) *run.dumps << win::toUtf8(ui::dumpWindowTree(dialog)) << std::flush;
        });
        break;
      case StepKind::Snapshot:
        addStep(steps, run, line, [file = s.text](HWND dialog) {
          // The file goes through scriptPath when the step runs, so a relative name is resolved
          // against the working directory of that moment.
          if (!ui::render::renderWindowToPng(dialog, scriptPath(file))) {
            ui::reportFailure(L"cannot write the picture " + file);
          }
        });
        break;
    }
  }
}

}  // namespace

HWND stepControl(HWND dialog, int page, int id) {
  HWND root = dialog;
  // Page 0 means the dialog itself; any other page is the newest descendant with that template id.
  if (page != 0) {
    root = nullptr;
    collectPages(dialog, page, root);
    if (root == nullptr) {
      ui::reportFailure(L"no page " + std::to_wstring(page) + L" in " + ui::describeWindow(dialog));
      return nullptr;
    }
  }
  HWND control = ui::ScriptedUser::findControl(root, id);
  if (control == nullptr) ui::reportFailure(L"no control " + std::to_wstring(id) + L" in " + ui::describeWindow(root));
  return control;
}

std::wstring scriptPath(const std::wstring& path) {
  // Windows forms stay as given: a drive letter such as C:\out.png, or a path starting with two
  // backslashes; an empty path too. Any other is made absolute from the working directory and
  // converted with fromHost, so out.png in /tmp becomes /tmp/out.png first.
  const bool windows = (path.size() >= 2 && path[1] == L':') || path.rfind(L"\\\\", 0) == 0;
  if (windows || path.empty()) return path;
  std::error_code ec;
  return win::fromHost(std::filesystem::absolute(std::filesystem::path(win::toUtf8(path)), ec));
}

void queueScript(ui::ScriptedUser& user, const std::vector<ScriptItem>& items, ScriptRun& run) {
  for (const ScriptItem& item : items) {
    switch (item.kind) {
      // Expectations are registered in script order; each dialog item's steps attach to the Steps
      // its expectDialog returns.
      case ItemKind::Dialog: queueSteps(user, user.expectDialog(item.templateId), item.steps, run); break;
      case ItemKind::MessageBox: user.expectMessageBox().answer(item.answer); break;
      case ItemKind::PopupMenu:
        // A non-negative position chooses by position, no texts cancels, and otherwise the texts
        // go to choosePath as the path.
        if (item.position >= 0) {
          user.expectPopupMenu().choose(item.position);
        } else if (item.texts.empty()) {
          user.expectPopupMenu().cancel();
        } else {
          user.expectPopupMenu().choosePath(item.texts);
        }
        break;
      case ItemKind::Pick:
        if (item.texts.empty()) {
          user.expectPick().cancel();
        } else {
          // Only the first text is used as the answer.
          user.expectPick().answer(item.texts.front());
        }
        break;
      case ItemKind::OpenFile:
      case ItemKind::OpenFiles:
      case ItemKind::SaveFile: {
        ui::FileDialogExpectation& e = item.kind == ItemKind::OpenFile    ? user.expectOpenFile()
                                       : item.kind == ItemKind::OpenFiles ? user.expectOpenFiles()
                                                                          : user.expectSaveFile();
        std::vector<std::wstring> paths;
        // Every path goes through scriptPath first; an empty list cancels the file dialog.
        for (const std::wstring& p : item.texts) paths.push_back(scriptPath(p));
        if (paths.empty()) {
          e.cancel();
        } else {
          e.answer(std::move(paths));
        }
        break;
      }
    }
  }
}

}  // namespace host

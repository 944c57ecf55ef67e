// Test helpers for grids driven by the scripted user, header only.
//
// A test names a cell; the helper finds the cell's point (the centre of its shown part) and acts
// there through the scripted user, the way a device does: the mouse messages go to the cells
// window under the point, keys and characters to the focus. Nothing here calls the grid's
// handlers. A cell that is not shown is reported as a failure (ui::reportFailure) and nothing
// is done.
//
// Each helper comes in two forms. As a step of a dialog, it names the grid by its control id (found
// in the dialog, or the page chosen with onPage) and is added with act():
//   user().expectDialog(IDD_TABLE)
//       .act(grid::testing::clickCell(IDC_GRID, 2, 3))
//       .act(grid::testing::typeIntoCell(IDC_GRID, 2, 3, L"12.5\n"))  // "\n" presses Enter
//       .act(grid::testing::tickCheckCell(IDC_GRID, 1, 4))
//       .click(IDOK);
// At once, on a grid window at hand (a modeless window):
//   grid::testing::clickCell(user(), grid, 2, 3);
// Either way a failure names the test line that asked for the action.
#pragma once

#include <algorithm>
#include <string>

#include "platform/ui/source_place.h"
#include "platform/grid/window/grid_window.h"
#include "platform/ui/driver.h"
#include "platform/ui/scripted_user.h"

namespace grid::testing {

using Where = ui::SourcePlace;

// The centre of the shown part of a cell in the grid's client coordinates; false (reported)
// when the cell is not shown.
inline bool cellPoint(HWND grid, int col, int row, POINT& out) {
  RECT rc;
  RECT client;
  GetClientRect(grid, &client);
  if (!cellRect(grid, col, row, rc)) {
    ui::reportFailure(L"cell (" + std::to_wstring(col) + L", " + std::to_wstring(row) + L") of " +
                      ui::describeWindow(grid) + L" is not shown");
    return false;
  }
  const LONG left = std::max(rc.left, client.left), right = std::min(rc.right, client.right);
  const LONG top = std::max(rc.top, client.top), bottom = std::min(rc.bottom, client.bottom);
  if (left >= right || top >= bottom) {
    ui::reportFailure(L"cell (" + std::to_wstring(col) + L", " + std::to_wstring(row) + L") of " +
                      ui::describeWindow(grid) + L" is not shown");
    return false;
  }
  out = POINT{(left + right - 1) / 2, (top + bottom - 1) / 2};
  return true;
}

// The window a device delivers mouse input to over the grid: its cells window.
inline HWND mouseTarget(HWND grid) {
  const HWND cells = cellsWindowOf(grid);
  return cells != nullptr ? cells : grid;
}

// --- at once, on a grid window ---

inline void clickCell(ui::ScriptedUser& user, HWND grid, int col, int row, unsigned modifiers = ui::kNoModifiers,
                      Where where = Where::current()) {
  ui::CalledFrom here(where);
  POINT pt;
  if (!cellPoint(grid, col, row, pt)) return;
  user.mouseDown(mouseTarget(grid), pt, modifiers);
  if (IsWindow(grid)) user.mouseUp(mouseTarget(grid), pt, modifiers);
}

inline void doubleClickCell(ui::ScriptedUser& user, HWND grid, int col, int row, Where where = Where::current()) {
  ui::CalledFrom here(where);
  POINT pt;
  if (!cellPoint(grid, col, row, pt)) return;
  const HWND target = mouseTarget(grid);
  user.mouseDown(target, pt);
  user.mouseUp(target, pt);
  if (!IsWindow(target)) return;
  MSG m;
  m.hwnd = target;
  m.message = WM_LBUTTONDBLCLK;
  m.wParam = MK_LBUTTON;
  m.lParam = MAKELPARAM(pt.x, pt.y);
  ui::deliverInput(m);
  user.mouseUp(target, pt);
}

inline void rightClickCell(ui::ScriptedUser& user, HWND grid, int col, int row, Where where = Where::current()) {
  ui::CalledFrom here(where);
  POINT pt;
  if (!cellPoint(grid, col, row, pt)) return;
  user.mouseDown(mouseTarget(grid), pt, ui::kNoModifiers, true);
  if (IsWindow(grid)) user.mouseUp(mouseTarget(grid), pt, ui::kNoModifiers, true);
}

// Presses on one cell and releases on another: the block between them becomes the selection.
inline void dragSelect(ui::ScriptedUser& user, HWND grid, int col1, int row1, int col2, int row2,
                       Where where = Where::current()) {
  ui::CalledFrom here(where);
  POINT from, to;
  if (!cellPoint(grid, col1, row1, from) || !cellPoint(grid, col2, row2, to)) return;
  user.mouseDown(mouseTarget(grid), from);
  user.mouseMove(mouseTarget(grid), to);
  user.mouseUp(mouseTarget(grid), to);
}

// Clicks the cell and types the text (a character starts editing the cell over its old text;
// "\n" presses Enter, which ends the edit).
inline void typeIntoCell(ui::ScriptedUser& user, HWND grid, int col, int row, const std::wstring& text,
                         Where where = Where::current()) {
  ui::CalledFrom here(where);
  clickCell(user, grid, col, row);
  if (IsWindow(grid)) user.typeAtCaret(grid, text);
}

inline void clickButtonCell(ui::ScriptedUser& user, HWND grid, int col, int row, Where where = Where::current()) {
  clickCell(user, grid, col, row, ui::kNoModifiers, where);
}

// Clicks a check box cell until it shows the state wanted (a person can only click).
inline void tickCheckCell(ui::ScriptedUser& user, HWND grid, int col, int row, bool on = true, Where where = Where::current()) {
  ui::CalledFrom here(where);
  for (int i = 0; i < 2; ++i) {
    Sheet* s = sheetOf(grid);
    if (s == nullptr) return;
    std::wstring v;
    s->getText(col, row, kViewValue, v);
    if ((v == L"1") == on) return;
    clickCell(user, grid, col, row);
  }
  Sheet* s = sheetOf(grid);
  std::wstring v;
  if (s != nullptr && s->getText(col, row, kViewValue, v) && (v == L"1") != on) {
    ui::reportFailure(L"clicking cell (" + std::to_wstring(col) + L", " + std::to_wstring(row) + L") never " +
                      (on ? L"ticks" : L"clears") + L" it");
  }
}

// Chooses an item of a drop-down list cell as a person does with the keyboard: the cell is
// clicked and the item's first character typed until the cell shows the item.
inline void chooseComboItem(ui::ScriptedUser& user, HWND grid, int col, int row, const std::wstring& item,
                            Where where = Where::current()) {
  ui::CalledFrom here(where);
  clickCell(user, grid, col, row);
  Sheet* s = sheetOf(grid);
  CellType t;
  if (s == nullptr || item.empty() || !s->getCellType(col, row, t)) return;
  for (std::size_t i = 0; i <= t.items.size(); ++i) {
    std::wstring shown;
    s->getText(col, row, kViewData, shown);
    if (shown == item) return;
    user.typeAtCaret(grid, item.substr(0, 1));
  }
  ui::reportFailure(L"no item \"" + item + L"\" in cell (" + std::to_wstring(col) + L", " + std::to_wstring(row) + L")");
}

// A key pressed while the grid has the focus (it takes the focus first, as a person gives it).
inline void keyOnGrid(ui::ScriptedUser& user, HWND grid, UINT vk, unsigned modifiers = ui::kNoModifiers,
                      Where where = Where::current()) {
  user.keyOn(grid, vk, modifiers, where);
}

// --- as steps: the grid by its control id in the step's scope ---

inline ui::Steps::Action clickCell(int id, int col, int row, unsigned modifiers = ui::kNoModifiers) {
  return ui::controlAction(id, [=](ui::ScriptedUser& u, HWND grid) { clickCell(u, grid, col, row, modifiers); });
}
inline ui::Steps::Action doubleClickCell(int id, int col, int row) {
  return ui::controlAction(id, [=](ui::ScriptedUser& u, HWND grid) { doubleClickCell(u, grid, col, row); });
}
inline ui::Steps::Action rightClickCell(int id, int col, int row) {
  return ui::controlAction(id, [=](ui::ScriptedUser& u, HWND grid) { rightClickCell(u, grid, col, row); });
}
inline ui::Steps::Action dragSelect(int id, int col1, int row1, int col2, int row2) {
  return ui::controlAction(id, [=](ui::ScriptedUser& u, HWND grid) { dragSelect(u, grid, col1, row1, col2, row2); });
}
inline ui::Steps::Action typeIntoCell(int id, int col, int row, const std::wstring& text) {
  return ui::controlAction(id, [=](ui::ScriptedUser& u, HWND grid) { typeIntoCell(u, grid, col, row, text); });
}
inline ui::Steps::Action clickButtonCell(int id, int col, int row) { return clickCell(id, col, row); }
inline ui::Steps::Action tickCheckCell(int id, int col, int row, bool on = true) {
  return ui::controlAction(id, [=](ui::ScriptedUser& u, HWND grid) { tickCheckCell(u, grid, col, row, on); });
}
inline ui::Steps::Action chooseComboItem(int id, int col, int row, const std::wstring& item) {
  return ui::controlAction(id, [=](ui::ScriptedUser& u, HWND grid) { chooseComboItem(u, grid, col, row, item); });
}
inline ui::Steps::Action keyOnGrid(int id, UINT vk, unsigned modifiers = ui::kNoModifiers) {
  return ui::controlAction(id, [=](ui::ScriptedUser& u, HWND grid) { keyOnGrid(u, grid, vk, modifiers); });
}

}  // namespace grid::testing

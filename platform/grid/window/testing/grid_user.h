// Test helpers for grids driven by the scripted user, header only.
//
// A test names a cell; the helper finds the cell's point (the centre of its shown part) and acts
// there through the scripted user, the way a device does: the mouse messages go to the cells
// window under the point, keys and characters to the focus. Nothing here calls the grid's
// handlers. A cell that is not shown is reported as a failure (ui::reportFailure) and nothing
// is done.
//
//   grid::testing::clickCell(user(), grid, 2, 3);
//   grid::testing::typeIntoCell(user(), grid, 2, 3, L"12.5\n");  // "\n" presses Enter
//   grid::testing::tickCheckCell(user(), grid, 1, 4, true);
//
// Inside a modal dialog use them from a step: .then([&](HWND) { clickCell(user(), grid, 2, 3); }).
#pragma once

#include <algorithm>
#include <string>

#include "platform/grid/window/grid_window.h"
#include "platform/ui/driver.h"
#include "platform/ui/scripted_user.h"

namespace grid::testing {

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

inline void clickCell(ui::ScriptedUser& user, HWND grid, int col, int row, unsigned modifiers = ui::kNoModifiers) {
  POINT pt;
  if (!cellPoint(grid, col, row, pt)) return;
  user.mouseDown(mouseTarget(grid), pt, modifiers);
  if (IsWindow(grid)) user.mouseUp(mouseTarget(grid), pt, modifiers);
}

inline void doubleClickCell(ui::ScriptedUser& user, HWND grid, int col, int row) {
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

inline void rightClickCell(ui::ScriptedUser& user, HWND grid, int col, int row) {
  POINT pt;
  if (!cellPoint(grid, col, row, pt)) return;
  user.mouseDown(mouseTarget(grid), pt, ui::kNoModifiers, true);
  if (IsWindow(grid)) user.mouseUp(mouseTarget(grid), pt, ui::kNoModifiers, true);
}

// Presses on one cell and releases on another: the block between them becomes the selection.
inline void dragSelect(ui::ScriptedUser& user, HWND grid, int col1, int row1, int col2, int row2) {
  POINT from, to;
  if (!cellPoint(grid, col1, row1, from) || !cellPoint(grid, col2, row2, to)) return;
  user.mouseDown(mouseTarget(grid), from);
  user.mouseMove(mouseTarget(grid), to);
  user.mouseUp(mouseTarget(grid), to);
}

// Clicks the cell and types the text (a character starts editing the cell over its old text;
// "\n" presses Enter, which ends the edit).
inline void typeIntoCell(ui::ScriptedUser& user, HWND grid, int col, int row, const std::wstring& text) {
  clickCell(user, grid, col, row);
  if (IsWindow(grid)) user.typeAtCaret(grid, text);
}

inline void clickButtonCell(ui::ScriptedUser& user, HWND grid, int col, int row) { clickCell(user, grid, col, row); }

// Clicks a check box cell until it shows the state wanted (a person can only click).
inline void tickCheckCell(ui::ScriptedUser& user, HWND grid, int col, int row, bool on = true) {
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
inline void chooseComboItem(ui::ScriptedUser& user, HWND grid, int col, int row, const std::wstring& item) {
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

// A key pressed while the grid has the focus (it is given the focus first).
inline void keyOnGrid(ui::ScriptedUser& user, HWND grid, UINT vk, unsigned modifiers = ui::kNoModifiers) {
  user.keyOn(grid, vk, modifiers);
}

}  // namespace grid::testing

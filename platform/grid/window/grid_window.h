// The grid control as a window of the window layer: window class "fpUSpread70".
//
// Creating a window of that class creates a grid::Sheet that lives as long as the window
// (sheetOf). The grid window has one child, the cells window (class "fpSpreadCells70", id 0,
// covering the client area), which holds the keyboard focus whenever the grid has it: a host
// that asks whether "the focus is in a grid" by class prefix ("SPR32" or "fpSpr") finds the
// cells window, also while a cell is being edited (the in-cell editor is the cells window; its
// text and selection are the sheet's editor). The cells window hands every mouse and key
// message to the grid window, so an object attached to the grid (TSpread) sees them all.
//
// Layout (pixels, client coordinates of the grid window): the row-header column is
// columnWidth(0) characters wide and the column-header row rowHeight(0) pixels high, each only
// while shown; a column is columnWidth(c) characters, one character being characterPixels of
// the sheet's default font (rounded per column); a row is rowHeight(r) pixels. Cells are laid
// out from the scroll position (first shown column and row) on; keyboard moves scroll so that
// the active cell is shown. A point in a span belongs to the span's first cell.
//
// Input, as a device gives it:
// - Left button down and up on the same cell: a click (Sheet::clickCell: the active cell moves,
//   a check box toggles, a button reports); the selection is cleared. Released on another cell:
//   the block between the two cells becomes the selection and the cell pressed the active cell.
//   With Shift: the block from the active cell to the cell clicked is selected. A double click
//   edits the cell. A click on a header reports Click with row 0 (column 0 for row headers).
// - Right button up on a cell: the cell becomes active, then RightClick.
// - Keys: arrows, Home and End move the active cell (while editing, Left, Right, Home and End
//   move the caret); Tab and Shift+Tab move in reading order; Up, Down and Tab end an edit
//   (committing it); Enter commits, Escape cancels an edit; F2 edits keeping the text;
//   Backspace and Delete edit; a character starts editing an editable cell with that character
//   (replacing its text), Space on a check box or button cell clicks it, and in a drop-down
//   list cell a character chooses the next item starting with it. Tab past the last cell
//   or Shift+Tab before the first one does not move: the grid tells its host (TabPastLast,
//   TabBeforeFirst) and, unless the host answers non-zero, moves the focus to the next or
//   previous tab stop of its dialog.
// - WM_GETDLGCODE: arrows, Tab and characters always; while editing every key (Enter and
//   Escape end the edit instead of closing the dialog).
//
// Events to the host: the sheet's events reach the grid window first as kGridEventMessage
// (lParam: const grid::Event*), so an attached object can react; the class's default handling
// delivers them to the parent by the window's route table. Each notification kind has a route:
// a WM_COMMAND with a notification code (wParam MAKEWPARAM(id, code), lParam the grid window),
// a WM_NOTIFY with an NMSPREAD (hdr.code = code), or any other message sent with wParam = the
// grid's id and lParam = &NMSPREAD. The payload of the last notification stays readable
// (lastNotify), so WM_COMMAND hosts can ask for column, row and state. Defaults
// (defaultRoute): button cell clicked = WM_COMMAND 0x3C, cell changed = message 0x508, every
// other kind WM_NOTIFY with its SPN_ code. A host that wants other numbers (check cells as
// WM_COMMAND 0x3B ticked / 0x3C cleared) sets its routes after creating the grid.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/grid/export.h"
#include "platform/grid/sheet.h"
#include "platform/ui/defs.h"

namespace grid {

inline constexpr const wchar_t* kGridWindowClass = L"fpUSpread70";
inline constexpr const wchar_t* kCellsWindowClass = L"fpSpreadCells70";

// Sent by the grid window to itself for every sheet event; lParam is a const grid::Event*.
inline constexpr UINT kGridEventMessage = WM_USER + 0x7A01;

// Registers both window classes; done when the library loads, so dialog templates may name
// "fpUSpread70". True when they are registered (now or before).
PLATGRID_API bool registerGridWindowClass();

// The sheet of a grid window (null for any other window).
PLATGRID_API Sheet* sheetOf(HWND grid);
// The cells window of a grid window (null for any other window).
PLATGRID_API HWND cellsWindowOf(HWND grid);
// The grid window a window belongs to: itself, or the grid whose cells window it is.
PLATGRID_API HWND gridWindowOf(HWND hwnd);
// The class test by which hosts ask whether the focus is in a grid: the name begins with
// "SPR32" or "fpSpr". True for the cells window's class.
PLATGRID_API bool isGridFocusClass(std::wstring_view className);

// ---- Layout -----------------------------------------------------------------------------------
// The rectangle of cell (col, row) in the grid's client coordinates (col 0: the row header,
// row 0: the column header). False when the cell is outside the sheet or lies before the scroll
// position; the rectangle may reach beyond the client area.
PLATGRID_API bool cellRect(HWND grid, int col, int row, RECT& out);
// The cell under a client point: col 0 for the row-header column, row 0 for the header row
// (both 0 in the corner); a point in a span gives the span's first cell. False outside the
// cells and headers.
PLATGRID_API bool cellFromPoint(HWND grid, POINT pt, int& col, int& row);
// Scrolls so that the cell is shown (as far as the client area allows).
PLATGRID_API bool showCell(HWND grid, int col, int row);
// The first shown column and row.
PLATGRID_API bool scrollPosition(HWND grid, int& col, int& row);

// ---- Notifications ----------------------------------------------------------------------------
enum class Notify {
  ButtonClicked,          // a button cell was clicked
  CheckTicked,            // a check box cell became ticked
  CheckCleared,           // a check box cell became cleared
  CellChanged,            // a user edit changed a cell
  LeaveCell,              // the active cell moves (newCol, newRow; rowChanged)
  Click,                  // any click (row 0: a column header)
  RightClick,             // a right click
  ComboSelectionChanged,  // a combo cell's item was chosen
  TabPastLast,            // Tab on the last cell
  TabBeforeFirst,         // Shift+Tab on the first cell
};
inline constexpr std::size_t kNotifyCount = 10;

// WM_NOTIFY codes of the default routes.
inline constexpr UINT SPN_FIRST = 0x2000;
inline constexpr UINT SPN_BUTTONCLICKED = SPN_FIRST + 0;
inline constexpr UINT SPN_CHECKTICKED = SPN_FIRST + 1;
inline constexpr UINT SPN_CHECKCLEARED = SPN_FIRST + 2;
inline constexpr UINT SPN_CELLCHANGED = SPN_FIRST + 3;
inline constexpr UINT SPN_LEAVECELL = SPN_FIRST + 4;
inline constexpr UINT SPN_CLICK = SPN_FIRST + 5;
inline constexpr UINT SPN_RIGHTCLICK = SPN_FIRST + 6;
inline constexpr UINT SPN_COMBOSELCHANGE = SPN_FIRST + 7;
inline constexpr UINT SPN_TABPASTLAST = SPN_FIRST + 8;
inline constexpr UINT SPN_TABBEFOREFIRST = SPN_FIRST + 9;

// The numbers the hosts name.
inline constexpr UINT kButtonClickedCode = 0x3C;   // WM_COMMAND code of a button cell click
inline constexpr UINT kCellChangedMessage = 0x508;  // message to the parent: a cell was changed

// How a notification kind reaches the parent: message 0 = not sent; WM_COMMAND or WM_NOTIFY
// with `code`; any other message with wParam = id, lParam = &NMSPREAD.
struct NotifyRoute {
  UINT message = 0;
  UINT code = 0;
  bool operator==(const NotifyRoute& o) const { return message == o.message && code == o.code; }
};

// The payload of a notification.
struct NMSPREAD {
  NMHDR hdr;           // the grid window, its id and the code (or the message)
  Notify kind = Notify::Click;
  int col = 0;
  int row = 0;
  int newCol = 0;      // LeaveCell
  int newRow = 0;      // LeaveCell
  BOOL rowChanged = FALSE;  // LeaveCell
  BOOL state = FALSE;  // CheckTicked / CheckCleared: the new state (TRUE ticked)
};

PLATGRID_API NotifyRoute defaultRoute(Notify kind);
// Routes of one grid window; false for a window that is no grid.
PLATGRID_API bool setNotifyRoute(HWND grid, Notify kind, NotifyRoute route);
PLATGRID_API NotifyRoute notifyRoute(HWND grid, Notify kind);
// The payload of the grid's last notification; false before the first one.
PLATGRID_API bool lastNotify(HWND grid, NMSPREAD& out);

// ---- Look of the window -----------------------------------------------------------------------
// The colour of the window area that no cell covers (system colours with the high bit).
PLATGRID_API bool setAreaBackColor(HWND grid, COLORREF color);
PLATGRID_API COLORREF areaBackColor(HWND grid);

}  // namespace grid

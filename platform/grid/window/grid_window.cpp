// The grid window: its sheet, layout, mouse and keyboard input, and notifications to the host.
#include "platform/grid/window/grid_window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

#include "platform/grid/text_metric.h"
#include "platform/grid/window/grid_dump.h"
#include "platform/grid/window/grid_paint.h"
#include "platform/grid/window/tspread.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"
#include "platform/win/text.h"

namespace grid {
namespace {

// One per grid window, kept in table() under its HWND from WM_CREATE until WM_NCDESTROY. It holds
// the sheet, the scroll position, the notification routes, the last notification sent, the area
// colour and a pending left press.
struct GridState {
  HWND hwnd = nullptr;
  HWND cells = nullptr;
  Sheet sheet;
  int leftCol = 1;  // first shown column and row
  int topRow = 1;
  // Indexed by Notify value and filled from defaultRoute at WM_CREATE.
  std::array<NotifyRoute, kNotifyCount> routes{};
  // A copy of the last notification sent to the parent, read back through lastNotify.
  NMSPREAD last{};
  bool hasLast = false;
  COLORREF areaBack = systemColor(12);  // application workspace
  // A left button press waiting for its release.
  bool pressing = false;
  // pressShift, pressCol and pressRow are captured at the press and used when the button is
  // released.
  bool pressShift = false;
  int pressCol = 0, pressRow = 0;
};

using StatePtr = std::shared_ptr<GridState>;

// Never destroyed: grid windows may still be destroyed by other libraries' static objects at exit.
std::map<HWND, StatePtr>& table() {
  static auto* states = new std::map<HWND, StatePtr>();
  return *states;
}

// Returns a shared_ptr copy, so a handler keeps its state alive even when a message it sends
// destroys the window and WM_NCDESTROY erases the entry.
StatePtr stateOf(HWND grid) {
  auto& t = table();
  const auto it = t.find(grid);
  return it == t.end() ? nullptr : it->second;
}

// ---- layout ---------------------------------------------------------------------------------

int columnPixels(const Sheet& s, int col) {
  // Column 0 is the row-header column and has width 0 while row headers are hidden. Other widths
  // are in characters times characterPixels: 10 characters of 7 pixels give 70.
  if (col == 0 && !s.rowHeadersVisible()) return 0;
  return static_cast<int>(std::lround(s.columnWidth(col) * characterPixels(s.defaultFont())));
}

int rowPixels(const Sheet& s, int row) {
  // Row 0 is the column-header row, with height 0 while headers are hidden; rowHeight is already
  // in pixels.
  if (row == 0 && !s.columnHeadersVisible()) return 0;
  return s.rowHeight(row);
}

SIZE clientSize(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

// Start and size of line `index` along one axis, or false when it lies before the first shown
// line or starts beyond `limit` pixels.
template <typename Size>
bool linePlace(int index, int first, int limit, Size size, int& start, int& extent) {
  // The header line always starts at pixel 0, even while hidden with size 0.
  if (index == 0) {
    start = 0;
    extent = size(0);
    return true;
  }
  // Columns or rows scrolled off before the first shown line have no place.
  if (index < first) return false;
  int pos = size(0);
  for (int k = first; k < index; ++k) {
    pos += size(k);
    if (pos > limit) return false;
  }
  start = pos;
  extent = size(index);
  return true;
}

// The line at pixel `p` along one axis: 0 in the header, -1 beyond the last line.
template <typename Size>
int lineAt(int p, int first, int count, int limit, Size size) {
  const int header = size(0);
  if (p < header) return 0;
  int pos = header;
  // The walk ends after line count or once past limit, so pixels right of or below the last line
  // give -1.
  for (int k = first; k <= count && pos <= limit; ++k) {
    const int e = size(k);
    if (p < pos + e) return k;
    pos += e;
  }
  return -1;
}

void clampScroll(GridState& st) {
  // max(1, ...) keeps the clamp's bounds ordered when the sheet has no columns or rows. Clamping
  // also corrects a position left past the end after the sheet shrank.
  st.leftCol = std::clamp(st.leftCol, 1, std::max(1, st.sheet.maxCols()));
  st.topRow = std::clamp(st.topRow, 1, std::max(1, st.sheet.maxRows()));
}

bool placeOf(GridState& st, int col, int row, RECT& out) {
  clampScroll(st);
  const Sheet& s = st.sheet;
  // Negative indices and indices beyond the sheet have no rectangle; 0 is the header line.
  if (col < 0 || row < 0 || col > s.maxCols() || row > s.maxRows()) return false;
  const SIZE client = clientSize(st.hwnd);
  int x = 0, w = 0, y = 0, h = 0;
  if (!linePlace(col, st.leftCol, client.cx, [&](int c) { return columnPixels(s, c); }, x, w)) return false;
  if (!linePlace(row, st.topRow, client.cy, [&](int r) { return rowPixels(s, r); }, y, h)) return false;
  out = RECT{x, y, x + w, y + h};
  return true;
}

bool hit(GridState& st, POINT pt, int& col, int& row) {
  clampScroll(st);
  const Sheet& s = st.sheet;
  const SIZE client = clientSize(st.hwnd);
  // Points outside the client area hit nothing.
  if (pt.x < 0 || pt.y < 0 || pt.x >= client.cx || pt.y >= client.cy) return false;
  const int c = lineAt(pt.x, st.leftCol, s.maxCols(), client.cx, [&](int k) { return columnPixels(s, k); });
  const int r = lineAt(pt.y, st.topRow, s.maxRows(), client.cy, [&](int k) { return rowPixels(s, k); });
  if (c < 0 || r < 0) return false;
  col = c;
  row = r;
  Span sp;
  // A point over a covered cell reports the span's first cell, so clicks land on the cell that is
  // drawn.
  if (s.spanAt(c, r, sp)) {
    col = sp.col;
    row = sp.row;
  }
  return true;
}

// The first cell of the span covering (col, row), or the cell itself.
void anchorOf(const Sheet& s, int& col, int& row) {
  Span sp;
  if (s.spanAt(col, row, sp)) {
    col = sp.col;
    row = sp.row;
  }
}

// Changes only leftCol and topRow so that the cell at (col, row) is shown; header and out-of-range
// targets leave the scroll as it is.
void scrollTo(GridState& st, int col, int row) {
  const Sheet& s = st.sheet;
  if (col < 1 || row < 1 || col > s.maxCols() || row > s.maxRows()) return;
  const SIZE client = clientSize(st.hwnd);
  // A cell before the first shown line becomes the first shown line.
  if (col < st.leftCol) st.leftCol = col;
  if (row < st.topRow) st.topRow = row;
  // Move the first shown line on until the cell's far edge fits (or it is the first one).
  auto fits = [](int first, int index, int limit, auto size) {
    int pos = size(0);
    for (int k = first; k <= index; ++k) pos += size(k);
    return pos <= limit;
  };
  while (st.leftCol < col && !fits(st.leftCol, col, client.cx, [&](int c) { return columnPixels(s, c); })) ++st.leftCol;
  while (st.topRow < row && !fits(st.topRow, row, client.cy, [&](int r) { return rowPixels(s, r); })) ++st.topRow;
}

// ---- notifications --------------------------------------------------------------------------

LRESULT deliver(HWND hwnd, NMSPREAD n) {
  // Looks up the route for the kind. When the route's message is 0 or the grid has no parent,
  // nothing is sent and the result is 0.
  StatePtr st = stateOf(hwnd);
  if (!st) return 0;
  const NotifyRoute route = st->routes[static_cast<std::size_t>(n.kind)];
  const HWND parent = GetParent(hwnd);
  if (route.message == 0 || parent == nullptr) return 0;
  const int id = GetDlgCtrlID(hwnd);
  n.hdr.hwndFrom = hwnd;
  n.hdr.idFrom = static_cast<UINT_PTR>(id);
  // WM_COMMAND and WM_NOTIFY routes put the route's code in the header; any other route puts its
  // own message number there.
  n.hdr.code = route.message == WM_COMMAND || route.message == WM_NOTIFY ? route.code : route.message;
  // The copy is stored before sending, so the host can read lastNotify while handling the message,
  // including for WM_COMMAND, which carries no structure.
  st->last = n;
  st->hasLast = true;
  if (route.message == WM_COMMAND) {
    // WM_COMMAND packs the control id and code into wParam and passes the grid window in lParam;
    // the structure itself is not passed.
    return SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, static_cast<int>(route.code)), reinterpret_cast<LPARAM>(hwnd));
  }
  if (route.message == WM_NOTIFY) return SendMessageW(parent, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&n));
  // Other messages pass the id in wParam and a pointer to the local structure, which is valid only
  // during the send.
  return SendMessageW(parent, route.message, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&n));
}

// Translates a sheet event into an NMSPREAD; a check change picks the ticked or cleared kind and
// sets state to match.
void deliverEvent(HWND hwnd, const Event& e) {
  NMSPREAD n;
  n.col = e.col;
  n.row = e.row;
  switch (e.kind) {
    case EventKind::ButtonClicked: n.kind = Notify::ButtonClicked; break;
    case EventKind::CheckChanged:
      n.kind = e.checked ? Notify::CheckTicked : Notify::CheckCleared;
      n.state = e.checked ? TRUE : FALSE;
      break;
    case EventKind::CellChanged: n.kind = Notify::CellChanged; break;
    case EventKind::LeaveCell:
      n.kind = Notify::LeaveCell;
      n.newCol = e.newCol;
      n.newRow = e.newRow;
      n.rowChanged = e.rowChanged ? TRUE : FALSE;
      break;
    case EventKind::Click: n.kind = Notify::Click; break;
    case EventKind::RightClick: n.kind = Notify::RightClick; break;
    case EventKind::ComboSelectionChanged: n.kind = Notify::ComboSelectionChanged; break;
  }
  deliver(hwnd, n);
}

// ---- keyboard -------------------------------------------------------------------------------

HWND topLevelOf(HWND h) {
  while (h != nullptr && (GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD) != 0 && GetParent(h) != nullptr) h = GetParent(h);
  return h;
}

// The next cell in reading order (Tab), skipping cells covered by the current span; false at
// the end (or the start, going back).
bool tabTarget(const Sheet& s, int col, int row, bool back, int& outCol, int& outRow) {
  // Starts from the anchor of the current cell and walks in reading order, wrapping from the last
  // column to the next row. It takes the first cell that is its own anchor and differs from the
  // start, so cells covered by a span are skipped.
  int c = col, r = row;
  anchorOf(s, c, r);
  const int fromCol = c, fromRow = r;
  // The guard limits the walk to one more step than the sheet has cells; the product is computed
  // in long.
  for (long guard = 0; guard < static_cast<long>(s.maxCols()) * s.maxRows() + 1; ++guard) {
    if (!back) {
      if (++c > s.maxCols()) {
        c = 1;
        if (++r > s.maxRows()) return false;
      }
    } else {
      if (--c < 1) {
        c = s.maxCols();
        if (--r < 1) return false;
      }
    }
    int ac = c, ar = r;
    anchorOf(s, ac, ar);
    // Example: with a span at (2,1) covering columns 2 and 3, Tab from (2,1) skips (3,1), because
    // its anchor is (2,1), and stops at (4,1).
    if (ac == c && ar == r && (c != fromCol || r != fromRow)) {
      outCol = c;
      outRow = r;
      return true;
    }
  }
  return false;
}

// One step in a direction, past the current span; stays at the border.
void stepTarget(const Sheet& s, int col, int row, int dc, int dr, int& outCol, int& outRow) {
  // Right and down step from the span's last column or row, left and up from its first, so one key
  // press leaves a span whole. A step outside the sheet returns the original cell unchanged, and a
  // target inside a span is moved to its anchor.
  int c = col, r = row;
  anchorOf(s, c, r);
  Span sp;
  int lastCol = c, lastRow = r;
  if (s.spanAt(c, r, sp)) {
    lastCol = sp.col + sp.cols - 1;
    lastRow = sp.row + sp.rows - 1;
  }
  // Example: in a span over columns 2 to 4, Right from (3,1) goes to column 5 and Left goes to
  // column 1.
  int nc = dc > 0 ? lastCol + 1 : (dc < 0 ? c - 1 : col);
  int nr = dr > 0 ? lastRow + 1 : (dr < 0 ? r - 1 : row);
  if (nc < 1 || nc > s.maxCols() || nr < 1 || nr > s.maxRows()) {
    outCol = col;
    outRow = row;
    return;
  }
  anchorOf(s, nc, nr);
  outCol = nc;
  outRow = nr;
}

void moveTo(GridState& st, int col, int row) {
  st.sheet.clearSelection();
  // The selection is always cleared; the view scrolls only when the sheet accepts the move.
  if (st.sheet.moveActiveCell(col, row)) scrollTo(st, col, row);
}

bool isCaretKey(UINT vk) { return vk == VK_LEFT || vk == VK_RIGHT || vk == VK_HOME || vk == VK_END; }

// Collapses the selection to a caret. Left and Right with a selection go to its start or end;
// without one they move one character within the text. Example: in "abc" with start 1 and length
// 1, Left gives 1 and Right gives 2.
void moveCaret(Sheet& s, UINT vk) {
  std::wstring text;
  s.editorText(text);
  int start = 0, length = 0;
  s.editorSelection(start, length);
  const int n = static_cast<int>(text.size());
  int caret = start + length;
  switch (vk) {
    case VK_LEFT: caret = length > 0 ? start : std::max(0, start - 1); break;
    case VK_RIGHT: caret = length > 0 ? start + length : std::min(n, start + 1); break;
    case VK_HOME: caret = 0; break;
    case VK_END: caret = n; break;
    default: break;
  }
  s.setEditorSelection(caret, 0);
}

// Deletes the editor's selection, or the character before (back) or after the caret.
void deleteInEditor(Sheet& s, bool back) {
  std::wstring text;
  s.editorText(text);
  int start = 0, length = 0;
  s.editorSelection(start, length);
  // With no selection, the character before or after the caret is selected first and then
  // replaced; at the matching end of the text nothing happens.
  if (length == 0) {
    if (back && start > 0) s.setEditorSelection(start - 1, 1);
    else if (!back && start < static_cast<int>(text.size())) s.setEditorSelection(start, 1);
    else return;
  }
  s.replaceEditorSelection(L"");
}

// Tab at the first or last cell: the host is told; unless it takes over, the focus moves on.
void tabOut(HWND hwnd, bool back) {
  // The host is told about the tab. A nonzero reply, or the window being destroyed during the
  // send, stops here. Otherwise the focus moves to the next tab item of the top-level window,
  // unless that item is the grid or lies inside it.
  NMSPREAD n;
  n.kind = back ? Notify::TabBeforeFirst : Notify::TabPastLast;
  if (StatePtr st = stateOf(hwnd)) st->sheet.activeCell(n.col, n.row);
  if (deliver(hwnd, n) != 0 || !IsWindow(hwnd)) return;
  const HWND top = topLevelOf(hwnd);
  const HWND next = GetNextDlgTabItem(top, hwnd, back ? TRUE : FALSE);
  if (next == nullptr || next == hwnd || ui::isDescendant(hwnd, next)) return;
  SetFocus(next);
  // Controls that report DLGC_HASSETSEL get all their text selected, as with ordinary dialog
  // tabbing.
  if (IsWindow(next) && (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) SendMessageW(next, EM_SETSEL, 0, -1);
}

void onKeyDown(HWND hwnd, UINT vk) {
  StatePtr st = stateOf(hwnd);
  if (!st) return;
  Sheet& s = st->sheet;
  // GetKeyState sets the high bit, making the value negative, while the key is down.
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  int col = 0, row = 0;
  s.activeCell(col, row);
  // While editing, caret keys stay in the editor, Enter commits and Escape cancels. Tab, Up and
  // Down commit and then go on to navigation; other keys are ignored here, since characters arrive
  // through WM_CHAR.
  if (s.isEditing()) {
    if (isCaretKey(vk)) {
      moveCaret(s, vk);
      return;
    }
    switch (vk) {
      case VK_RETURN: s.endEdit(true); return;
      case VK_ESCAPE: s.endEdit(false); return;
      case VK_BACK: deleteInEditor(s, true); return;
      case VK_DELETE: deleteInEditor(s, false); return;
      case VK_TAB:
      case VK_UP:
      case VK_DOWN: s.endEdit(true); break;  // commit, then move below
      default: return;
    }
    // Ending the edit can send notifications whose handlers destroy the window.
    if (!IsWindow(hwnd)) return;
  }
  // A sheet with no columns or no rows has nowhere to move.
  if (s.maxCols() < 1 || s.maxRows() < 1) return;
  int nc = col, nr = row;
  switch (vk) {
    case VK_TAB:
      if (!tabTarget(s, col, row, shift, nc, nr)) {
        tabOut(hwnd, shift);
        return;
      }
      break;
    case VK_LEFT: stepTarget(s, col, row, -1, 0, nc, nr); break;
    case VK_RIGHT: stepTarget(s, col, row, 1, 0, nc, nr); break;
    case VK_UP: stepTarget(s, col, row, 0, -1, nc, nr); break;
    case VK_DOWN: stepTarget(s, col, row, 0, 1, nc, nr); break;
    // Home and End go to the first or last column of the same row.
    case VK_HOME: nc = 1; break;
    case VK_END: nc = s.maxCols(); break;
    case VK_F2: s.setEditMode(true); return;
    case VK_BACK:
      // Backspace starts editing with empty text. Delete empties the text and commits at once,
      // clearing the cell. Both do this only when the sheet enters edit mode.
      if (s.setEditMode(true)) s.setEditorText(L"");
      return;
    case VK_DELETE:
      if (s.setEditMode(true)) {
        s.setEditorText(L"");
        s.endEdit(true);
      }
      return;
    default: return;
  }
  if (nc == col && nr == row) return;
  // Home, End and Tab targets may be covered cells, so they are moved to their anchors like
  // arrow-key targets.
  anchorOf(s, nc, nr);
  moveTo(*st, nc, nr);
}

void onChar(HWND hwnd, wchar_t ch) {
  StatePtr st = stateOf(hwnd);
  // Control characters below space, and DEL, are left to WM_KEYDOWN.
  if (!st || ch < 0x20 || ch == 0x7F) return;
  Sheet& s = st->sheet;
  if (s.isEditing()) {
    s.replaceEditorSelection(std::wstring(1, ch));
    return;
  }
  // Typing into a cell that can be edited starts editing with the typed character as the whole
  // text.
  if (s.setEditMode(true)) {
    s.setEditorText(std::wstring(1, ch));
    return;
  }
  int col = 0, row = 0;
  s.activeCell(col, row);
  CellType t;
  if (!s.getCellType(col, row, t)) return;
  // Space clicks check and button cells, which reach here only when they cannot enter edit mode.
  if (ch == L' ' && (t.kind == CellKind::CheckBox || t.kind == CellKind::Button)) {
    s.clickCell(col, row);
    return;
  }
  if (t.kind == CellKind::Combo && !t.editable && !t.items.empty()) {
    // A drop-down list picks the next item after the shown one that starts with the character.
    std::wstring shown;
    s.getText(col, row, kViewData, shown);
    const int n = static_cast<int>(t.items.size());
    int current = -1;
    // current stays -1 when the shown text is not in the list, so the search then begins with item
    // 0.
    for (int k = 0; k < n && current < 0; ++k)
      if (t.items[static_cast<std::size_t>(k)] == shown) current = k;
    for (int step = 1; step <= n; ++step) {
      // Example: with 3 items and current 1, items 2, 0 and 1 are checked in that order. The
      // current item comes last, so repeating a key cycles through the matching items.
      const int k = (current + step) % n;
      const std::wstring& item = t.items[static_cast<std::size_t>(k)];
      if (!item.empty() && win::toLower(item[0]) == win::toLower(ch)) {
        s.selectComboItem(col, row, k);
        return;
      }
    }
  }
}

// ---- mouse ----------------------------------------------------------------------------------

POINT pointOf(LPARAM l) { return POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)}; }

void onButtonDown(HWND hwnd, WPARAM keys, LPARAM l) {
  StatePtr st = stateOf(hwnd);
  if (!st) return;
  // Focus is taken only when it is not already in the grid or its cells window; the focus change
  // can run handlers, so the window is checked again below.
  if (GetFocus() == nullptr || !ui::isDescendant(hwnd, GetFocus())) SetFocus(hwnd);
  int col = 0, row = 0;
  // Presses outside every cell and header are not recorded.
  if (!IsWindow(hwnd) || !hit(*st, pointOf(l), col, row)) return;
  st->pressing = true;
  st->pressShift = (keys & MK_SHIFT) != 0;
  st->pressCol = col;
  st->pressRow = row;
  // Capture lets the release reach the grid even when the mouse leaves it.
  SetCapture(hwnd);
}

void onButtonUp(HWND hwnd, LPARAM l) {
  StatePtr st = stateOf(hwnd);
  if (!st) return;
  if (GetCapture() == hwnd) ReleaseCapture();
  if (!st->pressing) return;
  st->pressing = false;
  int col = 0, row = 0;
  if (!hit(*st, pointOf(l), col, row)) return;
  Sheet& s = st->sheet;
  // A release counts as over a cell only when both the press and the release are on real cells,
  // not on headers.
  const bool cell = col >= 1 && row >= 1 && st->pressCol >= 1 && st->pressRow >= 1;
  if (cell && st->pressShift) {
    int ac = 0, ar = 0;
    s.activeCell(ac, ar);
    // Shift-click selects from the active cell to the released cell and leaves the active cell
    // where it is.
    s.setSelection(Block{std::min(ac, col), std::min(ar, row), std::max(ac, col), std::max(ar, row)});
    return;
  }
  // A drag between cells makes the pressed cell active and selects from it to the released cell.
  if (cell && (col != st->pressCol || row != st->pressRow)) {
    const int c1 = st->pressCol, r1 = st->pressRow;
    s.moveActiveCell(c1, r1);
    s.setSelection(Block{std::min(c1, col), std::min(r1, row), std::max(c1, col), std::max(r1, row)});
    return;
  }
  // A press and release on different places that are not both cells does nothing.
  if (col != st->pressCol || row != st->pressRow) return;
  s.clearSelection();
  // A press and release on the same place clicks it, headers included; the view scrolls only for
  // real cells.
  s.clickCell(col, row);
  if (col >= 1 && row >= 1) scrollTo(*st, col, row);
}

void onDoubleClick(HWND hwnd, LPARAM l) {
  StatePtr st = stateOf(hwnd);
  int col = 0, row = 0;
  if (!st || !hit(*st, pointOf(l), col, row) || col < 1 || row < 1) return;
  int ac = 0, ar = 0;
  st->sheet.activeCell(ac, ar);
  // A double-click starts editing only on the cell that is already active.
  if (ac == col && ar == row) st->sheet.setEditMode(true);
}

void onRightButtonUp(HWND hwnd, LPARAM l) {
  StatePtr st = stateOf(hwnd);
  int col = 0, row = 0;
  if (!st || !hit(*st, pointOf(l), col, row)) return;
  // Right-click on a cell makes it the active cell first; headers go straight to rightClickCell.
  if (col >= 1 && row >= 1) {
    st->sheet.clearSelection();
    st->sheet.moveActiveCell(col, row);
    if (!IsWindow(hwnd)) return;
  }
  st->sheet.rightClickCell(col, row);
}

// ---- window procedures ----------------------------------------------------------------------

UINT dialogCode(HWND hwnd) {
  StatePtr st = stateOf(hwnd);
  // While editing, the grid also asks for all keys, so Enter and Escape reach it rather than the
  // dialog's default handling.
  if (st && st->sheet.isEditing()) return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_WANTTAB;
  return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
}

LRESULT gridProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      // The state goes into the table before the cells window is created, so messages that reach
      // the grid during that creation find it.
      auto st = std::make_shared<GridState>();
      st->hwnd = hwnd;
      for (std::size_t k = 0; k < kNotifyCount; ++k) st->routes[k] = defaultRoute(static_cast<Notify>(k));
      // Sheet events come back to this window as kGridEventMessage and reach deliverEvent through
      // gridProc; the Event pointer is valid only during the send.
      st->sheet.setEventSink([hwnd](const Event& e) {
        if (IsWindow(hwnd)) SendMessageW(hwnd, kGridEventMessage, 0, reinterpret_cast<LPARAM>(&e));
      });
      st->sheet.setRepaintSink([hwnd] {
        if (IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, FALSE);
      });
      table()[hwnd] = st;
      const SIZE size = clientSize(hwnd);
      st->cells = CreateWindowExW(0, kCellsWindowClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, size.cx, size.cy, hwnd, 0);
      // Returning -1 makes the grid's creation fail when its cells window cannot be made.
      return st->cells != nullptr ? 0 : -1;
    }
    // Erasing drops the table's reference; handlers still holding a StatePtr keep the state until
    // they return.
    case WM_NCDESTROY: table().erase(hwnd); return 0;
    case WM_SIZE: {
      StatePtr st = stateOf(hwnd);
      // The cells window follows the grid's new client size from WM_SIZE and is not repainted
      // here.
      if (st && IsWindow(st->cells)) MoveWindow(st->cells, 0, 0, LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)), FALSE);
      return 0;
    }
    case WM_SETFOCUS: {
      StatePtr st = stateOf(hwnd);
      // Focus passes to the cells window, whose key messages cellsProc sends back to the grid.
      if (st && IsWindow(st->cells) && IsWindowVisible(st->cells)) SetFocus(st->cells);
      return 0;
    }
    case WM_GETDLGCODE: return dialogCode(hwnd);
    case WM_KEYDOWN: onKeyDown(hwnd, static_cast<UINT>(wParam)); return 0;
    case WM_CHAR: onChar(hwnd, static_cast<wchar_t>(wParam)); return 0;
    case WM_LBUTTONDOWN: onButtonDown(hwnd, wParam, lParam); return 0;
    case WM_LBUTTONUP: onButtonUp(hwnd, lParam); return 0;
    case WM_LBUTTONDBLCLK: onDoubleClick(hwnd, lParam); return 0;
    case WM_RBUTTONDOWN:
      if (GetFocus() == nullptr || !ui::isDescendant(hwnd, GetFocus())) SetFocus(hwnd);
      return 0;
    case WM_RBUTTONUP: onRightButtonUp(hwnd, lParam); return 0;
    // Mouse moves are consumed; a drag is read only at release.
    case WM_MOUSEMOVE: return 0;
    case kGridEventMessage:
      // lParam is the address of a sheet event, sent by the event sink set up at WM_CREATE.
      if (lParam != 0) deliverEvent(hwnd, *reinterpret_cast<const Event*>(lParam));
      return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

// The cells window: input goes on to the grid window (through its attached object).
LRESULT cellsProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The grid is the parent. Input is re-sent to it, and since the cells window sits at 0,0 over
  // the whole client area, mouse coordinates stay valid.
  const HWND grid = GetParent(hwnd);
  switch (msg) {
    case WM_GETDLGCODE:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEMOVE: return IsWindow(grid) ? SendMessageW(grid, msg, wParam, lParam) : 0;
    case WM_KILLFOCUS: {
      // The focus leaves the grid: a pending edit is kept (committed).
      const HWND to = reinterpret_cast<HWND>(wParam);
      // A pending edit is committed only when focus goes to no window or to one outside the grid
      // and its descendants.
      if (StatePtr st = stateOf(grid); st && (to == nullptr || !ui::isDescendant(grid, to)) && st->sheet.isEditing()) {
        st->sheet.endEdit(true);
      }
      return 0;
    }
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

// Registers the classes when the library is loaded.
const bool registeredAtLoad = registerGridWindowClass();

}  // namespace

bool registerGridWindowClass() {
  // Each class is registered only when not yet registered, so repeated calls do not register it
  // twice; the painters and the dump hook are set again on each call.
  if (!ui::isWindowClassRegistered(kGridWindowClass)) {
    ui::registerWindowClass(kGridWindowClass, gridProc, [] { return std::make_unique<TSpread>(); });
  }
  if (!ui::isWindowClassRegistered(kCellsWindowClass)) ui::registerWindowClass(kCellsWindowClass, cellsProc);
  registerGridPainters();
  registerGridDumpHook();
  (void)registeredAtLoad;
  // True only when both window classes are registered.
  return ui::isWindowClassRegistered(kGridWindowClass) && ui::isWindowClassRegistered(kCellsWindowClass);
}

Sheet* sheetOf(HWND grid) {
  const auto& t = table();
  const auto it = t.find(grid);
  // Null for a window that is not a grid or is no longer a window; the pointer refers into the
  // grid's state and stays valid while the window exists.
  return it == t.end() || !IsWindow(grid) ? nullptr : &it->second->sheet;
}

HWND cellsWindowOf(HWND grid) {
  StatePtr st = stateOf(grid);
  return st ? st->cells : nullptr;
}

HWND gridWindowOf(HWND hwnd) {
  // Accepts a grid window or the cells window of one.
  if (stateOf(hwnd)) return hwnd;
  const HWND parent = GetParent(hwnd);
  if (parent != nullptr && cellsWindowOf(parent) == hwnd) return parent;
  return nullptr;
}

bool isGridFocusClass(std::wstring_view name) {
  // Compares the first five characters; substr gives shorter names whole, so they compare unequal.
  return name.substr(0, 5) == L"SPR32" || name.substr(0, 5) == L"fpSpr";
}

bool cellRect(HWND grid, int col, int row, RECT& out) {
  StatePtr st = stateOf(grid);
  return st && placeOf(*st, col, row, out);
}

bool cellFromPoint(HWND grid, POINT pt, int& col, int& row) {
  StatePtr st = stateOf(grid);
  return st && hit(*st, pt, col, row);
}

bool showCell(HWND grid, int col, int row) {
  StatePtr st = stateOf(grid);
  // Headers and cells outside the sheet are refused.
  if (!st || col < 1 || row < 1 || col > st->sheet.maxCols() || row > st->sheet.maxRows()) return false;
  scrollTo(*st, col, row);
  return true;
}

bool scrollPosition(HWND grid, int& col, int& row) {
  StatePtr st = stateOf(grid);
  if (!st) return false;
  // The position is clamped before it is read, so paintGrid always gets a valid first column and
  // row.
  clampScroll(*st);
  col = st->leftCol;
  row = st->topRow;
  return true;
}

NotifyRoute defaultRoute(Notify kind) {
  switch (kind) {
    case Notify::ButtonClicked: return {WM_COMMAND, kButtonClickedCode};
    case Notify::CellChanged: return {kCellChangedMessage, 0};
    // All other kinds go as WM_NOTIFY with code SPN_FIRST plus the kind's index.
    default: return {WM_NOTIFY, SPN_FIRST + static_cast<UINT>(kind)};
  }
}

bool setNotifyRoute(HWND grid, Notify kind, NotifyRoute route) {
  StatePtr st = stateOf(grid);
  // Kinds outside the routes table are refused.
  if (!st || static_cast<std::size_t>(kind) >= kNotifyCount) return false;
  st->routes[static_cast<std::size_t>(kind)] = route;
  return true;
}

NotifyRoute notifyRoute(HWND grid, Notify kind) {
  StatePtr st = stateOf(grid);
  // An unknown grid or kind gives an all-zero route, whose message 0 means nothing is sent.
  if (!st || static_cast<std::size_t>(kind) >= kNotifyCount) return {};
  return st->routes[static_cast<std::size_t>(kind)];
}

bool lastNotify(HWND grid, NMSPREAD& out) {
  StatePtr st = stateOf(grid);
  // False until a notification has been delivered.
  if (!st || !st->hasLast) return false;
  out = st->last;
  return true;
}

bool setAreaBackColor(HWND grid, COLORREF color) {
  StatePtr st = stateOf(grid);
  if (!st) return false;
  st->areaBack = color;
  // The whole client area is repainted, since the area colour fills the space around the cells.
  InvalidateRect(grid, nullptr, FALSE);
  return true;
}

COLORREF areaBackColor(HWND grid) {
  StatePtr st = stateOf(grid);
  // 0 for a window that is not a grid.
  return st ? st->areaBack : 0;
}

}  // namespace grid

/*
 * Builds the grid's part of the window text dump. The first line gives the sheet size, and each
 * following line lists one row's shown texts, quoted. The rows run from header row 0 down to the
 * last row that has content. registerGridDumpHook attaches dumpGrid to the grid window class.
 */
#include "platform/grid/window/grid_dump.h"

#include "platform/grid/window/grid_window.h"
#include "platform/ui/dump.h"
#include "platform/win/escape.h"

namespace grid {
namespace {

std::wstring quoted(const std::wstring& s) { return L"\"" + win::escapeText(s, L"\"") + L"\""; }

std::wstring shown(const Sheet& s, int col, int row) {
  // The corner where the header row and header column meet is always empty.
  if (col == 0 && row == 0) return {};
  std::wstring t;
  // Header cells are read with kAll in place of the header index, so the sheet returns that
  // column's or row's header text.
  s.getText(col == 0 ? kAll : col, row == 0 ? kAll : row, kViewValue, t);
  return t;
}

}  // namespace

std::vector<std::wstring> dumpGrid(HWND grid) {
  const Sheet* s = sheetOf(grid);
  if (s == nullptr) return {};
  const int cols = s->maxCols(), rows = s->maxRows();
  int last = 0;
  // The scan runs upward and stops at the first row with content; when no row has content, last
  // stays 0 and only the header row is listed.
  for (int r = rows; r >= 1 && last == 0; --r) {
    for (int c = 1; c <= cols; ++c) {
      if (s->hasContent(c, r)) {
        last = r;
        break;
      }
    }
  }
  std::vector<std::wstring> lines{L"grid cols=" + std::to_wstring(cols) + L" rows=" + std::to_wstring(rows)};
  for (int r = 0; r <= last; ++r) {
    std::wstring line = L"row " + std::to_wstring(r) + L": [";
    for (int c = 0; c <= cols; ++c) line += (c > 0 ? L"," : L"") + quoted(shown(*s, c, r));
    lines.push_back(line + L"]");
  }
  return lines;
}

void registerGridDumpHook() { ui::setDumpHook(kGridWindowClass, dumpGrid); }

}  // namespace grid

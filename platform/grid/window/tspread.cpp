/*
 * Creates a TSpread's window from the grid class and turns the grid's event message, whose
 * non-zero lParam points to an event, into OnGridEvent, which by default hands it to Default.
 */
#include "platform/grid/window/tspread.h"

TSpread::TSpread() { grid::registerGridWindowClass(); }

TSpread::~TSpread() = default;

BOOL TSpread::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, grid::kGridWindowClass, L"", style | WS_CHILD, rect, parent, id);
}

LRESULT TSpread::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == grid::kGridEventMessage && lParam != 0) {
    OnGridEvent(*reinterpret_cast<const grid::Event*>(lParam));
    return 0;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}

void TSpread::OnGridEvent(const grid::Event&) { Default(); }

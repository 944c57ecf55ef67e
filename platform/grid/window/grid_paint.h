// The painter of grid windows (internal to the grid library): registered with the window layer's
// paint cycle for "fpUSpread70" and, drawing nothing, for its cells window.
#pragma once

#include "platform/ui/gdi.h"

namespace grid {

// Draws a grid window's client area: the area colour, the header row and column (button face,
// header texts), the shown cells by type (text, right-aligned numbers, check boxes with their
// pictures, buttons, pictures, combo cells with an arrow), selection colours, grid lines,
// borders, and the active cell's frame with the editor's text and caret while it is edited.
void paintGrid(HWND grid, CDC& dc);
void registerGridPainters();

}  // namespace grid

// The grid's lines in the window layer's text dump (internal to the grid library): registered
// with ui::setDumpHook for "fpUSpread70" when the grid's window classes are registered.
//
// Under a grid window the dump shows its size and the texts of its rows as shown (kViewValue),
// headers included: row 0 holds the column headers after an empty corner, each later row starts
// with its row header. Rows after the last one with content are left out; the size line tells how
// many there are. Texts are quoted and escaped as in the rest of the dump:
//   grid cols=2 rows=3
//   row 0: ["","A","B"]
//   row 1: ["1","Plate","12.50"]
#pragma once

#include <string>
#include <vector>

#include "platform/ui/defs.h"

namespace grid {

std::vector<std::wstring> dumpGrid(HWND grid);
void registerGridDumpHook();

}  // namespace grid

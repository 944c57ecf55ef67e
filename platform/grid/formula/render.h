// Showing a compiled formula as text in a reference style, and editing its references when
// cells move (copy, insert, delete, move).
#pragma once

#include <string>

#include "platform/grid/cell_ref.h"
#include "platform/grid/formula/lexer.h"
#include "platform/grid/formula/program.h"

namespace grid::formula {

// The formula text (without "="), references in `style` as seen from cell (col, row).
std::wstring render(const Program& program, RefStyle style, int col, int row);
std::wstring renderRef(const RefSlot& ref, RefStyle style, int col, int row);

// Shifts the relative parts by (dCol, dRow), as copying a formula does; a part pushed out of
// the sheet makes the reference invalid. True when any reference changed.
bool shiftRelative(Program& program, int dCol, int dRow);

// Lines (rows or columns) inserted before line `at`: parts at or after it move by `count`;
// a range spanning the insertion grows. `changed` tells whether a range changed its size.
// True when any reference changed.
bool insertLines(Program& program, bool rows, int at, int count, bool& sizeChanged);
// Lines at..at+count-1 deleted: references into them become invalid, later ones move back, a
// range losing some of its lines shrinks. `sizeChanged` is set when a range shrank or a
// reference became invalid.
bool deleteLines(Program& program, bool rows, int at, int count, bool& sizeChanged);
// A block of cells moved by (dCol, dRow): references to cells of `source` follow them; other
// references into the destination block become invalid (their cells were overwritten).
bool moveCells(Program& program, const Block& source, int dCol, int dRow, bool& sizeChanged);

}  // namespace grid::formula

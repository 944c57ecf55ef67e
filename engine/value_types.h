// The value and cell types of the spreadsheet engine's variables.
#pragma once

// The type of a variable's value: what a declaration's first word names.
enum GvValueType { GvInt = 0, GvDouble = 1, GvString = 2 };
// Where a variable cell lies in a sheet: the Input, Output or Local section.
enum GvCellType { GvInput = 0, GvOutput = 1, GvLocal = 2 };

namespace wk {

inline bool isNumericValueType(int valueType) { return valueType == GvInt || valueType == GvDouble; }

}  // namespace wk

// Cell addresses: column letters, A1 names, blocks and the sheet's limits.
//
// Columns and rows count from 1; 0 is the header row or column. kAll (-32767) stands for all
// rows or all columns in block operations and, in single-cell text access, for the header.
#pragma once

#include <string>
#include <string_view>

#include "platform/grid/export.h"

namespace grid {

constexpr int kAll = -32767;
constexpr int kMaxCols = 16384;    // "XFD"
constexpr int kMaxRows = 1048576;

// 1 -> "A", 26 -> "Z", 27 -> "AA", 702 -> "ZZ", 703 -> "AAA"; "" for col < 1.
PLATGRID_API std::wstring columnLetters(int col);
// "A" -> 1, "aa" -> 27; 0 for an empty, non-letter or too long text.
PLATGRID_API int columnFromLetters(std::wstring_view letters);
// "B12" for (2, 12); "" when either part is < 1.
PLATGRID_API std::wstring a1Name(int col, int row);
// Reads a plain A1 name ("B12", no "$"); false unless col and row are within the limits.
PLATGRID_API bool parseA1Name(std::wstring_view text, int& col, int& row);

// An inclusive block of cells. Block operations take kAll for "every column" / "every row".
struct Block {
  int col1 = 0, row1 = 0, col2 = 0, row2 = 0;
  bool contains(int col, int row) const { return col >= col1 && col <= col2 && row >= row1 && row <= row2; }
  bool operator==(const Block& o) const {
    return col1 == o.col1 && row1 == o.row1 && col2 == o.col2 && row2 == o.row2;
  }
};

}  // namespace grid

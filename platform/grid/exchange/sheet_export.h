// Saving a sheet in the formats other spreadsheet programs read: .xlsx and .csv.
//
// What is written: columns 1..last and rows 1..last that hold data, a formula or a picture. When
// any column header has a text, the header row comes first (row 1 of the file, bold on the
// button face, frozen) and the sheet's rows follow one row lower, their formulas' references
// moved along, as the grid moves them when a row is inserted.
//
// .xlsx: numbers as numbers (number cells with their decimals as the number format), texts as
// texts, formulas as formulas with their computed values when every function they call is one the
// other programs know (the grid's built-ins; a custom function's formula is written as its value),
// fonts (face, size, bold, italic, underline), fore and back colours, borders (thin lines on the
// bordered edges), column widths (characters), row heights, spans as merged areas, pictures (kept
// in the cell or from a file) at their cell. Formula errors are written as their texts.
// .csv: the values as shown, comma separated, fields with a comma, quote or line break in double
// quotes (quotes doubled), UTF-8, lines ended by CR LF.
//
// Both are written whole to a temporary and renamed; a failure gives false with a reason and
// leaves no file.
#pragma once

#include <string>

#include "platform/grid/exchange/export.h"

namespace grid {
class Sheet;
}

namespace grid::exchange {

PLATGRIDEXCHANGE_API bool exportXlsx(const Sheet& sheet, const std::wstring& path, std::wstring& error);
PLATGRIDEXCHANGE_API bool exportCsv(const Sheet& sheet, const std::wstring& path, std::wstring& error);
// The .csv text of a sheet (what exportCsv writes).
PLATGRIDEXCHANGE_API std::string csvText(const Sheet& sheet);
// True when every function `formula` calls (identifiers followed by "(") is a grid built-in that
// the other programs know by the same name.
PLATGRIDEXCHANGE_API bool formulaIsPortable(const std::wstring& formula);

}  // namespace grid::exchange

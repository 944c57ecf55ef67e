// Reading a sheet from the files other spreadsheet programs write: .xlsx, .ods and .csv.
//
// The first worksheet becomes the sheet: its size is the used range; values (numbers, texts,
// booleans as 1/0, dates as their serial numbers), formulas translated into the grid's form (the
// .ods reference and separator syntax included), column widths, row heights, fonts (face, size in
// pixels, bold, italic, underline), fore and back colours, and merged areas as spans. A formula
// the grid cannot take (a function it does not have, a syntax it does not read) keeps the value
// the file stored for it. Everything that is not carried over is named, one line each, in
// `notCarried`, never silently dropped: such formulas, merged areas that cannot become spans,
// further worksheets, charts, pictures and comments in the file.
//
// On failure (a missing or unreadable file, an unknown extension, a malformed file) the sheet is
// left as it was and `error` says why. Nothing throws.
#pragma once

#include <string>
#include <vector>

#include "platform/grid/exchange/export.h"

namespace grid {
class Sheet;
}

namespace grid::exchange {

PLATGRIDEXCHANGE_API bool importSheet(const std::wstring& path, Sheet& sheet, std::vector<std::wstring>& notCarried,
                                      std::wstring& error);

// A formula of an .ods file ("of:=SUM([.A1:.B2];2)") in the grid's form ("SUM(A1:B2,2)"). A leading
// "=" of any formula is dropped.
PLATGRIDEXCHANGE_API std::wstring translateOdsFormula(const std::wstring& formula);

}  // namespace grid::exchange

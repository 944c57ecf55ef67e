// The sheet file format: UTF-8 text, one line per item, written to be read and edited by hand.
//
//   wksheet 1                          first line: format name and version
//   size 6 11                          columns and rows (before any cell)
//   width B 12.5                       column width in characters (@: row-header column)
//   height 3 40                        row height in pixels (0: column-header row)
//   span B2 3 1                        a span: its top-left cell, columns, rows
//   cell A1 "Input"                    a cell: address, data, then key=value attributes
//   cell C2 formula="A1*2" type=number(2,-99999999999999,99999999999999)
//   end                                last line: a file without it is truncated
//
// Addresses are A1 names; row 0 is the column-header row ("B0"), "@5" is the header of row 5
// and "@0" the corner. Texts are in double quotes with \\ \" \n \r \t and \u{HEX} escapes; a
// plain word (letters, digits, + - . _ :) may go without quotes. Lines starting with "#" and
// blank lines are ignored. docs/sheet-format.md lists every line and attribute.
//
// Contract: load(save(x)) restores x's contents, formulas, tags, types, look and layout
// exactly; formula values are computed when loading. A malformed or truncated file fails with
// the line and the reason, and the sheet is left as it was.
#pragma once

#include <string>
#include <string_view>

#include "platform/grid/export.h"
#include "platform/grid/sheet.h"

namespace grid {

constexpr int kSheetFormatVersion = 1;

// The sheet as file text. With dataOnly: size, data, formulas and tags only.
PLATGRID_API std::string writeSheetFile(const Sheet& sheet, bool dataOnly);
// Reads file bytes into the sheet (see Sheet::load for what a load keeps).
PLATGRID_API bool readSheetFile(Sheet& sheet, std::string_view bytes, LoadError& error);

}  // namespace grid

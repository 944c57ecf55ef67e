// The engine's twelve custom spreadsheet functions, registered on a grid before every
// calculation.
//
// | Name                      | Arguments                                      | Result |
// |---------------------------|------------------------------------------------|--------|
// | ROUNDTO                   | number x, number step                          | x rounded to the step (ObjectExportRoundTo) |
// | GETCELL                   | text file, key 1 .. key 6                      | the table's text for the key |
// | GETPROFCELL               | text file, key 1 .. key 6                      | the same, key column taken as section system names |
// | SECTIONSIZE               | text section, number n                         | dimension n (1-based) of the section, a number |
// | GETSYSNAME                | text name                                      | the section's qualified system name, else the name |
// | STDWIDTHWITHTOLERANCE     | text file, step, filter, value, down, up       | standard size from the first numbers of the lines whose second is 0 or the filter |
// | STDTHICKNESSWITHTOLERANCE | text file, step, value, down, up               | standard size from the second numbers |
// | STDSIZEWITHTOLERANCE      | text file, step, value, down, up               | standard size from the first numbers |
// | GETARRAYITEM              | text list, number n                            | item n (1-based) of the ";"-separated list, or empty |
// | TONUMBER                  | text                                           | its leading number, else 0 |
// | ISNULL                    | any                                            | 1 for empty, the number 0 or the empty text; else 0 |
// | ISPOSITIVE                | any                                            | 1 for a number > 0 or a text whose number is > 0; else 0 (empty: 0) |
//
// Argument rules: a number argument must be a valid integer or floating-point record, a text
// argument a valid string record (one leading and one trailing double quote are removed). A
// missing argument or one of the wrong kind makes the function fail, and so the cell shows
// #VALUE!. Key arguments of the table lookups: a number becomes its text with 6 decimals, a text
// is taken as it is; the key ends at the first argument that is neither; the parts are joined by
// ";". A text result that is empty is returned as an empty value. Data files are found as
// data_files.h says.
#pragma once

#include <functional>

#include "platform/grid/sheet.h"
#include "platform/hdcore/hd_string.h"

namespace wk {

struct CustomFunctionSignature {
  const wchar_t* name;
  int minArgs;
  int maxArgs;
};

inline constexpr CustomFunctionSignature kCustomFunctions[] = {
    {L"ROUNDTO", 2, 2},
    {L"GETCELL", 2, 7},
    {L"GETPROFCELL", 2, 7},
    {L"SECTIONSIZE", 2, 2},
    {L"GETSYSNAME", 1, 1},
    {L"STDWIDTHWITHTOLERANCE", 6, 6},
    {L"STDTHICKNESSWITHTOLERANCE", 5, 5},
    {L"STDSIZEWITHTOLERANCE", 5, 5},
    {L"GETARRAYITEM", 2, 2},
    {L"TONUMBER", 1, 1},
    {L"ISNULL", 1, 1},
    {L"ISPOSITIVE", 1, 1},
};

// Receives what a function has to tell the user (the invalid-tolerances text); the caller
// decides whether it is shown.
using FunctionNotice = std::function<void(const Hd_String& text)>;

// Registers the twelve functions on the sheet; false when one cannot be registered.
bool registerCustomFunctions(grid::Sheet& sheet, FunctionNotice notice);

}  // namespace wk

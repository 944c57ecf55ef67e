// Numbers as a spreadsheet user sees them.
//
// The number rule, written down once: cells hold IEEE doubles; a number a user can see is
// taken to 15 significant digits. Concretely
// - every numeric formula result is snapped to 15 significant digits when it is stored in its
//   cell (so =0.1+0.2 stores 0.3 and =1/3*3 stores 1);
// - comparisons and the rounding functions (ROUND, ROUNDUP, ROUNDDOWN, INT, TRUNC, CEILING,
//   FLOOR, MOD, FIXED, TEXT) snap their operands first, so ROUND(21.9/0.2,0) is 110 although
//   21.9/0.2 is 109.49999999999999 in binary;
// - shown numbers use at most 15 significant digits (formatGeneral, formatFixed).
// Intermediate results inside one formula are not snapped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/grid/export.h"

namespace grid {

// x rounded to 15 significant digits (infinities, NaN and 0 unchanged; the numbers next to the
// largest double, whose 15 digits would exceed it, keep the largest double).
PLATGRID_API double snap15(double x);

// Reads a whole text as a number: optional blanks, an optional sign, digits with an optional
// "." and an optional exponent ("1e3", ".5", "5."), optional blanks. No grouping, no "%".
PLATGRID_API bool parseNumber(std::wstring_view text, double& out);

// The general format: the shortest text with at most 15 significant digits that denotes x;
// plain notation for exponents -9..14, else "1.5E+20" / "1E-10". -0 shows as "0".
PLATGRID_API std::wstring formatGeneral(double x);

// The general format written into a buffer of the caller's, without allocating.
struct GeneralText {
  wchar_t chars[48];
  std::size_t size = 0;
  std::wstring_view view() const { return std::wstring_view(chars, size); }
};
PLATGRID_API GeneralText generalText(double x);
// The same into `out`, its storage reused.
PLATGRID_API void formatGeneral(double x, std::wstring& out);

// x with exactly `decimals` decimals (0..30), "." separator, rounding half away from zero on
// the 15-digit value; with `grouping` a "," every three integer digits. Negative `decimals`
// round to tens, hundreds... and show no decimals.
PLATGRID_API std::wstring formatFixed(double x, int decimals, bool grouping = false);
// The same into `out`, its storage reused.
PLATGRID_API void formatFixed(double x, int decimals, bool grouping, std::wstring& out);

// Spreadsheet rounding on the 15-digit value: mode 0 half away from zero (ROUND), 1 away from
// zero (ROUNDUP), 2 toward zero (ROUNDDOWN). `decimals` may be negative.
PLATGRID_API double roundDecimal(double x, int decimals, int mode);
// True when `text` is a plain decimal ("-12.5": an optional minus, digits, optionally a point and
// digits) of at most 15 significant digits and at most `decimals` decimals, not zero: read as a
// number (parseNumber) it is already rounded to `decimals` (roundDecimal gives it back
// unchanged, as 15 digits survive the way to a double and back).
PLATGRID_API bool isRoundedDecimal(std::wstring_view text, int decimals);

// The TEXT function's number formats: placeholders "0" (digit, shown) and "#" (digit, shown
// when significant), "." decimal point, "," grouping in the integer part, "%" (times 100);
// other characters, "\x" and "..." quoted parts are literal. False for a format with no
// placeholder.
PLATGRID_API bool formatWithPattern(double x, std::wstring_view pattern, std::wstring& out);

}  // namespace grid

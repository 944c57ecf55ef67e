// Numbers as text, and rounding that agrees with what users read.
//
// The rule, once for the whole core: a double is first snapped to 15 significant decimal digits
// (the precision a user ever sees), then rounded in decimal, half away from zero. So 2.675 to 2
// decimals is "2.68", 21.9 / 0.2 rounds to 110 and 0.1 + 0.2 to a step of 0.1 is 0.3, although
// none of these is exact in binary. Text is always "." for the decimal point, no grouping,
// never "-0".
#pragma once

#include <string>
#include <string_view>

#include "platform/hdcore/export.h"

namespace hd {

// The nearest double to `v` written with 15 significant digits.
HDCORE_API double snap15(double v);
// `v` with exactly `decimals` decimals (0-17), or with trailing zeros (and a bare ".") removed
// when `stripZeros`. Not-a-number gives "NaN", infinities "Infinity" / "-Infinity".
HDCORE_API std::wstring formatFixed(double v, int decimals, bool stripZeros = false);
// Shortest text that reads back to `v` (at most 15 significant digits, no exponent below 1e15).
HDCORE_API std::wstring formatGeneral(double v);

// Length of the numeric prefix of `text` after leading blanks: [sign] digits [. digits]
// [e [sign] digits]; 0 when there is none. `start` receives where the number starts.
HDCORE_API size_t numericPrefix(std::wstring_view text, size_t& start);
// The leading numeric part as a number, else 0 ("12.5mm" -> 12.5, "x" -> 0).
HDCORE_API double leadingNumber(std::wstring_view text);
// The leading integer part, else 0 ("12.7" -> 12, "-3x" -> -3), limited to the int range.
HDCORE_API int leadingInt(std::wstring_view text);
// The whole text is one number (no blanks around it): "-1.5e3" yes, "1.5 " and "" no.
HDCORE_API bool isNumberText(std::wstring_view text);

}  // namespace hd

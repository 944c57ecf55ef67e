/*
 * Checks `formatWide` against the desktop printf conventions it follows. `%s` and `%ls` take wide
 * strings, while `%S` and `%hs` take narrow UTF-8 ones. Length prefixes, including I64, choose
 * argument sizes, and `*` takes width or precision from the arguments. Unknown or trailing
 * conversions are copied as written.
 */
#include "platform/cad/wide_format.h"

#include <gtest/gtest.h>

namespace {

TEST(WideFormat, DesktopConventionsForStringsAndNumbers) {
  const wchar_t* wide = L"\u00a4wide";
  EXPECT_EQ(cad::formatWide(L"Loading spreadsheet:%s\n", L"c:\\a.gvs"), L"Loading spreadsheet:c:\\a.gvs\n");
  EXPECT_EQ(cad::formatWide(L"[%s|%ls|%S|%hs]", wide, wide, "n\xC2\xA4", "x"), L"[\u00a4wide|\u00a4wide|n\u00a4|x]");
  EXPECT_EQ(cad::formatWide(L"Result is long: %i\n", 42), L"Result is long: 42\n");
  EXPECT_EQ(cad::formatWide(L"Result is double: %f\n", 2.5), L"Result is double: 2.500000\n");
  EXPECT_EQ(cad::formatWide(L"%d|%5d|%-5d|%05d|%+d", -3, 7, 7, 7, 7), L"-3|    7|7    |00007|+7");
  EXPECT_EQ(cad::formatWide(L"%u %x %X %o", 4000000000u, 255u, 255u, 8u), L"4000000000 ff FF 10");
  // `%hd` truncates the `int` 65537 to a `short`, giving 1.
  EXPECT_EQ(cad::formatWide(L"%ld %lld %I64d %hd", 5L, -6LL, 7LL, 65537), L"5 -6 7 1");
  EXPECT_EQ(cad::formatWide(L"%.2f %g %e", 3.14159, 0.5, 1000.0), L"3.14 0.5 1.000000e+03");
  // The width 4 and the precision 1 come from the arguments.
  EXPECT_EQ(cad::formatWide(L"%*d|%.*f", 4, 1, 1, 2.25), L"   1|2.2");
  EXPECT_EQ(cad::formatWide(L"%c%c", L'\u0192', L'x'), L"\u0192x");
  EXPECT_EQ(cad::formatWide(L"%8s|%-4s|%.2s", L"ab", L"ab", L"abcdef"), L"      ab|ab  |ab");
  EXPECT_EQ(cad::formatWide(L"%s", static_cast<const wchar_t*>(nullptr)), L"(null)");
  EXPECT_EQ(cad::formatWide(L"100%% %q tail %"), L"100% %q tail %");
}

}  // namespace

/*
 * Pins the number-to-text, parsing, rounding and sorting helpers to fixed expected results. Each
 * test walks a table of cases through one call and streams the inputs into the failure message, so
 * a failing row can be found. A few single checks cover what a table cannot hold: NaN, infinity,
 * the Hd_String number constructor and snap15 on its own.
 */
#include <gtest/gtest.h>

#include "platform/hdcore/tests/printers.h"

#include <cmath>

#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/number_text.h"
#include "platform/hdcore/rounding.h"

namespace {

TEST(NumberText, FixedDecimalsRoundHalfAwayAfterSnapping) {
  struct Case {
    double v;
    int decimals;
    bool strip;
    const wchar_t* text;
  };
  const Case cases[] = {
      {2.675, 2, false, L"2.68"},   // 2.67499999... in binary
      {1.005, 2, false, L"1.01"},   {-2.5, 0, false, L"-3"},
      {0.5, 0, false, L"1"},        {-0.004, 2, false, L"0.00"},  // never "-0.00"
      {12.0, 8, false, L"12.00000000"}, {12.5, 8, true, L"12.5"},
      {12.0, 3, true, L"12"},       {999.9996, 3, false, L"1000.000"},
      {0.1 + 0.2, 7, false, L"0.3000000"}, {123456789.123, 2, false, L"123456789.12"},
      {1e20, 0, false, L"100000000000000000000"}, {1e-20, 3, false, L"0.000"},
      {0.0, 0, false, L"0"},        {7.0, -3, false, L"7"},
  };
  for (const auto& c : cases) {
    // Streaming the value and the decimals names the failing row.
    EXPECT_EQ(hd::formatFixed(c.v, c.decimals, c.strip), c.text) << c.v << " " << c.decimals;
  }
  // NaN and infinity get fixed words instead of digits, whatever the decimals count.
  EXPECT_EQ(hd::formatFixed(std::nan(""), 2), L"NaN");
  EXPECT_EQ(hd::formatFixed(-INFINITY, 2), L"-Infinity");
  // The Hd_String number constructor is expected to give the same text as formatFixed, with the
  // strip flag as its third argument.
  EXPECT_EQ(Hd_String(3.14159, 2).str(), L"3.14");
  EXPECT_EQ(Hd_String(3.10, 4, true).str(), L"3.1");
}

// Up to 15 significant digits are kept and trailing zeros are dropped. 1/3 gives fifteen 3s, and
// 0.1 + 0.2 gives "0.3" because the noise past the 15th digit disappears.
TEST(NumberText, GeneralIsShortestAtFifteenDigits) {
  EXPECT_EQ(hd::formatGeneral(0.1 + 0.2), L"0.3");
  EXPECT_EQ(hd::formatGeneral(1.0 / 3.0), L"0.333333333333333");
  EXPECT_EQ(hd::formatGeneral(-42.0), L"-42");
  EXPECT_EQ(hd::formatGeneral(123.456), L"123.456");
  EXPECT_EQ(hd::formatGeneral(0.0), L"0");
}

// leadingNumber and leadingInt read a numeric prefix after leading spaces and give 0 when there is
// none. leadingInt stops at the point, so "-1.5e3" gives -1, and it clamps to 2147483647.
// isNumberText is true only when the whole text is the number: " 2", "1.5 " and "1e" fail, while
// ".5" and "+7" pass.
TEST(NumberText, LeadingNumbersAndTheNumberTest) {
  struct Case {
    const wchar_t* text;
    double number;
    int integer;
    bool isNumber;
  };
  const Case cases[] = {
      {L"12.5mm", 12.5, 12, false}, {L"  -3x", -3, -3, false}, {L"x", 0, 0, false},
      {L"", 0, 0, false},           {L"-1.5e3", -1500, -1, true}, {L"1e", 1, 1, false},
      {L".5", 0.5, 0, true},        {L"+7", 7, 7, true},        {L"1.5 ", 1.5, 1, false},
      {L" 2", 2, 2, false},         {L"-", 0, 0, false},        {L"99999999999", 99999999999.0, 2147483647, true},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(hd::leadingNumber(c.text), c.number) << c.text;
    EXPECT_EQ(hd::leadingInt(c.text), c.integer) << c.text;
    EXPECT_EQ(hd::isNumberText(c.text), c.isNumber) << c.text;
  }
}

// The result is the nearest multiple of step after snapping the quotient. Halves go away from
// zero: 12.5 / 5 = 2.5 becomes 3, giving 15, and -7.5 gives -10. Step 0 returns x unchanged, and
// step -2 turns 7 into 8.
TEST(Rounding, RoundToIsExactWhereUsersExpectIt) {
  struct Case {
    double x, step, expected;
  };
  const Case cases[] = {
      {21.9, 0.2, 22.0},    {0.1 + 0.2, 0.1, 0.3}, {12.5, 5, 15},   {12.49, 5, 10},
      {-7.5, 5, -10},       {13, 1, 13},           {2.675, 0.01, 2.68}, {7, 0, 7},
      {7, -2, 8},           {0.3, 0.1, 0.3},       {1e-9, 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ObjectExportRoundTo(c.x, c.step), c.expected) << c.x << " to " << c.step;
  }
  // The quotient 21.9 / 0.2 lands next to 109.5 in binary; snapping it to 15 digits is what makes
  // std::round give 110, and hence 22.0 above.
  EXPECT_EQ(std::round(hd::snap15(21.9 / 0.2)), 110);
}

TEST(Rounding, RoundUpWithTolerance) {
  struct Case {
    double x, step, tol, expected;
  };
  const Case cases[] = {
      {12.1, 5, 0, 15},  {15, 5, 0, 15},     {0.3, 0.1, 0, 0.3},   {15.4, 5, 0.5, 15},
      {15.6, 5, 0.5, 20}, {-3.2, 1, 0, -3},  {12.1, 5, -1, 15},    {4, 0, 0, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ObjectExportRoundUp(c.x, c.step, c.tol), c.expected) << c.x << " " << c.step << " " << c.tol;
  }
}

// An empty index array is filled with the original positions. Equal values keep their order, so
// the two 0.5 entries come out as 0 then 2. An array of the wrong length gives false and is left
// as it was. Passing false sorts descending and carries the existing tags along.
TEST(Rounding, SortCarriesIndexesAndIsStable) {
  Hd_Array<double> values{0.5, 0.25, 0.5, 0.1};
  Hd_Array<int> indexes;
  ASSERT_TRUE(ObjectExportSort(values, indexes));
  EXPECT_EQ(values, (Hd_Array<double>{0.1, 0.25, 0.5, 0.5}));
  EXPECT_EQ(indexes, (Hd_Array<int>{3, 1, 0, 2}));
  Hd_Array<int> wrong{1, 2};
  EXPECT_FALSE(ObjectExportSort(values, wrong));
  EXPECT_EQ(wrong, (Hd_Array<int>{1, 2}));
  Hd_Array<int> tags{7, 8, 9, 10};
  ASSERT_TRUE(ObjectExportSort(values, tags, false));
  EXPECT_EQ(values, (Hd_Array<double>{0.5, 0.5, 0.25, 0.1}));
  EXPECT_EQ(tags, (Hd_Array<int>{9, 10, 8, 7}));
}

}  // namespace

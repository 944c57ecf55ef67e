// Number reading and formatting, and column letters.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>

#include "platform/grid/cell_ref.h"
#include "platform/grid/number.h"
#include "platform/win/text.h"

namespace {

TEST(Numbers, ParseAcceptsPlainNumbersOnly) {
  struct Case {
    const wchar_t* text;
    bool ok;
    double value;
  };
  const Case cases[] = {{L"12", true, 12},     {L" -1.5 ", true, -1.5}, {L"+.5", true, 0.5}, {L"5.", true, 5},
                        {L"1e3", true, 1000},  {L"2E-2", true, 0.02},   {L"", false, 0},     {L".", false, 0},
                        {L"1e", false, 0},     {L"1,5", false, 0},      {L"0x10", false, 0}, {L"inf", false, 0},
                        {L"1e999", false, 0},  {L"- 1", false, 0},      {L"12a", false, 0}};
  for (const Case& c : cases) {
    double v = -99;
    EXPECT_EQ(grid::parseNumber(c.text, v), c.ok) << std::wstring(c.text).size();
    if (c.ok) {
      EXPECT_EQ(v, c.value);
    }
  }
}

TEST(Numbers, GeneralAndFixedFormats) {
  EXPECT_EQ(grid::formatGeneral(0.1 + 0.2), L"0.3");
  EXPECT_EQ(grid::formatGeneral(-2.5), L"-2.5");
  EXPECT_EQ(grid::formatGeneral(1e-10), L"1E-10");
  EXPECT_EQ(grid::formatGeneral(12345678901234567.0), L"1.23456789012346E+16");
  EXPECT_EQ(grid::formatGeneral(-0.0), L"0");
  EXPECT_EQ(grid::formatFixed(2.675, 2), L"2.68");
  EXPECT_EQ(grid::formatFixed(-0.001, 2), L"0.00");
  EXPECT_EQ(grid::formatFixed(99999999999999, 7), L"99999999999999.0000000");
  EXPECT_EQ(grid::formatFixed(1234567.891, 1, true), L"1,234,567.9");
  EXPECT_EQ(grid::formatFixed(0.5, 0), L"1");
  EXPECT_EQ(grid::snap15(21.9 / 0.2), 109.5);
  EXPECT_EQ(grid::roundDecimal(21.9 / 0.2, 0, 0), 110);
  // Every shown number reads back to the same shown number.
  for (double x : {1.0 / 3, 2.0 / 3, 1e300, -1e-300, 123.456, 0.1 + 0.7}) {
    double back = 0;
    ASSERT_TRUE(grid::parseNumber(grid::formatGeneral(x), back));
    EXPECT_EQ(grid::formatGeneral(back), grid::formatGeneral(x));
  }
}

TEST(Numbers, SnapKeepsFifteenDigitsAtEveryScale) {
  // Values next to powers of ten, where the decimal exponent is easiest to get wrong, and the
  // far ends of the range.
  const std::pair<double, double> cases[] = {
      {0.1 + 0.2, 0.3},
      {123456.7890123456, 123456.789012346},
      {9.999999999999999e-5, 1e-4},
      {std::nextafter(1000.0, 0.0), 1000},
      {std::nextafter(0.001, 1.0), 0.001},
      {999999999999999.4, 999999999999999},
      {1e22 / 7, 1.42857142857143e21},
      {1e300 / 3, 3.33333333333333e299},
      {-2.5e-300 * 1.0000000000000002, -2.5e-300},
      {4.9e-324, 4.9e-324},
      {-7.0, -7.0},
  };
  for (const auto& [x, want] : cases) EXPECT_EQ(grid::snap15(x), want) << x;
}

TEST(Numbers, SnapAndRoundingAtTheEdges) {
  // Fifteen significant digits just below a power of ten stay fifteen digits.
  EXPECT_EQ(grid::snap15(9.99999999999999e-5), 9.99999999999999e-5);
  EXPECT_EQ(grid::snap15(-0.999999999999999), -0.999999999999999);
  EXPECT_EQ(grid::snap15(9.99999999999999e20), 9.99999999999999e20);
  // The largest numbers keep their size (their fifteen digits exceed the largest double).
  const double big = std::numeric_limits<double>::max();
  EXPECT_EQ(grid::snap15(big), big);
  EXPECT_EQ(grid::snap15(-big), -big);
  EXPECT_EQ(grid::roundDecimal(big, 0, 0), big);
}

// The digits of a shown number, without sign, point, exponent or outer zeros.
std::string significantDigits(std::string_view text) {
  std::string d;
  for (char c : text.substr(0, text.find_first_of("eE"))) {
    if (c >= '0' && c <= '9') d += c;
  }
  d.erase(0, d.find_first_not_of('0'));
  while (!d.empty() && d.back() == '0') d.pop_back();
  return d;
}

// Reading and formatting take short cuts for the common numbers; on random numbers of every
// scale they must agree with the library's correctly rounded conversions.
TEST(Numbers, FastPathsAgreeWithTheLibraryConversions) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 200000; ++i) {
    // Half of the numbers from random bits (every scale), half short decimals near 1.
    double x = 0;
    if (i % 2 == 0) {
      const std::uint64_t bits = random();
      std::memcpy(&x, &bits, sizeof x);
      if (!std::isfinite(x) || x == 0) continue;
    } else {
      x = static_cast<double>(random() % 2000000000) / std::pow(10.0, static_cast<double>(random() % 12)) *
          (random() % 2 ? 1 : -1);
      if (x == 0) continue;
    }
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14).ptr;
    const std::string_view fifteen(buf, static_cast<std::size_t>(end - buf));
    double want = 0;
    const auto res = std::from_chars(buf, end, want);
    if (res.ec != std::errc()) continue;  // beyond the largest double: covered by the edge cases
    ASSERT_EQ(grid::snap15(x), want) << fifteen;
    const std::wstring shown = grid::formatGeneral(x);
    ASSERT_EQ(significantDigits(std::string(shown.begin(), shown.end())), significantDigits(fifteen)) << fifteen;

    // A decimal text is read as from_chars reads it.
    const std::string text(buf, static_cast<std::size_t>(end - buf));
    double read = 0;
    ASSERT_TRUE(grid::parseNumber(std::wstring(text.begin(), text.end()), read)) << text;
    ASSERT_EQ(read, want) << text;
    const auto shortEnd = std::to_chars(buf, buf + sizeof buf, x).ptr;
    const std::string shortest(buf, static_cast<std::size_t>(shortEnd - buf));
    ASSERT_TRUE(grid::parseNumber(std::wstring(shortest.begin(), shortest.end()), read)) << shortest;
    ASSERT_EQ(read, x) << shortest;
  }
}

// A plain decimal of at most 15 significant digits within the decimals is rounded already:
// the shapes taken, and rounding the number read from random such texts gives it back.
TEST(Numbers, RoundedDecimalsNeedNoRounding) {
  struct Case {
    const wchar_t* text;
    int decimals;
    bool rounded;
  };
  const Case cases[] = {{L"12.5", 1, true},         {L"-12.5", 7, true},          {L"12.55", 1, false},
                        {L"0.0000001", 7, true},    {L"0.00000001", 7, false},    {L"100", 0, true},
                        {L"999999999999999", 0, true}, {L"1234567890123456", 0, false}, {L"1.5000000", 7, true},
                        {L"0", 7, false},           {L"-0.0", 7, false},          {L"5.", 7, false},
                        {L".5", 7, false},          {L" 1.5", 7, false},          {L"+1.5", 7, false},
                        {L"1e3", 7, false},         {L"1.2.3", 7, false},         {L"", 7, false},
                        {L"-", 7, false},           {L"12345678.1234567", 7, true}, {L"123456789.1234567", 7, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(grid::isRoundedDecimal(c.text, c.decimals), c.rounded) << win::toUtf8(c.text) << " " << c.decimals;
  }

  std::mt19937_64 rng(15);
  for (int k = 0; k < 200000; ++k) {
    const int significant = 1 + static_cast<int>(rng() % 15);
    const int decimals = static_cast<int>(rng() % 16);
    const int fraction = static_cast<int>(rng() % static_cast<unsigned>(decimals + 1));
    // The digits, the first not zero; `fraction` places after the point (leading zeros first).
    std::string digits(1, static_cast<char>('1' + rng() % 9));
    for (int i = 1; i < significant; ++i) digits += static_cast<char>('0' + rng() % 10);
    std::string text;
    if (fraction >= significant) {
      text = "0." + std::string(static_cast<std::size_t>(fraction - significant), '0') + digits;
    } else {
      text = digits.substr(0, static_cast<std::size_t>(significant - fraction));
      if (fraction > 0) text += "." + digits.substr(static_cast<std::size_t>(significant - fraction));
    }
    if (rng() % 2 == 0) text = "-" + text;
    const std::wstring wide(text.begin(), text.end());
    ASSERT_TRUE(grid::isRoundedDecimal(wide, decimals)) << text << " " << decimals;
    double x = 0;
    ASSERT_TRUE(grid::parseNumber(wide, x)) << text;
    const double rounded = grid::roundDecimal(x, decimals, 0);
    ASSERT_EQ(std::memcmp(&rounded, &x, sizeof x), 0) << text << " " << decimals;
  }
}

TEST(ColumnLetters, RoundTrip) {
  const std::pair<int, const wchar_t*> cases[] = {{1, L"A"}, {26, L"Z"}, {27, L"AA"}, {52, L"AZ"}, {702, L"ZZ"}, {703, L"AAA"}, {16384, L"XFD"}};
  for (const auto& [n, s] : cases) {
    EXPECT_EQ(grid::columnLetters(n), s);
    EXPECT_EQ(grid::columnFromLetters(s), n);
  }
  EXPECT_EQ(grid::columnLetters(0), L"");
  EXPECT_EQ(grid::columnFromLetters(L"A1"), 0);
  int c = 0, r = 0;
  EXPECT_TRUE(grid::parseA1Name(L"B12", c, r));
  EXPECT_EQ(c, 2);
  EXPECT_EQ(r, 12);
  EXPECT_FALSE(grid::parseA1Name(L"B0", c, r));
}

}  // namespace

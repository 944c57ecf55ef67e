/*
 * Unit tests for the win text helpers: UTF-8 round trips and how malformed bytes are handled,
 * Windows-1252 conversion both ways, locale-free case folding and comparison, and '*'/'?' pattern
 * matching. Each table-driven test streams the failing input with its assertion.
 */
#include "platform/win/text.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, RoundTripsEveryPlane) {
  // Holds one character of each UTF-8 length, including a four-byte one above U+FFFF, which
  // survives the round trip only because a wchar_t holds a full code point here.
  const std::wstring text = L"a\u00e9\u20ac\u00bf\u0192\u00a4\u2022\U0001F600";
  EXPECT_EQ(win::fromUtf8(win::toUtf8(text)), text);
  // U+00A4 takes the two-byte branch: 0xC0|(0xA4>>6) gives 0xC2 and 0x80|(0xA4&0x3F) gives 0xA4.
  EXPECT_EQ(win::toUtf8(L"\u00a4"), "\xC2\xA4");
}

TEST(Utf8, MalformedInputIsReplacedOrRefused) {
  struct Case {
    std::string bytes;
    std::wstring lenient;
  };
  const Case cases[] = {
      {"ab\xFF", L"ab\uFFFD"},          // invalid lead byte
      {"\xC3", L"\uFFFD"},              // truncated at the end
      {"\xE2\x82" "A", L"\uFFFD\uFFFDA"},  // truncated before ASCII keeps the ASCII
      {"\xC0\xAF", L"\uFFFD\uFFFD"},    // overlong form
      {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},  // surrogate
  };
  for (const auto& c : cases) {
    EXPECT_EQ(win::fromUtf8(c.bytes), c.lenient) << c.bytes;
    std::wstring out = L"unchanged";
    // decodeUtf8 must refuse every case and leave out exactly as it was, unlike fromUtf8 above,
    // which substitutes U+FFFD.
    EXPECT_FALSE(win::decodeUtf8(c.bytes, out));
    EXPECT_EQ(out, L"unchanged");
  }
}

TEST(EightBit, Windows1252BothWays) {
  EXPECT_EQ(win::from8bit("\xA4\x80\x95"), L"\u00a4\u20ac\u2022");
  EXPECT_EQ(win::to8bit(L"\u00a4\u20ac\u2022x"), "\xA4\x80\x95x");
  EXPECT_EQ(win::to8bit(L"\u4e2d"), "?");
  // The five undefined bytes map to themselves and back.
  EXPECT_EQ(win::to8bit(win::from8bit("\x81\x8D")), "\x81\x8D");
}

TEST(CaseRules, FoldBeyondAscii) {
  EXPECT_EQ(win::toLower(L"ABC \u00c9\u0152\u0410"), L"abc \u00e9\u0153\u0430");
  EXPECT_EQ(win::toUpper(L"abc \u00e9\u00ff\u0430"), L"ABC \u00c9\u0178\u0410");
  EXPECT_TRUE(win::equalsIgnoreCase(L"Connection Standards", L"CONNECTION standards"));
  EXPECT_FALSE(win::equalsIgnoreCase(L"abc", L"abcd"));
  // Folding makes 'B' compare as 'b', so apple sorts first even though raw 'B' is below 'a'.
  EXPECT_LT(win::compareIgnoreCase(L"apple", L"Banana"), 0);
  EXPECT_EQ(win::compareIgnoreCase(L"X", L"x"), 0);
}

TEST(Wildcards, MatchLikeFilePatterns) {
  struct Case {
    const wchar_t* pattern;
    const wchar_t* name;
    bool ignoreCase;
    bool match;
  };
  const Case cases[] = {
      {L"*.txt", L"a.txt", false, true},    {L"*.txt", L"a.TXT", false, false}, {L"*.txt", L"a.TXT", true, true},
      {L"Stock*.shp", L"Stock12.shp", true, true}, {L"Stock*.shp", L"stock.shp", true, true},
      {L"a?c", L"abc", false, true},        {L"a?c", L"ac", false, false},      {L"*", L"", false, true},
      {L"*a*b", L"xaxxb", false, true},     {L"*a*b", L"xaxxbc", false, false}, {L"", L"", false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(win::wildcardMatch(c.pattern, c.name, c.ignoreCase), c.match) << c.pattern << " " << c.name;
  }
}

}  // namespace

/*
 * Converts between doubles and the text users read and type. Formatting goes through digits15, so
 * formatFixed rounds 15 decimal digits as a string rather than the binary value, and formatGeneral
 * picks the shortest printf precision that reads back exactly before handing it to formatFixed.
 * Parsing rests on numericPrefix, which leadingNumber and isNumberText build on, while leadingInt
 * scans integers by itself.
 */
#include "platform/hdcore/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/win/text.h"

namespace hd {
namespace {

// 15 significant digits of |v| and the decimal exponent of the first one: |v| = 0.d1d2.. * 10^(exp+1).
void digits15(double v, std::string& digits, int& exp) {
  char buf[40];
  // %.14e gives one digit before the point and 14 after, 15 in all; for 2.675 that is
  // 2.67500000000000e+00, so digits becomes 267500000000000 and exp 0.
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
  digits.clear();
  const char* p = buf;
  for (; *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') digits.push_back(*p);
  }
  exp = std::atoi(p + 1);
}

}  // namespace

double snap15(double v) {
  if (!std::isfinite(v) || v == 0.0) return v;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14e", v);
  double out = v;
  std::from_chars(buf, buf + std::char_traits<char>::length(buf), out);
  return out;
}

std::wstring formatFixed(double v, int decimals, bool stripZeros) {
  if (std::isnan(v)) return L"NaN";
  if (std::isinf(v)) return v > 0 ? L"Infinity" : L"-Infinity";
  if (decimals < 0) decimals = 0;
  if (decimals > 17) decimals = 17;
  std::string intPart = "0";
  std::string fracPart(static_cast<size_t>(decimals), '0');
  if (v != 0.0) {
    std::string d;
    int exp = 0;
    digits15(v, d, exp);
    // Position in d after which digits are dropped.
    const int keep = exp + 1 + decimals;
    std::string kept;
    if (keep >= static_cast<int>(d.size())) {
      kept = d + std::string(static_cast<size_t>(keep) - d.size(), '0');
    } else if (keep >= 0) {
      kept = d.substr(0, static_cast<size_t>(keep));
      // Only the first dropped digit decides: for 2.675 at 2 decimals keep is 3, kept is 267 and
      // the dropped 5 rounds it to 268.
      if (d[static_cast<size_t>(keep)] >= '5') {
        // Round half away from zero: add one at the last kept place.
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<size_t>(i)] == '9') kept[static_cast<size_t>(i--)] = '0';
        if (i >= 0) {
          ++kept[static_cast<size_t>(i)];
        } else {
          // All kept digits were 9: 9.995 at 2 decimals turns 999 into 000 and then 1000, giving
          // 10.00. With keep 0, as for 0.006 at 2 decimals, kept is empty and becomes 1, giving
          // 0.01.
          kept.insert(kept.begin(), '1');
        }
      }
    }
    // kept holds the value times 10^decimals as an integer (possibly empty for 0).
    if (kept.size() < static_cast<size_t>(decimals) + 1) {
      kept.insert(0, static_cast<size_t>(decimals) + 1 - kept.size(), '0');
    }
    intPart = kept.substr(0, kept.size() - static_cast<size_t>(decimals));
    fracPart = kept.substr(kept.size() - static_cast<size_t>(decimals));
    const size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
  }
  if (stripZeros) {
    while (!fracPart.empty() && fracPart.back() == '0') fracPart.pop_back();
  }
  // The sign is tested after rounding, so -0.001 at 2 decimals prints 0.00 rather than -0.00.
  const bool zero = intPart == "0" && fracPart.find_first_not_of('0') == std::string::npos;
  std::string out = (v < 0 && !zero) ? "-" : "";
  out += intPart;
  if (!fracPart.empty()) out += "." + fracPart;
  return win::fromUtf8(out);
}

std::wstring formatGeneral(double v) {
  if (!std::isfinite(v)) return formatFixed(v, 0);
  if (v == 0.0) return L"0";
  for (int precision = 1; precision <= 15; ++precision) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    double back = 0;
    std::from_chars(buf, buf + std::char_traits<char>::length(buf), back);
    if (back == v || precision == 15) {
      // Plain notation unless the number is very large or very small.
      const double a = std::fabs(v);
      if (a >= 1e-9 && a < 1e15) {
        std::string d;
        int exp = 0;
        digits15(back, d, exp);
        // Decimals needed to show precision significant digits: 1234.5 reads back at precision 5
        // with exp 3, so 5 - 1 - 3 = 1 decimal.
        const int decimals = std::max(0, precision - 1 - exp);
        return formatFixed(back, decimals, true);
      }
      return win::fromUtf8(buf);
    }
  }
  return formatFixed(v, 15, true);
}

size_t numericPrefix(std::wstring_view text, size_t& start) {
  size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
  start = i;
  size_t j = i;
  if (j < text.size() && (text[j] == L'+' || text[j] == L'-')) ++j;
  size_t digits = 0;
  while (j < text.size() && text[j] >= L'0' && text[j] <= L'9') {
    ++j;
    ++digits;
  }
  if (j < text.size() && text[j] == L'.') {
    size_t k = j + 1;
    size_t frac = 0;
    while (k < text.size() && text[k] >= L'0' && text[k] <= L'9') {
      ++k;
      ++frac;
    }
    // A point counts only next to a digit, so 5. and .5 are taken but a lone point is not.
    if (digits + frac > 0) {
      j = k;
      digits += frac;
    }
  }
  if (digits == 0) return 0;
  if (j < text.size() && (text[j] == L'e' || text[j] == L'E')) {
    size_t k = j + 1;
    if (k < text.size() && (text[k] == L'+' || text[k] == L'-')) ++k;
    size_t expDigits = 0;
    while (k < text.size() && text[k] >= L'0' && text[k] <= L'9') {
      ++k;
      ++expDigits;
    }
    // An e without digits is not part of the number, so 1e gives length 1.
    if (expDigits > 0) j = k;
  }
  return j - start;
}

double leadingNumber(std::wstring_view text) {
  size_t start = 0;
  const size_t n = numericPrefix(text, start);
  if (n == 0) return 0.0;
  std::string ascii;
  for (size_t i = start; i < start + n; ++i) {
    if (text[i] != L'+') ascii.push_back(static_cast<char>(text[i]));
  }
  double v = 0.0;
  const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
  // An out-of-range result becomes an infinity carrying the text's sign.
  if (r.ec == std::errc::result_out_of_range) {
    return ascii.front() == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  return v;
}

int leadingInt(std::wstring_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  long long v = 0;
  bool any = false;
  while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') {
    any = true;
    // Digits after v passes ten billion are still consumed but no longer added, which keeps v
    // within long long before the clamp below.
    if (v < 10'000'000'000LL) v = v * 10 + (text[i] - L'0');
    ++i;
  }
  if (!any) return 0;
  if (negative) v = -v;
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

bool isNumberText(std::wstring_view text) {
  size_t start = 0;
  const size_t n = numericPrefix(text, start);
  // start 0 rules out leading blanks and n equal to the size rules out anything after the number;
  // empty text gives n 0.
  return n > 0 && start == 0 && n == text.size();
}

}  // namespace hd

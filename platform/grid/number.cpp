#include "platform/grid/number.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <string>

#include "platform/grid/exact_decimal.h"

namespace grid {

namespace {

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A decimal with at most 15 significant digits: value = 0.digits * 10^point, sign apart. The
// digits live in the object (rounding may add one), so that reading, rounding and formatting a
// number allocate nothing.
struct Decimal {
  bool negative = false;
  int n = 0;  // digits used; no leading or trailing zeros; 0 for zero
  int point = 0;
  char digits[20];
};

int decimalExponent(double ax);

__extension__ typedef unsigned __int128 Uint128;  // the compiler's 128-bit integer

constexpr auto kPowersOfFive = [] {
  std::array<std::uint64_t, 28> p{};
  p[0] = 1;
  for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 5;
  return p;
}();

// The 15 significant digits of ax > 0, rounded to nearest with ties to even (as to_chars with
// precision 14 rounds), as an integer q (1e14 <= q < 1e15) and the decimal exponent of its
// first digit: ax ~ q * 10^(exp - 14). Computed exactly: ax = m * 2^e2, so ax * 10^k =
// m * 5^k * 2^(e2 + k), an integer of at most 116 bits shifted. False outside
// 1e-13 <= ax < 1e15 (where k would leave 0..27) and for subnormals.
bool exactDigits15(double ax, std::uint64_t& q, int& exp) {
  const auto bits = std::bit_cast<std::uint64_t>(ax);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (biased == 0 || biased == 0x7FF) return false;
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int e2 = biased - 1075;
  constexpr std::uint64_t kLow = 100000000000000;  // 1e14
  constexpr std::uint64_t kHigh = 10 * kLow;       // 1e15
  int e = decimalExponent(ax);
  // decimalExponent may be one off just below a power of ten: the scaled value tells.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int k = 14 - e;
    if (k < 0 || k >= static_cast<int>(kPowersOfFive.size())) return false;
    const Uint128 n = static_cast<Uint128>(m) * kPowersOfFive[static_cast<std::size_t>(k)];
    const int shift = e2 + k;
    Uint128 whole = 0, rest = 0, half = 0;
    if (shift >= 0) {
      if (shift > 8) return false;
      whole = n << shift;
    } else {
      const int s = -shift;
      if (s >= 120) return false;
      whole = n >> s;
      rest = n & ((static_cast<Uint128>(1) << s) - 1);
      half = static_cast<Uint128>(1) << (s - 1);
    }
    if (whole < kLow) {
      --e;
      continue;
    }
    if (whole >= kHigh) {
      ++e;
      continue;
    }
    if (rest > half || (rest == half && rest != 0 && (whole & 1) != 0)) ++whole;
    if (whole == kHigh) {  // 999...9.5 rounds to the next power of ten
      q = kLow;
      exp = e + 1;
    } else {
      q = static_cast<std::uint64_t>(whole);
      exp = e;
    }
    return true;
  }
  return false;
}

Decimal toDecimal15(double x) {
  Decimal d;
  if (x == 0 || !std::isfinite(x)) return d;
  d.negative = x < 0;
  std::uint64_t q = 0;
  int first = 0;
  if (exactDigits15(std::fabs(x), q, first)) {
    for (int i = 14; i >= 0; --i) {
      d.digits[i] = static_cast<char>('0' + q % 10);
      q /= 10;
    }
    d.n = 15;
    d.point = first + 1;
    while (d.n > 0 && d.digits[d.n - 1] == '0') --d.n;
    return d;
  }
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 14);
  const char* p = buf;
  for (; p < res.ptr && *p != 'e'; ++p) {
    if (*p != '.') d.digits[d.n++] = *p;
  }
  // The exponent after "e": a sign and digits.
  int exp = 0;
  bool negExp = false;
  if (p < res.ptr) ++p;
  if (p < res.ptr && (*p == '+' || *p == '-')) negExp = *p++ == '-';
  for (; p < res.ptr && *p >= '0' && *p <= '9'; ++p) exp = exp * 10 + (*p - '0');
  d.point = (negExp ? -exp : exp) + 1;
  while (d.n > 0 && d.digits[d.n - 1] == '0') --d.n;
  int lead = 0;
  while (lead < d.n && d.digits[lead] == '0') ++lead;
  if (lead > 0) {
    std::copy(d.digits + lead, d.digits + d.n, d.digits);
    d.n -= lead;
    d.point -= lead;
  }
  if (d.n == 0) d = Decimal{};
  return d;
}

double toDouble(const Decimal& d) {
  if (d.n == 0) return 0;
  // At most 15 digits: one exact operation when the power of ten is exact.
  const int exp10 = d.point - d.n;
  if (exp10 >= -22 && exp10 <= 22) {
    std::uint64_t m = 0;
    for (int i = 0; i < d.n; ++i) m = m * 10 + static_cast<std::uint64_t>(d.digits[i] - '0');
    const double v = exp10 >= 0 ? static_cast<double>(m) * kExactPowersOfTen[exp10]
                                : static_cast<double>(m) / kExactPowersOfTen[-exp10];
    return d.negative ? -v : v;
  }
  // "0.DIGITSeP"
  char s[48];
  char* w = s;
  *w++ = '0';
  *w++ = '.';
  w = std::copy(d.digits, d.digits + d.n, w);
  *w++ = 'e';
  w = std::to_chars(w, s + sizeof s, d.point).ptr;
  double v = 0;
  const auto res = std::from_chars(s, w, v);
  // Fifteen digits of a number next to the largest double can exceed it: keep the largest.
  if (res.ec == std::errc::result_out_of_range && d.point > 0) v = std::numeric_limits<double>::max();
  return d.negative ? -v : v;
}

// Keeps the digits down to 10^-decimals; mode as roundDecimal.
Decimal roundAt(const Decimal& d, int decimals, int mode) {
  if (d.n == 0) return d;
  const long keepL = static_cast<long>(d.point) + decimals;
  if (keepL >= static_cast<long>(d.n)) return d;
  const int keep = static_cast<int>(keepL);
  bool up = false;
  if (mode == 0) {
    up = keep >= 0 && d.digits[keep] >= '5';
  } else if (mode == 1) {
    up = true;  // some dropped digit is non-zero (digits carry no trailing zeros)
  }
  Decimal r;
  r.negative = d.negative;
  if (keep <= 0) {
    if (up) {
      r.digits[0] = '1';
      r.n = 1;
      r.point = -decimals + 1;
    }
    return r;
  }
  // The kept digits start at r.digits[1], so that a carry out of the first one has room.
  char* kept = r.digits + 1;
  std::copy(d.digits, d.digits + keep, kept);
  int n = keep;
  int point = d.point;
  if (up) {
    int i = keep - 1;
    while (i >= 0 && kept[i] == '9') kept[i--] = '0';
    if (i < 0) {
      --kept;
      kept[0] = '1';
      ++n;
      ++point;
    } else {
      ++kept[i];
    }
  }
  while (n > 0 && kept[n - 1] == '0') --n;
  if (n == 0) return Decimal{};
  if (kept != r.digits) std::copy(kept, kept + n, r.digits);
  r.n = n;
  r.point = point;
  return r;
}

// Integer and fraction digits of d (fraction padded or cut to `decimals`), written at `out`;
// returns the end. With `grouping` a "," every three integer digits.
char* writeFixed(const Decimal& d, int decimals, bool grouping, char* out) {
  const int intDigits = d.point > 0 ? d.point : 1;
  for (int i = 0; i < intDigits; ++i) {
    if (grouping && i > 0 && (intDigits - i) % 3 == 0) *out++ = ',';
    *out++ = i < d.point && i < d.n ? d.digits[i] : '0';
  }
  if (decimals > 0) {
    *out++ = '.';
    for (int k = 0; k < decimals; ++k) {
      const int i = d.point + k;
      *out++ = i >= 0 && i < d.n ? d.digits[i] : '0';
    }
  }
  return out;
}

// Integer and fraction digit strings of d (fraction padded or cut to `decimals`).
void splitDigits(const Decimal& d, int decimals, std::string& intPart, std::string& frac) {
  intPart.clear();
  frac.clear();
  const int n = d.n;
  for (int i = 0; i < d.point; ++i) intPart.push_back(i < n ? d.digits[i] : '0');
  if (intPart.empty()) intPart = "0";
  for (int k = 0; k < decimals; ++k) {
    const int i = d.point + k;
    frac.push_back(i >= 0 && i < n ? d.digits[i] : '0');
  }
}

std::string group(const std::string& intPart) {
  std::string out;
  const int n = static_cast<int>(intPart.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(intPart[static_cast<std::size_t>(i)]);
  }
  return out;
}

std::wstring widen(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Powers of ten 1e-308 .. 1e309 (the last is infinity) for finding decimal exponents.
constexpr int kMinPower = -308, kMaxPower = 309;
const std::array<double, kMaxPower - kMinPower + 1> kDecimalPowers = [] {
  std::array<double, kMaxPower - kMinPower + 1> p{};
  for (int e = kMinPower; e <= kMaxPower; ++e) p[static_cast<std::size_t>(e - kMinPower)] = std::pow(10.0, e);
  return p;
}();

// floor(log10(ax)) for a finite ax > 0, as std::log10 computes it. The exponent is found from
// the binary exponent and a table; values so near a power of ten that the logarithm's
// rounding could decide (and subnormals) take std::log10 itself, so the result is the same.
int decimalExponent(double ax) {
  const int biased = static_cast<int>((std::bit_cast<std::uint64_t>(ax) >> 52) & 0x7FF);
  if (biased == 0) return static_cast<int>(std::floor(std::log10(ax)));
  const int e2 = biased - 1023;              // 2^e2 <= ax < 2^(e2+1)
  int e = (e2 * 78913) >> 18;                // floor(e2 * log10(2)), exact in this range
  const auto power = [](int k) { return kDecimalPowers[static_cast<std::size_t>(k - kMinPower)]; };
  if (ax >= power(e + 1)) ++e;               // 10^e <= ax < 10^(e+1)
  constexpr double kMargin = 1e-9;
  if (ax < power(e) * (1 + kMargin) || ax > power(e + 1) * (1 - kMargin))
    return static_cast<int>(std::floor(std::log10(ax)));
  return e;
}

}  // namespace

double snap15(double x) {
  if (x == 0 || !std::isfinite(x)) return x;
  const double ax = std::fabs(x);
  if (ax < 1e15 && x == std::trunc(x)) return x;
  // The fifteen digits found exactly, then one correctly rounded operation. Scaling x by a power
  // of ten in doubles first would round twice and could miss the nearest fifteen digits.
  std::uint64_t q = 0;
  int first = 0;
  if (exactDigits15(ax, q, first)) {
    const int p = first - 14;
    if (p >= -22 && p <= 22) {
      const double v = p >= 0 ? static_cast<double>(q) * kPow10[p] : static_cast<double>(q) / kPow10[-p];
      return x < 0 ? -v : v;
    }
  }
  return toDouble(toDecimal15(x));
}

bool parseNumber(std::wstring_view text, double& out) {
  std::size_t b = 0, e = text.size();
  while (b < e && text[b] == L' ') ++b;
  while (e > b && text[e - 1] == L' ') --e;
  if (b == e || e - b > 400) return false;
  // The number's characters, as from_chars reads them (a leading "0" before a bare "."; at
  // most 400 characters and that one).
  char s[408];
  std::size_t n = 0;
  std::size_t i = b;
  bool neg = false;
  if (text[i] == L'+' || text[i] == L'-') {
    neg = text[i] == L'-';
    ++i;
  }
  if (i < e && text[i] == L'.') s[n++] = '0';
  bool digits = false, dot = false;
  for (; i < e; ++i) {
    const wchar_t c = text[i];
    if (c >= L'0' && c <= L'9') {
      digits = true;
      s[n++] = static_cast<char>(c);
    } else if (c == L'.' && !dot) {
      dot = true;
      s[n++] = '.';
    } else {
      break;
    }
  }
  if (!digits) return false;
  if (i < e && (text[i] == L'e' || text[i] == L'E')) {
    s[n++] = 'e';
    ++i;
    if (i < e && (text[i] == L'+' || text[i] == L'-')) s[n++] = static_cast<char>(text[i++]);
    bool expDigits = false;
    for (; i < e && text[i] >= L'0' && text[i] <= L'9'; ++i) {
      expDigits = true;
      s[n++] = static_cast<char>(text[i]);
    }
    if (!expDigits) return false;
  }
  if (i != e) return false;
  double v = 0;
  if (!readExactDecimal(s, n, v)) {
    const auto res = std::from_chars(s, s + n, v);
    if (res.ec != std::errc() || res.ptr != s + n || !std::isfinite(v)) return false;
  }
  out = neg ? -v : v;
  return true;
}

GeneralText generalText(double x) {
  GeneralText g;
  wchar_t* w = g.chars;
  const auto put = [&](const wchar_t* text) {
    while (*text != 0) *w++ = *text++;
  };
  if (std::isnan(x) || std::isinf(x)) {
    put(L"#NUM!");
    g.size = static_cast<std::size_t>(w - g.chars);
    return g;
  }
  const Decimal d = toDecimal15(x);
  if (d.n == 0) {
    put(L"0");
    g.size = 1;
    return g;
  }
  // At most 15 digits, 9 zeros after the point or 14 before it, a sign and an exponent.
  if (d.negative) *w++ = L'-';
  const int exp = d.point - 1;
  const int n = d.n;
  if (exp >= -9 && exp <= 14) {
    if (d.point <= 0) {
      *w++ = L'0';
      *w++ = L'.';
      for (int k = 0; k < -d.point; ++k) *w++ = L'0';
      w = std::copy(d.digits, d.digits + n, w);
    } else if (d.point >= n) {
      w = std::copy(d.digits, d.digits + n, w);
      for (int k = 0; k < d.point - n; ++k) *w++ = L'0';
    } else {
      w = std::copy(d.digits, d.digits + d.point, w);
      *w++ = L'.';
      w = std::copy(d.digits + d.point, d.digits + n, w);
    }
  } else {
    *w++ = d.digits[0];
    if (n > 1) {
      *w++ = L'.';
      w = std::copy(d.digits + 1, d.digits + n, w);
    }
    *w++ = L'E';
    *w++ = exp < 0 ? L'-' : L'+';
    const int a = exp < 0 ? -exp : exp;
    if (a < 10) *w++ = L'0';
    char e[8];
    const char* end = std::to_chars(e, e + sizeof e, a).ptr;
    w = std::copy(static_cast<const char*>(e), end, w);
  }
  g.size = static_cast<std::size_t>(w - g.chars);
  return g;
}

std::wstring formatGeneral(double x) { return std::wstring(generalText(x).view()); }

void formatGeneral(double x, std::wstring& out) { out.assign(generalText(x).view()); }

double roundDecimal(double x, int decimals, int mode) {
  if (!std::isfinite(x)) return x;
  if (decimals > 30) decimals = 30;
  if (decimals < -330) decimals = -330;
  return toDouble(roundAt(toDecimal15(x), decimals, mode));
}

bool isRoundedDecimal(std::wstring_view text, int decimals) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == L'-') ++i;
  int significant = 0, fraction = 0;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c == L'.' && !point && digits) {
      point = true;
    } else if (c >= L'0' && c <= L'9') {
      if (c != L'0' || significant > 0) ++significant;  // leading zeros are not significant
      if (point) ++fraction;
      digits = true;
    } else {
      return false;
    }
  }
  // A point must have digits after it; zero (and its sign) is left to the full rounding.
  return digits && !(point && fraction == 0) && significant > 0 && significant <= 15 && fraction <= decimals;
}

void formatFixed(double x, int decimals, bool grouping, std::wstring& out) {
  if (!std::isfinite(x)) {
    out.assign(L"#NUM!");
    return;
  }
  if (decimals > 30) decimals = 30;
  if (decimals < -330) decimals = -330;
  const Decimal d = roundAt(toDecimal15(x), decimals, 0);
  // A sign, up to 309 integer digits with their commas, the point and 30 decimals.
  char buf[512];
  char* w = buf;
  if (d.negative && d.n > 0) *w++ = '-';
  w = writeFixed(d, decimals > 0 ? decimals : 0, grouping, w);
  // Widened in place: assigning the char range would build a temporary string first.
  out.resize(static_cast<std::size_t>(w - buf));
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<wchar_t>(buf[i]);
}

std::wstring formatFixed(double x, int decimals, bool grouping) {
  std::wstring out;
  formatFixed(x, decimals, grouping, out);
  return out;
}

bool formatWithPattern(double x, std::wstring_view pattern, std::wstring& out) {
  // Split the pattern into literal prefix, numeric part and literal suffix.
  std::wstring prefix, suffix;
  int intZeros = 0, fracZeros = 0, fracHashes = 0;
  bool grouping = false, percent = false, seenPoint = false, seenPlaceholder = false, inNumber = false;
  bool numberDone = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const wchar_t c = pattern[i];
    std::wstring literal;
    bool isLiteral = false;
    if (c == L'"') {
      const auto end = pattern.find(L'"', i + 1);
      literal = std::wstring(pattern.substr(i + 1, end == std::wstring_view::npos ? std::wstring_view::npos : end - i - 1));
      i = end == std::wstring_view::npos ? pattern.size() : end;
      isLiteral = true;
    } else if (c == L'\\' && i + 1 < pattern.size()) {
      literal = pattern[++i];
      isLiteral = true;
    } else if (!numberDone && (c == L'0' || c == L'#')) {
      seenPlaceholder = inNumber = true;
      if (seenPoint) {
        (c == L'0' ? fracZeros : fracHashes) += 1;
        if (c == L'0' && fracHashes > 0) {  // "0" after "#" in the fraction counts as shown
          fracZeros += fracHashes;
          fracHashes = 0;
        }
      } else if (c == L'0') {
        ++intZeros;
      }
      continue;
    } else if (!numberDone && c == L'.' && !seenPoint && (inNumber || (i + 1 < pattern.size() && (pattern[i + 1] == L'0' || pattern[i + 1] == L'#')))) {
      seenPoint = inNumber = true;
      seenPlaceholder = seenPlaceholder || false;
      continue;
    } else if (!numberDone && c == L',' && inNumber && !seenPoint) {
      grouping = true;
      continue;
    } else {
      if (c == L'%') percent = true;
      literal = c;
      isLiteral = true;
    }
    if (isLiteral) {
      if (inNumber) {
        numberDone = true;
        inNumber = false;
      }
      (seenPlaceholder ? suffix : prefix) += literal;
    }
  }
  if (!seenPlaceholder) return false;
  if (percent) x *= 100;
  const int decimals = fracZeros + fracHashes;
  const Decimal d = roundAt(toDecimal15(x), decimals, 0);
  std::string intPart, frac;
  splitDigits(d, decimals, intPart, frac);
  // Optional fraction digits are dropped when they are trailing zeros.
  while (static_cast<int>(frac.size()) > fracZeros && !frac.empty() && frac.back() == '0') frac.pop_back();
  if (intPart == "0" && intZeros == 0) intPart.clear();
  while (static_cast<int>(intPart.size()) < intZeros) intPart.insert(intPart.begin(), '0');
  std::string num;
  if (d.negative && d.n > 0) num.push_back('-');
  num += grouping ? group(intPart) : intPart;
  if (!frac.empty() || (seenPoint && fracZeros == 0 && fracHashes == 0)) num += "." + frac;
  out = prefix + widen(num) + suffix;
  return true;
}

}  // namespace grid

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

namespace grid {

namespace {

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A decimal with at most 15 significant digits: value = 0.digits * 10^point, sign apart.
struct Decimal {
  bool negative = false;
  std::string digits;  // no leading or trailing zeros; empty for zero
  int point = 0;
};

Decimal toDecimal15(double x) {
  Decimal d;
  if (x == 0 || !std::isfinite(x)) return d;
  d.negative = x < 0;
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 14);
  std::string s(buf, res.ptr);
  const auto e = s.find('e');
  std::string mant = s.substr(0, e);
  const int exp = std::atoi(s.c_str() + e + 1);
  for (char c : mant)
    if (c != '.') d.digits.push_back(c);
  d.point = exp + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  std::size_t lead = 0;
  while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
  d.digits.erase(0, lead);
  d.point -= static_cast<int>(lead);
  if (d.digits.empty()) d = Decimal{};
  return d;
}

double toDouble(const Decimal& d) {
  if (d.digits.empty()) return 0;
  std::string s = "0." + d.digits + "e" + std::to_string(d.point);
  double v = 0;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  // Fifteen digits of a number next to the largest double can exceed it: keep the largest.
  if (res.ec == std::errc::result_out_of_range && d.point > 0) v = std::numeric_limits<double>::max();
  return d.negative ? -v : v;
}

// Keeps the digits down to 10^-decimals; mode as roundDecimal.
Decimal roundAt(Decimal d, int decimals, int mode) {
  if (d.digits.empty()) return d;
  const long keepL = static_cast<long>(d.point) + decimals;
  if (keepL >= static_cast<long>(d.digits.size())) return d;
  const int keep = static_cast<int>(keepL);
  bool up = false;
  if (mode == 0) {
    up = keep >= 0 && d.digits[static_cast<std::size_t>(keep)] >= '5';
  } else if (mode == 1) {
    up = true;  // some dropped digit is non-zero (digits carry no trailing zeros)
  }
  if (keep <= 0) {
    Decimal r;
    r.negative = d.negative;
    if (up) {
      r.digits = "1";
      r.point = -decimals + 1;
    }
    return r;
  }
  std::string kept = d.digits.substr(0, static_cast<std::size_t>(keep));
  int point = d.point;
  if (up) {
    int i = keep - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      kept.insert(kept.begin(), '1');
      ++point;
    } else {
      ++kept[static_cast<std::size_t>(i)];
    }
  }
  while (!kept.empty() && kept.back() == '0') kept.pop_back();
  Decimal r;
  r.negative = d.negative;
  r.digits = kept;
  r.point = point;
  if (r.digits.empty()) r = Decimal{};
  return r;
}

// Integer and fraction digit strings of d (fraction padded or cut to `decimals`).
void splitDigits(const Decimal& d, int decimals, std::string& intPart, std::string& frac) {
  intPart.clear();
  frac.clear();
  const int n = static_cast<int>(d.digits.size());
  for (int i = 0; i < d.point; ++i) intPart.push_back(i < n ? d.digits[static_cast<std::size_t>(i)] : '0');
  if (intPart.empty()) intPart = "0";
  for (int k = 0; k < decimals; ++k) {
    const int i = d.point + k;
    frac.push_back(i >= 0 && i < n ? d.digits[static_cast<std::size_t>(i)] : '0');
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
  const int e = decimalExponent(ax);
  const int k = 14 - e;  // scale by 10^k to get 15 integer digits
  // Just below a power of ten the logarithm may round up to it, making e one too high; the
  // scaled value then has only 14 integer digits and the exact path below takes over.
  if (k >= 0 && k <= 22) {
    const double scaled = x * kPow10[k];
    const double r = std::nearbyint(scaled);
    if (std::fabs(scaled) >= 1e14 && (std::fabs(r) < 1e15 || k == 0)) return r / kPow10[k];
  } else if (k < 0 && -k <= 22) {
    const double scaled = x / kPow10[-k];
    const double r = std::nearbyint(scaled);
    if (std::fabs(scaled) >= 1e14 && std::fabs(r) < 1e15) return r * kPow10[-k];
  }
  return toDouble(toDecimal15(x));
}

bool parseNumber(std::wstring_view text, double& out) {
  std::size_t b = 0, e = text.size();
  while (b < e && text[b] == L' ') ++b;
  while (e > b && text[e - 1] == L' ') --e;
  if (b == e || e - b > 400) return false;
  std::string s;
  s.reserve(e - b);
  std::size_t i = b;
  bool neg = false;
  if (text[i] == L'+' || text[i] == L'-') {
    neg = text[i] == L'-';
    ++i;
  }
  bool digits = false, dot = false;
  for (; i < e; ++i) {
    const wchar_t c = text[i];
    if (c >= L'0' && c <= L'9') {
      digits = true;
      s.push_back(static_cast<char>(c));
    } else if (c == L'.' && !dot) {
      dot = true;
      s.push_back('.');
    } else {
      break;
    }
  }
  if (!digits) return false;
  if (i < e && (text[i] == L'e' || text[i] == L'E')) {
    s.push_back('e');
    ++i;
    if (i < e && (text[i] == L'+' || text[i] == L'-')) s.push_back(static_cast<char>(text[i++]));
    bool expDigits = false;
    for (; i < e && text[i] >= L'0' && text[i] <= L'9'; ++i) {
      expDigits = true;
      s.push_back(static_cast<char>(text[i]));
    }
    if (!expDigits) return false;
  }
  if (i != e) return false;
  if (s.front() == '.') s.insert(s.begin(), '0');
  double v = 0;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
  out = neg ? -v : v;
  return true;
}

std::wstring formatGeneral(double x) {
  if (std::isnan(x)) return L"#NUM!";
  if (std::isinf(x)) return L"#NUM!";
  const Decimal d = toDecimal15(x);
  if (d.digits.empty()) return L"0";
  std::string out;
  if (d.negative) out.push_back('-');
  const int exp = d.point - 1;
  const int n = static_cast<int>(d.digits.size());
  if (exp >= -9 && exp <= 14) {
    if (d.point <= 0) {
      out += "0." + std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
    } else if (d.point >= n) {
      out += d.digits + std::string(static_cast<std::size_t>(d.point - n), '0');
    } else {
      out += d.digits.substr(0, static_cast<std::size_t>(d.point)) + "." +
             d.digits.substr(static_cast<std::size_t>(d.point));
    }
  } else {
    out.push_back(d.digits[0]);
    if (n > 1) out += "." + d.digits.substr(1);
    out += exp < 0 ? "E-" : "E+";
    const int a = exp < 0 ? -exp : exp;
    if (a < 10) out.push_back('0');
    out += std::to_string(a);
  }
  return widen(out);
}

double roundDecimal(double x, int decimals, int mode) {
  if (!std::isfinite(x)) return x;
  if (decimals > 30) decimals = 30;
  if (decimals < -330) decimals = -330;
  return toDouble(roundAt(toDecimal15(x), decimals, mode));
}

std::wstring formatFixed(double x, int decimals, bool grouping) {
  if (!std::isfinite(x)) return L"#NUM!";
  if (decimals > 30) decimals = 30;
  if (decimals < -330) decimals = -330;
  const Decimal d = roundAt(toDecimal15(x), decimals, 0);
  std::string intPart, frac;
  splitDigits(d, decimals > 0 ? decimals : 0, intPart, frac);
  std::string out;
  if (d.negative && !d.digits.empty()) out.push_back('-');
  out += grouping ? group(intPart) : intPart;
  if (decimals > 0) out += "." + frac;
  return widen(out);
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
  if (d.negative && !d.digits.empty()) num.push_back('-');
  num += grouping ? group(intPart) : intPart;
  if (!frac.empty() || (seenPoint && fracZeros == 0 && fracHashes == 0)) num += "." + frac;
  out = prefix + widen(num) + suffix;
  return true;
}

}  // namespace grid

// Decimal texts read as doubles by one exact operation, when they are short enough (internal to
// the grid).
//
// A decimal with at most 19 significant digits, whose digits form an integer m <= 2^53, and a
// power of ten 10^p with |p| <= 22 is m * 10^p or m / 10^-p: both operands are exact doubles and
// the one operation rounds correctly, so the result is the correctly rounded value that
// std::from_chars and std::strtod give. Other texts take those functions.
#pragma once

#include <cstddef>
#include <cstdint>

namespace grid {

inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// `s` is a whole unsigned decimal: digits, an optional "." and digits, an optional exponent
// ("e" or "E", a sign, digits). False when it is none or cannot be read exactly in one step.
inline bool readExactDecimal(const char* s, std::size_t n, double& out) {
  std::size_t i = 0;
  std::uint64_t m = 0;
  int digits = 0;  // significant digits taken into m
  long exp10 = 0;
  bool any = false;
  const auto digit = [&](char c, bool fraction) {
    any = true;
    const int d = c - '0';
    if (m == 0 && d == 0) {
      if (fraction) --exp10;
      return true;
    }
    if (digits == 19) return false;
    m = m * 10 + static_cast<std::uint64_t>(d);
    ++digits;
    if (fraction) --exp10;
    return true;
  };
  for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) {
    if (!digit(s[i], false)) return false;
  }
  if (i < n && s[i] == '.') {
    for (++i; i < n && s[i] >= '0' && s[i] <= '9'; ++i) {
      if (!digit(s[i], true)) return false;
    }
  }
  if (!any) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == n) return false;
    long e = 0;
    for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) {
      if (e > 100000) return false;
      e = e * 10 + (s[i] - '0');
    }
    exp10 += negative ? -e : e;
  }
  if (i != n) return false;
  if (m == 0) {
    out = 0.0;
    return true;
  }
  if (m > (std::uint64_t{1} << 53) || exp10 < -22 || exp10 > 22) return false;
  const double x = static_cast<double>(m);
  out = exp10 >= 0 ? x * kExactPowersOfTen[exp10] : x / kExactPowersOfTen[-exp10];
  return true;
}

}  // namespace grid

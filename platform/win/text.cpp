/*
 * Converts between wide text and UTF-8 or Windows-1252 bytes, and folds case with fixed ranges
 * instead of the locale. One decoder serves both UTF-8 entry points: it always fills its output,
 * substituting U+FFFD, and reports whether it had to. fromUtf8 keeps the text either way, while
 * decodeUtf8 keeps it only when nothing was substituted. lowerOf and upperOf are the only case
 * rules, used by the string conversions, both comparisons and case-insensitive wildcard matching,
 * so changing a range changes all of them.
 */
#include "platform/win/text.h"

#include <array>

namespace win {
namespace {

constexpr wchar_t kReplacement = 0xFFFD;

// Windows-1252 bytes 0x80..0x9F; 0 marks the five undefined bytes, which map to themselves.
constexpr std::array<wchar_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Every fault (bad lead byte, short input, bad continuation, overlong form, value above U+10FFFF,
// surrogate) emits one U+FFFD and advances a single byte, so the following bytes are examined
// again on their own. Example: E2 82 41 gives FFFD because 41 is no continuation, then FFFD for
// the stray 82, then 'A'.
bool decode(std::string_view bytes, std::wstring& out) {
  bool clean = true;
  out.clear();
  out.reserve(bytes.size());
  size_t i = 0;
  const size_t n = bytes.size();
  while (i < n) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    if (b0 < 0x80) {
      out.push_back(static_cast<wchar_t>(b0));
      ++i;
      continue;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    // The lead byte's top bits give the number of continuation bytes and how many payload bits it
    // carries; minimum is the smallest value that length may encode, used below to reject overlong
    // forms.
    if ((b0 & 0xE0) == 0xC0) {
      extra = 1;
      cp = b0 & 0x1F;
      minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      extra = 2;
      cp = b0 & 0x0F;
      minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      extra = 3;
      cp = b0 & 0x07;
      minimum = 0x10000;
    } else {
      out.push_back(kReplacement);
      clean = false;
      ++i;
      continue;
    }
    // All continuation bytes must lie before n. A lone C3 at the end gives 0+1 >= 1, so it is
    // treated as truncated.
    if (i + static_cast<size_t>(extra) >= n) {  // truncated sequence
      out.push_back(kReplacement);
      clean = false;
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
      if ((b & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
    }
    // C0 AF assembles to 0x2F, below the two-byte minimum of 0x80, so it is refused as overlong;
    // ED A0 80 assembles to 0xD800, a surrogate.
    if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
      clean = false;
      ++i;
      continue;
    }
    out.push_back(static_cast<wchar_t>(cp));
    i += static_cast<size_t>(extra) + 1;
  }
  return clean;
}

// Lower-case partner of an upper-case letter, or the letter itself.
wchar_t lowerOf(wchar_t c) {
  // Latin-1 C0..DE skips D7, the multiplication sign. In Latin Extended-A, capitals sit on even
  // code points in 100..137 and 14A..177 but on odd ones in 139..148 and 179..17E. U+0178 pairs
  // with U+00FF. Greek skips 3A2. Cyrillic 400..40F lie 80 below their partners.
  if (c >= L'A' && c <= L'Z') return static_cast<wchar_t>(c + 32);
  if (c < 0xC0) return c;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<wchar_t>(c + 32);
  if (c >= 0x100 && c <= 0x137) return (c % 2 == 0) ? static_cast<wchar_t>(c + 1) : c;
  if (c >= 0x139 && c <= 0x148) return (c % 2 == 1) ? static_cast<wchar_t>(c + 1) : c;
  if (c >= 0x14A && c <= 0x177) return (c % 2 == 0) ? static_cast<wchar_t>(c + 1) : c;
  if (c == 0x178) return 0xFF;
  if (c >= 0x179 && c <= 0x17E) return (c % 2 == 1) ? static_cast<wchar_t>(c + 1) : c;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return static_cast<wchar_t>(c + 32);
  if (c >= 0x410 && c <= 0x42F) return static_cast<wchar_t>(c + 32);
  if (c >= 0x400 && c <= 0x40F) return static_cast<wchar_t>(c + 80);
  return c;
}

// Inverse of lowerOf on the same ranges; U+00DF lies below E0 and stays as it is.
wchar_t upperOf(wchar_t c) {
  if (c >= L'a' && c <= L'z') return static_cast<wchar_t>(c - 32);
  if (c < 0xE0) return c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<wchar_t>(c - 32);
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x137) return (c % 2 == 1) ? static_cast<wchar_t>(c - 1) : c;
  if (c >= 0x139 && c <= 0x148) return (c % 2 == 0) ? static_cast<wchar_t>(c - 1) : c;
  if (c >= 0x14A && c <= 0x177) return (c % 2 == 1) ? static_cast<wchar_t>(c - 1) : c;
  if (c >= 0x179 && c <= 0x17E) return (c % 2 == 0) ? static_cast<wchar_t>(c - 1) : c;
  if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return static_cast<wchar_t>(c - 32);
  if (c >= 0x430 && c <= 0x44F) return static_cast<wchar_t>(c - 32);
  if (c >= 0x450 && c <= 0x45F) return static_cast<wchar_t>(c - 80);
  return c;
}

}  // namespace

std::wstring fromUtf8(std::string_view bytes) {
  std::wstring out;
  decode(bytes, out);
  return out;
}

// Decodes into a scratch string so that a refused input leaves out untouched; swap then hands the
// result over.
bool decodeUtf8(std::string_view bytes, std::wstring& out) {
  std::wstring tmp;
  if (!decode(bytes, tmp)) return false;
  out.swap(tmp);
  return true;
}

std::string toUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t wc : text) {
    auto cp = static_cast<char32_t>(wc);
    // Code points that cannot be encoded are written as U+FFFD, the three bytes EF BF BD. For
    // comparison, U+20AC gives E2 82 AC.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

std::wstring from8bit(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    // Only 0x80..0x9F go through the table, indexed by b-0x80. A zero entry, like every other
    // byte, widens to the same code point, so A0..FF read as U+00A0..U+00FF.
    if (b >= 0x80 && b <= 0x9F && kCp1252High[b - 0x80] != 0) {
      out.push_back(kCp1252High[b - 0x80]);
    } else {
      out.push_back(static_cast<wchar_t>(b));
    }
  }
  return out;
}

std::string to8bit(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t wc : text) {
    // Anything else is found by a linear search of the 32 entries. A zero entry matches only the
    // code point equal to its own byte, so 0x81 goes back to byte 0x81; unmatched characters stay
    // '?'.
    if (wc < 0x80 || (wc >= 0xA0 && wc <= 0xFF)) {
      out.push_back(static_cast<char>(wc));
      continue;
    }
    char mapped = '?';
    for (size_t k = 0; k < kCp1252High.size(); ++k) {
      if (kCp1252High[k] == wc || (kCp1252High[k] == 0 && wc == static_cast<wchar_t>(0x80 + k))) {
        mapped = static_cast<char>(0x80 + k);
        break;
      }
    }
    out.push_back(mapped);
  }
  return out;
}

wchar_t toLower(wchar_t c) { return lowerOf(c); }
wchar_t toUpper(wchar_t c) { return upperOf(c); }

std::wstring toLower(std::wstring_view text) {
  std::wstring out(text);
  for (auto& c : out) c = lowerOf(c);
  return out;
}

std::wstring toUpper(std::wstring_view text) {
  std::wstring out(text);
  for (auto& c : out) c = upperOf(c);
  return out;
}

bool equalsIgnoreCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (lowerOf(a[i]) != lowerOf(b[i])) return false;
  }
  return true;
}

int compareIgnoreCase(std::wstring_view a, std::wstring_view b) {
  // Compares the common prefix by folded code unit. On a tie the shorter string sorts first, so
  // "ab" < "ABC".
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const wchar_t x = lowerOf(a[i]);
    const wchar_t y = lowerOf(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool wildcardMatch(std::wstring_view pattern, std::wstring_view name, bool ignoreCase) {
  // Iterative matcher with one backtrack point for the last '*': linear in practice.
  size_t p = 0, s = 0, star = std::wstring_view::npos, mark = 0;
  auto same = [&](wchar_t a, wchar_t b) { return ignoreCase ? lowerOf(a) == lowerOf(b) : a == b; };
  while (s < name.size()) {
    if (p < pattern.size() && (pattern[p] == L'?' || (pattern[p] != L'*' && same(pattern[p], name[s])))) {
      ++p;
      ++s;
    } else if (p < pattern.size() && pattern[p] == L'*') {
      star = p++;
      mark = s;
    } else if (star != std::wstring_view::npos) {
      // On a mismatch, the last '*' absorbs one more character and matching restarts just after
      // it. "*a*b" against "xaxxbc" ends with that '*' consuming the whole rest while 'b' stays
      // unmatched, so it fails.
      p = star + 1;
      s = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  return p == pattern.size();
}

}  // namespace win

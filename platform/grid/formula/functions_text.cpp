// Text built-ins: CONCATENATE LEFT RIGHT MID LEN UPPER LOWER TRIM FIND SEARCH SUBSTITUTE
// REPLACE VALUE TEXT FIXED REPT EXACT. Positions count characters from 1.
#include <cmath>

#include "platform/grid/formula/functions.h"
#include "platform/grid/number.h"
#include "platform/win/text.h"

namespace grid::formula {

namespace {

// Upper bound on any text result's length. txt turns a longer result into #VALUE!.
constexpr std::size_t kMaxText = 32767;

Value err(ErrorCode e) { return Value::ofError(e); }
Value txt(std::wstring s) { return s.size() > kMaxText ? err(ErrorCode::Value) : Value::ofText(std::move(s)); }

// Reads argument i as a count (integer part, >= 0), or its default when omitted.
ErrorCode count(FnArgs& a, int i, long long dflt, long long& out) {
  // An omitted count takes its default. A present one is cut to an integer by a.integer, and a
  // negative value is #VALUE!.
  if (a.missing(i)) {
    out = dflt;
    return ErrorCode::None;
  }
  const ErrorCode e = a.integer(i, out);
  if (e != ErrorCode::None) return e;
  return out < 0 ? ErrorCode::Value : ErrorCode::None;
}

Value fnConcatenate(FnArgs& a) {
  std::wstring out;
  for (int i = 0; i < a.count(); ++i) {
    std::wstring s;
    const ErrorCode e = a.text(i, s);
    if (e != ErrorCode::None) return err(e);
    out += s;
    // Checked after each piece, so a long join stops as soon as it passes the limit instead of
    // growing further.
    if (out.size() > kMaxText) return err(ErrorCode::Value);
  }
  return txt(std::move(out));
}

Value leftRight(FnArgs& a, bool left) {
  std::wstring s;
  ErrorCode e = a.text(0, s);
  if (e != ErrorCode::None) return err(e);
  long long n = 0;
  e = count(a, 1, 1, n);
  if (e != ErrorCode::None) return err(e);
  // The count is clamped to the length, so LEFT("abc",5) is "abc". RIGHT takes the last k:
  // RIGHT("abc",2) is substr(1), which is "bc".
  const std::size_t k = static_cast<std::size_t>(std::min<long long>(n, static_cast<long long>(s.size())));
  return txt(left ? s.substr(0, k) : s.substr(s.size() - k));
}
Value fnLeft(FnArgs& a) { return leftRight(a, true); }
Value fnRight(FnArgs& a) { return leftRight(a, false); }

Value fnMid(FnArgs& a) {
  std::wstring s;
  ErrorCode e = a.text(0, s);
  if (e != ErrorCode::None) return err(e);
  long long start = 0, n = 0;
  if ((e = a.integer(1, start)) != ErrorCode::None) return err(e);
  if ((e = count(a, 2, 0, n)) != ErrorCode::None) return err(e);
  // A start before the text is #VALUE!, and a start past its end gives empty text. MID("abc",2,5)
  // is substr(1,5), which is "bc".
  if (start < 1) return err(ErrorCode::Value);
  if (start > static_cast<long long>(s.size())) return txt(L"");
  return txt(s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(std::min<long long>(n, kMaxText))));
}

Value fnLen(FnArgs& a) {
  std::wstring s;
  const ErrorCode e = a.text(0, s);
  return e != ErrorCode::None ? err(e) : Value::ofNumber(static_cast<double>(s.size()));
}

Value fnUpper(FnArgs& a) {
  std::wstring s;
  const ErrorCode e = a.text(0, s);
  return e != ErrorCode::None ? err(e) : txt(win::toUpper(s));
}

Value fnLower(FnArgs& a) {
  std::wstring s;
  const ErrorCode e = a.text(0, s);
  return e != ErrorCode::None ? err(e) : txt(win::toLower(s));
}

// Leading and trailing blanks go; runs of blanks inside become one.
Value fnTrim(FnArgs& a) {
  std::wstring s;
  const ErrorCode e = a.text(0, s);
  if (e != ErrorCode::None) return err(e);
  std::wstring out;
  bool blank = false;
  for (wchar_t c : s) {
    if (c == L' ') {
      // A pending blank is set only after something was written, so leading spaces vanish.
      // Trailing spaces stay pending and are never written. Only the space character counts, so
      // tabs are kept: "  a   b  " becomes "a b".
      blank = !out.empty();
      continue;
    }
    if (blank) out += L' ';
    blank = false;
    out += c;
  }
  return txt(std::move(out));
}

// Wildcard match of pattern p at the start of s (? one character, * any run, ~ escapes),
// case ignored; the matched length in `len`.
bool wildAt(std::wstring_view p, std::wstring_view s, std::size_t& len) {
  // Iterative backtracking over the last "*".
  std::size_t pi = 0, si = 0, starP = std::wstring_view::npos, starS = 0;
  // Returns as soon as the whole pattern is consumed, so len is the first, shortest match the scan
  // reaches.
  std::size_t best = std::wstring_view::npos;
  // Matching a prefix: the pattern must be consumed; the shortest match is taken.
  while (true) {
    if (pi == p.size()) {
      best = si;
      break;
    }
    if (p[pi] == L'*') {
      // Remember where the star sits and where it began absorbing text. A later mismatch restarts
      // just after the star, with it absorbing one more character.
      starP = pi++;
      starS = si;
      continue;
    }
    bool ok = false;
    if (si < s.size()) {
      if (p[pi] == L'?') {
        ok = true;
        ++pi;
      } else {
        wchar_t pc = p[pi];
        std::size_t adv = 1;
        // A tilde makes the next pattern character literal and consumes both. A tilde at the very
        // end is compared as itself.
        if (pc == L'~' && pi + 1 < p.size()) {
          pc = p[pi + 1];
          adv = 2;
        }
        if (win::toLower(pc) == win::toLower(s[si])) {
          ok = true;
          pi += adv;
        }
      }
    }
    if (ok) {
      ++si;
      continue;
    }
    // Fail when there is no star to fall back on, or when the star has already absorbed the whole
    // text. For "a*c" against "abcbc", the star absorbs "b" after one retry and len is 3.
    if (starP == std::wstring_view::npos || starS >= s.size()) return false;
    pi = starP + 1;
    si = ++starS;
  }
  len = best;
  return true;
}

Value findOrSearch(FnArgs& a, bool search) {
  std::wstring needle, hay;
  ErrorCode e = a.text(0, needle);
  if (e != ErrorCode::None) return err(e);
  if ((e = a.text(1, hay)) != ErrorCode::None) return err(e);
  long long start = 1;
  if (!a.missing(2) && (e = a.integer(2, start)) != ErrorCode::None) return err(e);
  // The start may be one past the end, so FIND("","abc",4) gives 4. An empty needle returns the
  // start without scanning.
  if (start < 1 || start > static_cast<long long>(hay.size()) + 1) return err(ErrorCode::Value);
  if (needle.empty()) return Value::ofNumber(static_cast<double>(start));
  for (std::size_t i = static_cast<std::size_t>(start - 1); i < hay.size(); ++i) {
    // SEARCH needs a wildcard match beginning at i with case ignored. FIND compares code units
    // literally, and a needle running past the end simply fails to compare equal.
    if (search) {
      std::size_t len = 0;
      if (wildAt(needle, std::wstring_view(hay).substr(i), len)) return Value::ofNumber(static_cast<double>(i + 1));
    } else if (hay.compare(i, needle.size(), needle) == 0) {
      return Value::ofNumber(static_cast<double>(i + 1));
    }
  }
  return err(ErrorCode::Value);
}
Value fnFind(FnArgs& a) { return findOrSearch(a, false); }
Value fnSearch(FnArgs& a) { return findOrSearch(a, true); }

Value fnSubstitute(FnArgs& a) {
  std::wstring s, from, to;
  ErrorCode e = a.text(0, s);
  if (e != ErrorCode::None) return err(e);
  if ((e = a.text(1, from)) != ErrorCode::None) return err(e);
  if ((e = a.text(2, to)) != ErrorCode::None) return err(e);
  long long which = 0;
  if (!a.missing(3)) {
    if ((e = a.integer(3, which)) != ErrorCode::None) return err(e);
    // An omitted occurrence number stays 0, meaning replace every hit. A given one must be at
    // least 1.
    if (which < 1) return err(ErrorCode::Value);
  }
  if (from.empty()) return txt(s);
  std::wstring out;
  std::size_t pos = 0;
  long long seen = 0;
  while (true) {
    const auto hit = s.find(from, pos);
    if (hit == std::wstring::npos) break;
    ++seen;
    out.append(s, pos, hit - pos);
    // Hits are counted without overlap because pos jumps past each one, so
    // SUBSTITUTE("aaa","a","b",2) gives "aba".
    out += (which == 0 || seen == which) ? to : from;
    pos = hit + from.size();
    if (out.size() > kMaxText) return err(ErrorCode::Value);
  }
  out.append(s, pos, std::wstring::npos);
  return txt(std::move(out));
}

Value fnReplace(FnArgs& a) {
  std::wstring s, with;
  ErrorCode e = a.text(0, s);
  if (e != ErrorCode::None) return err(e);
  long long start = 0, n = 0;
  if ((e = a.integer(1, start)) != ErrorCode::None) return err(e);
  if ((e = count(a, 2, 0, n)) != ErrorCode::None) return err(e);
  if ((e = a.text(3, with)) != ErrorCode::None) return err(e);
  if (start < 1) return err(ErrorCode::Value);
  // Start and length are clamped to the text, so REPLACE("abcdef",2,3,"X") gives "a" + "X" + "ef"
  // = "aXef", and REPLACE("abc",5,1,"X") gives "abcX".
  const std::size_t b = static_cast<std::size_t>(std::min<long long>(start - 1, static_cast<long long>(s.size())));
  const std::size_t len = static_cast<std::size_t>(std::min<long long>(n, static_cast<long long>(s.size() - b)));
  return txt(s.substr(0, b) + with + s.substr(b + len));
}

Value fnValue(FnArgs& a) {
  const Value v = a.scalar(0);
  if (v.isError()) return v;
  if (v.kind == ValueKind::Number) return v;
  // Booleans are rejected, blank gives 0, and text is handed to parseNumber.
  if (v.kind == ValueKind::Boolean) return err(ErrorCode::Value);
  if (v.isBlank()) return Value::ofNumber(0);
  double x = 0;
  return parseNumber(v.text, x) ? Value::ofNumber(x) : err(ErrorCode::Value);
}

Value fnText(FnArgs& a) {
  const Value v = a.scalar(0);
  if (v.isError()) return v;
  std::wstring pattern;
  const ErrorCode e = a.text(1, pattern);
  if (e != ErrorCode::None) return err(e);
  double x = 0;
  if (v.kind == ValueKind::Boolean) return txt(toText(v));
  // Only values that convert to a number are formatted. When formatWithPattern refuses the
  // pattern, the pattern text itself is returned.
  if (toNumber(v, x) != ErrorCode::None) return txt(v.text);  // a text that is no number stays as it is
  std::wstring out;
  if (!formatWithPattern(x, pattern, out)) return txt(pattern);
  return txt(std::move(out));
}

Value fnFixed(FnArgs& a) {
  double x = 0;
  ErrorCode e = a.number(0, x);
  if (e != ErrorCode::None) return err(e);
  long long d = 2;
  if (!a.missing(1) && (e = a.integer(1, d)) != ErrorCode::None) return err(e);
  // Digit counts above 127 are rejected, and very negative ones are clamped before formatting. A
  // true third argument passes false for the grouping flag.
  if (d > 127) return err(ErrorCode::Value);
  bool noCommas = false;
  if (!a.missing(2) && (e = a.boolean(2, noCommas)) != ErrorCode::None) return err(e);
  return txt(formatFixed(x, static_cast<int>(std::max<long long>(d, -330)), !noCommas));
}

Value fnRept(FnArgs& a) {
  std::wstring s;
  ErrorCode e = a.text(0, s);
  if (e != ErrorCode::None) return err(e);
  long long n = 0;
  if ((e = a.integer(1, n)) != ErrorCode::None) return err(e);
  // The size is checked in floating point before building, so a huge repeat count cannot overflow
  // the product. "ab" repeated 3 times is 6 characters.
  if (n < 0 || static_cast<double>(s.size()) * static_cast<double>(n) > kMaxText) return err(ErrorCode::Value);
  std::wstring out;
  for (long long i = 0; i < n; ++i) out += s;
  return txt(std::move(out));
}

Value fnExact(FnArgs& a) {
  std::wstring x, y;
  ErrorCode e = a.text(0, x);
  if (e != ErrorCode::None) return err(e);
  if ((e = a.text(1, y)) != ErrorCode::None) return err(e);
  // Case-sensitive comparison of code units.
  return Value::ofBool(x == y);
}

const Builtin kText[] = {
    {L"CONCATENATE", 1, 255, fnConcatenate}, {L"LEFT", 1, 2, fnLeft},     {L"RIGHT", 1, 2, fnRight},
    {L"MID", 3, 3, fnMid},                   {L"LEN", 1, 1, fnLen},       {L"UPPER", 1, 1, fnUpper},
    {L"LOWER", 1, 1, fnLower},               {L"TRIM", 1, 1, fnTrim},     {L"FIND", 2, 3, fnFind},
    {L"SEARCH", 2, 3, fnSearch},             {L"SUBSTITUTE", 3, 4, fnSubstitute},
    {L"REPLACE", 4, 4, fnReplace},           {L"VALUE", 1, 1, fnValue},   {L"TEXT", 2, 2, fnText},
    {L"FIXED", 1, 3, fnFixed},               {L"REPT", 2, 2, fnRept},     {L"EXACT", 2, 2, fnExact},
};

}  // namespace

// Shared with MATCH and the lookups: whole-text wildcard match, case ignored.
bool wildcardEquals(std::wstring_view pattern, std::wstring_view text) {
  // A match of the whole text: try the pattern with a trailing anchor by matching prefixes.
  std::size_t len = 0;
  // A prefix match that covers the whole text settles it. "a*" against "abc" stops at len 1,
  // because the trailing star absorbs nothing at first.
  if (!wildAt(pattern, text, len)) return false;
  if (len == text.size()) return true;
  // The shortest prefix match may stop early when the pattern ends in "*" handled above;
  // otherwise retry with an anchored search by appending an impossible end marker.
  std::wstring p(pattern);
  std::wstring s(text);
  // The same marker on both ends forces the pattern's end to meet the text's end. "a*" plus the
  // marker then backtracks until the star absorbs "bc" and len equals the full length.
  p.push_back(L'\x1');
  s.push_back(L'\x1');
  return wildAt(p, s, len) && len == s.size();
}

// The entry count is taken from the array's size, so adding a row needs no other change.
BuiltinTable textFunctions() { return {kText, static_cast<int>(sizeof kText / sizeof kText[0])}; }

}  // namespace grid::formula

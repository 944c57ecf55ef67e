/*
 * Splits formula text into a flat list of tokens: runs of blanks, numbers, quoted texts, error
 * literals, references and ranges, names, function names, brackets, commas and operators, each
 * with its start position. References are read in A1 or R1C1 style as the caller chooses. Relative
 * R1C1 parts are resolved against the given column and row, so every reference token carries plain
 * row and column numbers plus absolute flags. A run of letters is tried as a reference first and
 * becomes a name or function only when that fails or a '(' follows. The first bad input stops
 * lexing with a 1-based position in the message.
 */
#include "platform/grid/formula/lexer.h"

#include <algorithm>

#include "platform/grid/cell_ref.h"
#include "platform/grid/value.h"

namespace grid::formula {

namespace {

bool isLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }
bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
// Underscore and dot count as name characters. A reference must not be followed by one of these,
// which is how "A1B" is told apart from A1.
bool isNameChar(wchar_t c) { return isLetter(c) || isDigit(c) || c == L'_' || c == L'.'; }

// One corner of a reference, with its absolute flags.
struct Part {
  int col = 0, row = 0;
  bool absCol = false, absRow = false;
};

// "$B$12" at text[i]; advances i past it.
bool readA1(std::wstring_view t, std::size_t& i, Part& p) {
  // i moves only on success. A column takes one to three letters and the row up to eight digits,
  // so "$B$12" sets both flags, column B and row 12.
  std::size_t k = i;
  p.absCol = k < t.size() && t[k] == L'$';
  if (p.absCol) ++k;
  const std::size_t ls = k;
  while (k < t.size() && isLetter(t[k])) ++k;
  if (k == ls || k - ls > 3) return false;
  p.col = columnFromLetters(t.substr(ls, k - ls));
  p.absRow = k < t.size() && t[k] == L'$';
  if (p.absRow) ++k;
  const std::size_t ds = k;
  long row = 0;
  while (k < t.size() && isDigit(t[k]) && k - ds < 8) row = row * 10 + (t[k++] - L'0');
  // A row may not start with 0, so "A01" is not a reference.
  if (k == ds || t[ds] == L'0') return false;
  if (p.col < 1 || p.col > kMaxCols || row < 1 || row > kMaxRows) return false;
  p.row = static_cast<int>(row);
  i = k;
  return true;
}

// One R or C part: "R", "R5", "R[-2]".
bool readR1C1Part(std::wstring_view t, std::size_t& k, wchar_t letter, int base, int limit, int& value, bool& abs) {
  // The letter is matched in either case, the lower form being letter + ('a' - 'A').
  if (k >= t.size() || (t[k] != letter && t[k] != letter + (L'a' - L'A'))) return false;
  ++k;
  if (k < t.size() && t[k] == L'[') {
    ++k;
    bool neg = false;
    if (k < t.size() && (t[k] == L'-' || t[k] == L'+')) neg = t[k++] == L'-';
    long n = 0;
    const std::size_t ds = k;
    while (k < t.size() && isDigit(t[k]) && k - ds < 8) n = n * 10 + (t[k++] - L'0');
    if (k == ds || k >= t.size() || t[k] != L']') return false;
    ++k;
    // A bracketed number is an offset from the base: at row 10, "R[-2]" gives 8. A bare "R" is the
    // base itself, and "R5" is absolute 5.
    value = base + static_cast<int>(neg ? -n : n);
    abs = false;
  } else if (k < t.size() && isDigit(t[k])) {
    long n = 0;
    const std::size_t ds = k;
    while (k < t.size() && isDigit(t[k]) && k - ds < 8) n = n * 10 + (t[k++] - L'0');
    value = static_cast<int>(n);
    abs = true;
  } else {
    value = base;
    abs = false;
  }
  // Whatever the form, the result must land within 1..limit, so "R[-20]" at row 10 is not a
  // reference.
  return value >= 1 && value <= limit;
}

bool readR1C1(std::wstring_view t, std::size_t& i, int col, int row, Part& p) {
  std::size_t k = i;
  // The row part must come first: "R2C3" reads, "C3R2" does not.
  if (!readR1C1Part(t, k, L'R', row, kMaxRows, p.row, p.absRow)) return false;
  if (!readR1C1Part(t, k, L'C', col, kMaxCols, p.col, p.absCol)) return false;
  i = k;
  return true;
}

bool readRef(std::wstring_view t, std::size_t& i, RefStyle style, int col, int row, Part& p) {
  return style == RefStyle::A1 ? readA1(t, i, p) : readR1C1(t, i, col, row, p);
}

// The next non-blank character after position i.
wchar_t nextNonBlank(std::wstring_view t, std::size_t i) {
  while (i < t.size() && (t[i] == L' ' || t[i] == L'\t' || t[i] == L'\n' || t[i] == L'\r')) ++i;
  // At the end of the text this gives 0, which never equals '('.
  return i < t.size() ? t[i] : 0;
}

OpCode opCode(std::wstring_view op) {
  // Called only with "<>", "<=" or ">=" at length 2, so anything not starting with '<' is Ge.
  if (op.size() == 2) return op[0] == L'<' ? (op[1] == L'>' ? OpCode::Ne : OpCode::Le) : OpCode::Ge;
  switch (op[0]) {
    case L'+': return OpCode::Add;
    case L'-': return OpCode::Sub;
    case L'*': return OpCode::Mul;
    case L'/': return OpCode::Div;
    case L'^': return OpCode::Pow;
    case L'&': return OpCode::Concat;
    case L'%': return OpCode::Percent;
    case L'=': return OpCode::Eq;
    case L'<': return OpCode::Lt;
    // Only '>' reaches the default.
    default: return OpCode::Gt;
  }
}

}  // namespace

// Takes a String token's text (quotes stripped, doubled quotes kept) and keeps one quote of each
// pair: a""b becomes a"b.
std::wstring stringContent(std::wstring_view lexeme) {
  std::wstring s;
  s.reserve(lexeme.size());
  for (std::size_t i = 0; i < lexeme.size(); ++i) {
    s.push_back(lexeme[i]);
    if (lexeme[i] == L'"') ++i;  // the second of a doubled quote
  }
  return s;
}

bool lex(std::wstring_view t, RefStyle style, int col, int row, std::vector<LexToken>& out, std::wstring& error) {
  out.clear();
  out.reserve(std::min<std::size_t>(t.size(), 16));  // most formulas have fewer tokens: one allocation
  std::size_t i = 0;
  // The token emplaced at the top of the loop is popped, so out holds only finished tokens. i + 1
  // reports, 1-based, where reading stopped.
  const auto fail = [&](const std::wstring& what) {
    out.pop_back();  // the token being read
    error = what + L" at position " + std::to_wstring(i + 1);
    return false;
  };
  while (i < t.size()) {
    const wchar_t c = t[i];
    // Read straight into the list: a token built aside and copied in is written in small
    // pieces and read back whole, which stalls the copy.
    LexToken& tok = out.emplace_back();
    tok.pos = i;
    if (c == L' ' || c == L'\t' || c == L'\n' || c == L'\r') {
      const std::size_t s = i;
      while (i < t.size() && (t[i] == L' ' || t[i] == L'\t' || t[i] == L'\n' || t[i] == L'\r')) ++i;
      tok.kind = LexKind::Space;
      tok.text = t.substr(s, i - s);
    } else if (isDigit(c) || (c == L'.' && i + 1 < t.size() && isDigit(t[i + 1]))) {
      const std::size_t s = i;
      while (i < t.size() && isDigit(t[i])) ++i;
      if (i < t.size() && t[i] == L'.') {
        ++i;
        while (i < t.size() && isDigit(t[i])) ++i;
      }
      // An exponent is taken only when digits follow. In "1e" the e is left unread and then
      // triggers the malformed-number check, while "1e+5" is one token.
      if (i < t.size() && (t[i] == L'e' || t[i] == L'E')) {
        std::size_t k = i + 1;
        if (k < t.size() && (t[k] == L'+' || t[k] == L'-')) ++k;
        if (k < t.size() && isDigit(t[k])) {
          while (k < t.size() && isDigit(t[k])) ++k;
          i = k;
        }
      }
      // A number running straight into a letter or underscore, as in "12abc", is an error rather
      // than two tokens.
      if (i < t.size() && (isLetter(t[i]) || t[i] == L'_')) return fail(L"malformed number");
      tok.kind = LexKind::Number;
      tok.text = t.substr(s, i - s);
    } else if (c == L'"') {
      ++i;
      const std::size_t s = i;
      while (true) {
        if (i >= t.size()) return fail(L"unterminated text");
        if (t[i] == L'"') {
          if (i + 1 < t.size() && t[i + 1] == L'"') {
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        ++i;
      }
      tok.kind = LexKind::String;
      // The text excludes both outer quotes; stringContent later collapses the doubled quotes it
      // keeps.
      tok.text = t.substr(s, i - 1 - s);
    } else if (c == L'#') {
      bool found = false;
      // Tries error codes 1 through 7 by their display text, and errorFromText decides whether the
      // next characters spell that one.
      for (int e = 1; e <= 7; ++e) {
        const auto et = errorText(static_cast<ErrorCode>(e));
        if (t.size() - i >= et.size() && errorFromText(t.substr(i, et.size())) == static_cast<ErrorCode>(e)) {
          tok.kind = LexKind::Error;
          tok.text = et;
          i += et.size();
          found = true;
          break;
        }
      }
      if (!found) return fail(L"unknown error value");
    } else if (isLetter(c) || c == L'$' || c == L'_') {
      Part p1;
      std::size_t k = i;
      bool ref = false;
      // Letters count as a reference only if the name ends there and no '(' follows. "LOG10("
      // reads as column LOG, row 10, but becomes a function name.
      if (readRef(t, k, style, col, row, p1) && (k >= t.size() || !isNameChar(t[k])) && nextNonBlank(t, k) != L'(') {
        ref = true;
        tok.kind = LexKind::Ref;
        tok.col1 = tok.col2 = p1.col;
        tok.row1 = tok.row2 = p1.row;
        tok.absCol1 = tok.absCol2 = p1.absCol;
        tok.absRow1 = tok.absRow2 = p1.absRow;
        // A range needs a valid second corner after ':'. The corners are ordered by min and max,
        // and each $ flag moves with its column or row, so "$B5:A$1" becomes A$1:$B5.
        if (k < t.size() && t[k] == L':') {
          std::size_t k2 = k + 1;
          Part p2;
          if (readRef(t, k2, style, col, row, p2) && (k2 >= t.size() || !isNameChar(t[k2]))) {
            tok.isRange = true;
            tok.col1 = std::min(p1.col, p2.col);
            tok.col2 = std::max(p1.col, p2.col);
            tok.row1 = std::min(p1.row, p2.row);
            tok.row2 = std::max(p1.row, p2.row);
            tok.absCol1 = p1.col <= p2.col ? p1.absCol : p2.absCol;
            tok.absCol2 = p1.col <= p2.col ? p2.absCol : p1.absCol;
            tok.absRow1 = p1.row <= p2.row ? p1.absRow : p2.absRow;
            tok.absRow2 = p1.row <= p2.row ? p2.absRow : p1.absRow;
            k = k2;
          } else {
            // A ':' without a valid second reference is an error reported just past the colon.
            i = k + 1;
            return fail(L"malformed range");
          }
        }
        tok.text = t.substr(i, k - i);
        i = k;
      }
      if (!ref) {
        // A '$' that does not start a valid reference cannot begin a name.
        if (c == L'$') return fail(L"malformed reference");
        const std::size_t s = i;
        while (i < t.size() && isNameChar(t[i])) ++i;
        tok.text = t.substr(s, i - s);
        // A name followed by '(', even across blanks, is a function.
        tok.kind = nextNonBlank(t, i) == L'(' ? LexKind::Function : LexKind::Name;
      }
    } else if (c == L'(') {
      tok.kind = LexKind::Open;
      tok.text = t.substr(i, 1);
      ++i;
    } else if (c == L')') {
      tok.kind = LexKind::Close;
      tok.text = t.substr(i, 1);
      ++i;
    } else if (c == L',') {
      tok.kind = LexKind::Comma;
      tok.text = t.substr(i, 1);
      ++i;
    } else if (c == L'<' && i + 1 < t.size() && (t[i + 1] == L'>' || t[i + 1] == L'=')) {
      tok.kind = LexKind::Operator;
      tok.text = t.substr(i, 2);
      tok.op = opCode(tok.text);
      i += 2;
    } else if (c == L'>' && i + 1 < t.size() && t[i + 1] == L'=') {
      tok.kind = LexKind::Operator;
      tok.text = t.substr(i, 2);
      tok.op = OpCode::Ge;
      i += 2;
    } else if (c == L'+' || c == L'-' || c == L'*' || c == L'/' || c == L'^' || c == L'&' || c == L'%' ||
               c == L'=' || c == L'<' || c == L'>') {
      tok.kind = LexKind::Operator;
      tok.text = t.substr(i, 1);
      tok.op = opCode(tok.text);
      ++i;
    } else {
      // Any other character, including one outside ASCII, ends lexing here.
      return fail(L"unexpected character");
    }
  }
  return true;
}

}  // namespace grid::formula

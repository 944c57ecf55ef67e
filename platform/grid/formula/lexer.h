// The formula lexer: splits a formula text into tokens.
//
// References are read in the style given: A1 ("B12", "$B$12", "A1:B5") or R1C1 ("R2C3",
// "R[-1]C[2]", "RC", "R1C1:R2C2"; a bracketed part is relative to the formula's own cell).
// A name directly followed by "(" is a function name even when it looks like a reference.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grid::formula {

enum class RefStyle { A1, R1C1 };

enum class LexKind { Space, Number, String, Name, Function, Ref, Error, Operator, Open, Close, Comma, End };

struct LexToken {
  LexKind kind = LexKind::End;
  std::wstring text;   // the lexeme; for String the content with "" undone
  std::size_t pos = 0; // offset in the formula text
  // Ref: the reference in absolute positions.
  int col1 = 0, row1 = 0, col2 = 0, row2 = 0;
  bool absCol1 = false, absRow1 = false, absCol2 = false, absRow2 = false;
  bool isRange = false;
};

// Tokenises `text`; (col, row) is the formula's cell for relative R1C1 parts. On failure
// returns false with a message naming the position.
bool lex(std::wstring_view text, RefStyle style, int col, int row, std::vector<LexToken>& out, std::wstring& error);

}  // namespace grid::formula

// The formula lexer: splits a formula text into tokens.
//
// References are read in the style given: A1 ("B12", "$B$12", "A1:B5") or R1C1 ("R2C3",
// "R[-1]C[2]", "RC", "R1C1:R2C2"; a bracketed part is relative to the formula's own cell).
// A name directly followed by "(" is a function name even when it looks like a reference.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace grid::formula {

enum class RefStyle { A1, R1C1 };

enum class LexKind { Space, Number, String, Name, Function, Ref, Error, Operator, Open, Close, Comma, End };

// The operators, named once by the lexer so that the parser compares codes, not texts.
enum class OpCode : std::uint8_t { None, Add, Sub, Mul, Div, Pow, Concat, Percent, Eq, Ne, Lt, Gt, Le, Ge };

struct LexToken {
  LexKind kind = LexKind::End;
  OpCode op = OpCode::None;  // Operator
  // The lexeme: a view into the formula text (String: the content between the quotes, with
  // its doubled quotes; Error: the error's own text). Valid while the formula text lives.
  std::wstring_view text;
  std::size_t pos = 0; // offset in the formula text
  // Ref: the reference in absolute positions.
  int col1 = 0, row1 = 0, col2 = 0, row2 = 0;
  bool absCol1 = false, absRow1 = false, absCol2 = false, absRow2 = false;
  bool isRange = false;
  // Set by the parser: the token's index in the program, and a Ref's among its references.
  std::uint32_t token = 0;
  std::uint32_t ref = 0;
};

// A String lexeme's text: its doubled quotes undone.
std::wstring stringContent(std::wstring_view lexeme);

// Tokenises `text`; (col, row) is the formula's cell for relative R1C1 parts. On failure
// returns false with a message naming the position.
bool lex(std::wstring_view text, RefStyle style, int col, int row, std::vector<LexToken>& out, std::wstring& error);

}  // namespace grid::formula

// A compiled formula: code for the evaluator, the token list it was written as (for showing
// it in either reference style) and its references in the one internal form.
//
// References are stored as absolute cell positions with a "$" flag per part; a relative part
// is relative only when the formula is copied (copy, paste, fill) or shown in R1C1 style.
// Inserting or deleting rows and columns edits the positions in place; a reference to a
// deleted cell becomes invalid and shows and evaluates as #REF!.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/value.h"

namespace grid::formula {

struct RefSlot {
  int col1 = 0, row1 = 0, col2 = 0, row2 = 0;  // a cell has col2 == col1, row2 == row1
  bool absCol1 = false, absRow1 = false, absCol2 = false, absRow2 = false;
  bool isRange = false;
  bool invalid = false;  // #REF!
};

enum class Op : std::uint8_t {
  Number,        // push numbers[a]
  String,        // push strings[a]
  Boolean,       // push a != 0
  Error,         // push error a
  Ref,           // push reference refs[a]
  Missing,       // push an omitted argument
  Neg, Percent, Pow, Mul, Div, Add, Sub, Concat, Eq, Ne, Lt, Gt, Le, Ge,
  Call,          // built-in a with b arguments
  CallCustom,    // custom function named strings[a] with b arguments
  Jump,          // go to a
  JumpIfFalse,   // pop a condition; when false go to a (an error is pushed back and jumps to b)
  JumpIfNotError,// when the top is not an error go to a; else pop it
  Choose,        // pop an index; go to jumpTables[a][index - 1], or push #VALUE! and go to b
};

struct Instr {
  Op op;
  std::uint8_t pad = 0;
  std::uint16_t b = 0;
  std::uint32_t a = 0;
};

enum class TokenKind : std::uint8_t { Space, Number, String, Name, Function, Ref, Error, Operator, Open, Close, Comma };

// A token as written; its text is Program::tokenText[start, start + length) (String: the
// content between the quotes with its quotes doubled; Function: the name in upper case; Ref:
// nothing, a reference is shown from refs).
struct Token {
  TokenKind kind;
  std::uint32_t ref = 0;  // TokenKind::Ref: index into refs
  std::uint32_t start = 0;
  std::uint32_t length = 0;
};

// What evaluation reads comes first, so that it shares the object's first cache lines.
struct Program {
  std::vector<Instr> code;
  std::vector<RefSlot> refs;
  std::vector<double> numbers;
  bool callsCustom = false;
  // Only numbers, single references and arithmetic (+ - * / ^, unary minus, %), ending in an
  // operator or a number: the evaluator may compute it on plain numbers (see Evaluator::run).
  bool arithmetic = false;
  std::vector<std::wstring> strings;
  std::vector<std::vector<std::uint32_t>> jumpTables;
  std::vector<Token> tokens;
  std::wstring tokenText;  // the texts of all tokens, one after the other

  std::wstring_view textOf(const Token& t) const { return std::wstring_view(tokenText).substr(t.start, t.length); }
};

using ProgramPtr = std::shared_ptr<const Program>;

}  // namespace grid::formula

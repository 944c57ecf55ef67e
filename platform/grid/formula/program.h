// A compiled formula: code for the evaluator, the token list it was written as (for showing
// it in either reference style) and its references in the one internal form.
//
// References are stored as absolute cell positions with a "$" flag per part; a relative part
// is relative only when the formula is copied (copy, paste, fill) or shown in R1C1 style.
// Inserting or deleting rows and columns edits the positions in place; a reference to a
// deleted cell becomes invalid and shows and evaluates as #REF!.
#pragma once

#include <cstddef>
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

// A fixed-size array inside a program's block of storage (Program::setArrays).
template <typename T>
class ProgramArray {
 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T* data() const { return data_; }
  T* data() { return data_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& back() const { return data_[size_ - 1]; }

 private:
  friend struct Program;
  T* data_ = nullptr;
  std::uint32_t size_ = 0;
};

// The code, references, numbers, tokens and token texts live in one block of storage, laid out
// once when the program is compiled: a program costs two allocations (this object and its
// block) besides its texts and jump tables, and evaluating it reads one block; a shared program
// made by makeShared has its block in its own allocation (one allocation). Copies and moves of
// such a program take a block of their own. What evaluation reads comes first, so that it shares
// the object's first cache lines.
struct Program;
using ProgramPtr = std::shared_ptr<const Program>;

struct Program {
  Program() = default;
  Program(const Program& other);
  Program& operator=(const Program& other);
  Program(Program&& other) noexcept;
  Program& operator=(Program&& other) noexcept;
  ~Program() = default;

  ProgramArray<Instr> code;
  ProgramArray<RefSlot> refs;  // edited in place when cells move
  ProgramArray<double> numbers;
  bool callsCustom = false;
  // Only numbers, single references and arithmetic (+ - * / ^, unary minus, %), ending in an
  // operator or a number: the evaluator may compute it on plain numbers (see Evaluator::run).
  bool arithmetic = false;
  std::vector<std::wstring> strings;
  std::vector<std::vector<std::uint32_t>> jumpTables;
  ProgramArray<Token> tokens;
  ProgramArray<wchar_t> tokenText;  // the texts of all tokens, one after the other

  std::wstring_view textOf(const Token& t) const { return std::wstring_view(tokenText.data() + t.start, t.length); }

  // Replaces the arrays by copies of these, in a new block.
  void setArrays(const std::vector<Instr>& code, const std::vector<RefSlot>& refs, const std::vector<double>& numbers,
                 const std::vector<Token>& tokens, std::wstring_view tokenText);
  // A shared program with the fields of `fields` (its texts, jump tables and flags are taken)
  // and copies of these arrays, its block in the same allocation as the program.
  static ProgramPtr makeShared(Program&& fields, const std::vector<Instr>& code, const std::vector<RefSlot>& refs,
                               const std::vector<double>& numbers, const std::vector<Token>& tokens,
                               std::wstring_view tokenText);

 private:
  // The arrays' places in the block, from its start.
  void place();
  // Moving from a program whose block is in its own allocation: this one takes a copy.
  void takeInlineBlock(Program& o);
  void* base() const { return storage_ != nullptr ? static_cast<void*>(storage_.get()) : inline_; }
  void copyArrays(const std::vector<Instr>& code, const std::vector<RefSlot>& refs, const std::vector<double>& numbers,
                  const std::vector<Token>& tokens, std::wstring_view tokenText);
  std::unique_ptr<std::max_align_t[]> storage_;
  void* inline_ = nullptr;  // the block in the program's own allocation (makeShared), not owned
};

}  // namespace grid::formula

// The formula parser: turns formula text into a Program.
//
// Grammar, loosest binding first: comparisons (= <> < > <= >=), "&", "+ -", "* /", "^" (left
// to right), postfix "%", prefix "- +", then operands: numbers, "texts", TRUE, FALSE, error
// values, references and ranges, function calls NAME(arg, ...) with omitted arguments allowed,
// and parentheses. A leading "=" is ignored. Names are case-insensitive.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/formula/lexer.h"
#include "platform/grid/formula/program.h"

namespace grid::formula {

struct ParseOptions {
  RefStyle style = RefStyle::A1;
  int col = 1, row = 1;  // the formula's cell
  // Looks up a custom function by upper-case name; false when unknown.
  std::function<bool(std::wstring_view name, int& minArgs, int& maxArgs)> customFunction;
  // Unknown function names compile to custom calls (a sheet file names functions that are
  // registered after it is loaded).
  bool allowUnknownFunctions = false;
};

// Compiles `text`; false with a message on a syntax error, an unknown name or function, or a
// wrong number of arguments.
bool compile(std::wstring_view text, const ParseOptions& options, Program& out, std::wstring& error);
// The room a compilation works in: the tokens and the program's arrays before they go into
// its block. Kept between compilations, so that they allocate nothing.
struct CompileScratch {
  std::vector<LexToken> lexed;
  std::vector<Instr> code;
  std::vector<RefSlot> refs;
  std::vector<double> numbers;
  std::vector<Token> tokens;
  std::wstring tokenText;
};
// The same in the caller's room.
bool compile(std::wstring_view text, const ParseOptions& options, Program& out, std::wstring& error,
             CompileScratch& scratch);
// The same into a new shared program (Program::makeShared: one allocation); null on failure.
ProgramPtr compileShared(std::wstring_view text, const ParseOptions& options, std::wstring& error,
                         CompileScratch& scratch);

}  // namespace grid::formula

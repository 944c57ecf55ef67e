// Built-in functions: the table the parser resolves names against and the argument helpers
// the implementations share.
//
// Argument rules (the function list in docs/grid.md gives each function's behaviour):
// - a scalar argument is dereferenced; a range where one value is expected is #VALUE!;
// - number arguments: blank is 0, TRUE/FALSE are 1/0, a text that reads as a number is that
//   number, other text is #VALUE!, an error is returned as the result;
// - text arguments: numbers in the general format, TRUE/FALSE as words, blank as "";
// - the aggregates (SUM, MIN, MAX, AVERAGE, COUNT, PRODUCT, AND, OR) skip text, blanks and
//   TRUE/FALSE met inside references, but count those given directly; errors propagate.
#pragma once

#include <string>
#include <string_view>

#include "platform/grid/formula/program.h"
#include "platform/grid/value.h"

namespace grid::formula {

// The evaluator's view of the sheet.
class EvalHost {
 public:
  virtual ~EvalHost() = default;
  // The value of a cell; nullptr for a cell that is blank.
  virtual const Value* cellValue(int col, int row) = 0;
  // Calls `visit` for every non-blank cell of the block, column by column.
  virtual void visitBlock(int col1, int row1, int col2, int row2, void (*visit)(void* ctx, const Value& v),
                          void* ctx) = 0;
  // Calls the custom function `name` (upper case) with the operands; its value.
  virtual Value callCustom(const std::wstring& name, struct Operand* args, int count) = 0;
};

// An operand on the evaluator's stack: a value, a reference (a cell or a range) or an omitted
// argument.
struct Operand {
  enum class Kind : std::uint8_t { Value, Ref, Missing };
  Kind kind = Kind::Value;
  bool isRange = false;
  Value v;
  int col1 = 0, row1 = 0, col2 = 0, row2 = 0;
};

class FnArgs {
 public:
  FnArgs(Operand* args, int count, EvalHost& host) : args_(args), count_(count), host_(host) {}
  int count() const { return count_; }
  Operand& operand(int i) { return args_[i]; }
  EvalHost& host() { return host_; }
  bool missing(int i) const { return i >= count_ || args_[i].kind == Operand::Kind::Missing; }
  // The argument as one value (a cell reference read, a range #VALUE!, omitted blank).
  Value scalar(int i);
  // Coercions; each returns None or the error that the argument gives.
  ErrorCode number(int i, double& out);
  ErrorCode text(int i, std::wstring& out);
  ErrorCode boolean(int i, bool& out);
  // Integer part of a number argument.
  ErrorCode integer(int i, long long& out);

 private:
  Operand* args_;
  int count_;
  EvalHost& host_;
};

using BuiltinFn = Value (*)(FnArgs& args);

struct Builtin {
  const wchar_t* name;
  int minArgs;
  int maxArgs;  // -1: any number
  BuiltinFn fn; // nullptr for IF, IFERROR, CHOOSE (compiled to jumps)
};

// Index of the built-in named `upperName` (upper case), or -1.
int findBuiltin(std::wstring_view upperName);
const Builtin& builtin(int index);

// Coercions shared with the operators.
ErrorCode toNumber(const Value& v, double& out);
std::wstring toText(const Value& v);
ErrorCode toBoolean(const Value& v, bool& out);
// Spreadsheet comparison: <0, 0, >0 (numbers < texts < booleans; texts ignore case).
int compareValues(const Value& a, const Value& b);

// Registration tables of the function groups (functions_*.cpp).
struct BuiltinTable {
  const Builtin* entries;
  int count;
};
BuiltinTable mathFunctions();
BuiltinTable textFunctions();
BuiltinTable lookupFunctions();
BuiltinTable logicFunctions();

}  // namespace grid::formula

// The formula evaluator: runs a compiled Program against a sheet.
//
// A stack machine over operands (values, references, omitted arguments). IF, IFERROR and
// CHOOSE evaluate only the branch they take. One formula's evaluation never recurses into
// other cells: the sheet orders cells so that precedents are computed first. Arithmetic-only
// programs whose operands are numbers run on plain doubles first; the result is the same.
#pragma once

#include <vector>

#include "platform/grid/formula/functions.h"
#include "platform/grid/formula/program.h"

namespace grid::formula {

class Evaluator {
 public:
  // The formula's value. A reference to a blank cell as the whole result is 0; a range as the
  // whole result is #VALUE!.
  Value run(const Program& program, EvalHost& host);

 private:
  // A fresh value operand (blank) on top of the stack.
  Operand& push();
  void grow();
  void pushValue(Value v);
  // Replaces the top `used` operands by one value operand holding v.
  void settle(std::size_t used, Value v);

  // The operand stack is stack_[0, size_); the slots above are kept for reuse, so that pushing
  // and popping neither constructs nor destroys operands.
  std::vector<Operand> stack_;
  std::size_t size_ = 0;
};

// Reads an operand as one value (see FnArgs::scalar).
Value derefOperand(const Operand& op, EvalHost& host);
// The same value without a copy: the operand's own value, the cell's value or a shared blank
// or #VALUE!. Valid until the operand or the cell changes.
const Value& operandValue(const Operand& op, EvalHost& host);

}  // namespace grid::formula

// The formula evaluator: runs a compiled Program against a sheet.
//
// A stack machine over operands (values, references, omitted arguments). IF, IFERROR and
// CHOOSE evaluate only the branch they take. One formula's evaluation never recurses into
// other cells: the sheet orders cells so that precedents are computed first.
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
  std::vector<Operand> stack_;
};

// Reads an operand as one value (see FnArgs::scalar).
Value derefOperand(const Operand& op, EvalHost& host);

}  // namespace grid::formula

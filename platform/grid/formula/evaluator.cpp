/*
 * Runs a compiled Program as a stack machine over operands, leaving references unread until an
 * operator needs their value. For programs marked arithmetic, run first tries runArithmetic on
 * plain doubles; when that gives up, it runs the general loop from the first instruction. The
 * general loop pushes operands with push and pushValue. It replaces an operator's inputs with
 * settle, or rewrites the lower operand in place when both inputs are plain numbers, and it
 * handles IF, IFERROR and CHOOSE with jump instructions. Each run restores size_ to where it
 * began, so the slots it used stay allocated for the next run.
 */
#include "platform/grid/formula/evaluator.h"

#include <cmath>

namespace grid::formula {

namespace {

// operandValue returns references to this default-constructed Value for omitted arguments and
// blank cells, so it must outlive them, which a namespace-scope constant does.
const Value kBlank;
// The one shared #VALUE! that operandValue hands out when a range is read where one value is
// expected.
const Value kRangeAsValue = Value::ofError(ErrorCode::Value);

// 0^0 gives #NUM! and 0 to a negative power gives #DIV/0!; both are checked before std::pow, which
// would return 1 and infinity. Other bad powers, such as (-8)^0.5 giving NaN, are caught by the
// finiteness check in numeric.
ErrorCode power(double x, double y, double& out) {
  if (x == 0 && y == 0) return ErrorCode::Num;
  if (x == 0 && y < 0) return ErrorCode::Div0;
  out = std::pow(x, y);
  return ErrorCode::None;
}

// x op y for the arithmetic operators: None and the result, or the error.
inline ErrorCode numeric(Op op, double x, double y, double& out) {
  // Any operator other than the five arithmetic ones is #VALUE!. The final check turns overflow
  // and NaN into #NUM!, e.g. 1e308*10 is infinity and so #NUM!.
  switch (op) {
    case Op::Add: out = x + y; break;
    case Op::Sub: out = x - y; break;
    case Op::Mul: out = x * y; break;
    case Op::Div:
      if (y == 0) return ErrorCode::Div0;
      out = x / y;
      break;
    case Op::Pow: {
      const ErrorCode e = power(x, y, out);
      if (e != ErrorCode::None) return e;
      break;
    }
    default: return ErrorCode::Value;
  }
  return std::isfinite(out) ? ErrorCode::None : ErrorCode::Num;
}

// Both sides are coerced with toNumber, so "3"+1 is 4 and "abc"+1 is #VALUE!. The left side is
// checked first, so its error wins when both sides are errors.
Value arithmetic(Op op, const Value& a, const Value& b) {
  double x = 0, y = 0;
  ErrorCode e = toNumber(a, x);
  if (e != ErrorCode::None) return Value::ofError(e);
  e = toNumber(b, y);
  if (e != ErrorCode::None) return Value::ofError(e);
  double r = 0;
  e = numeric(op, x, y, r);
  return e == ErrorCode::None ? Value::ofNumber(r) : Value::ofError(e);
}

// Errors pass through, the left one first; otherwise the result follows the ranking of
// compareValues. The default case is Ge.
Value comparison(Op op, const Value& a, const Value& b) {
  if (a.isError()) return a;
  if (b.isError()) return b;
  const int c = compareValues(a, b);
  switch (op) {
    case Op::Eq: return Value::ofBool(c == 0);
    case Op::Ne: return Value::ofBool(c != 0);
    case Op::Lt: return Value::ofBool(c < 0);
    case Op::Gt: return Value::ofBool(c > 0);
    case Op::Le: return Value::ofBool(c <= 0);
    default: return Value::ofBool(c >= 0);
  }
}

// The number an operand stands for when its value is a number, TRUE/FALSE or blank (the
// common case of arithmetic, read without copying a Value); false for anything that needs the
// full coercion (texts, errors, ranges).
inline bool plainNumber(const Operand& op, EvalHost& host, double& out) {
  // A range cannot be read as one number, so it takes the slow path. A blank cell (nullptr) and an
  // omitted argument both read as 0.
  const Value* v = &op.v;
  if (op.kind == Operand::Kind::Ref) {
    if (op.isRange) return false;
    v = host.cellValue(op.col1, op.row1);
    if (!v) {
      out = 0;
      return true;
    }
  } else if (op.kind == Operand::Kind::Missing) {
    out = 0;
    return true;
  }
  switch (v->kind) {
    case ValueKind::Number:
    case ValueKind::Boolean: out = v->number; return true;
    case ValueKind::Blank: out = 0; return true;
    default: return false;
  }
}

// Makes `o` a value operand holding a number or an error (what Value::ofNumber and
// Value::ofError build), reusing its storage.
inline void setNumberOrError(Operand& o, ErrorCode e, double x) {
  // The text is cleared and the reference fields are reset because the slot may still hold an
  // earlier operand's content.
  o.kind = Operand::Kind::Value;
  o.isRange = false;
  o.col1 = o.row1 = o.col2 = o.row2 = 0;
  o.v.kind = e == ErrorCode::None ? ValueKind::Number : ValueKind::Error;
  o.v.error = e;
  o.v.number = e == ErrorCode::None ? x : 0;
  o.v.text.clear();
}

// An arithmetic program (Program::arithmetic) computed on a stack of doubles. False when an
// operand needs the general rules (a text, an error, a range, #REF!) or a step gives an error:
// the general path then computes the program from the start, which is safe because such a
// program reads cells only. The steps are those of the general path, in the same order.
bool runArithmetic(const Program& p, EvalHost& host, double& out) {
  // Each instruction pushes at most one double, so a program of at most 32 instructions cannot
  // overflow the fixed array. Longer programs take the general path.
  constexpr std::size_t kDepth = 32;
  if (p.code.size() > kDepth) return false;
  double stack[kDepth];
  std::size_t n = 0;
  for (const Instr& in : p.code) {
    switch (in.op) {
      case Op::Number: stack[n++] = p.numbers[in.a]; break;
      case Op::Ref: {
        const RefSlot& r = p.refs[in.a];
        if (r.invalid || r.isRange) return false;
        const Value* v = host.cellValue(r.col1, r.row1);
        double x = 0;
        // A missing or blank cell reads 0, as in plainNumber; a text or error cell makes the whole
        // fast path give up.
        if (v && v->kind != ValueKind::Blank) {
          if (v->kind != ValueKind::Number && v->kind != ValueKind::Boolean) return false;
          x = v->number;
        }
        stack[n++] = x;
        break;
      }
      // Neg and Percent rewrite the top entry in place without changing the depth.
      case Op::Neg: stack[n - 1] = -stack[n - 1]; break;
      case Op::Percent: stack[n - 1] = stack[n - 1] / 100; break;
      // Binary operators combine the top two entries into one. Any error makes the fast path give
      // up, so the general path builds the error value, e.g. 1/0 returns false here and the
      // general path yields #DIV/0!.
      default: {
        double r = 0;
        if (numeric(in.op, stack[n - 2], stack[n - 1], r) != ErrorCode::None) return false;
        stack[n - 2] = r;
        --n;
        break;
      }
    }
  }
  out = stack[0];
  return true;
}

}  // namespace

const Value& operandValue(const Operand& op, EvalHost& host) {
  switch (op.kind) {
    case Operand::Kind::Value: return op.v;
    case Operand::Kind::Missing: return kBlank;
    case Operand::Kind::Ref: {
      if (op.isRange) return kRangeAsValue;
      const Value* v = host.cellValue(op.col1, op.row1);
      return v ? *v : kBlank;
    }
  }
  return kBlank;
}

Value derefOperand(const Operand& op, EvalHost& host) { return operandValue(op, host); }

// The stack starts at 16 slots and then doubles. A reallocation invalidates any reference into
// stack_, including those that top(), below() or operandValue return.
void Evaluator::grow() { stack_.resize(stack_.size() < 16 ? 16 : stack_.size() * 2); }

// Every field is reset because the reused slot may still hold an earlier operand; clearing the
// text keeps its capacity.
inline Operand& Evaluator::push() {
  if (size_ == stack_.size()) grow();
  Operand& o = stack_[size_++];
  o.kind = Operand::Kind::Value;
  o.isRange = false;
  o.col1 = o.row1 = o.col2 = o.row2 = 0;
  o.v.kind = ValueKind::Blank;
  o.v.error = ErrorCode::None;
  o.v.number = 0;
  o.v.text.clear();
  return o;
}

inline void Evaluator::pushValue(Value v) { push().v = std::move(v); }

// Because v is taken by value, the caller may pass a reference into one of the popped slots (e.g.
// the result of operandValue(top())). The copy is made before size_ shrinks and push overwrites
// that slot.
void Evaluator::settle(std::size_t used, Value v) {
  size_ -= used;
  pushValue(std::move(v));
}

Value Evaluator::run(const Program& p, EvalHost& host) {
  if (p.arithmetic) {
    double x = 0;
    if (runArithmetic(p, host, x)) return Value::ofNumber(x);
  }
  // The stack may already hold operands below base; only the slots above it belong to this run.
  const std::size_t base = size_;
  const auto top = [this]() -> Operand& { return stack_[size_ - 1]; };
  const auto below = [this]() -> Operand& { return stack_[size_ - 2]; };
  const std::size_t n = p.code.size();
  std::size_t pc = 0;
  while (pc < n) {
    const Instr& in = p.code[pc++];
    switch (in.op) {
      case Op::Number: {
        // The number is written straight into the fresh blank slot, so no temporary Value is
        // built.
        Value& v = push().v;
        v.kind = ValueKind::Number;
        v.number = p.numbers[in.a];
        break;
      }
      case Op::String: pushValue(Value::ofText(p.strings[in.a])); break;
      case Op::Boolean: pushValue(Value::ofBool(in.a != 0)); break;
      case Op::Error: pushValue(Value::ofError(static_cast<ErrorCode>(in.a))); break;
      case Op::Ref: {
        const RefSlot& r = p.refs[in.a];
        // An invalid reference becomes a #REF! value at once rather than a reference operand.
        if (r.invalid) {
          pushValue(Value::ofError(ErrorCode::Ref));
          break;
        }
        Operand& o = push();
        o.kind = Operand::Kind::Ref;
        o.isRange = r.isRange;
        o.col1 = r.col1, o.row1 = r.row1, o.col2 = r.col2, o.row2 = r.row2;
        break;
      }
      case Op::Missing: push().kind = Operand::Kind::Missing; break;
      case Op::Neg:
      case Op::Percent: {
        double x = 0;
        // In the common case the operand is overwritten in place, with no Value copies.
        if (plainNumber(top(), host, x)) {
          setNumberOrError(top(), ErrorCode::None, in.op == Op::Neg ? -x : x / 100);
          break;
        }
        // On the slow path an error passes through unchanged and a text is coerced, e.g. -"2" is
        // -2 and -"abc" is #VALUE!.
        const Value& a = operandValue(top(), host);
        if (a.isError()) {
          settle(1, a);
          break;
        }
        const ErrorCode e = toNumber(a, x);
        if (e != ErrorCode::None) settle(1, Value::ofError(e));
        else settle(1, Value::ofNumber(in.op == Op::Neg ? -x : x / 100));
        break;
      }
      case Op::Pow: case Op::Mul: case Op::Div: case Op::Add: case Op::Sub: {
        double x = 0, y = 0;
        // When both inputs are plain numbers, the top is popped and the former lower operand is
        // overwritten with the number or the error from numeric.
        if (plainNumber(below(), host, x) && plainNumber(top(), host, y)) {
          double r = 0;
          const ErrorCode e = numeric(in.op, x, y, r);
          --size_;
          setNumberOrError(top(), e, r);
          break;
        }
        // Otherwise the full coercion rules apply, through arithmetic.
        settle(2, arithmetic(in.op, operandValue(below(), host), operandValue(top(), host)));
        break;
      }
      case Op::Concat: {
        // Both values are read before settle copies one of them. Errors are checked left first,
        // and other kinds are joined as text, e.g. 1&TRUE is "1TRUE".
        const Value& a = operandValue(below(), host);
        const Value& b = operandValue(top(), host);
        if (a.isError()) settle(2, a);
        else if (b.isError()) settle(2, b);
        else settle(2, Value::ofText(toText(a) + toText(b)));
        break;
      }
      case Op::Eq: case Op::Ne: case Op::Lt: case Op::Gt: case Op::Le: case Op::Ge:
        settle(2, comparison(in.op, operandValue(below(), host), operandValue(top(), host)));
        break;
      case Op::Call: {
        const std::size_t argc = in.b;
        // The arguments are the top argc operands, used in place; the function's result then
        // replaces them.
        FnArgs args(stack_.data() + (size_ - argc), static_cast<int>(argc), host);
        settle(argc, builtin(static_cast<int>(in.a)).fn(args));
        break;
      }
      case Op::CallCustom: {
        const std::size_t argc = in.b;
        // The callback may evaluate other grids; copy the operands so that nothing it does can
        // move them under it.
        const auto first = stack_.begin() + static_cast<std::ptrdiff_t>(size_ - argc);
        // A plain copy of the operands, because the callback may change stack_ while it runs.
        std::vector<Operand> args(first, first + static_cast<std::ptrdiff_t>(argc));
        size_ -= argc;
        pushValue(host.callCustom(p.strings[in.a], args.data(), static_cast<int>(argc)));
        break;
      }
      case Op::Jump: pc = in.a; break;
      // The condition is popped. An error in it (e.g. IF("x",…) gives #VALUE!) is pushed as the
      // result and control jumps to jumpTables[in.b][0]. FALSE jumps to in.a, and TRUE falls
      // through to the next instruction.
      case Op::JumpIfFalse: {
        const Value& c = operandValue(top(), host);
        bool b = false;
        const ErrorCode e = c.isError() ? c.error : toBoolean(c, b);
        --size_;
        if (e != ErrorCode::None) {
          pushValue(Value::ofError(e));
          pc = p.jumpTables[in.b][0];
        } else if (!b) {
          pc = in.a;
        }
        break;
      }
      // A non-error value stays as the result, and a reference is first replaced by its value;
      // control then jumps past the fallback. An error is popped and the fallback that follows is
      // evaluated.
      case Op::JumpIfNotError: {
        const Value& v = operandValue(top(), host);
        if (!v.isError()) {
          if (top().kind != Operand::Kind::Value) settle(1, v);
          pc = in.a;
        } else {
          --size_;
        }
        break;
      }
      // Indices 1 to table.size()-1 select table[k-1], and table.back() is the target used for any
      // other index. For example, with 4 entries CHOOSE(2.7,…) truncates to 2 and goes to
      // table[1], while an index of 4 pushes #VALUE! and goes to table.back().
      case Op::Choose: {
        const auto& table = p.jumpTables[in.a];
        const Value& iv = operandValue(top(), host);
        double x = 0;
        const ErrorCode e = iv.isError() ? iv.error : toNumber(iv, x);
        --size_;
        // The index is range-checked as a double: a huge or non-finite one cannot convert.
        const double t = std::trunc(x);
        const bool inTable = e == ErrorCode::None && t >= 1 && t < static_cast<double>(table.size());
        const long long k = inTable ? static_cast<long long>(t) : 0;
        if (inTable) {
          pc = table[static_cast<std::size_t>(k - 1)];
        } else {
          pushValue(Value::ofError(e != ErrorCode::None ? e : ErrorCode::Value));
          pc = table.back();
        }
        break;
      }
    }
  }
  // An empty result stack gives a default Value. A value operand is moved out, a single-cell
  // reference is read with blank turned into 0, an omitted argument is 0, and a range reads as
  // #VALUE!.
  Value result;
  if (size_ > base) {
    Operand& last = top();
    if (last.kind == Operand::Kind::Value) {
      result = std::move(last.v);
    } else if (last.kind == Operand::Kind::Ref && !last.isRange) {
      result = operandValue(last, host);
      if (result.isBlank()) result = Value::ofNumber(0);
    } else if (last.kind == Operand::Kind::Missing) {
      result = Value::ofNumber(0);
    } else {
      result = operandValue(last, host);
    }
  }
  size_ = base;
  return result;
}

}  // namespace grid::formula

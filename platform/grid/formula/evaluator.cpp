#include "platform/grid/formula/evaluator.h"

#include <cmath>

namespace grid::formula {

namespace {

Value numberResult(double x) {
  if (!std::isfinite(x)) return Value::ofError(ErrorCode::Num);
  return Value::ofNumber(x);
}

Value arithmetic(Op op, const Value& a, const Value& b) {
  double x = 0, y = 0;
  ErrorCode e = toNumber(a, x);
  if (e != ErrorCode::None) return Value::ofError(e);
  e = toNumber(b, y);
  if (e != ErrorCode::None) return Value::ofError(e);
  switch (op) {
    case Op::Add: return numberResult(x + y);
    case Op::Sub: return numberResult(x - y);
    case Op::Mul: return numberResult(x * y);
    case Op::Div:
      if (y == 0) return Value::ofError(ErrorCode::Div0);
      return numberResult(x / y);
    case Op::Pow:
      if (x == 0 && y == 0) return Value::ofError(ErrorCode::Num);
      if (x == 0 && y < 0) return Value::ofError(ErrorCode::Div0);
      return numberResult(std::pow(x, y));
    default: return Value::ofError(ErrorCode::Value);
  }
}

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

}  // namespace

Value derefOperand(const Operand& op, EvalHost& host) {
  switch (op.kind) {
    case Operand::Kind::Value: return op.v;
    case Operand::Kind::Missing: return Value::blank();
    case Operand::Kind::Ref: {
      if (op.isRange) return Value::ofError(ErrorCode::Value);
      const Value* v = host.cellValue(op.col1, op.row1);
      return v ? *v : Value::blank();
    }
  }
  return Value::blank();
}

Value Evaluator::run(const Program& p, EvalHost& host) {
  const std::size_t base = stack_.size();
  const auto push = [this](Value v) {
    Operand o;
    o.v = std::move(v);
    stack_.push_back(std::move(o));
  };
  const auto popValue = [&]() {
    Value v = derefOperand(stack_.back(), host);
    stack_.pop_back();
    return v;
  };
  const std::size_t n = p.code.size();
  std::size_t pc = 0;
  while (pc < n) {
    const Instr& in = p.code[pc++];
    switch (in.op) {
      case Op::Number: push(Value::ofNumber(p.numbers[in.a])); break;
      case Op::String: push(Value::ofText(p.strings[in.a])); break;
      case Op::Boolean: push(Value::ofBool(in.a != 0)); break;
      case Op::Error: push(Value::ofError(static_cast<ErrorCode>(in.a))); break;
      case Op::Ref: {
        const RefSlot& r = p.refs[in.a];
        if (r.invalid) {
          push(Value::ofError(ErrorCode::Ref));
          break;
        }
        Operand o;
        o.kind = Operand::Kind::Ref;
        o.isRange = r.isRange;
        o.col1 = r.col1, o.row1 = r.row1, o.col2 = r.col2, o.row2 = r.row2;
        stack_.push_back(std::move(o));
        break;
      }
      case Op::Missing: {
        Operand o;
        o.kind = Operand::Kind::Missing;
        stack_.push_back(std::move(o));
        break;
      }
      case Op::Neg:
      case Op::Percent: {
        Value a = popValue();
        if (a.isError()) {
          push(std::move(a));
          break;
        }
        double x = 0;
        const ErrorCode e = toNumber(a, x);
        if (e != ErrorCode::None) push(Value::ofError(e));
        else push(Value::ofNumber(in.op == Op::Neg ? -x : x / 100));
        break;
      }
      case Op::Pow: case Op::Mul: case Op::Div: case Op::Add: case Op::Sub: {
        Value b = popValue();
        Value a = popValue();
        push(arithmetic(in.op, a, b));
        break;
      }
      case Op::Concat: {
        Value b = popValue();
        Value a = popValue();
        if (a.isError()) push(std::move(a));
        else if (b.isError()) push(std::move(b));
        else push(Value::ofText(toText(a) + toText(b)));
        break;
      }
      case Op::Eq: case Op::Ne: case Op::Lt: case Op::Gt: case Op::Le: case Op::Ge: {
        Value b = popValue();
        Value a = popValue();
        push(comparison(in.op, a, b));
        break;
      }
      case Op::Call: {
        const int argc = in.b;
        FnArgs args(stack_.data() + (stack_.size() - static_cast<std::size_t>(argc)), argc, host);
        Value r = builtin(static_cast<int>(in.a)).fn(args);
        stack_.resize(stack_.size() - static_cast<std::size_t>(argc));
        push(std::move(r));
        break;
      }
      case Op::CallCustom: {
        const int argc = in.b;
        // The callback may evaluate other grids; copy the operands so that nothing it does can
        // move them under it.
        std::vector<Operand> args(stack_.end() - argc, stack_.end());
        stack_.resize(stack_.size() - static_cast<std::size_t>(argc));
        Value r = host.callCustom(p.strings[in.a], args.data(), argc);
        push(std::move(r));
        break;
      }
      case Op::Jump: pc = in.a; break;
      case Op::JumpIfFalse: {
        Value c = popValue();
        bool b = false;
        ErrorCode e = c.isError() ? c.error : toBoolean(c, b);
        if (e != ErrorCode::None) {
          push(Value::ofError(e));
          pc = p.jumpTables[in.b][0];
        } else if (!b) {
          pc = in.a;
        }
        break;
      }
      case Op::JumpIfNotError: {
        Value v = derefOperand(stack_.back(), host);
        if (!v.isError()) {
          stack_.back() = Operand{};
          stack_.back().v = std::move(v);
          pc = in.a;
        } else {
          stack_.pop_back();
        }
        break;
      }
      case Op::Choose: {
        const auto& table = p.jumpTables[in.a];
        Value iv = popValue();
        double x = 0;
        ErrorCode e = iv.isError() ? iv.error : toNumber(iv, x);
        const long long k = e == ErrorCode::None ? static_cast<long long>(std::trunc(x)) : 0;
        if (e == ErrorCode::None && k >= 1 && k < static_cast<long long>(table.size())) {
          pc = table[static_cast<std::size_t>(k - 1)];
        } else {
          push(Value::ofError(e != ErrorCode::None ? e : ErrorCode::Value));
          pc = table.back();
        }
        break;
      }
    }
  }
  Value result;
  if (stack_.size() > base) {
    const Operand& top = stack_.back();
    if (top.kind == Operand::Kind::Ref && !top.isRange) {
      result = derefOperand(top, host);
      if (result.isBlank()) result = Value::ofNumber(0);
    } else if (top.kind == Operand::Kind::Missing) {
      result = Value::ofNumber(0);
    } else {
      result = derefOperand(top, host);
    }
  }
  stack_.resize(base);
  return result;
}

}  // namespace grid::formula

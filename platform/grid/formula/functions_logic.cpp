// Logical and information built-ins: IF IFERROR CHOOSE (compiled to jumps), AND OR NOT TRUE
// FALSE ISERROR ISNUMBER ISTEXT ISBLANK.
#include "platform/grid/formula/aggregate.h"
#include "platform/grid/formula/functions.h"

namespace grid::formula {

namespace {

Value err(ErrorCode e) { return Value::ofError(e); }

// AND / OR: TRUE/FALSE and numbers count; texts count only given directly and only when they
// are TRUE or FALSE; no value at all is #VALUE!.
Value andOr(FnArgs& a, bool isAnd) {
  bool any = false;
  bool result = isAnd;
  const ErrorCode e = forEachArgValue(a, [&](const AggregateItem& it) -> ErrorCode {
    const Value& v = *it.value;
    bool b = false;
    switch (v.kind) {
      case ValueKind::Error: return v.error;
      case ValueKind::Blank: return ErrorCode::None;
      case ValueKind::Text:
        if (!it.direct) return ErrorCode::None;
        if (toBoolean(v, b) != ErrorCode::None) return ErrorCode::Value;
        break;
      default: b = v.number != 0; break;
    }
    any = true;
    result = isAnd ? (result && b) : (result || b);
    return ErrorCode::None;
  });
  if (e != ErrorCode::None) return err(e);
  return any ? Value::ofBool(result) : err(ErrorCode::Value);
}
Value fnAnd(FnArgs& a) { return andOr(a, true); }
Value fnOr(FnArgs& a) { return andOr(a, false); }

Value fnNot(FnArgs& a) {
  bool b = false;
  const ErrorCode e = a.boolean(0, b);
  return e != ErrorCode::None ? err(e) : Value::ofBool(!b);
}

Value fnTrue(FnArgs&) { return Value::ofBool(true); }
Value fnFalse(FnArgs&) { return Value::ofBool(false); }
Value fnIsError(FnArgs& a) { return Value::ofBool(a.scalar(0).isError()); }
Value fnIsNumber(FnArgs& a) { return Value::ofBool(a.scalar(0).kind == ValueKind::Number); }
Value fnIsText(FnArgs& a) { return Value::ofBool(a.scalar(0).kind == ValueKind::Text); }

// Only a reference to a cell without content is blank; "" is not.
Value fnIsBlank(FnArgs& a) {
  const Operand& op = a.operand(0);
  if (op.kind == Operand::Kind::Ref && !op.isRange) return Value::ofBool(a.host().cellValue(op.col1, op.row1) == nullptr);
  return Value::ofBool(false);
}

const Builtin kLogic[] = {
    {L"IF", 2, 3, nullptr},        {L"IFERROR", 2, 2, nullptr},      {L"CHOOSE", 2, 255, nullptr},
    {L"AND", 1, 255, fnAnd},       {L"OR", 1, 255, fnOr},            {L"NOT", 1, 1, fnNot},
    {L"TRUE", 0, 0, fnTrue},       {L"FALSE", 0, 0, fnFalse},        {L"ISERROR", 1, 1, fnIsError},
    {L"ISNUMBER", 1, 1, fnIsNumber}, {L"ISTEXT", 1, 1, fnIsText},    {L"ISBLANK", 1, 1, fnIsBlank},
};

}  // namespace

BuiltinTable logicFunctions() { return {kLogic, static_cast<int>(sizeof kLogic / sizeof kLogic[0])}; }

}  // namespace grid::formula

// Walking the arguments of aggregate functions: values given directly and values inside
// references follow different rules (see functions.h).
#pragma once

#include "platform/grid/formula/functions.h"

namespace grid::formula {

struct AggregateItem {
  const Value* value;
  bool direct;  // given as an argument, not found inside a reference
};

// Calls `fn(item)` for every non-blank value of every argument (omitted arguments skipped);
// stops early when fn returns an error other than None and returns it.
template <typename Fn>
ErrorCode forEachArgValue(FnArgs& args, Fn&& fn) {
  for (int i = 0; i < args.count(); ++i) {
    Operand& op = args.operand(i);
    if (op.kind == Operand::Kind::Missing) continue;
    if (op.kind == Operand::Kind::Value) {
      const ErrorCode e = fn(AggregateItem{&op.v, true});
      if (e != ErrorCode::None) return e;
      continue;
    }
    struct Ctx {
      Fn* fn;
      ErrorCode err;
    } ctx{&fn, ErrorCode::None};
    args.host().visitBlock(op.col1, op.row1, op.col2, op.row2,
                           [](void* c, const Value& v) {
                             auto* x = static_cast<Ctx*>(c);
                             if (x->err == ErrorCode::None) x->err = (*x->fn)(AggregateItem{&v, false});
                           },
                           &ctx);
    if (ctx.err != ErrorCode::None) return ctx.err;
  }
  return ErrorCode::None;
}

// The numbers of the arguments with the aggregate rules: numbers always; TRUE/FALSE and texts
// that read as numbers only when given directly (other direct texts are #VALUE!); errors stop.
template <typename Fn>
ErrorCode forEachNumber(FnArgs& args, Fn&& fn) {
  return forEachArgValue(args, [&](const AggregateItem& it) -> ErrorCode {
    const Value& v = *it.value;
    switch (v.kind) {
      case ValueKind::Number: fn(v.number); return ErrorCode::None;
      case ValueKind::Error: return v.error;
      case ValueKind::Boolean:
        if (it.direct) fn(v.number);
        return ErrorCode::None;
      case ValueKind::Text: {
        if (!it.direct) return ErrorCode::None;
        double x = 0;
        if (toNumber(v, x) != ErrorCode::None) return ErrorCode::Value;
        fn(x);
        return ErrorCode::None;
      }
      case ValueKind::Blank: return ErrorCode::None;
    }
    return ErrorCode::None;
  });
}

}  // namespace grid::formula

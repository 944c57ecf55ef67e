/*
 * Holds the coercions between value kinds that operators and built-ins share, and the FnArgs
 * accessors that read one argument as a single value and coerce it. The built-ins live in one
 * vector filled from the four group tables in order, with a map from upper-case names to their
 * indices in that vector. Both are built on first use, and findBuiltin's indices are what builtin
 * expects.
 */
#include "platform/grid/formula/functions.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/grid/formula/evaluator.h"
#include "platform/grid/number.h"
#include "platform/win/text.h"

namespace grid::formula {

// A text that parseNumber cannot read gives #VALUE!; an error returns its own code.
ErrorCode toNumber(const Value& v, double& out) {
  switch (v.kind) {
    case ValueKind::Blank: out = 0; return ErrorCode::None;
    case ValueKind::Number:
    case ValueKind::Boolean: out = v.number; return ErrorCode::None;
    case ValueKind::Text: return parseNumber(v.text, out) ? ErrorCode::None : ErrorCode::Value;
    case ValueKind::Error: return v.error;
  }
  return ErrorCode::Value;
}

std::wstring toText(const Value& v) {
  switch (v.kind) {
    case ValueKind::Blank: return {};
    case ValueKind::Number: return formatGeneral(v.number);
    case ValueKind::Boolean: return v.number != 0 ? L"TRUE" : L"FALSE";
    case ValueKind::Text: return v.text;
    case ValueKind::Error: return std::wstring(errorText(v.error));
  }
  return {};
}

// Texts are matched against TRUE and FALSE without regard to case, and any other text gives
// #VALUE!. A nonzero number is true.
ErrorCode toBoolean(const Value& v, bool& out) {
  switch (v.kind) {
    case ValueKind::Blank: out = false; return ErrorCode::None;
    case ValueKind::Number:
    case ValueKind::Boolean: out = v.number != 0; return ErrorCode::None;
    case ValueKind::Text:
      if (win::equalsIgnoreCase(v.text, L"TRUE")) out = true;
      else if (win::equalsIgnoreCase(v.text, L"FALSE")) out = false;
      else return ErrorCode::Value;
      return ErrorCode::None;
    case ValueKind::Error: return v.error;
  }
  return ErrorCode::Value;
}

// The operands are copied so that a blank can take the other side's kind: "" against a text, FALSE
// against a boolean, 0 otherwise. So a blank cell = "" is TRUE. Kinds then rank numbers before
// texts before everything else. Numbers are compared after passing each through snap15.
int compareValues(const Value& a0, const Value& b0) {
  const auto rank = [](ValueKind k) { return k == ValueKind::Number ? 0 : (k == ValueKind::Text ? 1 : 2); };
  Value a = a0, b = b0;
  if (a.isBlank() && b.isBlank()) return 0;
  const auto fill = [](Value& blank, const Value& other) {
    if (other.kind == ValueKind::Text) blank = Value::ofText(L"");
    else if (other.kind == ValueKind::Boolean) blank = Value::ofBool(false);
    else blank = Value::ofNumber(0);
  };
  if (a.isBlank()) fill(a, b);
  if (b.isBlank()) fill(b, a);
  const int ra = rank(a.kind), rb = rank(b.kind);
  if (ra != rb) return ra < rb ? -1 : 1;
  if (a.kind == ValueKind::Text) {
    const int c = win::compareIgnoreCase(a.text, b.text);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  const double x = snap15(a.number), y = snap15(b.number);
  return x < y ? -1 : (x > y ? 1 : 0);
}

// An index at or past count reads as blank, so a trailing optional argument that was left out
// behaves like an omitted one.
Value FnArgs::scalar(int i) {
  if (i >= count_) return Value::blank();
  return derefOperand(args_[i], host_);
}

ErrorCode FnArgs::number(int i, double& out) {
  const Value v = scalar(i);
  return toNumber(v, out);
}

ErrorCode FnArgs::text(int i, std::wstring& out) {
  const Value v = scalar(i);
  if (v.isError()) return v.error;
  out = toText(v);
  return ErrorCode::None;
}

ErrorCode FnArgs::boolean(int i, bool& out) {
  const Value v = scalar(i);
  return toBoolean(v, out);
}

// The value is truncated toward zero, e.g. -2.7 gives -2. The negated comparison also rejects NaN,
// so NaN and magnitudes of 9e15 or more give #NUM!.
ErrorCode FnArgs::integer(int i, long long& out) {
  double x = 0;
  const ErrorCode e = number(i, x);
  if (e != ErrorCode::None) return e;
  x = std::trunc(snap15(x));
  if (!(std::fabs(x) < 9.0e15)) return ErrorCode::Num;
  out = static_cast<long long>(x);
  return ErrorCode::None;
}

namespace {

// Finds a std::wstring key from a view, without a copy.
struct NameHash {
  using is_transparent = void;
  // With is_transparent set, find can take a wstring_view and never builds a std::wstring key.
  std::size_t operator()(std::wstring_view name) const { return std::hash<std::wstring_view>()(name); }
};

struct Registry {
  std::vector<Builtin> all;
  std::unordered_map<std::wstring, int, NameHash, std::equal_to<>> byName;
  // On a duplicate name emplace keeps the first entry while all still receives both, so
  // findBuiltin returns the earlier table's index.
  Registry() {
    for (const auto table : {mathFunctions(), textFunctions(), lookupFunctions(), logicFunctions()}) {
      for (int i = 0; i < table.count; ++i) {
        byName.emplace(table.entries[i].name, static_cast<int>(all.size()));
        all.push_back(table.entries[i]);
      }
    }
  }
};

const Registry& registry() {
  static const Registry r;
  return r;
}

}  // namespace

// Keys are compared exactly, so the name must already be in upper case.
int findBuiltin(std::wstring_view upperName) {
  const auto& r = registry();
  const auto it = r.byName.find(upperName);
  return it == r.byName.end() ? -1 : it->second;
}

// There is no range check: the index must be one that findBuiltin returned, never -1.
const Builtin& builtin(int index) { return registry().all[static_cast<std::size_t>(index)]; }

}  // namespace grid::formula

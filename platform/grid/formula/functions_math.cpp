// Numeric built-ins: ABS INT TRUNC ROUND ROUNDUP ROUNDDOWN CEILING FLOOR MOD POWER SQRT EXP LN
// LOG LOG10 PI SIN COS TAN ASIN ACOS ATAN ATAN2 DEGREES RADIANS SIGN and the aggregates MIN MAX
// SUM AVERAGE COUNT COUNTA PRODUCT.
#include <cmath>
#include <limits>

#include "platform/grid/formula/aggregate.h"
#include "platform/grid/formula/functions.h"
#include "platform/grid/number.h"

namespace grid::formula {

namespace {

constexpr double kPi = 3.14159265358979323846;

Value err(ErrorCode e) { return Value::ofError(e); }
// Every math result passes through here, so an infinity or NaN from overflow or a domain error
// becomes #NUM!.
Value num(double x) { return std::isfinite(x) ? Value::ofNumber(x) : err(ErrorCode::Num); }

// Applies f to the one number argument.
template <typename F>
Value unary(FnArgs& a, F f) {
  double x = 0;
  const ErrorCode e = a.number(0, x);
  if (e != ErrorCode::None) return err(e);
  return f(x);
}

Value fnAbs(FnArgs& a) { return unary(a, [](double x) { return num(std::fabs(x)); }); }
// The floor is taken after snap15, so a value that snap15 turns into an integer floors to that
// integer, not the one below.
Value fnInt(FnArgs& a) { return unary(a, [](double x) { return num(std::floor(snap15(x))); }); }
Value fnSign(FnArgs& a) { return unary(a, [](double x) { return num(x > 0 ? 1 : (x < 0 ? -1 : 0)); }); }
Value fnSqrt(FnArgs& a) {
  return unary(a, [](double x) { return x < 0 ? err(ErrorCode::Num) : num(std::sqrt(x)); });
}
Value fnExp(FnArgs& a) { return unary(a, [](double x) { return num(std::exp(x)); }); }
// Zero and negatives are rejected before std::log, so LN(0) is #NUM! rather than an infinity.
Value fnLn(FnArgs& a) { return unary(a, [](double x) { return x <= 0 ? err(ErrorCode::Num) : num(std::log(x)); }); }
Value fnLog10(FnArgs& a) {
  return unary(a, [](double x) { return x <= 0 ? err(ErrorCode::Num) : num(std::log10(x)); });
}
Value fnSin(FnArgs& a) { return unary(a, [](double x) { return num(std::sin(x)); }); }
Value fnCos(FnArgs& a) { return unary(a, [](double x) { return num(std::cos(x)); }); }
Value fnTan(FnArgs& a) { return unary(a, [](double x) { return num(std::tan(x)); }); }
Value fnAsin(FnArgs& a) {
  return unary(a, [](double x) { return std::fabs(x) > 1 ? err(ErrorCode::Num) : num(std::asin(x)); });
}
Value fnAcos(FnArgs& a) {
  return unary(a, [](double x) { return std::fabs(x) > 1 ? err(ErrorCode::Num) : num(std::acos(x)); });
}
Value fnAtan(FnArgs& a) { return unary(a, [](double x) { return num(std::atan(x)); }); }
Value fnDegrees(FnArgs& a) { return unary(a, [](double x) { return num(x * 180 / kPi); }); }
Value fnRadians(FnArgs& a) { return unary(a, [](double x) { return num(x * kPi / 180); }); }
Value fnPi(FnArgs&) { return num(kPi); }

// Two number arguments (the second may default).
ErrorCode two(FnArgs& a, double& x, double& y, double yDefault) {
  ErrorCode e = a.number(0, x);
  if (e != ErrorCode::None) return e;
  if (a.missing(1)) {
    y = yDefault;
    return ErrorCode::None;
  }
  return a.number(1, y);
}

// The mode is handed to roundDecimal: 0 for ROUND, 1 for ROUNDUP, 2 for ROUNDDOWN and TRUNC.
Value roundWith(FnArgs& a, int mode, bool digitsOptional) {
  double x = 0, d = 0;
  const ErrorCode e = two(a, x, d, 0);
  if (e != ErrorCode::None) return err(e);
  (void)digitsOptional;
  // Digits are cut toward zero, so 1.9 becomes 1 and -1.9 becomes -1. A magnitude beyond 400 gives
  // #NUM! before rounding.
  d = std::trunc(d);
  if (std::fabs(d) > 400) return err(ErrorCode::Num);
  return num(roundDecimal(x, static_cast<int>(d), mode));
}
Value fnRound(FnArgs& a) { return roundWith(a, 0, false); }
Value fnRoundUp(FnArgs& a) { return roundWith(a, 1, false); }
Value fnRoundDown(FnArgs& a) { return roundWith(a, 2, false); }
// TRUNC shares ROUNDDOWN's mode. When its digits are omitted, two() supplies 0.
Value fnTrunc(FnArgs& a) { return roundWith(a, 2, true); }

Value fnCeiling(FnArgs& a) {
  double x = 0, s = 0;
  const ErrorCode e = two(a, x, s, 1);
  if (e != ErrorCode::None) return err(e);
  // A zero value or a zero significance gives 0. A positive value with a negative significance is
  // #NUM!.
  if (s == 0 || x == 0) return num(0);
  if (x > 0 && s < 0) return err(ErrorCode::Num);
  // The quotient is snapped, rounded up, multiplied back and snapped again. CEILING(2.5,1) is 1 *
  // ceil(2.5) = 3, and CEILING(-2.5,-1) is -1 * ceil(2.5) = -3.
  return num(snap15(s * std::ceil(snap15(x / s))));
}

Value fnFloor(FnArgs& a) {
  double x = 0, s = 0;
  const ErrorCode e = two(a, x, s, 1);
  if (e != ErrorCode::None) return err(e);
  // Unlike CEILING, a zero significance is #DIV/0! unless the value is also 0.
  if (s == 0) return x == 0 ? num(0) : err(ErrorCode::Div0);
  if (x > 0 && s < 0) return err(ErrorCode::Num);
  return num(snap15(s * std::floor(snap15(x / s))));
}

Value fnMod(FnArgs& a) {
  double n = 0, d = 0;
  const ErrorCode e = two(a, n, d, 0);
  if (e != ErrorCode::None) return err(e);
  if (d == 0) return err(ErrorCode::Div0);
  // The result takes the divisor's sign. MOD(-7,3) = -7 - 3 * floor(-2.33) = -7 + 9 = 2, and
  // MOD(7,-3) = 7 + 3 * floor(-2.33) = 7 - 9 = -2.
  return num(snap15(n - d * std::floor(snap15(n / d))));
}

Value fnPower(FnArgs& a) {
  double x = 0, y = 0;
  const ErrorCode e = two(a, x, y, 0);
  if (e != ErrorCode::None) return err(e);
  // 0^0 is #NUM! and 0 to a negative power is #DIV/0!. Other bad cases, such as a negative base
  // with a fractional power, give NaN from std::pow, and num turns that into #NUM!.
  if (x == 0 && y == 0) return err(ErrorCode::Num);
  if (x == 0 && y < 0) return err(ErrorCode::Div0);
  return num(std::pow(x, y));
}

Value fnLog(FnArgs& a) {
  double x = 0, b = 0;
  const ErrorCode e = two(a, x, b, 10);
  if (e != ErrorCode::None) return err(e);
  if (x <= 0 || b <= 0) return err(ErrorCode::Num);
  // Base 1 has log 0, so the division would be infinite; it is reported as #DIV/0! instead.
  if (b == 1) return err(ErrorCode::Div0);
  return num(std::log(x) / std::log(b));
}

Value fnAtan2(FnArgs& a) {
  double x = 0, y = 0;
  const ErrorCode e = two(a, x, y, 0);
  if (e != ErrorCode::None) return err(e);
  if (x == 0 && y == 0) return err(ErrorCode::Div0);
  // The first argument is x and the second y, swapped into std::atan2(y, x). ATAN2(1,1) gives
  // pi/4.
  return num(std::atan2(y, x));
}

Value fnSum(FnArgs& a) {
  double s = 0;
  const ErrorCode e = forEachNumber(a, [&](double x) { s += x; });
  return e != ErrorCode::None ? err(e) : num(s);
}

Value fnProduct(FnArgs& a) {
  double p = 1;
  // any records whether a number arrived, so PRODUCT with no numbers gives 0 rather than the
  // starting 1.
  bool any = false;
  const ErrorCode e = forEachNumber(a, [&](double x) {
    p *= x;
    any = true;
  });
  return e != ErrorCode::None ? err(e) : num(any ? p : 0);
}

Value fnMin(FnArgs& a) {
  double m = std::numeric_limits<double>::infinity();
  const ErrorCode e = forEachNumber(a, [&](double x) { m = x < m ? x : m; });
  // The starting infinity survives only when no number was seen, and then MIN gives 0; MAX below
  // works the same way from negative infinity.
  return e != ErrorCode::None ? err(e) : num(std::isinf(m) ? 0 : m);
}

Value fnMax(FnArgs& a) {
  double m = -std::numeric_limits<double>::infinity();
  const ErrorCode e = forEachNumber(a, [&](double x) { m = x > m ? x : m; });
  return e != ErrorCode::None ? err(e) : num(std::isinf(m) ? 0 : m);
}

Value fnAverage(FnArgs& a) {
  double s = 0;
  int n = 0;
  const ErrorCode e = forEachNumber(a, [&](double x) {
    s += x;
    ++n;
  });
  if (e != ErrorCode::None) return err(e);
  // With no numbers the count stays 0, which is reported as #DIV/0! rather than dividing.
  return n == 0 ? err(ErrorCode::Div0) : num(s / n);
}

// COUNT never fails: it counts numbers (and, given directly, TRUE/FALSE and number texts).
Value fnCount(FnArgs& a) {
  double n = 0;
  // direct marks a value given as an argument rather than read through a reference. So TRUE or "5"
  // typed as an argument is counted, but the same values held in range cells are not. The callback
  // always returns None, so no item stops the walk.
  forEachArgValue(a, [&](const AggregateItem& it) {
    const Value& v = *it.value;
    double x = 0;
    if (v.kind == ValueKind::Number) n += 1;
    else if (it.direct && v.kind == ValueKind::Boolean) n += 1;
    else if (it.direct && v.kind == ValueKind::Text && toNumber(v, x) == ErrorCode::None) n += 1;
    return ErrorCode::None;
  });
  return num(n);
}

// COUNTA counts every value that is not blank, errors and "" included.
Value fnCountA(FnArgs& a) {
  double n = 0;
  forEachArgValue(a, [&](const AggregateItem& it) {
    // A direct argument counts even when blank, while a blank cell inside a range does not.
    if (!it.value->isBlank() || it.direct) n += 1;
    return ErrorCode::None;
  });
  return num(n);
}

// TRUNC, CEILING, FLOOR and LOG take an optional second argument. The aggregates accept between 1
// and 255 arguments.
const Builtin kMath[] = {
    {L"ABS", 1, 1, fnAbs},         {L"INT", 1, 1, fnInt},         {L"TRUNC", 1, 2, fnTrunc},
    {L"ROUND", 2, 2, fnRound},     {L"ROUNDUP", 2, 2, fnRoundUp}, {L"ROUNDDOWN", 2, 2, fnRoundDown},
    {L"CEILING", 1, 2, fnCeiling}, {L"FLOOR", 1, 2, fnFloor},     {L"MOD", 2, 2, fnMod},
    {L"POWER", 2, 2, fnPower},     {L"SQRT", 1, 1, fnSqrt},       {L"EXP", 1, 1, fnExp},
    {L"LN", 1, 1, fnLn},           {L"LOG", 1, 2, fnLog},         {L"LOG10", 1, 1, fnLog10},
    {L"PI", 0, 0, fnPi},           {L"SIN", 1, 1, fnSin},         {L"COS", 1, 1, fnCos},
    {L"TAN", 1, 1, fnTan},         {L"ASIN", 1, 1, fnAsin},       {L"ACOS", 1, 1, fnAcos},
    {L"ATAN", 1, 1, fnAtan},       {L"ATAN2", 2, 2, fnAtan2},     {L"DEGREES", 1, 1, fnDegrees},
    {L"RADIANS", 1, 1, fnRadians}, {L"SIGN", 1, 1, fnSign},       {L"MIN", 1, 255, fnMin},
    {L"MAX", 1, 255, fnMax},       {L"SUM", 1, 255, fnSum},       {L"AVERAGE", 1, 255, fnAverage},
    {L"COUNT", 1, 255, fnCount},   {L"COUNTA", 1, 255, fnCountA}, {L"PRODUCT", 1, 255, fnProduct},
};

}  // namespace

BuiltinTable mathFunctions() { return {kMath, static_cast<int>(sizeof kMath / sizeof kMath[0])}; }

}  // namespace grid::formula

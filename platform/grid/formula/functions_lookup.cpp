// Lookup built-ins: INDEX MATCH VLOOKUP HLOOKUP. Their tables are references (a cell or a
// range); positions count from 1.
#include <cmath>

#include "platform/grid/formula/functions.h"
#include "platform/win/text.h"

namespace grid::formula {

// Defined alongside the text built-ins. MATCH and the lookups call it for text keys in exact mode,
// so wildcards and case folding apply there.
bool wildcardEquals(std::wstring_view pattern, std::wstring_view text);

namespace {

Value err(ErrorCode e) { return Value::ofError(e); }

// The block an argument refers to; false when it is not a reference.
bool blockOf(FnArgs& a, int i, int& c1, int& r1, int& c2, int& r2) {
  if (i >= a.count()) return false;
  const Operand& op = a.operand(i);
  if (op.kind != Operand::Kind::Ref) return false;
  c1 = op.col1, r1 = op.row1, c2 = op.col2, r2 = op.row2;
  return true;
}

// A missing or blank cell reads as the number 0, so INDEX and the lookups never hand back a blank
// value.
Value cellOrZero(FnArgs& a, int col, int row) {
  const Value* v = a.host().cellValue(col, row);
  return v && !v->isBlank() ? *v : Value::ofNumber(0);
}

// Only values of the same kind are candidates. A number key therefore skips text cells, and a text
// key skips numbers.
bool sameKind(const Value& a, const Value& b) {
  return a.kind == b.kind || (a.kind == ValueKind::Boolean && b.kind == ValueKind::Boolean);
}

// Position (0-based) of `key` in the n cells given by at(k): mode 0 exact (texts may use
// wildcards), 1 the last value <= key in an ascending list, -1 the last value >= key in a
// descending list. -1 when not found.
template <typename At>
long long findPosition(const Value& key, long long n, int mode, At at) {
  long long found = -1;
  for (long long k = 0; k < n; ++k) {
    const Value* v = at(k);
    // Blank, error and other-kind cells are passed over without ending the scan, even in the
    // sorted modes.
    if (!v || v->isBlank() || v->isError() || !sameKind(*v, key)) continue;
    if (mode == 0) {
      if (key.kind == ValueKind::Text ? wildcardEquals(key.text, v->text) : compareValues(*v, key) == 0) return k;
      continue;
    }
    const int c = compareValues(*v, key);
    // In the sorted modes the scan stops at the first value past the key. For example, key 25 in
    // 10, 20, 30 with mode 1: 10 and 20 give c <= 0, so found becomes 1; 30 breaks the loop, and
    // position 1 is returned.
    if (mode > 0 ? c <= 0 : c >= 0) found = k;
    else break;
  }
  return found;
}

Value fnIndex(FnArgs& a) {
  int c1, r1, c2, r2;
  long long row = 0, col = 0;
  ErrorCode e = a.integer(1, row);
  if (e != ErrorCode::None) return err(e);
  if (!a.missing(2) && (e = a.integer(2, col)) != ErrorCode::None) return err(e);
  // A table that is not a reference is a single value. Only row and column 0 or 1 address it, so
  // INDEX(5,1,1) gives 5 and INDEX(5,2) gives #REF!.
  if (!blockOf(a, 0, c1, r1, c2, r2)) {
    const Value v = a.scalar(0);
    if (v.isError()) return v;
    return (row <= 1 && col <= 1 && row >= 0 && col >= 0) ? v : err(ErrorCode::Ref);
  }
  const long long rows = r2 - r1 + 1, cols = c2 - c1 + 1;
  // With one index on a one-row range, that index reads as the column: INDEX(A1:D1,3) becomes row
  // 1, column 3.
  if (a.missing(2) && rows == 1 && cols > 1) {
    col = row;
    row = 1;
  }
  if (row < 0 || col < 0) return err(ErrorCode::Value);
  // A zero index is accepted only where that extent has a single cell, and there it reads as 1.
  // For example, INDEX(A1:A5,2,0) picks A2.
  if (row == 0 && rows == 1) row = 1;
  if (col == 0 && cols == 1) col = 1;
  if (row == 0 || col == 0) return err(ErrorCode::Value);
  if (row > rows || col > cols) return err(ErrorCode::Ref);
  return cellOrZero(a, c1 + static_cast<int>(col - 1), r1 + static_cast<int>(row - 1));
}

Value fnMatch(FnArgs& a) {
  const Value key = a.scalar(0);
  if (key.isError()) return key;
  if (key.isBlank()) return err(ErrorCode::NA);
  int c1, r1, c2, r2;
  if (!blockOf(a, 1, c1, r1, c2, r2)) return err(ErrorCode::NA);
  long long type = 1;
  if (!a.missing(2)) {
    const ErrorCode e = a.integer(2, type);
    if (e != ErrorCode::None) return err(e);
  }
  const int mode = type > 0 ? 1 : (type < 0 ? -1 : 0);
  const bool vertical = c1 == c2;
  // MATCH needs a single row or column, and a two-dimensional block gives #N/A. A one-cell block
  // counts as vertical.
  if (!vertical && r1 != r2) return err(ErrorCode::NA);
  const long long n = vertical ? r2 - r1 + 1 : c2 - c1 + 1;
  const long long k = findPosition(key, n, mode, [&](long long i) {
    return vertical ? a.host().cellValue(c1, r1 + static_cast<int>(i)) : a.host().cellValue(c1 + static_cast<int>(i), r1);
  });
  // The 0-based position becomes the 1-based answer.
  return k < 0 ? err(ErrorCode::NA) : Value::ofNumber(static_cast<double>(k + 1));
}

Value lookup(FnArgs& a, bool vertical) {
  const Value key = a.scalar(0);
  if (key.isError()) return key;
  if (key.isBlank()) return err(ErrorCode::NA);
  int c1, r1, c2, r2;
  if (!blockOf(a, 1, c1, r1, c2, r2)) return err(ErrorCode::Value);
  long long index = 0;
  ErrorCode e = a.integer(2, index);
  if (e != ErrorCode::None) return err(e);
  bool approx = true;
  if (!a.missing(3) && (e = a.boolean(3, approx)) != ErrorCode::None) return err(e);
  // Index 1 is the key column (or row) itself. The upper bound is checked against the block's
  // width before any cell is scanned.
  if (index < 1) return err(ErrorCode::Value);
  const long long width = vertical ? c2 - c1 + 1 : r2 - r1 + 1;
  if (index > width) return err(ErrorCode::Ref);
  const long long n = vertical ? r2 - r1 + 1 : c2 - c1 + 1;
  // Approximate lookups use the ascending mode; exact ones use mode 0 with its wildcard text
  // match.
  const long long k = findPosition(key, n, approx ? 1 : 0, [&](long long i) {
    return vertical ? a.host().cellValue(c1, r1 + static_cast<int>(i)) : a.host().cellValue(c1 + static_cast<int>(i), r1);
  });
  if (k < 0) return err(ErrorCode::NA);
  // The answer sits in the found row (or column), offset by index - 1 from the block's first
  // column (or row).
  return vertical ? cellOrZero(a, c1 + static_cast<int>(index - 1), r1 + static_cast<int>(k))
                  : cellOrZero(a, c1 + static_cast<int>(k), r1 + static_cast<int>(index - 1));
}
Value fnVLookup(FnArgs& a) { return lookup(a, true); }
Value fnHLookup(FnArgs& a) { return lookup(a, false); }

// Each entry gives the name, the fewest and the most arguments, and the handler.
const Builtin kLookup[] = {
    {L"INDEX", 2, 3, fnIndex},
    {L"MATCH", 2, 3, fnMatch},
    {L"VLOOKUP", 3, 4, fnVLookup},
    {L"HLOOKUP", 3, 4, fnHLookup},
};

}  // namespace

BuiltinTable lookupFunctions() { return {kLookup, static_cast<int>(sizeof kLookup / sizeof kLookup[0])}; }

}  // namespace grid::formula

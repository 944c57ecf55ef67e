// Custom functions: functions a host registers on one grid and that formulas call by name.
//
// Contract:
// - Registration is per grid: name (case ignored; letters, digits, "_" and ".", starting with
//   a letter; not a built-in name), minimum and maximum argument count, callback, flag word.
//   Registering a name again replaces it. Loading a sheet or resetting the grid drops all
//   registrations. A formula that names an unregistered function cannot be written; one that
//   came from a file shows #NAME? until the function is registered and the cell recomputed.
// - The callback gets the call context (the calling grid and cell), the result record and the
//   argument records with their count; it returns true on success. On false, or with a result
//   that is not valid, the cell shows #VALUE!.
// - The result starts empty with type integer. A result of status 2 (empty) makes the cell's
//   value blank (shown as ""); integer and floating point results are numbers; string results
//   are texts held by the record itself.
// - Arguments, flag word without kPassReferences: every argument arrives as a value. Numbers
//   (whole or not) arrive as type 1 (floating point); TRUE/FALSE as type 0 (integer 1/0);
//   texts as type 2; a blank cell or a missing argument as status 2 (empty, type 0); an error
//   value as status 1 (not valid) with `error` set. A range passed as a value arrives as the
//   value of its top-left cell.
// - With kPassReferences, a cell reference arrives as type 3 with col/row and a range as type
//   4 with col/row .. col2/row2; `sheet` is the calling grid, which the callback may read and
//   write (see Sheet: writes into cells that hold formulas fail while the grid evaluates).
//   Other arguments arrive as values.
// - A callback may load and evaluate another grid; the calling grid's evaluation is not
//   disturbed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/grid/value.h"

namespace grid {

class Sheet;

constexpr std::uint8_t kStatusValid = 0;
constexpr std::uint8_t kStatusInvalid = 1;
constexpr std::uint8_t kStatusEmpty = 2;

constexpr std::uint8_t kTypeInteger = 0;
constexpr std::uint8_t kTypeFloat = 1;
constexpr std::uint8_t kTypeString = 2;
constexpr std::uint8_t kTypeCell = 3;
constexpr std::uint8_t kTypeRange = 4;

constexpr unsigned kPassReferences = 1;

struct FunctionRecord {
  std::uint8_t status = kStatusEmpty;
  std::uint8_t type = kTypeInteger;
  long long integer = 0;     // kTypeInteger
  double real = 0;           // kTypeFloat
  std::wstring text;         // kTypeString
  int col = 0, row = 0;      // kTypeCell, kTypeRange (top-left)
  int col2 = 0, row2 = 0;    // kTypeRange (bottom-right)
  Sheet* sheet = nullptr;    // kTypeCell, kTypeRange: the grid the reference belongs to
  ErrorCode error = ErrorCode::None;  // an error value passed as an argument

  void setInteger(long long v) { *this = {}; status = kStatusValid; type = kTypeInteger; integer = v; }
  void setReal(double v) { *this = {}; status = kStatusValid; type = kTypeFloat; real = v; }
  void setText(std::wstring v) { *this = {}; status = kStatusValid; type = kTypeString; text = std::move(v); }
  void setEmpty() { *this = {}; }
  bool isValid() const { return status == kStatusValid; }
};

struct CallContext {
  Sheet* sheet = nullptr;  // the calling grid
  int col = 0, row = 0;    // the cell whose formula calls
};

using CustomFunction =
    std::function<bool(const CallContext& context, FunctionRecord& result, FunctionRecord* args, int count)>;

}  // namespace grid

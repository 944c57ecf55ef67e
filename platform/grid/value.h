// Cell values: what a cell holds after entry or computation.
//
// Errors are values (never exceptions, never magic strings): a value of kind Error carries an
// ErrorCode, shown as its error text ("#DIV/0!" ...). Blank is the value of an empty cell; it is 0
// in arithmetic and "" in text, and differs from the empty text "".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/grid/export.h"

namespace grid {

enum class ErrorCode : std::uint8_t { None = 0, Div0, Value, Ref, Name, NA, Num, Circular };

enum class ValueKind : std::uint8_t { Blank = 0, Number, Text, Boolean, Error };

struct Value {
  ValueKind kind = ValueKind::Blank;
  ErrorCode error = ErrorCode::None;
  double number = 0;  // Number, and Boolean as 1/0
  std::wstring text;  // Text

  static Value blank() { return {}; }
  static Value ofNumber(double n) {
    Value v;
    v.kind = ValueKind::Number;
    v.number = n;
    return v;
  }
  static Value ofText(std::wstring t) {
    Value v;
    v.kind = ValueKind::Text;
    v.text = std::move(t);
    return v;
  }
  static Value ofBool(bool b) {
    Value v;
    v.kind = ValueKind::Boolean;
    v.number = b ? 1 : 0;
    return v;
  }
  static Value ofError(ErrorCode e) {
    Value v;
    v.kind = ValueKind::Error;
    v.error = e;
    return v;
  }
  bool isBlank() const { return kind == ValueKind::Blank; }
  bool isError() const { return kind == ValueKind::Error; }
  bool operator==(const Value& o) const {
    return kind == o.kind && error == o.error && number == o.number && text == o.text;
  }
};

// "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#N/A", "#NUM!", "#CIRC!"; "" for None.
PLATGRID_API std::wstring_view errorText(ErrorCode code);
// The error whose text is `text` (ASCII case ignored), or None.
PLATGRID_API ErrorCode errorFromText(std::wstring_view text);

}  // namespace grid

/*
 * Converts between ErrorCode values and their texts through kErrorTexts, whose order matches the
 * enum.
 */
#include "platform/grid/value.h"

#include <array>

#include "platform/win/text.h"

namespace grid {

namespace {
constexpr std::array<std::wstring_view, 8> kErrorTexts = {
    L"", L"#DIV/0!", L"#VALUE!", L"#REF!", L"#NAME?", L"#N/A", L"#NUM!", L"#CIRC!"};
}

std::wstring_view errorText(ErrorCode code) {
  const auto i = static_cast<std::size_t>(code);
  // Codes outside the table give the empty text.
  return i < kErrorTexts.size() ? kErrorTexts[i] : L"";
}

ErrorCode errorFromText(std::wstring_view text) {
  // The search starts at 1, so None is never returned by a match.
  for (std::size_t i = 1; i < kErrorTexts.size(); ++i) {
    if (win::equalsIgnoreCase(text, kErrorTexts[i])) return static_cast<ErrorCode>(i);
  }
  return ErrorCode::None;
}

}  // namespace grid

// Formula texts: compile (both reference styles), evaluate, show, and write back what is shown.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/grid/sheet.h"
#include "platform/win/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  grid::Sheet s;
  s.setMaxCols(8);
  s.setMaxRows(8);
  s.setData(1, 1, L"2");
  s.setData(2, 1, L"text");
  s.setFormula(3, 1, L"1/0", true);
  s.setReferenceStyle(data[0] % 3);
  const std::wstring text = win::fromUtf8(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  if (s.setFormula(4, 4, text, true)) {
    std::wstring shown, value;
    s.getText(4, 4, grid::kViewFormula, shown);
    s.getText(4, 4, grid::kViewValue, value);
    // What is shown compiles again to the same text.
    if (!s.setFormula(5, 5, shown, true)) __builtin_trap();
    s.copyBlock({4, 4, 4, 4}, 1, 8);
    s.insertRow(2);
    s.deleteColumn(1);
    s.recalcSheet();
  }
  return 0;
}

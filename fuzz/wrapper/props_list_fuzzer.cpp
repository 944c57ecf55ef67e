// Feeds arbitrary bytes (as Windows-1252 text, the file form's characters) to the simple
// properties list's text reader: whatever it reads must write out and read back to the same
// entries.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "components/hd_simple_props_list.h"
#include "platform/win/text.h"

namespace {

bool allFinite(const Hd_SimplePropsList& list) {
  for (int k = 0; k < list.length(); ++k) {
    const Hd_SimplePropValue& v = list.at(k).value;
    if (v.type == Hd_SimplePropValue::kDouble && !std::isfinite(v.d)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring text = win::from8bit(std::string_view(reinterpret_cast<const char*>(data), size));
  Hd_SimplePropsList list;
  list.setInt(L"sentinel", 1);
  if (!list.readText(text)) {
    if (!text.empty() || list.length() != 0) std::abort();
    return 0;
  }
  const Hd_String written = list.writeText();
  Hd_SimplePropsList again;
  if (!written.isEmpty() && !again.readText(written)) std::abort();
  if (again.length() != list.length()) std::abort();
  for (int k = 0; k < list.length(); ++k) {
    if (!(again.at(k).key == list.at(k).key) || again.at(k).value.type != list.at(k).value.type) std::abort();
  }
  // Numbers written with two decimals read back to the same text.
  if (allFinite(list) && !(again.writeText() == written)) std::abort();
  return 0;
}

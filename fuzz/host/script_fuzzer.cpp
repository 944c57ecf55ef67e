// Feeds arbitrary text to the dialog script reader: a refused script names a line of the text and
// leaves the items as they were; an accepted one writes and reads back to the same items.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "host/dialog_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<host::ScriptItem> items(1);
  items[0].templateId = 4711;
  host::ScriptError error;
  if (!host::readScript(text, items, error)) {
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (items.size() != 1 || items[0].templateId != 4711) std::abort();
    if (error.line < 1 || error.line > lines || error.message.empty()) std::abort();
    return 0;
  }
  const std::string written = host::writeScript(items);
  std::vector<host::ScriptItem> again;
  if (!host::readScript(written, again, error) || again.size() != items.size()) std::abort();
  for (size_t i = 0; i < items.size(); ++i) {
    if (!again[i].sameAs(items[i])) std::abort();
  }
  if (host::writeScript(again) != written) std::abort();
  return 0;
}

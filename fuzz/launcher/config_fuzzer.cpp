// Feeds arbitrary bytes to the launcher's configuration reader: the lines it gives are never
// empty, never longer than 1023 characters and hold no LF or NUL; every value it takes is
// the rest of one of those lines after its key.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "launcher/config.h"
#include "platform/win/text.h"

namespace {

// True when `value` follows `prefix` (ignoring case) on one of the lines; an empty value may
// also mean that no line gave one.
bool fromALine(const std::vector<std::wstring>& lines, std::wstring_view prefix, const std::wstring& value) {
  for (const std::wstring& line : lines) {
    if (line.size() >= prefix.size() &&
        win::equalsIgnoreCase(std::wstring_view(line).substr(0, prefix.size()), prefix) &&
        line.substr(prefix.size()) == value) {
      return true;
    }
  }
  return value.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::wstring> lines = launcher::configLines(bytes);
  for (const std::wstring& line : lines) {
    // A CR may end a line only where CR CR LF ended it: one CR goes with the LF.
    if (line.empty() || line.size() > launcher::kLongestLine ||
        line.find_first_of(std::wstring(L"\n\0", 2)) != std::wstring::npos) {
      std::abort();
    }
  }
  const launcher::Config config = launcher::parseSettings(bytes);
  if (config.found || !fromALine(lines, L"hdlib=", config.library) || !fromALine(lines, L"acaddir=", config.acad) ||
      !fromALine(lines, L"workLanguage=", config.workLanguage)) {
    std::abort();
  }
  if (!fromALine(lines, L"worklanguage = ", launcher::parseDefaultLanguage(bytes))) std::abort();
  return 0;
}

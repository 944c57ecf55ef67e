// Feeds arbitrary text to the record reader of the example alias, through the alias table as
// `wkhost dialog --record` reads it: a refused record names a JSON path or a place in the text and
// leaves the record as it was; an accepted one writes and reads back to the same record.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/dialog_aliases.h"
#include "host/dialogs/dialogs.h"

namespace {

const host::DialogAlias& example() {
  static const host::DialogAliases aliases = [] {
    host::DialogAliases a;
    host::addExampleDialogs(a);
    return a;
  }();
  const host::DialogAlias* alias = aliases.find("example");
  if (alias == nullptr) std::abort();
  return *alias;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const host::DialogAlias& alias = example();
  auto record = alias.newRecord();
  const host::Json defaults = record->toJson();
  host::Json j;
  std::string error;
  if (!host::parseJson(text, j, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (!record->readJson(j, error)) {
    if (error.rfind("$", 0) != 0 || record->toJson() != defaults) std::abort();
    return 0;
  }
  const std::string written = host::jsonText(record->toJson());
  auto again = alias.newRecord();
  host::Json back;
  if (!host::parseJson(written, back, error) || !again->readJson(back, error)) std::abort();
  if (host::jsonText(again->toJson()) != written) std::abort();
  return 0;
}

// Feeds arbitrary bytes to the properties-list reader: it must either refuse them and keep the
// list, or accept them and read back what it writes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/hdcore/properties_list.h"
#include "platform/win/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring text;
  if (!win::decodeUtf8(std::string_view(reinterpret_cast<const char*>(data), size), text)) return 0;
  Hd_PropertiesList props;
  props.setProperty(L"sentinel", 1);
  const Hd_PropertiesList before = props;
  if (!props.readFromText(text)) {
    if (!(props == before)) std::abort();
    return 0;
  }
  Hd_PropertiesList again;
  if (!again.readFromText(props.toText()) || !(again == props)) std::abort();
  return 0;
}

// Feeds arbitrary text to the mapping-line parser: every map it accepts must write a mapping
// string that parses back to the same map, and a line rebuilt from the maps must read back the
// same maps.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/wk_mapping.h"
#include "platform/hdcore/string_helpers.h"
#include "platform/win/text.h"

namespace {

bool sameMap(const GvObjectMap& a, const GvObjectMap& b) {
  return a.group == b.group && a.objectName == b.objectName && a.sheetVar == b.sheetVar &&
         a.objectType == b.objectType;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Hd_String line(win::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size)));
  GvWkMapping mapping;
  if (mapping.initMappingFromLine(line) != Acad::eOk) {
    if (mapping.mappedObjects().length() != 0) std::abort();
    return 0;
  }
  Hd_StringArray entries;
  for (const GvObjectMap& map : mapping.mappedObjects()) {
    Hd_String text;
    Hd_String sheetVar;
    if (map.setMappingToStrs(text, sheetVar) != Acad::eOk) std::abort();
    GvObjectMap back;
    if (back.getMappingFromStrs(sheetVar, text) != Acad::eOk || !sameMap(back, map)) std::abort();
    entries.append(sheetVar + wk::kVarSeparator + text);
  }
  GvWkMapping again;
  const Hd_String rebuilt = Hd_String(L"M=") + arrToStr(entries, Hd_String(std::wstring(1, wk::kEntrySeparator)));
  if (again.initMappingFromLine(rebuilt) != Acad::eOk) std::abort();
  if (again.mappedObjects().length() != mapping.mappedObjects().length()) std::abort();
  for (int i = 0; i < again.mappedObjects().length(); ++i) {
    if (!sameMap(again.mappedObjects()[i], mapping.mappedObjects()[i])) std::abort();
  }
  return 0;
}

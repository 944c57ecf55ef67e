// Feeds arbitrary text to the record-file reader, and checks that what it accepts writes and
// reads back to the same records.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/hdcore/record_files.h"
#include "platform/win/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring text;
  if (!win::decodeUtf8(std::string_view(reinterpret_cast<const char*>(data), size), text)) return 0;
  Hd_Array<Hd_StringArray> records;
  records.append(Hd_StringArray{L"sentinel"});
  if (!recordsFromText(text, records)) {
    if (records.length() != 1) std::abort();
    return 0;
  }
  Hd_Array<Hd_StringArray> again;
  if (!recordsFromText(recordsToText(records), again) || !(again == records)) std::abort();
  return 0;
}

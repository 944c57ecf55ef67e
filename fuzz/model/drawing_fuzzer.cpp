// Feeds arbitrary bytes to the drawing-file reader: it must either refuse them with a message
// and keep the drawing as it was, or accept them and read back what it writes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/hdcore/drawing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Hd_Drawing drawing;
  Hd_Macro sentinel;
  sentinel.name = L"sentinel";
  drawing.addMacro(sentinel);
  const std::string before = drawing.toText();
  Hd_String error;
  if (!drawing.readFromText(text, error)) {
    if (error.isEmpty() || drawing.toText() != before) std::abort();
    return 0;
  }
  const std::string written = drawing.toText();
  Hd_Drawing again;
  if (!again.readFromText(written, error) || !again.isEqual(drawing) || again.toText() != written) std::abort();
  return 0;
}

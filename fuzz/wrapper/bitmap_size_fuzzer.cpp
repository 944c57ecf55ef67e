// Feeds arbitrary bytes to the bitmap header reader: it must never read outside the bytes and
// must only accept sizes within its limits.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/spread/bitmap_size.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int width = -1, height = -1;
  if (wk::bitmapSize(std::string_view(reinterpret_cast<const char*>(data), size), width, height)) {
    if (width < 1 || height < 1 || width > 65535 || height > 65535) std::abort();
  }
  return 0;
}

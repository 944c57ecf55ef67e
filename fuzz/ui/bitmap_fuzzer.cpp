// Feeds arbitrary bytes to the bitmap file reader: it must either refuse them, leaving the image
// alone, or read an image that writes and reads back to the same pixels.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/ui/bitmap_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ui::Image image = ui::Image::filled(1, 1, 0x123456);
  const ui::Image before = image;
  std::wstring error;
  if (!ui::decodeBitmapFile(bytes, image, error)) {
    if (!(image == before) || error.empty()) std::abort();
    return 0;
  }
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
    std::abort();
  }
  ui::Image again;
  if (!ui::decodeBitmapFile(ui::encodeBitmapFile(image), again, error)) std::abort();
  // Written files carry no transparency.
  image.alpha.clear();
  if (!(again == image)) std::abort();
  return 0;
}

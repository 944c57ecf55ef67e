/*
 * Reads a bitmap's width and height from the little-endian header fields that follow the 14-byte
 * file header, without touching the pixels.
 */
#include "engine/spread/bitmap_size.h"

#include <cstdint>
#include <cstdlib>

namespace wk {
namespace {

std::uint32_t le(std::string_view b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  // The value is built from the highest byte down, so the bytes 01 02 read as 0x0201.
  for (int k = bytes - 1; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(k)]);
  return v;
}

}  // namespace

bool bitmapSize(std::string_view bytes, int& width, int& height) {
  if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') return false;
  const std::uint32_t header = le(bytes, 14, 4);
  long long w = 0, h = 0;
  if (header == 12) {
    w = le(bytes, 18, 2);
    h = le(bytes, 20, 2);
  } else if (header >= 40 && bytes.size() >= 26) {
    w = static_cast<std::int32_t>(le(bytes, 18, 4));
    h = static_cast<std::int32_t>(le(bytes, 22, 4));
  } else {
    return false;
  }
  // A negative height marks a top-down bitmap and counts by its amount.
  h = std::llabs(h);
  if (w <= 0 || h <= 0 || w > 65535 || h > 65535) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace wk

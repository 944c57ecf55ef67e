// Builds bitmap files byte by byte for tests, independently of the layer's own writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace uitest {

// Describes one file for buildBmp. `pixels` must hold width * height values, top row first
// whatever `topDown` says, because buildBmp reorders the rows itself.
struct BmpLayout {
  int bpp = 24;
  int width = 1;
  int height = 1;  // rows as given, top row first
  bool topDown = false;
  int headerSize = 40;  // 12 (core) or 40
  std::vector<std::uint32_t> palette{};  // 0x00RRGGBB as written in the file (blue first on disk)
  std::vector<std::uint32_t> pixels{};   // palette indices, or 0x00RRGGBB / 0xAARRGGBB values
  std::uint32_t compression = 0;
  std::vector<std::uint32_t> masks{};  // bit fields after a 40-byte header
};

inline void put16(std::string& s, std::uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
inline void put32(std::string& s, std::uint32_t v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

inline std::string buildBmp(const BmpLayout& b) {
  // Core-header palettes use 3-byte entries; the 40-byte header uses 4-byte entries.
  const std::uint32_t paletteEntry = b.headerSize == 12 ? 3 : 4;
  // The masks sit between the header and the palette, so they count toward the data offset.
  const std::uint32_t paletteBytes = static_cast<std::uint32_t>(b.palette.size()) * paletteEntry +
                                     static_cast<std::uint32_t>(b.masks.size()) * 4;
  // Rows are padded to whole 32-bit words. For example, width 3 at 24 bits gives (72+31)/32*4 = 12
  // bytes; at 8 bits it gives 4 bytes.
  const std::uint32_t stride = ((static_cast<std::uint32_t>(b.width) * b.bpp + 31) / 32) * 4;
  const std::uint32_t offset = 14 + static_cast<std::uint32_t>(b.headerSize) + paletteBytes;
  std::string s = "BM";
  put32(s, offset + stride * static_cast<std::uint32_t>(b.height));
  put32(s, 0);
  put32(s, offset);
  put32(s, static_cast<std::uint32_t>(b.headerSize));
  if (b.headerSize == 12) {
    put16(s, static_cast<std::uint32_t>(b.width));
    // A top-down file stores the height negated.
    put16(s, static_cast<std::uint32_t>(b.topDown ? -b.height : b.height));
    put16(s, 1);
    put16(s, static_cast<std::uint32_t>(b.bpp));
  } else {
    put32(s, static_cast<std::uint32_t>(b.width));
    put32(s, static_cast<std::uint32_t>(b.topDown ? -b.height : b.height));
    put16(s, 1);
    put16(s, static_cast<std::uint32_t>(b.bpp));
    put32(s, b.compression);
    put32(s, stride * static_cast<std::uint32_t>(b.height));
    put32(s, 2835);
    put32(s, 2835);
    // The colour count written is the palette's length.
    put32(s, static_cast<std::uint32_t>(b.palette.size()));
    put32(s, 0);
  }
  for (std::uint32_t m : b.masks) put32(s, m);
  for (std::uint32_t c : b.palette) {
    s += static_cast<char>(c & 0xFF);
    s += static_cast<char>((c >> 8) & 0xFF);
    s += static_cast<char>((c >> 16) & 0xFF);
    if (paletteEntry == 4) s += '\0';
  }
  // r is the row's place in the file and y its row in `pixels`. For a bottom-up file of height 2,
  // y=1 is written first.
  for (int r = 0; r < b.height; ++r) {
    const int y = b.topDown ? r : b.height - 1 - r;
    std::string row(stride, '\0');
    for (int x = 0; x < b.width; ++x) {
      const std::uint32_t v = b.pixels[static_cast<std::size_t>(y * b.width + x)];
      // Depths up to 8 pack pixels from the high bits of each byte. At 4 bits, x=0 is shifted by 4
      // into the high nibble and x=1 by 0 into the low nibble.
      if (b.bpp < 8 || b.bpp == 8) {
        const int bit = x * b.bpp;
        row[static_cast<std::size_t>(bit / 8)] =
            static_cast<char>(static_cast<unsigned char>(row[static_cast<std::size_t>(bit / 8)]) | (v << (8 - b.bpp - bit % 8)));
      } else if (b.bpp == 16) {
        row[static_cast<std::size_t>(x) * 2] = static_cast<char>(v & 0xFF);
        row[static_cast<std::size_t>(x) * 2 + 1] = static_cast<char>((v >> 8) & 0xFF);
      } else {
        // 24 and 32 bits write the value's low bytes first, so 0x00RRGGBB lands as blue, green,
        // red; at 24 bits the top byte is not written.
        const std::size_t n = static_cast<std::size_t>(b.bpp / 8);
        for (std::size_t k = 0; k < n; ++k) row[static_cast<std::size_t>(x) * n + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
      }
    }
    s += row;
  }
  return s;
}

}  // namespace uitest

/*
 * Reads and writes Windows BMP files in memory. decodeBitmapFile checks the file and info headers,
 * the compression and the bit depth, and reads the palette or channel masks. It then converts each
 * stored row, bottom-up unless the height is negative, into an Image with optional alpha.
 * encodeBitmapFile writes only two forms: 1 bit with a black and white palette for monochrome
 * images, and 24 bits otherwise, each under a 40-byte header. loadBitmapFile and saveBitmapFile
 * wrap these with file reading and an atomic write.
 */
#include "platform/ui/bitmap_file.h"

#include <cstdint>

#include "platform/win/files.h"

namespace ui {
namespace {

// These read little-endian values, with each byte taken as unsigned so that bytes of 0x80 and
// above do not sign-extend; the caller must already have checked that the bytes exist.
std::uint32_t u16(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at])) |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1])) << 8;
}
std::uint32_t u32(std::string_view b, std::size_t at) { return u16(b, at) | u16(b, at + 2) << 16; }
// The 32 bits are read as signed, which the negative height of a top-down bitmap needs.
std::int32_t s32(std::string_view b, std::size_t at) { return static_cast<std::int32_t>(u32(b, at)); }

// These write little-endian values, low byte first.
void put16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// Extracts a channel with a bit mask and scales it to 0..255.
unsigned channel(std::uint32_t value, std::uint32_t mask) {
  if (mask == 0) return 0;
  // Shifting the mask down to bit 0 gives its maximum m, and the value is scaled by 255/m with
  // rounding: a 5-bit mask has m = 31, so 31 maps to 255 and 16 to 132.
  unsigned shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  const std::uint32_t m = mask >> shift;
  const std::uint32_t v = (value >> shift) & m;
  return static_cast<unsigned>((static_cast<std::uint64_t>(v) * 255 + m / 2) / m);
}

bool fail(std::wstring& error, const wchar_t* why) {
  error = why;
  return false;
}

}  // namespace

bool decodeBitmapFile(std::string_view b, Image& image, std::wstring& error) {
  // This is 14 bytes of file header plus the smallest info header of 12 bytes.
  if (b.size() < 14 + 12) return fail(error, L"too short for a bitmap file");
  if (b[0] != 'B' || b[1] != 'M') return fail(error, L"not a bitmap file (no \"BM\")");
  // The pixel data offset sits at byte 10, and the info header's own size at byte 14 tells which
  // layout follows.
  const std::uint32_t dataOffset = u32(b, 10);
  const std::uint32_t headerSize = u32(b, 14);
  // A 12-byte header has its own short layout; headers of 52 bytes or more also carry colour
  // masks, read at byte 54, and those of 56 or more add an alpha mask.
  if (headerSize != 12 && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124) {
    return fail(error, L"unknown bitmap header");
  }
  if (14 + static_cast<std::uint64_t>(headerSize) > b.size()) return fail(error, L"truncated bitmap header");
  std::int64_t width = 0, height = 0;
  unsigned bpp = 0, compression = 0;
  std::uint32_t coloursUsed = 0;
  std::uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
  bool haveMasks = false;
  if (headerSize == 12) {
    // The 12-byte header stores width and height in 16 bits, with the height signed.
    width = u16(b, 18);
    height = static_cast<std::int16_t>(u16(b, 20));
    if (u16(b, 22) != 1) return fail(error, L"bitmap with more than one plane");
    bpp = u16(b, 24);
  } else {
    width = s32(b, 18);
    height = s32(b, 22);
    if (u16(b, 26) != 1) return fail(error, L"bitmap with more than one plane");
    bpp = u16(b, 28);
    compression = u32(b, 30);
    coloursUsed = u32(b, 46);
    if (headerSize >= 52) {
      masks[0] = u32(b, 54), masks[1] = u32(b, 58), masks[2] = u32(b, 62);
      haveMasks = true;
    }
    if (headerSize >= 56) masks[3] = u32(b, 66);
  }
  // The palette, or the masks that follow a 40-byte header, start right after the info header.
  std::size_t paletteAt = 14 + headerSize;
  if (compression == 1 || compression == 2) return fail(error, L"run-length encoded bitmaps are not supported");
  if (compression == 4 || compression == 5) return fail(error, L"bitmaps holding JPEG or PNG data are not supported");
  // With bit fields, the masks come from the header when it holds them; otherwise they are the
  // three or four words after a 40-byte header, which then moves the palette start.
  if (compression == 3 || compression == 6) {
    if (bpp != 16 && bpp != 32) return fail(error, L"bit fields need 16 or 32 bits per pixel");
    if (!haveMasks) {
      // The masks follow a 40-byte header.
      const std::size_t n = compression == 6 ? 4 : 3;
      if (paletteAt + 4 * n > b.size()) return fail(error, L"truncated bit fields");
      for (std::size_t i = 0; i < n; ++i) masks[i] = u32(b, paletteAt + 4 * i);
      paletteAt += 4 * n;
      haveMasks = true;
    }
  } else if (compression != 0) {
    return fail(error, L"unknown bitmap compression");
  } else {
    // Uncompressed pixels ignore any masks in the header, so 16 and 32 bits take the defaults
    // below, with no alpha.
    haveMasks = false;
    masks[3] = 0;
  }
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) {
    return fail(error, L"unsupported number of bits per pixel");
  }
  // A negative height marks rows stored top-down.
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (width <= 0 || height <= 0) return fail(error, L"bitmap without pixels");
  // Each side is capped at 32768 and the pixel count at 2^26, so the sizes fit in int and the
  // pixel buffer stays bounded.
  if (width > 32768 || height > 32768 || width * height > (1LL << 26)) return fail(error, L"bitmap too large");

  // The palette.
  std::vector<std::uint32_t> palette;
  if (bpp <= 8) {
    const std::uint32_t most = 1u << bpp;
    // A count of 0, or one above 2^bpp, means the full 2^bpp entries.
    std::uint32_t count = coloursUsed == 0 || coloursUsed > most ? most : coloursUsed;
    // Core-header palettes use 3-byte entries; later headers use 4, with a padding byte.
    const std::size_t entry = headerSize == 12 ? 3 : 4;
    // Writers often store fewer entries than the bit depth allows: take what lies before the pixels.
    if (dataOffset >= paletteAt && (dataOffset - paletteAt) / entry < count) {
      // For example, an 8-bit file whose pixels start 64 bytes after the palette holds room for
      // only 16 four-byte entries, so only 16 are read.
      count = static_cast<std::uint32_t>((dataOffset - paletteAt) / entry);
    }
    if (paletteAt + static_cast<std::uint64_t>(count) * entry > b.size()) return fail(error, L"truncated palette");
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::size_t at = paletteAt + i * entry;
      const auto blue = static_cast<std::uint8_t>(b[at]), green = static_cast<std::uint8_t>(b[at + 1]),
                 red = static_cast<std::uint8_t>(b[at + 2]);
      // Palette entries are stored blue, green, red.
      palette.push_back(RGB(red, green, blue));
    }
  }
  if (bpp == 16 && !haveMasks) {
    // By default each 16-bit channel has five bits, with red highest.
    masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  }
  if (bpp == 32 && !haveMasks) {
    // By default each 32-bit channel is one byte, with blue lowest; the top byte is not read as
    // alpha, since masks[3] stays 0.
    masks[0] = 0x00FF0000, masks[1] = 0x0000FF00, masks[2] = 0x000000FF;
  }

  // Rows are padded to a multiple of 4 bytes: 3 pixels at 24 bits take 9 bytes, rounded up to 12.
  const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bpp + 31) / 32) * 4;
  // Every row must lie inside the data before any pixel is read, so the per-pixel reads below need
  // no bounds checks.
  if (dataOffset < 14 + headerSize || dataOffset > b.size() ||
      static_cast<std::uint64_t>(dataOffset) + stride * static_cast<std::uint64_t>(height) > b.size()) {
    return fail(error, L"truncated pixel data");
  }
  Image out = Image::filled(static_cast<int>(width), static_cast<int>(height), 0);
  const bool alpha = (bpp == 32 || bpp == 16) && masks[3] != 0;
  // Alpha is kept only when a 16- or 32-bit image has a non-zero alpha mask, and then every
  // pixel's value is overwritten below.
  if (alpha) out.alpha.assign(out.pixels.size(), 255);
  for (std::int64_t row = 0; row < height; ++row) {
    const std::size_t base = dataOffset + static_cast<std::size_t>(stride * static_cast<std::uint64_t>(row));
    // Stored row 0 is the bottom line unless the bitmap is top-down.
    const int y = static_cast<int>(topDown ? row : height - 1 - row);
    for (int x = 0; x < static_cast<int>(width); ++x) {
      std::uint32_t colour = 0;
      switch (bpp) {
        case 1:
        case 4:
        case 8: {
          // Pixels below 8 bits pack from the high bit. At 4 bits, x = 3 is bit 12, in byte 1,
          // shifted right by 8-4-4 = 0, which gives the low nibble.
          const std::size_t bit = static_cast<std::size_t>(x) * bpp;
          const auto byte = static_cast<std::uint8_t>(b[base + bit / 8]);
          const unsigned index = (byte >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
          // An index beyond the palette entries read gives black.
          colour = index < palette.size() ? palette[index] : 0;
          break;
        }
        case 16: {
          const std::uint32_t v = u16(b, base + static_cast<std::size_t>(x) * 2);
          colour = RGB(channel(v, masks[0]), channel(v, masks[1]), channel(v, masks[2]));
          if (alpha) out.alpha[static_cast<std::size_t>(y) * out.width + x] = static_cast<std::uint8_t>(channel(v, masks[3]));
          break;
        }
        case 24: {
          const std::size_t at = base + static_cast<std::size_t>(x) * 3;
          // 24-bit pixels are stored blue, green, red.
          colour = RGB(static_cast<std::uint8_t>(b[at + 2]), static_cast<std::uint8_t>(b[at + 1]), static_cast<std::uint8_t>(b[at]));
          break;
        }
        // Only 32 bits per pixel reaches default, since the depth was checked above.
        default: {
          const std::uint32_t v = u32(b, base + static_cast<std::size_t>(x) * 4);
          colour = RGB(channel(v, masks[0]), channel(v, masks[1]), channel(v, masks[2]));
          if (alpha) out.alpha[static_cast<std::size_t>(y) * out.width + x] = static_cast<std::uint8_t>(channel(v, masks[3]));
          break;
        }
      }
      out.at(x, y) = colour;
    }
  }
  // A 1-bit image whose two entries are exactly black and white, in either order, is marked
  // monochrome, which encodeBitmapFile writes back as 1 bit.
  if (bpp == 1 && palette.size() == 2 &&
      ((palette[0] == 0 && palette[1] == 0xFFFFFF) || (palette[0] == 0xFFFFFF && palette[1] == 0))) {
    out.monochrome = true;
  }
  // image is assigned only on success, so a failed decode leaves it as it was.
  image = std::move(out);
  return true;
}

std::string encodeBitmapFile(const Image& image) {
  const bool mono = image.monochrome;
  const unsigned bpp = mono ? 1 : 24;
  const std::uint32_t stride = ((static_cast<std::uint32_t>(image.width) * bpp + 31) / 32) * 4;
  const std::uint32_t paletteSize = mono ? 8 : 0;
  const std::uint32_t offset = 14 + 40 + paletteSize;
  const std::uint32_t dataSize = stride * static_cast<std::uint32_t>(image.height);
  std::string out;
  out.reserve(offset + dataSize);
  out += "BM";
  // The file size comes first, then two reserved 16-bit zeros written as one 32-bit zero, then the
  // pixel offset.
  put32(out, offset + dataSize);
  put32(out, 0);
  put32(out, offset);
  // The height is written positive, so the rows below go bottom-up.
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(image.width));
  put32(out, static_cast<std::uint32_t>(image.height));
  put16(out, 1);
  put16(out, bpp);
  // The compression is 0 (none), followed by the size of the pixel data.
  put32(out, 0);
  put32(out, dataSize);
  put32(out, 3780);  // 96 pixels per inch
  put32(out, 3780);
  // Colours used is 2 for the monochrome palette and 0 otherwise.
  put32(out, mono ? 2 : 0);
  put32(out, 0);
  // Entry 0 is black and entry 1 is white, so a set bit means a pixel that is not black.
  if (mono) {
    put32(out, 0x00000000);
    put32(out, 0x00FFFFFF);
  }
  for (int y = image.height - 1; y >= 0; --y) {
    // Each row starts zeroed, so padding bytes and unset bits stay 0.
    std::string row(stride, '\0');
    for (int x = 0; x < image.width; ++x) {
      const COLORREF c = image.at(x, y);
      if (mono) {
        // Any pixel that is not pure black sets its bit, high bit first in each byte.
        if ((c & 0xFFFFFFu) != 0) row[static_cast<std::size_t>(x / 8)] = static_cast<char>(row[static_cast<std::size_t>(x / 8)] | (0x80 >> (x % 8)));
      } else {
        row[static_cast<std::size_t>(x) * 3] = static_cast<char>(GetBValue(c));
        row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<char>(GetGValue(c));
        row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<char>(GetRValue(c));
      }
    }
    out += row;
  }
  return out;
}

HBITMAP loadBitmapFile(const std::wstring& path, std::wstring* error) {
  std::string bytes;
  std::wstring why;
  Image img;
  // Each failure leaves a message: an unreadable file names the path, and a decoding error is
  // prefixed with it.
  if (!win::readBytes(path, bytes)) why = L"cannot read " + path;
  else if (!decodeBitmapFile(bytes, img, why)) why = path + L": " + why;
  else return createBitmap(std::move(img));
  if (error != nullptr) *error = why;
  return nullptr;
}

bool saveBitmapFile(const std::wstring& path, const Image& image) {
  // An empty image writes nothing and reports failure.
  if (image.width <= 0 || image.height <= 0) return false;
  return win::writeBytesAtomic(path, encodeBitmapFile(image));
}

}  // namespace ui

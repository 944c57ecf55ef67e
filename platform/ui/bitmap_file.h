// Windows bitmap files (.bmp): reading and writing.
//
// Read: the file header and an information header of 12 (core), 40, 52, 56, 108 or 124 bytes;
// 1, 4 and 8 bits per pixel with a palette, 16 (5-5-5 or bit fields), 24 and 32 bits (bit fields
// allowed; the alpha channel is kept only when a header names an alpha mask); rows bottom-up
// (positive height) or top-down (negative height), each padded to 4 bytes. Run-length encoded
// and embedded JPEG/PNG files are refused, as are sizes beyond 32768 pixels a side or 2^26 pixels
// in all, palettes or pixel data that run past the end of the file, and inconsistent headers;
// the reason comes back in `error`. A palette index past the palette reads as black.
// A 1-bit image whose palette is exactly black and white reads as monochrome.
// Write: 1 bit per pixel for monochrome images, else 24 bits, bottom-up (alpha is not written).
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/export.h"
#include "platform/ui/gdi.h"

namespace ui {

PLATUI_API bool decodeBitmapFile(std::string_view bytes, Image& image, std::wstring& error);
PLATUI_API std::string encodeBitmapFile(const Image& image);
// Files by Windows-style path. Loading gives a new bitmap at the file's own size (null and a
// reported reason-free failure when the file is missing or malformed); saving is atomic.
PLATUI_API HBITMAP loadBitmapFile(const std::wstring& path, std::wstring* error = nullptr);
PLATUI_API bool saveBitmapFile(const std::wstring& path, const Image& image);

}  // namespace ui

// The pixel size of a bitmap file (".bmp"), read from its headers only.
//
// Accepts the "BM" file header followed by a core (12-byte) or an info header (40 bytes or
// more); a negative height (a top-down bitmap) counts by its amount. False for anything else,
// for a zero size and for sizes above 65535.
#pragma once

#include <string_view>

namespace wk {

bool bitmapSize(std::string_view bytes, int& width, int& height);

}  // namespace wk

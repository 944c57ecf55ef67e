// Thumbnails of pictures for the core's picture controls (CImageListCtrl, CBitmapPickerCombo).
//
// - thumbnailOf scales a picture, up or down, so that it just fits width x height keeping its
//   aspect ratio (each side rounded, at least 1 pixel), and centres it on a white image of exactly
//   that size (an odd margin leaves the extra pixel right or below). Every target pixel is the
//   average of the source area it covers, so thin lines of a drawing stay visible when shrunk;
//   transparent pixels count as white.
// - placeholderThumbnail is what a picture that could not be read shows: white with a 1-pixel
//   grey frame and a grey cross from corner to corner.
// A size below 1 gives an empty image; an empty picture gives the placeholder.
#pragma once

#include "platform/hdcore/export.h"
#include "platform/ui/gdi.h"

namespace hd {

inline constexpr COLORREF kPlaceholderGrey = RGB(160, 160, 160);

HDCORE_API ui::Image thumbnailOf(const ui::Image& picture, int width, int height);
HDCORE_API ui::Image placeholderThumbnail(int width, int height);

}  // namespace hd

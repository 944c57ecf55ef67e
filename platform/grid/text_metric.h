// The deterministic text metric: how wide and how high a text is in a font, without a screen.
//
// Each character has a width class times the font height: blank 0.28, narrow (i l j ! | . , : ;
// ' `) 0.25, semi-narrow (f t r ( ) [ ] { } - / \ ") 0.35, other lower case 0.5, digits 0.55,
// upper case 0.65, wide (m w M W @ % & #) 0.8, ideographic and full-width 1.0, anything else
// 0.6; bold (weight >= 600) adds 10 %. A line is the sum, rounded up. A line of text is
// ceil(1.25 * height) pixels high. Column widths are in characters: one character is the
// width of "0" in the sheet's default font; a cell has 2 pixels of padding on each side.
#pragma once

#include <string_view>

#include "platform/grid/export.h"
#include "platform/grid/look.h"

namespace grid {

// Width in pixels of the widest line of `text` ("\n" separates lines).
PLATGRID_API int textWidthPixels(std::wstring_view text, const Font& font);
// Pixels a text needs in height: its lines times the line height, plus 4 pixels of padding.
PLATGRID_API int textHeightPixels(std::wstring_view text, const Font& font);
// Pixels of one column-width character (the width of "0" in `defaultFont`, at least 1).
PLATGRID_API double characterPixels(const Font& defaultFont);
// The column width in characters that shows `text` in `font` whole (with padding).
PLATGRID_API double idealWidth(std::wstring_view text, const Font& font, const Font& defaultFont);

}  // namespace grid

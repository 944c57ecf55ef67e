// Preview pictures of macro drawings, for pickers that show macros as thumbnails when a drawing
// has no picture of its own.
//
// - macroPreview(name, width, height) draws our own simple picture of exactly that size: white,
//   a grey frame, a small blue column-and-beam sign in the upper part and the name in dark
//   capitals (a 5 x 7 pixel font, scaled up while it fits; letters and digits, other characters
//   as blanks) centred below it; a name too long for the width is cut. A size below 1 gives an
//   empty image.
// - CreatePreviewBMPs(width, height, drawings, extension) writes, for each drawing path, the
//   preview of the drawing's file name (without folder and extension) as a bitmap file beside it
//   with the extension given ("abm": "Macros\EndPlate.dwg" -> "Macros\EndPlate.abm"), whole and
//   atomically, also over an older one. It returns how many it wrote; a drawing whose preview
//   cannot be written (an unwritable folder) is skipped, and a size below 1 or above 1024 writes
//   nothing.
#pragma once

#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"
#include "platform/ui/gdi.h"

namespace hd {
HDCORE_API ui::Image macroPreview(const Hd_String& name, int width, int height);
}  // namespace hd

HDCORE_API int CreatePreviewBMPs(int width, int height, const Hd_StringArray& drawings, const Hd_String& extension);

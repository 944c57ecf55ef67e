/*
 * Turns a stored colour value into a plain RGB value, using a fixed built-in table for system
 * colours.
 */
#include "platform/grid/look.h"

namespace grid {

COLORREF resolveColor(COLORREF color) {
  // For a colour without the system bit, the mask clears the high byte.
  if ((color & kSystemColorBit) == 0) return color & 0x00FFFFFFu;
  // The classic desktop colour scheme, indexes 0..30.
  static constexpr COLORREF kTable[] = {
      RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128), RGB(212, 208, 200),
      RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
      RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255),
      RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
      RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),       RGB(255, 255, 225),
      RGB(181, 181, 181), RGB(0, 0, 128),     RGB(166, 202, 240), RGB(192, 192, 192), RGB(49, 106, 197),
      RGB(236, 233, 216)};
  // Clearing the system bit leaves the table index, so 0x8000000B gives 11. Indexes past the
  // table's end give 0.
  const COLORREF index = color & 0x7FFFFFFFu;
  return index < sizeof kTable / sizeof kTable[0] ? kTable[index] : 0;
}

}  // namespace grid

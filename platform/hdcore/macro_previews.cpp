/*
 * Draws macro thumbnails in memory and writes them as bitmap files. macroPreview builds an image
 * of the requested size from solid rectangles through fill, which clips each one to the image. It
 * lays out the name from a built-in glyph table scaled by a whole factor, then draws the
 * column-and-beam sign in the space left above the text. CreatePreviewBMPs runs macroPreview for
 * each drawing path, encodes the image and writes it beside the drawing, counting the writes that
 * succeed.
 */
#include "platform/hdcore/macro_previews.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/ui/bitmap_file.h"
#include "platform/win/files.h"
#include "platform/win/text.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFrame = RGB(160, 160, 160);
constexpr COLORREF kSteel = RGB(40, 90, 170);
constexpr COLORREF kPlate = RGB(230, 160, 40);
constexpr COLORREF kInk = RGB(32, 32, 32);
// Each glyph is 5 pixels wide with one blank column after it, so the advance is 6 pixels before
// scaling.
constexpr int kGlyphWidth = 5, kGlyphHeight = 7, kAdvance = 6;

// Rows of 5 pixels, the leftmost in bit 4: A-Z, then 0-9.
constexpr std::array<std::array<std::uint8_t, 7>, 36> kGlyphs{{
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E},
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}, {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}, {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}, {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}, {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}, {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}, {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}, {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},
    {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F},
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
}};

// The character is upper-cased first so lower-case letters share the capital glyphs. Letters map
// to entries 0-25 and digits to 26-35; any other character gets nullptr and is left blank.
const std::array<std::uint8_t, 7>* glyphOf(wchar_t c) {
  c = win::toUpper(c);
  if (c >= L'A' && c <= L'Z') return &kGlyphs[static_cast<std::size_t>(c - L'A')];
  if (c >= L'0' && c <= L'9') return &kGlyphs[static_cast<std::size_t>(26 + (c - L'0'))];
  return nullptr;
}

// The corners are inclusive and the loops are clipped to the image, so coordinates outside it, or
// an inverted range, draw nothing there.
void fill(ui::Image& img, int x0, int y0, int x1, int y1, COLORREF colour) {
  for (int y = std::max(0, y0); y <= std::min(img.height - 1, y1); ++y) {
    for (int x = std::max(0, x0); x <= std::min(img.width - 1, x1); ++x) img.at(x, y) = colour;
  }
}

}  // namespace

namespace hd {

ui::Image macroPreview(const Hd_String& name, int width, int height) {
  if (width < 1 || height < 1) return {};
  ui::Image img = ui::Image::filled(width, height, kWhite);
  // Four one-pixel lines along the edges form the frame.
  fill(img, 0, 0, width - 1, 0, kFrame);
  fill(img, 0, height - 1, width - 1, height - 1, kFrame);
  fill(img, 0, 0, 0, height - 1, kFrame);
  fill(img, width - 1, 0, width - 1, height - 1, kFrame);

  // The name: as large as fits in the width and a third of the height, cut when too long.
  std::wstring text = name.str();
  // len is at least 1, so an empty name cannot divide by zero.
  const int len = std::max<int>(1, static_cast<int>(text.size()));
  // The scale is the smaller of what fits the width and what fits a third of the height, but at
  // least 1. Example: 96x96 with an 8-character name gives 92/48=1 and 96/27=3, so the scale is 1.
  const int scale = std::max(1, std::min((width - 4) / (len * kAdvance), height / (3 * (kGlyphHeight + 2))));
  // Because the scale is forced up to 1, a name can still be too wide; it is cut to as many
  // characters as whole advances fit in width-4.
  const int fits = std::max(0, (width - 4) / (kAdvance * scale));
  if (static_cast<int>(text.size()) > fits) text.resize(static_cast<std::size_t>(fits));
  // The last character's trailing blank column is not counted, so the name is centred on its inked
  // width.
  const int textWidth = static_cast<int>(text.size()) * kAdvance * scale - scale;
  const int textTop = height - 3 - kGlyphHeight * scale;
  int x = (width - textWidth) / 2;
  for (wchar_t c : text) {
    if (const auto* g = glyphOf(c)) {
      for (int row = 0; row < kGlyphHeight; ++row) {
        for (int col = 0; col < kGlyphWidth; ++col) {
          // Bit 4 is the leftmost column, hence the shift by 4-col.
          if (((*g)[static_cast<std::size_t>(row)] >> (kGlyphWidth - 1 - col)) & 1) {
            fill(img, x + col * scale, textTop + row * scale, x + (col + 1) * scale - 1, textTop + (row + 1) * scale - 1,
                 kInk);
          }
        }
      }
    }
    // The advance also happens for characters without a glyph, which leaves a gap.
    x += kAdvance * scale;
  }

  // The sign above it: a column, a beam meeting it and the plate between them.
  const int top = 3, bottom = textTop - 3;
  // The sign is drawn only when at least 6 rows remain above the text and the image is at least 12
  // pixels wide.
  if (bottom - top >= 6 && width >= 12) {
    const int h = bottom - top;
    const int colLeft = width / 4, colRight = colLeft + std::max(2, width / 10);
    fill(img, colLeft, top, colRight, bottom, kSteel);
    const int beamTop = top + h / 3, beamBottom = beamTop + std::max(2, h / 5);
    fill(img, colRight + 2, beamTop, width - 4, beamBottom, kSteel);
    // The plate is one pixel wide, in the gap between column and beam, and reaches h/8 (at least
    // 1) above and below the beam.
    fill(img, colRight + 1, beamTop - std::max(1, h / 8), colRight + 1, beamBottom + std::max(1, h / 8), kPlate);
  }
  return img;
}

}  // namespace hd

int CreatePreviewBMPs(int width, int height, const Hd_StringArray& drawings, const Hd_String& extension) {
  // A size outside 1..1024 writes nothing and returns 0.
  if (width < 1 || height < 1 || width > 1024 || height > 1024) return 0;
  int written = 0;
  for (const Hd_String& drawing : drawings) {
    const std::string bytes = ui::encodeBitmapFile(hd::macroPreview(drawing.fileNameWithoutExtension(), width, height));
    // A failed write is neither counted nor retried; the loop goes on with the next drawing.
    if (win::writeBytesAtomic(drawing.changeExtension(extension).str(), bytes)) ++written;
  }
  return written;
}

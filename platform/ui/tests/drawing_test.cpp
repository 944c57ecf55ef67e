// Device contexts drawing into images: shapes, lines, raster operations, monochrome conversion,
// text boxes and clipping.
#include <gtest/gtest.h>

#include "platform/ui/ui.h"

namespace {

// Exact colours that row() can name; kGrey has no letter, so a grey pixel reads as '?'.
constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255),
                   kBlack = RGB(0, 0, 0), kGrey = RGB(128, 128, 128);

// A memory DC on a fresh bitmap filled with one colour.
struct Canvas {
  CDC dc;
  CBitmap bitmap;
  // The bitmap the DC held before this one. The destructor selects it back, so the DC no longer
  // holds this canvas's bitmap when the members are destroyed (the bitmap goes first, being
  // declared after the DC).
  CBitmap* old = nullptr;
  // A mono canvas is one bit per pixel, any other is 32 bits. The bitmap is created with no
  // initial bits, so the fill is what gives every pixel a known colour.
  Canvas(int w, int h, COLORREF fill, bool mono = false) {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(w, h, 1, mono ? 1 : 32, nullptr);
    old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, w, h, fill);
  }
  ~Canvas() { dc.SelectObject(old); }
  // One character per pixel of a row: 'R' red, 'G' green, 'B' blue, 'W' white, '.' black, '?' other.
  std::string row(int y) {
    std::string s;
    const CSize size = bitmap.GetSize();
    for (int x = 0; x < size.cx; ++x) {
      // Reads the bitmap's pixels through its image rather than through the DC, so a mono bitmap
      // is read as its stored black and white.
      const COLORREF c = ui::imageOf(static_cast<HBITMAP>(bitmap))->at(x, y);
      // Only exact matches get a letter; a blended or otherwise shifted colour shows as '?'.
      s += c == kRed ? 'R' : c == kGreen ? 'G' : c == kBlue ? 'B' : c == kWhite ? 'W' : c == kBlack ? '.' : '?';
    }
    return s;
  }
};

TEST(Drawing, RectanglesOutlineWithThePenAndFillWithTheBrush) {
  Canvas c(6, 5, kWhite);
  CPen pen(PS_SOLID, 1, kRed);
  CBrush brush(kBlue);
  c.dc.SelectObject(&pen);
  c.dc.SelectObject(&brush);
  // The right and bottom edges are excluded: 0..5 by 0..4 outlines columns 0..4 and rows 0..3,
  // leaving column 5 and row 4 white.
  c.dc.Rectangle(0, 0, 5, 4);
  EXPECT_EQ(c.row(0), "RRRRRW");
  EXPECT_EQ(c.row(1), "RBBBRW");
  EXPECT_EQ(c.row(3), "RRRRRW");
  EXPECT_EQ(c.row(4), "WWWWWW");

  // Each section repaints the whole canvas white so the previous shape cannot show through.
  c.dc.FillSolidRect(0, 0, 6, 5, kWhite);
  c.dc.SelectStockObject(NULL_BRUSH);
  // Columns 1..3 and rows 1..3: in row 2 the pen marks columns 1 and 3 and column 2 keeps its
  // white.
  c.dc.Rectangle(1, 1, 4, 4);
  EXPECT_EQ(c.row(2), "WRWRWW") << "the null brush leaves the inside";

  CBrush frame(kGreen);
  const RECT r{0, 0, 3, 3};
  c.dc.FillSolidRect(0, 0, 6, 5, kWhite);
  // FrameRect draws a one-pixel border in the brush's colour, not the pen's; {0,0,3,3} covers
  // columns and rows 0..2.
  c.dc.FrameRect(&r, &frame);
  EXPECT_EQ(c.row(0), "GGGWWW");
  EXPECT_EQ(c.row(1), "GWGWWW");
}

TEST(Drawing, LinesLeaveOutTheirEndPointAndDotsSkip) {
  Canvas c(6, 3, kWhite);
  CPen solid(PS_SOLID, 1, kBlack);
  c.dc.SelectObject(&solid);
  c.dc.MoveTo(0, 0);
  // Draws x 0..4 and moves the current position to the end point, which is itself left unpainted.
  c.dc.LineTo(5, 0);
  EXPECT_EQ(c.row(0), ".....W");
  EXPECT_EQ(c.dc.GetCurrentPosition(), CPoint(5, 0));
  CPen dots(PS_DOT, 1, kRed);
  c.dc.SelectObject(&dots);
  c.dc.MoveTo(0, 2);
  c.dc.LineTo(6, 2);
  // The dotted pen alternates one pixel on, one off, starting on: x 0, 2 and 4 are red, and 5 is
  // off as well as past the line's end.
  EXPECT_EQ(c.row(2), "RWRWRW");
}

TEST(Drawing, RasterOperationsCombineSourceDestinationAndBrush) {
  struct Case {
    DWORD rop;
    COLORREF expected;
  };
  // Bit patterns that differ per operation. For example, SRCAND on the red byte gives 0xF0 & 0xCC
  // = 0xC0. COLORREF is 0x00BBGGRR, so results built with ~ or ^ are masked to 0xFFFFFF to clear
  // the top byte.
  const COLORREF src = RGB(0xF0, 0x0F, 0x33), dst = RGB(0xCC, 0xCC, 0x0F), brush = RGB(0x11, 0x22, 0x44);
  const std::vector<Case> cases = {
      {SRCCOPY, src},
      {SRCAND, src & dst},
      {SRCPAINT, src | dst},
      {SRCINVERT, (src ^ dst) & 0xFFFFFF},
      {NOTSRCCOPY, ~src & 0xFFFFFF},
      {SRCERASE, src & ~dst & 0xFFFFFF},
      {MERGEPAINT, (~src | dst) & 0xFFFFFF},
      {PATCOPY, brush},
      {PATINVERT, (brush ^ dst) & 0xFFFFFF},
      {DSTINVERT, ~dst & 0xFFFFFF},
      {BLACKNESS, 0},
      {WHITENESS, 0xFFFFFF},
  };
  for (const auto& c : cases) {
    // Fresh one-pixel source and destination for every case, so no result feeds the next
    // operation.
    Canvas from(1, 1, src), to(1, 1, dst);
    CBrush b(brush);
    // The brush selected into the destination DC is the pattern that PATCOPY and PATINVERT use.
    to.dc.SelectObject(&b);
    to.dc.BitBlt(0, 0, 1, 1, &from.dc, 0, 0, c.rop);
    // The operation code is printed in hex on failure to name the case.
    EXPECT_EQ(to.dc.GetPixel(0, 0), c.expected) << std::hex << c.rop;
  }
}

TEST(Drawing, MonochromeBecomesTheDestinationsColoursAndColourBecomesAMask) {
  Canvas mono(3, 1, kBlack, true);
  mono.dc.SetPixel(1, 0, kWhite);
  Canvas colour(3, 1, kGrey);
  colour.dc.SetTextColor(kRed);  // for black
  colour.dc.SetBkColor(kGreen);  // for white
  // Copying mono to colour paints black source pixels in the destination's text colour and white
  // ones in its background colour: black, white, black becomes R G R.
  colour.dc.BitBlt(0, 0, 3, 1, &mono.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(colour.row(0), "RGR");

  // Back: the source DC's background colour gives white, anything else black.
  Canvas mask(3, 1, kGrey, true);
  // The colour row is now R G R; with red as the source background, red pixels give white and
  // green gives black, hence "W.W".
  colour.dc.SetBkColor(kRed);
  mask.dc.BitBlt(0, 0, 3, 1, &colour.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(mask.row(0), "W.W");
  // The helper must give the same mask as the BitBlt path.
  EXPECT_EQ(ui::maskFromColour(*ui::imageOf(static_cast<HBITMAP>(colour.bitmap)), kRed), *ui::imageOf(static_cast<HBITMAP>(mask.bitmap)));
}

TEST(Drawing, TextFillsItsBoxWhenOpaqueAndKeepsTheBackgroundWhenTransparent) {
  // The dialog font: 6 x 13 per character; each character is a block inside its cell.
  Canvas c(20, 13, kWhite);
  c.dc.SetTextColor(kRed);
  c.dc.SetBkColor(kBlue);
  // Three 6-pixel cells from x=1 fill x 1..18 with the blue background, since the default
  // background mode is opaque. Within each cell the glyph block is at offsets 1..4, so red at 2..5
  // and 14..17; the space cell 7..12 is all background.
  c.dc.TextOut(1, 0, L"a b");
  EXPECT_EQ(c.row(0), "WBBBBBBBBBBBBBBBBBBW");
  EXPECT_EQ(c.row(6), "WBRRRRBBBBBBBBRRRRBW") << "glyph, space, glyph";
  c.dc.FillSolidRect(0, 0, 20, 13, kWhite);
  // Transparent mode paints only the glyph pixels and keeps what was underneath.
  c.dc.SetBkMode(TRANSPARENT);
  c.dc.TextOut(1, 0, L"a b");
  EXPECT_EQ(c.row(0), "WWWWWWWWWWWWWWWWWWWW");
  EXPECT_EQ(c.row(6), "WWRRRRWWWWWWWWRRRRWW");
}

TEST(Drawing, DrawTextAlignsMeasuresWrapsAndClips) {
  Canvas c(30, 40, kWhite);
  c.dc.SetBkMode(TRANSPARENT);
  RECT box{0, 0, 30, 40};
  // Horizontally (30 - 12) / 2 = 9; vertically (40 - 13) / 2 = 13, so rows 13..25. Row 19 has the
  // blocks at 10..13 and 16..19 in the default black text colour; row 5 is above the text.
  c.dc.DrawText(L"&ab", &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  // "ab" (the prefix is not shown) is 12 wide: from 9 to 21, lines 13 high centred at 13..26.
  EXPECT_EQ(c.row(19), "WWWWWWWWWW....WW....WWWWWWWWWW");
  EXPECT_EQ(c.row(5), std::string(30, 'W'));

  RECT measure{0, 0, 100, 0};
  // DT_CALCRECT only measures: the result is the height, two lines of 13 = 26. The right edge
  // grows to the widest line, "two three" at 9 x 6 = 54.
  EXPECT_EQ(c.dc.DrawText(L"one\ntwo three", &measure, DT_CALCRECT), 26);
  EXPECT_EQ(measure.right, 54);
  RECT narrow{0, 0, 30, 0};
  // 30 pixels hold five 6-pixel characters, so each word takes its own line: 3 x 13 = 39.
  EXPECT_EQ(c.dc.DrawText(L"one two three", &narrow, DT_CALCRECT | DT_WORDBREAK), 39) << "three lines of at most five characters";
  // The same word-break split, obtained directly as lines.
  EXPECT_EQ(ui::layoutLines(nullptr, L"one two three", 30, true), (std::vector<std::wstring>{L"one", L"two", L"three"}));

  c.dc.FillSolidRect(0, 0, 30, 40, kWhite);
  RECT clipped{0, 0, 8, 13};
  // The 8-wide box clips the second cell (6..11) at x=8, so only its first block column, x 7,
  // shows; the third character is not drawn.
  c.dc.DrawText(L"abc", &clipped, DT_SINGLELINE);
  EXPECT_EQ(c.row(6), "W....WW.WWWWWWWWWWWWWWWWWWWWWW") << "only what fits the rectangle";
}

TEST(Drawing, ClippingIconsAndStretching) {
  Canvas c(4, 2, kWhite);
  // Narrows the clip to columns 1..2, so the fill that follows reaches only those columns.
  c.dc.IntersectClipRect(1, 0, 3, 2);
  c.dc.FillSolidRect(0, 0, 4, 2, kBlack);
  EXPECT_EQ(c.row(0), "W..W");

  Canvas d(4, 1, kWhite);
  ui::Image icon = ui::Image::filled(3, 1, kBlue);
  // Per-pixel alpha: opaque, fully transparent, and about half. Half blue over white gives 255 x
  // 127 / 255 = 127 for red and green and 255 for blue.
  icon.alpha = {255, 0, 128};
  const HICON h = ui::createIcon(icon);
  d.dc.DrawIcon(0, 0, h);
  EXPECT_EQ(d.dc.GetPixel(0, 0), kBlue);
  EXPECT_EQ(d.dc.GetPixel(1, 0), kWhite);
  EXPECT_EQ(d.dc.GetPixel(2, 0), RGB(127, 127, 255));
  // The handle from createIcon is released here, after drawing.
  DestroyIcon(h);

  Canvas src(2, 1, kRed), wide(4, 2, kWhite);
  src.dc.SetPixel(1, 0, kGreen);
  // Each source pixel is doubled in both directions, 2x1 to 4x2.
  wide.dc.StretchBlt(0, 0, 4, 2, &src.dc, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(wide.row(0), "RRGG");
  EXPECT_EQ(wide.row(1), "RRGG");

  CDC nothing;  // no bitmap, no window: drawing does nothing, reading says so
  nothing.FillSolidRect(0, 0, 5, 5, kRed);
  EXPECT_EQ(nothing.GetPixel(0, 0), CLR_INVALID);
}

}  // namespace

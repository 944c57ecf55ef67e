// Bitmap files: the formats read, malformed files refused, files loaded and saved, and the
// transparent draw (mask from white, AND then OR) over a filled background.
#include <gtest/gtest.h>

#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/tests/bmp_builder.h"
#include "platform/ui/ui.h"
#include "platform/win/files.h"
#include "platform/win/tests/temp_dir.h"

namespace {

using uitest::BmpLayout;
using uitest::buildBmp;

// Pure primaries plus white and black; the test expects these exact values back from every layout
// below, the 16-bit one included.
constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255),
                   kBlack = RGB(0, 0, 0);

// Copies the image's pixels into a vector of COLORREF so that EXPECT_EQ can compare them with a
// literal vector and print both sides on a mismatch.
std::vector<COLORREF> pixelsOf(const ui::Image& img) { return std::vector<COLORREF>(img.pixels.begin(), img.pixels.end()); }

TEST(BitmapFiles, EveryFormatReadsToTheSamePixels) {
  // 3 x 2 pixels: red green blue / white black red, in every layout a file can have.
  const std::vector<COLORREF> expected = {kRed, kGreen, kBlue, kWhite, kBlack, kRed};
  // Five palette entries for six pixels: the last pixel reuses index 0, which is red.
  const std::vector<std::uint32_t> palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000};
  const std::vector<std::uint32_t> indices = {0, 1, 2, 3, 4, 0};
  const std::vector<std::uint32_t> rgb = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0xFF0000};
  std::vector<std::uint32_t> rgb555;
  // Packs each 0x00RRGGBB value into 5-5-5 by keeping the top five bits of each channel. For
  // example, red 0xFF0000 gives 0x1F << 10 = 0x7C00, green gives 0x03E0, blue 0x001F and white
  // 0x7FFF.
  for (std::uint32_t c : rgb) rgb555.push_back(((c >> 19) & 0x1F) << 10 | ((c >> 11) & 0x1F) << 5 | ((c >> 3) & 0x1F));
  struct Case {
    const char* name;
    BmpLayout layout;
  };
  // Each case differs from the plain 8-bit one in one respect: bit depth, row order, the 12-byte
  // core header with its 3-byte palette entries, or explicit channel masks with compression 3.
  const std::vector<Case> cases = {
      {"4 bit", {.bpp = 4, .width = 3, .height = 2, .palette = palette, .pixels = indices}},
      {"8 bit", {.bpp = 8, .width = 3, .height = 2, .palette = palette, .pixels = indices}},
      {"8 bit top-down", {.bpp = 8, .width = 3, .height = 2, .topDown = true, .palette = palette, .pixels = indices}},
      {"8 bit core header", {.bpp = 8, .width = 3, .height = 2, .headerSize = 12, .palette = palette, .pixels = indices}},
      {"16 bit 5-5-5", {.bpp = 16, .width = 3, .height = 2, .pixels = rgb555}},
      {"24 bit", {.bpp = 24, .width = 3, .height = 2, .pixels = rgb}},
      {"24 bit top-down", {.bpp = 24, .width = 3, .height = 2, .topDown = true, .pixels = rgb}},
      {"32 bit", {.bpp = 32, .width = 3, .height = 2, .pixels = rgb}},
      {"32 bit fields", {.bpp = 32, .width = 3, .height = 2, .pixels = rgb, .compression = 3,
                         .masks = {0x00FF0000, 0x0000FF00, 0x000000FF}}},
  };
  // Every layout must decode to 3 x 2, with the same top-row-first pixels and no alpha channel.
  for (const auto& c : cases) {
    ui::Image img;
    std::wstring error;
    ASSERT_TRUE(ui::decodeBitmapFile(buildBmp(c.layout), img, error)) << c.name << ": " << win::toUtf8(error);
    EXPECT_EQ(img.width, 3) << c.name;
    EXPECT_EQ(img.height, 2) << c.name;
    EXPECT_EQ(pixelsOf(img), expected) << c.name;
    EXPECT_TRUE(img.alpha.empty()) << c.name;
  }
}

TEST(BitmapFiles, OneBitBlackAndWhiteIsMonochromeAndPaletteIndexesPastTheEndAreBlack) {
  ui::Image img;
  std::wstring error;
  // Ten one-bit pixels fill one padded 4-byte row. A palette of exactly black and white is
  // expected to give a monochrome image.
  ASSERT_TRUE(ui::decodeBitmapFile(
      buildBmp({.bpp = 1, .width = 10, .height = 1, .palette = {0x000000, 0xFFFFFF}, .pixels = {1, 0, 1, 1, 0, 0, 0, 0, 1, 0}}),
      img, error));
  EXPECT_TRUE(img.monochrome);
  EXPECT_EQ(pixelsOf(img), (std::vector<COLORREF>{kWhite, kBlack, kWhite, kWhite, kBlack, kBlack, kBlack, kBlack, kWhite, kBlack}));

  // A one-entry palette read with index 7: the test expects black for the missing entry and an
  // image that is not monochrome.
  ASSERT_TRUE(ui::decodeBitmapFile(buildBmp({.bpp = 4, .width = 2, .height = 1, .palette = {0x0000FF}, .pixels = {0, 7}}), img, error));
  EXPECT_FALSE(img.monochrome);
  EXPECT_EQ(pixelsOf(img), (std::vector<COLORREF>{kBlue, kBlack}));
}

TEST(BitmapFiles, AlphaIsKeptOnlyWhenAHeaderNamesIt) {
  ui::Image img;
  std::wstring error;
  // Compression 6 with a fourth, alpha mask. The alpha of both pixels is kept, including the zero
  // of the second. The cases of EveryFormatReadsToTheSamePixels, which have no such mask, expect
  // alpha to stay empty.
  ASSERT_TRUE(ui::decodeBitmapFile(buildBmp({.bpp = 32, .width = 2, .height = 1, .pixels = {0x80FF0000, 0x00FF0000},
                                             .compression = 6, .masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}}),
                                   img, error))
      << win::toUtf8(error);
  EXPECT_EQ(img.alpha, (std::vector<std::uint8_t>{0x80, 0}));
}

TEST(BitmapFiles, MalformedFilesAreRefusedWithAReason) {
  // The reference file has the info header at 14, a 40-byte header, two palette entries ending at
  // 62, and then two 4-byte rows: 70 bytes in all.
  const std::string good = buildBmp({.bpp = 8, .width = 3, .height = 2, .palette = {0, 0xFFFFFF}, .pixels = {0, 1, 0, 1, 0, 1}});
  // Returns a copy of `good` with `value` written little-endian over `bytes` bytes at offset `at`,
  // in the same way buildBmp writes its fields.
  auto patched = [&](std::size_t at, std::uint32_t value, int bytes) {
    std::string s = good;
    for (int i = 0; i < bytes; ++i) s[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return s;
  };
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The offsets follow buildBmp's layout: data offset at 10, header size 14, width 18, height 22,
  // planes 26, bits per pixel 28, compression 30. "palette cut" stops at 58, inside the second
  // palette entry; "header cut" stops at 30, inside the info header.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"not BM", "XY" + good.substr(2)},
      {"header cut", good.substr(0, 30)},
      {"pixels cut", good.substr(0, good.size() - 3)},
      {"palette cut", good.substr(0, 14 + 40 + 4)},
      {"unknown header size", patched(14, 77, 4)},
      {"zero width", patched(18, 0, 4)},
      {"huge height", patched(22, 0x7FFFFFFF, 4)},
      {"two planes", patched(26, 2, 2)},
      {"3 bits per pixel", patched(28, 3, 2)},
      {"run-length 8", patched(30, 1, 4)},
      {"run-length 4", patched(30, 2, 4)},
      {"embedded png", patched(30, 5, 4)},
      {"data offset past the end", patched(10, 0x10000, 4)},
      {"data offset inside the header", patched(10, 20, 4)},
  };
  for (const auto& c : cases) {
    // The image starts as one red pixel, so the last check shows that a refused file leaves it
    // unchanged.
    ui::Image img = ui::Image::filled(1, 1, kRed);
    std::wstring error;
    EXPECT_FALSE(ui::decodeBitmapFile(c.bytes, img, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_EQ(img, ui::Image::filled(1, 1, kRed)) << c.name << ": the image is left alone";
  }
}

TEST(BitmapFiles, SavedFilesReadBackAndLoadFromDiskAtTheirOwnSize) {
  wktest::TempDir dir;
  ui::Image colour = ui::Image::filled(5, 3, kGreen);
  colour.at(4, 2) = kRed;
  // A one-bit image made from the colour one, so both saved depths are covered.
  ui::Image mono = ui::maskFromColour(colour, kGreen);
  // Each image is saved, read back through the decoder and compared with the original, and then
  // loaded by LoadImageW as well.
  for (const ui::Image& original : {colour, mono}) {
    const std::wstring path = dir.win(original.monochrome ? L"mono.bmp" : L"colour.bmp");
    ASSERT_TRUE(ui::saveBitmapFile(path, original));
    ui::Image back;
    std::wstring error;
    std::string bytes;
    ASSERT_TRUE(win::readBytes(path, bytes));
    ASSERT_TRUE(ui::decodeBitmapFile(bytes, back, error)) << win::toUtf8(error);
    EXPECT_EQ(back, original);

    // As the module loads pictures: from the file, at its own size.
    CBitmap bmp;
    // Width and height 0 with LR_LOADFROMFILE load the bitmap at the size stored in the file.
    bmp.Attach(static_cast<HBITMAP>(LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
    ASSERT_NE(bmp.m_hObject, nullptr);
    EXPECT_EQ(bmp.GetSize(), CSize(5, 3));
    BITMAP info;
    ASSERT_NE(bmp.GetBitmap(&info), 0);
    // The saved depth shows through the system loader: 1 bit for the mask and 32 bits for the
    // colour image.
    EXPECT_EQ(info.bmBitsPixel, original.monochrome ? 1 : 32);
  }
  EXPECT_EQ(LoadImageW(nullptr, dir.win(L"missing.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  dir.write("broken.bmp", "BM and nothing else");
  std::wstring why;
  // loadBitmapFile returns null for the truncated file, and its reason names the file.
  EXPECT_EQ(ui::loadBitmapFile(dir.win(L"broken.bmp"), &why), nullptr);
  EXPECT_NE(why.find(L"broken.bmp"), std::wstring::npos);
}

// The picture of a control drawn the module's way: a bitmap file read at its own size, a
// one-bit mask where it is pure white, its white pixels turned black, then AND(mask) and
// OR(colour) over a background filled beforehand.
TEST(BitmapFiles, TransparentDrawOfA24BitAndAn8BitFileShowsTheBackgroundWhereTheyAreWhite) {
  // A background unlike every source colour, so each checked pixel shows whether the background or
  // the picture came through.
  const COLORREF background = RGB(200, 100, 50);
  // 4 x 2: white red white blue / green white white black.
  const std::vector<COLORREF> source = {kWhite, kRed, kWhite, kBlue, kGreen, kWhite, kWhite, kBlack};
  const std::string file24 = buildBmp({.bpp = 24, .width = 4, .height = 2,
                                       .pixels = {0xFFFFFF, 0xFF0000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFFFFFF, 0xFFFFFF, 0x000000}});
  // Palette indices 0 white, 1 red, 2 green, 3 blue and 4 black reproduce `source` in the same
  // order as file24.
  const std::string file8 = buildBmp({.bpp = 8, .width = 4, .height = 2,
                                      .palette = {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x000000},
                                      .pixels = {0, 1, 0, 3, 2, 0, 0, 4}});
  wktest::TempDir dir;
  // Both files are written to the same path in turn and loaded the way the module loads pictures.
  for (const auto& [name, bytes] : {std::pair{"24-bit", file24}, std::pair{"8-bit", file8}}) {
    dir.write("picture.bmp", bytes);
    CBitmap picture;
    picture.Attach(static_cast<HBITMAP>(LoadImageW(nullptr, dir.win(L"picture.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
    ASSERT_NE(picture.m_hObject, nullptr) << name;
    const CSize size = picture.GetSize();
    ASSERT_EQ(size, CSize(4, 2)) << name;

    CDC colourDC, maskDC, target;
    colourDC.CreateCompatibleDC(nullptr);
    maskDC.CreateCompatibleDC(nullptr);
    target.CreateCompatibleDC(nullptr);
    CBitmap mask;
    // One plane with one bit per pixel holds the mask.
    ASSERT_TRUE(mask.CreateBitmap(size.cx, size.cy, 1, 1, nullptr));
    CBitmap* oldColour = colourDC.SelectObject(&picture);
    CBitmap* oldMask = maskDC.SelectObject(&mask);
    // Colour -> monochrome: white (the source's background colour) becomes 1.
    colourDC.SetBkColor(kWhite);
    // In a colour-to-monochrome BitBlt, GDI turns pixels equal to the source DC's background
    // colour into 1 and all others into 0, so white becomes 1.
    maskDC.BitBlt(0, 0, size.cx, size.cy, &colourDC, 0, 0, SRCCOPY);
    // Turning white to black in the colour picture makes the later OR add nothing where the mask
    // lets the background through.
    for (int y = 0; y < size.cy; ++y) {
      for (int x = 0; x < size.cx; ++x) {
        if (colourDC.GetPixel(x, y) == kWhite) colourDC.SetPixel(x, y, kBlack);
      }
    }
    CBitmap canvas;
    // A 6 x 4 canvas leaves a one-pixel border of background around the 4 x 2 picture, which is
    // drawn at (1,1).
    ASSERT_TRUE(canvas.CreateBitmap(6, 4, 1, 32, nullptr));
    CBitmap* oldCanvas = target.SelectObject(&canvas);
    target.FillSolidRect(0, 0, 6, 4, background);
    // In the monochrome-to-colour BitBlt that follows, 1 bits take the background colour (white)
    // and 0 bits the text colour (black).
    target.SetBkColor(kWhite);
    target.SetTextColor(kBlack);
    // AND with white keeps the background and AND with black clears it. For example, white source
    // at (1,1) keeps RGB(200,100,50), while red source at (2,1) becomes black and the OR below
    // puts red there.
    target.BitBlt(1, 1, size.cx, size.cy, &maskDC, 0, 0, SRCAND);
    target.BitBlt(1, 1, size.cx, size.cy, &colourDC, 0, 0, SRCPAINT);

    // Inside the picture the expected colour is the source pixel, or the background where the
    // source is white; outside the picture it is the background.
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 6; ++x) {
        COLORREF want = background;
        if (x >= 1 && x < 5 && y >= 1 && y < 3) {
          const COLORREF s = source[static_cast<std::size_t>((y - 1) * 4 + (x - 1))];
          want = s == kWhite ? background : s;
        }
        EXPECT_EQ(target.GetPixel(x, y), want) << name << " at " << x << "," << y;
      }
    }
    // The original bitmaps go back into the DCs before the CBitmap objects are destroyed, because
    // GDI does not delete a bitmap that is still selected into a DC.
    target.SelectObject(oldCanvas);
    maskDC.SelectObject(oldMask);
    colourDC.SelectObject(oldColour);
  }
}

}  // namespace

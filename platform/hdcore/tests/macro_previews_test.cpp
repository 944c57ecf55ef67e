// Preview pictures of macro drawings: what one looks like, and the files written beside the
// drawings.
#include "platform/hdcore/macro_previews.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/hdcore/tests/printers.h"
#include "platform/ui/bitmap_file.h"
#include "platform/ui/render/testing/golden_picture.h"
#include "platform/win/tests/temp_dir.h"

namespace {

int countColour(const ui::Image& img, COLORREF colour) {
  // Only the low 24 bits are compared, so the pixel values must carry just the RGB part.
  return static_cast<int>(std::count(img.pixels.begin(), img.pixels.end(), colour & 0xFFFFFFu));
}

TEST(MacroPreview, HasItsSizeAFrameASignAndTheNameWhichMakesItsOwnPicture) {
  const ui::Image a = hd::macroPreview(L"EndPlate", 96, 72);
  ASSERT_EQ(a.width, 96);
  ASSERT_EQ(a.height, 72);
  // The frame is grey, shown by the top-left and bottom-right corners.
  EXPECT_EQ(a.at(0, 0), RGB(160, 160, 160));
  EXPECT_EQ(a.at(95, 71), RGB(160, 160, 160));
  EXPECT_GT(countColour(a, RGB(40, 90, 170)), 50) << "the blue sign";
  EXPECT_GT(countColour(a, RGB(32, 32, 32)), 40) << "the name's ink";
  EXPECT_NE(a, hd::macroPreview(L"FinPlate", 96, 72));
  // Names that differ only in capitals give the same picture.
  EXPECT_EQ(a, hd::macroPreview(L"endplate", 96, 72)) << "capitals either way";
  // A name far too long is cut, never drawn past the frame.
  const ui::Image cut = hd::macroPreview(L"AVeryLongMacroNameIndeed", 32, 32);
  EXPECT_EQ(cut.width, 32);
  // At 32 x 32 the long name is clipped, and the whole right-hand column stays frame grey.
  for (int y = 0; y < 32; ++y) EXPECT_EQ(cut.at(31, y), RGB(160, 160, 160)) << y;
  // A zero width gives an empty picture rather than a failure.
  EXPECT_EQ(hd::macroPreview(L"X", 0, 10).width, 0);

  // The four previews are laid out left to right on one sheet, 4 pixels apart and 4 from the top,
  // and the sheet is compared with the golden picture.
  ui::Image sheet = ui::Image::filled(96 * 3 + 40 + 16, 72 + 8, RGB(240, 240, 240));
  const ui::Image pictures[] = {a, hd::macroPreview(L"Stiffener2", 96, 72), hd::macroPreview(L"Base", 40, 40),
                                hd::macroPreview(L"Tiny", 16, 16)};
  int left = 0;
  for (const ui::Image& p : pictures) {
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) sheet.at(left + x, 4 + y) = p.at(x, y);
    left += p.width + 4;
  }
  ui::render::testing::expectLikeGolden(sheet, "platform/hdcore/tests/golden", "macro_previews.png");
}

TEST(MacroPreview, FilesAreWrittenBesideTheDrawingsAndUnwritableOnesAreSkipped) {
  wktest::TempDir dir;
  dir.write("Macros/EndPlate.dwg", "{}");
  const Hd_StringArray drawings{Hd_String(dir.win(L"Macros\\EndPlate.dwg")), Hd_String(dir.win(L"Macros\\FinPlate.dwg")),
                                Hd_String(dir.win(L"No folder\\Haunch.dwg"))};
  // A preview goes into the drawing's own folder with the extension swapped, even when the drawing
  // file is absent, as with FinPlate. Haunch's folder does not exist, so it is skipped and 2 are
  // written.
  EXPECT_EQ(CreatePreviewBMPs(48, 40, drawings, L"abm"), 2);
  for (const wchar_t* name : {L"EndPlate", L"FinPlate"}) {
    ui::Image read;
    std::wstring error;
    ASSERT_TRUE(ui::decodeBitmapFile(dir.read("Macros/" + win::toUtf8(name) + ".abm"), read, error)) << error;
    EXPECT_EQ(read, hd::macroPreview(name, 48, 40)) << name;
  }
  // A missing folder is not created.
  EXPECT_FALSE(std::filesystem::exists(dir.host() / "No folder"));

  dir.write("Macros/EndPlate.abm", "old");
  // Sizes of 0 and 2000 are refused for every drawing and write nothing.
  EXPECT_EQ(CreatePreviewBMPs(0, 40, drawings, L"abm"), 0);
  EXPECT_EQ(CreatePreviewBMPs(2000, 40, drawings, L"abm"), 0);
  EXPECT_EQ(dir.read("Macros/EndPlate.abm"), "old") << "a refused size writes nothing";
  // An extension given with a leading dot gives the same .abm file.
  EXPECT_EQ(CreatePreviewBMPs(48, 40, {drawings[0]}, L".abm"), 1);
  EXPECT_NE(dir.read("Macros/EndPlate.abm"), "old") << "an older preview is replaced";
}

}  // namespace

// Pictures of dialogs: the example dialog against its golden picture (compared tolerantly, so
// that glyph rasterisation may differ), what the comparison catches, PNG files, and pictures for
// the reader of a failed test.
//
// WK_UPDATE_GOLDEN=1 rewrites the golden picture from the current rendering (then look at it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/ui/examples/new_row_dialog.h"
#include "platform/ui/render/render.h"
#include "platform/ui/testing/gtest_failures.h"
#include "platform/win/path.h"
#include "platform/win/tests/temp_dir.h"

namespace {

using namespace example;

std::wstring goldenPath() {
  const char* source = std::getenv("WK_SOURCE_DIR");
  const std::filesystem::path root = source != nullptr ? source : ".";
  return win::fromHost(root / "platform/ui/render/tests/golden/new_row_dialog.png");
}

class RenderTest : public ui::testing::DialogTest {
 protected:
  // The example dialog as it first shows, and with `steps` done in it.
  ui::Image pictureOfExample(const std::function<void(ui::Steps&)>& steps = {}) {
    ui::Image picture;
    CDlgNewRow dlg(NewRow{L"old", 0, false});
    ui::Steps& s = user().expectDialog(IDD_NEW_ROW);
    if (steps) steps(s);
    s.then([&](HWND d) { picture = ui::render::renderWindow(d); }).key(VK_ESCAPE);
    dlg.DoModal();
    return picture;
  }
};

TEST_F(RenderTest, TheExampleDialogLooksLikeItsGoldenPicture) {
  const ui::Image picture = pictureOfExample();
  ASSERT_EQ(picture.width, 289);
  ASSERT_EQ(picture.height, 145);
  if (const char* update = std::getenv("WK_UPDATE_GOLDEN"); update != nullptr && std::string(update) == "1") {
    ASSERT_TRUE(ui::render::savePng(goldenPath(), picture));
    GTEST_SKIP() << "golden picture rewritten: " << win::toUtf8(goldenPath());
  }
  ui::Image golden;
  ASSERT_TRUE(ui::render::loadPng(goldenPath(), golden)) << win::toUtf8(goldenPath());
  const ui::render::Comparison c = ui::render::compare(picture, golden);
  wktest::TempDir dir;
  if (c.differingShare > 0.01) ui::render::savePng(dir.win(L"actual.png"), picture);
  EXPECT_TRUE(c.sameSize);
  EXPECT_LE(c.differingShare, 0.01) << "the rendering differs from " << win::toUtf8(goldenPath())
                                    << "; largest difference " << c.largestDifference;
}

TEST_F(RenderTest, TheComparisonToleratesNoiseButSeesAChangedControl) {
  const ui::Image first = pictureOfExample();
  ui::Image noisy = first;
  for (std::size_t i = 0; i < noisy.pixels.size(); ++i) {
    const int d = static_cast<int>(i % 3) * 10;  // up to 20 on every channel
    const COLORREF c = noisy.pixels[i];
    noisy.pixels[i] = RGB(std::max(0, GetRValue(c) - d), std::max(0, GetGValue(c) - d), std::max(0, GetBValue(c) - d));
  }
  EXPECT_EQ(ui::render::compare(first, noisy).differingShare, 0.0);

  const ui::Image ticked = pictureOfExample([](ui::Steps& s) { s.tick(IDC_REQUIRED); });
  const ui::render::Comparison c = ui::render::compare(first, ticked);
  EXPECT_GT(c.differingShare, 0.0) << "a ticked box is not a rasterisation difference";
  EXPECT_GT(c.largestDifference, 100);
  const ui::Image typed = pictureOfExample([](ui::Steps& s) { s.type(IDC_NAME, L"Another name"); });
  EXPECT_GT(ui::render::compare(first, typed).differingShare, 0.002);
  EXPECT_FALSE(ui::render::compare(first, ui::Image::filled(10, 10, 0)).sameSize);
}

TEST_F(RenderTest, RealGlyphsOnlyWhileRenderingAndPngFilesRoundTrip) {
  ui::Image withAlpha = ui::Image::filled(3, 2, RGB(10, 20, 30));
  withAlpha.alpha = {255, 0, 255, 255, 255, 255};
  withAlpha.pixels[1] = 0;  // a transparent pixel keeps no colour in a PNG
  for (const ui::Image& original : {ui::Image::filled(4, 3, RGB(1, 2, 3)), withAlpha}) {
    ui::Image back;
    ASSERT_TRUE(ui::render::decodePng(ui::render::encodePng(original), back));
    EXPECT_EQ(back, original);
  }
  ui::Image untouched = ui::Image::filled(1, 1, RGB(9, 9, 9));
  EXPECT_FALSE(ui::render::decodePng("not a png", untouched));
  EXPECT_EQ(untouched, ui::Image::filled(1, 1, RGB(9, 9, 9)));

  // Rendering leaves the layer's deterministic text in place for everyone else.
  CDlgNewRow dlg(NewRow{L"x", 0, false});
  ASSERT_TRUE(dlg.Create(IDD_NEW_ROW));
  const ui::Image blocks = ui::paintWindow(dlg.m_hWnd);
  const ui::Image real = ui::render::renderWindow(dlg.m_hWnd);
  EXPECT_NE(blocks, real);
  EXPECT_EQ(ui::paintWindow(dlg.m_hWnd), blocks);
}

TEST_F(RenderTest, AFailedTestNamesThePicturesOfItsWindows) {
  wktest::TempDir dir;
  ::setenv("WK_TEST_PICTURES", dir.host().c_str(), 1);
  CDlgNewRow dlg(NewRow{L"x", 0, false});
  ASSERT_TRUE(dlg.Create(IDD_NEW_ROW));
  dlg.ShowWindow(SW_SHOW);
  const std::string report = ui::testing::windowsReport();
  ::unsetenv("WK_TEST_PICTURES");
  EXPECT_NE(report.find("#32770 0 \"New row\""), std::string::npos) << report;
  const std::size_t at = report.find("picture: ");
  ASSERT_NE(at, std::string::npos) << report;
  const std::string path = report.substr(at + 9, report.find('\n', at) - at - 9);
  ui::Image written;
  ASSERT_TRUE(ui::render::loadPng(win::fromHost(path), written)) << path;
  EXPECT_EQ(written.width, 289);
}

}  // namespace

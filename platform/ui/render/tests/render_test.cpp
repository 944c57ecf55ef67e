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
#include "platform/ui/render/testing/golden_picture.h"
#include "platform/ui/testing/gtest_failures.h"
#include "platform/win/path.h"
#include "platform/win/tests/temp_dir.h"

namespace {

using namespace example;

// Every golden picture of this file lives in the tests' golden folder, named only by its file
// name.
void expectLikeGolden(const ui::Image& picture, const std::string& name) {
  ui::render::testing::expectLikeGolden(picture, "platform/ui/render/tests/golden", name);
}

// Every kind of control the renderer draws, in the states a person must be able to tell apart. A
// class without a painter (as the grid's is until its layer registers one) shows as a labelled frame.
const bool plannedGrid = ui::registerWindowClass(L"PlannedGrid", DefWindowProcW);
// The gallery's template number and item ids are used only within this test file.
constexpr int IDD_GALLERY = 9201;
enum {
  IDC_GROUP = 1100, IDC_RADIO1, IDC_RADIO2, IDC_MIXED, IDC_DISABLED_CHECK, IDC_LIST, IDC_TABS, IDC_COMBO, IDC_NOTES,
  IDC_PICTURE, IDC_ICON, IDC_ICON_BUTTON, IDC_DISABLED_EDIT, IDC_HIDDEN, IDC_GRID, IDC_THUMBS, IDC_LINE, IDC_CENTRED
};

// Registered into the "Test" module when the test binary loads, so DoModal on IDD_GALLERY finds
// it.
const ui::TemplateRegistration galleryTemplate(L"Test", ui::DialogTemplate{
    .id = IDD_GALLERY, .style = WS_POPUP | WS_CAPTION | WS_SYSMENU, .cx = 300, .cy = 196, .caption = L"Gallery",
    .items = {ui::groupBox(IDC_GROUP, L"Options", 6, 4, 96, 62),
              ui::radioButton(IDC_RADIO1, L"Left", 12, 16, 60, 10).group(),
              ui::radioButton(IDC_RADIO2, L"Right", 12, 28, 60, 10),
              ui::threeStateBox(IDC_MIXED, L"Mixed", 12, 40, 60, 10).group(),
              ui::checkBox(IDC_DISABLED_CHECK, L"Locked", 12, 52, 60, 10).disabled(),
              ui::listBox(IDC_LIST, 108, 6, 80, 60, LBS_NOTIFY | WS_VSCROLL),
              ui::tabControl(IDC_TABS, 194, 4, 100, 62),
              ui::comboBox(IDC_COMBO, 6, 72, 96, 60, CBS_DROPDOWN | CBS_AUTOHSCROLL),
              ui::editText(IDC_NOTES, 108, 72, 80, 36, ES_MULTILINE | ES_AUTOVSCROLL),
              ui::picture(IDC_PICTURE, 194, 72, 40, 30),
              ui::control(IDC_ICON, L"", L"STATIC", WS_VISIBLE | SS_ICON, 240, 72, 16, 16),
              ui::pushButton(IDC_ICON_BUTTON, L"Apply", 240, 92, 54, 16),
              ui::editText(IDC_DISABLED_EDIT, 6, 92, 96, 12).disabled(),
              ui::ltext(IDC_HIDDEN, L"never shown", 6, 108, 96, 8).hidden(),
              ui::control(IDC_GRID, L"", L"PlannedGrid", WS_VISIBLE | WS_BORDER, 6, 116, 96, 44),
              ui::control(IDC_THUMBS, L"", L"SysListView32",
                          WS_VISIBLE | WS_BORDER | LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 108, 116, 186, 56),
              ui::control(IDC_LINE, L"", L"STATIC", WS_VISIBLE | SS_ETCHEDHORZ, 6, 178, 288, 1),
              ui::ctext(IDC_CENTRED, L"Centred and sunken, in two lines", 6, 160, 96, 16, SS_SUNKEN),
              ui::defPushButton(IDOK, L"OK", 190, 180, 50, 14),
              ui::pushButton(IDCANCEL, L"Cancel", 244, 180, 50, 14)}});

// Channels stay in range for the sizes used here. At 40 x 30, red runs 40..235, green 90..206 and
// blue 200..83; at 32 x 24, red reaches only 195.
ui::Image gradient(int w, int h) {
  ui::Image img = ui::Image::filled(w, h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) img.at(x, y) = RGB(40 + x * 5, 90 + y * 4, 200 - x * 3);
  }
  return img;
}

// The whole square is filled with `colour`, and transparency alone makes the round shape.
ui::Image disc(int size, COLORREF colour) {
  ui::Image img = ui::Image::filled(size, size, colour);
  // Starts fully transparent; only pixels inside the circle become opaque.
  img.alpha.assign(img.pixels.size(), 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Doubling gives pixel centres relative to the square's centre in half-pixels, compared
      // against the doubled radius squared. At size 16, pixel (0,0) gives 225 + 225 > 256 and
      // stays clear, while (0,7) gives 225 + 1 and is opaque.
      const int dx = 2 * x + 1 - size, dy = 2 * y + 1 - size;
      if (dx * dx + dy * dy <= size * size) img.alpha[static_cast<std::size_t>(y * size + x)] = 255;
    }
  }
  return img;
}

class CDlgGallery : public CDialog {
 public:
  CDlgGallery() : CDialog(IDD_GALLERY) {}
  // The bitmap and icons are created in OnInitDialog and handed to the controls by handle, so the
  // dialog object releases them when it is destroyed.
  ~CDlgGallery() override {
    DeleteObject(picture_);
    DestroyIcon(icon_);
    DestroyIcon(small_);
  }

 protected:
  // Attaches the member wrappers to the dialog's list box, tab control and list view.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, IDC_LIST, list_);
    DDX_Control(dx, IDC_TABS, tabs_);
    DDX_Control(dx, IDC_THUMBS, thumbs_);
  }
  BOOL OnInitDialog() override {
    // The base call runs DoDataExchange, so list_, tabs_ and thumbs_ are attached only after it
    // returns and must not be used before it.
    CDialog::OnInitDialog();
    // Checks Right and clears Left, so the picture shows both radio states.
    CheckRadioButton(IDC_RADIO1, IDC_RADIO2, IDC_RADIO2);
    CheckDlgButton(IDC_MIXED, BST_INDETERMINATE);
    CheckDlgButton(IDC_DISABLED_CHECK, BST_CHECKED);
    for (const wchar_t* t : {L"Angle", L"Beam", L"Column", L"Plate", L"Bolt", L"Nut", L"Washer"}) list_.AddString(t);
    // Selects "Beam", the second entry, so both a selected row and unselected rows appear.
    list_.SetCurSel(1);
    for (const wchar_t* t : {L"General", L"Profile", L"Bolts"}) tabs_.InsertItem(tabs_.GetItemCount(), t);
    tabs_.SetCurSel(1);
    SetDlgItemText(IDC_COMBO, L"Editable");
    SetDlgItemText(IDC_NOTES, L"First line\r\nSecond line\r\nThird");
    SetDlgItemText(IDC_DISABLED_EDIT, L"read only");
    picture_ = ui::createBitmap(gradient(40, 30));
    SendDlgItemMessage(IDC_PICTURE, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture_));
    icon_ = ui::createIcon(disc(16, RGB(0, 150, 0)));
    SendDlgItemMessage(IDC_ICON, STM_SETICON, reinterpret_cast<WPARAM>(icon_), 0);
    small_ = ui::createIcon(disc(12, RGB(200, 0, 0)));
    SendDlgItemMessage(IDC_ICON_BUTTON, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(small_));
    images_.Create(32, 24, ILC_COLOR24 | ILC_MASK, 0, 3);
    for (int i = 0; i < 3; ++i) {
      CBitmap b;
      b.Attach(ui::createBitmap(gradient(32, 24)));
      // The gradient's red never reaches 255 at width 32, so the magenta mask colour hides no
      // pixel.
      images_.Add(&b, RGB(255, 0, 255));
      thumbs_.InsertItem(i, (std::wstring(L"Macro ") + std::to_wstring(i + 1)).c_str(), i);
    }
    thumbs_.SetImageList(&images_, LVSIL_NORMAL);
    // With LVS_SHOWSELALWAYS, the selection of "Macro 2" still shows while the list box has the
    // focus.
    thumbs_.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    return TRUE;
  }

 private:
  CListBox list_;
  CTabCtrl tabs_;
  CListCtrl thumbs_;
  CImageList images_;
  HBITMAP picture_ = nullptr;
  HICON icon_ = nullptr;
  HICON small_ = nullptr;
};

class RenderTest : public ui::testing::DialogTest {
 protected:
  // The example dialog as it first shows, and with `steps` done in it.
  ui::Image pictureOfExample(const std::function<void(ui::Steps&)>& steps = {}) {
    // The steps are queued before DoModal and run inside its modal loop; `picture` is filled by
    // reference there, before close() ends the dialog.
    ui::Image picture;
    CDlgNewRow dlg(NewRow{L"old", 0, false});
    ui::Steps& s = user().expectDialog(IDD_NEW_ROW);
    if (steps) steps(s);
    s.then([&](HWND d) { picture = ui::render::renderWindow(d); }).close();
    dlg.DoModal();
    return picture;
  }
};

TEST_F(RenderTest, TheExampleDialogLooksLikeItsGoldenPicture) {
  const ui::Image picture = pictureOfExample();
  // The size is asserted first, so a change of layout stops here with the two numbers instead of a
  // share of differing blocks.
  ASSERT_EQ(picture.width, 289);
  ASSERT_EQ(picture.height, 145);
  expectLikeGolden(picture, "new_row_dialog.png");
}

TEST_F(RenderTest, TheDroppedListOfKindsLooksLikeItsGoldenPicture) {
  const ui::Image closed = pictureOfExample();
  const ui::Image dropped = pictureOfExample([](ui::Steps& s) { s.click(IDC_KIND); });
  expectLikeGolden(dropped, "new_row_dialog_dropped.png");
  // More than 2% of the blocks must change between the two renderings, which shows the dropped
  // list is drawn into the dialog's picture.
  EXPECT_GT(ui::render::compare(closed, dropped).differingShare, 0.02) << "the list lies over the dialog";
}

TEST_F(RenderTest, EveryKindOfControlLooksLikeTheGallerysGoldenPicture) {
  // The class must be registered before the dialog is created, or the grid item would have no
  // window class.
  ASSERT_TRUE(plannedGrid);
  CDlgGallery dlg;
  ui::Image picture;
  // The list box has the focus when the picture is taken, and Escape then cancels the dialog.
  user().expectDialog(IDD_GALLERY).focus(IDC_LIST).then([&](HWND d) { picture = ui::render::renderWindow(d); }).key(VK_ESCAPE);
  dlg.DoModal();
  ASSERT_GT(picture.width, 0);
  expectLikeGolden(picture, "gallery.png");
}

TEST_F(RenderTest, TheComparisonToleratesNoiseButSeesAChangedControl) {
  const ui::Image first = pictureOfExample();
  ui::Image noisy = first;
  for (std::size_t i = 0; i < noisy.pixels.size(); ++i) {
    // The pixel index modulo 3 gives a darkening of 0, 10 or 20, clamped at 0. Any 2 x 2 block
    // average therefore moves by at most 20, below the default tolerance of 48, so no block counts
    // as different.
    const int d = static_cast<int>(i % 3) * 10;  // up to 20 on every channel
    const COLORREF c = noisy.pixels[i];
    noisy.pixels[i] = RGB(std::max(0, GetRValue(c) - d), std::max(0, GetGValue(c) - d), std::max(0, GetBValue(c) - d));
  }
  EXPECT_EQ(ui::render::compare(first, noisy).differingShare, 0.0);

  const ui::Image ticked = pictureOfExample([](ui::Steps& s) { s.tick(IDC_REQUIRED); });
  const ui::render::Comparison c = ui::render::compare(first, ticked);
  EXPECT_GT(c.differingShare, 0.0) << "a ticked box is not a rasterisation difference";
  // A tick changes some block by more than 100 on a channel, far beyond any rasterisation noise.
  EXPECT_GT(c.largestDifference, 100);
  const ui::Image typed = pictureOfExample([](ui::Steps& s) { s.type(IDC_NAME, L"Another name"); });
  // Typed text changes at least 0.2% of the blocks, a smaller region than the dropped list.
  EXPECT_GT(ui::render::compare(first, typed).differingShare, 0.002);
  EXPECT_FALSE(ui::render::compare(first, ui::Image::filled(10, 10, 0)).sameSize);
}

// An opaque image round-trips through the RGB form, and `withAlpha` through the RGBA form.
// Equality covers the pixels, the alpha and the size.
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
  // A failed decode must leave the target image exactly as it was.
  EXPECT_FALSE(ui::render::decodePng("not a png", untouched));
  EXPECT_EQ(untouched, ui::Image::filled(1, 1, RGB(9, 9, 9)));

  // Rendering leaves the layer's deterministic text in place for everyone else.
  CDlgNewRow dlg(NewRow{L"x", 0, false});
  // Create makes a modeless dialog, so it can be painted without a modal loop.
  ASSERT_TRUE(dlg.Create(IDD_NEW_ROW));
  const ui::Image blocks = ui::paintWindow(dlg.m_hWnd);
  const ui::Image real = ui::render::renderWindow(dlg.m_hWnd);
  // Real glyphs must differ from the layer's blocks, or the renderer would have drawn nothing of
  // its own.
  EXPECT_NE(blocks, real);
  // Painting again after rendering gives the block picture back, so rendering left the layer's
  // text drawing as it was.
  EXPECT_EQ(ui::paintWindow(dlg.m_hWnd), blocks);
}

TEST_F(RenderTest, AFailedTestNamesThePicturesOfItsWindows) {
  wktest::TempDir dir;
  ::setenv("WK_TEST_PICTURES", dir.host().c_str(), 1);
  CDlgNewRow dlg(NewRow{L"x", 0, false});
  ASSERT_TRUE(dlg.Create(IDD_NEW_ROW));
  dlg.ShowWindow(SW_SHOW);
  // The environment variable is removed straight after the report, before any assertion can end
  // the test early.
  const std::string report = ui::testing::windowsReport();
  ::unsetenv("WK_TEST_PICTURES");
  // The report names the dialog by window class, id and caption.
  EXPECT_NE(report.find("#32770 0 \"New row\""), std::string::npos) << report;
  const std::size_t at = report.find("picture: ");
  ASSERT_NE(at, std::string::npos) << report;
  // Skips the 9 characters of "picture: " and takes the rest of that line as the host path.
  const std::string path = report.substr(at + 9, report.find('\n', at) - at - 9);
  ui::Image written;
  ASSERT_TRUE(ui::render::loadPng(win::fromHost(path), written)) << path;
  // The file holds the dialog picture itself: its width matches the example dialog's rendering in
  // the first test.
  EXPECT_EQ(written.width, 289);
}

}  // namespace

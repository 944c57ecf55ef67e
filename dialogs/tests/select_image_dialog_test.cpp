// The select-image dialog through its launcher: thumbnails of bitmap files, translated labels,
// what OK and double clicks choose, the thumbnail size, and the kept window size.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/select_image_dialog.h"
#include "module/testing/module_test.h"
#include "platform/hdcore/dialog_settings.h"
#include "platform/hdcore/tests/printers.h"
#include "platform/ui/bitmap_file.h"
#include "platform/ui/render/render.h"
#include "platform/ui/render/testing/golden_picture.h"
#include "platform/ui/ui.h"
#include "platform/win/registry.h"

namespace {

using D = CDlgSelectImage;

// A picture of w x h pixels: a coloured frame around a white inside with a diagonal.
ui::Image picture(int w, int h, COLORREF colour) {
  // The frame is 3 pixels wide.
  ui::Image img = ui::Image::filled(w, h, RGB(255, 255, 255));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool frame = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
      // A pixel lies on the top-left to bottom-right diagonal when x*h - y*w is within 2*max(w,h).
      // For 48 x 32, the pixel (3,2) gives 96 - 96 = 0, so it is on the line.
      const bool diagonal = std::abs(x * h - y * w) < 2 * std::max(w, h);
      if (frame || diagonal) img.at(x, y) = colour;
    }
  }
  return img;
}

class SelectImageTest : public wktest::ModuleTest {
 protected:
  // broken.bmp starts with the bitmap signature but holds no valid image, for the unreadable-file
  // cases. The three real bitmaps each have a different size, and Huge is larger than the
  // thumbnail bound.
  void SetUp() override {
    ModuleTest::SetUp();
    library().write("pictures/broken.bmp", "BM not really");
    ui::saveBitmapFile(path(L"EndPlate.bmp"), picture(48, 32, RGB(200, 0, 0)));
    ui::saveBitmapFile(path(L"FinPlate.bmp"), picture(40, 40, RGB(0, 0, 200)));
    ui::saveBitmapFile(path(L"Huge.bmp"), picture(1000, 500, RGB(0, 140, 0)));
  }
  // Gives the Windows path of a file in the library's pictures folder. Records hold these full
  // paths, and selectedName is compared with them.
  std::wstring path(const std::wstring& name) const { return library().win(L"pictures\\" + name); }
  GvSelectImageDlgData record(std::initializer_list<const wchar_t*> names) const {
    GvSelectImageDlgData r;
    r.caption = L"Choose a picture";
    for (const wchar_t* n : names) r.imageFiles.append(Hd_String(path(n)));
    return r;
  }
  // FromHandlePermanent returns the dialog's own CImageListCtrl object, whose thumbnail and
  // unreadable accessors the tests read. A temporary wrapper would not be that object.
  static CImageListCtrl* list(HWND d) {
    return static_cast<CImageListCtrl*>(CWnd::FromHandlePermanent(GetDlgItem(d, D::kList)));
  }
  // Reads an item's label through the list-control API, or returns an empty string if the dialog
  // has no list.
  static std::wstring label(HWND d, int item) {
    return CWnd::FromHandle(GetDlgItem(d, D::kList)) != nullptr
               ? static_cast<CListCtrl*>(CWnd::FromHandle(GetDlgItem(d, D::kList)))->GetItemText(item, 0)
               : std::wstring();
  }
};

// The caption comes from the record, and the labels are the file names without folder or
// extension. A double click on an item closes the dialog with that item's full path.
TEST_F(SelectImageTest, ADoubleClickedThumbnailGivesItsFileAsTheRecordListedIt) {
  GvSelectImageDlgData r = record({L"EndPlate.bmp", L"FinPlate.bmp"});
  user()
      .expectDialog(D::IDD)
      .then([](HWND d) {
        std::wstring caption;
        CWnd::FromHandle(d)->GetWindowText(caption);
        EXPECT_EQ(caption, L"Choose a picture");
        EXPECT_EQ(label(d, 0), L"EndPlate");
        EXPECT_EQ(label(d, 1), L"FinPlate");
      })
      .doubleClickItem(D::kList, 1);
  ASSERT_TRUE(StartDlgSelectImage(r));
  EXPECT_EQ(r.selectedName, Hd_String(path(L"FinPlate.bmp")));
}

// OK with nothing selected keeps the dialog open. A double click on empty space clears the
// selection without closing; only OK with a selection closes it.
TEST_F(SelectImageTest, OkWithoutASelectionAndADoubleClickOnAnEmptyPlaceStayOpen) {
  GvSelectImageDlgData r = record({L"EndPlate.bmp"});
  user()
      .expectDialog(D::IDD)
      .click(IDOK)
      .choose(D::kList, 0)
      .doubleClick(D::kList)  // the list's centre, far from its only item: an empty place
      .expectSelection(D::kList, -1)
      .then([](HWND d) { EXPECT_TRUE(IsWindowVisible(d)); })
      .choose(D::kList, 0)
      .click(IDOK);
  ASSERT_TRUE(StartDlgSelectImage(r));
  EXPECT_EQ(r.selectedName, Hd_String(path(L"EndPlate.bmp")));
}

// With no files, the list is empty and keeps ImageListData's default thumbnail width. OK stays
// open, and Cancel returns false with selectedName unchanged.
TEST_F(SelectImageTest, ARecordWithoutFilesOpensAnEmptyListAndCancelKeepsTheRecord) {
  GvSelectImageDlgData r = record({});
  r.selectedName = L"before";
  user()
      .expectDialog(D::IDD)
      .then([](HWND d) {
        EXPECT_EQ(list(d)->GetItemCount(), 0);
        EXPECT_EQ(list(d)->GetThumbWidth(), ImageListData{}.thumbWidth) << "no thumbnail size is set";
      })
      .click(IDOK)
      .click(IDCANCEL);
  EXPECT_FALSE(StartDlgSelectImage(r));
  EXPECT_EQ(r.selectedName, L"before");
}

TEST_F(SelectImageTest, TheThumbnailSizeComesFromTheFirstFileThatLoads) {
  struct Case {
    std::initializer_list<const wchar_t*> files;
    CSize size;
  };
  // The size comes from the first file that loads, skipping broken and missing ones. Huge's 1000 x
  // 500 is scaled by 256/1000 to 256 x 128, which keeps its 2:1 shape. With no loadable file, the
  // result is the default square.
  const Case cases[] = {
      {{L"EndPlate.bmp", L"FinPlate.bmp"}, CSize(48, 32)},
      {{L"broken.bmp", L"missing.bmp", L"FinPlate.bmp"}, CSize(40, 40)},  // unreadable first files are skipped
      {{L"Huge.bmp"}, CSize(256, 128)},                                    // fitted within 256 x 256
      {{L"broken.bmp", L"missing.bmp"}, CSize(D::kDefaultThumbSide, D::kDefaultThumbSide)},
  };
  for (const Case& c : cases) {
    Hd_StringArray files;
    for (const wchar_t* n : c.files) files.append(Hd_String(path(n)));
    EXPECT_EQ(D::thumbnailSize(files), c.size) << *c.files.begin();
  }
  GvSelectImageDlgData r = record({L"broken.bmp", L"EndPlate.bmp"});
  user()
      .expectDialog(D::IDD)
      .then([](HWND d) {
        // The size comes from EndPlate at index 1, while broken.bmp at index 0 is listed as
        // unreadable.
        EXPECT_EQ(list(d)->GetThumbWidth(), 48);
        EXPECT_EQ(list(d)->GetThumbHeight(), 32);
        EXPECT_EQ(list(d)->GetUnreadable(), std::vector<int>{0}) << "the broken file shows the placeholder";
      })
      .key(VK_ESCAPE);
  StartDlgSelectImage(r);
}

TEST_F(SelectImageTest, ALabelWithATranslationShowsTranslated) {
  // Maps EndPlate to a translation in an NL language file and reloads the texts. FinPlate has no
  // entry, so it keeps its name.
  library().write("Languages/NL.txt", "WK language 1\n[macro]\nEndPlate=Kopplaat\n");
  gSettings.workLanguage = L"NL";
  hd::reloadLanguageTexts();
  GvSelectImageDlgData r = record({L"EndPlate.bmp", L"FinPlate.bmp"});
  user()
      .expectDialog(D::IDD)
      .then([](HWND d) {
        EXPECT_EQ(label(d, 0), L"Kopplaat");
        EXPECT_EQ(label(d, 1), L"FinPlate");
      })
      .doubleClickItem(D::kList, 0);
  ASSERT_TRUE(StartDlgSelectImage(r));
  EXPECT_EQ(r.selectedName, Hd_String(path(L"EndPlate.bmp"))) << "the name is the file, not the label";
}

// Distances of the list's right and bottom edges and of OK's left and bottom edges to the client
// area's edges.
struct Margins {
  long listRight, listBottom, okLeft, okBottom;
  CSize okSize;
  // The defaulted == compares all five fields, so one EXPECT_EQ checks every margin and OK's size
  // at once.
  bool operator==(const Margins&) const = default;
};

// The window rectangles are in screen coordinates. Mapping them into the dialog's client
// coordinates makes them comparable with the client rectangle.
Margins marginsOf(HWND d) {
  RECT client, list, ok;
  GetClientRect(d, &client);
  GetWindowRect(GetDlgItem(d, D::kList), &list);
  GetWindowRect(GetDlgItem(d, IDOK), &ok);
  MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&list), 2);
  MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&ok), 2);
  return {client.right - list.right, client.bottom - list.bottom, ok.left, client.bottom - ok.bottom,
          CSize(ok.right - ok.left, ok.bottom - ok.top)};
}

CSize windowSize(HWND d) {
  RECT w;
  GetWindowRect(d, &w);
  return CSize(w.right - w.left, w.bottom - w.top);
}

// After a resize to 500 x 400, every margin is kept, and the next opening restores that size. A
// resize to 10 x 10 is held at kMinimumSide in both directions.
TEST_F(SelectImageTest, ResizingMovesTheControlsTheSizeIsKeptAndTheWindowNeverGoesBelowFiftyPixels) {
  GvSelectImageDlgData r = record({L"EndPlate.bmp"});
  Margins opening{};
  user()
      .expectDialog(D::IDD)
      .then([&](HWND d) { opening = marginsOf(d); })
      .resize(500, 400)
      .then([&](HWND d) { EXPECT_EQ(marginsOf(d), opening) << "the list grows, the buttons move down"; })
      .key(VK_ESCAPE);
  StartDlgSelectImage(r);
  user()
      .expectDialog(D::IDD)
      .then([&](HWND d) {
        EXPECT_EQ(windowSize(d), CSize(500, 400)) << "the stored size";
        EXPECT_EQ(marginsOf(d), opening);
      })
      .resize(10, 10)
      .then([](HWND d) { EXPECT_EQ(windowSize(d), CSize(D::kMinimumSide, D::kMinimumSide)); })
      .key(VK_ESCAPE);
  StartDlgSelectImage(r);

  // A stored size below the minimum (written by hand) opens at the minimum.
  HKEY key = nullptr;
  // Writes Width and Height as 20 straight into the dialog's settings key, bypassing the dialog.
  ASSERT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, hd::dialogRegistryKey(L"DLG_SELECT_IMAGE").c_str(), &key), ERROR_SUCCESS);
  for (const wchar_t* value : {L"Width", L"Height"}) {
    const DWORD tiny = 20;
    RegSetValueExW(key, value, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&tiny), sizeof(tiny));
  }
  RegCloseKey(key);
  user()
      .expectDialog(D::IDD)
      .then([](HWND d) { EXPECT_EQ(windowSize(d), CSize(D::kMinimumSide, D::kMinimumSide)); })
      .key(VK_ESCAPE);
  StartDlgSelectImage(r);
}

TEST_F(SelectImageTest, LooksLikeItsGoldenPictureWithThumbnails) {
  // broken.bmp and a selected item 1 are included, so the picture also covers the placeholder and
  // the selection highlight.
  GvSelectImageDlgData r = record({L"EndPlate.bmp", L"FinPlate.bmp", L"broken.bmp"});
  user()
      .expectDialog(D::IDD)
      .choose(D::kList, 1)
      .then([](HWND d) {
        ui::render::testing::expectLikeGolden(ui::render::renderWindow(d), "dialogs/tests/golden", "select_image.png");
      })
      .key(VK_ESCAPE);
  StartDlgSelectImage(r);
}

}  // namespace

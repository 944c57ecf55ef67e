// The module's icons and bill-row bitmap: each number loads through the window layer's resource
// search at its size, shows something, keeps its transparent border, and the whole set looks
// like its golden contact sheet (every picture at 1x and 4x with its number underneath).
//
// WK_UPDATE_GOLDEN=1 rewrites the golden contact sheet from the current drawing (then look at it).
#include "module/icons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "module/module_state.h"
#include "platform/ui/render/render.h"
#include "platform/ui/render/testing/golden_picture.h"
#include "platform/ui/resources.h"
#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/ui.h"
#include "platform/win/path.h"

namespace {

struct Expected {
  int number;
  int size;
  bool bitmap;  // a bitmap resource, else an icon
  const char* shows;
};

// Every picture the module's dialogs ask for, by the number they ask for it with.
constexpr Expected kExpected[] = {
    {148, 32, false, "the designer's window icon"},
    {206, 16, false, "delete"},
    {212, 16, false, "add"},
    {217, 16, false, "pick in the drawing"},
    {218, 16, false, "front view"},
    {220, 16, false, "top view"},
    {221, 16, false, "side view"},
    {222, 16, false, "isometric view"},
    {223, 16, false, "copy"},
    {224, 16, false, "paste"},
    {225, 16, false, "insert a row"},
    {226, 16, false, "delete a row"},
    {227, 16, false, "move a row up"},
    {228, 16, false, "move a row down"},
    {231, 16, false, "choose a picture"},
    {232, 16, false, "open"},
    {233, 16, false, "save"},
    {234, 16, false, "zoom"},
    {235, 16, false, "set width"},
    {236, 16, false, "set height"},
    {237, 16, false, "clash check"},
    {238, 16, false, "find"},
    {239, 16, false, "flex"},
    {240, 16, false, "show the filter"},
    {241, 16, false, "hide the filter"},
    {251, 16, true, "a row of a bill"},
    {257, 16, false, "move up"},
    {258, 16, false, "move down"},
    {259, 16, false, "load from the connection standards"},
    {260, 16, false, "write to the connection standards"},
    {261, 16, false, "move up"},
    {262, 16, false, "move down"},
};

// The picture behind a number, loaded as a dialog loads it: through the resource search with the
// module's resources current. Empty when nothing loads.
ui::Image load(const Expected& e) {
  ui::ResourceScope scope(kWkResources);
  ui::Image image;
  if (e.bitmap) {
    if (HBITMAP b = ui::loadBitmap(e.number)) {
      if (const ui::Image* i = ui::imageOf(b)) image = *i;
      DeleteObject(b);
    }
  } else if (HICON i = ui::loadIcon(e.number)) {
    if (const ui::Image* img = ui::imageOf(i)) image = *img;
    DestroyIcon(i);
  }
  return image;
}

std::uint8_t alphaAt(const ui::Image& image, int x, int y) {
  return image.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)];
}

class IconsTest : public ui::testing::DialogTest {};

TEST_F(IconsTest, EveryNumberLoadsAtItsSizeShowsSomethingAndKeepsATransparentBorder) {
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(testing::Message() << (e.bitmap ? "bitmap " : "icon ") << e.number << " (" << e.shows << ")");
    const ui::Image image = load(e);
    ASSERT_EQ(image.width, e.size);
    ASSERT_EQ(image.height, e.size);
    ASSERT_EQ(image.alpha.size(), image.pixels.size()) << "the background must be transparent";
    EXPECT_FALSE(image.monochrome);

    // Not blank: a good part of it opaque, drawn in more than one colour (an outline and a fill).
    int opaque = 0;
    std::set<COLORREF> colours;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (alphaAt(image, x, y) == 255) {
          ++opaque;
          colours.insert(image.at(x, y));
        }
      }
    }
    EXPECT_GE(opaque, e.size * e.size / 8);
    EXPECT_LT(opaque, e.size * e.size) << "nothing of the background shows";
    EXPECT_GE(colours.size(), 2u);

    // The outermost ring of pixels is fully transparent, so neighbouring pictures never touch.
    for (int i = 0; i < e.size; ++i) {
      for (const auto& [x, y] :
           {std::pair{i, 0}, std::pair{i, e.size - 1}, std::pair{0, i}, std::pair{e.size - 1, i}}) {
        EXPECT_EQ(alphaAt(image, x, y), 0) << "at (" << x << ", " << y << ")";
      }
    }
    // A bitmap is copied into grid cells without blending: its transparent part must copy as white.
    if (e.bitmap) {
      for (std::size_t k = 0; k < image.pixels.size(); ++k) {
        if (image.alpha[k] == 0) {
          ASSERT_EQ(image.pixels[k], RGB(255, 255, 255)) << "pixel " << k;
        }
      }
    }
  }
}

TEST_F(IconsTest, TheModuleHoldsEachNumberAsTheKindTheDialogsAskFor) {
  // An icon is no bitmap and the other way round: a dialog loading the wrong kind gets nothing.
  const ui::ResourceModule& module = ui::resourceModule(kWkResources);
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.number);
    EXPECT_EQ(module.icon(e.number) != nullptr, !e.bitmap);
    EXPECT_EQ(module.bitmap(e.number) != nullptr, e.bitmap);
  }
  // LoadIconW with the module's handle is how dialogs load icon buttons.
  HICON icon = LoadIconW(module.handle(), reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(wk::kIconDelete)));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(ui::imageOf(icon)->width, 16);
  DestroyIcon(icon);
}

TEST_F(IconsTest, PicturesDifferExceptTheTwoNumbersOfMoveUpAndOfMoveDown) {
  const std::set<std::pair<int, int>> twins = {{wk::kIconMoveUp, wk::kIconMoveUp2},
                                               {wk::kIconMoveDown, wk::kIconMoveDown2}};
  std::vector<ui::Image> images;
  for (const Expected& e : kExpected) images.push_back(load(e));
  for (std::size_t i = 0; i < std::size(kExpected); ++i) {
    for (std::size_t j = i + 1; j < std::size(kExpected); ++j) {
      const int a = std::min(kExpected[i].number, kExpected[j].number);
      const int b = std::max(kExpected[i].number, kExpected[j].number);
      const bool same = images[i].pixels == images[j].pixels && images[i].alpha == images[j].alpha;
      EXPECT_EQ(same, twins.count({a, b}) == 1) << a << " and " << b;
    }
  }
}

// The picture upside down.
ui::Image flipped(const ui::Image& image) {
  ui::Image out = image;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::size_t from = static_cast<std::size_t>(image.height - 1 - y) * static_cast<std::size_t>(image.width) +
                               static_cast<std::size_t>(x);
      const std::size_t to =
          static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x);
      out.pixels[to] = image.pixels[from];
      out.alpha[to] = image.alpha[from];
    }
  }
  return out;
}

TEST_F(IconsTest, UpAndDownPicturesAreMirrorImages) {
  // A person reads the pair as the same control in two directions; a lopsided pair looks wrong.
  const struct {
    int up, down;
  } pairs[] = {{wk::kIconMoveUp, wk::kIconMoveDown}, {wk::kIconHideFilter, wk::kIconShowFilter}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(testing::Message() << pair.up << " and " << pair.down);
    const ui::Image up = load({pair.up, 16, false, "up"});
    const ui::Image down = load({pair.down, 16, false, "down"});
    ASSERT_EQ(up.width, 16);
    EXPECT_EQ(flipped(up), down);
  }
}

// --- the contact sheet --------------------------------------------------------------------------

constexpr int kMargin = 10;
constexpr int kGap = 6;     // between the 4x and the 1x picture, and between cells
constexpr int kLabel = 16;  // height of the number's line
constexpr int kSheetWidth = 760;

struct Cell {
  Expected entry;
  RECT box;  // the cell: 4x picture, 1x beside it, number underneath
};

// Cells laid out in rows, left to right.
std::vector<Cell> layOut(int& width, int& height) {
  std::vector<Cell> cells;
  int x = kMargin, y = kMargin, rowHeight = 0;
  width = 0;
  for (const Expected& e : kExpected) {
    const int w = 5 * e.size + kGap + 2 * kGap, h = 4 * e.size + kLabel + kGap;
    if (x + w > kSheetWidth - kMargin && x > kMargin) {
      x = kMargin;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    cells.push_back({e, RECT{x, y, x + w, y + h}});
    width = std::max(width, x + w + kMargin);
    x += w + kGap;
    rowHeight = std::max(rowHeight, h);
  }
  height = y + rowHeight + kMargin;
  return cells;
}

ui::Image scaled(const ui::Image& image, int factor) {
  ui::Image out = ui::Image::filled(image.width * factor, image.height * factor, 0);
  out.alpha.assign(out.pixels.size(), 255);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const std::size_t to =
          static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x);
      out.pixels[to] = image.at(x / factor, y / factor);
      if (!image.alpha.empty()) out.alpha[to] = alphaAt(image, x / factor, y / factor);
    }
  }
  return out;
}

void paintSheet(HWND window, CDC& dc) {
  RECT client;
  GetClientRect(window, &client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  dc.SelectObject(CFont::FromHandle(ui::defaultDialogFont()));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  int width = 0, height = 0;
  for (const Cell& c : layOut(width, height)) {
    const ui::Image image = load(c.entry);
    const int x = c.box.left + kGap, y = c.box.top;
    const int big = 4 * c.entry.size;
    // A faint frame just outside the 4x picture shows its extent (and its transparent border).
    dc.Draw3dRect(x - 1, y - 1, big + 2, big + 2, RGB(215, 215, 215), RGB(215, 215, 215));
    HICON large = ui::createIcon(scaled(image, 4));
    HICON small = ui::createIcon(image);
    dc.DrawIcon(x, y, large);
    dc.DrawIcon(x + big + kGap, y, small);
    DestroyIcon(large);
    DestroyIcon(small);
    RECT label{c.box.left, y + big + 2, c.box.right, y + big + 2 + kLabel};
    dc.DrawText(std::to_wstring(c.entry.number), &label, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
  }
}

const bool kSheetClass = [] {
  ui::registerWindowClass(L"WkIconSheet", DefWindowProcW);
  ui::registerClassPainter(L"WkIconSheet", paintSheet);
  return true;
}();

TEST_F(IconsTest, TheContactSheetLooksLikeItsGoldenPicture) {
  ASSERT_TRUE(kSheetClass);
  int width = 0, height = 0;
  layOut(width, height);
  CWnd sheet;
  ASSERT_TRUE(sheet.CreateEx(0, L"WkIconSheet", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, height), nullptr, 0));
  const ui::Image picture = ui::render::renderWindow(sheet.m_hWnd);
  ASSERT_EQ(picture.width, width);
  ASSERT_EQ(picture.height, height);

  const std::string name = "icons.png";
  ui::render::testing::expectLikeGolden(picture, "module/tests/golden", name);
  if (ui::render::testing::updatingGoldens()) return;
  ui::Image golden;
  ASSERT_TRUE(ui::render::loadPng(ui::render::testing::goldenPicturePath("module/tests/golden", name), golden));
  ASSERT_EQ(golden.width, picture.width);
  ASSERT_EQ(golden.height, picture.height);
  // The pictures are drawn in code and must match pixel for pixel; only the glyphs of the numbers
  // may rasterise differently, which the tolerant comparison allows.
  int differentPixels = 0;
  std::vector<std::wstring> changed;
  for (const Cell& cell : layOut(width, height)) {
    const int top = cell.box.top, bottom = cell.box.top + 4 * cell.entry.size;
    bool same = true;
    for (int y = top; y < bottom; ++y) {
      for (int x = cell.box.left; x < cell.box.right; ++x) {
        if (picture.at(x, y) != golden.at(x, y)) {
          ++differentPixels;
          same = false;
        }
      }
    }
    if (!same) changed.push_back(std::to_wstring(cell.entry.number));
  }
  std::wstring list;
  for (const std::wstring& n : changed) list += L" " + n;
  EXPECT_EQ(differentPixels, 0) << "pictures changed:" << win::toUtf8(list);
}

}  // namespace

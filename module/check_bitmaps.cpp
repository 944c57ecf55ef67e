// The module's bitmap resources 8134 and 8136: the checked and unchecked pictures of check
// cells, 13 x 13 pixels, drawn here as a sunken white box with a dark frame and, for 8134, a
// check mark.
#include <array>

#include "module/module_state.h"
#include "platform/ui/resources.h"

namespace {

ui::Image checkPicture(bool checked) {
  constexpr int kSize = 13;
  ui::Image img = ui::Image::filled(kSize, kSize, RGB(255, 255, 255));
  auto set = [&](int x, int y, COLORREF c) { img.pixels[static_cast<size_t>(y * kSize + x)] = c; };
  for (int i = 0; i < kSize; ++i) {
    set(i, 0, RGB(128, 128, 128));
    set(0, i, RGB(128, 128, 128));
    set(i, kSize - 1, RGB(224, 224, 224));
    set(kSize - 1, i, RGB(224, 224, 224));
  }
  if (checked) {
    // A check mark of two strokes, three pixels thick.
    constexpr std::array<std::array<int, 2>, 7> mark = {{{3, 6}, {4, 7}, {5, 8}, {6, 7}, {7, 6}, {8, 5}, {9, 4}}};
    for (const auto& p : mark) {
      for (int d = 0; d < 3; ++d) set(p[0], p[1] + d - 1, RGB(0, 0, 0));
    }
  }
  return img;
}

const bool kRegistered = [] {
  auto& module = ui::resourceModule(kWkResources);
  module.addBitmap(kBitmapChecked, checkPicture(true));
  module.addBitmap(kBitmapUnchecked, checkPicture(false));
  return true;
}();

}  // namespace

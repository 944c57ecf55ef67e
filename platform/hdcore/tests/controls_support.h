// Shared pieces of the core's control tests: picture files written into the test's own folder,
// and reading pixels of a control out of its dialog's picture.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/tests/bmp_builder.h"
#include "platform/ui/ui.h"
#include "platform/win/tests/temp_dir.h"

namespace hdtest {

// 0x00RRGGBB as bitmap files store it, from a COLORREF (0x00BBGGRR).
inline std::uint32_t fileColour(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 160, 0), kYellow = RGB(255, 255, 0),
                   kMagenta = RGB(255, 0, 255), kWhite = RGB(255, 255, 255);

// The pictures the tests read, as Windows-style paths in a folder of their own:
// - wide: 24 bits, 40 x 20, the left half red, the right half blue;
// - tall: 8 bits with a palette, 10 x 30, the upper half green, the lower half yellow;
// - broken: a file that starts like a bitmap file and ends after its first bytes;
// - missing: a path with no file.
struct PictureFiles {
  explicit PictureFiles(const wktest::TempDir& dir) {
    uitest::BmpLayout w{.bpp = 24, .width = 40, .height = 20};
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 40; ++x) w.pixels.push_back(fileColour(x < 20 ? kRed : kBlue));
    }
    dir.write("pictures/wide.bmp", uitest::buildBmp(w));
    uitest::BmpLayout t{.bpp = 8, .width = 10, .height = 30,
                        .palette = {0, fileColour(kGreen), fileColour(kYellow)}};
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 10; ++x) t.pixels.push_back(y < 15 ? 1u : 2u);
    }
    dir.write("pictures/tall.bmp", uitest::buildBmp(t));
    dir.write("pictures/broken.bmp", uitest::buildBmp(w).substr(0, 40));
    wide = dir.win(L"pictures\\wide.bmp");
    tall = dir.win(L"pictures\\tall.bmp");
    broken = dir.win(L"pictures\\broken.bmp");
    missing = dir.win(L"pictures\\missing.bmp");
  }
  std::wstring wide, tall, broken, missing;
};

// A pixel of a control in the last picture of its top-level window, in the control's client
// coordinates.
inline COLORREF pixelOf(HWND control, int x, int y) {
  const ui::Image picture = ui::pictureOf(control);
  return picture.contains(x, y) ? picture.at(x, y) : CLR_INVALID;
}

// The line of a dump that describes the window with `id` (without its indentation).
inline std::wstring dumpLineOf(HWND root, int id) {
  const std::wstring dump = ui::dumpWindowTree(root);
  std::size_t start = 0;
  while (start < dump.size()) {
    const std::size_t end = dump.find(L'\n', start);
    std::wstring line = dump.substr(start, end - start);
    const std::size_t first = line.find_first_not_of(L' ');
    line = first == std::wstring::npos ? L"" : line.substr(first);
    const std::size_t space = line.find(L' ');
    if (space != std::wstring::npos && line.compare(space + 1, std::to_wstring(id).size() + 1, std::to_wstring(id) + L" ") == 0) {
      return line;
    }
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  return L"";
}

}  // namespace hdtest

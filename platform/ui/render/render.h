// Pictures of windows for a person to look at: the window tree painted with real glyphs and
// written as PNG files.
//
// The window layer paints every window into its top-level window's picture (platform/ui/paint.h)
// with a deterministic block for each character. While this library renders, text is drawn with
// real glyphs instead (pango on cairo, DejaVu fonts standing in for the dialog fonts), each line
// laid into the box the layer's text metric gives it: a line wider than its box is narrowed to
// fit, so the layout stays the layer's. Bold, italic and underline come from the font record.
//
// Loading this library also installs the failure-picture writer of the window layer's test glue
// (platform/ui/testing/gtest_failures.h), so a failed dialog test shows where its pictures are.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/gdi.h"
#include "platform/ui/render/export.h"
#include "platform/ui/window.h"

namespace ui::render {

// Paints the window's top-level window with real glyphs; returns the picture of `window` (its
// window rectangle: frame and caption included for a captioned window).
PLATUIRENDER_API Image renderWindow(HWND window);

// PNG files (8-bit RGB, or RGBA when the image has transparency). Paths are Windows-style
// (platform/win/path.h); writing is atomic.
PLATUIRENDER_API std::string encodePng(const Image& image);
PLATUIRENDER_API bool decodePng(std::string_view bytes, Image& image);
PLATUIRENDER_API bool savePng(const std::wstring& path, const Image& image);
PLATUIRENDER_API bool loadPng(const std::wstring& path, Image& image);
// renderWindow, then savePng.
PLATUIRENDER_API bool renderWindowToPng(HWND window, const std::wstring& path);

// A comparison that tolerates differences in how glyphs are rasterised: both pictures are
// averaged over 2 x 2 blocks, and a block counts as different when a channel differs by more
// than `channelTolerance`. Pictures of different sizes differ everywhere.
struct Comparison {
  bool sameSize = false;
  double differingShare = 1.0;  // of the blocks, 0..1
  int largestDifference = 255;
};
PLATUIRENDER_API Comparison compare(const Image& a, const Image& b, int channelTolerance = 48);

}  // namespace ui::render

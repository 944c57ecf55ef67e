// Golden pictures for tests, header only (GoogleTest; link platuirender).
//
// A golden picture is a PNG in the source tree, in the folder of the test that owns it
// (`folder` relative to the source root: WK_SOURCE_DIR, which ctest sets, else the working
// folder). expectLikeGolden compares a rendering with it through ui::render::compare and fails
// when more than `share` of the blocks differ, saving the rendering as actual-<name> in the
// temporary folder for the reader. With WK_UPDATE_GOLDEN=1 it writes the rendering as the golden
// picture instead and skips the test: look at the picture before committing it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ui/gdi.h"
#include "platform/ui/render/render.h"
#include "platform/win/path.h"
#include "platform/win/text.h"

namespace ui::render::testing {

inline std::wstring goldenPicturePath(const std::string& folder, const std::string& name) {
  const char* source = std::getenv("WK_SOURCE_DIR");
  const std::filesystem::path root = source != nullptr ? source : ".";
  return win::fromHost(root / folder / name);
}

inline bool updatingGoldens() {
  const char* update = std::getenv("WK_UPDATE_GOLDEN");
  return update != nullptr && std::string(update) == "1";
}

// `comparison`, when given, receives the comparison (for tests that check more than the share).
inline void expectLikeGolden(const Image& picture, const std::string& folder, const std::string& name,
                             double share = 0.01, Comparison* comparison = nullptr) {
  const std::wstring path = goldenPicturePath(folder, name);
  if (updatingGoldens()) {
    std::error_code ec;
    std::filesystem::create_directories(win::toHost(path).parent_path(), ec);
    EXPECT_TRUE(savePng(path, picture)) << win::toUtf8(path);
    GTEST_SKIP() << "golden picture rewritten: " << win::toUtf8(path);
  }
  Image golden;
  if (!loadPng(path, golden)) {
    ADD_FAILURE() << "no golden picture " << win::toUtf8(path);
    return;
  }
  const Comparison c = compare(picture, golden);
  if (comparison != nullptr) *comparison = c;
  std::string saved;
  if (!c.sameSize || c.differingShare > share) {
    const auto actual = std::filesystem::temp_directory_path() / ("actual-" + name);
    if (savePng(win::fromHost(actual), picture)) saved = "; this rendering: " + actual.string();
  }
  EXPECT_TRUE(c.sameSize) << name << " is " << golden.width << " x " << golden.height << saved;
  EXPECT_LE(c.differingShare, share) << "the rendering differs from " << win::toUtf8(path) << "; largest difference "
                                     << c.largestDifference << saved;
}

}  // namespace ui::render::testing

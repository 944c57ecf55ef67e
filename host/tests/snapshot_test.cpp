// wkhost --snapshot: the picture of the dialog that opens, as a person runs it.
#include <gtest/gtest.h>

#include "host/tests/run_host.h"
#include "platform/ui/render/render.h"
#include "platform/win/path.h"
#include "platform/win/tests/temp_dir.h"

namespace {

// Without a command, --snapshot writes the example dialog as a PNG. The test reads the file back
// and checks its size in pixels.
TEST(HostSnapshot, WithoutACommandThePictureIsTheExampleDialog) {
  wktest::TempDir dir;
  const std::string file = (dir.host() / "dialog.png").string();
  const auto r = wktest::runHost({"--snapshot", file});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "snapshot: " + file + "\n");
  ui::Image picture;
  ASSERT_TRUE(ui::render::loadPng(win::fromHost(file), picture));
  EXPECT_EQ(picture.width, 289);
  EXPECT_EQ(picture.height, 145);
}

TEST(HostSnapshot, AnUnwritableFileFailsWithOneLine) {
  const auto r = wktest::runHost({"--snapshot", "/no/such/folder/dialog.png"});
  EXPECT_EQ(r.exitCode, 1);
  // rfind with start position 0 is a starts-with test: only the first words of the error line are
  // fixed.
  EXPECT_EQ(r.err.rfind("wkhost: --snapshot: cannot write", 0), 0u) << r.err;
}

}  // namespace

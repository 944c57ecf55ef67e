// wkhost description on a copy of the example library: what it prints, the refusals with their
// exit codes, and a move made with `wkhost dialog designer --script` read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/tests/run_host.h"
#include "platform/win/tests/temp_dir.h"

namespace {

// Each test gets a fresh copy of examples/library in its own temporary folder, so tests that write
// descriptions touch neither the sources nor each other.
class DescriptionCli : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* source = std::getenv("WK_SOURCE_DIR");
    // Without WK_SOURCE_DIR the library is copied from the working folder, so the tests must then
    // run from the source root.
    const std::filesystem::path root = source != nullptr ? source : ".";
    std::filesystem::copy(root / "examples/library", lib_.host() / "lib", std::filesystem::copy_options::recursive);
  }
  wktest::HostRun host(std::vector<std::string> args) const {
    // The shared --library option goes before the command's own arguments.
    args.insert(args.begin(), {std::string("--library"), (lib_.host() / "lib").string()});
    return wktest::runHost(args);
  }
  std::filesystem::path design() const { return lib_.host() / "lib/Dialog Templates/Dialog Design"; }
  wktest::TempDir lib_;
};

TEST_F(DescriptionCli, ListShowAndNamesPrintWhatTheLibraryHolds) {
  auto r = host({"description", "list"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Bolt Tab\nEnd Plate General\nPlates\\Base\nProfile Tab\n");

  r = host({"description", "show", "Plates\\Base", "--pixels", "--tab-order"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The fractions match the pixels at 300 by 170: 0.626667 × 300 = 188 and 0.458824 × 170 = 78.
  EXPECT_NE(r.out.find("1\t2 ctVarEdit\t0.626667 0.364706 0.793333 0.458824 (188,62)-(238,78)\ttab 3\tlength\t\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("3\t3 ctVarCombo\t"), std::string::npos) << r.out;

  r = host({"description", "names", (design() / "End Plate General.txt").string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "width\nheight\ngauge\nedgeTop\npitch\nedgeBottom\nt\n");

  r = host({"description", "positions", "Bolt Tab"});
  EXPECT_EQ(r.out.rfind("**** Control Main ****\nLeft: 0.666667 - Right: 0.966667\n", 0), 0u) << r.out;
}

TEST_F(DescriptionCli, ADescriptionThatCannotBeReadExitsOneWithTheReason) {
  // broken.txt has the header but no readable property; outside.txt is readable but lies outside
  // the designer folder, so that case fails by location, not content.
  std::ofstream(design() / "broken.txt") << "WK properties 1\nno property here\n";
  std::ofstream(lib_.host() / "lib/outside.txt") << "WK properties 1\ni nrOfControls=0\n";
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  const Case cases[] = {
      {{"description", "show", "broken"}, "not a readable description"},
      {{"description", "show", "missing"}, "no such description"},
      {{"description", "show", "..\\..\\outside"}, "outside the designer folder"},
      {{"description", "names", (lib_.host() / "lib/outside.txt").string()}, "outside the designer folder"},
      {{"description", "copy", "Plates\\Base", "..\\..\\stolen"}, "not written"},
  };
  for (const Case& k : cases) {
    const auto r = host(k.args);
    // Every refusal exits 1 with nothing on standard output; args[2] names the failing case.
    EXPECT_EQ(r.exitCode, 1) << k.args[2];
    EXPECT_NE(r.err.find(k.reason), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // The refused copy must not have written a file outside the designer folder.
  EXPECT_FALSE(std::filesystem::exists(lib_.host() / "lib/stolen.txt"));
}

TEST_F(DescriptionCli, AControlMovedInTheDesignerAndSavedUnderANewNameReadsBackMoved) {
  const std::filesystem::path script = lib_.host() / "move.txt";
  // The drag goes from 213,70 to 223,90, 10 right and 20 down, which the later show expects as
  // (188,62) moved to (198,82).
  std::ofstream(script) << "dialog 227\n"
                           "  mousedownat 213,70\n"
                           "  mousemoveat 218,80\n"
                           "  mouseupat 223,90\n"
                           "  click 1302\n"
                           "  click 1\n"
                           "save \"" +
                               (design() / "Plates/Moved.txt").string() + "\"\n";
  const std::filesystem::path record = lib_.host() / "record.json";
  // Backslashes are escaped twice, once for C++ and once for JSON, so the record names
  // Plates\Base.
  std::ofstream(record) << "{\"description\": \"Plates\\\\Base\"}\n";
  auto r = host({"dialog", "designer", "--record", record.string(), "--script", script.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("\"result\": true"), std::string::npos) << r.out;

  r = host({"description", "show", "Plates\\Moved", "--pixels"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("(198,82)-(248,98)\tlength"), std::string::npos) << r.out;
  // Saving writes a .bmp beside the .txt, and copy carries it to the new name.
  EXPECT_TRUE(std::filesystem::exists(design() / "Plates/Moved.bmp"));

  r = host({"description", "copy", "Plates\\Moved", "Copies\\Again"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Copies\\Again\n");
  EXPECT_TRUE(std::filesystem::exists(design() / "Copies/Again.bmp"));
}

TEST_F(DescriptionCli, DrawShowsThePageSizedToItsPicture) {
  const std::string png = (lib_.host() / "page.png").string();
  const auto r = host({"description", "draw", "Profile Tab", "--design", "--dump", "--snapshot", png});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // --dump prints the page window with its size, 310 by 185, while --snapshot writes the PNG.
  EXPECT_NE(r.out.find("\"Dialog description - <Profile Tab>\" (0,0 310x185)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Button 33005 \"topLeft\" (52,12 16x16) disabled check=0 icon=16x16"), std::string::npos)
      << r.out;
  EXPECT_TRUE(std::filesystem::exists(png));
}

}  // namespace

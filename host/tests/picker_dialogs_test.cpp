// wkhost dialog on the pickers, as a person runs it: the example records, and scripts that tick
// the macro filter, edit the CIS/2 translation table and choose pictures, against a library
// folder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "host/tests/run_host.h"
#include "platform/win/tests/temp_dir.h"

namespace {

using nlohmann::json;

// Builds a library folder holding the example macros with their .abm previews removed, so a test
// can see which previews a run writes.
class HostPickers : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_.host() / "library");
    std::filesystem::copy("examples/library/Macros", dir_.host() / "library/Macros",
                          std::filesystem::copy_options::recursive);
    for (const auto& e : std::filesystem::directory_iterator(dir_.host() / "library/Macros")) {
      if (e.path().extension() == ".abm") std::filesystem::remove(e.path());
    }
  }
  std::string file(const std::string& name, const std::string& text) {
    dir_.write(name, text);
    return (dir_.host() / name).string();
  }
  // The path is handed to the host with a trailing slash.
  std::string library() const { return (dir_.host() / "library").string() + "/"; }
  // Runs an alias on its example record against the test's library, with a script when given.
  wktest::HostRun run(const std::string& alias, const std::string& record, const std::string& script = "") {
    // Records are read from examples/records relative to the current directory, and the script
    // file is named after the alias.
    std::vector<std::string> args{"dialog", alias, "--library", library(), "--record", "examples/records/" + record};
    if (!script.empty()) {
      args.push_back("--script");
      args.push_back(file(alias + ".txt", script));
    }
    return wktest::runHost(args);
  }
  static json recordOf(const wktest::HostRun& r) {
    // Parses without exceptions; output that is not JSON gives a null value, so the assertions
    // that follow fail instead of the parse throwing.
    const json j = json::parse(r.out, nullptr, false);
    return j.is_discarded() ? json() : j;
  }
  wktest::TempDir dir_;
};

// Each run has no script, which counts as cancelling, so the result must be false and the record
// must equal the example file.
TEST_F(HostPickers, EveryExampleRecordReadsAndComesBackUnchangedWhenCancelled) {
  for (const auto& [alias, record] : {std::pair{"lookup", "lookup.json"}, std::pair{"select-image", "select_image.json"},
                                      std::pair{"cis2", "cis2.json"}, std::pair{"select-macro", "select_macro.json"}}) {
    const auto r = run(alias, record);
    EXPECT_EQ(r.exitCode, 0) << alias << ": " << r.err;
    const json out = recordOf(r);
    // The default is true, so a missing result key fails the check.
    EXPECT_EQ(out.value("result", true), false) << alias;
    std::ifstream in("examples/records/" + std::string(record));
    EXPECT_EQ(out["record"], json::parse(in)) << alias;
  }
}

TEST_F(HostPickers, AScriptTicksTheMacroFilterAndChoosesWhatIsLeft) {
  // Clearing the Bolts module leaves BasePlate and Splice2; alone, Splice2 shows as "Splice".
  const auto r = run("select-macro", "select_macro.json",
                     "dialog 8717\n  cell 1196 1 2 untick\n  choose 9091 \"Splice\"\n  click 1\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json out = recordOf(r);
  EXPECT_EQ(out["result"], true);
  // The chosen path is written with backslashes and points into the test's own library folder.
  const std::string chosen = out["record"]["chosen"];
  EXPECT_TRUE(chosen.ends_with("\\library\\Macros\\Splice2.dwg")) << chosen;
  EXPECT_EQ(out["record"]["alternative"], false);
  // The run wrote a preview for Splice1 but not for EndPlate.
  EXPECT_TRUE(std::filesystem::exists(dir_.host() / "library/Macros/Splice1.abm")) << "previews for drawings without a picture";
  EXPECT_FALSE(std::filesystem::exists(dir_.host() / "library/Macros/EndPlate.abm"));
}

TEST_F(HostPickers, AScriptEditsTheCis2TranslationTableOfTheLibrary) {
  // Seeds the translation table with one row, so the test shows the dialog adds to it rather than
  // replacing it.
  dir_.write("library/CIS2ProfNames.dat", "IPE240\tI240\n");
  const auto r = run("cis2", "cis2.json",
                     "dialog 254\n  click 1423\n  click 2\n"
                     "dialog 30003\n  click 1001\n  cell 1000 1 2 type \"HEA200\\n\"\n  cell 1000 2 2 type \"H200\\n\"\n"
                     "  click 1\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The picker itself is closed with button 2, giving a false result, yet the table edits made in
  // the inner dialog are already written.
  EXPECT_EQ(recordOf(r)["result"], false);
  // The new pair is appended after the existing line, tab-separated.
  EXPECT_EQ(dir_.read("library/CIS2ProfNames.dat"), "IPE240\tI240\nHEA200\tH200\n");
}

TEST_F(HostPickers, ScriptsDoubleClickAPictureByLabelOrIndexAndCloseTheLookUpWithShowAll) {
  const auto image = run("select-image", "select_image.json", "dialog 8719\n  doubleclick 9091 \"FinPlate\"\n");
  ASSERT_EQ(image.exitCode, 0) << image.err;
  // The chosen name keeps the relative form the record used, not a full path.
  EXPECT_EQ(recordOf(image)["record"]["selectedName"], "examples/library/Macros/FinPlate.bmp") << "as the record named it";
  // A # before the number picks the item by index instead of by label.
  const auto byIndex = run("select-image", "select_image.json", "dialog 8719\n  doubleclick 9091 #2\n");
  EXPECT_EQ(recordOf(byIndex)["record"]["selectedName"], "examples/library/Macros/BasePlate.bmp") << byIndex.err;
  const auto missing = run("select-image", "select_image.json", "dialog 8719\n  doubleclick 9091 \"Nothing\"\n  click 2\n");
  EXPECT_EQ(missing.exitCode, 1);
  // The error is prefixed with the script's line number, 2, where the double-click stands, and the
  // run exits with 1.
  EXPECT_NE(missing.err.find(":2: no item \"Nothing\" to double-click in SysListView32 9091"), std::string::npos)
      << missing.err;

  const auto lookup = run("lookup", "lookup.json", "dialog 244\n  type 1386 \"IPE*\"\n  choose 1393 \"Length\"\n  click 3\n");
  ASSERT_EQ(lookup.exitCode, 0) << lookup.err;
  // The typed pattern and the chosen column are recorded, and the closing button sets the action.
  const json rec = recordOf(lookup)["record"];
  EXPECT_EQ(rec["secondText"], "IPE*");
  EXPECT_EQ(rec["secondChoice"], 2);
  EXPECT_EQ(rec["action"], 2);
}

}  // namespace

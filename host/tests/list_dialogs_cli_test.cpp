// wkhost dialog on the engine's own dialogs and the list editors, as a person runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/tests/run_host.h"
#include "platform/win/tests/temp_dir.h"

namespace {

// Substring match, so a check holds whatever surrounds the expected text.
bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// Writes test files at the root of a fresh temporary folder, and keeps the library in its lib
// subfolder.
class HostListDialogs : public ::testing::Test {
 protected:
  std::string file(const std::string& name, const std::string& text) {
    dir_.write(name, text);
    return (dir_.host() / name).string();
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(dir_.host() / name); }
  // Creating the folder is repeated on each call, which is harmless once it exists, so callers
  // need not create it first.
  std::string library() const {
    std::filesystem::create_directories(dir_.host() / "lib");
    return (dir_.host() / "lib").string();
  }
  wktest::TempDir dir_;
};

// Two groups, with rowGroups putting the first stock row in group 1 (Beams) and the second in
// group 2 (Tubes); stockOnly is the first "true" in the text.
constexpr const char* kTwoGroups =
    R"({"stockOnly": true, "groupIds": [1, 2], "groupNames": ["Beams", "Tubes"],
        "table2": {"columnNames": ["Profile", "Length"], "rowGroups": [1, 2],
                   "rows": [["HEA200", "12000"], ["RHS100", "6000"]]}})";

TEST_F(HostListDialogs, SavingAllStockListsTwiceWritesStock1ThenStock2AndLoadLatestReports) {
  const auto save = wktest::runHost({"--library", library(), "dialog", "cutting-stock", "--record",
                                     file("csp.json", kTwoGroups), "--script",
                                     file("save.txt", "dialog 8122\n  click 8592\n  click 8592\n  click 1\n")});
  ASSERT_EQ(save.exitCode, 0) << save.err;
  EXPECT_TRUE(contains(save.out, "\"result\": true")) << save.out;
  for (const char* name : {"Beams/stock1.shp", "Beams/stock2.shp", "Tubes/stock1.shp", "Tubes/stock2.shp"}) {
    EXPECT_TRUE(exists(std::string("lib/Cutting Stock/") + name)) << name;
  }
  // The literal is split after the hex escapes so the digit 6 is not read as part of the last
  // escape; the file holds the row's two cells joined by those bytes and ends with a newline.
  EXPECT_EQ(dir_.read("lib/Cutting Stock/Tubes/stock2.shp"), "RHS100\xC2\xBF" "6000\n");

  std::string record = kTwoGroups;
  // Flips stockOnly, the first "true" in the text, and leaves the rest of the record as it was.
  record.replace(record.find("true"), 4, "false");
  // Runs on the same library folder, so the stock files saved above are there to be loaded.
  const auto latest = wktest::runHost({"--library", library(), "dialog", "cutting-stock", "--record",
                                       file("csp2.json", record), "--script",
                                       file("latest.txt", "dialog 8122\n  click 8592\n  click 1\ndialog 30001\n  dump\n  click 1\n")});
  ASSERT_EQ(latest.exitCode, 0) << latest.err;
  // The messages appear JSON-escaped in stderr, hence the escaped quotes; Beams gets its latest
  // list, stock2.shp.
  EXPECT_TRUE(contains(latest.err, "Loaded stock list \\\"stock2.shp\\\" for group \\\"Beams\\\"")) << latest.err;
  // Tubes has stock files but no buy list, and this is reported rather than failing the run.
  EXPECT_TRUE(contains(latest.err, "No buy list found for group \\\"Tubes\\\".")) << latest.err;
}

TEST_F(HostListDialogs, ANewDstvGroupIsWrittenIntoTheLibrary) {
  const auto r = wktest::runHost({"--library", library(), "dialog", "dstv-points", "--script",
                                  file("new.txt", "dialog 234\n  click 1337\n  click 1335\n  click 1\n"
                                                  "dialog 8069\n  type 8003 \"Weld\"\n  click 1\n")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The new group's file starts out empty and the library's list of groups names it.
  EXPECT_EQ(dir_.read("lib/DSTV Points/Weld.dat"), "");
  EXPECT_EQ(dir_.read("lib/DSTV Points/standard.use"), "Weld.dat\n");
}

TEST_F(HostListDialogs, GeneralVariablesEditedInTheirGridsArePrinted) {
  // No library is given; the record holds one drawing variable, gen_gap, with the value 10.
  const auto r = wktest::runHost({"dialog", "genvars", "--record",
                                  file("gv.json", R"({"dwgGenVars": ["gen_gap"], "dwgGenValues": ["10"]})"),
                                  "--script", file("gv.txt", "dialog 256\n  cell 1434 2 1 type \"15\\n\"\n  click 1\n")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The output is indented JSON, so the expectation spells out the exact line breaks and
  // indentation of the list.
  EXPECT_TRUE(contains(r.out, "\"dwgGenValues\": [\n      \"15\"\n    ]")) << r.out;
  EXPECT_TRUE(contains(r.out, "\"stdGenVars\": [\n      \"\"\n    ]")) << "an empty list comes back as one empty entry";
}

TEST_F(HostListDialogs, GeneralVariablesSavedIntoADrawingAreTheOnesTheEvaluationSubstitutes) {
  // The example drawing is found relative to the current directory; the copy lets --save write
  // without touching the example.
  std::filesystem::copy_file("examples/drawing.json", dir_.host() / "d.json");
  const std::string drawing = (dir_.host() / "d.json").string();
  const auto edit = wktest::runHost({"dialog", "genvars", "--drawing", drawing, "--macro", "EndPlate", "--save", "--script",
                                     file("gv.txt", "dialog 256\n  cell 1434 2 1 type \"30\\n\"\n  click 1\n")});
  ASSERT_EQ(edit.exitCode, 0) << edit.err;
  // The saved list keeps gen_gap first and gen_weld after it.
  EXPECT_TRUE(contains(edit.out, "\"dwgGenVars\": [\n      \"gen_gap\",\n      \"gen_weld\",")) << edit.out;
  // A separate run that reads the saved drawing, so its result shows what the dialog wrote.
  const auto evaluated = wktest::runHost({"evaluate", "--drawing", drawing, "--macro", "EndPlate", "EndPlate"});
  ASSERT_EQ(evaluated.exitCode, 0) << evaluated.err;
  // height = ROUNDTO(beamHeight + 2 * (gen_weld + gen_gap), 10): 270 with the drawing's gap of 10.
  EXPECT_TRUE(contains(evaluated.out, "Output\tDouble\theight\t310.0000000\n")) << evaluated.out;

  const auto refused = wktest::runHost({"dialog", "genvars", "--drawing", drawing, "--macro", "EndPlate", "--save", "--script",
                                        file("bad.txt", "dialog 256\n  cell 1434 2 1 type \"wide\\n\"\n  click 1\n")});
  // A value that is not a number makes the run exit with 1, and the error names the variable.
  EXPECT_EQ(refused.exitCode, 1) << "a value that is no number is not saved";
  EXPECT_TRUE(contains(refused.err, "gen_gap")) << refused.err;
  const auto again = wktest::runHost({"evaluate", "--drawing", drawing, "--macro", "EndPlate", "EndPlate"});
  // The result equals the first evaluation's, so the refused run left the saved value in the
  // drawing.
  EXPECT_TRUE(contains(again.out, "Output\tDouble\theight\t310.0000000\n")) << again.out;
}

TEST_F(HostListDialogs, FormulaReadGivesTheSheetsCellsAndASheetThatDoesNotLoadGivesNothing) {
  // A two-column sheet with a header row; the second column of the data row is a formula, and it
  // is read back as its computed value 6.
  const std::string sheet = file("t.gvs", "wksheet 1\nsize 2 1\ncell A0 \"Key\"\ncell A1 \"a\"\ncell B1 formula=\"2*3\"\nend\n");
  const auto r = wktest::runHost({"dialog", "formula-read", "--record", file("r.json", "{\"file\": \"" + sheet + "\"}")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(contains(r.out, "\"firstCell\": \"a\"")) << r.out;
  EXPECT_TRUE(contains(r.out, "\"rows\": [\n      [\n        \"a\",\n        \"6\"\n      ]\n    ]")) << r.out;

  // Points at a file that does not exist, and the run still exits with 0.
  const auto missing = wktest::runHost({"dialog", "formula-read", "--record",
                                        file("m.json", "{\"file\": \"" + (dir_.host() / "none.gvs").string() + "\"}")});
  ASSERT_EQ(missing.exitCode, 0) << missing.err;
  // A sheet that does not load gives empty columns and rows rather than an error.
  EXPECT_TRUE(contains(missing.out, "\"columns\": []")) << missing.out;
  EXPECT_TRUE(contains(missing.out, "\"rows\": []")) << missing.out;
}

}  // namespace

// wkhost table and the library aliases, run as a library author runs them on a copy of the
// example library: a session of the section library editor, then the table as wkhost table
// prints it; a profile added by example; a table that does not read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/tests/run_host.h"
#include "platform/win/tests/temp_dir.h"

namespace {

// Matches a part anywhere in the output, so the checks hold whatever else the host prints around
// it.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Gives each test its own temporary folder holding a copy of the example library, so the editor's
// writes and deletions only ever change that copy.
class LibraryHost : public ::testing::Test {
 protected:
  void SetUp() override {
    // When WK_SOURCE_DIR is unset the examples are looked for under the current directory; the
    // recursive copy brings the prof folder and everything below it, and overwrite_existing lets
    // its files replace any already in the folder.
    const char* source = std::getenv("WK_SOURCE_DIR");
    std::filesystem::copy(std::filesystem::path(source != nullptr ? source : ".") / "examples" / "library", dir_.host(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
  // Prepends --library with the temporary folder, so every command in a test reads and writes the
  // same copy.
  wktest::HostRun run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--library", dir_.host().string()});
    return wktest::runHost(args);
  }
  // Keeps scripts and records under work/ so they never sit among the library's own files, and
  // returns the full path to pass on the command line.
  std::string file(const std::string& name, const std::string& text) {
    dir_.write("work/" + name, text);
    return (dir_.host() / "work" / name).string();
  }
  wktest::TempDir dir_;
};

TEST_F(LibraryHost, AnEditorSessionAddsARowRenamesATableAndWkhostTableShowsIt) {
  const std::string script = file("session.txt",
                                  "dialog 209\n"
                                  "  page 8716\n"
                                  "  click 1204\n"
                                  "  cell 1196 1 2 type \"HEA110\\n\"\n"
                                  "  choose 1248 \"HEB\"\n"
                                  "  click 1201\n"
                                  "  click 1201\n"
                                  "  page 0\n"
                                  "  click 1\n"
                                  "messagebox yes\n"
                                  "dialog 8069\n"
                                  "  type 8003 \"IPE\"\n"
                                  "  click 1\n"
                                  "messagebox ok\n"
                                  "dialog 8069\n"
                                  "  type 8003 \"HEB wide\"\n"
                                  "  click 1\n");
  // The record opens the editor on the HEA-HEA100 profile with saving on, so the edits reach the
  // .pr files that the later table runs read.
  const std::string record = file("record.json", R"({"profile": "HEA-HEA100", "save": true})");
  const auto r = run({"dialog", "library", "--record", record, "--script", script});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The output is JSON, so each backslash of the relative path is escaped; the doubled backslashes
  // in the literal make one escaped backslash here.
  EXPECT_TRUE(contains(r.out, "\"wrote prof\\\\HEA.pr\"")) << r.out;
  EXPECT_TRUE(contains(r.out, "\"wrote prof\\\\HEB wide.pr\"")) << r.out;
  EXPECT_TRUE(contains(r.out, "\"deleted prof\\\\HEB.pr\"")) << r.out;
  EXPECT_TRUE(contains(r.out, "\"1: Beams and columns\"")) << r.out;
  // The first rename, to IPE, is refused with this message; the script answers it with ok and
  // opens the rename dialog again to give HEB wide.
  EXPECT_TRUE(contains(r.err, "[exclamation] Rename table: A table of this name exists already.")) << r.err;

  const auto hea = run({"table", "HEA"});
  EXPECT_EQ(hea.exitCode, 0) << hea.err;
  EXPECT_TRUE(contains(hea.out, "HEA100\t1\tHEA 100\t")) << hea.out;
  EXPECT_TRUE(contains(hea.out, "\nHEA110\t0\t")) << "the new row, below the active one\n" << hea.out;
  // With --filtered a row prints as system name and name, and the renamed table's system names
  // carry the new table name as their prefix.
  const auto renamed = run({"table", "HEB wide", "--filtered"});
  EXPECT_EQ(renamed.exitCode, 0) << renamed.err;
  EXPECT_TRUE(contains(renamed.out, "HEB wide-HEB200\tHEB 200\n")) << renamed.out;
  // The old name no longer reads, because its file was deleted.
  EXPECT_EQ(run({"table", "HEB"}).exitCode, 1);
}

TEST_F(LibraryHost, AProfileAddedByExampleLandsAtItsSortedPlace) {
  const std::string script = file("add.txt",
                                  "dialog 226\n"
                                  "  type 1300 \"90\"\n"
                                  "  type 1302 \"90\"\n"
                                  "  type 1304 \"9\"\n"
                                  "  click 1\n");
  // The new profile starts as a copy of 50x50x5 in table L; the script types the three values 90,
  // 90 and 9.
  const std::string record = file("record.json", R"({"table": "L", "from": "50x50x5", "save": true})");
  const auto r = run({"dialog", "library-simple", "--record", record, "--script", script});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(contains(r.out, "\"index\": 4")) << r.out;
  const auto table = run({"table", "L", "--filtered"});
  // In the filtered listing the new row sits between 80x80x8 and 100x100x10, so it is kept in
  // sorted place rather than appended.
  EXPECT_TRUE(contains(table.out, "L-80x80x8\tL 80x80x8\nL-90x90x9\tL 90x90x9\nL-100x100x10\t")) << table.out;
  const auto combo = run({"table", "L", "--combo", "L-90x90x9"});
  // With --combo the named profile is the marked entry, shown with a leading "* ".
  EXPECT_TRUE(contains(combo.out, "* L 90x90x9\tL-90x90x9\n")) << combo.out;
}

TEST_F(LibraryHost, ATableThatDoesNotReadFailsWithItsReason) {
  // A header and two rows that both use the system name A; the reader refuses the duplicate.
  dir_.write("prof/Bad.pr", "1\nSysName\tI/O\tEnglish\nA\t1\ta\nA\t1\tb\n");
  const auto r = run({"table", "Bad"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(contains(r.err, "Bad.pr: the system name \"A\" occurs twice")) << r.err;
  const std::string record = file("record.json", R"({"table": "Bad"})");
  // The same table opened in the dialog gives a false result in the printed record; the exit code
  // is not checked here.
  const auto d = run({"dialog", "library-simple", "--record", record});
  EXPECT_TRUE(contains(d.out, "\"result\": false")) << d.out;
}

TEST_F(LibraryHost, AMalformedSectionsFileOpensEmptyAndIsNotOverwritten) {
  // The groups key holds a number where a list is expected.
  dir_.write("prof/sections.json", "{\"format\": \"WK sections\", \"version\": 1, \"groups\": 3}");
  const std::string record = file("record.json", R"({"save": true})");
  const std::string script = file("ok.txt", "dialog 209\n  click 1\n");
  const auto r = run({"dialog", "library", "--record", record, "--script", script});
  // The error names the file and the JSON path of the bad value.
  EXPECT_TRUE(contains(r.err, "prof\\sections.json: /groups: expected a list")) << r.err;
  // Saving is requested and OK is clicked, yet the malformed file stays byte for byte as written.
  EXPECT_EQ(dir_.read("prof/sections.json"), "{\"format\": \"WK sections\", \"version\": 1, \"groups\": 3}");
}

}  // namespace

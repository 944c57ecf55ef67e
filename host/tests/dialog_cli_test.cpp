// wkhost dialog as a person runs it: the example alias, unattended or driven by a script.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/tests/run_host.h"
#include "platform/ui/render/render.h"
#include "platform/win/path.h"
#include "platform/win/tests/temp_dir.h"

namespace {

// Counts newline characters only, so a message ending in one line break counts 1 and text with no
// final break counts 0; the tests use it to insist an error is exactly one line.
int lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }
// Substring test, for output where other lines may come before or after the part checked.
bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// The example dialog's script of docs/dialog-tests.md: an empty name is refused with a message
// box, then the row is filled and confirmed.
constexpr const char* kFillTheRow =
    "dialog 9001\n"
    "  type 1000 \"\"\n"
    "  click 1            # refused: the name is empty\n"
    "  type 1000 \"Row A\"\n"
    "  choose 1001 \"Output\"\n"
    "  tick 1002\n"
    "  click 1\n"
    "messagebox ok\n";

// The exact stdout after kFillTheRow: two-space indents, keys in the order name, kind, required,
// and a final line break; the test compares it byte for byte, so any change to the JSON writer's
// layout shows up here.
constexpr const char* kFilledRow =
    "{\n"
    "  \"result\": true,\n"
    "  \"record\": {\n"
    "    \"name\": \"Row A\",\n"
    "    \"kind\": \"Output\",\n"
    "    \"required\": true\n"
    "  }\n"
    "}\n";

// Each test gets a fresh TempDir, and every file the host reads or writes is named to it by its
// host path inside that folder.
class HostDialog : public ::testing::Test {
 protected:
  // Writes a file into the test's folder; its host path.
  std::string file(const std::string& name, const std::string& text) {
    dir_.write(name, text);
    // Same as path(name) but only after the text is on disk, so the path handed to the host always
    // names an existing file.
    return path(name);
  }
  // Builds the name without touching the disk, which suits files the host itself creates, such as
  // --out targets and pictures.
  std::string path(const std::string& name) const { return (dir_.host() / name).string(); }
  wktest::TempDir dir_;
};

// The first click with an empty name raises a message box that the script's unindented "messagebox
// ok" answers; the dialog stays open, and the later steps fill and confirm it.
TEST_F(HostDialog, AScriptFillsTheExampleDialogAndItsRecordIsPrinted) {
  const auto r = wktest::runHost({"dialog", "example", "--script", file("fill.txt", kFillTheRow)});
  // Streaming r.err makes a failing exit code show the host's own complaint.
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, kFilledRow);
  // A message box the script answers is echoed to stderr with its icon kind in brackets and its
  // caption before the text, so stdout stays pure JSON.
  EXPECT_EQ(r.err, "[exclamation] New row: The name must not be empty.\n");
}

TEST_F(HostDialog, TheRecordComesFromAFileAndTheResultCanGoToOne) {
  const std::string record = file("row.json", R"({"name": "old", "kind": "Local"})");
  // path, not file: result.json must not exist beforehand, so the content read later can only have
  // been written by the host.
  const std::string out = path("result.json");
  // Unattended: the dialog is cancelled and the record stays as it came.
  const auto r = wktest::runHost({"dialog", "example", "--record", record, "--out", out});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // With --out the JSON goes to the file and nothing at all is printed.
  EXPECT_EQ(r.out, "");
  // With no script the modal dialog is cancelled, and the host says so with the template id and
  // caption.
  EXPECT_EQ(r.err, "cancelled dialog 9001 \"New row\"\n");
  // row.json has no "required" key, yet the written record has "required": false, so a key missing
  // from the input is written with its default.
  EXPECT_EQ(dir_.read("result.json"),
            "{\n  \"result\": false,\n  \"record\": {\n    \"name\": \"old\",\n    \"kind\": \"Local\",\n"
            "    \"required\": false\n  }\n}\n");

  // Confirmed at once: the record as read goes back with result true.
  const auto ok = wktest::runHost(
      {"dialog", "example", "--record", record, "--script", file("ok.txt", "dialog 9001\n  key RETURN\n")});
  // "key RETURN" presses the default button, so the dialog ends with OK while none of the record's
  // fields change.
  EXPECT_EQ(ok.exitCode, 0) << ok.err;
  EXPECT_EQ(ok.out,
            "{\n  \"result\": true,\n  \"record\": {\n    \"name\": \"old\",\n    \"kind\": \"Local\",\n"
            "    \"required\": false\n  }\n}\n");
}

// Keeps the record file shipped in examples/records valid against the alias's schema; unattended,
// the run gives result false, and the fields show the file's values.
TEST_F(HostDialog, TheExampleRecordFileReads) {
  const auto r = wktest::runHost({"dialog", "example", "--record", "examples/records/new_row.json"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "{\n  \"result\": false,\n  \"record\": {\n    \"name\": \"Row A\",\n    \"kind\": \"Output\",\n"
            "    \"required\": true\n  }\n}\n");
}

TEST_F(HostDialog, ABadRecordNamesItsPath) {
  const struct {
    const char* json;
    const char* error;
  } cases[] = {
      {R"({"name": 5})", "$.name: expected a string, found number"},
      {R"({"name": "a", "colour": "red"})", "$.colour: unknown key (known: name, kind, required)"},
      {R"({"kind": "Other"})", "$.kind: expected one of \"Input\", \"Output\", \"Local\", found \"Other\""},
      {R"({"required": 1})", "$.required: expected true or false, found number"},
      {"{\"name\": }", "line 1, column 10: not valid JSON: "},
  };
  // Every case rewrites the same bad.json, so the path in each expected message is the same.
  for (const auto& c : cases) {
    const std::string record = file("bad.json", c.json);
    const auto r = wktest::runHost({"dialog", "example", "--record", record});
    // Exit code 2 marks input the host rejects; a script that reads but fails while running gives
    // 1 instead.
    EXPECT_EQ(r.exitCode, 2) << c.json;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(lines(r.err), 1) << r.err;
    EXPECT_EQ(r.err.rfind("wkhost: " + record + ": " + c.error, 0), 0u) << r.err;
  }
}

TEST_F(HostDialog, ABadScriptNamesItsLine) {
  const std::string script = file("steps.txt", "# the example\ndialog 9001\n  type 1000 \"x\"\n  clik 1\n");
  const auto r = wktest::runHost({"dialog", "example", "--script", script});
  // The script is read before the dialog runs, so a typo is bad usage with exit 2 and empty
  // stdout, not a failed run.
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "wkhost: " + script + ":4: unknown step \"clik\"\n");
}

// Each script reads well but does not match what the dialog does; the run exits with 1, names the
// step's line where there is one, and still prints the result object.
TEST_F(HostDialog, AScriptNotMetFailsWithTheLineThatFailed) {
  const struct {
    const char* script;
    int line;           // of the step that caused the failure; 0: none
    const char* error;  // the failure on stderr, after "wkhost dialog: " and the line
    const char* result;
  } cases[] = {
      {"dialog 9001\n  click 4242\n  click 2\n", 2, "no control 4242 in dialog 9001 \"New row\"", "false"},
      {"dialog 9001\n  page 77\n  click 1\n  click 2\n", 3, "no page 77 in dialog 9001 \"New row\"", "false"},
      {"dialog 9001\n  type 1000 \"x\"\n", 0, "modal dialog 9001 \"New row\" has nothing left to do", "false"},
      {"dialog 9001\n  click 1\n", 2, "unexpected message box \"New row\": \"The name must not be empty.\"", "false"},
      {"dialog 9001\n  type 1000 \"x\"\n  key RETURN\nmessagebox ok\n", 0, "expected a message box never came", "true"},
      {"dialog 4711\n  click 1\n", 0, "unexpected modal dialog 9001 \"New row\" (expected modal dialog 4711)", "false"},
  };
  for (const auto& c : cases) {
    const std::string script = file("steps.txt", c.script);
    const auto r = wktest::runHost({"dialog", "example", "--script", script});
    EXPECT_EQ(r.exitCode, 1) << c.script;
    const std::string where = c.line > 0 ? script + ":" + std::to_string(c.line) + ": " : "";
    // contains rather than equality, since stderr can hold more than the failure line, such as an
    // echoed message box.
    EXPECT_TRUE(contains(r.err, "wkhost dialog: " + where + c.error)) << c.script << "\n" << r.err;
    // The result object is written all the same.
    EXPECT_TRUE(contains(r.out, std::string("\"result\": ") + c.result)) << r.out;
  }
}

TEST_F(HostDialog, ListNamesEachAliasWithItsLauncher) {
  const auto r = wktest::runHost({"dialog", "--list"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Columns padded to the longest alias and launcher.
  const size_t line = r.out.find("example ");
  ASSERT_NE(line, std::string::npos) << r.out;
  // Cuts out the example row alone, from its alias to the end of its line.
  const std::string example = r.out.substr(line, r.out.find('\n', line) - line);
  EXPECT_TRUE(contains(example, " example::CDlgNewRow ")) << r.out;
  // Two blanks before the description show that the launcher column is padded to its longest entry
  // plus a gap of two.
  EXPECT_TRUE(contains(example, "  the window layer's example dialog: ")) << r.out;
  // Every line must end in a line break (ASSERT_NE fails on a missing final one) and hold more
  // than ten characters, which rules out blank lines and bare aliases.
  for (size_t start = 0; start < r.out.size();) {
    const size_t end = r.out.find('\n', start);
    ASSERT_NE(end, std::string::npos);
    EXPECT_GT(end - start, 10u) << "an empty or bare line in\n" << r.out;
    start = end + 1;
  }
}

TEST_F(HostDialog, BadUsageGivesOneLineAndExitCodeTwo) {
  // Each case is a missing or unknown alias, an option the case does not accept, or an input file
  // that does not exist; all count as bad usage.
  const std::vector<std::vector<std::string>> cases = {
      {"dialog"},
      {"dialog", "nosuchdialog"},
      {"dialog", "--list", "example"},
      {"dialog", "example", "--macro", "M"},
      {"dialog", "example", "--save"},
      {"dialog", "example", "--drawing", "examples/drawing.json"},
      {"dialog", "example", "--record", "/no/such/record.json"},
      {"dialog", "example", "--script", "/no/such/script.txt"},
  };
  for (const auto& args : cases) {
    const auto r = wktest::runHost(args);
    // args.back() names the failing case in the report.
    EXPECT_EQ(r.exitCode, 2) << args.back();
    EXPECT_EQ(r.out, "") << args.back();
    EXPECT_EQ(lines(r.err), 1) << r.err;
    // Starts-with test: the rest of the message varies from case to case.
    EXPECT_EQ(r.err.rfind("wkhost: ", 0), 0u) << r.err;
  }
}

TEST_F(HostDialog, DumpShowsEachModalDialogAsItFirstShows) {
  // --dump with no script: the tree is printed when the dialog first shows, and then the dialog is
  // cancelled as in any unattended run.
  const auto r = wktest::runHost({"dialog", "example", "--dump", "--record", file("row.json", R"({"name": "Bolt"})")});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The tree goes to stderr before the dialog is cancelled; stdout holds only the result.
  EXPECT_EQ(r.err.rfind("#32770 0 \"New row\"", 0), 0u) << r.err;
  EXPECT_TRUE(contains(r.err, "template=9001")) << r.err;
  EXPECT_TRUE(contains(r.err, "  Edit 1000 \"Bolt\"")) << r.err;
  // row.json gives only a name, so the combo box shows "Input", which is what the dialog shows
  // when the record has no kind.
  EXPECT_TRUE(contains(r.err, "  ComboBox 1001 \"Input\"")) << r.err;
  // The dump must come before the cancel notice, or it would show a closed dialog.
  EXPECT_TRUE(r.err.find("template=9001") < r.err.find("cancelled dialog 9001")) << r.err;
  EXPECT_EQ(r.out.rfind("{\n  \"result\": false,", 0), 0u) << r.out;

  // A dump step shows the dialog as it stands then.
  const auto s = wktest::runHost({"dialog", "example", "--script",
                                  file("dump.txt", "dialog 9001\n  type 1000 \"Typed\"\n  dump\n  key ESCAPE\n")});
  EXPECT_EQ(s.exitCode, 0) << s.err;
  EXPECT_TRUE(contains(s.err, "  Edit 1000 \"Typed\"")) << s.err;
}

TEST_F(HostDialog, SnapshotsShowTheDialogAsItFirstShowsAndAsAStepSeesIt) {
  const std::string first = path("first.png");
  const std::string later = path("later.png");
  const std::string script =
      file("shots.txt",
           "dialog 9001\n  type 1000 \"A much longer name\"\n  tick 1002\n  snapshot " + later + "\n  click 1\n");
  const auto r = wktest::runHost({"dialog", "example", "--script", script, "--snapshot", first});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The confirmation goes to stderr: stdout stays one JSON object.
  EXPECT_EQ(r.err, "snapshot: " + first + "\n");
  EXPECT_EQ(r.out.rfind("{\n  \"result\": true,", 0), 0u) << r.out;

  ui::Image atFirst, atStep;
  // loadPng takes the platform form of the path, so the host path goes through win::fromHost
  // first.
  ASSERT_TRUE(ui::render::loadPng(win::fromHost(first), atFirst));
  ASSERT_TRUE(ui::render::loadPng(win::fromHost(later), atStep));
  // 289 by 145 pixels is the size of the example dialog as drawn; typing does not resize it, so
  // the later picture has the same width.
  EXPECT_EQ(atFirst.width, 289);
  EXPECT_EQ(atFirst.height, 145);
  EXPECT_EQ(atStep.width, 289);
  // The typed name and the tick show only in the later picture.
  EXPECT_GT(ui::render::compare(atFirst, atStep).differingShare, 0.01);

  // The unattended run (no script) is photographed the same way as before it is cancelled.
  const auto u = wktest::runHost({"dialog", "example", "--snapshot", path("plain.png")});
  EXPECT_EQ(u.exitCode, 0) << u.err;
  ui::Image plain;
  ASSERT_TRUE(ui::render::loadPng(win::fromHost(path("plain.png")), plain));
  // At most 1% may differ: the unattended first show matches the scripted one, because no step has
  // run yet when the picture is taken.
  EXPECT_LE(ui::render::compare(atFirst, plain).differingShare, 0.01);
}

TEST_F(HostDialog, ASnapshotStepThatCannotBeWrittenFailsTheScript) {
  const auto r = wktest::runHost({"dialog", "example", "--script",
                                  file("s.txt", "dialog 9001\n  snapshot /no/such/folder/x.png\n  key ESCAPE\n")});
  EXPECT_EQ(r.exitCode, 1);
  // A picture that cannot be written fails the run with exit 1 and the snapshot step's line, 2.
  EXPECT_TRUE(contains(r.err, ":2: cannot write the picture /no/such/folder/x.png")) << r.err;
}

}  // namespace

// wkhost evaluate, run the way a user runs it, on the example library and drawing.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/tests/run_host.h"
#include "platform/win/tests/temp_dir.h"

namespace {

using wktest::runHost;

// The common command line: the drawing's EndPlate macro evaluated with the EndPlate standard in
// macro mode, without --save.
const std::vector<std::string> kEndPlate = {"evaluate", "--drawing", "examples/drawing.json", "--macro", "EndPlate",
                                            "EndPlate"};

// Splits at newlines and drops them; an empty text gives no lines, so a silent run equals an empty
// list.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Reads raw bytes, so any change is caught, line endings included; a file that cannot be opened
// reads as empty.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each variable cell prints as one tab-separated line: section, value type, name, value. Inputs
// keep the text they were read with, while outputs and locals get seven decimals.
TEST(EvaluateCommand, MacroModePrintsEveryVariableCellAndLeavesTheFileAlone) {
  const std::string before = readFile("examples/drawing.json");
  const auto r = runHost(kEndPlate);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(lines(r.out), (std::vector<std::string>{
                              "Input\tString\tbeam\tIPE-IPE240",
                              "Input\tDouble\tbeamHeight\t240",
                              "Input\tDouble\tbeamWidth\t120",
                              "Input\tDouble\tboltDiameter\t20",
                              "Output\tDouble\tt\t15.0000000",
                              "Output\tDouble\twidth\t150.0000000",
                              "Output\tDouble\theight\t270.0000000",
                              "Output\tDouble\tedge\t37.5000000",
                              "Output\tDouble\tgauge\t80.0000000",
                              "Output\tDouble\tpitch\t65.0000000",
                              "Output\tString\trows\t4",
                              "Local\tDouble\thole\t22.0000000",
                              "Local\tDouble\tminEdge\t35.0000000",
                          }));
  EXPECT_EQ(readFile("examples/drawing.json"), before);
}

TEST(EvaluateCommand, ModuleGroupModeAndTheOtherExampleStandards) {
  // Module.Stiffeners selects module-group mode for that group, evaluated with the Stiffener
  // standard; the printed names carry prefixes such as gen and Corner.
  const auto group = runHost({"evaluate", "--drawing", "examples/drawing.json", "--macro", "Module.Stiffeners", "Stiffener"});
  EXPECT_EQ(group.exitCode, 0) << group.err;
  EXPECT_EQ(lines(group.out), (std::vector<std::string>{
                                  "Input\tDouble\tgen.width\t200.0000",
                                  "Input\tDouble\tgen.gap\t10.0000",
                                  "Output\tDouble\tt\t12.0000000",
                                  "Output\tDouble\tchamfer\t20.0000000",
                                  "Output\tDouble\tCorner.CutRadius\t20.0000000",
                                  "Local\tString\tsizes\t8;10;12;15",
                                  "Local\tDouble\tclass\t3.0000000",
                              }));
  const auto base = runHost({"evaluate", "--drawing", "examples/drawing.json", "--macro", "BasePlate", "BasePlate"});
  EXPECT_EQ(base.exitCode, 0) << base.err;
  EXPECT_EQ(lines(base.out), (std::vector<std::string>{
                                 "Input\tString\tcolumn\tHEA-HEA240",
                                 "Input\tDouble\th\t230",
                                 "Input\tDouble\tb\t240",
                                 "Input\tDouble\tanchor\t24",
                                 "Output\tDouble\tt\t25.0000000",
                                 "Output\tDouble\twidth\t350.0000000",
                                 "Output\tDouble\tlength\t330.0000000",
                                 "Output\tDouble\tgauge\t266.0000000",
                                 "Output\tDouble\tpitch\t246.0000000",
                                 "Output\tDouble\tcornerRadius\t15.0000000",
                                 "Local\tDouble\ttf\t12.0000000",
                                 "Local\tDouble\tminT\t20.0000000",
                                 "Local\tDouble\tedge\t42.0000000",
                             }));
}

TEST(EvaluateCommand, SaveWritesTheChangedMacroBackAndGenOverridesAGeneralVariable) {
  wktest::TempDir dir;
  const auto drawing = dir.host() / "drawing.json";
  // A temporary copy, since --save rewrites the drawing it is given and the example must stay
  // intact for the other tests.
  std::filesystem::copy_file("examples/drawing.json", drawing);
  // --gen name=value overrides one general variable of the macro for this run; --save writes the
  // evaluated macro back into the drawing.
  std::vector<std::string> args = {"evaluate", "--drawing", drawing.string(), "--macro", "EndPlate",
                                   "--gen", "gen_gap=20", "--save", "EndPlate"};
  const auto r = runHost(args);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // A wider gap: 120 + 2 * 20 = 160, a stock width for 15 mm.
  EXPECT_NE(r.out.find("Output\tDouble\twidth\t160.0000000\n"), std::string::npos) << r.out;
  const std::string saved = readFile(drawing);
  EXPECT_NE(saved, readFile("examples/drawing.json"));
  EXPECT_NE(saved.find("\"value\": 160.0"), std::string::npos);
  // Evaluating the saved drawing again gives the same outputs: the macro holds them now.
  const auto again = runHost(args);
  EXPECT_EQ(again.out, r.out);
  EXPECT_EQ(readFile(drawing), saved);
}

TEST(EvaluateCommand, CellModeFeedsTheDeclarationsInScanOrder) {
  // In cell mode each --arg feeds the next Input or Output declaration in scan order: depth,
  // diameter and edge, then pitch and rows, whose passed zeros give way to the computed values.
  const auto r = runHost({"evaluate", "Childs\\Bolts.gvs", "--arg", "270", "--arg", "20", "--arg", "35", "--arg", "0",
                          "--arg", "0"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(lines(r.out), (std::vector<std::string>{
                              "Input\tDouble\tdepth\t270",
                              "Input\tDouble\tdiameter\t20",
                              "Input\tDouble\tedge\t35",
                              "Output\tDouble\tpitch\t65.0000000",
                              "Output\tString\trows\t4",
                              "Local\tDouble\tfree\t200.0000000",
                              "Local\tDouble\tminPitch\t60.0000000",
                              "Local\tDouble\tn\t4.0000000",
                          }));
}

TEST(EvaluateCommand, TraceShowsEachEquationWithItsFormulaAndValue) {
  std::vector<std::string> args = kEndPlate;
  args.insert(args.begin() + 1, "--trace");
  const auto r = runHost(args);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> trace = lines(r.err);
  // Eight equations of the end plate, the child's five in between. A child call shows the
  // values it took back: those of every Output the parent passed.
  ASSERT_EQ(trace.size(), 13u) << r.err;
  // Six tab-separated fields: tag, sheet file, row, the equation as written, the same equation
  // with cell references in place of the names (boltDiameter is A6), and the value.
  EXPECT_EQ(trace[0],
            "trace\tEndPlate.gvs\trow 24\thole = TONUMBER(GETCELL(\"BoltData.txt\", \"M\" & boltDiameter, \"d0\"))\t"
            "TONUMBER(GETCELL(\"BoltData.txt\", \"M\" & A6, \"d0\"))\t22.0000000");
  // Row 29: 240 + 2 * 16 = 272, and rounding to 10 gives the height 270.
  EXPECT_EQ(trace[5], "trace\tEndPlate.gvs\trow 29\theight = ROUNDTO(beamHeight + 2 * (6 + 10), 10)\t"
                      "ROUNDTO(A4 + 2 * (6 + 10), 10)\t270.0000000");
  // Indices 6 to 10 are the child's five equations, starting at row 19 of Bolts.gvs; only their
  // prefix is checked.
  EXPECT_EQ(trace[6].rfind("trace\tBolts.gvs\trow 19\t", 0), 0u) << trace[6];
  // The call's own line follows the child's lines; its cell-reference field is empty and its value
  // field lists each passed Output with the value taken back.
  EXPECT_EQ(trace[11], "trace\tEndPlate.gvs\trow 30\tCallChild(\"Bolts.gvs\", height, boltDiameter, minEdge, pitch, "
                       "rows)\t\theight = 270.0000000, pitch = 65.0000000, rows = 4");
  EXPECT_EQ(trace[12].rfind("trace\tEndPlate.gvs\trow 31\t", 0), 0u);
}

TEST(EvaluateCommand, BadUsageExitsWithTwo) {
  // Cases: no standard; --macro or --drawing alone; --arg in macro mode; --save without a drawing;
  // --gen without a value or with text; an unknown macro or drawing file; six values for the five
  // declarations of Bolts.gvs; an unknown option.
  const std::vector<std::vector<std::string>> cases = {
      {"evaluate"},
      {"evaluate", "--macro", "EndPlate", "EndPlate"},
      {"evaluate", "--drawing", "examples/drawing.json", "EndPlate"},
      {"evaluate", "--drawing", "examples/drawing.json", "--macro", "EndPlate", "--arg", "1", "EndPlate"},
      {"evaluate", "--save", "EndPlate", "--arg", "1"},
      {"evaluate", "--drawing", "examples/drawing.json", "--macro", "EndPlate", "--gen", "gen_gap", "EndPlate"},
      {"evaluate", "--drawing", "examples/drawing.json", "--macro", "NoSuchMacro", "EndPlate"},
      // The macro's general variables are numbers.
      {"evaluate", "--drawing", "examples/drawing.json", "--macro", "EndPlate", "--gen", "gen_gap=abc", "EndPlate"},
      {"evaluate", "--drawing", "no/such/drawing.json", "--macro", "EndPlate", "EndPlate"},
      {"evaluate", "Childs\\Bolts.gvs", "--arg", "1", "--arg", "2", "--arg", "3", "--arg", "4", "--arg", "5", "--arg", "6"},
      {"evaluate", "--bogus", "EndPlate"},
  };
  // Each must give exit code 2, one stderr line starting with "wkhost: " rather than the "wkhost
  // evaluate: " of failed evaluations, and empty stdout.
  for (const auto& args : cases) {
    const auto r = runHost(args);
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    EXPECT_EQ(r.exitCode, 2) << shown << r.err;
    EXPECT_EQ(lines(r.err).size(), 1u) << shown << r.err;
    EXPECT_EQ(r.err.rfind("wkhost: ", 0), 0u) << shown << r.err;
    EXPECT_EQ(r.out, "") << shown;
  }
}

TEST(EvaluateCommand, AFailingEvaluationExitsWithOneAndSaysWhy) {
  // A missing sheet is a failed evaluation with exit code 1, not a usage error; the message names
  // the standard as typed and the sheet with .gvs appended.
  const auto missing = runHost({"evaluate", "NoSuchStandard", "--arg", "1"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("wkhost evaluate: NoSuchStandard: the sheet "), std::string::npos) << missing.err;
  EXPECT_NE(missing.err.find("NoSuchStandard.gvs does not exist"), std::string::npos) << missing.err;

  // Two values where the sheet declares three inputs: the message names edge, the first
  // declaration left unfed.
  const auto tooFew = runHost({"evaluate", "Childs\\Bolts.gvs", "--arg", "270", "--arg", "20"});
  EXPECT_EQ(tooFew.exitCode, 1);
  EXPECT_EQ(tooFew.out, "");
  EXPECT_EQ(tooFew.err, "wkhost evaluate: Childs\\Bolts.gvs: the sheet takes more values than the 2 given: none for edge\n");
}

TEST(EvaluateCommand, DiagnosticsShowMessageBoxesOnStderr) {
  wktest::TempDir dir;
  // A sheet in the text format whose one Calc equation, in A9, divides by zero.
  dir.write("Connection Standards/Broken.gvs",
            "wksheet 1\nsize 1 9\ncell A1 Input\ncell A2 \"Double a\"\ncell A4 Output\ncell A5 Variable\n"
            "cell A6 \"Double b\"\ncell A8 Calc\ncell A9 \"b = a / 0\"\nend\n");
  // --library points the run at the temporary folder, where Broken is found under Connection
  // Standards; the two values feed a and b.
  const std::vector<std::string> args = {"--library", dir.host().string(), "evaluate", "Broken", "--arg", "1", "--arg", "0"};
  // Without diagnostics the failed equation is still summed up in one line, with its own exit code.
  const auto quiet = runHost(args);
  // Exit code 3 means the sheet was evaluated but an equation failed, as distinct from 1 for a run
  // that could not evaluate and 2 for bad usage.
  EXPECT_EQ(quiet.exitCode, 3) << quiet.err;
  EXPECT_EQ(quiet.err, "wkhost evaluate: Broken: evaluated with failures: 1 equation failed (see --trace)\n");
  std::vector<std::string> loud = args;
  loud.insert(loud.begin() + 3, "--diagnostics");
  const auto r = runHost(loud);
  EXPECT_EQ(r.exitCode, 3) << r.err;
  EXPECT_EQ(r.out, quiet.out);
  // The failed output b keeps the 0 it was given, without the seven decimals of a computed value.
  EXPECT_EQ(r.out, "Input\tDouble\ta\t1\nOutput\tDouble\tb\t0\n");
  // The sheet is named as the host names it.
  EXPECT_EQ(r.err.rfind("[exclamation] Connection standard diagnostics: The following equation failed:\nb = a / 0\n"
                        "Spreadsheet : " + (dir.host() / "Connection Standards" / "Broken.gvs").string() + " (line: 9)\n",
                        0),
            0u)
      << r.err;
}

// A copy of the example library and drawing that a test may break.
class BrokenLibrary : public ::testing::Test {
 protected:
  // Copies the example library recursively, and the drawing, into this test's own temporary
  // folder, so deleting or rewriting files there leaves the examples whole.
  void SetUp() override {
    std::filesystem::copy("examples/library", dir_.host() / "lib", std::filesystem::copy_options::recursive);
    std::filesystem::copy_file("examples/drawing.json", drawing());
  }
  std::filesystem::path lib() const { return dir_.host() / "lib"; }
  std::filesystem::path drawing() const { return dir_.host() / "drawing.json"; }
  // Always evaluates the EndPlate standard on the copies; extra options follow the standard name
  // and the macro is passed as written, so other spellings of it can be tried.
  wktest::HostRun evaluate(std::vector<std::string> extra, const std::string& macro = "EndPlate") const {
    std::vector<std::string> args = {"--library", lib().string(), "evaluate", "--drawing", drawing().string(),
                                     "--macro", macro, "EndPlate"};
    args.insert(args.end(), extra.begin(), extra.end());
    return runHost(args);
  }
  wktest::TempDir dir_;
};

// Wrong dimensions must never be saved in silence: a missing data file fails two equations, the
// run says so whatever the diagnostics switch, and the drawing is kept unless the user accepts.
TEST_F(BrokenLibrary, MissingFilesAreSummedUpAndTheDrawingIsNotSaved) {
  std::filesystem::remove(lib() / "Connection Standards" / "Data" / "BoltData.txt");
  const std::string before = readFile(drawing());
  const auto refused = evaluate({"--save"});
  // Without --accept-failures the save is refused with exit code 3, and the unchanged bytes on
  // disk confirm it.
  EXPECT_EQ(refused.exitCode, 3);
  EXPECT_NE(refused.err.find("wkhost evaluate: EndPlate: evaluated with failures: 2 equations failed; data file "
                             "BoltData.txt not found; the drawing was not saved (--accept-failures saves it)"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(readFile(drawing()), before);

  const auto accepted = evaluate({"--save", "--accept-failures"});
  // Accepting the failures saves the drawing but keeps exit code 3.
  EXPECT_EQ(accepted.exitCode, 3);
  EXPECT_NE(accepted.err.find("; saved as asked"), std::string::npos) << accepted.err;
  EXPECT_NE(readFile(drawing()), before);
}

TEST_F(BrokenLibrary, AMappingThatGivesTheMacroNothingIsAFailure) {
  const auto map = lib() / "Connection Standards" / "EndPlate.map";
  const std::string mapPath = map.string();
  struct Case {
    const char* name;
    std::string content;  // empty: no file
    std::string problem;
  };
  // Two files with no line for EndPlate and one absent file; only the absent one gives the
  // not-found text.
  const Case cases[] = {
      {"random bytes", std::string("\x93\x01\xfe garbage\n\x7f\x02="), mapPath + " has no line for the macro EndPlate"},
      {"another macro's line", "Mapping version 1.0\nCleat=width\xc6\x92t\n", mapPath + " has no line for the macro EndPlate"},
      {"no file", "", mapPath + " not found"},
  };
  for (const Case& c : cases) {
    // Removed first so that the empty case has no file and no case sees the previous case's
    // content.
    std::filesystem::remove(map);
    if (!c.content.empty()) std::ofstream(map, std::ios::binary) << c.content;
    const auto r = evaluate({});
    // A mapping that gives the macro nothing fails the evaluation with exit code 3.
    EXPECT_EQ(r.exitCode, 3) << c.name << r.err;
    EXPECT_NE(r.err.find("mapping file " + c.problem), std::string::npos) << c.name << "\n" << r.err;
  }
}

// The macro is found ignoring case or by its handle; its mapping line is the one of its own name.
TEST_F(BrokenLibrary, TheMacroAsNamedByTheUserUsesItsOwnMappingLine) {
  const auto plain = evaluate({});
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  // The lower-case name and the handle must select the same macro and mapping line, so stdout
  // matches the plain run exactly.
  for (const char* asked : {"endplate", "#2A"}) {
    const auto r = evaluate({}, asked);
    EXPECT_EQ(r.exitCode, 0) << asked << r.err;
    EXPECT_EQ(r.out, plain.out) << asked;
  }
}

}  // namespace

namespace {

// Two saves of one drawing at the same time, each changing another macro: the second waits for
// the first, so both changes are in the file.
TEST(EvaluateCommand, ConcurrentSavesOfOneDrawingLoseNoUpdate) {
  wktest::TempDir dir;
  const auto drawing = dir.host() / "drawing.json";
  const std::vector<std::string> endPlate = {"evaluate", "--drawing", drawing.string(), "--macro", "EndPlate",
                                             "--gen", "gen_gap=20", "--save", "EndPlate"};
  const std::vector<std::string> basePlate = {"evaluate", "--drawing", drawing.string(), "--macro", "BasePlate",
                                              "--gen", "gen_overhang=80", "--save", "BasePlate"};
  // The drawing with both changes, made one after the other.
  std::filesystem::copy_file("examples/drawing.json", drawing);
  ASSERT_EQ(runHost(endPlate).exitCode, 0);
  ASSERT_EQ(runHost(basePlate).exitCode, 0);
  const std::string both = readFile(drawing);
  // The combined file must differ from the example, or the concurrent rounds could pass without
  // any save taking effect.
  ASSERT_NE(both, readFile("examples/drawing.json"));
  // Both processes start before either is waited for.
  auto start = [](std::vector<std::string> args) {
    // posix_spawn does not search PATH, so argv[0] is the host path given by WKHOST_PATH.
    args.insert(args.begin(), WKHOST_PATH);
    std::vector<char*> argv;
    // argv points into the lambda's own copy of args, which lives until posix_spawn returns, and
    // it ends with the null pointer that execve needs.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Each child's stdout is discarded, since the printed cells are not checked here; stderr is
    // inherited.
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    return rc == 0 ? pid : -1;
  };
  auto exitCode = [](pid_t pid) {
    int status = 0;
    // Gives the exit status only for a started, reaped child that ended normally; a spawn failure,
    // a wait error or a signal gives -1.
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  // Several rounds, since the two runs need not overlap in any single one; each round starts from
  // the unchanged example.
  for (int round = 0; round < 5; ++round) {
    std::filesystem::copy_file("examples/drawing.json", drawing, std::filesystem::copy_options::overwrite_existing);
    const pid_t first = start(endPlate);
    const pid_t second = start(basePlate);
    EXPECT_EQ(exitCode(first), 0);
    EXPECT_EQ(exitCode(second), 0);
    // Whichever process saves last, the file must equal the sequential result, so neither change
    // was lost.
    EXPECT_EQ(readFile(drawing), both) << "round " << round;
  }
}

}  // namespace

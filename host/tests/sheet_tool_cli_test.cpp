// wkhost and the sheet tool: print settings files, the registry defaults, the settings a sheet
// carries, and the tool window driven by a script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/tests/run_host.h"
#include "platform/win/tests/temp_dir.h"

namespace {

// Substring test used by the checks below; an empty part is found in any string.
bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// "defaultFont¤4¤Arial¤marginTop¤2¤20¤varNames0¤4¤Title¤varValues0¤4¤Hall 7¤" in Windows-1252.
const std::string kBillGvd = "defaultFont\xA4" "4\xA4" "Arial\xA4" "marginTop\xA4" "2\xA4" "20\xA4"
                             "varNames0\xA4" "4\xA4" "Title\xA4" "varValues0\xA4" "4\xA4" "Hall 7\xA4";

// What print-settings prints for kBillGvd. The file carries only defaultFont, marginTop and one
// variable, which appear as defaultFont=Arial, marginTop=20 and "var Title=Hall 7"; every other
// line is printed although the file gives no value for it.
constexpr const char* kBillSettings =
    "headerFile=\nfooterFile=\ndefaultFont=Arial\ndefaultTextHeight=13\nmarginLeft=9\nmarginRight=5\n"
    "marginTop=20\nmarginBottom=5\nsmartPrint=1\ncolors=1\ncolHeader=1\nrowHeader=1\ncellSeperators=1\n"
    "border=1\nvar Title=Hall 7\n";

// Each test gets a fresh TempDir, so files written by one test never reach another.
class HostSheetTool : public ::testing::Test {
 protected:
  // Turns a name under the temp folder's host side into a plain string for the command line.
  std::string path(const std::string& name) const { return (dir_.host() / name).string(); }
  wktest::TempDir dir_;
};

// Three cases of print-settings: a NAME found in the --product folder, a NAME with no file there,
// and a wrong argument list.
TEST_F(HostSheetTool, PrintSettingsShowsAFileOrSaysItUsesDefaults) {
  dir_.write("print/Bill.gvd", kBillGvd);
  const auto r = wktest::runHost({"print-settings", "Bill", "--product", path("print")});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, kBillSettings);

  // A missing file still prints a full set of settings (with the Tahoma default font), but exits 1
  // and names the file on stderr.
  const auto missing = wktest::runHost({"print-settings", "Nope", "--product", path("print")});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(contains(missing.out, "defaultFont=Tahoma\n")) << missing.out;
  EXPECT_TRUE(contains(missing.err, "Nope.gvd: not found: defaults")) << missing.err;

  // Neither a NAME nor --registry, and both together, get the same usage line with exit code 2.
  for (const auto& args : {std::vector<std::string>{"print-settings"},
                           std::vector<std::string>{"print-settings", "Bill", "--registry"}}) {
    const auto bad = wktest::runHost(args);
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.err, "wkhost: print-settings takes a NAME or --registry\n");
  }
}

// Points XDG_CONFIG_HOME at the test's config folder, so the host reads the registry store written
// at wk/registry.txt below it.
TEST_F(HostSheetTool, TheRegistryDefaultsComeFromTheStoreAndANumberIsNoText) {
  dir_.write("config/wk/registry.txt",
             "WK registry 1\n[HKEY_LOCAL_MACHINE\\Software\\Gravlon\\Spreadsheet Editor v1.0]\n"
             "sz Language=NL\ndword Default Settings=3\n");
  // The previous value is saved so the environment can be restored at the end of the test.
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old != nullptr ? old : "";
  ::setenv("XDG_CONFIG_HOME", path("config").c_str(), 1);
  const auto r = wktest::runHost({"print-settings", "--registry"});
  EXPECT_EQ(r.exitCode, 1);
  // A dword value under a text key prints an empty value and makes the exit code 1.
  EXPECT_EQ(r.out, "Language=NL\nDefault Settings=\n");

  dir_.write("config/wk/registry.txt",
             "WK registry 1\n[HKEY_LOCAL_MACHINE\\Software\\Gravlon\\Spreadsheet Editor v1.0]\n"
             "sz Language=NL\nsz Default Settings=Standard\n");
  const auto ok = wktest::runHost({"print-settings", "--registry"});
  EXPECT_EQ(ok.exitCode, 0) << ok.err;
  EXPECT_EQ(ok.out, "Language=NL\nDefault Settings=Standard\n");
  // Only EXPECT checks run before this point, so a failed check cannot skip the restore.
  if (old != nullptr) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
}

// The record names the library settings "Bill" and the file to save. The script types two cells in
// dialog 248, right-clicks the first and picks "Delete row".
TEST_F(HostSheetTool, TheToolWindowFillsANewSheetWhoseFileCarriesItsSettings) {
  dir_.write("lib/Bill.gvd", kBillGvd);
  dir_.write("record.json", "{\"settings\": \"Bill\", \"saveAs\": \"" + path("out.gvs") + "\"}");
  dir_.write("script.txt",
             "dialog 248\n"
             "  cell 1196 1 1 type \"IPE 200\\n\"\n"
             "  cell 1196 1 2 type \"HEA 100\\n\"\n"
             "  cell 1196 1 1 rightclick\n"
             "  click 1\n"
             "popup \"Delete row\"\n");
  const auto r = wktest::runHost({"--library", path("lib"), "dialog", "sheet-tool", "--record", path("record.json"),
                                  "--script", path("script.txt")});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(contains(r.out, "\"result\": true")) << r.out;
  // After the delete, the first row in the printed result starts with "HEA 100", not "IPE 200".
  EXPECT_TRUE(contains(r.out, "[\n        \"HEA 100\",")) << r.out;

  const auto cells = wktest::runHost({"sheet", path("out.gvs")});
  EXPECT_EQ(cells.exitCode, 0) << cells.err;
  EXPECT_EQ(cells.out, "A1\tHEA 100\tHEA 100\n");
  // The saved sheet gives back exactly the settings of lib/Bill.gvd, so the settings named in the
  // record were copied into the new file.
  const auto settings = wktest::runHost({"sheet", path("out.gvs"), "--settings"});
  EXPECT_EQ(settings.exitCode, 0) << settings.err;
  EXPECT_EQ(settings.out, kBillSettings);
}

// A record naming a file that does not exist makes the tool report false but still exit 0.
TEST_F(HostSheetTool, AToolWindowOnAMissingFileIsRefused) {
  dir_.write("record.json", "{\"file\": \"" + path("missing.gvs") + "\"}");
  const auto r = wktest::runHost({"dialog", "sheet-tool", "--record", path("record.json")});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(contains(r.out, "\"result\": false")) << r.out;
  EXPECT_EQ(r.err, "") << "no window was shown";
}

}  // namespace

// What the launcher decides from its folder and settings, and the command it composes.
#include "launcher/decision.h"

#include <gtest/gtest.h>

#include "platform/win/tests/temp_dir.h"
#include "platform/win/text.h"

namespace {

using launcher::Config;
using launcher::Decision;

// normaliseFolder turns every '/' into '\' and appends one '\' unless the path already ends in
// one. An empty path stays empty instead of becoming a lone separator, and trailing blanks stay in
// front of the added separator.
TEST(NormaliseFolder, ForwardSlashesBecomeBackslashesAndOneEndsThePath) {
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"/opt/acad/", L"\\opt\\acad\\"},
      {L"/opt/lib", L"\\opt\\lib\\"},
      {L"c:\\acad", L"c:\\acad\\"},
      {L"c:\\acad\\", L"c:\\acad\\"},
      {L"c:/a\\b/", L"c:\\a\\b\\"},
      {L"", L""},
      {L"lib  ", L"lib  \\"},
  };
  // toUtf8 only makes the failing input readable in the message.
  for (const auto& [in, out] : cases) EXPECT_EQ(launcher::normaliseFolder(in), out) << win::toUtf8(in);
}

TEST(RootFolderOf, TheFirstSeparatorOrTheLastPairOfThem) {
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"c:\\Program Files\\ACAD 2000\\", L"c:\\"},
      {L"\\opt\\acad\\", L"\\"},
      {L"\\\\server\\share\\acad\\", L"\\\\"},
      {L"c:\\a\\\\b\\", L"c:\\a\\\\"},
      {L"acad", L"acad"},  // no separator at all: the folder itself
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(launcher::rootFolderOf(in), out) << win::toUtf8(in);
}

// A program folder "prog\" and an AutoCAD folder "AutoCAD\" holding acad.exe, side by side.
class DecideTest : public ::testing::Test {
 protected:
  // Every test starts with the loader module present and an acad.exe to find, so a launch fails
  // only through what the test itself changes.
  void SetUp() override {
    dir_.write("prog/HdLoader.arx", "");
    dir_.write("AutoCAD/acad.exe", "");
  }
  std::wstring program() const { return dir_.win(L"prog\\"); }
  // The AutoCAD folder in host form with a forward slash at the end, as a settings file may hold
  // it; decide has to normalise it before use.
  std::wstring acad() const { return win::fromUtf8((dir_.host() / "AutoCAD").string()) + L"/"; }
  // found is set, so these settings read as if they came from an existing hdv6.cfg. The fields
  // follow Config's order: found, library, AutoCAD folder, work language.
  Config settings(std::wstring library, std::wstring acad, std::wstring language = L"") const {
    return Config{true, std::move(library), std::move(acad), std::move(language)};
  }
  wktest::TempDir dir_;
};

// The library folder is never created here, so a non-empty library value is enough to launch,
// while acad.exe has to exist on disk.
TEST_F(DecideTest, LaunchesWithNormalisedFoldersWhenLibraryAndAcadExeAreThere) {
  const Decision d = launcher::decide(program(), settings(L"/data/lib", acad()));
  EXPECT_TRUE(d.launch);
  EXPECT_FALSE(d.libraryMissing || d.acadMissing);
  EXPECT_EQ(d.library, L"\\data\\lib\\");
  EXPECT_EQ(d.acad, launcher::normaliseFolder(acad()));
  EXPECT_EQ(d.acad.back(), L'\\');
  // With no work language in the settings, the decision falls back to EN.
  EXPECT_EQ(d.workLanguage, L"EN");
  // No marker in the program folder means generation 2, which needs the loader module SetUp wrote.
  EXPECT_EQ(d.generation, 2);
  EXPECT_EQ(d.requiredModule, L"HdLoader.arx");
  EXPECT_TRUE(d.moduleFound);
  EXPECT_FALSE(d.viewer);
}

// The AutoCAD folder counts as missing when its value lacks the final separator or ends in a
// blank, even though normaliseFolder would end both in a backslash. An empty library counts as
// missing too. In viewer mode each missing setting is still reported, though only the AutoCAD
// folder stops the launch there.
TEST_F(DecideTest, SaysWhichSettingsAreMissing) {
  // The same folder minus its trailing '/'.
  std::wstring noSeparator = acad();
  noSeparator.pop_back();
  struct Case {
    const char* what;
    Config config;
    bool viewer;
    bool library, acad;  // missing
  };
  const Case cases[] = {
      {"no settings file", Config{}, false, true, true},
      {"no settings file in viewer mode", Config{}, true, true, true},
      {"empty library", settings(L"", acad()), false, true, false},
      {"no acad.exe", settings(L"lib", dir_.win(L"prog\\")), false, false, true},
      {"the folder without its separator", settings(L"lib", noSeparator), false, false, true},
      {"a trailing blank", settings(L"lib", acad() + L" "), false, false, true},
      {"an empty AutoCAD folder", settings(L"lib", L""), false, false, true},
      {"both", settings(L"", L"/nowhere/"), false, true, true},
      {"viewer mode: the library is not needed to launch, but still named", settings(L"", L"/nowhere/"), true, true,
       true},
  };
  for (const Case& c : cases) {
    // The viewer marker is written only for viewer cases and removed after each case, so it never
    // leaks into the next one.
    if (c.viewer) dir_.write("prog/viewer.cfg", "");
    const Decision d = launcher::decide(program(), c.config);
    EXPECT_FALSE(d.launch) << c.what;
    EXPECT_EQ(d.libraryMissing, c.library) << c.what;
    EXPECT_EQ(d.acadMissing, c.acad) << c.what;
    std::filesystem::remove(dir_.host() / "prog/viewer.cfg");
  }
}

// The marker's name is matched without case. In viewer mode an empty library no longer blocks the
// launch, the library stays empty, and the label becomes "viewer" whatever the language.
TEST_F(DecideTest, ViewerModeLaunchesWithoutALibrary) {
  dir_.write("prog/Viewer.CFG", "");
  const Decision d = launcher::decide(program(), settings(L"", acad(), L"NL"));
  EXPECT_TRUE(d.viewer);
  EXPECT_TRUE(d.launch);
  EXPECT_EQ(d.library, L"");
  EXPECT_EQ(launcher::versionLabel(d), L"viewer");
}

// Marker files or folders in the program folder choose the generation, with names compared without
// case. Acad2000 gives 0 and needs hdcore.arx, Acad2004 gives 1, and anything else gives 2;
// generations 1 and 2 need HdLoader.arx. With both markers present, Acad2000 decides.
TEST_F(DecideTest, MarkersChooseTheGenerationAndTheModuleItNeeds) {
  struct Case {
    const char* what;
    std::vector<std::string> markers;  // folders end in "/"
    int generation;
    std::wstring module;
  };
  const Case cases[] = {
      {"none", {}, 2, L"HdLoader.arx"},
      {"Acad2007 changes nothing", {"Acad2007"}, 2, L"HdLoader.arx"},
      {"Acad2004", {"Acad2004"}, 1, L"HdLoader.arx"},
      {"Acad2000 as a folder", {"Acad2000/"}, 0, L"hdcore.arx"},
      {"Acad2000 wins over Acad2004", {"acad2004", "ACAD2000"}, 0, L"hdcore.arx"},
  };
  for (const Case& c : cases) {
    // Each case gets its own program folder and empty settings, because the generation comes from
    // the folder alone.
    wktest::TempDir folder;
    for (const std::string& m : c.markers) {
      // A trailing '/' makes the marker a folder, showing that a folder counts as well as a file.
      if (m.back() == '/')
        std::filesystem::create_directories(folder.host() / m);
      else
        folder.write(m, "");
    }
    const Decision d = launcher::decide(folder.win(), Config{});
    EXPECT_EQ(d.generation, c.generation) << c.what;
    EXPECT_EQ(d.requiredModule, c.module) << c.what;
    // The module is looked for in the program folder: absent at first, then written and found by a
    // second decide.
    EXPECT_FALSE(d.moduleFound) << c.what;
    folder.write(win::toUtf8(c.module), "");
    EXPECT_TRUE(launcher::decide(folder.win(), Config{}).moduleFound) << c.what;
  }
}

// The Dutch label needs the language to be exactly NL; lower case or a trailing blank gives the
// English label.
TEST(VersionLabel, DutchOnlyForExactlyNL) {
  const std::pair<std::wstring, std::wstring> cases[] = {{L"NL", L"versie 1.3"},
                                                         {L"FR", L"version 1.3"},
                                                         {L"EN", L"version 1.3"},
                                                         {L"nl", L"version 1.3"},
                                                         {L"NL ", L"version 1.3"}};
  for (const auto& [language, label] : cases) {
    // A default Decision with only the language set is enough for the label.
    Decision d;
    d.workLanguage = language;
    EXPECT_EQ(launcher::versionLabel(d), label) << win::toUtf8(language);
  }
}

TEST(ComposeCommand, TheLoaderFormAndTheSupportPathForm) {
  Decision d;
  d.acad = L"c:\\Program Files\\ACAD\\";
  d.generation = 1;
  const launcher::Command later = launcher::composeCommand(L"c:\\hd\\", d);
  EXPECT_EQ(later.program, L"c:\\Program Files\\ACAD\\acad.exe");
  EXPECT_EQ(later.parameters, L"/ld \"c:\\hd\\HdLoader.arx\" /nologo");
  EXPECT_EQ(later.directory, L"c:\\hd\\");

  // The program folder keeps its trailing backslash, so the path holds c:\hd\; followed by
  // c:\hd\icons.
  d.generation = 0;
  const launcher::Command first = launcher::composeCommand(L"c:\\hd\\", d);
  EXPECT_EQ(first.program, L"c:\\Program Files\\ACAD\\acad.exe");
  EXPECT_EQ(first.parameters,
            L"/s \"c:\\Program Files\\ACAD\\support;c:\\Program Files\\ACAD\\express;c:\\Program Files\\ACAD\\fonts;"
            L"c:\\Program Files\\ACAD\\help;c:\\hd\\;c:\\hd\\icons\" /nologo");
  EXPECT_EQ(first.directory, L"c:\\");
}

// Each missing setting adds one indented line, the library before AutoCAD, and a blank line
// precedes the closing sentence.
TEST(WrongSettingsText, ListsWhatIsMissing) {
  Decision d;
  d.libraryMissing = d.acadMissing = true;
  EXPECT_EQ(launcher::wrongSettingsText(d),
            L"The following setting(s) are incorrect:\n\n      - location of the Gravlon Library\n"
            L"      - location of AutoCAD\n\nPlease correct it in the dialog box that follows.");
  // With only AutoCAD missing, its line alone remains.
  d.libraryMissing = false;
  EXPECT_EQ(
      launcher::wrongSettingsText(d),
      L"The following setting(s) are incorrect:\n\n      - location of AutoCAD\n\nPlease correct it in the dialog "
      L"box that follows.");
}

}  // namespace

/*
 * Checks how Windows-style paths map to host paths and back. toHost matches each existing
 * component ignoring case and keeps the rest as written. Drive letters map to configured roots,
 * and hostPathsInText rewrites drive paths inside free text. A few string helpers split and join
 * paths without touching the disk.
 */
#include "platform/win/path.h"

#include <gtest/gtest.h>

#include "platform/win/tests/temp_dir.h"
#include "platform/win/text.h"

namespace {

class PathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.write("Lib/Connection Standards/Base.gvs", "x");
    dir_.write("Lib/prof/HEA.pr", "y");
  }
  // Drive roots are global, so they are reset after each test.
  void TearDown() override { win::resetDriveRoots(); }
  wktest::TempDir dir_;
};

TEST_F(PathTest, ExistingComponentsAreFoundIgnoringCaseWithEitherSeparator) {
  const auto root = dir_.host();
  struct Case {
    std::wstring relative;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {L"lib\\connection standards\\BASE.GVS", root / "Lib/Connection Standards/Base.gvs"},
      {L"LIB/Prof/hea.pr", root / "Lib/prof/HEA.pr"},
      {L"lib\\prof\\", root / "Lib/prof/"},
      // From the first missing component on, names stay as written.
      {L"lib\\New Folder\\File.TXT", root / "Lib/New Folder/File.TXT"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(win::toHost(dir_.win(c.relative)), c.expected) << win::toUtf8(c.relative);
  }
}

TEST_F(PathTest, DriveLettersMapToConfiguredRoots) {
  win::setDriveRoot(L'Q', dir_.host());
  EXPECT_EQ(win::toHost(L"q:\\LIB\\PROF\\hea.pr"), dir_.host() / "Lib/prof/HEA.pr");
  EXPECT_EQ(win::toHost(L"Q:/lib/"), dir_.host() / "Lib/");
  // fromHost writes the drive letter in lowercase, although the root was set with 'Q'.
  EXPECT_EQ(win::fromHost(dir_.host() / "Lib"), L"q:\\Lib");
  win::resetDriveRoots();
  // With no roots configured, c: maps to the host root.
  EXPECT_EQ(win::toHost(L"c:\\"), std::filesystem::path("/"));
  EXPECT_EQ(win::fromHost("/usr/lib"), L"c:\\usr\\lib");
}

TEST_F(PathTest, CaseClashTakesFirstInNameOrder) {
  dir_.write("clash/DATA.txt", "upper");
  dir_.write("clash/data.txt", "lower");
  // Both entries match when case is ignored; in byte order "DATA.txt" sorts first, so it is taken.
  EXPECT_EQ(win::toHost(dir_.win(L"clash\\Data.TXT")).filename(), "DATA.txt");
  // An exact match wins over the order.
  EXPECT_EQ(win::toHost(dir_.win(L"clash\\data.txt")).filename(), "data.txt");
}

TEST(PathStrings, FolderFileAndJoin) {
  EXPECT_EQ(win::folderOf(L"c:\\a\\b.txt"), L"c:\\a\\");
  EXPECT_EQ(win::folderOf(L"c:/a/b.txt"), L"c:/a/");
  EXPECT_EQ(win::folderOf(L"b.txt"), L"");
  EXPECT_EQ(win::fileNameOf(L"c:\\a\\b.txt"), L"b.txt");
  // A name right after the drive colon counts as the file name.
  EXPECT_EQ(win::fileNameOf(L"c:b.txt"), L"b.txt");
  EXPECT_EQ(win::joinPath(L"c:\\a\\", L"b"), L"c:\\a\\b");
  // joinPath leaves a single separator when either side already brings one.
  EXPECT_EQ(win::joinPath(L"c:\\a", L"\\b"), L"c:\\a\\b");
  EXPECT_EQ(win::withTrailingSeparator(L"c:\\a"), L"c:\\a\\");
  // An existing trailing '/' is kept as it is, and an empty path stays empty.
  EXPECT_EQ(win::withTrailingSeparator(L"c:\\a/"), L"c:\\a/");
  EXPECT_EQ(win::withTrailingSeparator(L""), L"");
}

}  // namespace

// Messages for a person name files as the host names them, wherever they stand in the text.
TEST_F(PathTest, DriveLetterPathsInATextShowInHostForm) {
  // The letter may be given in either case; this root also serves "Q:" in the text.
  win::setDriveRoot(L'q', "/srv/q");
  struct Case {
    const wchar_t* text;
    const wchar_t* want;
  };
  const Case cases[] = {
      {L"Spreadsheet : c:\\tmp\\a b\\x.gvs (line: 24)", L"Spreadsheet : /tmp/a b/x.gvs (line: 24)"},
      {L"\"C:\\one\\two.txt\" and c:/three", L"\"/one/two.txt\" and /three"},
      {L"first c:\\a\nsecond Q:\\b\\c", L"first /a\nsecond /srv/q/b/c"},
      {L"abc:\\x is no path; 12:\\ neither", L"abc:\\x is no path; 12:\\ neither"},
      {L"no path at all", L"no path at all"},
  };
  for (const Case& c : cases) EXPECT_EQ(win::hostPathsInText(c.text), c.want) << win::toUtf8(c.text);
}

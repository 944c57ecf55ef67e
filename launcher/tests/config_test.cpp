// Reading the launcher's configuration files: lines as a Windows text read gives them, keys by
// their prefix, the work language from the defaults file.
#include "launcher/config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/win/tests/temp_dir.h"
#include "platform/win/text.h"

namespace {

using launcher::Config;
using Lines = std::vector<std::wstring>;

// configLines splits raw file bytes into wide lines. LF ends a line, and one CR just before it is
// dropped, so "a\r\r\n" keeps one CR. A CR anywhere else stays as text, and empty lines vanish. A
// NUL cuts its line short up to the next LF. Valid UTF-8 is decoded as UTF-8; otherwise each byte
// goes through Windows-1252, where 0x80 becomes U+20AC.
TEST(ConfigLines, EndAtLfOrCrLfSkipEmptyOnesAndKeepEverythingElse) {
  // Each case carries its own label in what, which the loop streams into a failing expectation so
  // the broken case can be told apart.
  struct Case {
    const char* what;
    std::string bytes;
    Lines expected;
  };
  const Case cases[] = {
      {"LF", "a=1\nb=2\n", {L"a=1", L"b=2"}},
      {"CR LF, as written on the desktop", "a=1\r\nb=2\r\n", {L"a=1", L"b=2"}},
      {"no line end at the end", "a=1\r\nb=2", {L"a=1", L"b=2"}},
      {"empty lines", "\n\r\na\n\n", {L"a"}},
      {"a lone CR is text", "a\rb\n", {L"a\rb"}},
      {"CR CR LF: one CR goes with the LF", "a\r\r\nb\n", {L"a\r", L"b"}},
      {"blanks are kept", "  a = 1  \r\n", {L"  a = 1  "}},
      {"NUL ends the line", std::string("ab\0cd\nef", 8), {L"ab", L"ef"}},
      {"UTF-8 when valid", "lib=/home/j\xC3\xB6rg\n", {L"lib=/home/j\u00F6rg"}},
      {"else Windows-1252", "lib=c:\\J\xF6rg\\\x80\n", {L"lib=c:\\J\u00F6rg\\\u20AC"}},
      {"nothing", "", {}},
  };
  // The whole vector is compared, so an extra or a missing line fails as surely as a wrong
  // character does.
  for (const Case& c : cases) EXPECT_EQ(launcher::configLines(c.bytes), c.expected) << c.what;
}

// A line keeps its first kLongestLine characters. Everything after them, up to the line end, is
// thrown away rather than read as a line of its own.
TEST(ConfigLines, ALongLineIsCutAfter1023CharactersAndItsRestDropped) {
  // Exactly kLongestLine characters, so the key text starts at the very first character that gets
  // cut.
  const std::string head(launcher::kLongestLine, 'x');
  // The rest would match a key if it were read as a line of its own.
  const Lines lines = launcher::configLines(head + "acaddir=/wrong/\r\nnext\r\n");
  // ASSERT rather than EXPECT, because lines[1] is read below and would be out of range with fewer
  // lines.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::wstring(launcher::kLongestLine, L'x'));
  EXPECT_EQ(lines[1], L"next");
  // parseSettings reads through the same cut, so a key hidden past the limit leaves acad empty.
  EXPECT_EQ(launcher::parseSettings(head + "acaddir=/wrong/\n").acad, L"");
  // A key's value is cut with its line.
  const Config long_ = launcher::parseSettings("hdlib=" + std::string(2000, 'L') + "\n");
  // Of the kLongestLine characters kept, six are "hdlib=", so the value holds kLongestLine - 6 of
  // the 2000 L's; with 1023 that is 1017.
  EXPECT_EQ(long_.library, std::wstring(launcher::kLongestLine - 6, L'L'));
}

// A key matches only at the start of a line, in any case, and only when '=' follows it directly.
// The value is everything after that first '=', blanks and later '=' signs included. Each matching
// line overwrites the field, so "hdlib=first", "hdlib=second", "hdlib=" ends with an empty
// library.
TEST(ParseSettings, KeysMatchByPrefixIgnoringCaseAndTheLastLineWins) {
  struct Case {
    const char* what;
    std::string bytes;
    std::wstring library, acad, language;
  };
  const Case cases[] = {
      {"the three keys", "hdlib=c:\\lib\\\nacaddir=c:\\acad\\\nworkLanguage=NL\n", L"c:\\lib\\", L"c:\\acad\\", L"NL"},
      {"case is ignored", "HDLIB=a\nAcadDir=b\nWORKLANGUAGE=FR\n", L"a", L"b", L"FR"},
      {"a blank before = belongs to no key", "hdlib =a\nacaddir= b\n", L"", L" b", L""},
      {"values keep their blanks", "hdlib=  lib  \r\n", L"  lib  ", L"", L""},
      {"a later line overwrites", "hdlib=first\nhdlib=second\nhdlib=\n", L"", L"", L""},
      {"only at the start of a line", "x hdlib=a\n#acaddir=b\n", L"", L"", L""},
      {"an = in the value stays", "acaddir=a=b\n", L"", L"a=b", L""},
      {"binary garbage", std::string("\x00\xFF\xFE\x01hdlib\x00=x\n", 13), L"", L"", L""},
  };
  // Each case gets a fresh Config, and the three fields are checked one by one so a failure names
  // the field as well as the case.
  for (const Case& c : cases) {
    const Config config = launcher::parseSettings(c.bytes);
    EXPECT_EQ(config.library, c.library) << c.what;
    EXPECT_EQ(config.acad, c.acad) << c.what;
    EXPECT_EQ(config.workLanguage, c.language) << c.what;
  }
}

// The defaults file uses another form: the key must be followed by exactly " = ", with case
// ignored. In the second call only the first line has that form, so NL survives the later FR and
// DE lines. An empty value after " = " gives an empty result.
TEST(ParseDefaultLanguage, TheLastWorkLanguageLineWins) {
  EXPECT_EQ(launcher::parseDefaultLanguage("worklanguage = NL\nWorkLanguage = DE\r\n"), L"DE");
  EXPECT_EQ(launcher::parseDefaultLanguage("worklanguage = NL\nworklanguage=FR\nworklanguage =DE\n"), L"NL");
  EXPECT_EQ(launcher::parseDefaultLanguage("other = NL\n"), L"");
  EXPECT_EQ(launcher::parseDefaultLanguage("worklanguage = \n"), L"");
}

// readConfig looks for hdv6.cfg and defset.dat in the given folder, comparing names without case.
// When hdv6.cfg is absent, found is false and no language is taken, even if defset.dat holds one.
// The defaults file supplies the work language only when the settings give none or an empty one.
TEST(ReadConfig, ReadsTheProgramFolderAndTheDefaultsOnlyWhenNeeded) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    bool found;
    std::wstring library, language;
  };
  const Case cases[] = {
      {"no settings file", {{"defset.dat", "worklanguage = NL\n"}}, false, L"", L""},
      {"the settings give the language",
       {{"hdv6.cfg", "hdlib=L\nworkLanguage=FR\n"}, {"defset.dat", "worklanguage = NL\n"}},
       true,
       L"L",
       L"FR"},
      {"the defaults give it",
       {{"hdv6.cfg", "hdlib=L\r\n"}, {"defset.dat", "worklanguage = NL\r\n"}},
       true,
       L"L",
       L"NL"},
      {"an empty one counts as none",
       {{"hdv6.cfg", "workLanguage=\n"}, {"defset.dat", "worklanguage = NL\n"}},
       true,
       L"",
       L"NL"},
      {"neither gives it", {{"hdv6.cfg", "hdlib=L\n"}}, true, L"L", L""},
      {"file names ignore case", {{"HDV6.CFG", "hdlib=L\n"}, {"DefSet.dat", "worklanguage = NL\n"}}, true, L"L", L"NL"},
  };
  for (const Case& c : cases) {
    // A new temporary folder per case, so no file from an earlier case is seen.
    wktest::TempDir dir;
    for (const auto& [name, bytes] : c.files) dir.write(name, bytes);
    // The folder is passed in its Windows form, the form the launcher uses for its own program
    // folder.
    const Config config = launcher::readConfig(dir.win());
    EXPECT_EQ(config.found, c.found) << c.what;
    EXPECT_EQ(config.library, c.library) << c.what;
    EXPECT_EQ(config.workLanguage, c.language) << c.what;
  }
}

// A folder named like the settings file and a file without read permission must both leave found
// false instead of failing.
TEST(ReadConfig, AnUnreadableSettingsFileCountsAsAbsent) {
  wktest::TempDir dir;
  std::filesystem::create_directories(dir.host() / "hdv6.cfg");  // a folder of that name
  EXPECT_FALSE(launcher::readConfig(dir.win()).found);
  if (::geteuid() != 0) {  // root reads any file
    wktest::TempDir locked;
    locked.write("hdv6.cfg", "hdlib=L\n");
    std::filesystem::permissions(locked.host() / "hdv6.cfg", std::filesystem::perms::none);
    EXPECT_FALSE(launcher::readConfig(locked.win()).found);
  }
}

}  // namespace

/*
 * Tests how dialog and macro texts are looked up by language and how language files are parsed.
 * The fixture points the global settings' library folder at a temporary folder and writes three
 * files into its Languages folder: English, Dutch and a malformed German one. It then reloads the
 * texts so lookups use those files. TearDown restores the settings and reloads again, so later
 * tests see the texts of the restored library folder. The plain tests check the built-in English
 * table, the parser's error messages and the library-folder settings.
 */
#include <gtest/gtest.h>

#include "platform/hdcore/tests/printers.h"

#include "platform/hdcore/english_texts.h"
#include "platform/hdcore/language_texts.h"
#include "platform/hdcore/settings.h"
#include "platform/win/tests/temp_dir.h"

namespace {

class Languages : public ::testing::Test {
 protected:
  void SetUp() override {
    // The global settings are copied here and restored in TearDown, because setLibDir and
    // workLanguage change them.
    saved_ = gSettings;
    dir_.write("Languages/EN.txt", "WK language 1\n[dialog]\n1=OK from file\n[strings]\n5=five\n");
    dir_.write("Languages/NL.txt",
               "WK language 1\n# Dutch\n[dialog]\n1=Goed\n3=Twee\\nregels\n[macro Prof]\nHeight=Hoogte\n"
               "[macro]\nEndPlate=Kopplaat\n");
    // "not a key" makes the German file fail to parse, so none of its texts load.
    dir_.write("Languages/DE.txt", "WK language 1\n[dialog]\nnot a key\n");  // malformed: ignored
    gSettings.setLibDir(Hd_String(dir_.win()));
    // Texts are read when reloaded, so this must follow setLibDir.
    hd::reloadLanguageTexts();
  }
  void TearDown() override {
    gSettings = saved_;
    // Reloaded after restoring, so the cached texts match the restored library folder again.
    hd::reloadLanguageTexts();
  }
  Hd_Settings saved_;
  wktest::TempDir dir_;
};

TEST_F(Languages, LookupFallsBackThroughEnglishToThePlaceholder) {
  gSettings.workLanguage = L"NL";
  EXPECT_EQ(dialString(1), L"Goed");
  // The file's "\\n" escape becomes a real line break.
  EXPECT_EQ(dialString(3), L"Twee\nregels");
  // Key 2 is in neither file, so the built-in English text is used.
  EXPECT_EQ(dialString(2), L"Cancel");   // built-in English
  EXPECT_EQ(string(5), L"five");          // English file
  // A number known nowhere shows as "#" followed by the number.
  EXPECT_EQ(dialString(987654), L"#987654");
  EXPECT_EQ(dialString(695), L"*varies*");
  gSettings.workLanguage = L"DE";
  EXPECT_EQ(dialString(1), L"OK from file");  // the malformed German file is not used
}

TEST_F(Languages, AllLanguagesAndMacroNames) {
  gSettings.workLanguage = L"NL";
  // Five languages are listed although only three files exist.
  EXPECT_EQ(gMacroLangs.GetAllLanguages(), (Hd_StringArray{L"English", L"Dutch", L"German", L"French", L"Korean"}));
  EXPECT_EQ(gMacroLangs.GetNrLanguages(), 5);
  EXPECT_EQ(gMacroLangs.GetCurLanguage(), L"Dutch");
  // The language name is matched regardless of case.
  EXPECT_EQ(gMacroLangs.GetLanguageCode(L"dutch"), L"NL");
  // German's file is malformed: its texts fall back to English, not to the working language.
  EXPECT_EQ(dialStringAllLangs(1),
            (Hd_StringArray{L"OK from file", L"Goed", L"OK from file", L"OK from file", L"OK from file"}));
  // Section names and keys are matched regardless of case. Width has no entry, so the key comes
  // back as it was given.
  EXPECT_EQ(gMacroLangs.GetString(L"prof", L"HEIGHT"), L"Hoogte");
  EXPECT_EQ(gMacroLangs.GetString(L"Prof", L"Width"), L"Width");
  EXPECT_EQ(gMacroLangs.GetString(L"", L"endplate"), L"Kopplaat") << "[macro] is the section without a name";
  // EndPlate is only in the unnamed [macro] section, and a lookup in [macro Prof] does not fall
  // back to it.
  EXPECT_EQ(gMacroLangs.GetString(L"Prof", L"EndPlate"), L"EndPlate");
}

// Every dialog family adds its own block of English texts; two blocks must never claim a number.
TEST(BuiltinEnglish, NoNumberIsDefinedTwice) {
  // An empty list means no two blocks of built-in English define the same number.
  EXPECT_EQ(hd::englishTextClashes(), std::vector<std::wstring>{});
  EXPECT_EQ(hd::builtinEnglish().dialog.at(1), L"OK");
}

TEST(LanguageFile, ParserReportsTheLine) {
  struct Case {
    const wchar_t* text;
    const wchar_t* error;
  };
  const Case cases[] = {
      {L"", L"line 0: empty file"},
      {L"WK language 9\n", L"line 1: the first line must be \"WK language 1\""},
      {L"WK language 1\n1=x\n", L"line 2: text outside a section"},
      {L"WK language 1\n[dialog]\n\nx=1\n", L"line 4: the key must be a number"},
      {L"WK language 1\n[dialog]\n1=a\\z\n", L"line 3: bad escape in the text"},
      {L"WK language 1\n[other]\n", L"line 2: unknown section \"other\""},
  };
  for (const auto& c : cases) {
    hd::LanguageTable t;
    // A preset entry shows that a failed parse leaves the table as it was.
    t.dialog[7] = L"kept";
    std::wstring error;
    EXPECT_FALSE(hd::parseLanguageFile(c.text, t, error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(t.dialog.at(7), L"kept");
  }
}

TEST(Settings, LibDirEndsInBackslashAndHdDirDefaultsToIt) {
  const Hd_Settings saved = gSettings;
  gSettings.setLibDir(L"c:\\lib");
  // setLibDir appends the closing backslash.
  EXPECT_EQ(gSettings.libDir, L"c:\\lib\\");
  // With no product folder set, hdDir is the library folder.
  EXPECT_EQ(gSettings.hdDir(), L"c:\\lib\\");
  gSettings.setHdDir(L"c:\\product");
  EXPECT_EQ(gSettings.hdDir(), L"c:\\product\\");
  EXPECT_FALSE(gSettings.current.sheetDiagnostics);
  // The global settings are restored by hand, because this plain test has no TearDown.
  gSettings = saved;
}

}  // namespace

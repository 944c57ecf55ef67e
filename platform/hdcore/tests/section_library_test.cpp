// The section library record: its file (strict, all-or-nothing), its groups and types, and the
// library files it lists.
#include <gtest/gtest.h>

#include <string>

#include "platform/hdcore/language_texts.h"
#include "platform/hdcore/section_library.h"
#include "platform/hdcore/settings.h"
#include "platform/hdcore/tests/printers.h"
#include "platform/win/tests/temp_dir.h"

namespace {

// SetUp saves the settings before pointing the library folder at the temp directory and fixing the
// work language to EN. Reloading the language texts makes default texts such as group names come
// out in English. TearDown restores the saved settings and reloads the texts, so later tests see
// the originals.
class SectionLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = gSettings;
    gSettings.setLibDir(dir_.win());
    gSettings.workLanguage = L"EN";
    hd::reloadLanguageTexts();
  }
  void TearDown() override {
    gSettings = saved_;
    hd::reloadLanguageTexts();
  }
  // The sample covers both groups and types, each with a disabled entry. The second type has group
  // -1 and a table text holding a tab and quotes, to exercise escaping on write.
  static DlgEditLibData sample() {
    DlgEditLibData d;
    d.groups.appendNewGrp();
    // Five names, because the reader rejects any names list that is not five texts long.
    d.groups[0].names = {L"Beams", L"Liggers", L"Tr\u00e4ger", L"Poutres", L"Beams"};
    d.groups[0].image = L"ProfSectionI";
    d.groups.appendNewGrp();
    d.groups[1].enabled = false;
    SectionType t;
    t.picture = L"ProfSectionI";
    t.group = 0;
    t.table = L"HEA";
    t.names = {L"HEA", L"HEA", L"HE-A", L"HEA", L"HEA"};
    d.types.append(t);
    t.enabled = false;
    t.group = -1;
    t.table = L"Tab\t\"quoted\"";
    d.types.append(t);
    return d;
  }
  wktest::TempDir dir_;
  Hd_Settings saved_;
};

TEST_F(SectionLibraryTest, WriteThenReadGivesTheSameGroupsAndTypes) {
  const DlgEditLibData d = sample();
  // Writing and reading use the same recordFile path, so the round trip goes through the temp
  // library folder set in SetUp.
  ASSERT_TRUE(d.write(DlgEditLibData::recordFile()));
  DlgEditLibData back;
  Hd_String error;
  ASSERT_TRUE(back.read(DlgEditLibData::recordFile(), error)) << error.toUtf8();
  EXPECT_TRUE(back.groups == d.groups);
  EXPECT_TRUE(back.types == d.types);
  EXPECT_EQ(back.groups[0].getName(), L"Beams");
  // The second group has id 1, the id that the test at 560 builds on.
  EXPECT_EQ(back.groups[1].id, 1);
}

// Reading a missing file still succeeds, but it replaces the sample's contents with empty lists.
TEST_F(SectionLibraryTest, AMissingFileIsAnEmptyLibrary) {
  DlgEditLibData d = sample();
  Hd_String error;
  ASSERT_TRUE(d.read(DlgEditLibData::recordFile(), error));
  EXPECT_EQ(d.groups.length(), 0);
  EXPECT_TRUE(d.types.isEmpty());
}

// Each error text must start with a slash path to the offending place in the JSON. The object must
// still equal its copy from before the read, so a failed read is all-or-nothing.
TEST_F(SectionLibraryTest, BadFilesFailNamingThePlaceAndChangeNothing) {
  const std::string names = R"(["a","b","c","d","e"])";
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"{", "/: not valid JSON at line 1"},
      {R"({"format":"other","version":1})", "/format: expected \"WK sections\""},
      {R"({"format":"WK sections","version":1,"groups":[],"groups":[]})", "/groups: the key is given twice"},
      {R"({"format":"WK sections","version":2})", "/version: this program reads version 1"},
      {R"({"format":"WK sections","version":1,"extra":1})", "/extra: unknown key"},
      {R"({"format":"WK sections","version":1,"groups":[{"id":1,"names":["a"]}]})",
       "/groups/0/names: expected a list of 5 texts"},
      {R"({"format":"WK sections","version":1,"groups":[{"id":1,"names":)" + names + R"(},{"id":1,"names":)" + names +
           "}]}",
       "/groups/1/id: the id 1 is used by an earlier group"},
      {R"({"format":"WK sections","version":1,"types":[{"group":"x","names":)" + names + "}]}",
       "/types/0/group: expected a whole number"},
      {R"({"format":"WK sections","version":1,"types":[{"enabled":1,"names":)" + names + "}]}",
       "/types/0/enabled: expected true or false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DlgEditLibData d = sample();
    const DlgEditLibData before = d;
    Hd_String error;
    EXPECT_FALSE(d.readFromText(c.text, error));
    // rfind(c.error, 0) == 0 is a starts-with test, so the message may carry more text after the
    // expected prefix.
    EXPECT_EQ(error.toUtf8().rfind(c.error, 0), 0u) << error.toUtf8();
    EXPECT_TRUE(d == before);
  }
}

// After group 0 is removed, the remaining group has id 1, so the new group gets id 2 at index 1.
// Its names list is sized to the macro language count. With no names of their own, the groups are
// listed by the default "Group N" texts.
TEST_F(SectionLibraryTest, NewGroupsTakeAFreshIdAndTheNamesListFollowsTheGroups) {
  DlgEditLibData d = sample();
  d.groups.removeAt(0);
  EXPECT_EQ(d.groups.appendNewGrp(), 1);
  EXPECT_EQ(d.groups[1].id, 2) << "one above the largest id";
  EXPECT_EQ(d.groups[1].names.length(), gMacroLangs.GetNrLanguages());
  Hd_StringArray names;
  Hd_Array<long> ids;
  d.groups.namesOfAllGroups(names, ids);
  EXPECT_EQ(names, (Hd_StringArray{L"Group 1", L"Group 2"}));
  EXPECT_EQ(ids, (Hd_Array<long>{1, 2}));
}

TEST_F(SectionLibraryTest, AvailableFilesAreTheTablesDrawingsAndPicturesOfTheLibrary) {
  for (const char* f : {"prof/IPE.pr", "prof/HEA.pr", "prof/HEA10.pr", "prof/Beam.DWG", "prof/notes.txt",
                        "icons/ProfSectionI-big.bmp", "icons/Unknown-big.bmp"}) {
    dir_.write(f, "x");
  }
  DlgEditLibData d;
  d.GetAvailableFiles();
  EXPECT_EQ(d.tableNames, (Hd_StringArray{L"HEA", L"HEA10", L"IPE"}));
  EXPECT_EQ(d.templateDrawings, (Hd_StringArray{L"Beam.DWG"}));
  EXPECT_EQ(d.pictureNames, (Hd_StringArray{L"ProfSectionI-big", L"Unknown-big"}));
}

}  // namespace

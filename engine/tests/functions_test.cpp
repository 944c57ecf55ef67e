// The parts of the engine that need no grid window: name replacement, data files, the tolerance
// rule and the twelve custom functions on a grid::Sheet.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/custom_functions.h"
#include "engine/data_files.h"
#include "engine/name_replacer.h"
#include "engine/text_index.h"
#include "platform/grid/sheet.h"
#include "platform/hdcore/section_tables.h"
#include "platform/hdcore/settings.h"
#include "platform/hdcore/tests/printers.h"
#include "platform/hdcore/tests/test_drawing.h"
#include "platform/win/files.h"
#include "platform/win/tests/temp_dir.h"

namespace {

// Builds a string array holding the given texts in their order.
Hd_StringArray list(std::initializer_list<const wchar_t*> items) {
  Hd_StringArray out;
  for (const wchar_t* i : items) out.append(i);
  return out;
}

// Replacement is by whole word: a name followed or preceded by a word character (my_gen_width,
// gen_width2) stays. With quoting on, a value that is a number (-1.5e3) goes in bare; a text, a
// number with a trailing blank, or an empty value is wrapped in quotes. The flag tells whether
// anything was replaced.
TEST(NameReplacement, WordBoundariesQuotingAndEmptyNames) {
  struct Case {
    const wchar_t* text;
    Hd_StringArray names;
    Hd_StringArray values;
    bool quote;
    const wchar_t* want;
    bool replaced;
  };
  const Case cases[] = {
      {L"gen_width*2", list({L"gen_width"}), list({L"200"}), true, L"200*2", true},
      {L"my_gen_width+gen_width2", list({L"gen_width"}), list({L"200"}), true, L"my_gen_width+gen_width2", false},
      {L"gen_width+my_gen_width+gen_width", list({L"gen_width"}), list({L"5"}), true, L"5+my_gen_width+5", true},
      {L"gen_prof", list({L"gen_prof"}), list({L"HEA 200"}), true, L"\"HEA 200\"", true},
      {L"gen_prof", list({L"gen_prof"}), list({L"HEA 200"}), false, L"HEA 200", true},
      {L"gen_n", list({L"gen_n"}), list({L"-1.5e3"}), true, L"-1.5e3", true},
      {L"gen_n", list({L"gen_n"}), list({L"1.5 "}), true, L"\"1.5 \"", true},
      {L"gen_e", list({L"gen_e"}), list({L""}), true, L"\"\"", true},
      // The name may hold other characters; only its two ends are checked.
      {L"Main.NrBolts1*pitch", list({L"Main.NrBolts1", L"pitch"}), list({L"B2", L"B3"}), false, L"B2*B3", true},
      {L"xMain.NrBolts1", list({L"Main.NrBolts1"}), list({L"B2"}), false, L"xMain.NrBolts1", false},
      // Case counts; the shorter list limits the pairs.
      {L"Width+width", list({L"width", L"Width"}), list({L"A1"}), false, L"Width+A1", true},
      // The search goes on after the inserted text: a value holding its own name is no loop.
      {L"a+a", list({L"a"}), list({L"a+a"}), false, L"a+a+a+a", true},
      // An empty name is never replaced.
      {L"w = t*2", list({L"", L"t"}), list({L"X", L"C4"}), false, L"w = C4*2", true},
      {L"", list({L"t"}), list({L"1"}), true, L"", false},
  };
  // Every case is checked the same way through the plain function and through a NameReplacer built
  // from the same lists.
  for (const Case& c : cases) {
    Hd_String plain = c.text;
    EXPECT_EQ(wk::replaceNames(plain, c.names, c.values, c.quote), c.replaced) << Hd_String(c.text).toUtf8();
    EXPECT_EQ(plain, c.want) << Hd_String(c.text).toUtf8();
    Hd_String indexed = c.text;
    EXPECT_EQ(wk::NameReplacer(c.names, c.values, c.quote).replace(indexed), c.replaced);
    EXPECT_EQ(indexed, c.want) << Hd_String(c.text).toUtf8();
  }
}

// The indexed replacer gives exactly what the plain rule gives, also when a replacement inserts
// a later name ("x" -> "B2", then a variable named "B2"), names start with other characters, or
// names repeat.
TEST(NameReplacement, IndexedReplacerEqualsThePlainRule) {
  // A fixed seed keeps the 2000 random rounds the same on every run. The pool repeats "a" and
  // holds names that start with a blank, a digit or a dot, so repeats and odd word ends are
  // covered.
  std::mt19937 random(7);
  const std::vector<std::wstring> pool = {L"a", L"b", L"B2", L"a_b", L"gen.w", L" w", L"x1", L"B", L"2", L"_", L"a", L"ab"};
  const std::vector<std::wstring> pieces = {L"a", L"b", L"B2", L"+", L"*", L" ", L".", L"gen", L"w", L"x1", L"(", L"_", L"2", L"\""};
  for (int round = 0; round < 2000; ++round) {
    Hd_StringArray names;
    Hd_StringArray values;
    // Between 1 and 6 name pairs, with names and values both drawn from the same pool, so a value
    // can be another name.
    const int n = 1 + static_cast<int>(random() % 6);
    for (int i = 0; i < n; ++i) {
      names.append(Hd_String(pool[random() % pool.size()]));
      values.append(Hd_String(pool[random() % pool.size()]));
    }
    std::wstring text;
    // Texts of 0 to 11 pieces; the empty text is among them.
    const int len = static_cast<int>(random() % 12);
    for (int i = 0; i < len; ++i) text += pieces[random() % pieces.size()];
    const bool quote = random() % 2 == 0;
    Hd_String plain(text);
    Hd_String indexed(text);
    const bool a = wk::replaceNames(plain, names, values, quote);
    const bool b = wk::NameReplacer(names, values, quote).replace(indexed);
    // ASSERT stops at the first text on which the two rules differ and prints that text.
    ASSERT_EQ(plain, indexed) << Hd_String(text).toUtf8();
    ASSERT_EQ(a, b);
  }
}

// One replacer serves many texts: what a replacement leaves behind for the next one changes
// nothing.
TEST(NameReplacement, OneReplacerForManyTexts) {
  // A single const replacer is built once and used for 500 texts. Its values are themselves names
  // (a gives B2, B2 gives x1), so each replacement inserts text that a later name could match.
  std::mt19937 random(11);
  const Hd_StringArray names = list({L"a", L"B2", L"x1", L" w", L"a_b", L"b"});
  const Hd_StringArray values = list({L"B2", L"x1", L"C3", L"q", L"a", L"D4"});
  const wk::NameReplacer replacer(names, values, false);
  const std::vector<std::wstring> pieces = {L"a", L"b", L"B2", L"+", L" ", L"x1", L"w", L"_", L"a_b", L"(", L"\""};
  for (int round = 0; round < 500; ++round) {
    std::wstring text;
    const int len = static_cast<int>(random() % 14);
    for (int i = 0; i < len; ++i) text += pieces[random() % pieces.size()];
    Hd_String plain(text);
    Hd_String indexed(text);
    ASSERT_EQ(wk::replaceNames(plain, names, values, false), replacer.replace(indexed)) << Hd_String(text).toUtf8();
    ASSERT_EQ(plain, indexed) << Hd_String(text).toUtf8();
  }
}

// The engine's table of names: every key is found with its first value, repeats are refused,
// absent keys are not found, also while the table grows and the key texts move.
TEST(TextIndex, FindsEveryKeyAndRefusesRepeats) {
  // The index stores only numbers and reads a key's text through keyOf on each use. The keys
  // vector may reallocate as it grows, and the index must still work when it does.
  std::vector<std::wstring> keys;
  auto keyOf = [&](int i) { return std::wstring_view(keys[static_cast<std::size_t>(i)]); };
  wk::TextIndex index;
  // A look-up in an empty index gives -1.
  EXPECT_EQ(index.find(L"x", keyOf), -1);
  const int n = 5000;
  for (int i = 0; i < n; ++i) {
    // Short names, prefixes of one another, and the empty text.
    keys.push_back(i == 0 ? std::wstring() : L"v" + std::to_wstring(i % 2500));
    // Key 0 is empty. Keys 1 to 2499 are v1 to v2499, and key 2500 is v0; from 2501 on, each key
    // repeats the one 2500 before it. A repeat is not added and gives back the number first
    // stored, so 2501 entries remain.
    const auto [value, added] = index.emplace(keys.back(), i, keyOf);
    EXPECT_EQ(added, i <= 2500) << i;
    EXPECT_EQ(value, i <= 2500 ? i : i - 2500) << i;
  }
  EXPECT_EQ(index.size(), 2501u);
  for (int i = 1; i < 2500; ++i) EXPECT_EQ(index.find(L"v" + std::to_wstring(i), keyOf), i) << i;
  EXPECT_EQ(index.find(L"v0", keyOf), 2500);
  EXPECT_EQ(index.find(L"", keyOf), 0);
  // v2500 is never a key, and the prefix "v" alone matches nothing.
  EXPECT_EQ(index.find(L"v2500", keyOf), -1);
  EXPECT_EQ(index.find(L"v", keyOf), -1);
  // After clear, keys that were there are gone.
  index.clear();
  EXPECT_EQ(index.find(L"v1", keyOf), -1);
}

// Points the library folder at a temporary folder and loads the example profile tables, which the
// look-ups by section system name and SECTIONSIZE need.
class DataFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gSettings.setLibDir(dir_.win());
    gSettings.workLanguage = L"EN";
    gSectionTables.loadFromFolder(wktest::exampleLibrary() + L"prof\\");
  }
  void write(const std::string& relative, const std::string& bytes) { dir_.write(relative, bytes); }
  std::wstring path(const std::wstring& relative) const { return dir_.win(relative); }

  wktest::TempDir dir_;
};

// A bare name is looked for first in Connection Standards\Data, then in Connection Standards, then
// in the library folder. A path that exists is kept as given, and Data\a.txt resolves below
// Connection Standards. A missing name and the empty name are not found.
TEST_F(DataFilesTest, ResolutionTakesTheFirstFolderThatHoldsTheFile) {
  write("Connection Standards/Data/a.txt", "data");
  write("Connection Standards/a.txt", "standards");
  write("a.txt", "library");
  write("Connection Standards/b.txt", "standards");
  write("b.txt", "library");
  write("c.txt", "library");
  struct Case {
    std::wstring name;
    std::wstring want;  // empty: not found
  };
  const Case cases[] = {
      {L"a.txt", path(L"Connection Standards\\Data\\a.txt")},
      {L"b.txt", path(L"Connection Standards\\b.txt")},
      {L"c.txt", path(L"c.txt")},
      {path(L"b.txt"), path(L"b.txt")},  // an existing path as given
      {L"Data\\a.txt", path(L"Connection Standards\\Data\\a.txt")},
      {L"missing.txt", L""},
      {L"", L""},
  };
  // The found path is checked only when a file is expected; after a miss its contents are left
  // unchecked.
  for (const Case& c : cases) {
    Hd_String found;
    EXPECT_EQ(wk::resolveDataFile(c.name, found), !c.want.empty()) << Hd_String(c.name).toUtf8();
    if (!c.want.empty()) {
      EXPECT_EQ(found, c.want);
    }
  }
}

// Comment lines and blank lines are skipped, and a trailing // comment is cut off. The first
// matching line wins regardless of case: m20 gives 22, not 99. With system names on, HEA-HEA200
// matches the line keyed "HEA 200".
TEST_F(DataFilesTest, TablesDropCommentsAndBlankLinesAndMatchTheFirstKeyIgnoringCase) {
  write("t.txt",
        "// bolt sizes: key <tab> hole\n"
        "M16\t18\n"
        "\n"
        "  \t \n"
        "m20\t22   // the usual one\n"
        "M20\t99\n"
        "M24\n"
        "20.000000;S355\t7\n"
        "HEA 200\t190\n");
  struct Case {
    const wchar_t* key;
    bool systemNames;
    bool ok;
    const wchar_t* want;
  };
  const Case cases[] = {
      {L"M20", false, true, L"22"},
      {L"M16", false, true, L"18"},
      {L"M24", false, false, L""},  // the matching line has no second column
      {L"M30", false, false, L""},
      {L"20.000000;S355", false, true, L"7"},
      {L"HEA 200", false, true, L"190"},
      {L"HEA-HEA200", false, false, L""},
      {L"HEA-HEA200", true, true, L"190"},  // the key column as section system names
      {L"hea-hea200", true, true, L"190"},
  };
  for (const Case& c : cases) {
    Hd_String result;
    EXPECT_EQ(wk::tableLookup(path(L"t.txt"), c.key, c.systemNames, result),
              c.ok ? wk::LookupResult::kFound : wk::LookupResult::kNoMatch)
        << Hd_String(c.key).toUtf8();
    if (c.ok) {
      EXPECT_EQ(result, c.want) << Hd_String(c.key).toUtf8();
    }
  }
  Hd_String result;
  // A file that cannot be read gives kUnreadable, which differs from kNoMatch.
  EXPECT_EQ(wk::tableLookup(path(L"none.txt"), L"M20", false, result), wk::LookupResult::kUnreadable);
}

// Block and line comments are dropped wherever they stand, and blanks may surround the x. A lone
// "180" gives thickness 0, "x5" gives width 0, and lines with nothing left are skipped.
TEST_F(DataFilesTest, StandardSizeFilesReadAxBLinesAroundComments) {
  write("s.txt",
        "/* plate widths and the thickness they go with\n"
        "   one size a line */\n"
        "100x8\n"
        "120 x 10 // two blanks\n"
        "/* inline */ 150x12 /* and here */\n"
        "180\n"
        "   \n"
        "// 200x20\n"
        "x5\n");
  std::vector<wk::StandardSize> sizes;
  ASSERT_TRUE(wk::readStandardSizes(path(L"s.txt"), sizes));
  const std::vector<std::pair<double, double>> want = {{100, 8}, {120, 10}, {150, 12}, {180, 0}, {0, 5}};
  ASSERT_EQ(sizes.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(sizes[i].first, want[i].first) << i;
    EXPECT_EQ(sizes[i].second, want[i].second) << i;
  }
  EXPECT_FALSE(wk::readStandardSizes(path(L"missing.txt"), sizes));
}

// The nearest listed size within the tolerances wins, preferring the one below on a tie. Without
// one, a multiple of the step is taken if it fits, else the value is kept. For example, sizes 10,
// 12, 15 and value 13 with down 1 and up 3: 12 lies 1 below and 15 lies 2 above, so 12.
TEST(Tolerance, NearestSizeWithinTheTolerancesElseTheValueRoundedToTheStep) {
  struct Case {
    std::vector<double> sizes;
    double step, value, down, up, want;
    const char* why;
  };
  const Case cases[] = {
      {{10, 12, 15}, 1, 13, 1, 3, 12, "below is nearer and within down"},
      {{10, 12, 15}, 1, 13, 0.5, 3, 15, "below too far down: above within up"},
      {{10, 12, 15}, 1, 14, 3, 3, 15, "above is nearer"},
      {{10, 12, 15}, 1, 14, 3, 0.5, 12, "above too far up: below"},
      {{10, 12, 15}, 1, 12, 0, 1, 12, "an equal size is below at distance 0"},
      {{10, 14}, 1, 12, 2, 2, 10, "equal distances prefer below"},
      {{10, 11}, 0.1, 10.3, 0.3, 0, 10, "10.3 - 10 is 0.3 to a user"},
      {{10, 20}, 5, 13, 1, 1, 13, "no size and no multiple within the tolerances: the value"},
      {{100}, 5, 13, 1, 1, 13, "a size far away is not taken"},
      {{}, 5, 14, 1, 3, 15, "no sizes: rounded up to the step within up"},
      {{}, 0.5, 13.2, 0.5, 0.1, 13, "no sizes: rounded down, nearer"},
      {{}, 10, 30, 1, 1, 30, "the value is a multiple"},
      // Rounding up with the up tolerance keeps a multiple that the value exceeds by up to 3:
      // 10, which is below 13 - 1. It is not taken.
      {{}, 5, 13, 1, 3, 13, "rounded up below the lower limit: the value"},
  };
  // EXPECT_DOUBLE_EQ allows for rounding, as in 10.3 - 10 with step 0.1.
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(wk::standardSizeWithTolerance(c.sizes, c.step, c.value, c.down, c.up), c.want) << c.why;
  }
  // The two tolerances must add up to more than zero: 0 + 0.1 passes, 1 + (-1) = 0 fails.
  EXPECT_TRUE(wk::tolerancesValid(0, 0.1));
  EXPECT_FALSE(wk::tolerancesValid(1, -1));
  // Both numbers are printed with two decimals, and nothing separates the first number from
  // "UpTolerance".
  EXPECT_EQ(wk::toleranceMessage(1, -1),
            L"Invalid tolerances provided.\n DownTolerance is :1.00UpTolerance is :-1.00\nAdding both tolerances "
            L"should result in a positive value.");
}

// Adds data files to the library and a 4 x 10 sheet with the custom functions. bolts.txt has a key
// line "20.000000" for number keys, sizes.txt pairs widths with thicknesses (0 in two lines), and
// keys.txt holds a key joined with semicolons. B9 is left empty for the empty-argument cases.
class CustomFunctionsTest : public DataFilesTest {
 protected:
  void SetUp() override {
    DataFilesTest::SetUp();
    write("Connection Standards/Data/bolts.txt", "// size\thole\nM16\t18\nM20\t22\n20.000000\tnumeric\n");
    write("Connection Standards/Data/profiles.txt", "HEA 200\t15\nIPE 240\t12\n");
    write("Connection Standards/Data/sizes.txt", "10x0\n12x8\n15x10\n13x0\n");
    write("Connection Standards/Data/keys.txt", "M20;8.8;2.000000\tfound\n");
    ASSERT_TRUE(sheet_.setMaxCols(4));
    ASSERT_TRUE(sheet_.setMaxRows(10));
    // Each notice the functions give is collected, so tests can check that it was given and how
    // many times.
    ASSERT_TRUE(wk::registerCustomFunctions(sheet_, [this](const Hd_String& text) { notices_.push_back(text); }));
    // B1 holds 0 for ISNULL(B1), and B3 a section system name for GETPROFCELL and SECTIONSIZE.
    sheet_.setData(2, 1, L"0");
    sheet_.setData(2, 3, L"HEA-HEA200");
  }
  // The value view of the formula written into A10 ("#ERROR" when the write itself fails).
  std::wstring eval(const std::wstring& formula) {
    // A refused write returns #WRITE before anything is read; the argument-count checks at the end
    // rely on that.
    if (!sheet_.setFormula(1, 10, formula, true)) return L"#WRITE";
    std::wstring out;
    sheet_.getText(1, 10, grid::kViewValue, out);
    return out;
  }

  grid::Sheet sheet_;
  std::vector<Hd_String> notices_;
};

// ROUNDTO(21.9, 0.2) is 109.5 steps and rounds to 110 steps, 22, while step 0 keeps the value. The
// number key 20 becomes "20.000000", and keys.txt takes its key parts joined by semicolons. For
// STDWIDTHWITHTOLERANCE, lines whose thickness is 0 or equal to the third argument count: value
// 14.6 is nearer 15 (0.4) than 13 (1.6), but with 10, 12, 13 only 13 lies within 2. GETARRAYITEM
// truncates 3.7 to 3 and gives an empty text out of range.
TEST_F(CustomFunctionsTest, ResultsAndArgumentRules) {
  struct Case {
    const wchar_t* formula;
    const wchar_t* want;
  };
  const Case cases[] = {
      {L"ROUNDTO(21.9, 0.2)", L"22"},
      {L"ROUNDTO(13, 0)", L"13"},
      {L"ROUNDTO(\"13\", 5)", L"#VALUE!"},  // a text where a number belongs
      {L"ROUNDTO(B9, 5)", L"#VALUE!"},      // an empty argument
      {L"ROUNDTO(1/0, 5)", L"#VALUE!"},
      {L"ROUNDTO(TRUE, 1)", L"1"},          // TRUE arrives as the integer 1
      {L"GETCELL(\"bolts.txt\", \"M20\")", L"22"},
      {L"GETCELL(\"bolts.txt\", \"m16\")", L"18"},
      {L"GETCELL(\"bolts.txt\", 20)", L"numeric"},  // a number key has 6 decimals
      {L"GETCELL(\"bolts.txt\", \"M30\")", L"#VALUE!"},
      {L"GETCELL(\"nofile.txt\", \"M20\")", L"#VALUE!"},
      {L"GETCELL(5, \"M20\")", L"#VALUE!"},
      {L"GETCELL(\"keys.txt\", \"M20\", \"8.8\", 2)", L"found"},
      {L"GETCELL(\"keys.txt\", \"M20\", \"8.8\", 2, B9, \"x\")", L"found"},  // the key ends at the empty one
      {L"GETCELL(\"\"\"bolts.txt\"\"\", \"\"\"M20\"\"\")", L"22"},           // one quote each side removed
      {L"GETPROFCELL(\"profiles.txt\", B3)", L"15"},
      {L"GETPROFCELL(\"profiles.txt\", \"IPE-IPE240\")", L"12"},
      {L"GETCELL(\"profiles.txt\", B3)", L"#VALUE!"},
      {L"SECTIONSIZE(B3, 1)", L"190"},
      {L"SECTIONSIZE(\"HEA-HEA200\", 2.9)", L"200"},
      {L"SECTIONSIZE(\"HEA-HEA200\", 0)", L"#VALUE!"},
      {L"SECTIONSIZE(\"HEA-NONE\", 1)", L"#VALUE!"},
      {L"GETSYSNAME(\"HEA 200\")", L"HEA-HEA200"},
      {L"GETSYSNAME(\"he 200 a\")", L"HEA-HEA200"},
      {L"GETSYSNAME(\"Plate 10\")", L"Plate 10"},
      {L"STDSIZEWITHTOLERANCE(\"sizes.txt\", 1, 13.4, 1, 3)", L"13"},
      {L"STDSIZEWITHTOLERANCE(\"sizes.txt\", 1, 14, 0.5, 3)", L"15"},
      {L"STDTHICKNESSWITHTOLERANCE(\"sizes.txt\", 1, 9, 1, 1)", L"8"},
      {L"STDWIDTHWITHTOLERANCE(\"sizes.txt\", 1, 10, 14.6, 2, 2)", L"15"},  // widths 10, 13, 15
      {L"STDWIDTHWITHTOLERANCE(\"sizes.txt\", 1, 8, 14.6, 2, 2)", L"13"},   // widths 10, 12, 13
      {L"STDSIZEWITHTOLERANCE(\"nofile.txt\", 1, 13, 1, 3)", L"#VALUE!"},
      {L"GETARRAYITEM(\"a;b;c\", 2)", L"b"},
      {L"GETARRAYITEM(\"a;b;c\", 3.7)", L"c"},
      {L"GETARRAYITEM(\"a;b;c\", 0)", L""},
      {L"GETARRAYITEM(\"a;b;c\", 4)", L""},
      {L"GETARRAYITEM(\"a;;c\", 2)", L""},
      {L"GETARRAYITEM(5, 1)", L"#VALUE!"},
      {L"TONUMBER(\"12.5mm\")", L"12.5"},
      {L"TONUMBER(\"x\")", L"0"},
      {L"TONUMBER(12)", L"#VALUE!"},
      {L"ISNULL(0)", L"1"},
      {L"ISNULL(\"0\")", L"0"},
      {L"ISNULL(\"\")", L"1"},
      {L"ISNULL(B9)", L"1"},
      {L"ISNULL(B1)", L"1"},  // a cell holding 0
      {L"ISNULL(2)", L"0"},
      {L"ISNULL(1/0)", L"#VALUE!"},
      {L"ISPOSITIVE(\"3.5\")", L"1"},
      {L"ISPOSITIVE(\"-3.5\")", L"0"},
      {L"ISPOSITIVE(\"\")", L"0"},
      {L"ISPOSITIVE(\"abc\")", L"0"},
      {L"ISPOSITIVE(B9)", L"0"},
      {L"ISPOSITIVE(0.001)", L"1"},
      {L"ISPOSITIVE(0)", L"0"},
      {L"ISPOSITIVE(1/0)", L"#VALUE!"},
  };
  // All tolerances here are valid, so no notice may have been given.
  for (const Case& c : cases) EXPECT_EQ(eval(c.formula), c.want) << Hd_String(c.formula).toUtf8();
  EXPECT_TRUE(notices_.empty());
  // Argument counts are the control's: a call outside them cannot be written.
  EXPECT_EQ(eval(L"ROUNDTO(1)"), L"#WRITE");
  EXPECT_EQ(eval(L"GETCELL(\"a\", 1, 2, 3, 4, 5, 6, 7)"), L"#WRITE");
}

TEST_F(CustomFunctionsTest, InvalidTolerancesAreToldAndTheResultStillComputed) {
  // 13 is above value + up; nothing fits, so the value limited to 12.
  EXPECT_EQ(eval(L"STDSIZEWITHTOLERANCE(\"sizes.txt\", 5, 13, 1, -1)"), L"12");
  // The invalid pair is told exactly once, with the same text that toleranceMessage builds.
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0], wk::toleranceMessage(1, -1));
}

}  // namespace

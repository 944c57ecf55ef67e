/*
 * Tests for the core's file formats and file helpers. They cover a typed key and value list stored
 * as text, record files of fields, line files, and folder search, create and delete, each run in a
 * fresh temporary folder reached through path(). Timers that add up start and end pairs are tested
 * at the end. Most tests write data, read it back and compare the two. The failure tests check
 * that a refused read returns false and leaves every output as it was before the call.
 */
#include <gtest/gtest.h>

#include "platform/hdcore/tests/printers.h"

#include <cmath>
#include <thread>

#include "platform/hdcore/properties_list.h"
#include "platform/hdcore/record_files.h"
#include "platform/hdcore/timer.h"
#include "platform/win/tests/temp_dir.h"
#include "platform/win/text.h"

namespace {

using SA = Hd_StringArray;
// Holds a tab, quotes, a backslash, LF and CR LF breaks, non-ASCII letters and '=', which are the
// characters a line- or field-based text format would otherwise split or misread.
const Hd_String kAwkward(L"tab\there \"quoted\" \\ back\nline\r\n\u2022\u00bf\u0192\u00a4 = end");

class CoreFiles : public ::testing::Test {
 protected:
  Hd_String path(const wchar_t* name) const { return Hd_String(dir_.win(name)); }
  wktest::TempDir dir_;
};

// Setting "width" a second time replaces its value and keeps it first, which keyAt(0) checks after
// the round trip.
TEST_F(CoreFiles, PropertiesListRoundTripsEveryType) {
  Hd_PropertiesList props;
  props.setProperty(L"width", 120);
  // 0.1 + 0.2 is not exactly 0.3 in a double, so the exact equality below only holds if the value
  // is written with enough digits to come back bit for bit.
  props.setProperty(L"ratio", 0.1 + 0.2);
  props.setProperty(L"caption", kAwkward);
  // A key holding '=' and a line break checks that keys, not only values, survive the text form.
  props.setProperty(L"odd=key\n", L"");
  props.setProperty(L"width", 7);  // replaces, keeps its place
  ASSERT_TRUE(props.writeToFile(path(L"d.txt")));
  Hd_PropertiesList back;
  ASSERT_TRUE(back.readFromFile(path(L"d.txt")));
  EXPECT_TRUE(back == props);
  EXPECT_EQ(back.keyAt(0), L"width");
  int i = 0;
  double d = 0;
  Hd_String s;
  EXPECT_TRUE(back.getProperty(L"width", i));
  EXPECT_EQ(i, 7);
  EXPECT_TRUE(back.getProperty(L"ratio", d));
  EXPECT_EQ(d, 0.1 + 0.2);
  EXPECT_TRUE(back.getProperty(L"caption", s));
  EXPECT_EQ(s, kAwkward);
  // A getter of another type fails and leaves the output alone.
  EXPECT_FALSE(back.getProperty(L"caption", i));
  EXPECT_EQ(i, 7);
  EXPECT_FALSE(back.getProperty(L"missing", s));
  EXPECT_EQ(s, kAwkward);
}

// The shown text form is a header "WK properties 1" and then lines "<type> <key>=<value>" with
// types i, d and s. Each entry breaks one rule: empty text, header version 2, no final break, a
// fraction for an int, a non-number for a double, an unknown escape, an unknown type letter, no
// '=', and an int too big.
TEST_F(CoreFiles, PropertiesListRefusesMalformedText) {
  const wchar_t* const bad[] = {
      L"",
      L"WK properties 2\n",
      L"WK properties 1\ni n=12",         // truncated: no final line break
      L"WK properties 1\ni n=1.5\n",
      L"WK properties 1\nd n=abc\n",
      L"WK properties 1\ns n=bad\\q\n",
      L"WK properties 1\nx n=1\n",
      L"WK properties 1\ni missing-equals\n",
      L"WK properties 1\ni n=99999999999\n",
  };
  Hd_PropertiesList props;
  props.setProperty(L"kept", 1);
  for (const wchar_t* text : bad) {
    EXPECT_FALSE(props.readFromText(text)) << win::toUtf8(text);
    // The list still has its one entry after every failed read, so a read either replaces
    // everything or changes nothing.
    EXPECT_EQ(props.count(), 1);
  }
  EXPECT_FALSE(props.readFromFile(path(L"none.txt")));
  // CR LF breaks and a trailing empty line are accepted.
  EXPECT_TRUE(props.readFromText(L"WK properties 1\r\ni n=1\r\n\n"));
}

// The empty record, the record with one empty field and the record with two empty fields must all
// stay distinct after the round trip.
TEST_F(CoreFiles, RecordFilesRoundTripAnyText) {
  Hd_Array<SA> records{SA{L"HEA", L"100"}, SA{}, SA{L""}, SA{L"", L""}, SA{kAwkward, L"\\e", L"\t"},
                       SA{L"last"}};
  ASSERT_TRUE(writeFile(path(L"HEA.pr"), records));
  Hd_String name;
  Hd_Array<SA> back;
  ASSERT_TRUE(readFile(path(L"HEA.pr"), name, back));
  EXPECT_EQ(name, L"HEA");
  EXPECT_EQ(back, records);
}

TEST_F(CoreFiles, RecordFilesReadHandWrittenTablesAndRefuseBadOnes) {
  // A hand-written table: tabs split the fields, CR LF and LF both end records, a blank inside a
  // field ("IPE 100") is kept, and the last record needs no line break.
  dir_.write("IPE.pr", "IPE\r\nSysName\tI/O\tEN\nIPE100\t1\tIPE 100");  // no final line break
  Hd_String name = L"unchanged";
  Hd_Array<SA> records;
  ASSERT_TRUE(readFile(path(L"IPE.pr"), name, records));
  EXPECT_EQ(records, (Hd_Array<SA>{SA{L"IPE"}, SA{L"SysName", L"I/O", L"EN"}, SA{L"IPE100", L"1", L"IPE 100"}}));
  // An unknown escape, a backslash at the very end, and a lone 0xFF byte.
  const char* const bad[] = {"a\\q\n", "a\\", "\xFF\n"};
  for (const char* text : bad) {
    dir_.write("bad.pr", text);
    name = L"unchanged";
    records = Hd_Array<SA>{SA{L"kept"}};
    EXPECT_FALSE(readFile(path(L"bad.pr"), name, records)) << text;
    EXPECT_EQ(name, L"unchanged");
    EXPECT_EQ(records.length(), 1);
  }
  EXPECT_FALSE(readFile(path(L"missing.pr"), name, records));
}

TEST_F(CoreFiles, LineFilesKeepLinesAndReadLegacyBytes) {
  // substr(0, 3) keeps only "tab", so no line break enters any line.
  const SA lines{L"first", L"", kAwkward.substr(0, 3), L"\u00a4 last"};
  ASSERT_TRUE(ObjectExportWriteFile(path(L"l.txt"), lines));
  SA back;
  ASSERT_TRUE(ObjectExportReadFile(path(L"l.txt"), back));
  EXPECT_EQ(back, lines);
  dir_.write("legacy.shp", "a\xBF" "b\r\nc");  // Windows-1252 "¿", CRLF, no final break
  ASSERT_TRUE(ObjectExportReadFile(path(L"legacy.shp"), back));
  EXPECT_EQ(back, (SA{L"a\u00bfb", L"c"}));
  dir_.write("empty.txt", "");
  ASSERT_TRUE(ObjectExportReadFile(path(L"empty.txt"), back));
  // An empty file reads successfully as zero lines.
  EXPECT_TRUE(back.isEmpty());
  back = SA{L"kept"};
  EXPECT_FALSE(ObjectExportReadFile(path(L"missing.txt"), back));
  EXPECT_EQ(back, (SA{L"kept"}));
}

// A lower-case folder name finds "Macros", and "*.dwg" matches "b.DWG"; the results are built from
// the folder path as given.
TEST_F(CoreFiles, FindCreateDelete) {
  dir_.write("Macros/b.DWG", "");
  dir_.write("Macros/a.dwg", "");
  dir_.write("Macros/Sub/c.dwg", "");
  SA found;
  ObjectExportFindFiles(path(L"macros"), L"*.dwg", found);
  EXPECT_EQ(found, (SA{path(L"macros\\a.dwg"), path(L"macros\\b.DWG")}));
  // With the fourth argument true only one of the two matches comes back.
  ObjectExportFindFiles(path(L"macros"), L"*.dwg", found, true);
  EXPECT_EQ(found.length(), 1);
  // Recursion adds Sub\c.dwg for 3 matches, and a trailing backslash on the folder is accepted.
  ObjectExportFindFilesRecursive(path(L"Macros\\"), L"*.dwg", found);
  EXPECT_EQ(found.length(), 3);
  // Both nested folders are created; the blank in the name and the trailing backslash are
  // accepted.
  EXPECT_TRUE(ObjectExportCreateDirectory(path(L"Cutting Stock\\Group\\")));
  EXPECT_TRUE(deleteFile(path(L"macros\\A.DWG")));
  // The first delete, under a different letter case, removes the file, so the second finds nothing
  // and returns false.
  EXPECT_FALSE(deleteFile(path(L"macros\\A.DWG")));
}

// A pair counts only when end() follows start(). The scoped timer supplies the first pair on
// leaving its block, and start/end supplies the second, so count is 2. The 2 ms sleep bounds the
// total from below.
TEST(Timers, AccumulateOverPairs) {
  Hd_Timer t;
  t.end();  // without a start: nothing
  EXPECT_EQ(t.count(), 0);
  {
    Hd_FunctionTimer scope(t);
    EXPECT_TRUE(t.isRunning());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  t.start();
  t.end();
  EXPECT_EQ(t.count(), 2);
  EXPECT_GE(t.totalSeconds(), 0.002);
  t.reset();
  EXPECT_EQ(t.totalSeconds(), 0.0);
}

// Each step() ends the running timer and starts the next at the same instant. Leaving the scope
// ends the last one, so a and b each count one pair of at least 2 ms.
TEST(Timers, StepsShareTheirBoundaries) {
  Hd_Timer a, b;
  {
    Hd_StepTimer steps;
    steps.step(a);
    EXPECT_TRUE(a.isRunning());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    steps.step(b);  // a ends as b starts
    EXPECT_FALSE(a.isRunning());
    EXPECT_TRUE(b.isRunning());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }  // the scope's end ends b
  EXPECT_FALSE(b.isRunning());
  EXPECT_EQ(a.count(), 1);
  EXPECT_EQ(b.count(), 1);
  EXPECT_GE(a.totalSeconds(), 0.002);
  EXPECT_GE(b.totalSeconds(), 0.002);
  Hd_StepTimer idle;
  idle.finish();  // nothing running: nothing happens
  EXPECT_EQ(a.count(), 1);
}

}  // namespace

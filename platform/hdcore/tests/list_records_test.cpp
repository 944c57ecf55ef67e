// The records of the list editors: the cutting-stock tables' group rows and the DSTV point
// groups' files.
#include <gtest/gtest.h>

#include <string>

#include "platform/hdcore/cutting_stock_data.h"
#include "platform/hdcore/dstv_points.h"
#include "platform/hdcore/settings.h"
#include "platform/hdcore/tests/printers.h"
#include "platform/win/tests/temp_dir.h"

namespace {

using Rows = Hd_Array<Hd_StringArray>;

// rowGroups tags rows by position, so the two arrays run in parallel. rowsOf collects, in order,
// the rows whose tag matches.
TEST(CuttingStockTable, GroupRowsAreFoundWhereverTheyStandAndReplacedAsAWhole) {
  DlgCSP2Table t;
  t.rowGroups = {1, 2, 1, 3};
  t.rows = {{L"a"}, {L"b"}, {L"c"}, {L"d"}};
  EXPECT_EQ(t.rowsOf(1), (Rows{{L"a"}, {L"c"}})) << "a group whose rows are not together keeps them all";
  EXPECT_EQ(t.rowsOf(9), Rows{});

  // replaceRows removes every row of group 1 with its tag, then appends the new rows at the end
  // with tag 1. Tags {2,3} plus three 1s give {2,3,1,1,1}.
  t.replaceRows(1, {{L"x"}, {L"y"}, {L"z"}});
  EXPECT_EQ(t.rowGroups, (Hd_Array<int>{2, 3, 1, 1, 1}));
  EXPECT_EQ(t.rows, (Rows{{L"b"}, {L"d"}, {L"x"}, {L"y"}, {L"z"}}));

  // removeRows drops the group's rows and tags and leaves the rest in order.
  t.removeRows(1);
  EXPECT_EQ(t.rowGroups, (Hd_Array<int>{2, 3}));
  EXPECT_EQ(t.rows, (Rows{{L"b"}, {L"d"}}));
}

TEST(CuttingStockTable, TagsAndRowsOfDifferentLengthsStayParallel) {
  DlgCSP2Table t;
  t.rowGroups = {1, 1, 2};
  // Three tags but two rows: tag 2 at index 2 has no row.
  t.rows = {{L"a"}, {L"b"}};  // the last tag has no row
  // The row-less tag 2 is removed, then tag 2 and row n are appended, which gives {1,1,2} and rows
  // a, b, n.
  t.replaceRows(2, {{L"n"}});
  EXPECT_EQ(t.rowGroups, (Hd_Array<int>{1, 1, 2}));
  EXPECT_EQ(t.rows, (Rows{{L"a"}, {L"b"}, {L"n"}}));

  // Now there are four rows and three tags. Replacing group 1 with nothing removes a and b with
  // their tags and also drops the untagged last row.
  t.rows.append(Hd_StringArray{L"untagged"});
  t.replaceRows(1, {});
  EXPECT_EQ(t.rowGroups, (Hd_Array<int>{2}));
  EXPECT_EQ(t.rows, (Rows{{L"n"}}));
}

// Sets every group of fields to values other than the defaults, so a round trip covers each field.
Hd_DstvPointInfo point(const wchar_t* name, double distance, double radius) {
  Hd_DstvPointInfo p;
  p.setName(name);
  p.setSelectGeomExtent(false, 1, 3);
  p.setSelectIntersGeom(true, false, 2);
  p.setPlateSelection(4, 3, distance);
  p.setDrillFullHole(true, true, radius);
  return p;
}

TEST(DstvPoints, ANewPointHasTheDefaults) {
  const Hd_DstvPointInfo p;
  EXPECT_TRUE(p.selectGeomExtent());
  EXPECT_EQ(p.sideSelection1(), 0);
  EXPECT_EQ(p.sideSelection2(), 2);
  EXPECT_FALSE(p.selectIntersGeom());
  EXPECT_TRUE(p.selectIntersMid());
  EXPECT_EQ(p.intersStartDir(), 0);
  EXPECT_EQ(p.viewPlateSelection(), 0);
  EXPECT_EQ(p.markPlateSelection(), 0);
  EXPECT_EQ(p.minPlateSideDist(), 50);
  EXPECT_FALSE(p.drillFullHole());
  EXPECT_FALSE(p.radiusThicknessBased());
  EXPECT_EQ(p.drillRadius(), 16);
}

TEST(DstvPoints, GroupsRoundTripThroughTheirFilesExactly) {
  // The first name has a tab and a backslash, which need escaping in a tab-separated file. The
  // third name is empty. The distances and radii check that doubles come back exactly, not
  // rounded.
  const Hd_Array<Hd_DstvPointInfo> points{point(L"Weld\tA \\ 1", 0.1, 1e-7), Hd_DstvPointInfo(),
                                          point(L"", -12.5, 123456789.125)};
  const std::wstring text = hd::dstvPointsToText(points);
  // The first line is the format name and version, separated by a tab.
  EXPECT_EQ(text.substr(0, text.find(L'\n')), L"WK DSTV points\t1");
  Hd_Array<Hd_DstvPointInfo> read;
  ASSERT_TRUE(hd::dstvPointsFromText(text, read));
  EXPECT_TRUE(read == points);

  ASSERT_TRUE(hd::dstvPointsFromText(hd::dstvPointsToText({}), read));
  EXPECT_TRUE(read.isEmpty()) << "a group without points has its header alone";
  read.append(Hd_DstvPointInfo());
  // Empty text is accepted as a group without points and replaces what read held before.
  ASSERT_TRUE(hd::dstvPointsFromText(L"", read));
  EXPECT_TRUE(read.isEmpty()) << "an empty file (a new group) is a group without points";
}

TEST(DstvPoints, AnyBadContentFailsTheWholeReadAndChangesNothing) {
  const std::wstring head = L"WK DSTV points\t1\n";
  // A record named P, followed by the twelve values a new point has, in the order the defaults
  // test lists them.
  const std::wstring good = L"P\t1\t0\t2\t0\t1\t0\t0\t0\t50\t0\t0\t16\n";
  struct Case {
    const char* what;
    std::wstring text;
  };
  const Case cases[] = {
      {"another format", L"WK DSTV pointz\t1\n" + good},
      {"another version", L"WK DSTV points\t2\n" + good},
      {"no header", good},
      {"a field missing", head + L"P\t1\t0\t2\t0\t1\t0\t0\t0\t50\t0\t0\n"},
      {"a field too many", head + L"P\t1\t0\t2\t0\t1\t0\t0\t0\t50\t0\t0\t16\tx\n"},
      {"side out of range", head + L"P\t1\t4\t2\t0\t1\t0\t0\t0\t50\t0\t0\t16\n"},
      {"negative side", head + L"P\t1\t0\t-1\t0\t1\t0\t0\t0\t50\t0\t0\t16\n"},
      {"choice out of range", head + L"P\t1\t0\t2\t0\t1\t0\t5\t0\t50\t0\t0\t16\n"},
      {"flag not 0 or 1", head + L"P\t2\t0\t2\t0\t1\t0\t0\t0\t50\t0\t0\t16\n"},
      {"distance no number", head + L"P\t1\t0\t2\t0\t1\t0\t0\t0\t50mm\t0\t0\t16\n"},
      {"radius not finite", head + L"P\t1\t0\t2\t0\t1\t0\t0\t0\t50\t0\t0\tinf\n"},
      {"empty radius", head + L"P\t1\t0\t2\t0\t1\t0\t0\t0\t50\t0\t0\t\n"},
      {"an empty record", head + good + L"\n"},
      {"a bad escape", head + L"P\\q\t1\t0\t2\t0\t1\t0\t0\t0\t50\t0\t0\t16\n"},
  };
  for (const Case& c : cases) {
    // The target is filled in beforehand, so each failed read can be shown to leave it untouched.
    Hd_Array<Hd_DstvPointInfo> points{point(L"kept", 1, 2)};
    EXPECT_FALSE(hd::dstvPointsFromText(c.text, points)) << c.what;
    EXPECT_EQ(points.length(), 1) << c.what;
    EXPECT_EQ(points[0].name(), Hd_String(L"kept")) << c.what;
  }
  Hd_Array<Hd_DstvPointInfo> points;
  // The good record alone reads, so each failure above comes from that case's change.
  ASSERT_TRUE(hd::dstvPointsFromText(head + good, points)) << "the good line itself reads";
}

class DstvGroupFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = gSettings;
    // The library folder is a temporary folder, and the point groups live in its "DSTV Points"
    // subfolder.
    gSettings.setLibDir(library_.win());
  }
  void TearDown() override { gSettings = saved_; }
  wktest::TempDir library_;
  Hd_Settings saved_;
  DlgDstvPoints groups_;
};

TEST_F(DstvGroupFiles, GroupsAreTheDatFilesOfThePointsFolderAndOneIsInUse) {
  Hd_String folder;
  groups_.getDstvPointsFolder(folder);
  EXPECT_EQ(folder, Hd_String(library_.win() + L"DSTV Points\\"));
  // The stale entry checks that the call clears the array before filling it.
  Hd_StringArray names{L"stale"};
  groups_.getAllDstvPointsFiles(names);
  EXPECT_TRUE(names.isEmpty()) << "no folder, no groups";

  ASSERT_TRUE(groups_.writeToFile(L"Weld10", {point(L"a", 1, 2)}));
  // A group without points still gets a file, so it is listed.
  ASSERT_TRUE(groups_.writeToFile(L"weld9", {}));
  library_.write("DSTV Points/notes.txt", "not a group");
  groups_.getAllDstvPointsFiles(names);
  // Only .dat files count, so notes.txt is left out. weld9 sorts before Weld10, so the digits are
  // not compared character by character.
  EXPECT_EQ(names, (Hd_StringArray{L"weld9", L"Weld10"}));

  Hd_String inUse = L"stale";
  groups_.getStandardDstvPointsFile(inUse);
  // Before any group is chosen, the group in use is empty.
  EXPECT_EQ(inUse, Hd_String());
  ASSERT_TRUE(groups_.setStandardDstvPointsFile(L"Weld10"));
  groups_.getStandardDstvPointsFile(inUse);
  // The group in use is stored with its .dat extension.
  EXPECT_EQ(inUse, Hd_String(L"Weld10.dat"));

  Hd_Array<Hd_DstvPointInfo> read;
  ASSERT_TRUE(groups_.readFromFile(L"Weld10", read));
  EXPECT_TRUE(read == (Hd_Array<Hd_DstvPointInfo>{point(L"a", 1, 2)}));
  // A read of a group that does not exist fails and leaves read holding the earlier point.
  EXPECT_FALSE(groups_.readFromFile(L"Missing", read));
  EXPECT_EQ(read.length(), 1);
}

}  // namespace

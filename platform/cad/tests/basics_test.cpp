/*
 * Checks the small value types of the CAD layer: fixed error-code values, `AcArray` growth and
 * index handling, object-id comparison and handle text, 2D vector arithmetic, and the command-line
 * capture with its echo and posted commands.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/cad/ac_array.h"
#include "platform/cad/command_line.h"
#include "platform/cad/error_status.h"
#include "platform/cad/ge_vector2d.h"
#include "platform/cad/object_id.h"

namespace {

TEST(ErrorStatus, FixedValues) {
  EXPECT_EQ(Acad::eOk, 0);
  EXPECT_EQ(Acad::eInvalidInput, 3);
}

TEST(AcArray, ValueSemanticsAndGrowthInStepsOfEight) {
  AcArray<int> a;
  EXPECT_EQ(a.physicalLength(), 0);
  EXPECT_EQ(a.growLength(), 8);
  for (int i = 0; i < 9; ++i) a.append(i);
  EXPECT_EQ(a.length(), 9);
  // Nine appends to an empty array grow the capacity in steps of eight: from 0 to 8, then to 16.
  EXPECT_EQ(a.physicalLength(), 16);
  AcArray<int> copy = a;
  copy[0] = 100;
  EXPECT_EQ(a[0], 0);
  a.insertAt(9, 9).insertAt(0, -1);
  EXPECT_EQ(a.first(), -1);
  EXPECT_EQ(a.last(), 9);
  // The length is 11 here, so inserting at 12 or -1 and removing at 11 or -1 are all out of range
  // and change nothing.
  a.insertAt(12, 5).insertAt(-1, 5).removeAt(11).removeAt(-1);  // refused: nothing changes
  EXPECT_EQ(a.length(), 11);
  a.removeAt(0);
  // With the leading -1 removed, the array is 0..9 again, so the value 4 sits at index 4.
  EXPECT_EQ(a.find(4), 4);
  EXPECT_TRUE(a.remove(4));
  EXPECT_FALSE(a.contains(4));
  a.setLogicalLength(3);
  EXPECT_EQ(a.length(), 3);
  a.setLogicalLength(5);
  EXPECT_EQ(a[4], 0);
}

TEST(ObjectId, NullEqualityOrderAndHandleText) {
  const AcDbObjectId a(0x2A), b(0x2B);
  EXPECT_TRUE(AcDbObjectId::kNull.isNull());
  EXPECT_FALSE(a.isNull());
  EXPECT_EQ(a, AcDbObjectId(42));
  EXPECT_NE(a, b);
  EXPECT_LT(a, b);
  EXPECT_EQ(a.handleText(), L"2A");
  std::map<AcDbObjectId, int> byId{{b, 2}, {a, 1}};
  EXPECT_EQ(byId.begin()->second, 1);
}

TEST(Vector2d, Arithmetic) {
  // (3,4) + (2,2) - (2,2) leaves (3,4), whose length is 5.
  const AcGeVector2d v = AcGeVector2d(3, 4) + AcGeVector2d(1, 1) * 2 - AcGeVector2d(2, 2);
  EXPECT_EQ(v, AcGeVector2d(3, 4));
  EXPECT_DOUBLE_EQ(v.length(), 5.0);
}

TEST(CommandLine, CapturesPrintsAndPostedCommandsInOrder) {
  cad::clearCommandLine();
  cad::clearPostedCommands();
  std::wstring echoed;
  cad::setCommandLineEcho([&](const std::wstring& t) { echoed += t; });
  acutPrintf(L"Delayed timer called.\n");
  acutPrintf(L"%s=%i\n", L"n", 3);
  cad::setCommandLineEcho(nullptr);
  EXPECT_EQ(cad::commandLineText(), L"Delayed timer called.\nn=3\n");
  EXPECT_EQ(echoed, cad::commandLineText());
  acedPostCommand(L"CANCELCMD");
  acedPostCommandPrompt();
  using P = cad::PostedCommand;
  // `acedPostCommandPrompt` records an empty command with the flag set.
  EXPECT_EQ(cad::postedCommands(), (std::vector<P>{{L"CANCELCMD", false}, {L"", true}}));
  cad::clearCommandLine();
  EXPECT_EQ(cad::commandLineText(), L"");
}

}  // namespace

// Picks in the drawing: answered by the scripted user, read by kind, logged, cancelled when
// nobody answers.
#include <gtest/gtest.h>

#include "platform/cad/host_log.h"
#include "platform/cad/pick.h"
#include "platform/ui/testing/gtest_failures.h"

namespace {

// The scripted user from `DialogTest` answers picks; the host log is cleared so that each test
// sees only its own entries.
class PickTest : public ui::testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    cad::clearHostLog();
  }
};

TEST_F(PickTest, AnswersAreReadByTheirKind) {
  struct Case {
    const wchar_t* text;
    bool point, object, plane;
  };
  // Each case states which readers accept the text. "1,0 2,0" has only two points, where a plane
  // needs three. "12345678901234567" has 17 digits, one more than a handle allows. "0" is a zero
  // handle, "#" has no digits, "1,,2" has an empty field and "1,nan" is not finite.
  const Case cases[] = {
      {L"10,20", true, false, false},     {L"1.5,-2,3e2", true, false, false}, {L"1A", false, true, false},
      {L"#ff", false, true, false},       {L"0,0,0 1,0,0 0,1,0", false, false, true},
      {L"", false, false, false},         {L"1,2,3,4", false, false, false},   {L"1,,2", false, false, false},
      {L"1,nan", false, false, false},    {L"#", false, false, false},         {L"0", false, false, false},
      {L"1,0 2,0", false, false, false},  {L"12345678901234567", false, false, false},
  };
  for (const Case& c : cases) {
    cad::Point3d p;
    AcDbObjectId id;
    cad::Plane plane;
    EXPECT_EQ(cad::readPoint(c.text, p), c.point) << c.text;
    EXPECT_EQ(cad::readHandle(c.text, id), c.object) << c.text;
    EXPECT_EQ(cad::readPlane(c.text, plane), c.plane) << c.text;
  }
  cad::Point3d p;
  ASSERT_TRUE(cad::readPoint(L"1.5,-2", p));
  EXPECT_EQ(p, (cad::Point3d{1.5, -2, 0})) << "z is 0 when left out";
  AcDbObjectId id;
  ASSERT_TRUE(cad::readHandle(L"#1a", id));
  EXPECT_EQ(id, AcDbObjectId(0x1A));
}

TEST_F(PickTest, TheScriptedUserAnswersInOrderAndEachPickIsLogged) {
  user().expectPick().withKind(L"point").withPrompt(L"Base point").answer(L"100,50,0");
  user().expectPick().withKind(L"object").answer(L"2B");
  // The third expectation cancels, so `pickPlane` returns false.
  user().expectPick().cancel();
  cad::Point3d p;
  AcDbObjectId id;
  // Nines mark the plane so the test can show that the cancelled pick never wrote it.
  cad::Plane plane{{9, 9, 9}, {9, 9, 9}, {9, 9, 9}};
  EXPECT_TRUE(cad::pickPoint(L"Base point", p));
  EXPECT_TRUE(cad::pickObject(L"Select a beam", id));
  EXPECT_FALSE(cad::pickPlane(L"Working plane", plane));
  EXPECT_EQ(p, (cad::Point3d{100, 50, 0}));
  EXPECT_EQ(id, AcDbObjectId(0x2B));
  EXPECT_EQ(plane.origin, (cad::Point3d{9, 9, 9})) << "a cancelled pick leaves the output alone";
  EXPECT_EQ(cad::hostLog(), (std::vector<std::wstring>{L"pick point: Base point", L"picked 100,50,0",
                                                        L"pick object: Select a beam", L"picked 2B",
                                                        L"pick plane: Working plane", L"pick cancelled"}));
  // The user records all three picks, including the cancelled one, which stays unanswered.
  ASSERT_EQ(user().picks().size(), 3u);
  EXPECT_FALSE(user().picks()[2].answered);
}

TEST_F(PickTest, AnAnswerOfTheWrongKindOrAnUnexpectedPickIsReportedAndCancelled) {
  cad::Point3d p{7, 7, 7};
  {
    ui::FailureCapture capture;
    // The expectation asks for an object while `pickPoint` asks for a point. The driver reports
    // that mismatch but still delivers "not a point", which `readPoint` refuses and `ask` reports.
    // The second pick finds no expectation left, which gives the third failure.
    user().expectPick().withKind(L"object").answer(L"not a point");
    EXPECT_FALSE(cad::pickPoint(L"Base point", p));
    EXPECT_FALSE(cad::pickPoint(L"Again", p));  // nothing expected
    ASSERT_EQ(capture.failures().size(), 3u);
    EXPECT_NE(capture.failures()[0].find(L"the pick asks for a \"point\", expected \"object\""), std::wstring::npos)
        << capture.failures()[0];
    EXPECT_NE(capture.failures()[1].find(L"\"not a point\" is no point"), std::wstring::npos) << capture.failures()[1];
    EXPECT_NE(capture.failures()[2].find(L"unexpected point pick"), std::wstring::npos) << capture.failures()[2];
  }
  EXPECT_EQ(p, (cad::Point3d{7, 7, 7}));
}

TEST_F(PickTest, NobodyThereCancelsThePick) {
  std::vector<std::wstring> lines;
  // The unattended user cancels every pick and passes one line per cancel to the callback.
  ui::UnattendedUser nobody([&](const std::wstring& line) { lines.push_back(line); });
  AcDbObjectId id;
  EXPECT_FALSE(cad::pickObject(L"Select a beam", id));
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"cancelled the object pick: Select a beam"}));
}

}  // namespace

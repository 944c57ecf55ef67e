// The core's drawing commands on the current drawing: logged stand-ins and the macro pick.
#include <gtest/gtest.h>

#include "platform/cad/host_log.h"
#include "platform/hdcore/drawing.h"
#include "platform/hdcore/drawing_commands.h"
#include "platform/hdcore/tests/test_drawing.h"
#include "platform/ui/testing/gtest_failures.h"

namespace {

// Adds one macro with handle 0x1A and makes this drawing current. The host log is cleared, so each
// test sees only the commands it gave itself.
class DrawingCommandsTest : public ui::testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    macro_ = drawing_.addMacro(wktest::testMacro(), {}, AcDbObjectId(0x1A));
    // The current drawing points at the fixture's member. TearDown clears it again before the
    // member is destroyed.
    hd::setCurrentDrawing(&drawing_);
    cad::clearHostLog();
  }
  void TearDown() override {
    hd::setCurrentDrawing(nullptr);
    DialogTest::TearDown();
  }
  Hd_Drawing drawing_;
  Hd_DbMacro* macro_ = nullptr;
};

TEST_F(DrawingCommandsTest, CommandsAreLoggedAndSucceedOnlyForObjectsOfTheDrawing) {
  const auto ids = [](std::initializer_list<std::uint64_t> handles) {
    AcArray<AcDbObjectId> out;
    for (std::uint64_t h : handles) out.append(AcDbObjectId(h));
    return out;
  };
  // 0x2B belongs to no macro in the drawing. Highlighting with it fails, yet the command is still
  // logged, as "highlight off 1A 2B" shows.
  const AcArray<AcDbObjectId> known = ids({0x1A});
  const AcArray<AcDbObjectId> unknown = ids({0x1A, 0x2B});
  AcArray<AcDbObjectId> clashes = ids({5});
  EXPECT_TRUE(hd::highlightObjects(known, true));
  EXPECT_FALSE(hd::highlightObjects(unknown, false));
  EXPECT_TRUE(hd::zoomToObjects(known));
  // An empty list is refused, but it still appears in the log as a bare "zoom".
  EXPECT_FALSE(hd::zoomToObjects(ids({})));
  EXPECT_TRUE(hd::setDrawingView(hd::DrawingView::kIsometric));
  // `clashes` starts with an entry and is empty afterwards, so the call replaces the list and does
  // not add to it.
  EXPECT_TRUE(hd::clashCheck(known, clashes));
  EXPECT_TRUE(clashes.isEmpty());
  EXPECT_EQ(cad::hostLog(), (std::vector<std::wstring>{L"highlight on 1A", L"highlight off 1A 2B", L"zoom 1A", L"zoom",
                                                        L"view isometric", L"clash check 1A: no clash"}));
  hd::setCurrentDrawing(nullptr);
  EXPECT_FALSE(hd::highlightObjects(known, true)) << "without a drawing nothing is known";
}

TEST_F(DrawingCommandsTest, AMacroIsPickedByItsNameOrHandle) {
  // Three answers are queued, one for each of the next three picks: a name in a different case, a
  // handle in lower case with "#", and a cancel that gives nullptr.
  user().expectPick().withKind(L"macro").answer(L"endplate");
  user().expectPick().answer(L"#1a");
  user().expectPick().cancel();
  EXPECT_EQ(hd::pickMacro(L"Select a macro"), macro_);
  EXPECT_EQ(hd::pickMacro(L"Select a macro"), macro_);
  EXPECT_EQ(hd::pickMacro(L"Select a macro"), nullptr);
  // The capture takes the failure a pick of an unknown name reports. Exactly one is expected, and
  // its text names the macro asked for.
  ui::FailureCapture capture;
  user().expectPick().answer(L"Nothing");
  EXPECT_EQ(hd::pickMacro(L"Select a macro"), nullptr);
  ASSERT_EQ(capture.failures().size(), 1u);
  EXPECT_NE(capture.failures()[0].find(L"no macro \"Nothing\""), std::wstring::npos);
}

}  // namespace

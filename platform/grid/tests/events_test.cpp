// Events raised by user actions, in order and with their payloads.
#include <gtest/gtest.h>

#include "platform/grid/sheet.h"

namespace {

using grid::Event;
using grid::EventKind;

// Column A holds check boxes in every row, B1 a button and C1 a combo with items a and b; the sink
// records each event with the active cell at that moment.
class Events : public ::testing::Test {
 protected:
  void SetUp() override {
    sheet.setMaxCols(5);
    sheet.setMaxRows(5);
    sheet.setCellType({1, grid::kAll, 1, grid::kAll}, grid::CellType::checkBox());
    sheet.setCellType({2, 1, 2, 1}, grid::CellType::button(L"..."));
    sheet.setCellType({3, 1, 3, 1}, grid::CellType::combo({L"a", L"b"}, false));
    // Reading the active cell inside the sink shows whether the active cell had already moved when
    // an event was raised.
    sheet.setEventSink([this](const Event& e) {
      int c = 0, r = 0;
      sheet.activeCell(c, r);
      events.push_back(e);
      activeAt.emplace_back(c, r);
    });
  }
  grid::Sheet sheet;
  std::vector<Event> events;
  std::vector<std::pair<int, int>> activeAt;
};

TEST_F(Events, CheckClickMovesActiveCellThenToggles) {
  // From the initial active cell A1, clicking A3 raises LeaveCell, Click, CheckChanged,
  // CellChanged in order; the active cell is already A3 at CheckChanged, and the box then shows 1.
  ASSERT_TRUE(sheet.clickCell(1, 3));
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, EventKind::LeaveCell);
  EXPECT_EQ(events[0].col, 1);
  EXPECT_EQ(events[0].row, 1);
  EXPECT_EQ(events[0].newRow, 3);
  EXPECT_TRUE(events[0].rowChanged);
  EXPECT_EQ(events[1].kind, EventKind::Click);
  EXPECT_EQ(events[2].kind, EventKind::CheckChanged);
  EXPECT_TRUE(events[2].checked);
  EXPECT_EQ(activeAt[2], std::make_pair(1, 3));
  EXPECT_EQ(events[3].kind, EventKind::CellChanged);
  std::wstring v;
  sheet.getText(1, 3, grid::kViewValue, v);
  EXPECT_EQ(v, L"1");
  events.clear();
  sheet.clickCell(1, 3);
  ASSERT_EQ(events.size(), 3u);  // no LeaveCell: the active cell stays
  EXPECT_EQ(events[1].kind, EventKind::CheckChanged);
  EXPECT_FALSE(events[1].checked);
  EXPECT_TRUE(sheet.changesMade());
}

TEST_F(Events, LockedCheckDoesNotToggle) {
  // A click on a locked check box raises no CheckChanged, and A2 keeps the unchecked value 0.
  sheet.setLocked({1, 2, 1, 2}, true);
  sheet.clickCell(1, 2);
  for (const auto& e : events) EXPECT_NE(e.kind, EventKind::CheckChanged);
  std::wstring v;
  sheet.getText(1, 2, grid::kViewValue, v);
  EXPECT_EQ(v, L"0");
}

TEST_F(Events, ButtonHeaderRightClickCombo) {
  sheet.clickCell(2, 1);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].kind, EventKind::Click);
  EXPECT_EQ(events[2].kind, EventKind::ButtonClicked);
  EXPECT_EQ(events[2].col, 2);
  events.clear();
  // A header click on row 0 raises only Click without LeaveCell; the right click below likewise
  // raises only RightClick.
  sheet.clickCell(4, 0);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, EventKind::Click);
  EXPECT_EQ(events[0].row, 0);
  events.clear();
  sheet.rightClickCell(3, 3);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, EventKind::RightClick);
  events.clear();
  // Combo items are indexed from zero: 2 is out of range for two items and is refused, while 1
  // selects "b".
  EXPECT_FALSE(sheet.selectComboItem(3, 1, 2));
  ASSERT_TRUE(sheet.selectComboItem(3, 1, 1));
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].kind, EventKind::ComboSelectionChanged);
  EXPECT_EQ(events[2].kind, EventKind::CellChanged);
  std::wstring v;
  sheet.getText(3, 1, grid::kViewData, v);
  EXPECT_EQ(v, L"b");
}

TEST_F(Events, EditorCommitsAndReportsChanges) {
  sheet.setActiveCell(4, 2);
  ASSERT_TRUE(sheet.setEditMode(true));
  EXPECT_TRUE(sheet.isEditing());
  ASSERT_TRUE(sheet.setEditorText(L"find me here"));
  // The selection starts at offset 5 and spans 2 characters, so "me" becomes "ME".
  ASSERT_TRUE(sheet.setEditorSelection(5, 2));
  ASSERT_TRUE(sheet.replaceEditorSelection(L"ME"));
  std::wstring t;
  sheet.editorText(t);
  EXPECT_EQ(t, L"find ME here");
  // Leaving edit mode commits the text and raises a single CellChanged for D2.
  ASSERT_TRUE(sheet.setEditMode(false));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, EventKind::CellChanged);
  EXPECT_EQ(events[0].col, 4);
  sheet.getText(4, 2, grid::kViewData, t);
  EXPECT_EQ(t, L"find ME here");
  // A formula typed in the editor; cancelling leaves the cell.
  sheet.setEditMode(true);
  sheet.setEditorText(L"=2*21");
  sheet.endEdit(true);
  sheet.getText(4, 2, grid::kViewValue, t);
  EXPECT_EQ(t, L"42");
  events.clear();
  // Reopening the editor shows the formula text, and endEdit(false) discards the new text without
  // raising any event.
  sheet.setEditMode(true);
  sheet.editorText(t);
  EXPECT_EQ(t, L"=2*21");
  sheet.setEditorText(L"zzz");
  sheet.endEdit(false);
  EXPECT_TRUE(events.empty());
  sheet.getText(4, 2, grid::kViewValue, t);
  EXPECT_EQ(t, L"42");
  // Locked and button cells cannot be edited.
  sheet.setLocked({4, 3, 4, 3}, true);
  sheet.setActiveCell(4, 3);
  EXPECT_FALSE(sheet.setEditMode(true));
  sheet.setActiveCell(2, 1);
  EXPECT_FALSE(sheet.setEditMode(true));
}

TEST_F(Events, KeyboardMoveCommitsPendingEdit) {
  // Moving with an edit pending commits it first: CellChanged for D4, then LeaveCell toward row 5.
  sheet.setActiveCell(4, 4);
  sheet.setEditMode(true);
  sheet.setEditorText(L"typed");
  ASSERT_TRUE(sheet.moveActiveCell(4, 5));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, EventKind::CellChanged);
  EXPECT_EQ(events[1].kind, EventKind::LeaveCell);
  EXPECT_EQ(events[1].newRow, 5);
  std::wstring t;
  sheet.getText(4, 4, grid::kViewData, t);
  EXPECT_EQ(t, L"typed");
}

TEST_F(Events, ApiWritesRaiseNoEvents) {
  sheet.setData(1, 1, L"1");
  sheet.setFormula(4, 4, L"1+1", true);
  sheet.setActiveCell(3, 3);
  EXPECT_TRUE(events.empty());
}

}  // namespace

// Events: what the control reports to its host when the user acts on it.
//
// The host installs one sink (Sheet::setEventSink); the window binding maps these typed events
// to its notifications. Only user actions (Sheet::clickCell, rightClickCell, moveActiveCell,
// selectComboItem, endEdit) raise events; writes through the API never do. When an event
// arrives the control's state already reflects the action: for a click on a cell, the active
// cell is that cell; for a check box, the cell holds its new text.
#pragma once

#include <functional>

namespace grid {

enum class EventKind {
  ButtonClicked,          // col, row: a button cell was clicked
  CheckChanged,           // col, row, checked: a check box cell was ticked (true) or cleared
  CellChanged,            // col, row: a user edit changed the cell (edit left with a new text)
  LeaveCell,              // col, row -> newCol, newRow: the active cell moves; rowChanged
  Click,                  // col, row: a click; row 0 is a click on a column header
  RightClick,             // col, row
  ComboSelectionChanged,  // col, row: an item of a combo cell was chosen
};

struct Event {
  EventKind kind = EventKind::Click;
  int col = 0;
  int row = 0;
  int newCol = 0;           // LeaveCell
  int newRow = 0;           // LeaveCell
  bool rowChanged = false;  // LeaveCell: newRow differs from row
  bool checked = false;     // CheckChanged
};

using EventSink = std::function<void(const Event&)>;

}  // namespace grid

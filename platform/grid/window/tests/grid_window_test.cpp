// The grid as a window: class, layout, the user's mouse and keys, notifications to the host.
// Every dialog here is driven by the scripted user through the cells' points (grid_user.h).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/grid/text_metric.h"
#include "platform/grid/window/grid_window.h"
#include "platform/grid/window/testing/grid_user.h"
#include "platform/grid/window/tspread.h"
#include "platform/ui/paint.h"
#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/ui.h"

namespace {

using grid::Block;
using grid::CellType;
using grid::Notify;
namespace gt = grid::testing;

// Template id of the host dialog; the failure texts checked in ACellThatIsNotShownCannotBeClicked
// name the dialog by this same number, 9400.
constexpr int IDD_GRID_HOST = 9400;
// The edit box that comes before the grid in the template; Shift+Tab out of the grid's first cell
// is expected to land here.
constexpr int IDC_NAME = 1000;
// The grid control's id: GridHost subclasses it, filters notifications by it, and the scripted
// user's steps name it.
constexpr int IDC_GRID = 1001;

// Item order sets the dialog's tab order (name box, grid, OK, Cancel), which is why Tab past the
// grid's last cell reaches IDOK. The dialog itself creates the grid item from the grid window
// class, so no test calls TSpread::Create.
const ui::TemplateRegistration hostTemplate(L"GridWindowTest", ui::DialogTemplate{
    .id = IDD_GRID_HOST, .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    .cx = 200, .cy = 120, .caption = L"Grid",
    .items = {ui::editText(IDC_NAME, 7, 4, 100, 12).tabStop(),
              ui::control(IDC_GRID, L"", grid::kGridWindowClass, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 7, 20, 186, 70),
              ui::defPushButton(IDOK, L"OK", 89, 98, 50, 14),
              ui::pushButton(IDCANCEL, L"Cancel", 143, 98, 50, 14)}});

// What reached the dialog from its grid.
struct Received {
  UINT message = 0;  // WM_COMMAND, WM_NOTIFY or another message
  UINT code = 0;     // notification code (the message itself for other messages)
  int id = 0;
  int col = 0, row = 0;
  BOOL state = FALSE;
  int activeCol = 0, activeRow = 0;  // the grid's active cell when it arrived
  // Compares message, code, id, cell and state only. The active cell is left out so that expected
  // vectors can be written with five fields, while tests check activeCol and activeRow on their
  // own.
  bool operator==(const Received& o) const {
    return message == o.message && code == o.code && id == o.id && col == o.col && row == o.row && state == o.state;
  }
};

// Lets gtest print a Received when a comparison fails; like operator==, it leaves out the active
// cell.
std::ostream& operator<<(std::ostream& os, const Received& r) {
  return os << "{message " << r.message << ", code " << r.code << ", id " << r.id << ", cell (" << r.col << ", "
            << r.row << "), state " << r.state << "}";
}

// Modal host for one grid: it binds dlg.grid to the template's control, runs the test's setup on
// it, and logs every WM_COMMAND, WM_NOTIFY and cell-changed message from IDC_GRID in arrival
// order.
class GridHost : public CDialog {
 public:
  explicit GridHost(std::function<void(TSpread&)> setup) : CDialog(IDD_GRID_HOST), setup_(std::move(setup)) {}
  TSpread grid;
  std::vector<Received> log;
  // The value OnNotify returns for TabPastLast and TabBeforeFirst. The Tab test starts with 0,
  // under which the focus leaves the grid, then sets 1 and expects the focus to stay.
  LRESULT tabOutAnswer = 0;

  // The notifications of one kind of message and code.
  std::vector<Received> received(UINT message, UINT code) const {
    std::vector<Received> out;
    for (const Received& r : log)
      if (r.message == message && r.code == code) out.push_back(r);
    return out;
  }

 protected:
  BOOL OnInitDialog() override {
    // Subclassing comes first because every TSpread wrapper fails for want of a sheet until the
    // control's window is bound to dlg.grid.
    grid.SubclassDlgItem(IDC_GRID, this);
    // The 4 x 4 default is set before setup, so a test's setup can override it, as the Tab and
    // dump tests do with three columns.
    grid.SetMaxCols(4);
    grid.SetMaxRows(4);
    if (setup_) setup_(grid);
    return CDialog::OnInitDialog();
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // WM_COMMAND carries only the control id and the code, so the cell and state are read with
    // GetLastNotify; a grid that holds no last notification fails the test.
    if (LOWORD(wParam) == IDC_GRID) {
      grid::NMSPREAD n;
      EXPECT_TRUE(grid.GetLastNotify(n));
      record(WM_COMMAND, HIWORD(wParam), n);
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
    const auto* n = reinterpret_cast<const grid::NMSPREAD*>(lParam);
    // Notifications from other controls are left to the default handling by returning FALSE.
    if (n->hdr.idFrom != IDC_GRID) return FALSE;
    record(WM_NOTIFY, n->hdr.code, *n);
    *result = n->kind == Notify::TabPastLast || n->kind == Notify::TabBeforeFirst ? tabOutAnswer : 0;
    return TRUE;
  }
  // The cell-changed message carries the grid's id in wParam and an NMSPREAD in lParam, and it is
  // logged under its own message number as both message and code.
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == grid::kCellChangedMessage) {
      EXPECT_EQ(static_cast<int>(wParam), IDC_GRID);
      record(msg, msg, *reinterpret_cast<const grid::NMSPREAD*>(lParam));
      return 0;
    }
    return CDialog::WindowProc(msg, wParam, lParam);
  }

 private:
  void record(UINT message, UINT code, const grid::NMSPREAD& n) {
    Received r{message, code, static_cast<int>(n.hdr.idFrom), n.col, n.row, n.state};
    // The active cell is read when the notification arrives, so tests can check what the host sees
    // at that moment, such as a clicked check cell already being active.
    grid.GetActiveCell(r.activeCol, r.activeRow);
    log.push_back(r);
  }
  std::function<void(TSpread&)> setup_;
};

class GridWindowTest : public ui::testing::DialogTest {
 protected:
  // These helpers work from the dialog handle through GetDlgItem and grid::sheetOf rather than
  // from dlg.grid, so they can be used inside scripted callbacks that receive only the HWND.
  HWND gridOf(HWND dialog) { return GetDlgItem(dialog, IDC_GRID); }
  std::wstring text(HWND dialog, int col, int row) {
    std::wstring t;
    grid::sheetOf(gridOf(dialog))->getText(col, row, grid::kViewData, t);
    return t;
  }
  std::pair<int, int> active(HWND dialog) {
    int c = 0, r = 0;
    grid::sheetOf(gridOf(dialog))->activeCell(c, r);
    return {c, r};
  }
};

TEST_F(GridWindowTest, ATemplateControlOfTheClassIsAGridWithItsSheetAndAFocusWindowOfAGridClass) {
  GridHost dlg(nullptr);
  user().expectDialog(IDD_GRID_HOST)
      .then([&](HWND d) {
        const HWND g = gridOf(d);
        EXPECT_EQ(ui::className(g), L"fpUSpread70");
        ASSERT_NE(grid::sheetOf(g), nullptr);
        EXPECT_EQ(grid::sheetOf(g), dlg.grid.GetSheet());
        EXPECT_EQ(CWnd::FromHandle(g), &dlg.grid);
        EXPECT_EQ(dlg.grid.GetMaxCols(), 4);
        gt::clickCell(user(), g, 2, 2);
        const HWND focus = GetFocus();
        EXPECT_EQ(grid::gridWindowOf(focus), g) << "the grid's cells window has the focus";
        EXPECT_TRUE(grid::isGridFocusClass(ui::className(focus))) << win::toUtf8(ui::className(focus));
        // Typing a character starts an edit of the active cell (2, 2), and the focus class is
        // checked again while that edit is open.
        user().typeAtCaret(g, L"x");
        ASSERT_TRUE(dlg.grid.IsEditing());
        EXPECT_TRUE(grid::isGridFocusClass(ui::className(GetFocus()))) << "also while a cell is edited";
      })
      .key(VK_ESCAPE)   // ends the edit
      .key(VK_ESCAPE);  // closes the dialog
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // The grid's own class name does not count as a focus class, while the editor class does.
  EXPECT_FALSE(grid::isGridFocusClass(L"fpUSpread70"));
  EXPECT_TRUE(grid::isGridFocusClass(L"SPR32Edit"));
}

TEST_F(GridWindowTest, PointsMapToCellsHeadersAndSpansByTheLayout) {
  // Layout used below: header column 0 is 4 characters wide and column 2 is 12, while other
  // columns keep the 9 characters the test assumes. Header row 0 is 24 pixels, row 2 is 30 and
  // others 20. The span at (3, 3) covers 2 x 2 cells up to (4, 4).
  GridHost dlg([](TSpread& g) {
    g.SetColumnWidth(0, 4);
    g.SetColumnWidth(2, 12);
    g.SetRowHeight(0, 24);
    g.SetRowHeight(2, 30);
    g.AddSpan(3, 3, 2, 2);
  });
  user().expectDialog(IDD_GRID_HOST)
      .then([&](HWND d) {
        const HWND g = gridOf(d);
        const double ch = grid::characterPixels(dlg.grid.GetDefaultFont());
        // Widths in characters become pixels as the default font's character width times the
        // count, rounded. With ch = 7, header is 28, w1 is 63 and w2 is 84, so cell (2, 2) runs
        // from x 91 to 175 and from y 44 to 74.
        const int header = static_cast<int>(std::lround(4 * ch));
        const int w1 = static_cast<int>(std::lround(9 * ch)), w2 = static_cast<int>(std::lround(12 * ch));
        RECT rc;
        ASSERT_TRUE(grid::cellRect(g, 2, 2, rc));
        EXPECT_EQ(rc.left, header + w1);
        EXPECT_EQ(rc.right, header + w1 + w2);
        EXPECT_EQ(rc.top, 24 + 20);
        EXPECT_EQ(rc.bottom, 24 + 20 + 30);
        struct Case {
          POINT pt;
          bool inside;
          int col, row;
        };
        // Right and bottom edges are exclusive: y 24 + 20 + 29 is still row 2, and x header + w1 -
        // 1 is still column 1. Rows 3 and 4 run from y 74 to 114, so y 114 is past the last row. A
        // point in the covered cell (4, 4) reports the span's anchor (3, 3).
        const Case cases[] = {
            {{1, 1}, true, 0, 0},                                  // corner
            {{header + 2, 3}, true, 1, 0},                         // column header
            {{2, 24 + 21}, true, 0, 2},                            // row header
            {{header + w1 + 1, 24 + 20 + 29}, true, 2, 2},         // last pixel row of row 2
            {{header + w1 - 1, 24 + 19}, true, 1, 1},              // last pixel of (1, 1)
            {{header + w1 + w2 + 2, 24 + 20 + 30 + 25}, true, 3, 3},  // inside the span of (3, 3)
            {{header + w1 + w2 + w1 + 3, 24 + 20 + 30 + 21}, true, 3, 3},  // its covered cell (4, 4)
            {{header + 2, 24 + 20 + 30 + 40}, false, 0, 0},        // below the last row
            {{-1, 5}, false, 0, 0},
        };
        for (const Case& c : cases) {
          // Starting at -9 makes it visible whether a hit wrote both outputs; on a miss the
          // outputs are not checked.
          int col = -9, row = -9;
          EXPECT_EQ(grid::cellFromPoint(g, c.pt, col, row), c.inside) << c.pt.x << "," << c.pt.y;
          if (c.inside) {
            EXPECT_EQ(std::make_pair(col, row), std::make_pair(c.col, c.row)) << c.pt.x << "," << c.pt.y;
          }
        }
        // Hiding the row headers takes effect at once, so cell (1, 1) then starts at the left
        // edge.
        dlg.grid.SetRowHeadersVisible(false);
        ASSERT_TRUE(grid::cellRect(g, 1, 1, rc));
        EXPECT_EQ(rc.left, 0) << "a hidden header column takes no room";
      })
      .click(IDCANCEL);
  dlg.DoModal();
}

TEST_F(GridWindowTest, KeyboardMovesScrollTheActiveCellIntoView) {
  // With 30 rows, the test expects the twelve Down presses from row 1 to row 13 to scroll the
  // grid.
  GridHost dlg([](TSpread& g) { g.SetMaxRows(30); });
  user().expectDialog(IDD_GRID_HOST)
      .then([&](HWND d) {
        const HWND g = gridOf(d);
        gt::clickCell(user(), g, 1, 1);
        for (int i = 0; i < 12; ++i) user().key(VK_DOWN);
        EXPECT_EQ(active(d), std::make_pair(1, 13));
        int col = 0, top = 0;
        // scrollPosition gives the first shown column and row; a top above 1 means rows 1 to top -
        // 1 are scrolled out and have no cell rectangle.
        ASSERT_TRUE(grid::scrollPosition(g, col, top));
        EXPECT_GT(top, 1);
        RECT rc;
        EXPECT_FALSE(grid::cellRect(g, 1, top - 1, rc)) << "rows above the scroll position are not shown";
        ASSERT_TRUE(grid::cellRect(g, 1, 13, rc));
        RECT client;
        GetClientRect(g, &client);
        EXPECT_LE(rc.bottom, client.bottom) << "the active row is shown whole";
        // clickCell fails on a cell that is not shown, as ACellThatIsNotShownCannotBeClicked
        // checks, so this click also proves that row 13 is in view.
        gt::clickCell(user(), g, 2, 13);  // reachable by its point now
        EXPECT_EQ(active(d), std::make_pair(2, 13));
      })
      .click(IDCANCEL);
  dlg.DoModal();
}

TEST_F(GridWindowTest, UserActionsReachTheParentWithTheNumbersOfTheDefaultRoutes) {
  GridHost dlg([](TSpread& g) {
    // Setup: a button cell at (2, 1), an unticked check cell at (1, 2) holding "0", and a combo at
    // (4, 4) with four items.
    g.SetCellType(Block{2, 1, 2, 1}, CellType::button(L"..."));
    g.SetCellType(Block{1, 2, 1, 2}, CellType::checkBox());
    g.SetData(1, 2, L"0");
    g.SetCellType(Block{4, 4, 4, 4}, CellType::combo({L"Bolt", L"Beam", L"Plate", L"bar"}, false));
  });
  // Read inside the dialog, because the text helper needs the live window.
  std::wstring chosen;
  user().expectDialog(IDD_GRID_HOST)
      .act(gt::clickButtonCell(IDC_GRID, 2, 1))
      .act(gt::tickCheckCell(IDC_GRID, 1, 2, true))
      .act(gt::typeIntoCell(IDC_GRID, 3, 3, L"12\n"))
      .act(gt::rightClickCell(IDC_GRID, 4, 2))
      .act(gt::clickCell(IDC_GRID, 2, 0))  // a column header
      .act(gt::chooseComboItem(IDC_GRID, 4, 4, L"Beam"))
      .then([&](HWND d) { chosen = text(d, 4, 4); })
      .click(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);

  EXPECT_EQ(chosen, L"Beam");
  const auto combo = dlg.received(WM_NOTIFY, grid::SPN_COMBOSELCHANGE);
  ASSERT_EQ(combo.size(), 2u) << "Bolt, then Beam";
  EXPECT_EQ(std::make_pair(combo[1].col, combo[1].row), std::make_pair(4, 4));
  // With the default routes, the button cell's click arrives exactly once, as a WM_COMMAND with
  // code 0x3C and state FALSE.
  EXPECT_EQ(dlg.received(WM_COMMAND, 0x3C), (std::vector<Received>{{WM_COMMAND, 0x3C, IDC_GRID, 2, 1, FALSE}}));
  const auto ticked = dlg.received(WM_NOTIFY, grid::SPN_CHECKTICKED);
  ASSERT_EQ(ticked.size(), 1u);
  // The tick arrives as SPN_CHECKTICKED with state TRUE, after the cell has already become active.
  EXPECT_EQ(ticked[0], (Received{WM_NOTIFY, grid::SPN_CHECKTICKED, IDC_GRID, 1, 2, TRUE}));
  EXPECT_EQ(std::make_pair(ticked[0].activeCol, ticked[0].activeRow), std::make_pair(1, 2))
      << "the clicked cell is active when the host hears of it";
  // Four 0x508 records arrive in this order: the check cell, the typed cell (3, 3), then the combo
  // cell twice. The button click, right click and header click add none.
  EXPECT_EQ(dlg.received(0x508, 0x508), (std::vector<Received>{{0x508, 0x508, IDC_GRID, 1, 2, FALSE},
                                                               {0x508, 0x508, IDC_GRID, 3, 3, FALSE},
                                                               {0x508, 0x508, IDC_GRID, 4, 4, FALSE},
                                                               {0x508, 0x508, IDC_GRID, 4, 4, FALSE}}));
  const auto right = dlg.received(WM_NOTIFY, grid::SPN_RIGHTCLICK);
  ASSERT_EQ(right.size(), 1u);
  EXPECT_EQ(std::make_pair(right[0].col, right[0].row), std::make_pair(4, 2));
  EXPECT_EQ(std::make_pair(right[0].activeCol, right[0].activeRow), std::make_pair(4, 2));
  const auto clicks = dlg.received(WM_NOTIFY, grid::SPN_CLICK);
  ASSERT_GE(clicks.size(), 2u);
  // The last SPN_CLICK is the combo cell's, so the header click is the one before it. The right
  // click at (4, 2) made that cell active, and the header click leaves it active.
  const Received& header = clicks[clicks.size() - 2];  // before the combo cell's click
  EXPECT_EQ(std::make_pair(header.col, header.row), std::make_pair(2, 0)) << "header clicks have row 0";
  EXPECT_EQ(std::make_pair(header.activeCol, header.activeRow), std::make_pair(4, 2))
      << "a header click leaves the active cell";
  const auto leaves = dlg.received(WM_NOTIFY, grid::SPN_LEAVECELL);
  ASSERT_FALSE(leaves.empty());
  // The first leave names (1, 1), so the grid begins with (1, 1) active before the first scripted
  // click.
  EXPECT_EQ(std::make_pair(leaves.front().col, leaves.front().row), std::make_pair(1, 1)) << "leaving the first active cell";
}

TEST_F(GridWindowTest, AHostChoosesItsOwnNumbersForCheckCells) {
  GridHost dlg([](TSpread& g) {
    // Check cells fill column 2. Both tick states are routed to WM_COMMAND with the host's own
    // codes, and the cell-changed route is emptied.
    g.SetCellType(Block{2, 1, 2, 4}, CellType::checkBox());
    g.SetNotifyRoute(Notify::CheckTicked, {WM_COMMAND, 0x3B});
    g.SetNotifyRoute(Notify::CheckCleared, {WM_COMMAND, 0x3C});
    g.SetNotifyRoute(Notify::CellChanged, {});
  });
  user().expectDialog(IDD_GRID_HOST)
      .then([&](HWND d) {
        const HWND g = gridOf(d);
        gt::tickCheckCell(user(), g, 2, 3, true);
        gt::tickCheckCell(user(), g, 2, 3, false);
        gt::clickCell(user(), g, 1, 1);
        // From (1, 1), Right reaches the check cell (2, 1) and Space ticks it, which adds the
        // second 0x3B record.
        user().key(VK_RIGHT);
        user().key(VK_SPACE);  // Space on a check cell ticks it
      })
      .click(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // 0x3B records are gathered before 0x3C ones, so the expected vector is ordered by code, not by
  // time: the clear of (2, 3) came before the Space tick of (2, 1).
  std::vector<Received> commands = dlg.received(WM_COMMAND, 0x3B);
  for (const Received& r : dlg.received(WM_COMMAND, 0x3C)) commands.push_back(r);
  EXPECT_EQ(commands, (std::vector<Received>{{WM_COMMAND, 0x3B, IDC_GRID, 2, 3, TRUE},
                                             {WM_COMMAND, 0x3B, IDC_GRID, 2, 1, TRUE},
                                             {WM_COMMAND, 0x3C, IDC_GRID, 2, 3, FALSE}}));
  EXPECT_TRUE(dlg.received(0x508, 0x508).empty()) << "a route without a message sends nothing";
}

TEST_F(GridWindowTest, TabMovesInReadingOrderAndTellsTheHostAtTheEnds) {
  GridHost dlg([](TSpread& g) {
    g.SetMaxCols(3);
    g.SetMaxRows(2);
    // A 3 x 2 grid with (2, 1)-(3, 1) spanned, so Tab visits (1, 1), then the span, then the three
    // cells of row 2.
    g.AddSpan(2, 1, 2, 1);
  });
  std::vector<std::pair<int, int>> visited;
  int focusAfterLast = 0, focusAfterFirst = 0;
  bool focusKept = false;
  user().expectDialog(IDD_GRID_HOST)
      .then([&](HWND d) {
        const HWND g = gridOf(d);
        gt::clickCell(user(), g, 1, 1);
        // The active cell is recorded before each press, so the fifth press is made at (3, 2), the
        // last cell, and that press leaves the grid.
        for (int i = 0; i < 5; ++i) {
          visited.push_back(active(d));
          user().key(VK_TAB);
        }
        focusAfterLast = GetDlgCtrlID(GetFocus());
        gt::clickCell(user(), g, 1, 1);
        user().key(VK_TAB, ui::kShift);
        focusAfterFirst = GetDlgCtrlID(GetFocus());
        dlg.tabOutAnswer = 1;  // the host takes over: the focus stays
        gt::clickCell(user(), g, 1, 1);
        user().key(VK_TAB, ui::kShift);
        focusKept = grid::gridWindowOf(GetFocus()) == g;
      })
      .click(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(visited, (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {1, 2}, {2, 2}, {3, 2}})) << "the span (2,1)-(3,1) is one stop";
  EXPECT_EQ(focusAfterLast, IDOK) << "Tab past the last cell goes on to the next control";
  EXPECT_EQ(focusAfterFirst, IDC_NAME);
  EXPECT_EQ(dlg.received(WM_NOTIFY, grid::SPN_TABPASTLAST).size(), 1u);
  const auto before = dlg.received(WM_NOTIFY, grid::SPN_TABBEFOREFIRST);
  // Both Shift+Tabs from (1, 1) are notified, whether the host lets the focus go or keeps it.
  ASSERT_EQ(before.size(), 2u);
  EXPECT_EQ(std::make_pair(before[0].col, before[0].row), std::make_pair(1, 1));
  EXPECT_TRUE(focusKept) << "a host that answers keeps the focus in the grid";
}

TEST_F(GridWindowTest, ArrowsMoveOnePastSpansAndStopAtTheBorder) {
  struct Case {
    int col, row;
    UINT key;
    int toCol, toRow;
  };
  // Each case starts with a fresh click on its cell. A move across the span (2, 1)-(3, 1) skips
  // its covered cell, and a move into it from (3, 2) lands on its anchor (2, 1). At the border the
  // active cell stays put, and Home and End go to columns 1 and 4.
  const Case cases[] = {
      {1, 1, VK_RIGHT, 2, 1}, {2, 1, VK_RIGHT, 4, 1},  // over the span (2,1)-(3,1)
      {4, 1, VK_RIGHT, 4, 1}, {3, 2, VK_UP, 2, 1},     // into the span: its first cell
      {1, 1, VK_UP, 1, 1},    {1, 3, VK_DOWN, 1, 4},  {2, 4, VK_LEFT, 1, 4},
      {3, 3, VK_HOME, 1, 3},  {1, 3, VK_END, 4, 3},
  };
  GridHost dlg([](TSpread& g) {
    g.SetColumnWidth(grid::kAll, 6);  // all four columns are shown
    g.AddSpan(2, 1, 2, 1);
  });
  user().expectDialog(IDD_GRID_HOST)
      .then([&](HWND d) {
        for (const Case& c : cases) {
          gt::clickCell(user(), gridOf(d), c.col, c.row);
          user().key(c.key);
          EXPECT_EQ(active(d), std::make_pair(c.toCol, c.toRow)) << c.col << "," << c.row << " key " << c.key;
        }
      })
      .click(IDCANCEL);
  dlg.DoModal();
}

TEST_F(GridWindowTest, KeysEditTheActiveCellAndKeepEnterAndEscapeWhileEditing) {
  struct Case {
    std::vector<UINT> keys;
    const wchar_t* result;
    bool locked;
  };
  // Each case opens a new dialog with "old" in (2, 2). Letter keys without Shift type lower case.
  // After F2 the caret sits after "old" at index 3, and two Lefts move it to 1, so Z gives "ozld".
  // Delete outside an edit clears the cell. Backspace starts an edit with empty text, so Q then
  // Down commits "q".
  const Case cases[] = {
      {{'N', 'E', 'W', VK_RETURN}, L"new", false},            // typing replaces the text
      {{VK_F2, VK_BACK, 'X', VK_RETURN}, L"olx", false},      // F2 keeps it, caret at the end
      {{VK_F2, VK_HOME, VK_DELETE, VK_RETURN}, L"ld", false},
      {{VK_F2, VK_LEFT, VK_LEFT, 'Z', VK_TAB}, L"ozld", false},  // Tab commits
      {{'X', VK_ESCAPE}, L"old", false},                       // Escape cancels the edit only
      {{VK_DELETE}, L"", false},
      {{VK_BACK, 'Q', VK_DOWN}, L"q", false},
      {{'X', VK_F2, VK_DELETE}, L"old", true},                 // locked cells are not edited
  };
  for (const Case& c : cases) {
    GridHost dlg([&](TSpread& g) {
      g.SetData(2, 2, L"old");
      g.SetLocked(Block{2, 2, 2, 2}, c.locked);
    });
    std::wstring result;
    user().expectDialog(IDD_GRID_HOST)
        .then([&](HWND d) {
          gt::clickCell(user(), gridOf(d), 2, 2);
          for (UINT k : c.keys) user().key(k);
          result = text(d, 2, 2);
          EXPECT_FALSE(dlg.grid.IsEditing());
        })
        .key(VK_RETURN);  // not editing: Enter is the dialog's OK
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(result, c.result) << win::toUtf8(c.result);
  }
}

TEST_F(GridWindowTest, DraggingSelectsABlockAndShiftClickExtendsFromTheActiveCell) {
  GridHost dlg(nullptr);
  Block dragged, extended, afterClick;
  bool selectedAfterClick = true;
  user().expectDialog(IDD_GRID_HOST)
      .then([&](HWND d) {
        const HWND g = gridOf(d);
        // Dragging from (3, 3) to (1, 2) stores the block low corner first, as {1, 2, 3, 3}, and
        // the drag's starting cell becomes active.
        gt::dragSelect(user(), g, 3, 3, 1, 2);
        dlg.grid.GetSelection(dragged);
        EXPECT_EQ(active(d), std::make_pair(3, 3));
        // Shift+click extends from the active cell (3, 3), not from the earlier block, which gives
        // {3, 1, 4, 3}.
        gt::clickCell(user(), g, 4, 1, ui::kShift);
        dlg.grid.GetSelection(extended);
        gt::clickCell(user(), g, 1, 1);
        // GetSelection is expected to return false once a plain click has left no selection.
        selectedAfterClick = dlg.grid.GetSelection(afterClick);
        gt::doubleClickCell(user(), g, 2, 2);
        EXPECT_TRUE(dlg.grid.IsEditing()) << "a double click edits the cell";
        user().key(VK_ESCAPE);
      })
      .click(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(dragged, (Block{1, 2, 3, 3}));
  EXPECT_EQ(extended, (Block{3, 1, 4, 3}));
  EXPECT_FALSE(selectedAfterClick) << "a plain click clears the selection";
}

TEST_F(GridWindowTest, ACellThatIsNotShownCannotBeClicked) {
  GridHost dlg([](TSpread& g) { g.SetMaxRows(40); });
  // FailureCapture collects the scripted user's failures instead of failing at once, so both bad
  // steps run and their texts can be compared.
  ui::FailureCapture failures;
  // line is taken on the same line as the script, because that is the line the expected failure
  // texts must name.
  user().expectDialog(IDD_GRID_HOST).act(gt::clickCell(IDC_GRID, 1, 40)).act(gt::clickCell(4242, 1, 1)).click(IDCANCEL); const int line = __LINE__;
  dlg.DoModal();
  const std::wstring step = L" of dialog 9400 (grid_window_test.cpp:" + std::to_wstring(line) + L"): ";
  // Row 40 is not among the rows the control shows, and no control has id 4242; each failure names
  // its step by its position in the script.
  EXPECT_EQ(failures.failures(),
            (std::vector<std::wstring>{L"step 1" + step + L"cell (1, 40) of fpUSpread70 1001 \"\" is not shown",
                                       L"step 2" + step + L"no control 4242 in dialog 9400 \"Grid\""}));
}

TEST_F(GridWindowTest, TheTextDumpShowsTheSizeAndTheRowsWithTheirHeaders) {
  GridHost dlg([](TSpread& g) {
    g.SetMaxCols(3);
    g.SetMaxRows(6);
    g.SetData(1, 1, L"Plate");
    g.SetData(3, 1, L"a \"quoted\" name");
    g.SetData(2, 3, L"12.5");
  });
  // The dialog's text dump is compared with the golden file grid_host.golden, so a change to this
  // setup changes that file's expected text.
  user().expectDialog(IDD_GRID_HOST).expectDump(L"grid_host.golden").click(IDCANCEL);
  dlg.DoModal();
}

TEST_F(GridWindowTest, ThePictureShowsHeadersCellsTheSelectionAndTheActiveCell) {
  // Bitmap 9401 is a 9 x 9 green square, registered in the test's resource module so the check
  // cell can draw it for both states.
  ui::resourceModule(L"GridWindowTest").addBitmap(9401, ui::Image::filled(9, 9, RGB(0, 200, 0)));
  GridHost dlg([](TSpread& g) {
    g.SetColumnWidth(grid::kAll, 6);
    g.SetColors(Block{2, 2, 2, 2}, RGB(200, 0, 0), RGB(0, 0, 0));
    g.SetSelectionColors(RGB(10, 36, 106), RGB(255, 255, 255));
    g.SetGridLines(RGB(230, 230, 230), 0);
    g.SetAreaBackColor(RGB(90, 90, 90));
    g.SetCellType(Block{1, 3, 1, 3}, CellType::checkBox(grid::PictureRef::bitmap(9401), grid::PictureRef::bitmap(9401)));
    g.SetMaxCols(3);
  });
  struct Probe {
    int col, row;
    int dx, dy;  // from the cell's top-left (negative: from its bottom-right)
    COLORREF colour;
    const char* what;
  };
  // The selected cell (3, 4) shows the selection back colour, while the active cell (3, 3) shows
  // its frame at offset (1, 1). The grid-line probe with dx -1 reads the last pixel column of (2,
  // 1).
  const Probe probes[] = {
      {2, 2, 3, 3, RGB(200, 0, 0), "a cell's own back colour"},
      {3, 4, 3, 3, RGB(10, 36, 106), "a selected cell"},
      {2, 1, -1, 5, RGB(230, 230, 230), "the grid line on a cell's right"},
      {2, 0, 4, 4, RGB(212, 208, 200), "the header row"},
      {1, 3, 0, 0, RGB(0, 200, 0), "the check cell's picture, centred"},
      {3, 3, 1, 1, RGB(0, 0, 0), "the active cell's frame"},
  };
  std::vector<std::pair<const char*, COLORREF>> seen;
  COLORREF area = 0;
  user().expectDialog(IDD_GRID_HOST)
      .then([&](HWND d) {
        const HWND g = gridOf(d);
        gt::dragSelect(user(), g, 3, 3, 3, 4);  // (3, 3) active, (3, 3)-(3, 4) selected
        ui::paintWindow(d);
        const ui::Image picture = ui::pictureOf(g);
        // Pixels are stored row by row, and the mask keeps the low three bytes so each value
        // compares with an RGB result.
        auto at = [&](int x, int y) { return picture.pixels[static_cast<std::size_t>(y * picture.width + x)] & 0xFFFFFF; };
        for (const Probe& p : probes) {
          RECT r;
          ASSERT_TRUE(grid::cellRect(g, p.col, p.row, r)) << p.what;
          // Negative offsets count back from the exclusive right or bottom edge: dx -1 on (2, 1)
          // gives x = r.right - 1.
          int x = p.dx >= 0 ? r.left + p.dx : r.right + p.dx, y = p.dy >= 0 ? r.top + p.dy : r.bottom + p.dy;
          // Only the check cell's probe is moved to the cell's centre, where the centred picture
          // is drawn.
          if (p.dx == 0 && p.dy == 0 && p.col == 1 && p.row == 3) x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
          seen.emplace_back(p.what, at(x, y));
        }
        RECT last;
        ASSERT_TRUE(grid::cellRect(g, 3, 1, last));
        // Two pixels right of column 3, the last column after SetMaxCols(3), lies in the area that
        // no cell covers.
        area = at(last.right + 2, last.top + 2);
      })
      .click(IDCANCEL);
  dlg.DoModal();
  ASSERT_EQ(seen.size(), std::size(probes));
  for (std::size_t k = 0; k < seen.size(); ++k) EXPECT_EQ(seen[k].second, probes[k].colour) << seen[k].first;
  EXPECT_EQ(area, RGB(90, 90, 90)) << "the area beyond the last column";
}

// A TSpread never attached to a window: each wrapper returns its no-window value, and GetText
// still clears its output.
TEST(TSpreadWithoutWindow, EveryOperationIsHarmless) {
  TSpread g;
  std::wstring t = L"x";
  double d = 1;
  int a = 0, b = 0;
  grid::Block blk;
  EXPECT_EQ(g.GetSheet(), nullptr);
  EXPECT_EQ(g.GetMaxCols(), -1);
  EXPECT_EQ(g.GetMaxRows(), -1);
  EXPECT_FALSE(g.SetMaxRows(3));
  EXPECT_FALSE(g.GetText(1, 1, 0, t));
  EXPECT_EQ(t, L"");
  EXPECT_FALSE(g.SetData(1, 1, L"a"));
  EXPECT_FALSE(g.GetNumber(1, 1, d));
  EXPECT_EQ(g.GetCellTypeCode(1, 1), -1);
  EXPECT_FALSE(g.SetSwitch(8, true));
  EXPECT_FALSE(g.GetActiveCell(a, b));
  EXPECT_FALSE(g.GetSelection(blk));
  EXPECT_FALSE(g.RemoveAllSpans());
  EXPECT_FALSE(g.LoadFile(L"x.wks"));
  EXPECT_FALSE(g.SetNotifyRoute(Notify::Click, {}));
  EXPECT_FALSE(g.ShowCell(1, 1));
}

}  // namespace

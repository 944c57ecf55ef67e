/*
 * Edits a table of strings in an Hd_Spread that takes the place of a static control.
 * startGridDialog copies captions and rows into the dialog, OnInitDialog lays out the controls and
 * calls fillGrid, the add and remove buttons change the grid's rows directly, and OnOK rebuilds
 * rows from the cells. The rows member is read only when the grid is filled and written only in
 * OnOK, so Cancel leaves the caller's array untouched.
 */
#include "components/dlg_string_array.h"

#include <algorithm>

#include "module/resource_scope.h"
#include "module/module_state.h"
#include "platform/grid/cell_ref.h"
#include "platform/hdcore/dialog_helpers.h"
#include "platform/ui/controls.h"
#include "platform/ui/resources.h"

namespace {

constexpr int kSwitchDrawing = 8;
constexpr wchar_t kDefaultSizeKey[] = L"DLG_WK_STRINGARRAY";

const ui::TemplateRegistration kTemplate(
    kWkResources,
    ui::DialogTemplate{.id = CDlgStringArray::IDD,
                       .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                       .cx = 299,
                       .cy = 132,
                       .caption = L"",
                       .items = {ui::control(CDlgStringArray::kGrid, L"", L"Static", SS_BLACKFRAME, 7, 7, 285, 97),
                                 ui::defPushButton(IDOK, L"OK", 7, 111, 50, 14).withTextId(1).tabStop(),
                                 ui::pushButton(IDCANCEL, L"Cancel", 61, 111, 50, 14).withTextId(2).tabStop(),
                                 ui::pushButton(CDlgStringArray::kAddRow, L"Add row", 188, 111, 50, 14)
                                     .withTextId(606)
                                     .tabStop(),
                                 ui::pushButton(CDlgStringArray::kRemoveRow, L"Remove row", 242, 111, 50, 14)
                                     .withTextId(607)
                                     .tabStop()}});

}  // namespace

// E.g. 3 captions with rows of 2 and 5 strings give 5 columns, so no string of a long row is
// dropped.
int CDlgStringArray::columnCount() const {
  int n = columnCaptions.length();
  for (const Hd_StringArray& row : rows) n = std::max(n, row.length());
  return n;
}

BOOL CDlgStringArray::OnInitDialog() {
  CDialog::OnInitDialog();
  grid_.attachToDlgItem(this, kGrid, false);
  grid_.applyStandardLook(1);
  grid_.setSizeMode(1);

  layout_.registerParent(this);
  layout_.setAnchors(kGrid, AnchorLayout::kStretch, AnchorLayout::kStretch);
  for (int id : {IDOK, IDCANCEL}) layout_.setAnchors(id, AnchorLayout::kFixed, AnchorLayout::kMove);
  for (int id : {kAddRow, kRemoveRow}) layout_.setAnchors(id, AnchorLayout::kMove, AnchorLayout::kMove);
  keepSize(sizeKey);
  SetWindowText(title.str());
  if (!rowsEditable) {
    ShowOrHideCtrl(this, kAddRow, false);
    ShowOrHideCtrl(this, kRemoveRow, false);
  }
  fillGrid();
  return TRUE;
}

void CDlgStringArray::fillGrid() {
  // Drawing is off for the whole rebuild and switched back on as its last step.
  grid_.SetSwitch(kSwitchDrawing, false);
  const int cols = columnCount();
  grid_.setMaxCols(cols, false);
  grid_.SetRowHeadersVisible(!rowCaptions.isEmpty());
  grid_.setMaxRows(rows.length());
  // A column index with the row kAll writes that column's caption; the row captions below use the
  // column kAll the same way.
  for (int i = 0; i < columnCaptions.length(); ++i) grid_.setCellText(i + 1, grid::kAll, columnCaptions[i]);
  for (int i = 0; i < rowCaptions.length(); ++i) grid_.setCellText(grid::kAll, i + 1, rowCaptions[i]);
  // The whole rows-by-cols block becomes text cells; with no rows or no columns there is no block
  // to set. Rows shorter than cols leave their remaining cells empty.
  if (!rows.isEmpty() && cols > 0) grid_.setTextCell(1, 1, cols, rows.length());
  for (int i = 0; i < rows.length(); ++i) {
    for (int j = 0; j < rows[i].length(); ++j) grid_.setCellText(j + 1, i + 1, rows[i][j]);
  }
  // The row captions are read whole; the columns share what is left.
  if (!rowCaptions.isEmpty()) grid_.SetColumnWidth(0, std::max(grid_.GetColumnWidth(0), grid_.GetColumnIdealWidth(0)));
  grid_.distributeWidths();
  grid_.SetSwitch(kSwitchDrawing, true);
}

BOOL CDlgStringArray::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && id == kAddRow) {
    addRow();
    return TRUE;
  }
  if (HIWORD(wParam) == BN_CLICKED && id == kRemoveRow) {
    removeRow();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CDlgStringArray::addRow() {
  int col = 1;
  int row = 0;
  grid_.GetActiveCell(col, row);
  const int count = grid_.maxRows();
  // Below the active row; with no row (or none active) at the end.
  const int at = std::clamp(row + 1, 1, count + 1);
  // If the insert fails, nothing else changes.
  if (!grid_.insertRowAt(at, false, false)) return;
  const int cols = grid_.maxCols();
  if (cols > 0) grid_.setTextCell(1, at, cols, at);
  grid_.SetFocus();
  // The active column is kept but clamped into 1..cols; with no columns it becomes 1.
  grid_.SetActiveCell(std::clamp(col, 1, std::max(cols, 1)), at);
}

void CDlgStringArray::removeRow() {
  const int count = grid_.maxRows();
  // An empty grid, or an active row outside 1..count, removes nothing.
  if (count <= 0) return;
  int col = 1;
  int row = 1;
  grid_.GetActiveCell(col, row);
  if (row < 1 || row > count) return;
  grid_.deleteRow(row);
  grid_.SetFocus();
  // The same row number stays active, or the new last row when the last one went.
  if (count > 1) grid_.SetActiveCell(std::max(col, 1), std::min(row, count - 1));
}

void CDlgStringArray::OnOK() {
  // rows is rebuilt from the grid, so each row now has exactly maxCols strings; input rows that
  // were shorter come back padded with empty strings.
  rows.removeAll();
  const int count = grid_.maxRows();
  const int cols = grid_.maxCols();
  for (int r = 1; r <= count; ++r) {
    Hd_StringArray row;
    for (int c = 1; c <= cols; ++c) {
      Hd_String text;
      // An unreadable cell still adds an empty string, keeping every row the same length.
      if (!grid_.getCellText(c, r, text, 0)) text = Hd_String();
      row.append(text);
    }
    rows.append(row);
  }
  EndDialog(IDOK);
}

void CDlgStringArray::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  layout_.apply();
}

bool startGridDialog(const Hd_StringArray& firstList, const Hd_StringArray& secondList, Hd_Array<Hd_StringArray>& rows,
                     bool showRowButtons, Hd_String sizeKey, Hd_String title) {
  if (firstList.isEmpty()) return false;
  // The scope object lives until the function returns, spanning DoModal.
  GvTempResourceScope resources;
  CDlgStringArray dlg;
  dlg.columnCaptions = firstList;
  dlg.rowCaptions = secondList;
  dlg.rows = rows;
  dlg.rowsEditable = showRowButtons;
  dlg.sizeKey = sizeKey.isEmpty() ? Hd_String(kDefaultSizeKey) : sizeKey;
  dlg.title = title;
  if (dlg.DoModal() != IDOK) return false;
  // Only after IDOK is the caller's array replaced; on Cancel it keeps its content.
  rows = dlg.rows;
  return true;
}

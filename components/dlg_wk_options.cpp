/*
 * Reads a grid's sheet settings into a WkSheetOptions record, lets CDlgWkOptions edit that record,
 * and writes it back. The dialog shows the counts and header sizes in edit fields and the header
 * texts in two preview grids; each valid change to a count rebuilds its preview, first saving the
 * preview's cells into the edited texts through keepTyped. ready_ stays false until OnInitDialog
 * has filled everything, so notifications raised while filling are ignored. OnOK validates all
 * four fields before storing any, then collects both previews and trims the edited texts to the
 * counts.
 */
#include "components/dlg_wk_options.h"

#include <algorithm>

#include "module/launcher.h"
#include "module/module_state.h"
#include "platform/grid/cell_ref.h"
#include "platform/hdcore/language_texts.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/controls.h"
#include "platform/ui/resources.h"

using grid::kAll;

namespace {

const ui::TemplateRegistration kTemplate(
    kWkResources,
    ui::DialogTemplate{
        .id = CDlgWkOptions::IDD,
        .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
        .cx = 300,
        .cy = 190,
        .caption = L"Sheet options",
        .items = {ui::ltext(CDlgWkOptions::kText, L"", 7, 5, 286, 18),
                  ui::control(CDlgWkOptions::kColumnPreview, L"", L"Static", SS_BLACKFRAME, 7, 25, 286, 32),
                  ui::ltext(CDlgWkOptions::kRowLabel, L"Row headers:", 7, 63, 120, 8),
                  ui::control(CDlgWkOptions::kRowPreview, L"", L"Static", SS_BLACKFRAME, 7, 73, 130, 110),
                  ui::ltext(CDlgWkOptions::kColumnsLabel, L"Columns:", 150, 75, 85, 8),
                  ui::editText(CDlgWkOptions::kColumns, 238, 73, 55, 12).tabStop(),
                  ui::ltext(CDlgWkOptions::kRowsLabel, L"Rows:", 150, 93, 85, 8),
                  ui::editText(CDlgWkOptions::kRows, 238, 91, 55, 12).tabStop(),
                  ui::ltext(CDlgWkOptions::kHeightLabel, L"Header row height:", 150, 111, 85, 8),
                  ui::editText(CDlgWkOptions::kHeight, 238, 109, 55, 12).tabStop(),
                  ui::ltext(CDlgWkOptions::kWidthLabel, L"Header column width:", 150, 129, 85, 8),
                  ui::editText(CDlgWkOptions::kWidth, 238, 127, 55, 12).tabStop(),
                  ui::defPushButton(IDOK, L"OK", 187, 169, 50, 14).withTextId(1).tabStop(),
                  ui::pushButton(IDCANCEL, L"Cancel", 243, 169, 50, 14).withTextId(2).tabStop()}});

// The text at `index` of the first list that has one.
Hd_String textAt(int index, const Hd_StringArray& first, const Hd_StringArray& second) {
  // E.g. first with 2 entries and second with 5: index 1 gives first[1], index 3 gives second[3],
  // index 6 gives an empty string.
  if (index < first.length()) return first[index];
  if (index < second.length()) return second[index];
  return Hd_String();
}

}  // namespace

bool readSheetOptions(const Hd_Spread& grid, WkSheetOptions& o) {
  if (!grid.created) return false;
  // The record is reset first, so edited texts from an earlier run are cleared and only the read
  // texts are filled.
  o = WkSheetOptions();
  o.columns = grid.maxCols();
  o.rows = grid.maxRows();
  o.headerHeight = grid.GetRowHeight(0);
  // Rounded to the nearest whole number: 8.6 gives 9, 8.4 gives 8.
  o.headerWidth = static_cast<int>(grid.GetColumnWidth(0) + 0.5);
  for (int c = 1; c <= o.columns; ++c) {
    Hd_String t;
    // kAll as the row fetches the column's header text; the row texts below use kAll as the
    // column.
    grid.getCellText(c, kAll, t);
    o.columnTexts.append(t);
  }
  for (int r = 1; r <= o.rows; ++r) {
    Hd_String t;
    grid.getCellText(kAll, r, t);
    o.rowTexts.append(t);
  }
  return true;
}

bool applySheetOptions(Hd_Spread& grid, const WkSheetOptions& o) {
  if (!grid.created) return false;
  grid.setMaxCols(o.columns, true);
  grid.setMaxRows(o.rows);
  grid.SetRowHeight(0, o.headerHeight);
  grid.SetColumnWidth(0, o.headerWidth);
  // Edited texts take precedence; where an edited list is shorter, the text read from the grid is
  // used, and past both lists the header is emptied.
  for (int c = 1; c <= o.columns; ++c) grid.setCellText(c, kAll, textAt(c - 1, o.editedColumnTexts, o.columnTexts));
  for (int r = 1; r <= o.rows; ++r) grid.setCellText(kAll, r, textAt(r - 1, o.editedRowTexts, o.rowTexts));
  // The grid is marked changed even when every value equals what was read.
  grid.SetChangesMade(true);
  return true;
}

BOOL CDlgWkOptions::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(dialString(1369).str());
  SetDlgItemText(kText, (dialString(1370) + L"\n" + dialString(1371)).str());
  const std::pair<int, int> labels[] = {{kRowLabel, 1372}, {kColumnsLabel, 1373}, {kRowsLabel, 1374},
                                        {kHeightLabel, 1375}, {kWidthLabel, 1376}};
  for (const auto& [id, key] : labels) SetDlgItemText(id, dialString(key).str());

  for (Hd_Spread* preview : {&columnPreview_, &rowPreview_}) {
    preview->attachToDlgItem(this, preview == &columnPreview_ ? kColumnPreview : kRowPreview, false);
    preview->applyStandardLook(0);
    preview->SetSwitch(3, false);
    preview->SetSwitch(4, false);
    // The previews' cells are the header texts themselves: their own headers would only confuse.
    preview->SetColumnHeadersVisible(false);
    preview->SetRowHeadersVisible(false);
  }
  columnPreview_.SetSwitch(10, true);
  columnPreview_.SetSwitch(11, false);
  rowPreview_.SetSwitch(10, false);
  rowPreview_.SetSwitch(11, true);
  // The column preview holds a single row of header cells, the row preview a single column.
  columnPreview_.SetMaxRows(1);
  rowPreview_.SetMaxCols(1);

  const WkSheetOptions& o = record();
  SetDlgItemInt(kColumns, static_cast<UINT>(o.columns), FALSE);
  SetDlgItemInt(kRows, static_cast<UINT>(o.rows), FALSE);
  SetDlgItemInt(kHeight, static_cast<UINT>(o.headerHeight), FALSE);
  SetDlgItemInt(kWidth, static_cast<UINT>(o.headerWidth), FALSE);
  // With ready_ still false these rebuilds skip keepTyped and fill the previews from the record
  // alone.
  rebuildColumns(o.columns);
  rebuildRows(o.rows);
  columnPreview_.SetRowHeight(1, o.headerHeight);
  rowPreview_.SetColumnWidth(1, o.headerWidth);
  // Set last: the SetDlgItemInt calls above send EN_CHANGE, which OnCommand ignores while ready_
  // is false.
  ready_ = true;
  return TRUE;
}

bool CDlgWkOptions::fieldValue(int id, int max, int& value) const {
  std::wstring t;
  GetDlgItemText(id, t);
  // Digits only and at most 9 of them, so stoi stays within int; empty text, a sign or a space
  // fails. E.g. "007" gives 7, while "1000" with a max of 255 fails below.
  if (t.empty() || t.size() > 9 || !std::all_of(t.begin(), t.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
    return false;
  const int v = std::stoi(t);
  if (v > max) return false;
  // value is written only on success; otherwise the caller's variable keeps its content.
  value = v;
  return true;
}

void CDlgWkOptions::keepTyped(bool columns) {
  Hd_Spread& preview = columns ? columnPreview_ : rowPreview_;
  Hd_StringArray& edited = columns ? record().editedColumnTexts : record().editedRowTexts;
  const Hd_StringArray& read = columns ? record().columnTexts : record().rowTexts;
  // A cell still being edited is ended before reading, so its typed text is included.
  if (preview.IsEditing()) preview.EndEdit(true);
  const int n = columns ? preview.maxCols() : preview.maxRows();
  for (int i = 0; i < n; ++i) {
    Hd_String t;
    preview.getCellText(columns ? i + 1 : 1, columns ? 1 : i + 1, t);
    while (edited.length() <= i) edited.append(textAt(edited.length(), Hd_StringArray(), read));
    edited[i] = t;
  }
}

void CDlgWkOptions::rebuildColumns(int count) {
  // Cells are saved before the preview shrinks; e.g. texts typed in 5 columns, count lowered to 3
  // and raised back to 5: columns 4 and 5 show the typed texts again.
  if (ready_) keepTyped(true);
  const WkSheetOptions& o = record();
  // Switch 8 is off while the preview is resized and refilled, and on again afterwards.
  columnPreview_.SetSwitch(8, false);
  columnPreview_.SetMaxCols(count);
  for (int c = 1; c <= count; ++c) columnPreview_.setCellText(c, 1, textAt(c - 1, o.editedColumnTexts, o.columnTexts));
  columnPreview_.SetSwitch(8, true);
}

void CDlgWkOptions::rebuildRows(int count) {
  if (ready_) keepTyped(false);
  const WkSheetOptions& o = record();
  rowPreview_.SetSwitch(8, false);
  rowPreview_.SetMaxRows(count);
  for (int r = 1; r <= count; ++r) rowPreview_.setCellText(1, r, textAt(r - 1, o.editedRowTexts, o.rowTexts));
  rowPreview_.SetSwitch(8, true);
}

BOOL CDlgWkOptions::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (ready_ && HIWORD(wParam) == EN_CHANGE) {
    int v = 0;
    switch (LOWORD(wParam)) {
      case kColumns:
        // An invalid or out-of-range value leaves the preview as it is, but the notification still
        // counts as handled.
        if (fieldValue(kColumns, grid::kMaxCols, v)) rebuildColumns(v);
        return TRUE;
      case kRows:
        if (fieldValue(kRows, grid::kMaxRows, v)) rebuildRows(v);
        return TRUE;
      case kHeight:
        if (fieldValue(kHeight, kMaxHeaderHeight, v)) columnPreview_.SetRowHeight(1, v);
        return TRUE;
      case kWidth:
        if (fieldValue(kWidth, kMaxHeaderWidth, v)) rowPreview_.SetColumnWidth(1, v);
        return TRUE;
      default: break;
    }
  }
  return CRecordDialog::OnCommand(wParam, lParam);
}

void CDlgWkOptions::OnOK() {
  const struct {
    int id, max;
    int* value;
  } fields[] = {{kColumns, grid::kMaxCols, &record().columns},
                {kRows, grid::kMaxRows, &record().rows},
                {kHeight, kMaxHeaderHeight, &record().headerHeight},
                {kWidth, kMaxHeaderWidth, &record().headerWidth}};
  int values[4] = {};
  for (int k = 0; k < 4; ++k) {
    // All four fields are checked before any is stored, so a rejected field leaves the record's
    // counts and sizes unchanged; the message appends the field's maximum.
    if (!fieldValue(fields[k].id, fields[k].max, values[k])) {
      const Hd_String text = dialString(1383) + L" " + Hd_String(fields[k].max) + L".";
      MessageBoxW(m_hWnd, text.c_str(), dialString(1369).c_str(), MB_OK | MB_ICONEXCLAMATION);
      GotoDlgCtrl(GetDlgItem(fields[k].id));
      return;
    }
  }
  for (int k = 0; k < 4; ++k) *fields[k].value = values[k];
  // The previews are read back after the counts are stored; the loops below then drop entries kept
  // beyond the counts, e.g. 5 edited column texts with 3 columns leave 3.
  keepTyped(true);
  keepTyped(false);
  // One edited text per column and per row.
  while (record().editedColumnTexts.length() > record().columns)
    record().editedColumnTexts.removeAt(record().editedColumnTexts.length() - 1);
  while (record().editedRowTexts.length() > record().rows) record().editedRowTexts.removeAt(record().editedRowTexts.length() - 1);
  CRecordDialog::OnOK();
}

bool RunSheetOptions(Hd_Spread* grid) {
  WkSheetOptions options;
  // A null grid, or one that is not created, returns false before any dialog opens.
  if (grid == nullptr || !readSheetOptions(*grid, options)) return false;
  if (!runRecordDialog<CDlgWkOptions>(options, kSwitch, CWnd::FromHandle(grid->parentWindow))) return false;
  // The grid is written only after OK; on Cancel it stays as it was.
  return applySheetOptions(*grid, options);
}

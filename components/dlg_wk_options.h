// CDlgWkOptions: the sheet options of a grid (template 245): column and row counts, the height of
// the column header row, the width of the row header column, and the header texts, typed into
// two preview grids (1025: one cell per column; 1002: one cell per row).
//
// The dialog edits a WkSheetOptions record read from a grid (readSheetOptions); after OK the
// caller writes it back (applySheetOptions). RunSheetOptions does both around the dialog.
//
// Contracts:
// - Changing a count rebuilds its preview at once, keeping what was typed: a cell shows the
//   text typed for it earlier (also before the count was lowered), else the grid's text, else
//   nothing. Changing the height or width re-applies it to the preview.
// - Counts accept 0 .. the grid's limits (16 384 columns, 1 048 576 rows), the header row height
//   0 .. 1000 pixels, the header column width 0 .. 255 characters, whole numbers only. While a
//   field holds anything else its preview stays as it was; OK then names the range in a message
//   and keeps the dialog open with the field focused.
// - OK reads both previews back into the edited texts (one per column and per row).
#pragma once

#include "components/hd_spread.h"
#include "module/export.h"
#include "module/record_dialog.h"
#include "platform/hdcore/hd_string_array.h"

struct WkSheetOptions {
  int columns = 0;
  int rows = 0;
  int headerHeight = 0;  // pixels of the column header row
  int headerWidth = 0;   // characters of the row header column
  Hd_StringArray columnTexts;  // as read from the grid
  Hd_StringArray rowTexts;
  Hd_StringArray editedColumnTexts;  // as edited (after OK: one per column)
  Hd_StringArray editedRowTexts;
};

// The grid's counts, header sizes and header texts; false for a grid that is not created.
bool readSheetOptions(const Hd_Spread& grid, WkSheetOptions& options);
// Counts, header sizes and the edited header texts into the grid, which is marked changed.
bool applySheetOptions(Hd_Spread& grid, const WkSheetOptions& options);

class CDlgWkOptions : public CRecordDialog<WkSheetOptions, 245> {
 public:
  static constexpr int kText = 1026, kRowLabel = 1027;
  static constexpr int kColumnsLabel = 1016, kColumns = 1017, kRowsLabel = 1018, kRows = 1019;
  static constexpr int kHeightLabel = 1020, kHeight = 1021, kWidthLabel = 1022, kWidth = 1023;
  static constexpr int kColumnPreview = 1025, kRowPreview = 1002;
  static constexpr int kMaxHeaderHeight = 1000, kMaxHeaderWidth = 255;

  explicit CDlgWkOptions(CWnd* parent = nullptr) : CRecordDialog(parent) {}

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  // The field's number when it is a whole number in 0..max.
  bool fieldValue(int id, int max, int& value) const;
  void rebuildColumns(int count);
  void rebuildRows(int count);
  // The preview's cells into the edited texts (which keep entries beyond the preview).
  void keepTyped(bool columns);

  Hd_Spread columnPreview_;
  Hd_Spread rowPreview_;
  bool ready_ = false;
};

// Runs the options dialog on the grid and writes the result back after OK; false on Cancel or
// for a grid that is not created.
WK_API bool RunSheetOptions(Hd_Spread* grid);

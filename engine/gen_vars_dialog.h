// CDlgGenVars: the general-variables dialog (template 256, resizable). It edits a copy of the
// core's GvAutoStandardsData: the drawing list (name, value, filter) in one grid and the standards
// list (name, value, override, filter) in another; StartDlgGenVars copies the record back on OK.
//
// - Each grid shows its lists as data, one row per entry; an empty list shows one empty row, which
//   OK stores as one empty entry per list. The last column is a button column ("..."); equal
//   consecutive names show as one merged cell and stay separate entries.
// - Add inserts an empty row at the active row (row 1 when no row is active), remove deletes the
//   active row, up and down move it by one (nothing at the first / last row).
// - A grid's "..." opens a multiple-selection file dialog on libDir + "Macros\"; each chosen path
//   inside that folder (letter case ignored) is appended, relative to it, to the row's ";"-joined
//   filter; paths outside it are dropped; Cancel changes nothing.
// - OK reads every column back (value view). The window size is kept under "DLG_GENVARS".
#pragma once

#include <initializer_list>

#include "components/hd_spread.h"
#include "module/export.h"
#include "module/record_dialog.h"
#include "module/size_keeping_dialog.h"
#include "platform/hdcore/button_st.h"
#include "platform/hdcore/gen_vars_data.h"
#include "platform/hdcore/resizer.h"

class CDlgGenVars : public CRecordDialog<GvAutoStandardsData, 256, CSizeKeepingDialog<>> {
 public:
  static constexpr int kDwgFrame = 1437;
  static constexpr int kDwgGrid = 1434;
  static constexpr int kDwgAdd = 1435;
  static constexpr int kDwgRemove = 1436;
  static constexpr int kDwgUp = 1438;
  static constexpr int kDwgDown = 1439;
  static constexpr int kStdFrame = 1445;
  static constexpr int kStdGrid = 1444;
  static constexpr int kStdAdd = 1443;
  static constexpr int kStdRemove = 1442;
  static constexpr int kStdUp = 1440;
  static constexpr int kStdDown = 1441;

  using CRecordDialog::CRecordDialog;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnSize(UINT type, int cx, int cy) override;

 private:
  void setUpGrid(Hd_Spread& grid, int placeholder, std::initializer_list<int> headerKeys);
  void fillGrid(Hd_Spread& grid, const Hd_StringArray* const* lists, int count);
  static void decorate(Hd_Spread& grid);
  void addRow(Hd_Spread& grid);
  void removeRow(Hd_Spread& grid);
  void chooseFilter(Hd_Spread& grid);

  Hd_Spread dwgGrid_;
  Hd_Spread stdGrid_;
  CButtonST buttons_[4];
  CResizer resizer_;
};

WK_API bool StartDlgGenVars(GvAutoStandardsData& data);

// Hd_DlgCSP2: the cutting-stock dialog (template 8122, resizable). It edits a copy of the core's
// DlgCSP2Data: the groups (a combo box in record order) and, for the selected group, its rows of
// the three tables in three grids. StartDlgCSP2 copies the record back on OK.
//
// - The grids show every row tagged with the group's id, wherever it stands in the table; a grid
//   has as many columns as the table has column names, more when a row is longer. Before another
//   group is shown (choosing, adding, loading, saving, OK) the grids replace the shown group's
//   rows in the tables.
// - Add asks for a name until it is a valid folder name (warnInvalidFileName) that no group has
//   yet (letter case ignored), or the prompt is cancelled; the new group gets the largest id + 1.
//   Remove drops the selected group and its rows at once; the selection stays at its index or
//   moves to the new last group; without groups the grids are empty.
// - The group folder is libDir + "Cutting Stock\" + name + "\". Table 2 is the stock list (".shp"
//   files), table 3 the buy list (".buy"): line files, one row a line, cells joined by "¿". Load
//   and save ask for the file (load offers the newest file, save a new "stockN" file numbered one
//   above the highest in the folder); the path is turned to lower case and gets the extension.
//   A file that cannot be read leaves the rows as they were and says so; a failed write says so.
// - The action button saves every group's stock list as a new numbered file in stock-only mode
//   (asking for the names only while "ask for file names" is ticked; one message names the groups
//   that failed), otherwise loads the newest stock and buy lists of every group and shows a
//   report of what it found.
// - Stock-only mode leaves only the stock list editable. The window size is kept under
//   "DLG_OPTIMIZECSP2".
#pragma once

#include "components/hd_spread.h"
#include "module/export.h"
#include "module/record_dialog.h"
#include "module/size_keeping_dialog.h"
#include "platform/hdcore/button_st.h"
#include "platform/hdcore/cutting_stock_data.h"
#include "platform/hdcore/resizer.h"
#include "platform/ui/controls.h"

class Hd_DlgCSP2 : public CRecordDialog<DlgCSP2Data, 8122, CSizeKeepingDialog<>> {
 public:
  static constexpr int kGroupLabel = 9035;
  static constexpr int kGroups = 9036;
  static constexpr int kAddGroup = 8590;
  static constexpr int kRemoveGroup = 8591;
  static constexpr int kAction = 8592;
  static constexpr int kFrame = 9037;
  static constexpr int kTableFrames[3] = {9038, 9041, 9043};
  static constexpr int kGrids[3] = {1321, 1322, 1323};
  static constexpr int kInsertRow[3] = {8601, 8606, 8608};
  static constexpr int kDeleteRow[3] = {8605, 8607, 8609};
  static constexpr int kLoadStock = 8600;
  static constexpr int kSaveStock = 8602;
  static constexpr int kLoadBuy = 8603;
  static constexpr int kSaveBuy = 8604;
  static constexpr int kAskNames = 9074;

  using CRecordDialog::CRecordDialog;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnSize(UINT type, int cx, int cy) override;

 private:
  enum class Transfer { kDone, kCancelled, kFailed };

  int selectedIndex() const;
  void showGroupGrids();
  void storeGroupGrids(int group);
  void storeShown();
  void selectGroup(int index);
  void addGroup();
  void removeGroup();
  void insertRow(int table);
  void deleteRow(int table);
  // Load or save the stock list (table 2, "shp") or the buy list (table 3, "buy") of the group at
  // `index`; `path` gets the file used.
  Transfer groupFileTransfer(int index, bool load, bool ask, int table, Hd_String& path);
  void transferButton(bool load, int table);
  void saveAllStockLists();
  void loadLatestFiles();

  Hd_Spread grids_[3];
  CButtonST icons_[10];
  CComboBox groups_;
  CResizer resizer_;
  int shownId_ = -1;
};

namespace wk {
// The group folder of a cutting-stock group: libDir + "Cutting Stock\" + name + "\".
Hd_String cuttingStockFolder(const Hd_String& group);
// The number of the next "stockN.<ext>" of the folder: one above the largest N of its files
// "Stock*.<ext>" (letter case ignored; N the leading digits after "Stock", 0 without; numbers
// too large count as 999999999999999999), 1 when there are none.
long long nextStockNumber(const Hd_String& folder, const Hd_String& extension);
}  // namespace wk

WK_API bool StartDlgCSP2(DlgCSP2Data& data);

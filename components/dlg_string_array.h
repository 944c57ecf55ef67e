// CDlgStringArray: edits a table of texts (rows of strings under column and, optionally, row
// captions) in a grid; template 208, resizable. Its launcher startGridDialog copies the rows in
// and, after OK, back.
//
// The grid takes the place of control 1196 and is as wide as the widest row, so no string of the
// table is lost: columns beyond the captions have empty captions. Every cell of the table is a
// text cell (typing is limited to 200 characters; strings set by code are kept whole). Buttons
// 1088 (add a row below the active one) and 1089 (remove the active row) are hidden when the rows
// are not editable. OK reads every cell back (an unreadable cell gives ""), Cancel changes nothing.
// The window size is restored from and stored under sizeKey.
#pragma once

#include "components/anchor_layout.h"
#include "components/hd_spread.h"
#include "module/export.h"
#include "module/size_keeping_dialog.h"
#include "platform/hdcore/hd_array.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"
#include "platform/ui/dialog.h"

class CDlgStringArray : public CSizeKeepingDialog<> {
 public:
  static constexpr UINT IDD = 208;
  static constexpr int kGrid = 1196;
  static constexpr int kAddRow = 1088;
  static constexpr int kRemoveRow = 1089;

  explicit CDlgStringArray(CWnd* parent = nullptr) : CSizeKeepingDialog(IDD, parent) {}

  bool rowsEditable = true;
  Hd_String sizeKey;
  Hd_String title;
  Hd_Array<Hd_StringArray> rows;
  Hd_StringArray columnCaptions;
  Hd_StringArray rowCaptions;

  // The number of grid columns: the captions, or more when a row is longer.
  int columnCount() const;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnSize(UINT type, int cx, int cy) override;

 private:
  void fillGrid();
  void addRow();
  void removeRow();

  Hd_Spread grid_;
  AnchorLayout layout_;
};

// Runs CDlgStringArray on a copy of `rows` under the given column captions (firstList) and row
// captions (secondList). False at once, without a dialog, when there are no column captions;
// otherwise true on OK, when `rows` is emptied and refilled from the dialog. An empty size key
// becomes "DLG_WK_STRINGARRAY".
WK_API bool startGridDialog(const Hd_StringArray& firstList, const Hd_StringArray& secondList,
                            Hd_Array<Hd_StringArray>& rows, bool showRowButtons, Hd_String sizeKey,
                            Hd_String title);

// CDlgEditLibSimple: the simple library editor (template 226, resizable, size kept under
// "DLG_EDITLIBSIMPLE"). It adds one profile to a copy of a profile values table by example.
//
// It opens on the row of the start system name (row 0 when the table has no such row), shows
// the section's big picture on button 1294 (hidden without one), the current-language display
// name in edit 1000 and up to 11 values (label 1297 + 2i, edit 1298 + 2i for i = 1..11; rows
// without a value hidden; labels "A. Height:").
//
// The naming pattern is learnt from the first row, from the shown one down, whose system name
// split at "x" (either case) matches value columns part by part (numbers as numbers, other parts
// as text, each column used once): namingOrder holds those columns and namePrefixes each
// language's display name up to its first digit. With a pattern, radio 1358 builds the name from
// the values (joined with "x", the prefix in front per language) on every change of a value;
// without one — or when the row lacks a value the pattern needs — 1358 is disabled and 1359
// (the name typed in edit 1000, used unchanged for the system name and every language) selected.
//
// OK refuses, with a message and the dialog left open: an empty name, a system name the table
// has, a value that is not a number (naming the field), a row too short to copy, and for type 10
// (a rectangular tube) a corner radius that is neither 0 nor larger than the thickness. Accepted,
// the row (flag "1") goes to its sorted place: a square name ("100x100x5") right after the square
// that sorts before it (before the first square when it sorts first), any other name at its
// natural-order place in the system-name column. newIndex() is then its index among the rows in
// use.
//
// StartDlgEditLibSimple(start, table, index): runs it on a copy of `table`; on OK the table is
// copied back, `index` set and the result is true.
#pragma once

#include "components/anchor_layout.h"
#include "library/prof_values_table.h"
#include "module/export.h"
#include "module/size_keeping_dialog.h"
#include "platform/cad/ac_array.h"
#include "platform/hdcore/button_st.h"

class CDlgEditLibSimple : public CSizeKeepingDialog<> {
 public:
  static constexpr UINT IDD = 226;
  static constexpr int kPicture = 1294;
  static constexpr int kNameFrame = 1360;
  static constexpr int kAutomatic = 1358;
  static constexpr int kTyped = 1359;
  static constexpr int kNameLabel = 1123;
  static constexpr int kName = 1000;
  static constexpr int kValueRows = 11;
  static constexpr int valueLabel(int i) { return 1297 + 2 * i; }
  static constexpr int valueEdit(int i) { return 1298 + 2 * i; }

  CDlgEditLibSimple(const Hd_String& startName, const Hd_ProfValuesTable& table, CWnd* parent = nullptr)
      : CSizeKeepingDialog(IDD, parent), table_(table), startName_(startName) {}

  const Hd_ProfValuesTable& table() const { return table_; }
  int newIndex() const { return newIndex_; }
  int currentRow() const { return currentRow_; }
  const AcArray<int>& namingOrder() const { return namingOrder_; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnSize(UINT type, int cx, int cy) override;

 private:
  bool learnPattern();
  void showRow();
  void selectNaming(bool automatic);
  // The name made of the values in the pattern's order; false when a needed value is missing.
  bool automaticName(Hd_String& name) const;
  void rebuildName();
  Hd_StringArray shownValues() const;
  int insertPlace(const Hd_String& name) const;
  void refuse(const Hd_String& text, int focus);

  Hd_ProfValuesTable table_;
  Hd_String startName_;
  int currentRow_ = 0;
  int newIndex_ = -1;
  int languageIndex_ = 0;
  AcArray<int> namingOrder_;
  Hd_StringArray namePrefixes_;
  Hd_StringArray valueNames_;
  bool patternFound_ = false;
  CButtonST picture_;
  AnchorLayout layout_;
};

WK_API bool StartDlgEditLibSimple(const Hd_String& startName, Hd_ProfValuesTable& table, int& index);

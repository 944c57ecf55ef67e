// CTabEditLibValues: the values page of the section library editor (template 8716): the profile
// values tables of the library, one at a time in a grid.
//
// The page keeps a working list of table names (copied from the record, changed by new, rename
// and delete) and the index of the current table. Files are written as the user works:
// - saveTable reads the grid (getFromWk; nothing is written when that fails, and the user is
//   told), takes the template from the section type combo (an unknown text keeps the template
//   the table was loaded with), writes prof\<name>.pr and publishes the table to gSectionTables.
// - confirmPendingChanges asks about a changed grid (Yes saves, No discards, Cancel stops the
//   action); it runs before another table is shown, before a new table and on OK.
// - New: a table named from text 779 with the fixed columns, two value columns and one row; it
//   stays in the list for the session, unsaved, until saved.
// - Delete: asks, deletes the file and withdraws the published table.
// - Rename: refuses a name that is no valid file name or that another table of the list has
//   (letter case ignored); writes the new file first and deletes the old one only after that
//   succeeded; a change of letter case only renames the file.
// - Choosing a section type recomputes the value column names; a type with fewer value columns
//   than the grid asks before it cuts columns; a template drawing never cuts.
// - Copy, paste, insert row, delete row, move up and down act on the grid and mark it changed.
//   Deleting one of the fixed columns (system name, flag, languages) from the grid's menu is
//   refused. Sheet options (1200) and find (1208) come with the sheet tool's dialogs and stay
//   disabled until then.
#pragma once

#include "components/anchor_layout.h"
#include "components/hd_spread.h"
#include "library/prof_values_table.h"
#include "platform/hdcore/button_st.h"
#include "platform/hdcore/hd_array.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"
#include "platform/hdcore/section_library.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"

// The values grid: Hd_Spread that refuses to delete the fixed columns of a table.
class CLibValuesGrid : public Hd_Spread {
 public:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CTabEditLibValues : public CDialog {
 public:
  static constexpr UINT IDD = 8716;
  static constexpr int kTables = 1248;
  static constexpr int kNew = 1189;
  static constexpr int kDelete = 1190;
  static constexpr int kOptions = 1200;
  static constexpr int kRename = 1201;
  static constexpr int kTypeFrame = 1203;
  static constexpr int kType = 1202;
  static constexpr int kCopy = 1199;
  static constexpr int kPaste = 1198;
  static constexpr int kInsertRow = 1204;
  static constexpr int kDeleteRow = 1205;
  static constexpr int kRowUp = 1206;
  static constexpr int kRowDown = 1207;
  static constexpr int kFind = 1208;
  static constexpr int kGrid = 1196;

  CTabEditLibValues() : CDialog(IDD) {}

  void bind(DlgEditLibData* data, const Hd_String& profile) {
    data_ = data;
    profile_ = profile;
  }
  const Hd_StringArray& tables() const { return tables_; }
  // False when the user cancelled (the action that asked must stop).
  bool confirmPendingChanges();

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override {}
  void OnCancel() override;
  void OnSize(UINT type, int cx, int cy) override;

 private:
  void fillList();
  void load(int i);
  bool saveTable();
  void selectTable();
  void newTable();
  void deleteTable();
  void renameTable();
  void recomputeColumns(bool ask);
  void insertRow();
  void changed();
  Hd_String typeText() const;
  Hd_String chosenTemplate() const;
  // A new table that was never saved, or null.
  const Hd_ProfValuesTable* unsavedTable(const Hd_String& name) const;
  void forgetUnsaved(const Hd_String& name);

  DlgEditLibData* data_ = nullptr;
  Hd_String profile_;
  Hd_StringArray tables_;
  int current_ = -1;
  Hd_ProfValuesTable loaded_;  // the table as last loaded or saved: its template is the fallback
  Hd_Array<Hd_ProfValuesTable> unsaved_;

  CListBox list_;
  CComboBox type_;
  CButtonST icons_[7];
  CLibValuesGrid grid_;
  AnchorLayout layout_;
};

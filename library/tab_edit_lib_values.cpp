/*
 * Runs the values page: a list of table names, a section type combo and a grid that shows one
 * profile values table at a time. A table comes from unsaved_ when it is new and never saved, and
 * otherwise from its file. Edits mark the grid changed, and confirmPendingChanges runs before each
 * step that would leave the shown table. Saving writes the file and publishes the table to
 * gSectionTables, while delete and rename act on the files at once. loaded_ keeps the last loaded
 * or saved copy, whose template is the fallback when the combo cannot show it.
 */
#include "library/tab_edit_lib_values.h"

#include <algorithm>

#include "components/dlg_find_replace.h"
#include "components/dlg_wk_options.h"
#include "components/hd_dlg_prompt_string.h"
#include "library/section_types.h"
#include "module/icons.h"
#include "platform/grid/cell_ref.h"
#include "platform/hdcore/dialog_controls.h"
#include "platform/hdcore/file_dialogs.h"
#include "platform/hdcore/language_texts.h"
#include "platform/hdcore/record_files.h"
#include "platform/hdcore/section_tables.h"
#include "platform/hdcore/string_helpers.h"
#include "platform/win/files.h"

namespace {

// Texts.
constexpr int kTextOk = 1, kTextCancel = 2, kTextValue = 86;
constexpr int kTextTableExists = 766, kTextNotWritten = 768;
constexpr int kTextSaveCaption = 784, kTextSave1 = 785, kTextSave2 = 786;
constexpr int kTextDeleteCaption = 787, kTextDelete1 = 788, kTextDelete2 = 789;
constexpr int kTextRenameCaption = 790, kTextRenameLabel = 791;
constexpr int kTextCutCaption = 792, kTextCut1 = 793, kTextCut2 = 794, kTextCut3 = 795;
constexpr int kTextNewTable = 779;

struct IconButton {
  int id;
  int icon;
  int tip;
};
// One entry per icon button: control id, icon and tooltip text. The index matches icons_, so
// DoDataExchange and OnInitDialog bind and decorate the same seven buttons.
constexpr IconButton kIconButtons[7] = {
    {CTabEditLibValues::kCopy, wk::kIconCopy, 772},        {CTabEditLibValues::kPaste, wk::kIconPaste, 773},
    {CTabEditLibValues::kInsertRow, wk::kIconInsertRow, 774}, {CTabEditLibValues::kDeleteRow, wk::kIconDeleteRow, 775},
    {CTabEditLibValues::kRowUp, wk::kIconRowUp, 776},       {CTabEditLibValues::kRowDown, wk::kIconRowDown, 777},
    {CTabEditLibValues::kFind, wk::kIconFind, 778}};

// The number of fixed columns of a header row: system name, flag and the languages.
int fixedColumns(const Hd_StringArray& header) { return header.length() > 6 && header[6] == L"Korean" ? 7 : 6; }

// Collects the header text of columns 1 to maxCols, using grid::kAll as the row. fixedColumns
// reads this: a header whose seventh entry is Korean has 7 fixed columns (SysName, I/O and five
// languages), and any other header has 6.
Hd_StringArray headerRow(const Hd_Spread& grid) {
  Hd_StringArray header;
  for (int c = 1; c <= grid.maxCols(); ++c) {
    Hd_String text;
    grid.getCellText(c, grid::kAll, text, 0);
    header.append(text);
  }
  return header;
}

}  // namespace

// Intercepts only the context menu's delete-column entry. When the active cell lies in a fixed
// column, the command is swallowed by returning TRUE, so Hd_Spread never deletes it. Every other
// command and column passes through.
BOOL CLibValuesGrid::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int entry = menuEntry(LOWORD(wParam));
  if (entry >= 0 && menuCodeOfEntry(entry) == kDeleteColumn) {
    int col = 0, row = 0;
    GetActiveCell(col, row);
    if (col >= 1 && col <= fixedColumns(headerRow(*this))) return TRUE;  // the fixed columns stay
  }
  return Hd_Spread::OnCommand(wParam, lParam);
}

void CTabEditLibValues::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, kTables, list_);
  DDX_Control(dx, kType, type_);
  for (int i = 0; i < 7; ++i) DDX_Control(dx, kIconButtons[i].id, icons_[i]);
}

BOOL CTabEditLibValues::OnInitDialog() {
  CDialog::OnInitDialog();
  // Without a record nothing is set up: no icons, no grid attached, no list.
  if (data_ == nullptr) return FALSE;
  for (int i = 0; i < 7; ++i) {
    icons_[i].SetIcon(kIconButtons[i].icon);
    icons_[i].SetTooltipText(dialString(kIconButtons[i].tip));
  }
  grid_.attachToDlgItem(this, kGrid, true);
  grid_.applyStandardLook(0);
  // A placeholder shape only: load always calls setToWk, which gives the grid the table's own
  // columns and rows.
  grid_.setMaxCols(1, false);
  grid_.setMaxRows(4);
  // The context menu's entries: copy, paste | insert, delete row | insert, delete column |
  // check all, uncheck all.
  grid_.menuItems = Hd_Array<int>{2, 3, 1, 4, 5, 1, 6, 7, 1, 8, 9};
  // Section type labels 1 to kSectionTypeCount come first, then the record's template drawings.
  // typeText reads back whichever entry is chosen.
  for (int t = 1; t <= kSectionTypeCount; ++t) type_.AddString(sectionTypeLabel(t).c_str());
  for (const Hd_String& drawing : data_->templateDrawings) type_.AddString(drawing.c_str());

  layout_.registerParent(this);
  layout_.setAnchors(kGrid, AnchorLayout::kStretch, AnchorLayout::kStretch);
  layout_.setAnchors(kTables, AnchorLayout::kFixed, AnchorLayout::kStretch);
  for (int id : {kNew, kDelete, kOptions, kRename}) layout_.setAnchors(id, AnchorLayout::kFixed, AnchorLayout::kMove);
  for (int id : {kTypeFrame, kType}) layout_.setAnchors(id, AnchorLayout::kFixed, AnchorLayout::kFixed);
  for (const IconButton& b : kIconButtons) layout_.setAnchors(b.id, AnchorLayout::kMove, AnchorLayout::kFixed);

  // Only this copy changes during the session (new, rename, delete). The owner reads it through
  // tables() for the type page's table combo.
  tables_ = data_->tableNames;
  current_ = tables_.isEmpty() ? -1 : 0;
  Hd_String table, sysName;
  // A profile such as IPE-IPE200 splits into table IPE and system name IPE200. If the table is not
  // in the list, the first table stays current.
  if (Hd_SectionTableManager::splitQualifiedName(profile_, table, sysName)) {
    const int found = tables_.find(table, true);
    if (found >= 0) current_ = found;
  }
  fillList();
  load(current_);
  // Activates the row whose first cell, prefixed by the table name and a dash, equals the whole
  // profile. For IPE-IPE200 that is row 1 of IPE. With no match the active cell stays where load
  // left it.
  if (current_ >= 0 && !sysName.isEmpty() && tables_[current_] == table) {
    for (int r = 1; r <= grid_.maxRows(); ++r) {
      Hd_String cell;
      grid_.getCellText(1, r, cell, 0);
      if (tables_[current_] + L"-" + cell == profile_) {
        grid_.SetActiveCell(1, r);
        break;
      }
    }
  }
  return FALSE;
}

void CTabEditLibValues::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  layout_.apply();
}

void CTabEditLibValues::OnCancel() {
  // Escape in the page arrives here. It is sent as IDCANCEL to the grandparent, the editor dialog
  // that holds the tab control this page sits in.
  if (CWnd* owner = GetParent() != nullptr ? GetParent()->GetParent() : nullptr) {
    owner->SendMessage(WM_COMMAND, IDCANCEL, 0);
  }
}

// Besides refilling the list, this enables or disables every control except the list and New by
// whether any table exists. With an empty list, SetCurSel(-1) clears the selection.
void CTabEditLibValues::fillList() {
  list_.ResetContent();
  for (const Hd_String& name : tables_) list_.AddString(name.c_str());
  list_.SetCurSel(current_);
  const bool any = !tables_.isEmpty();
  for (int id : {kDelete, kRename, kCopy, kPaste, kTypeFrame, kType, kGrid, kInsertRow, kDeleteRow, kRowUp, kRowDown,
                 kOptions, kFind}) {
    EnDisCtrl(this, id, any);
  }
}

// An exact-name linear search. The pointer points into unsaved_ and is only good until unsaved_
// changes.
const Hd_ProfValuesTable* CTabEditLibValues::unsavedTable(const Hd_String& name) const {
  for (const Hd_ProfValuesTable& t : unsaved_) {
    if (t.name == name) return &t;
  }
  return nullptr;
}

void CTabEditLibValues::forgetUnsaved(const Hd_String& name) {
  // Walks backwards so that removeAt does not shift entries not yet checked. Every entry with that
  // name is removed.
  for (int i = unsaved_.length() - 1; i >= 0; --i) {
    if (unsaved_[i].name == name) unsaved_.removeAt(i);
  }
}

void CTabEditLibValues::load(int i) {
  loaded_ = Hd_ProfValuesTable();
  // An index out of range (-1 with no tables) shows an empty table and clears the type combo.
  if (i < 0 || i >= tables_.length()) {
    loaded_.setToWk(grid_);
    type_.SetCurSel(-1);
    return;
  }
  // An unsaved new table is taken from unsaved_ before any file is tried, because it has no file
  // yet.
  if (const Hd_ProfValuesTable* fresh = unsavedTable(tables_[i])) {
    loaded_ = *fresh;
  } else if (!loaded_.readFromFile(tables_[i])) {
    loaded_ = Hd_ProfValuesTable();  // a table that does not read shows an empty grid
  }
  // The list's name is used whichever source the table came from, including the empty table left
  // by a failed read.
  loaded_.name = tables_[i];
  loaded_.setToWk(grid_);
  // FindStringExact gives -1 when no entry matches the template's label, which clears the
  // selection. chosenTemplate then falls back to loaded_'s template.
  type_.SetCurSel(type_.FindStringExact(-1, templateToLabel(loaded_.sectionTemplate).c_str()));
  // A never-saved table shown again is still marked changed, so leaving it asks again.
  if (unsavedTable(tables_[i]) != nullptr) grid_.SetChangesMade(true);
}

Hd_String CTabEditLibValues::typeText() const {
  const int selected = type_.GetCurSel();
  if (selected < 0) return {};
  std::wstring text;
  type_.GetLBText(selected, text);
  return Hd_String(text);
}

Hd_String CTabEditLibValues::chosenTemplate() const {
  // The loaded template stays as written when the combo shows it (a drawing differing in case).
  const Hd_String chosen = labelToTemplate(typeText(), loaded_.sectionTemplate);
  // Example: loaded template LISTED.DWG with the combo showing Listed.dwg. The two are equal when
  // case is ignored, so LISTED.DWG is written back unchanged.
  return chosen.equal(loaded_.sectionTemplate, false) ? loaded_.sectionTemplate : chosen;
}

bool CTabEditLibValues::saveTable() {
  if (current_ < 0 || current_ >= tables_.length()) return false;
  // The table is built fresh from the grid, not from loaded_, so the file receives exactly what
  // the grid shows.
  Hd_ProfValuesTable table;
  table.name = tables_[current_];
  if (!table.getFromWk(grid_)) {
    MessageBox(dialString(kTextNotWritten).c_str(), dialString(kTextSaveCaption).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Set again after getFromWk so the written file and the published table carry the list's name.
  table.name = tables_[current_];
  table.sectionTemplate = chosenTemplate();
  if (!table.writeToFile(table.name)) {
    MessageBox(dialString(kTextNotWritten).c_str(), dialString(kTextSaveCaption).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Published only after the write succeeds. forgetUnsaved then makes later loads read the new
  // file instead of the stale unsaved copy.
  table.setToGlobals(&gSectionTables);
  forgetUnsaved(table.name);
  loaded_ = table;
  // Cleared only on success: each failure above returns with the grid still marked changed, so the
  // user is asked again later.
  grid_.SetChangesMade(false);
  return true;
}

bool CTabEditLibValues::confirmPendingChanges() {
  // Returns false only on Cancel or on a failed save, which tells the caller to stop.
  if (current_ < 0 || !grid_.GetChangesMade()) return true;
  const Hd_String text = dialString(kTextSave1) + L" <" + tables_[current_] + L"> " + dialString(kTextSave2);
  switch (MessageBox(text.c_str(), dialString(kTextSaveCaption).c_str(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      return saveTable();
    case IDNO:
      // No clears the flag but leaves the grid as is until the next load replaces it. A
      // never-saved table stays in unsaved_ and is marked changed again when it is shown.
      grid_.SetChangesMade(false);
      return true;
    default:
      return false;
  }
}

void CTabEditLibValues::selectTable() {
  const int chosen = list_.GetCurSel();
  // Choosing the same table, or none, does nothing.
  if (chosen == current_ || chosen < 0) return;
  if (!confirmPendingChanges()) {
    // On Cancel the list's highlight goes back to the table that is still shown.
    list_.SetCurSel(current_);
    return;
  }
  current_ = chosen;
  load(current_);
}

void CTabEditLibValues::newTable() {
  if (!confirmPendingChanges()) return;
  Hd_ProfValuesTable table;
  // A name not yet in the list, built from text 779.
  table.name = findNonExistingString(tables_, dialString(kTextNewTable));
  table.columnNames = Hd_StringArray{L"SysName", L"I/O"};
  table.columnNames.append(gMacroLangs.GetAllLanguages());
  const int languages = table.getNrLanguages();
  // The macro languages are cut to getNrLanguages. With five languages that gives SysName, I/O,
  // the five languages and two value columns, 9 in all. The single row has an empty system name
  // and empty language cells, flag 1 and both values 0.
  table.columnNames.setLength(2 + languages);
  table.columnNames.append(dialString(kTextValue) + L"1");
  table.columnNames.append(dialString(kTextValue) + L"2");
  Hd_StringArray row{L"", L"1"};
  for (int i = 0; i < languages; ++i) row.append(Hd_String());
  row.append(L"0");
  row.append(L"0");
  table.rows.append(row);
  tables_.append(table.name);
  // Kept only in unsaved_, never written here. Save, rename and delete drop it from unsaved_.
  unsaved_.append(table);
  current_ = tables_.length() - 1;
  loaded_ = table;
  table.setToWk(grid_);
  type_.SetCurSel(-1);
  // Marked changed at once, so leaving a new table always asks whether to save it.
  grid_.SetChangesMade(true);
  fillList();
}

// No pending-change question here: after confirmation the table goes with its edits. Its file is
// deleted and the published table withdrawn, then the first remaining table, if any, is shown.
void CTabEditLibValues::deleteTable() {
  if (current_ < 0) return;
  const Hd_String name = tables_[current_];
  const Hd_String text = dialString(kTextDelete1) + L" <" + name + L"> " + dialString(kTextDelete2);
  if (MessageBox(text.c_str(), dialString(kTextDeleteCaption).c_str(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return;
  tables_.removeAt(current_);
  forgetUnsaved(name);
  deleteFile(Hd_ProfValuesTable::tablePath(name));
  gSectionTables.removeTable(name);
  current_ = tables_.isEmpty() ? -1 : 0;
  fillList();
  load(current_);
}

void CTabEditLibValues::renameTable() {
  if (current_ < 0) return;
  const Hd_String oldName = tables_[current_];
  Hd_DlgPromptString prompt(this);
  prompt.caption = dialString(kTextRenameCaption);
  prompt.prompt = dialString(kTextRenameLabel);
  prompt.value = oldName;
  prompt.okText = dialString(kTextOk);
  prompt.cancelText = dialString(kTextCancel);
  // Stops when the prompt is cancelled or not confirmed, or when the name is unchanged.
  if (prompt.DoModal() != IDOK || !prompt.confirmed || prompt.value == oldName) return;
  const Hd_String newName = prompt.value;
  if (warnInvalidFileName(newName)) return;
  for (int i = 0; i < tables_.length(); ++i) {
    // Compared with every other table, ignoring case. Renaming HEA to ipe is refused when IPE
    // exists, while HEA to hea passes as a case-only change.
    if (i != current_ && tables_[i].equal(newName, false)) {
      MessageBox(dialString(kTextTableExists).c_str(), dialString(kTextRenameCaption).c_str(), MB_OK | MB_ICONEXCLAMATION);
      return;
    }
  }
  Hd_ProfValuesTable table;
  // The renamed table is read from the grid, so pending edits are written under the new name
  // together with the rename.
  if (!table.getFromWk(grid_)) {
    MessageBox(dialString(kTextNotWritten).c_str(), dialString(kTextRenameCaption).c_str(), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  table.name = newName;
  table.sectionTemplate = chosenTemplate();
  const Hd_String oldPath = Hd_ProfValuesTable::tablePath(oldName);
  // True only for a table that is not a never-saved new one and whose file exists. Without a file
  // there is nothing to move or delete.
  const bool hadFile = unsavedTable(oldName) == nullptr && win::fileExists(oldPath.str());
  const bool caseOnly = oldName.equal(newName, false);
  // The new file first; the old one goes only once the new one is there. A change of letter
  // case names the same file, which is renamed instead.
  if (caseOnly && hadFile) {
    // Through a temporary name: the file names compare without regard to case.
    const Hd_String temporary = oldPath + L".renaming";
    // Two steps through the temporary name. If either step fails, the file is moved back to its
    // old name before the user is told.
    if (!win::renamePath(oldPath.str(), temporary.str()) ||
        !win::renamePath(temporary.str(), Hd_ProfValuesTable::tablePath(newName).str())) {
      win::renamePath(temporary.str(), oldPath.str());
      MessageBox(dialString(kTextNotWritten).c_str(), dialString(kTextRenameCaption).c_str(), MB_OK | MB_ICONEXCLAMATION);
      return;
    }
  }
  if (!table.writeToFile(newName)) {
    MessageBox(dialString(kTextNotWritten).c_str(), dialString(kTextRenameCaption).c_str(), MB_OK | MB_ICONEXCLAMATION);
    // Undoes the case-only move, so the file is back under its old name when the write fails.
    if (caseOnly && hadFile) win::renamePath(Hd_ProfValuesTable::tablePath(newName).str(), oldPath.str());
    return;
  }
  // The old file goes only after the new one was written. After a case-only change the file was
  // already moved, and deleting the old path would remove the renamed file itself.
  if (!caseOnly && hadFile) deleteFile(oldPath);
  gSectionTables.removeTable(oldName);
  table.setToGlobals(&gSectionTables);
  // The unsaved copy under the old name is dropped, so load reads the file just written under the
  // new name.
  forgetUnsaved(oldName);
  tables_[current_] = newName;
  fillList();
  load(current_);
}

// Keeps the fixed columns of the current header and appends the chosen type's value column names,
// relabelling header cells from column 1. Example: IPE has 7 fixed and 6 value columns, 13 in all.
// Choosing <Channel> gives 7 + 4 names; the grid keeps 13 columns unless the user agrees to cut to
// 11. A drawing label gives no type above 0, so only the fixed names are relabelled and nothing is
// asked or cut.
void CTabEditLibValues::recomputeColumns(bool ask) {
  Hd_StringArray names = headerRow(grid_);
  names.setLength(std::min(names.length(), fixedColumns(names)));
  const Hd_String text = typeText();
  const int type = sectionTypeFromLabel(text);
  if (type > 0) names.append(sectionValueNames(type));
  // Columns are added when the type needs more; removing them is left to the question below.
  if (grid_.maxCols() < names.length()) grid_.setMaxCols(names.length(), true);
  for (int c = 0; c < names.length(); ++c) grid_.setCellText(c + 1, grid::kAll, names[c]);
  if (type > 0 && ask && grid_.maxCols() > names.length()) {
    const Hd_String question =
        dialString(kTextCut1) + L" " + text + L" " + dialString(kTextCut2) + L"\n" + dialString(kTextCut3);
    if (MessageBox(question.c_str(), dialString(kTextCutCaption).c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES) {
      grid_.setMaxCols(names.length(), false);
    }
  }
  grid_.fitToTexts();
}

void CTabEditLibValues::changed() { grid_.SetChangesMade(true); }

void CTabEditLibValues::insertRow() {
  int col = 1, row = 0;
  grid_.GetActiveCell(col, row);
  // The new row goes below the active one, clamped to 1..maxRows+1. With no active cell (row 0) it
  // becomes row 1.
  const int at = std::clamp(row + 1, 1, grid_.maxRows() + 1);
  if (!grid_.insertRowAt(at, false, false)) return;
  if (current_ >= 0) grid_.setCellText(grid::kAll, at, tables_[current_]);
  // Applies the check box setting to column 2, the I/O column, again so the inserted row has one
  // too.
  if (grid_.maxCols() >= 2) grid_.setCheckBoxColumn(2, false, false);
  grid_.SetActiveCell(std::max(col, 1), at);
}

BOOL CTabEditLibValues::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == kTables && code == LBN_SELCHANGE) {
    selectTable();
    return TRUE;
  }
  if (id == kType && code == CBN_SELCHANGE) {
    // The grid is marked changed even when no column changed, because the template that will be
    // saved did change.
    recomputeColumns(true);
    changed();
    return TRUE;
  }
  // Only button clicks reach the switch below; every other notification goes to CDialog.
  if (code != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  int col = 0, row = 0;
  switch (id) {
    case kNew:
      newTable();
      return TRUE;
    case kDelete:
      deleteTable();
      return TRUE;
    case kRename:
      renameTable();
      return TRUE;
    case kCopy:
      grid_.ClipboardCopy();
      return TRUE;
    case kPaste:
      if (grid_.ClipboardPaste()) changed();
      return TRUE;
    case kInsertRow:
      insertRow();
      // Counts as a change even if insertRowAt refused the row.
      changed();
      return TRUE;
    case kDeleteRow:
      grid_.GetActiveCell(col, row);
      // Row 0 means no active cell. Only a delete that happened marks the grid changed.
      if (row >= 1 && grid_.deleteRow(row)) changed();
      return TRUE;
    case kRowUp:
      if (grid_.moveRowUp()) changed();
      return TRUE;
    case kRowDown:
      if (grid_.moveRowDown()) changed();
      return TRUE;
    case kOptions:
      if (RunSheetOptions(&grid_)) changed();
      return TRUE;
    case kFind:
      grid_.openFindDialog();
      return TRUE;
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
}

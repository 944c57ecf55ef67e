/*
 * Edits the cutting-stock record in a resizable dialog: a combo box of groups and, for the shown
 * group, three grids with that group's rows of tables 1 to 3. The grids are a view of the record.
 * showGroupGrids fills them from the rows of shownId_, and storeGroupGrids writes them back. Every
 * step that changes the shown group, reads or writes files, or closes with OK calls storeShown
 * first, so grid edits are not lost. Group files live in a folder named after the group and are
 * read and written line by line through the core's export helpers.
 */
#include "dialogs/cutting_stock_dialog.h"

#include <algorithm>
#include <string>

#include "components/hd_dlg_prompt_string.h"
#include "module/icons.h"
#include "module/launcher.h"
#include "module/module_state.h"
#include "platform/grid/cell_ref.h"
#include "platform/hdcore/dialog_helpers.h"
#include "platform/hdcore/language_texts.h"
#include "platform/hdcore/record_files.h"
#include "platform/hdcore/settings.h"
#include "platform/hdcore/string_helpers.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/resources.h"
#include "platform/win/files.h"

namespace {

using D = Hd_DlgCSP2;
// Grid switch turned off while a grid is refilled and on again after it.
constexpr int kSwitchDrawing = 8;
// Grid switch turned off on each grid in OnInitDialog.
constexpr int kSwitchFour = 4;
// Settings key under which keepSize stores the window size.
constexpr wchar_t kSizeKey[] = L"DLG_OPTIMIZECSP2";
// Cap for the number parsed from a "Stock" file name; longer digit runs saturate here instead of
// overflowing.
constexpr long long kLargestNumber = 999999999999999999LL;

// A 16 x 16 push button without text; OnInitDialog subclasses every one of them into an icon
// button with a tooltip.
ui::DialogItem iconButton(int id, int x, int y) { return ui::pushButton(id, L"", x, y, 16, 16).tabStop(); }

// Item ids must match the constants of Hd_DlgCSP2, since OnInitDialog, borders() and OnCommand
// look controls up by them.
const ui::TemplateRegistration kTemplate(
    kWkResources,
    ui::DialogTemplate{
        .id = D::IDD,
        .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
        .cx = 420,
        .cy = 298,
        .caption = L"Cutting stock",
        .items = {ui::ltext(D::kGroupLabel, L"Group", 7, 9, 30, 8).withTextId(621),
                  ui::comboBox(D::kGroups, 40, 7, 150, 100, CBS_DROPDOWNLIST | WS_VSCROLL).tabStop(),
                  ui::pushButton(D::kAddGroup, L"Add group", 196, 6, 62, 14).withTextId(622).tabStop(),
                  ui::pushButton(D::kRemoveGroup, L"Remove group", 262, 6, 62, 14).withTextId(623).tabStop(),
                  ui::groupBox(D::kFrame, L"Lists of the group", 7, 26, 406, 244).withTextId(624),
                  ui::groupBox(D::kTableFrames[0], L"Lengths", 14, 38, 392, 70).withTextId(625),
                  ui::control(D::kGrids[0], L"", L"Static", SS_BLACKFRAME, 20, 50, 332, 52),
                  iconButton(D::kInsertRow[0], 358, 50),
                  iconButton(D::kDeleteRow[0], 378, 50),
                  ui::groupBox(D::kTableFrames[1], L"Stock list", 14, 112, 392, 76).withTextId(626),
                  ui::control(D::kGrids[1], L"", L"Static", SS_BLACKFRAME, 20, 124, 332, 58),
                  iconButton(D::kInsertRow[1], 358, 124),
                  iconButton(D::kDeleteRow[1], 378, 124),
                  iconButton(D::kLoadStock, 358, 144),
                  iconButton(D::kSaveStock, 378, 144),
                  ui::groupBox(D::kTableFrames[2], L"Buy list", 14, 192, 392, 72).withTextId(627),
                  ui::control(D::kGrids[2], L"", L"Static", SS_BLACKFRAME, 20, 204, 332, 54),
                  iconButton(D::kInsertRow[2], 358, 204),
                  iconButton(D::kDeleteRow[2], 378, 204),
                  iconButton(D::kLoadBuy, 358, 224),
                  iconButton(D::kSaveBuy, 378, 224),
                  ui::checkBox(D::kAskNames, L"Ask for file names", 7, 280, 90, 10).withTextId(630).tabStop(),
                  ui::pushButton(D::kAction, L"", 100, 277, 100, 14).tabStop(),
                  ui::defPushButton(IDOK, L"OK", 303, 277, 50, 14).withTextId(1).tabStop(),
                  ui::pushButton(IDCANCEL, L"Cancel", 357, 277, 50, 14).withTextId(2).tabStop()}});

using B = CResizer::CBorder;
// Border helpers for the resizer table: the first argument is the control whose side is followed
// (0 for the dialog), the second the side number.
constexpr B fixed(int relative, int side) { return B{CResizer::eFixed, relative, side}; }
constexpr B scaled(int relative, int side) { return B{CResizer::eProportional, relative, side}; }
constexpr B width() { return B{CResizer::eWidth, 0, CResizer::eRight}; }
constexpr B height() { return B{CResizer::eHeight, 0, CResizer::eBottom}; }

// The frames stretch with the dialog and share its height; grids fill their frames; the buttons of
// a table keep to the right edge at the top of their frame; the bottom row keeps to the bottom.
std::vector<CResizer::CBorderInfo> borders() {
  std::vector<CResizer::CBorderInfo> t;
  // The outer frame follows every side of the dialog.
  t.push_back({D::kFrame, fixed(0, 1), fixed(0, 2), fixed(0, 3), fixed(0, 4)});
  // The first two table frames grow in proportion at their bottom, and the frame below starts at
  // the bottom of the one above. The height is shared instead of going to one table.
  t.push_back({D::kTableFrames[0], fixed(0, 1), fixed(0, 2), fixed(0, 3), scaled(0, 4)});
  t.push_back({D::kTableFrames[1], fixed(0, 1), fixed(D::kTableFrames[0], 4), fixed(0, 3), scaled(0, 4)});
  t.push_back({D::kTableFrames[2], fixed(0, 1), fixed(D::kTableFrames[1], 4), fixed(0, 3), fixed(0, 4)});
  for (int k = 0; k < 3; ++k) {
    const int f = D::kTableFrames[k];
    // Each grid follows all four sides of its own frame, so it resizes with that frame.
    t.push_back({D::kGrids[k], fixed(f, 1), fixed(f, 2), fixed(f, 3), fixed(f, 4)});
    // Row buttons keep the dialog's right edge and their frame's top, with a fixed size.
    for (int id : {D::kInsertRow[k], D::kDeleteRow[k]}) t.push_back({id, fixed(0, 3), fixed(f, 2), width(), height()});
  }
  for (int id : {D::kLoadStock, D::kSaveStock}) t.push_back({id, fixed(0, 3), fixed(D::kTableFrames[1], 2), width(), height()});
  for (int id : {D::kLoadBuy, D::kSaveBuy}) t.push_back({id, fixed(0, 3), fixed(D::kTableFrames[2], 2), width(), height()});
  // Check box and action button stay at the left and bottom; OK and Cancel stay at the right and
  // bottom.
  for (int id : {D::kAskNames, D::kAction}) t.push_back({id, fixed(0, 1), fixed(0, 4), width(), height()});
  for (int id : {IDOK, IDCANCEL}) t.push_back({id, fixed(0, 3), fixed(0, 4), width(), height()});
  return t;
}

// Owner window comes from getDlgOwner when there is one, otherwise the box has no owner; caption
// is text 620.
void warn(const Hd_String& text) {
  MessageBoxW(getDlgOwner() != nullptr ? getDlgOwner()->GetSafeHwnd() : nullptr, text.c_str(), dialString(620).c_str(),
              MB_OK | MB_ICONEXCLAMATION);
}

Hd_String quoted(const Hd_String& text) { return L"\"" + text + L"\""; }

}  // namespace

namespace wk {

Hd_String cuttingStockFolder(const Hd_String& group) { return gSettings.libDir + L"Cutting Stock\\" + group + L"\\"; }

long long nextStockNumber(const Hd_String& folder, const Hd_String& extension) {
  Hd_StringArray files;
  ObjectExportFindFiles(folder, L"Stock*." + extension, files);
  long long largest = 0;
  for (const Hd_String& file : files) {
    // The "Stock*" pattern guarantees the first 5 characters are "Stock"; the rest is scanned up
    // to the first non-digit. Examples: "Stock12" gives 12, "Stock7b" gives 7, "Stock" gives 0.
    const Hd_String rest = file.fileNameWithoutExtension().substr(5);
    long long n = 0;
    for (int i = 0; i < rest.length() && rest.at(i) >= L'0' && rest.at(i) <= L'9'; ++i) {
      // Once n reaches a tenth of the cap, another digit would pass it, so n saturates; otherwise
      // min keeps the new value at or below the cap.
      n = n >= kLargestNumber / 10 ? kLargestNumber : std::min(n * 10 + (rest.at(i) - L'0'), kLargestNumber);
    }
    largest = std::max(largest, n);
  }
  // A folder without matching files gives 0 + 1 = 1.
  return largest + 1;
}

}  // namespace wk

BOOL Hd_DlgCSP2::OnInitDialog() {
  // Base initialisation must run first so the dialog items exist before grids and buttons attach
  // to them.
  CDialog::OnInitDialog();
  for (int k = 0; k < 3; ++k) {
    // Each grid attaches to its black-frame placeholder and starts with 3 columns; showGroupGrids
    // later sets the real column count.
    grids_[k].attachToDlgItem(this, kGrids[k], false);
    grids_[k].setMaxCols(3, false);
    grids_[k].SetSwitch(kSwitchFour, false);
    grids_[k].setSizeMode(1);  // the columns share the grid's width
  }
  const std::vector<CResizer::CBorderInfo> table = borders();
  // The resizer needs the borders of every moving control; OnSize calls resizer_.Move on each
  // resize.
  resizer_.Init(this, table);

  struct Icon {
    int id, icon, tip;
  };
  const Icon icons[] = {{kInsertRow[0], wk::kIconAdd, 616},    {kInsertRow[1], wk::kIconAdd, 616},
                        {kInsertRow[2], wk::kIconAdd, 616},    {kDeleteRow[0], wk::kIconDelete, 617},
                        {kDeleteRow[1], wk::kIconDelete, 617}, {kDeleteRow[2], wk::kIconDelete, 617},
                        {kLoadStock, wk::kIconOpen, 618},      {kLoadBuy, wk::kIconOpen, 618},
                        {kSaveStock, wk::kIconSave, 619},      {kSaveBuy, wk::kIconSave, 619}};
  // Ten entries, matching the ten elements of icons_.
  for (int i = 0; i < 10; ++i) {
    icons_[i].SubclassDlgItem(icons[i].id, this);
    icons_[i].SetIcon(icons[i].icon);
    icons_[i].SetTooltipText(dialString(icons[i].tip));
  }
  // The action button says text 628 in stock-only mode (save all stock lists) and text 629
  // otherwise (load latest files).
  SetDlgItemText(kAction, dialString(record_.stockOnly ? 628 : 629).str());

  groups_.SubclassDlgItem(kGroups, this);
  FillCombo(groups_, record_.groupNames);
  // The first group is shown when there is any; otherwise shownId_ stays -1 and the grids stay
  // empty.
  if (!record_.groupIds.isEmpty()) {
    groups_.SetCurSel(0);
    shownId_ = record_.groupIds[0];
  }
  showGroupGrids();

  if (record_.stockOnly) {
    // Stock-only mode disables every control of the group handling and of tables 1 and 3, leaving
    // only the stock list.
    for (int id : {kAddGroup, kRemoveGroup, kFrame, kTableFrames[0], kGrids[0], kTableFrames[2], kGrids[2], kInsertRow[0],
                   kDeleteRow[0], kInsertRow[2], kDeleteRow[2], kLoadBuy, kSaveBuy}) {
      EnDisCtrl(this, id, false);
    }
  } else {
    // Outside stock-only mode the "ask for file names" box is hidden, because only
    // saveAllStockLists reads it.
    ShowOrHideCtrl(this, kAskNames, false);
  }
  keepSize(kSizeKey);
  return TRUE;
}

int Hd_DlgCSP2::selectedIndex() const {
  const int index = groups_.GetCurSel();
  // Returns -1 when the combo has no selection or the index is missing from either parallel array.
  return record_.groupIds.isValidIndex(index) && record_.groupNames.isValidIndex(index) ? index : -1;
}

void Hd_DlgCSP2::showGroupGrids() {
  for (int k = 0; k < 3; ++k) {
    Hd_Spread& grid = grids_[k];
    const DlgCSP2Table& table = record_.table(k + 1);
    // With no shown group (shownId_ -1, or no groups) the grid keeps 0 rows and only drawing is
    // toggled.
    grid.SetSwitch(kSwitchDrawing, false);
    grid.setMaxRows(0);
    if (shownId_ != -1 && !record_.groupIds.isEmpty()) {
      const Hd_Array<Hd_StringArray> rows = table.rowsOf(shownId_);
      // At least one column, and as many as the longest row. Example: 2 column names and a row of
      // 4 cells give 4 columns.
      int cols = std::max(table.columnNames.length(), 1);
      for (const Hd_StringArray& row : rows) cols = std::max(cols, row.length());
      grid.setMaxCols(cols, false);
      for (int c = 1; c <= cols; ++c) {
        // Columns past the named ones get a single space as their name.
        grid.setCellText(c, grid::kAll, c <= table.columnNames.length() ? table.columnNames[c - 1] : Hd_String(L" "));
      }
      grid.setMaxRows(rows.length());
      // All cells of the filled rows are made text cells before the rows are written.
      if (!rows.isEmpty()) grid.setTextCell(1, 1, cols, rows.length());
      for (int r = 0; r < rows.length(); ++r) grid.writeRow(r + 1, rows[r]);
    }
    grid.SetSwitch(kSwitchDrawing, true);
  }
  // Widths are fitted only after every grid is filled and drawing is back on.
  for (Hd_Spread& grid : grids_) {
    grid.fitToTexts();
    grid.distributeWidths();
  }
}

void Hd_DlgCSP2::storeGroupGrids(int group) {
  for (int k = 0; k < 3; ++k) {
    Hd_Array<Hd_StringArray> rows;
    grids_[k].readAllRows(rows, grid::kViewData);
    // replaceRows gets the whole grid content, so rows deleted in the grid disappear from the
    // table too.
    record_.table(k + 1).replaceRows(group, rows);
  }
}

void Hd_DlgCSP2::storeShown() {
  // The id is checked against the record, so an id that no longer exists writes nothing.
  if (shownId_ != -1 && record_.groupIds.contains(shownId_)) storeGroupGrids(shownId_);
}

void Hd_DlgCSP2::selectGroup(int index) {
  // Storing must come before shownId_ changes; otherwise the edits would be dropped or written to
  // the new group.
  storeShown();
  groups_.SetCurSel(index);
  shownId_ = record_.groupIds.isValidIndex(index) ? record_.groupIds[index] : -1;
  showGroupGrids();
}

void Hd_DlgCSP2::addGroup() {
  Hd_String name = dialString(171);
  for (;;) {
    Hd_DlgPromptString prompt(this);
    prompt.caption = dialString(631);
    prompt.prompt = dialString(632);
    prompt.value = name;
    prompt.okText = dialString(1);
    prompt.cancelText = dialString(2);
    // Cancelling at any round leaves the groups unchanged.
    if (prompt.DoModal() != IDOK || !prompt.confirmed) return;
    name = prompt.value;
    // The name becomes a folder name: it must be one, and no other group may share the folder.
    if (warnInvalidFileName(name)) continue;
    // Names are compared without letter case, because the name becomes a folder name.
    if (record_.groupNames.contains(name, false)) {
      warn(dialString(639) + L".");
      continue;
    }
    break;
  }
  int id = 0;
  // With no groups the new id is 1; ids of removed groups are reused only if they were the
  // largest.
  for (int existing : record_.groupIds) id = std::max(id, existing);
  record_.groupIds.append(id + 1);
  record_.groupNames.append(name);
  groups_.AddString(name.c_str());
  // The new group is the last combo entry, so selecting it stores the previously shown group
  // first.
  selectGroup(record_.groupIds.length() - 1);
}

void Hd_DlgCSP2::removeGroup() {
  const int index = selectedIndex();
  if (index < 0) return;
  const int id = record_.groupIds[index];
  // All three tables lose the group's rows; nothing is stored first, since the group is gone.
  for (int t = 1; t <= 3; ++t) record_.table(t).removeRows(id);
  groups_.DeleteString(index);
  record_.groupIds.removeAt(index);
  record_.groupNames.removeAt(index);
  // The selection stays at the same index, or moves to the new last group. With no groups left,
  // next is -1, which clears the combo and empties the grids.
  const int next = std::min(index, record_.groupIds.length() - 1);
  groups_.SetCurSel(next);
  shownId_ = next >= 0 ? record_.groupIds[next] : -1;
  showGroupGrids();
}

void Hd_DlgCSP2::insertRow(int table) {
  Hd_Spread& grid = grids_[table];
  int col = 1;
  int row = 0;
  grid.GetActiveCell(col, row);
  // The new row goes below the active cell's row. A row of 0 gives row 1, and anything past the
  // end appends. Example: 3 rows with the active row at 5 give 4.
  const int at = std::clamp(row + 1, 1, grid.maxRows() + 1);
  // The inserted row's cells become text cells, like the rows written by showGroupGrids.
  if (grid.insertRowAt(at, false, false)) grid.setTextCell(1, at, grid.maxCols(), at);
}

void Hd_DlgCSP2::deleteRow(int table) {
  Hd_Spread& grid = grids_[table];
  int col = 1;
  int row = 0;
  grid.GetActiveCell(col, row);
  // A row outside 1..maxRows, such as no active cell, deletes nothing.
  if (row >= 1 && row <= grid.maxRows()) grid.deleteRow(row);
}

Hd_DlgCSP2::Transfer Hd_DlgCSP2::groupFileTransfer(int index, bool load, bool ask, int table, Hd_String& path) {
  // An invalid index, such as -1 from selectedIndex with no selection, does nothing and leaves
  // path empty.
  if (!record_.groupIds.isValidIndex(index)) return Transfer::kCancelled;
  // Stores the grids first so a save writes what is on screen.
  storeShown();
  const Hd_String extension = table == 2 ? L"shp" : L"buy";
  // The filter has the form "Stock list (*.shp)|*.shp||", using the table's frame title.
  const Hd_String filter = dialString(table == 2 ? 626 : 627) + L" (*." + extension + L")|*." + extension + L"||";
  const Hd_String folder = wk::cuttingStockFolder(record_.groupNames[index]);
  // The folder is created before any dialog or write, so both can rely on it.
  ObjectExportCreateDirectory(folder);
  const int id = record_.groupIds[index];

  Hd_String chosen;
  if (load) {
    // The trailing backslash is cut off for newestFile. Without any file, the proposal is the
    // wildcard "*.shp" or "*.buy" in the folder.
    const std::wstring newest = win::newestFile(folder.left(folder.length() - 1).str(), L"*." + extension.str());
    chosen = newest.empty() ? folder + L"*." + extension : Hd_String(newest);
  } else {
    // Proposes "Stock<N>.<ext>" with N one above the highest number in the folder.
    chosen = folder + L"Stock" + Hd_String(std::to_wstring(wk::nextStockNumber(folder, extension))) + L"." + extension;
  }
  // Without ask, no dialog is shown and the proposal is used as it is.
  if (ask && !DlgOpenSave(load, dialString(load ? 618 : 619), filter, extension, folder, chosen.fileName(), chosen, this)) {
    return Transfer::kCancelled;
  }
  // The path is lower-cased and gets the extension if it lacks it. For example, "Stock3" becomes
  // "stock3.shp".
  path = chosen.lower();
  if (!path.endsWith(L"." + extension)) path += L"." + extension;

  if (load) {
    Hd_StringArray lines;
    // A file that cannot be read leaves the table untouched and reports kFailed, with path set for
    // the message.
    if (!ObjectExportReadFile(path, lines)) return Transfer::kFailed;
    Hd_Array<Hd_StringArray> rows;
    arrToArrArr(lines, rows);
    record_.table(table).replaceRows(id, rows);
    // Grids are refreshed only when the loaded group is the one shown.
    if (id == shownId_) showGroupGrids();
    return Transfer::kDone;
  }
  Hd_StringArray lines;
  arrArrToArr(record_.table(table).rowsOf(id), lines);
  return ObjectExportWriteFile(path, lines) ? Transfer::kDone : Transfer::kFailed;
}

void Hd_DlgCSP2::transferButton(bool load, int table) {
  Hd_String path;
  // A cancel stays silent; only kFailed shows a warning with the path.
  if (groupFileTransfer(selectedIndex(), load, true, table, path) == Transfer::kFailed) {
    warn(dialString(load ? 640 : 641) + L": " + quoted(path) + L".");
  }
}

void Hd_DlgCSP2::saveAllStockLists() {
  storeShown();
  // The check box decides for all groups at once whether each save asks for a file name.
  const bool ask = IsDlgButtonChecked(kAskNames) == BST_CHECKED;
  Hd_StringArray failed;
  for (int i = 0; i < record_.groupIds.length(); ++i) {
    Hd_String path;
    // Failures are collected so a single message lists every group that could not be saved.
    if (groupFileTransfer(i, false, ask, 2, path) == Transfer::kFailed) failed.append(record_.groupNames[i]);
  }
  if (!failed.isEmpty()) warn(dialString(642) + L"\n" + arrToStr(failed, L"\n"));
}

void Hd_DlgCSP2::loadLatestFiles() {
  storeShown();
  // The report starts with a line of 116 dashes.
  Hd_String report = Hd_String(std::wstring(116, L'-')) + L"\n";
  for (int i = 0; i < record_.groupIds.length(); ++i) {
    const Hd_String& name = record_.groupNames[i];
    const Hd_String folder = wk::cuttingStockFolder(name);
    struct List {
      int table;
      const wchar_t* extension;
      int none, loaded;
    };
    // The stock list (table 2, "shp") and the buy list (table 3, "buy"), each with its report
    // texts for "none found" and "loaded".
    for (const List& list : {List{2, L"shp", 633, 635}, List{3, L"buy", 637, 638}}) {
      const std::wstring newest = win::newestFile(folder.left(folder.length() - 1).str(), std::wstring(L"*.") + list.extension);
      if (newest.empty()) {
        report += dialString(list.none) + L" " + dialString(634) + L" " + quoted(name) + L".\n";
      } else {
        const Hd_String file(newest);
        Hd_StringArray lines;
        if (ObjectExportReadFile(file, lines)) {
          Hd_Array<Hd_StringArray> rows;
          arrToArrArr(lines, rows);
          // A newest file that reads correctly replaces all rows of that table for the group.
          record_.table(list.table).replaceRows(record_.groupIds[i], rows);
          // A missing modification time leaves the date part of the report line empty.
          const std::optional<win::FileTime> time = win::modificationTime(file.str());
          report += dialString(list.loaded) + L" " + quoted(file.fileName()) + L" " + dialString(634) + L" " +
                    quoted(name) + L" " + dialString(636) + Hd_String(time ? win::formatFileTime(*time) : std::wstring()) +
                    L"\n";
        } else {
          report += dialString(640) + L": " + quoted(file.fileName()) + L" " + dialString(634) + L" " + quoted(name) + L".\n";
        }
      }
      report += L"\n";
    }
  }
  // Loaded rows may belong to the shown group, so the grids are rebuilt once after all groups.
  showGroupGrids();
  DlgInfoData info{dialString(652), report, dialString(285)};
  ExportStartDlgInfo(info);
}

BOOL Hd_DlgCSP2::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // A change of the combo selection shows the chosen group; other non-click notifications go to
  // the base class.
  if (id == kGroups && code == CBN_SELCHANGE) {
    selectGroup(groups_.GetCurSel());
    return TRUE;
  }
  if (code != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  // Each table's insert and delete buttons are matched by index, so k is the grid index 0 to 2.
  for (int k = 0; k < 3; ++k) {
    if (id == kInsertRow[k]) {
      insertRow(k);
      return TRUE;
    }
    if (id == kDeleteRow[k]) {
      deleteRow(k);
      return TRUE;
    }
  }
  switch (id) {
    case kAddGroup:
      addGroup();
      return TRUE;
    case kRemoveGroup:
      removeGroup();
      return TRUE;
    case kLoadStock:
    case kSaveStock:
      transferButton(id == kLoadStock, 2);
      return TRUE;
    case kLoadBuy:
    case kSaveBuy:
      transferButton(id == kLoadBuy, 3);
      return TRUE;
    case kAction:
      // The one action button saves in stock-only mode and loads otherwise, matching its text set
      // in OnInitDialog.
      if (record_.stockOnly) saveAllStockLists();
      else loadLatestFiles();
      return TRUE;
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
}

void Hd_DlgCSP2::OnOK() {
  // Without this, edits in the grids of the shown group would not reach the record copied back.
  storeShown();
  EndDialog(IDOK);
}

void Hd_DlgCSP2::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  // The base handler runs first; then the resizer places the controls for the new size.
  resizer_.Move();
}

bool StartDlgCSP2(DlgCSP2Data& data) { return runRecordDialog<Hd_DlgCSP2>(data, kSwitch); }

/*
 * Edits two lists of general variables, the drawing's and the standards', each in its own grid, on
 * the record copy held by CRecordDialog. OnInitDialog sets up resizing, the saved size, both grids
 * with headers, the icon buttons, and fills each grid from record_. OnCommand sends "..." clicks
 * to chooseFilter and button clicks to add, remove or move. After each change, decorate rebuilds
 * the merged name cells and the button column. OnOK reads every column back into record_ before
 * ending, and StartDlgGenVars runs the dialog through runRecordDialog.
 */
#include "engine/gen_vars_dialog.h"

#include <algorithm>
#include <array>

#include "module/icons.h"
#include "module/launcher.h"
#include "module/module_state.h"
#include "platform/grid/cell_ref.h"
#include "platform/grid/window/grid_window.h"
#include "platform/hdcore/dialog_helpers.h"
#include "platform/hdcore/language_texts.h"
#include "platform/hdcore/settings.h"
#include "platform/hdcore/string_helpers.h"
#include "platform/ui/controls.h"
#include "platform/ui/resources.h"

namespace {

using D = CDlgGenVars;
constexpr int kSwitchDrawing = 8;
// The "..." column: 16 pixels wide in the original control, about 3 of the grid's characters.
constexpr int kButtonWidth = 3;
// Name under which keepSize stores the window size.
constexpr wchar_t kSizeKey[] = L"DLG_GENVARS";
constexpr wchar_t kChooseTitle[] = L"Select the drawings and folders that apply to this general variable";

const ui::TemplateRegistration kTemplate(
    kWkResources,
    ui::DialogTemplate{
        .id = D::IDD,
        .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
        .cx = 310,
        .cy = 284,
        .caption = L"General variables",
        .items = {ui::groupBox(D::kDwgFrame, L"General variables of the drawing", 7, 4, 296, 128).withTextId(1762),
                  ui::control(D::kDwgGrid, L"", L"Static", SS_BLACKFRAME, 14, 16, 232, 109),
                  ui::pushButton(D::kDwgAdd, L"Add row", 251, 94, 47, 14).withTextId(606).tabStop(),
                  ui::pushButton(D::kDwgRemove, L"Remove row", 251, 111, 47, 14).withTextId(607).tabStop(),
                  ui::pushButton(D::kDwgUp, L"", 251, 16, 16, 16).tabStop(),
                  ui::pushButton(D::kDwgDown, L"", 251, 35, 16, 16).tabStop(),
                  ui::groupBox(D::kStdFrame, L"General variables of the standards", 7, 136, 296, 122).withTextId(1763),
                  ui::control(D::kStdGrid, L"", L"Static", SS_BLACKFRAME, 14, 148, 232, 103),
                  ui::pushButton(D::kStdAdd, L"Add row", 251, 220, 47, 14).withTextId(606).tabStop(),
                  ui::pushButton(D::kStdRemove, L"Remove row", 251, 237, 47, 14).withTextId(607).tabStop(),
                  ui::pushButton(D::kStdUp, L"", 251, 148, 16, 16).tabStop(),
                  ui::pushButton(D::kStdDown, L"", 251, 167, 16, 16).tabStop(),
                  ui::defPushButton(IDOK, L"OK", 7, 264, 50, 14).withTextId(1).tabStop(),
                  ui::pushButton(IDCANCEL, L"Cancel", 61, 264, 50, 14).withTextId(2).tabStop()},
        .captionId = 1764});

using B = CResizer::CBorder;
using I = CResizer::CBorderInfo;
// Shorthands for CResizer borders, taking a mode, the control measured from and that control's
// side, so that each kBorders row fits on one line.
constexpr B fixed(int relative, int side) { return B{CResizer::eFixed, relative, side}; }
constexpr B scaled(int relative, int side) { return B{CResizer::eProportional, relative, side}; }
constexpr B width() { return B{CResizer::eWidth, 0, CResizer::eRight}; }
constexpr B height(int relative, int side) { return B{CResizer::eHeight, relative, side}; }

// Left, top, right, bottom of each control: the drawing frame takes its share of the added height,
// the standards frame the rest; grids fill their frames, buttons keep to the right edge: add and
// remove at the bottom of their list, the arrows at their share of its height.
const I kBorders[] = {
    {D::kDwgFrame, fixed(0, 1), fixed(0, 2), fixed(0, 3), scaled(0, 4)},
    {D::kStdFrame, fixed(0, 1), fixed(D::kDwgFrame, 4), fixed(0, 3), fixed(0, 4)},
    {D::kDwgGrid, fixed(D::kDwgFrame, 1), fixed(D::kDwgFrame, 2), fixed(D::kDwgFrame, 3), fixed(D::kDwgFrame, 4)},
    {D::kStdGrid, fixed(D::kStdFrame, 1), fixed(D::kStdFrame, 2), fixed(D::kStdFrame, 3), fixed(D::kStdFrame, 4)},
    {D::kDwgAdd, fixed(0, 3), fixed(D::kDwgFrame, 4), width(), height(D::kDwgFrame, 4)},
    {D::kDwgRemove, fixed(0, 3), fixed(D::kDwgFrame, 4), width(), height(D::kDwgFrame, 4)},
    {D::kStdAdd, fixed(0, 3), fixed(D::kStdGrid, 4), width(), height(D::kStdGrid, 4)},
    {D::kStdRemove, fixed(0, 3), fixed(D::kStdGrid, 4), width(), height(D::kStdGrid, 4)},
    {D::kDwgUp, fixed(0, 3), scaled(D::kDwgFrame, 2), width(), height(D::kDwgFrame, 2)},
    {D::kDwgDown, fixed(0, 3), scaled(D::kDwgFrame, 2), width(), height(D::kDwgFrame, 2)},
    {D::kStdUp, fixed(0, 3), scaled(D::kStdGrid, 2), width(), height(D::kStdGrid, 2)},
    {D::kStdDown, fixed(0, 3), scaled(D::kStdGrid, 2), width(), height(D::kStdGrid, 2)},
    {IDOK, fixed(0, 1), fixed(0, 4), width(), height(0, 4)},
    {IDCANCEL, fixed(0, 1), fixed(0, 4), width(), height(0, 4)},
};

// The active row of a grid, or 0 when none (an empty grid has none).
int activeRow(const Hd_Spread& grid) {
  int col = 0;
  int row = 0;
  // A failed query or a row outside 1 to maxRows both give 0.
  if (!grid.GetActiveCell(col, row)) return 0;
  return row >= 1 && row <= grid.maxRows() ? row : 0;
}

}  // namespace

BOOL CDlgGenVars::OnInitDialog() {
  CDialog::OnInitDialog();
  resizer_.Init(this, kBorders);
  keepSize(kSizeKey);

  // Header text numbers; 0 is the blank header of the button column.
  setUpGrid(dwgGrid_, kDwgGrid, {1543, 86, 347, 0});
  setUpGrid(stdGrid_, kStdGrid, {1543, 86, 1765, 347, 0});

  // The two buttons of each pair alternate up then down. Even indices get tooltip 173, odd ones
  // 174.
  const std::array<int, 4> icons{wk::kIconMoveUp, wk::kIconMoveDown, wk::kIconMoveUp, wk::kIconMoveDown};
  const std::array<int, 4> ids{kDwgUp, kDwgDown, kStdUp, kStdDown};
  for (size_t i = 0; i < ids.size(); ++i) {
    buttons_[i].SubclassDlgItem(ids[i], this);
    buttons_[i].SetIcon(icons[i]);
    buttons_[i].SetTooltipText(dialString(i % 2 == 0 ? 173 : 174));
  }

  // The column order here, name, value, (override,) filter, is the order OnOK reads back.
  const Hd_StringArray* dwg[] = {&record_.dwgGenVars, &record_.dwgGenValues, &record_.dwgGenFilters};
  const Hd_StringArray* std[] = {&record_.stdGenVars, &record_.stdGenValues, &record_.stdGenOverrides,
                                 &record_.stdGenFilters};
  fillGrid(dwgGrid_, dwg, 3);
  fillGrid(stdGrid_, std, 4);
  return TRUE;
}

void CDlgGenVars::setUpGrid(Hd_Spread& grid, int placeholder, std::initializer_list<int> headerKeys) {
  grid.attachToDlgItem(this, placeholder, false);
  grid.applyStandardLook(1);
  const int cols = static_cast<int>(headerKeys.size());
  grid.setMaxCols(cols, false);
  int c = 1;
  for (int key : headerKeys) {
    // The button column's header is blank (an unset header would show its letter).
    grid.setCellText(c++, grid::kAll, key == 0 ? Hd_String(L" ") : dialString(key));
  }
  // Sizes the last column, index cols, to kButtonWidth.
  grid.setSizeMode(4, cols, kButtonWidth);
}

void CDlgGenVars::fillGrid(Hd_Spread& grid, const Hd_StringArray* const* lists, int count) {
  // Drawing is off while the columns are written and turned back on once decorated.
  grid.SetSwitch(kSwitchDrawing, false);
  // The row count follows the first list only, with at least one row. An empty list gives one
  // empty row.
  const int rows = std::max(lists[0]->length(), 1);
  grid.setMaxRows(rows);
  grid.setTextCell(1, 1, count, rows);
  for (int c = 0; c < count; ++c) grid.writeColumn(c + 1, *lists[c]);
  decorate(grid);
  grid.SetSwitch(kSwitchDrawing, true);
}

void CDlgGenVars::decorate(Hd_Spread& grid) {
  // Spans are removed before merging, so merges are recomputed from the current row order after
  // each insert, delete or move.
  grid.removeSpans();
  grid.mergeEqualTexts(1);
  grid.setButtonColumn(grid.maxCols(), true);
}

BOOL CDlgGenVars::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // A "..." click arrives as a grid notification whose id is the grid control itself.
  if (code == grid::kButtonClickedCode && (id == kDwgGrid || id == kStdGrid)) {
    chooseFilter(id == kDwgGrid ? dwgGrid_ : stdGrid_);
    return TRUE;
  }
  if (code == BN_CLICKED) {
    // Any id outside the drawing set maps to the standards grid. The switch below acts only on the
    // listed ids.
    Hd_Spread& grid = (id == kDwgAdd || id == kDwgRemove || id == kDwgUp || id == kDwgDown) ? dwgGrid_ : stdGrid_;
    switch (id) {
      case kDwgAdd:
      case kStdAdd:
        addRow(grid);
        return TRUE;
      case kDwgRemove:
      case kStdRemove:
        removeRow(grid);
        return TRUE;
      case kDwgUp:
      case kStdUp:
        grid.moveRowUp();
        decorate(grid);
        return TRUE;
      case kDwgDown:
      case kStdDown:
        grid.moveRowDown();
        decorate(grid);
        return TRUE;
      default:
        break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CDlgGenVars::addRow(Hd_Spread& grid) {
  const int at = std::max(activeRow(grid), 1);
  // The new row's cells are made text cells, like those filled by fillGrid.
  if (grid.insertRowAt(at, false, false)) grid.setTextCell(1, at, grid.maxCols(), at);
  decorate(grid);
}

void CDlgGenVars::removeRow(Hd_Spread& grid) {
  const int row = activeRow(grid);
  // With no active row nothing is deleted, though the grid is still redecorated.
  if (row >= 1) grid.deleteRow(row);
  decorate(grid);
}

void CDlgGenVars::chooseFilter(Hd_Spread& grid) {
  int row = activeRow(grid);
  grid::NMSPREAD last;
  // The row of the last grid notification, when in range, takes precedence over the active row.
  if (grid.GetLastNotify(last) && last.row >= 1 && last.row <= grid.maxRows()) row = last.row;
  if (row < 1) return;
  const Hd_String macros = gSettings.libDir + L"Macros\\";
  Hd_StringArray paths;
  if (!DlgOpenMulti(kChooseTitle, L"Drawing (*.dwg)|*.dwg||", L"dwg", macros, paths, this)) return;
  // Column 3 in the drawing grid and column 4 in the standards grid.
  const int col = grid.maxCols() - 1;  // the filter column, left of the buttons
  Hd_String filter;
  grid.getCellText(col, row, filter, grid::kViewValue);
  Hd_StringArray items;
  strToArr(filter, L";", items);
  bool added = false;
  for (const Hd_String& path : paths) {
    // Keeps only paths strictly longer than the macros folder that start with it, ignoring case.
    // For example, macros "L\Macros\" and path "L\Macros\A\x.dwg" append "A\x.dwg", turning a
    // filter "b.dwg" into "b.dwg;A\x.dwg".
    if (path.length() <= macros.length() || !path.startsWith(macros, false)) continue;
    items.append(path.substr(macros.length()));
    added = true;
  }
  // Written only when something was appended, so a selection lying wholly outside the folder
  // leaves the cell as it was.
  if (added) grid.setCellText(col, row, arrToStr(items, L";"));
}

void CDlgGenVars::OnOK() {
  // The column numbers match the list order used in OnInitDialog. The value view gives the stored
  // texts.
  dwgGrid_.readColumn(1, record_.dwgGenVars, grid::kViewValue);
  dwgGrid_.readColumn(2, record_.dwgGenValues, grid::kViewValue);
  dwgGrid_.readColumn(3, record_.dwgGenFilters, grid::kViewValue);
  stdGrid_.readColumn(1, record_.stdGenVars, grid::kViewValue);
  stdGrid_.readColumn(2, record_.stdGenValues, grid::kViewValue);
  stdGrid_.readColumn(3, record_.stdGenOverrides, grid::kViewValue);
  stdGrid_.readColumn(4, record_.stdGenFilters, grid::kViewValue);
  EndDialog(IDOK);
}

void CDlgGenVars::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  // Moves the controls by kBorders after the base class has resized the window.
  resizer_.Move();
}

bool StartDlgGenVars(GvAutoStandardsData& data) { return runRecordDialog<CDlgGenVars>(data, kSwitch); }

/*
 * Runs the macro picker: a grid of filter check boxes above a thumbnail list of macro drawings, a
 * button that folds the filter away, and a "No macro" alternative. OnInitDialog configures the
 * grid and the list, makes previews for drawings without a picture, fills both views, and restores
 * the window size and the filter's shown state. A tick in the grid goes through checkClicked into
 * the filter object, and both views are refilled. OK or a double click returns the chosen
 * drawing's path; the alternative button ends with alternative set. The launchers copy the inputs
 * in, and the results out only after IDOK.
 */
#include "dialogs/select_macro_dialog.h"

#include <algorithm>
#include <array>

#include "module/icons.h"
#include "module/module_state.h"
#include "module/resource_scope.h"
#include "platform/grid/cell_ref.h"
#include "platform/grid/cell_type.h"
#include "platform/hdcore/dialog_helpers.h"
#include "platform/hdcore/language_texts.h"
#include "platform/hdcore/macro_previews.h"
#include "platform/hdcore/string_helpers.h"
#include "platform/ui/listview.h"
#include "platform/ui/resources.h"
#include "platform/win/files.h"

namespace {

using D = CDlgSelectMacro;

// Holds both the window size and, under kLargeValue, whether the filter is shown.
constexpr wchar_t kSizeKey[] = L"DLG_SELECT_MACRO";
constexpr wchar_t kLargeValue[] = L"LARGE_DLG";
// Background of the grid cells that have no entry for their row.
constexpr COLORREF kGrey = RGB(220, 220, 220);

const ui::TemplateRegistration kTemplate(
    kWkResources,
    ui::DialogTemplate{
        .id = D::IDD,
        .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_CENTER,
        .cx = 223,
        .cy = 225,
        .caption = L"",
        .items = {ui::groupBox(D::kFilterGroup, L"  Filter", 7, 3, 209, 94),
                  ui::pushButton(D::kFilterButton, L"", 6, 0, 11, 10).tabStop(),
                  ui::control(D::kFilterGrid, L"", L"Static", SS_BLACKFRAME | WS_VISIBLE, 14, 15, 195, 76),
                  ui::control(D::kList, L"", L"SysListView32",
                              WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 7, 101,
                              209, 96),
                  ui::ltext(D::kHint, L"", 7, 165, 209, 32).hidden(),
                  ui::defPushButton(IDOK, L"OK", 7, 204, 50, 14).withTextId(1).tabStop(),
                  ui::pushButton(IDCANCEL, L"Cancel", 61, 204, 50, 14).withTextId(2).tabStop(),
                  ui::pushButton(D::kAlternative, L"No macro", 166, 204, 50, 14).withTextId(1309).tabStop()}});

using B = CResizer;
// kTopToBottom binds a control's top to the bottom edge, so the hint and the buttons move with
// that edge; kWidth and kHeight keep a size.
constexpr B::CBorder kLeft{B::eFixed, 0, B::eLeft}, kTop{B::eFixed, 0, B::eTop}, kRight{B::eFixed, 0, B::eRight},
    kBottom{B::eFixed, 0, B::eBottom}, kWidth{B::eWidth, 0, B::eRight}, kHeight{B::eHeight, 0, B::eBottom},
    kTopToBottom{B::eFixed, 0, B::eBottom};
// Left, top, right, bottom of each control; "window" is the client area.
const std::array<CResizer::CBorderInfo, 8> kLayout{{
    {D::kFilterGroup, kLeft, kTop, kRight, kHeight},
    {D::kFilterGrid, kLeft, kTop, kRight, kHeight},
    {D::kFilterButton, kLeft, kTop, kWidth, kHeight},
    {D::kList, kLeft, kTop, kRight, kBottom},
    {D::kHint, kLeft, kTopToBottom, kRight, kHeight},
    {IDOK, kLeft, kTopToBottom, kWidth, kHeight},
    {IDCANCEL, kLeft, kTopToBottom, kWidth, kHeight},
    {D::kAlternative, kRight, kTopToBottom, kWidth, kHeight},
}};

// Moves one edge of a control by dy pixels (top or bottom).
void moveEdge(CWnd* dlg, int id, bool top, int dy) {
  CWnd* ctrl = dlg->GetDlgItem(id);
  if (ctrl == nullptr) return;
  CRect r;
  ctrl->GetWindowRect(&r);
  // The rectangle is turned into the dialog's client coordinates, the coordinates MoveWindow takes
  // for a child.
  dlg->ScreenToClient(&r);
  // Clamped so the moved edge never crosses the opposite one; the control is at least zero high.
  if (top) r.top = std::min(r.top + dy, r.bottom);
  else r.bottom = std::max(r.bottom + dy, r.top);
  ctrl->MoveWindow(&r);
}

}  // namespace

void CDlgSelectMacro::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kList, pictureList);
  DDX_Control(dx, kFilterButton, filterButton);
}

// Each side comes from the filter, becomes kDefaultThumbSide when below 1, and is capped at the
// list control's maximum. Example: 0 x 400 gives kDefaultThumbSide x kMaxThumbSide.
CSize CDlgSelectMacro::thumbSize() const {
  auto side = [](int v) { return v < 1 ? kDefaultThumbSide : std::min(v, CImageListCtrl::kMaxThumbSide); };
  return CSize(side(filter.width()), side(filter.height()));
}

// Called again after showFilter moves edges by hand.
void CDlgSelectMacro::initResizer() {
  resizer_.Init(this, kLayout);
}

BOOL CDlgSelectMacro::OnInitDialog() {
  CDialog::OnInitDialog();
  filterGrid_.attachToDlgItem(this, kFilterGrid, false);
  filterGrid_.applyStandardLook(0);
  filterGrid_.SetSwitch(4, false);
  filterGrid_.setSizeMode(0);
  filterGrid_.SetSwitch(13, true);
  // A tick or a clear in a grid check box comes back as WM_COMMAND from kFilterGrid with these
  // codes, and OnCommand passes it to checkClicked.
  filterGrid_.SetNotifyRoute(grid::Notify::CheckTicked, grid::NotifyRoute{WM_COMMAND, kCheckTicked});
  filterGrid_.SetNotifyRoute(grid::Notify::CheckCleared, grid::NotifyRoute{WM_COMMAND, kCheckCleared});

  filterButton.SetFlat(TRUE);
  filterButton.SetIcon(wk::kIconHideFilter);
  filterButton.SetTooltipText(L"Show or hide filter options");

  // The hint appears only when no alternative is offered and showHint is set.
  if (!alternative) {
    EnDisCtrl(this, kAlternative, false);
    if (showHint) {
      ShowOrHideCtrl(this, kHint, true);
      SetDlgItemText(kHint, (dialString(1312) + L"\n" + dialString(1313)).str());
      resizeCtrl(this, kList, 0, -kHintRoom);
    }
  }

  CSize opening;
  // The minimum size is taken from the opening size only when getDlgSize reports success;
  // otherwise minWidth_ and minHeight_ keep their initial values.
  if (getDlgSize(this, opening, true)) {
    minWidth_ = opening.cx;
    minHeight_ = opening.cy;
  }
  // Set up before the size change, since OnSize calls the resizer's Move.
  initResizer();
  ChangeDlgSize(this, kSizeKey, false, CSize(minWidth_, minHeight_));

  // The same size serves the list and the previews made for drawings without a picture.
  const CSize thumb = thumbSize();
  pictureList.Initialize(ImageListData{});
  pictureList.SetThumbSize(thumb.cx, thumb.cy);
  SetWindowText((title.isEmpty() ? dialString(1116) : title).str());
  SetDlgItemText(kFilterGroup, (L"  " + dialString(1644)).str());

  // Previews for the drawings without a picture of their own.
  Hd_StringArray drawings, withoutPicture;
  filter.getAllDwgFiles(drawings);
  for (const Hd_String& d : drawings) {
    // A drawing has a picture when a .bmp of the same name exists; the rest get previews with the
    // .abm extension, which fillPictureList falls back to.
    if (!win::fileExists(d.changeExtension(L"bmp").str())) withoutPicture.append(d);
  }
  if (!withoutPicture.isEmpty()) CreatePreviewBMPs(thumb.cx, thumb.cy, withoutPicture, L"abm");

  fillFilterGrid();
  fillPictureList();

  // The height that folding removes, measured while the template's filter is still open.
  filterHeight_ = getCtrlHeight(this, kFilterGroup) - 8;
  largeDialog_ = readDlgRegBool(kSizeKey, kLargeValue, true);
  // On the initial call nothing moves when the filter is shown; when it is hidden, the edges move
  // by -filterHeight_ just as for a click.
  showFilter(largeDialog_, true);
  return TRUE;
}

// Rebuilds the grid from empty on each call, with drawing off meanwhile: one row per row of
// filterKeys_, and for entry e a check column 2e+1 and a text column 2e+2. filterReady_ stays
// false while this runs, and also when getMergedProperties fails, so checkClicked ignores ticks
// then.
void CDlgSelectMacro::fillFilterGrid() {
  filterReady_ = false;
  Hd_Array<Hd_StringArray> texts;
  Hd_Array<AcArray<bool>> states;
  if (!filter.getMergedProperties(filterKeys_, texts, states)) return;

  int entries = 0;
  // Column pairs come from the longest row of keys or texts; rows of 1 and 3 entries give 3 pairs,
  // 6 columns.
  for (const Hd_StringArray& row : filterKeys_) entries = std::max(entries, row.length());
  for (const Hd_StringArray& row : texts) entries = std::max(entries, row.length());
  const int rows = filterKeys_.length();

  filterGrid_.SetSwitch(grid::kSwitchDrawing, false);
  filterGrid_.RemoveAllSpans();
  filterGrid_.setMaxCols(0, false);
  filterGrid_.setMaxRows(0);
  filterGrid_.setMaxCols(2 * entries, false);
  filterGrid_.setMaxRows(rows);
  const grid::CellType check =
      grid::CellType::checkBox(grid::PictureRef::bitmap(Hd_Spread::kCheckedBitmap), grid::PictureRef::bitmap(Hd_Spread::kUncheckedBitmap));
  for (int e = 0; e < entries; ++e) {
    const int checkCol = 2 * e + 1, textCol = 2 * e + 2;
    // Entry 0 has its own caption; later entries get the other caption followed by their index.
    const Hd_String caption = e == 0 ? dialString(1119) : dialString(1120) + L" " + Hd_String(e);
    filterGrid_.setCellText(checkCol, grid::kAll, caption);
    // The caption spans both columns of the pair in header row 0.
    filterGrid_.AddSpan(checkCol, 0, 2, 1);
    filterGrid_.SetColumnWidth(checkCol, 3);
    for (int r = 0; r < rows; ++r) {
      const grid::Block checkCell{checkCol, r + 1, checkCol, r + 1};
      // A row with no text for entry e gets a grey, locked pair instead of a check box.
      if (e < texts[r].length()) {
        filterGrid_.SetLocked(checkCell, false);
        filterGrid_.SetCellType(checkCell, check);
        filterGrid_.setCellText(textCol, r + 1, texts[r][e]);
        // A check box without a state keeps the cell's initial value.
        if (e < states[r].length()) filterGrid_.setCellValue(checkCol, r + 1, states[r][e] ? L"1" : L"0");
      } else {
        filterGrid_.SetColors(grid::Block{checkCol, r + 1, textCol, r + 1}, kGrey, RGB(0, 0, 0));
        filterGrid_.SetLocked(checkCell, true);
      }
    }
    // The text columns are locked, so only the check cells take input.
    if (rows > 0) filterGrid_.SetLocked(grid::Block{textCol, 1, textCol, rows}, true);
    // The text column as wide as its widest text, and the entry at least as wide as its caption.
    const double captionWidth = filterGrid_.GetIdealWidth(caption.str(), filterGrid_.GetFont(checkCol, 0));
    // A quarter and a character more than the grid measures: the cells' painter lays texts out
    // a little wider than the grid's own measure.
    const double ideal = std::max(filterGrid_.GetColumnIdealWidth(textCol), captionWidth - 3);
    filterGrid_.SetColumnWidth(textCol, ideal * 1.25 + 1);
  }
  filterGrid_.SetSwitch(grid::kSwitchDrawing, true);
  filterReady_ = true;
}

void CDlgSelectMacro::fillPictureList() {
  Hd_StringArray drawings;
  filter.getFilteredMacros(drawings);
  Hd_StringArray pictures, fullNames, shortNames;
  for (const Hd_String& d : drawings) {
    const Hd_String bmp = d.changeExtension(L"bmp");
    pictures.append(win::fileExists(bmp.str()) ? bmp : d.changeExtension(L"abm"));
    const Hd_String full = gMacroLangs.GetString(L"", d.fileNameWithoutExtension());
    fullNames.append(full);
    shortNames.append(stripNumbersAtEnd(full));
  }
  pictureList.SetFileList(pictures);
  const CSize thumb = thumbSize();
  pictureList.SetThumbSize(thumb.cx, thumb.cy);
  pictureList.SetLabelList(hasDuplicates(shortNames, false) ? fullNames : shortNames);
  pictureList.DrawThumbnails();
}

void CDlgSelectMacro::showFilter(bool shown, bool initial) {
  filterGrid_.ShowWindow(shown ? SW_SHOW : SW_HIDE);
  if (initial && shown) return;
  const int h = shown ? filterHeight_ : -filterHeight_;
  moveEdge(this, kFilterGroup, false, h);
  moveEdge(this, kList, true, h);
  filterButton.SetIcon(shown ? wk::kIconHideFilter : wk::kIconShowFilter);
  initResizer();
}

// Maps the active cell back to r = row - 1 and e = (col - 1) / 2; for example, column 3, row 2
// gives entry 1 of keys row 1. Entry 0 switches the whole module, and later entries switch a
// property of the module named in entry 0. Both views are rebuilt because the states and the
// filtered macros follow from the filter.
void CDlgSelectMacro::checkClicked(bool on) {
  if (!filterReady_) return;
  int col = 0, row = 0;
  filterGrid_.GetActiveCell(col, row);
  const int r = row - 1;
  const int e = (col - 1) / 2;
  // Cells outside a keyed entry, such as header row 0 or column 0, do nothing.
  if (col < 1 || r < 0 || r >= filterKeys_.length() || e >= filterKeys_[r].length()) return;
  const Hd_String key = filterKeys_[r][e];
  if (e == 0) filter.setModuleStatus(key, on);
  else filter.setModulePropStatus(filterKeys_[r][0], key, on);
  fillFilterGrid();
  fillPictureList();
}

BOOL CDlgSelectMacro::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kFilterGrid && (code == kCheckTicked || code == kCheckCleared)) {
    checkClicked(code == kCheckTicked);
    return TRUE;
  }
  if (code == BN_CLICKED && id == kFilterButton) {
    // The flag flips before the edges move, and OnDestroy saves it, so the next opening starts the
    // same way.
    largeDialog_ = !largeDialog_;
    showFilter(largeDialog_, false);
    return TRUE;
  }
  if (code == BN_CLICKED && id == kAlternative) {
    // chosenPath is not set here; the launcher copies whatever it holds.
    alternative = true;
    EndDialog(IDOK);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CDlgSelectMacro::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr != nullptr && hdr->idFrom == kList && hdr->code == NM_DBLCLK) {
    OnOK();
    *result = 0;
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

void CDlgSelectMacro::OnOK() {
  const Hd_String selected = pictureList.GetSelectionName();
  if (selected.isEmpty()) return;  // stays open, without a message
  // The list holds picture files (.bmp or .abm), so switching the extension back to dwg gives the
  // drawing's path.
  chosenPath = selected.changeExtension(L"dwg");
  alternative = false;
  EndDialog(IDOK);
}

void CDlgSelectMacro::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  resizer_.Move();
}

void CDlgSelectMacro::OnGetMinMaxInfo(MINMAXINFO* info) {
  CDialog::OnGetMinMaxInfo(info);
  // Unlike in the image dialog, this minimum holds from the start, using the opening size when it
  // was read.
  info->ptMinTrackSize = POINT{minWidth_, minHeight_};
}

void CDlgSelectMacro::OnDestroy() {
  WriteDlgSize(this, kSizeKey);
  writeDlgRegBool(kSizeKey, kLargeValue, largeDialog_);
  CDialog::OnDestroy();
}

bool StartDlgSelectMacro(const Hd_String& title, const Hd_StringArray& names, const int& width, const int& height,
                         Hd_String& chosen, bool& alternative, bool showHint) {
  AcArray<bool> flags;
  // Every name gets flag true, and then the full overload runs.
  for (int i = 0; i < names.length(); ++i) flags.append(true);
  return StartDlgSelectMacro(title, names, flags, width, height, chosen, alternative, showHint);
}

bool StartDlgSelectMacro(const Hd_String& title, const Hd_StringArray& names, const AcArray<bool>& flags,
                         const int& width, const int& height, Hd_String& chosen, bool& alternative, bool showHint) {
  // The resource scope lasts for the whole modal run.
  GvTempResourceScope resources;
  CDlgSelectMacro dialog;
  dialog.title = title;
  dialog.filter.initialize(names, flags, width, height);
  // alternative is both an input, whether the "No macro" button is enabled, and an output.
  dialog.alternative = alternative;
  dialog.showHint = showHint;
  // On cancel, neither chosen nor alternative is touched.
  if (dialog.DoModal() != IDOK) return false;
  chosen = dialog.chosenPath;
  alternative = dialog.alternative;
  return true;
}

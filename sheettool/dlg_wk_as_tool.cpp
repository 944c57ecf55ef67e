/*
 * Builds the sheet tool's dialog from a registered template holding a grid placeholder, OK and
 * Cancel, and runs it in two ways. DlgWkAsTool creates one modeless instance on demand and keeps
 * it until its own destruction; setUpSheet prepares that instance's grid through newSheetSetUp.
 * StartDlgWkAsTool first checks that the requested file can be read. It then runs a modal subclass
 * on a copy of the caller's record and copies the record back only on OK.
 */
#include "sheettool/dlg_wk_as_tool.h"

#include <string>
#include <vector>

#include "module/launcher.h"
#include "module/module_state.h"
#include "module/record_dialog.h"
#include "platform/grid/exchange/sheet_import.h"
#include "platform/grid/sheet.h"
#include "platform/ui/common_dialogs.h"
#include "module/resource_scope.h"
#include "platform/cad/main_window.h"
#include "platform/ui/resources.h"
#include "sheettool/gv_wk_registry_sets.h"
#include "sheettool/gv_wk_settings.h"

namespace {

constexpr int kNewCols = 6;
constexpr int kNewRows = 11;
constexpr int kEditLength = 100;
constexpr int kEditStyle = 4;

// Registered during static initialization. The static frame with id kGrid marks where OnInitDialog
// attaches the grid.
const ui::TemplateRegistration kTemplate(
    kWkResources,
    ui::DialogTemplate{.id = CDlgWkAsTool::IDD,
                       .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                       .cx = 420,
                       .cy = 260,
                       .caption = L"Sheet",
                       .items = {ui::control(CDlgWkAsTool::kGrid, L"", L"Static", SS_BLACKFRAME, 7, 7, 406, 225),
                                 ui::defPushButton(IDOK, L"OK", 309, 239, 50, 14).withTextId(1).tabStop(),
                                 ui::pushButton(IDCANCEL, L"Cancel", 363, 239, 50, 14).withTextId(2).tabStop()}});

// The font of a block of cells and of the headers around it.
void applyFont(Hd_Spread& grid, const Hd_String& face, int height, int cols, int rows) {
  grid::Font f;
  f.face = face.str();
  f.height = height;
  f.weight = 400;
  // Row 0 and column 0 are the headers, so the body block starts at 1,1. A zero count skips the
  // body, but the other header still gets the bold font.
  if (cols > 0 && rows > 0) grid.SetFont(grid::Block{1, 1, cols, rows}, f);
  f.weight = 700;
  if (cols > 0) grid.SetFont(grid::Block{1, 0, cols, 0}, f);
  if (rows > 0) grid.SetFont(grid::Block{0, 1, 0, rows}, f);
}

}  // namespace

BOOL CDlgWkAsTool::OnInitDialog() {
  CDialog::OnInitDialog();
  grid.attachToDlgItem(this, kGrid, false);
  grid.menuItems = {Hd_Spread::kCopy,      Hd_Spread::kPaste,        Hd_Spread::kSeparator,
                    Hd_Spread::kInsertRow, Hd_Spread::kDeleteRow,    Hd_Spread::kSeparator,
                    Hd_Spread::kInsertColumn, Hd_Spread::kDeleteColumn};
  layout_.registerParent(this);
  layout_.setAnchors(kGrid, AnchorLayout::kStretch, AnchorLayout::kStretch);
  for (int id : {IDOK, IDCANCEL}) layout_.setAnchors(id, AnchorLayout::kMove, AnchorLayout::kMove);
  return TRUE;
}

void CDlgWkAsTool::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  layout_.apply();
}

DlgWkAsTool::~DlgWkAsTool() {
  if (window_ != nullptr) {
    // The handle may already be gone, so DestroyWindow runs only for a live window; the C++ object
    // is always deleted.
    if (::IsWindow(window_->m_hWnd)) window_->DestroyWindow();
    delete window_;
  }
}

bool DlgWkAsTool::open() {
  // A successful call is never repeated. After a failed one open_ is still false, so the next call
  // tries again.
  if (open_) return window_ != nullptr;
  GvTempResourceScope scope;
  auto* made = new CDlgWkAsTool(CWnd::FromHandle(adsw_acadMainWnd()));
  // Creation also counts as failed when the grid was not created; the half-made window is torn
  // down before it is deleted.
  if (!made->Create(CDlgWkAsTool::IDD, CWnd::FromHandle(adsw_acadMainWnd())) || !made->grid.created) {
    if (::IsWindow(made->m_hWnd)) made->DestroyWindow();
    delete made;
    return false;
  }
  made->ShowWindow(SW_SHOW);
  if (const HWND main = adsw_acadMainWnd()) ::SetFocus(main);
  window_ = made;
  open_ = true;
  return true;
}

Hd_Spread* DlgWkAsTool::grid() const { return open_ && window_ != nullptr ? &window_->grid : nullptr; }

void DlgWkAsTool::setUpSheet(const Hd_String& settingsName) {
  Hd_Spread* g = grid();
  if (g == nullptr) return;
  newSheetSetUp(g, settingsName, true);
  GvWkSettings settings;
  // Same fallback as in newSheetSetUp, read again because this copy's font and height are kept on
  // the wrapper. They are applied to the grid's current size.
  if (!settings.readFromSettingsFile(settingsName)) {
    GvWkRegistrySets registry;
    registry.read();
    settings.readFromSettingsFile(registry.defaultSettings);
  }
  if (settings.defaultFont.isEmpty() || settings.defaultTextHeight <= 0) return;
  g->fontName = settings.defaultFont;
  g->fontSize = settings.defaultTextHeight;
  applyFont(*g, g->fontName, g->fontSize, g->maxCols(), g->maxRows());
}

void newSheetSetUp(Hd_Spread* grid, const Hd_String& settingsName, bool isNew) {
  // With isNew false only the tips and the note indicator below are set; the sheet's size and
  // cells are left alone.
  if (grid == nullptr || !grid->created) return;
  for (int index : {12, 25, 7, 21}) grid->SetSwitch(index, true);
  if (isNew) {
    grid->setMaxCols(kNewCols, false);
    grid->setMaxRows(kNewRows);
    grid->SetCellType(grid::Block{1, 1, kNewCols, kNewRows}, grid::CellType::edit(kEditLength, kEditStyle));
    GvWkSettings settings;
    if (!settings.readFromSettingsFile(settingsName)) {
      GvWkRegistrySets registry;
      registry.read();
      settings.readFromSettingsFile(registry.defaultSettings);
    }
    settings.writeToSheet(grid);
    if (!settings.defaultFont.isEmpty() && settings.defaultTextHeight > 0)
      applyFont(*grid, settings.defaultFont, settings.defaultTextHeight, kNewCols, kNewRows);
  }
  grid::TextTips tips;
  // Starts from the sheet's own tip settings so that only mode and delay change; without a sheet,
  // a default grid::TextTips is used.
  if (const grid::Sheet* s = grid->GetSheet()) tips = s->textTips();
  tips.mode = 2;
  tips.delay = 10;
  grid->SetTextTips(tips);
  grid->SetNoteIndicator(0);
}

namespace {

// The tool window run modally on a copy of the caller's data.
class CDlgWkAsToolRun : public CDlgWkAsTool {
 public:
  explicit CDlgWkAsToolRun(CWnd* parent = nullptr) : CDlgWkAsTool(parent) {}
  WkSheetToolData& record() { return record_; }
  bool saveFailed = false;

 protected:
  BOOL OnInitDialog() override {
    CDlgWkAsTool::OnInitDialog();
    // The file is loaded again here; StartDlgWkAsTool only probed it.
    if (record_.file.isEmpty()) newSheetSetUp(&grid, record_.settingsName, true);
    else grid.loadFile(record_.file);
    SetWindowText(record_.file.isEmpty() ? L"Sheet" : record_.file.fileName().str());
    return TRUE;
  }
  void OnOK() override {
    // Finishes a pending edit first so that the cell being typed in is part of the rows read back.
    if (grid.IsEditing()) grid.EndEdit(true);
    grid.readAllRows(record_.rows);
    // A failed save does not stop the dialog closing with OK; it is reported through saveFailed.
    if (!record_.saveAs.isEmpty()) saveFailed = !GvWkSettings().saveSheetWithHeaderFooter(&grid, record_.saveAs);
    EndDialog(IDOK);
  }

 private:
  WkSheetToolData record_;
};

}  // namespace

bool StartDlgWkAsTool(WkSheetToolData& data) {
  // A file that does not read opens no window (files of other spreadsheet programs are imported).
  if (!data.file.isEmpty()) {
    grid::Sheet probe;
    const Hd_String ext = data.file.extension().lower();
    std::vector<std::wstring> notCarried;
    std::wstring error;
    const bool other = ext == L"xlsx" || ext == L"ods" || ext == L"csv";
    // Chosen by lower-cased extension: xlsx, ods and csv are imported, anything else is loaded
    // directly. The probed sheet and any import messages are then discarded.
    if (other ? !grid::exchange::importSheet(data.file.str(), probe, notCarried, error) : !probe.load(data.file.str())) {
      return false;
    }
  }
  GvTempResourceScope scope;
  CDlgWkAsToolRun dialog(CWnd::FromHandle(adsw_acadMainWnd()));
  dialog.record() = data;
  // Cancel leaves data unchanged. On OK, data is overwritten even when the save failed, and only
  // the return value shows the failure.
  if (dialog.DoModal() != IDOK) return false;
  data = dialog.record();
  return !dialog.saveFailed;
}

/*
 * Runs a modeless find-and-replace dialog over an Hd_Spread grid. open creates it from the
 * template registered below, owned by the grid's top-level window. OnInitDialog makes it topmost,
 * sets grid switches and restores the saved size. Find next (Enter, F3) searches from the active
 * cell, continuing inside an open edit first; Replace (button, F5) moves to the next hit and
 * replaces it in the editor; Replace all walks every hit from A1 and reports how many cells
 * changed. Closing saves the size, restores the keep-selection switch, hides the window and posts
 * kMsgCloseFindDialog to the grid.
 */
#include "components/dlg_find_replace.h"

#include "components/hd_spread.h"
#include "module/module_state.h"
#include "platform/hdcore/dialog_settings.h"
#include "platform/hdcore/language_texts.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/controls.h"
#include "platform/ui/resources.h"

namespace {

// kSwitchKeepSelection is turned on while the dialog is open and turned off on close only if it
// was off before; kSwitch20 is turned off on opening and not restored here.
constexpr int kSwitchKeepSelection = 13;
constexpr int kSwitch20 = 20;

// Registered at static initialization under IDD, so Create can build the dialog from it; the
// caption given here is replaced in OnInitDialog.
const ui::TemplateRegistration kTemplate(
    kWkResources,
    ui::DialogTemplate{
        .id = CDlgFindReplace::IDD,
        .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
        .cx = 262,
        .cy = 62,
        .caption = L"Find and replace",
        .items = {ui::ltext(CDlgFindReplace::kFindLabel, L"Find what:", 7, 9, 56, 8).withTextId(1137),
                  ui::editText(CDlgFindReplace::kFindText, 66, 7, 130, 12).tabStop(),
                  ui::ltext(CDlgFindReplace::kReplaceLabel, L"Replace with:", 7, 27, 56, 8).withTextId(1138),
                  ui::editText(CDlgFindReplace::kReplaceText, 66, 25, 130, 12).tabStop(),
                  ui::defPushButton(IDOK, L"Find next", 203, 7, 52, 14).withTextId(1139).tabStop(),
                  ui::pushButton(CDlgFindReplace::kReplace, L"Replace", 203, 24, 52, 14).withTextId(1140).tabStop(),
                  ui::pushButton(CDlgFindReplace::kReplaceAll, L"Replace all", 203, 41, 52, 14).withTextId(1141).tabStop(),
                  ui::pushButton(IDCANCEL, L"Close", 147, 41, 52, 14).withTextId(285).tabStop()}});

}  // namespace

CDlgFindReplace::CDlgFindReplace(Hd_Spread* grid) : CDialog(IDD), grid_(grid) {}

CDlgFindReplace::~CDlgFindReplace() = default;

// Returns false when the grid is absent or not yet created, or when Create fails.
bool CDlgFindReplace::open() {
  if (grid_ == nullptr || !grid_->created) return false;
  CWnd* owner = grid_->GetTopLevelParent();
  if (!Create(IDD, owner)) return false;
  ShowWindow(SW_SHOW);
  return true;
}

BOOL CDlgFindReplace::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(dialString(1136).str());
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (grid_ != nullptr) {
    // The previous state is kept so close can restore it.
    switch13WasOn_ = grid_->GetSwitch(kSwitchKeepSelection);
    grid_->SetSwitch(kSwitchKeepSelection, true);
    grid_->SetSwitch(kSwitch20, false);
  }
  // Pairs with WriteDlgSize in close under the same key.
  ChangeDlgSize(this, kSizeKey, true);
  return TRUE;
}

Hd_String CDlgFindReplace::searchText() const {
  std::wstring t;
  GetDlgItemText(kFindText, t);
  return Hd_String(std::move(t));
}

Hd_String CDlgFindReplace::replacementText() const {
  std::wstring t;
  GetDlgItemText(kReplaceText, t);
  return Hd_String(std::move(t));
}

// Finds the hit from the cell's start, ends any editing, and selects text.length() characters at
// that position; returns false when the cell does not hold the text.
bool CDlgFindReplace::selectHit(int col, int row) {
  const Hd_String text = searchText();
  int position = 0;
  if (!grid_->findInCell(col, row, text, 0, position)) return false;
  if (grid_->IsEditing()) grid_->EndEdit(true);
  return grid_->selectFound(col, row, position, text.length());
}

bool CDlgFindReplace::findNext(bool askWrap) {
  const Hd_String text = searchText();
  if (grid_ == nullptr || !grid_->created || text.isEmpty()) return false;
  int col = 0, row = 0;
  grid_->GetActiveCell(col, row);
  // Without a valid active cell the search starts at column 1, row 1.
  if (col < 1 || row < 1) col = row = 1;
  // In the cell being edited, the rest after the selection first.
  int start = 0, length = 0;
  // With a non-empty editor selection, the search in that cell resumes after it; for example start
  // 4 and length 3 resume at 7. With no hit there, it moves one column right, wrapping to column 1
  // of the next row.
  if (grid_->IsEditing() && grid_->GetEditorSelection(start, length) && length > 0) {
    int position = 0;
    if (grid_->findInCell(col, row, text, start + length, position)) return grid_->selectFound(col, row, position, text.length());
    if (++col > grid_->maxCols()) {
      col = 1;
      ++row;
    }
  }
  int hitCol = 0, hitRow = 0;
  if (grid_->findText(text, false, col, row, hitCol, hitRow)) return selectHit(hitCol, hitRow);
  if (!askWrap) return false;
  // Reached only when no hit was found: it asks whether to restart from the top. Any answer but
  // Yes returns false, and a restart without a hit shows a not-found message.
  const Hd_String question = dialString(1142) + L"\n" + dialString(1143) + L"\n";
  if (MessageBoxW(m_hWnd, question.c_str(), dialString(1144).c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  if (grid_->findText(text, false, 1, 1, hitCol, hitRow)) return selectHit(hitCol, hitRow);
  MessageBoxW(m_hWnd, dialString(1145).c_str(), dialString(1146).c_str(), MB_OK);
  return false;
}

bool CDlgFindReplace::replaceCurrent() {
  const Hd_String text = searchText();
  // Moves to the next hit first, then replaces it only if the editor is open and its selection
  // equals the search text; otherwise it returns false and changes nothing.
  if (!findNext(true)) return false;
  int col = 0, row = 0, start = 0, length = 0;
  std::wstring edited;
  if (!grid_->IsEditing() || !grid_->GetActiveCell(col, row) || !grid_->GetEditorSelection(start, length) ||
      !grid_->GetEditorText(edited))
    return false;
  if (!Hd_String(edited.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length))).equal(text, false))
    return false;
  // The edited text is read back after the replacement and written into the cell once editing has
  // ended; then the cell is made active again.
  grid_->ReplaceEditorSelection(replacementText().str());
  grid_->GetEditorText(edited);
  grid_->EndEdit(false);
  grid_->setCellText(col, row, edited);
  grid_->SetChangesMade(true);
  grid_->SetActiveCell(col, row);
  return true;
}

int CDlgFindReplace::replaceAll() {
  const Hd_String text = searchText();
  // Returns -1 when there is nothing to search; otherwise the count is of cells changed, not of
  // single replacements.
  if (grid_ == nullptr || !grid_->created || text.isEmpty()) return -1;
  if (grid_->IsEditing()) grid_->EndEdit(true);
  const Hd_String replacement = replacementText();
  int count = 0;
  int col = 1, row = 1, hitCol = 0, hitRow = 0;
  // Each search starts after the last hit, so a cell is visited once whatever it holds afterwards.
  while (grid_->findText(text, false, col, row, hitCol, hitRow)) {
    if (grid_->replaceInCell(hitCol, hitRow, text, replacement) > 0) ++count;
    // For example, a hit at (3, 5) resumes the search at (4, 5).
    col = hitCol + 1;
    row = hitRow;
  }
  const Hd_String message = dialString(1147) + L" " + Hd_String(count) + L" " + dialString(1148);
  MessageBoxW(m_hWnd, message.c_str(), dialString(1149).c_str(), MB_OK);
  if (count > 0) grid_->SetChangesMade(true);
  return count;
}

BOOL CDlgFindReplace::PreTranslateMessage(MSG* msg) {
  // Only key presses aimed at the dialog or one of its controls are handled; F3 and F5 are
  // swallowed here and never reach the controls.
  if (msg->message == WM_KEYDOWN && (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) {
    if (msg->wParam == VK_F3) {
      findNext(true);
      return TRUE;
    }
    if (msg->wParam == VK_F5) {
      replaceCurrent();
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

BOOL CDlgFindReplace::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Other commands, including IDOK and IDCANCEL, go to CDialog, which calls OnOK or OnCancel.
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case kReplace: replaceCurrent(); return TRUE;
      case kReplaceAll: replaceAll(); return TRUE;
      default: break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

// Enter or Find next searches instead of ending the dialog.
void CDlgFindReplace::OnOK() { findNext(true); }

// Escape, Close or the system close button only hide the dialog through close.
void CDlgFindReplace::OnCancel() { close(); }

void CDlgFindReplace::close() {
  // A repeated call does nothing.
  if (closing_) return;
  closing_ = true;
  WriteDlgSize(this, kSizeKey);
  if (grid_ != nullptr && grid_->created && !switch13WasOn_) grid_->SetSwitch(kSwitchKeepSelection, false);
  ShowWindow(SW_HIDE);
  // Posted rather than sent, so the grid handles it after this call returns.
  if (grid_ != nullptr && grid_->created) ::PostMessageW(grid_->m_hWnd, Hd_Spread::kMsgCloseFindDialog, 0, 0);
}

/*
 * Hides the dialog's top-level window while the drawing takes input, then shows it again, logging
 * each step to the host log. BeginEditorCommand records the window it hid in hidden_;
 * CompleteEditorCommand and CancelEditorCommand read that record and then clear it.
 */
#include "platform/cad/acui_dialog.h"

#include "platform/cad/host_log.h"
#include "platform/ui/ui.h"

namespace {

// Climbs to the parent while the window has WS_CHILD, so the window hidden is the outermost one; a
// null handle gives null.
HWND topLevelOf(HWND hwnd) {
  while (hwnd != nullptr && (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) != 0) hwnd = GetParent(hwnd);
  return hwnd;
}

}  // namespace

void CAdUiBaseDialog::BeginEditorCommand() {
  cad::logHostEvent(L"BeginEditorCommand");
  editorCommand_ = true;
  // Cleared first so that a window already hidden before Begin is not recorded, and so is not
  // shown later by Complete or Cancel.
  hidden_ = nullptr;
  const HWND top = topLevelOf(m_hWnd);
  if (top != nullptr && ::IsWindowVisible(top)) {
    ::ShowWindow(top, SW_HIDE);
    hidden_ = top;
  }
}

void CAdUiBaseDialog::CompleteEditorCommand(BOOL restoreDialogs) {
  cad::logHostEvent(restoreDialogs ? L"CompleteEditorCommand true" : L"CompleteEditorCommand false");
  editorCommand_ = false;
  if (restoreDialogs && hidden_ != nullptr && ::IsWindow(hidden_)) ::ShowWindow(hidden_, SW_SHOW);
  hidden_ = nullptr;
}

void CAdUiBaseDialog::CancelEditorCommand() {
  cad::logHostEvent(L"CancelEditorCommand");
  editorCommand_ = false;
  if (hidden_ != nullptr && ::IsWindow(hidden_)) ::ShowWindow(hidden_, SW_SHOW);
  hidden_ = nullptr;
}

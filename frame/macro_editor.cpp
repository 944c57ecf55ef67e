/*
 * Opens the macro editor either modally or as the single modeless instance held in gEditConstrDlg,
 * and closes that instance.
 */
#include "frame/macro_editor.h"

#include "module/resource_scope.h"
#include "macroedit/dlg_edit_macro.h"
#include "platform/cad/command_line.h"
#include "platform/cad/main_window.h"
#include "platform/ui/window.h"

CDlgEditMacro* gEditConstrDlg = nullptr;

bool StartDlgEditConstrModal(EditConstrData& data) {
  GvTempResourceScope scope;
  CDlgEditMacro dialog;
  dialog.record() = data;
  return dialog.DoModal() == IDOK;
}

bool StartDlgEditConstraints(EditConstrData& data) {
  GvTempResourceScope scope;
  // An open editor keeps its own record; the record passed in now is ignored.
  if (gEditConstrDlg != nullptr) return true;
  CWnd* main = CWnd::FromHandle(adsw_acadMainWnd());
  auto* dialog = new CDlgEditMacro(main);
  dialog->record() = data;
  dialog->setModeless(true);
  if (!dialog->Create(CDlgEditMacro::IDD, main)) {
    delete dialog;
    return true;
  }
  gEditConstrDlg = dialog;
  dialog->ShowWindow(SW_SHOW);
  // The new editor does not keep the focus; it goes back to the main window at once.
  SetFocus(adsw_acadMainWnd());
  return true;
}

void EndDlgEditConstraints() {
  if (gEditConstrDlg == nullptr) return;
  CDlgEditMacro* dialog = gEditConstrDlg;
  // Cleared before DestroyWindow, so the global is null after the call even when the window cannot
  // be destroyed.
  gEditConstrDlg = nullptr;
  if (!dialog->DestroyWindow()) acutPrintf(L"Erase window failed\n");
  delete dialog;
  acedPostCommandPrompt();
}

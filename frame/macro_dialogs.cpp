/*
 * Keeps the table of modeless macro dialogs and closes them, either at once or by timer.
 * StartDlgMacroModeless puts a new dialog into a free slot, and GetDlgMacroData reads a slot's
 * record. EndDlgMacroModeless destroys a dialog or, while its record is busy, starts a thread
 * timer. That timer's callback, deferredClose, calls EndDlgMacroModeless again.
 */
#include "frame/macro_dialogs.h"

#include "module/resource_scope.h"
#include "macrodlg/dlg_macro.h"
#include "platform/cad/command_line.h"
#include "platform/cad/main_window.h"
#include "platform/ui/window.h"

AcArray<CDlgMacro*> gMacroDlgs;
AcArray<GvMacroDlgCloseTimer> gMacroDlgCloseTimers;

namespace {

// Timer callback for a deferred close; a timer id with no pair is ignored. The timer is killed
// before the retry, so each pair fires once.
void deferredClose(HWND, UINT, UINT_PTR timerId, DWORD) {
  acutPrintf(L"Delayed timer called.\n");
  int pair = -1;
  for (int i = 0; i < gMacroDlgCloseTimers.length(); ++i) {
    if (gMacroDlgCloseTimers[i].timerId == timerId) pair = i;
  }
  if (pair < 0) return;
  const int slot = gMacroDlgCloseTimers[pair].slot;
  KillTimer(nullptr, timerId);
  EndDlgMacroModeless(slot);
  // The close may have started a new timer (still busy); remove only this pair.
  const int now = gMacroDlgCloseTimers.find(GvMacroDlgCloseTimer{timerId, slot});
  if (now >= 0) gMacroDlgCloseTimers.removeAt(now);
}

}  // namespace

void StartDlgMacro(MacroData& data) {
  CDlgMacro dialog;
  dialog.record() = data;
  dialog.DoModal();
  data = dialog.record();
}

bool StartDlgMacroModeless(bool keepFocus, MacroData& data, int& slot) {
  GvTempResourceScope scope;
  slot = -1;
  // The loop keeps the last null it sees, so the highest free slot wins; for example, [A, null,
  // null] gives slot 2.
  for (int i = 0; i < gMacroDlgs.length(); ++i) {
    if (gMacroDlgs[i] == nullptr) slot = i;
  }
  if (slot < 0) {
    slot = gMacroDlgs.length();
    gMacroDlgs.append(nullptr);
  }
  CWnd* main = CWnd::FromHandle(adsw_acadMainWnd());
  auto* dialog = new CDlgMacro(main);
  dialog->setSlot(slot);
  dialog->record() = data;
  if (!dialog->Create(CDlgMacro::IDD, main)) {
    delete dialog;
    return false;
  }
  dialog->ShowWindow(SW_SHOW);
  gMacroDlgs[slot] = dialog;
  if (!keepFocus) SetFocus(adsw_acadMainWnd());
  return true;
}

bool GetDlgMacroData(int slot, MacroData& data) {
  GvTempResourceScope scope;
  if (slot < 0 || slot >= gMacroDlgs.length() || gMacroDlgs[slot] == nullptr) return false;
  data = gMacroDlgs[slot]->record();
  return true;
}

bool EndDlgMacroModeless(int slot) {
  if (slot < 0 || slot >= gMacroDlgs.length() || gMacroDlgs[slot] == nullptr) return false;
  CDlgMacro* dialog = gMacroDlgs[slot];
  if (dialog->record().busy) {
    // A 50 ms thread timer with no window retries the close through deferredClose; true is
    // returned though the dialog is still open.
    const UINT_PTR id = SetTimer(nullptr, 0, 50, &deferredClose);
    gMacroDlgCloseTimers.append(GvMacroDlgCloseTimer{id, slot});
    return true;
  }
  if (!dialog->DestroyWindow()) return false;
  delete dialog;
  gMacroDlgs[slot] = nullptr;
  // The table shrinks only when its last slot was freed, and then every trailing null goes: ending
  // slot 2 of [A, null, B] leaves [A].
  if (slot == gMacroDlgs.length() - 1) {
    while (!gMacroDlgs.isEmpty() && gMacroDlgs.last() == nullptr) gMacroDlgs.removeLast();
  }
  acedPostCommandPrompt();
  return true;
}

void DestroyAllMacroDlgs() {
  for (int slot = gMacroDlgs.length() - 1; slot >= 0; --slot) EndDlgMacroModeless(slot);
}

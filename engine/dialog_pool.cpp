/*
 * Keeps a reusable pool of hidden standards dialogs. getDlg hands out a free dialog or creates
 * one, releaseDlg only marks it free, and destroyAll tears them all down. A process-wide set
 * records which dialogs are still alive, so pools that share pointers through copying destroy each
 * dialog once.
 */
#include "engine/dialog_pool.h"

#include <set>

#include "engine/standards_dialog.h"
#include "platform/cad/main_window.h"

GvWkDlgsMgr gWkDlgsMgr;

namespace {

// Every pooled dialog alive, whichever pool (or copy of a pool) made it. Never destroyed, so the
// pool's own destructor at unload can still consult it.
std::set<CDlgWkStandards*>& liveDialogs() {
  static auto* live = new std::set<CDlgWkStandards*>();
  return *live;
}

}  // namespace

GvWkDlgsMgr::~GvWkDlgsMgr() { destroyAll(); }

CDlgWkStandards* GvWkDlgsMgr::getDlg() {
  int free = 0;
  while (free < inUse_.length() && inUse_[free]) ++free;
  if (free < inUse_.length() && free < dialogs_.length()) {
    inUse_[free] = true;
    return dialogs_[free];
  }
  auto* dialog = new CDlgWkStandards(CWnd::FromHandle(adsw_acadMainWnd()));
  // A dialog whose window cannot be created is deleted and never enters the pool or the live set.
  if (!dialog->Create(CDlgWkStandards::IDD, CWnd::FromHandle(adsw_acadMainWnd()))) {
    delete dialog;
    return nullptr;
  }
  liveDialogs().insert(dialog);
  dialogs_.append(dialog);
  inUse_.append(true);
  return dialog;
}

Acad::ErrorStatus GvWkDlgsMgr::releaseDlg(CDlgWkStandards* dialog) {
  const int index = dialogs_.find(dialog);
  if (index < 0 || index >= inUse_.length()) return Acad::eInvalidInput;
  inUse_[index] = false;
  return Acad::eOk;
}

Acad::ErrorStatus GvWkDlgsMgr::destroyDlg(int index) {
  if (index < 0 || index >= dialogs_.length() || dialogs_[index] == nullptr) return Acad::eInvalidInput;
  CDlgWkStandards* dialog = dialogs_[index];
  // erase returns 0 when another pool already destroyed this dialog, and then only the entry is
  // dropped.
  if (liveDialogs().erase(dialog) > 0) {
    dialog->DestroyWindow();
    delete dialog;
  }
  dialogs_.removeAt(index);
  return Acad::eOk;
}

void GvWkDlgsMgr::destroyAll() {
  // Walks backwards because removeAt shifts the later entries down.
  for (int i = dialogs_.length() - 1; i >= 0; --i) destroyDlg(i);
  inUse_.setLogicalLength(0);
}

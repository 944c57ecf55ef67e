// GvWkDlgsMgr: the pool of hidden standards dialogs, and the exported pool gWkDlgsMgr.
//
// A dialog is made on first demand (template 253, under the main window, never shown), handed
// out by getDlg and given back by releaseDlg; it stays alive for reuse until destroyAll. Nested
// evaluations (a sheet calling a child sheet) hold several at once.
//
// Copies copy both arrays member-wise, so a copy addresses the same dialogs. A dialog is
// destroyed once: a pool that meets a dialog another pool (a copy) destroyed already only drops
// its entry.
#pragma once

#include "module/export.h"
#include "platform/cad/ac_array.h"
#include "platform/cad/error_status.h"

class CDlgWkStandards;

class WK_API GvWkDlgsMgr {
 public:
  GvWkDlgsMgr() = default;
  GvWkDlgsMgr(const GvWkDlgsMgr& other) = default;
  GvWkDlgsMgr& operator=(const GvWkDlgsMgr& other) = default;
  virtual ~GvWkDlgsMgr();

  // The first dialog not in use, else a new one; null when one cannot be made.
  CDlgWkStandards* getDlg();
  // eInvalidInput for a dialog this pool never handed out.
  Acad::ErrorStatus releaseDlg(CDlgWkStandards* dialog);
  void destroyAll();

  int length() const { return dialogs_.length(); }
  bool inUse(int index) const { return index >= 0 && index < inUse_.length() && inUse_[index]; }

 private:
  Acad::ErrorStatus destroyDlg(int index);

  AcArray<CDlgWkStandards*> dialogs_{0, 8};
  AcArray<bool> inUse_{0, 8};
};

WK_API extern GvWkDlgsMgr gWkDlgsMgr;

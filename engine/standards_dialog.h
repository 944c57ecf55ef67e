// CDlgWkStandards: the hidden dialog that hosts one standards evaluation. It exists only to
// host the calculation grid: created from template 253 under the main window and never shown.
// The pool of these dialogs is gWkDlgsMgr (frame/dialog_pool.h).
#pragma once

#include "engine/standards_data.h"
#include "platform/ui/dialog.h"

class CDlgWkStandards : public CDialog {
 public:
  static constexpr UINT IDD = 253;
  static constexpr int kGridPlaceholder = 1196;

  explicit CDlgWkStandards(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  GvDlgStandardsData& record() { return record_; }

 private:
  GvDlgStandardsData record_;
};

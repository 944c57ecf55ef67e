// CDlgEditMacro: the macro editor, modal or as the one modeless editor under the main window, on
// template 8715. It holds its own copy of the editor record and the modeless flag.
//
// This is the editor's frame as the launchers and the registry need it: the record, the modeless
// flag and the tab control 8097. The tabs and their commands are built on it.
#pragma once

#include "module/record_dialog.h"
#include "platform/cad/acui_dialog.h"
#include "platform/hdcore/edit_records.h"

class CDlgEditMacro : public CRecordDialog<EditConstrData, 8715, CAcUiTabMainDialog> {
 public:
  static constexpr int kTabControl = 8097;

  using CRecordDialog::CRecordDialog;

  bool modeless() const { return modeless_; }
  void setModeless(bool modeless) { modeless_ = modeless; }

 private:
  bool modeless_ = false;
};

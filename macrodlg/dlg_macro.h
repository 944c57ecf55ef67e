// CDlgMacro: the macro dialog, modal or modeless under the main window, on template 8131. It
// holds its own copy of the macro record and, when modeless, the slot by which the core module
// addresses it (frame/macro_dialogs.h).
//
// This is the dialog's frame as the registries need it: the record, the slot, the tab control
// 8097. The pages, their services and the drawing actions are built on it.
#pragma once

#include "module/record_dialog.h"
#include "platform/hdcore/macro_records.h"

class CDlgMacro : public CRecordDialog<MacroData, 8131> {
 public:
  static constexpr int kTabControl = 8097;

  using CRecordDialog::CRecordDialog;

  int slot() const { return slot_; }
  void setSlot(int slot) { slot_ = slot; }

 private:
  int slot_ = -1;
};

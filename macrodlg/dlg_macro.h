// CDlgMacro: the macro dialog, modal or modeless under the main window, on template 8131. It
// holds its own copy of the macro record and, when modeless, the slot by which the core module
// addresses it (frame/macro_dialogs.h).
//
// This is the dialog's frame as the registries need it: the record, the slot, the tab control
// 8097. The pages, their services and the drawing actions are built on it.
#pragma once

#include "platform/hdcore/macro_records.h"
#include "platform/ui/dialog.h"

class CDlgMacro : public CDialog {
 public:
  static constexpr UINT IDD = 8131;
  static constexpr int kTabControl = 8097;

  explicit CDlgMacro(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  MacroData& record() { return record_; }
  const MacroData& record() const { return record_; }
  int slot() const { return slot_; }
  void setSlot(int slot) { slot_ = slot; }

 private:
  MacroData record_;
  int slot_ = -1;
};

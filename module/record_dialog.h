// CRecordDialog: the base of every dialog that edits its own copy of a record.
//
// A dialog names its template number and record type once:
//
//   class CDlgGrid : public CRecordDialog<GvGridDlgData, 242> { ... };
//
// and gets IDD, the record member and record() (what runRecordDialog in module/launcher.h copies
// in before the dialog runs and back after IDOK). The record is a value: the dialog owns its copy
// and the caller's record is untouched until the launcher copies it back. Base is the window
// layer's CDialog, or a CAD dialog base (CAcUiDialog) for dialogs that pick in the drawing.
#pragma once

#include "platform/ui/dialog.h"

template <typename Record, UINT TemplateId, typename Base = CDialog>
class CRecordDialog : public Base {
 public:
  static constexpr UINT IDD = TemplateId;
  using RecordType = Record;

  explicit CRecordDialog(CWnd* parent = nullptr) : Base(IDD, parent) {}

  Record& record() { return record_; }
  const Record& record() const { return record_; }

 protected:
  Record record_{};
};

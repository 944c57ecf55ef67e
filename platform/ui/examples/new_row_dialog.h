// The example dialog: the model every dialog follows (docs/dialog-tests.md). A template kept
// beside its dialog class, a record the dialog edits, data exchange for the fields, a check in
// OnOK that shows a message box. Its test (platform/ui/tests/example_dialog_test.cpp) drives it
// only through the scripted user; its picture is the renderer's golden image, and wkhost shows
// it with --snapshot when no command opens a dialog.
#pragma once

#include <string>

#include "platform/ui/ui.h"

namespace example {

inline constexpr int IDD_NEW_ROW = 9001;
inline constexpr int IDC_NAME = 1000;
inline constexpr int IDC_KIND = 1001;
inline constexpr int IDC_REQUIRED = 1002;

struct NewRow {
  std::wstring name;
  int kind = 0;  // 0 Input, 1 Output, 2 Local
  bool required = false;
};

class CDlgNewRow : public CDialog {
 public:
  explicit CDlgNewRow(const NewRow& row, CWnd* parent = nullptr);
  const NewRow& row() const { return row_; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  NewRow row_;
  CComboBox kind_;
};

}  // namespace example

// Hd_DlgPromptString: the modal dialog that asks the user for one line of text, or, with its edit
// field hidden, shows a message with OK and Cancel.
//
// Template 8069 (resource module "Wk"): static 8600 (the prompt), edit 8003 (the answer), OK 1,
// Cancel 2. The caller sets the members, runs DoModal and reads `value` and `confirmed`. The
// caption and the prompt are shown as given; an empty OK or Cancel text keeps the template's
// text. The edit starts with `value`, all of it selected and focused. OK does nothing while the
// shown edit is empty; otherwise `value` takes the edit's text, `confirmed` becomes true and the
// dialog ends with IDOK. With `askForText` false the edit is hidden and OK always closes.
#pragma once

#include "platform/hdcore/hd_string.h"
#include "platform/ui/dialog.h"

class Hd_DlgPromptString : public CDialog {
 public:
  static constexpr int IDD = 8069;
  static constexpr int kPromptId = 8600;
  static constexpr int kEditId = 8003;

  explicit Hd_DlgPromptString(CWnd* parent = nullptr);

  Hd_String caption;
  Hd_String prompt;
  Hd_String value;
  Hd_String okText;
  Hd_String cancelText;
  bool askForText = true;
  bool confirmed = false;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
};

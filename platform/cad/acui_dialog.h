// The CAD application's dialog bases: ordinary dialogs of the window layer that can hand the
// input to the drawing for a pick and come back.
//
// BeginEditorCommand hides the dialog's top-level window and logs "BeginEditorCommand" (the
// picks themselves are the core module's calls made in between); CompleteEditorCommand(restore)
// logs "CompleteEditorCommand true|false" and shows the window again when `restore`;
// CancelEditorCommand logs and shows it again. See platform/cad/host_log.h.
#pragma once

#include "platform/cad/export.h"
#include "platform/ui/dialog.h"

class PLATCAD_API CAdUiBaseDialog : public CDialog {
 public:
  CAdUiBaseDialog() = default;
  explicit CAdUiBaseDialog(UINT templateId, CWnd* parent = nullptr) : CDialog(templateId, parent) {}

  void BeginEditorCommand();
  void CompleteEditorCommand(BOOL restoreDialogs = TRUE);
  void CancelEditorCommand();
  // Whether an editor command is running (between Begin and Complete or Cancel).
  bool EditorCommandActive() const { return editorCommand_; }

 private:
  bool editorCommand_ = false;
  HWND hidden_ = nullptr;
};

class PLATCAD_API CAcUiDialog : public CAdUiBaseDialog {
 public:
  using CAdUiBaseDialog::CAdUiBaseDialog;
};

class PLATCAD_API CAcUiTabMainDialog : public CAcUiDialog {
 public:
  using CAcUiDialog::CAcUiDialog;
};

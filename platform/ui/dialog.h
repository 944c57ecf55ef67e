// Dialogs from templates: modal loops that nest, modeless dialogs, child pages, the dialog keys
// and data exchange between controls and members.
//
// A dialog class derives from CDialog, names its template number, overrides what it needs
// (OnInitDialog, OnOK, OnCancel, OnCommand, OnNotify, PreTranslateMessage, DoDataExchange, OnSize
// and the other handlers of CWnd) and calls the base for the default behaviour:
// - OnInitDialog: UpdateData(FALSE) (binds DDX_Control members, fills controls); returns TRUE,
//   and a non-zero result puts the focus on the first tab stop.
// - OnOK: UpdateData(TRUE), and on success EndDialog(IDOK). OnCancel: EndDialog(IDCANCEL).
// - OnCommand: a click (BN_CLICKED) of IDOK calls OnOK, of IDCANCEL OnCancel. WM_CLOSE sends
//   IDCANCEL.
// - PreTranslateMessage: the dialog keys for the controls inside this dialog (IsDialogMessage):
//   Enter clicks the focused push button, else the default push button (DM_GETDEFID, else IDOK;
//   nothing when that button is disabled); Escape sends IDCANCEL; Tab / Shift+Tab move the focus
//   to the next / previous visible, enabled WS_TABSTOP control of the whole top-level dialog
//   (through child pages, tab controls and WS_EX_CONTROLPARENT windows, wrapping; into a radio
//   group at its checked button; an edit reached so gets all its text selected); the arrow keys
//   move within a radio group and click the button reached. A control that answers WM_GETDLGCODE
//   with DLGC_WANTALLKEYS (a multi-line ES_WANTRETURN edit), DLGC_WANTTAB or DLGC_WANTARROWS
//   keeps those keys. A child page's default handling sends Enter and Escape to itself as IDOK and
//   IDCANCEL, so pages override OnOK and OnCancel.
//
// DoModal creates the window (its owner is the given parent's top-level window, else the innermost
// running modal dialog, else the main window), runs OnInitDialog, and unless EndDialog was called
// already shows it and runs the modal loop; then it destroys the window (OnDestroy of the dialog
// and of its pages runs before DoModal returns) and returns the EndDialog result. The owner is
// disabled while the dialog runs, and the focus returns where it was. The loop dispatches posted
// messages, fires due timers and otherwise asks the modal driver (driver.h) for the next step.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/resources.h"
#include "platform/ui/window.h"

class PLATUI_API CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
  // The control with this id (reported as a failure when absent); remembered for Fail.
  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id);
  // Marks the exchange failed and puts the focus on the last prepared control.
  void Fail();
  bool failed() const { return failed_; }

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  int m_idLastControl = 0;
  bool m_bEditLastControl = false;

 private:
  bool failed_ = false;
};

// Each does nothing once the exchange has failed.
PLATUI_API void DDX_Control(CDataExchange* dx, int id, CWnd& control);
PLATUI_API void DDX_Text(CDataExchange* dx, int id, std::wstring& value);
PLATUI_API void DDX_Text(CDataExchange* dx, int id, int& value);
PLATUI_API void DDX_Text(CDataExchange* dx, int id, double& value);
PLATUI_API void DDX_Check(CDataExchange* dx, int id, int& value);
// id: the first radio button of the group; value: index of the checked one, -1 for none.
PLATUI_API void DDX_Radio(CDataExchange* dx, int id, int& value);
PLATUI_API void DDX_CBIndex(CDataExchange* dx, int id, int& index);
PLATUI_API void DDX_CBString(CDataExchange* dx, int id, std::wstring& value);
PLATUI_API void DDX_LBIndex(CDataExchange* dx, int id, int& index);

class PLATUI_API CDialog : public CWnd {
 public:
  CDialog() = default;
  explicit CDialog(UINT templateId, CWnd* parent = nullptr) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}
  ~CDialog() override;

  // The result given to EndDialog; -1 when the dialog could not be created.
  virtual INT_PTR DoModal();
  // Modeless, or a child page when the template has WS_CHILD (then `parent` is its parent).
  BOOL Create(UINT templateId, CWnd* parent = nullptr);
  // Ends a modal dialog with `result` once control returns to its loop (from anywhere, also from
  // OnInitDialog); hides a modeless one.
  void EndDialog(int result);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();

  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* control);
  void SetDefID(UINT id);
  DWORD GetDefID() const;

  UINT GetTemplateId() const { return m_nIDTemplate; }
  bool IsModal() const { return modal_; }

 protected:
  UINT m_nIDTemplate = 0;
  CWnd* m_pParentWnd = nullptr;

 private:
  bool modal_ = false;
  bool ended_ = false;
  INT_PTR result_ = -1;
};

PLATUI_API BOOL IsDialogMessageW(HWND dialog, MSG* msg);
PLATUI_API BOOL EndDialog(HWND dialog, INT_PTR result);
PLATUI_API HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);

namespace ui {
// Creates the window of a dialog template (with its controls, font and texts) and runs
// WM_INITDIALOG. `parent` is the parent of a WS_CHILD template, else the owner. Null when a
// control's class is unknown (reported as a failure).
PLATUI_API HWND createDialogFromTemplate(const DialogTemplate& dialog, HWND parent, CDialog* object);
// The running modal dialogs, outermost first.
PLATUI_API std::vector<HWND> modalDialogs();
// The visible, enabled tab stops of a top-level dialog in Tab order.
PLATUI_API std::vector<HWND> tabOrder(HWND dialog);
}  // namespace ui

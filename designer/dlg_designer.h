// CDlgDesigner: the modal window in which a user lays out a dialog description (template 227,
// resizable; size kept under "DLG_DLGDESIGNER", never smaller than it opens).
//
// The window shows the description's picture at its top-left corner with the controls over it,
// in design mode (Hd_DlgDesignerData, CControlTracker): a click selects (Ctrl toggles, Shift adds),
// a drag moves the selection or, on a handle, sizes one control, a drag on free ground draws a
// rubber band. The buttons below open (1299), save under a new name (1302), add (1300), delete
// (1301), set width (1306) or height (1307), copy (1199), align bottoms (1200), place side by side
// (1201) and choose the picture (1303); the panel shows the single selected control's type
// (1005), contents (1304) and comboList (1305), and edits change the control at once.
//
// Every change of a control (mouse, panel, commands, picture) sets the modified flag; OK and the
// close button ask to save it (Yes / No / Cancel; Yes on a description without a name asks for
// one). Open and save refuse paths outside the designer root folder with a message and keep the
// flag and the title; a chosen picture is read first (an unreadable one is refused) and copied
// beside the description when it is saved. Escape does nothing.
//
// The record is the path (or description name) to open first; it may be empty.
#pragma once

#include <array>

#include "designer/hd_dlg_designer_data.h"
#include "module/export.h"
#include "module/record_dialog.h"
#include "module/size_keeping_dialog.h"
#include "platform/hdcore/button_st.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/resizer.h"

class WK_API CDlgDesigner : public CRecordDialog<Hd_String, 227, CSizeKeepingDialog<>> {
 public:
  static constexpr int kFirstResId = 33000;
  static constexpr int kLastResId = 33099;
  enum : int {
    kOpen = 1299,
    kSaveAs = 1302,
    kAdd = 1300,
    kDelete = 1301,
    kWidth = 1306,
    kHeight = 1307,
    kCopy = 1199,
    kAlign = 1200,
    kSideBySide = 1201,
    kPicture = 1303,
    kTypeGroup = 1015,
    kTypeCombo = 1005,
    kContentsGroup = 1016,
    kContentsEdit = 1304,
    kComboListGroup = 1017,
    kComboListEdit = 1305,
  };

  explicit CDlgDesigner(CWnd* parent = nullptr) : CRecordDialog(parent) {}

  const Hd_DlgDesignerData& data() const { return data_; }
  bool modified() const { return modified_; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override;
  void OnCancel() override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnSize(UINT type, int cx, int cy) override;
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override;

 private:
  void setTitle();
  bool askToSave();
  bool openDescription(const Hd_String& path);
  bool saveDescription(const Hd_String& path);
  bool saveAs();
  void choosePicture();
  void addControl();
  void updatePanel();
  Hd_String descriptionFolder() const;

  std::array<CButtonST, 8> buttons_;
  Hd_DlgDesignerData data_;
  CResizer resizer_;
  bool modified_ = false;
  Hd_String pendingPicture_;  // a chosen picture, copied beside the description when saved
};

// Runs the designer on a description: a path of an existing file, else a description name below
// the designer root folder (empty: a new description). True when closed with OK.
WK_API bool StartDlgDesigner(const Hd_String& description);

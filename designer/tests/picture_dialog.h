// A host dialog for the tests: it shows one description as a picture page, in run mode or in
// design mode, as the macro dialog and the designer window do (template 9701, 300 x 220 units).
// Tab keys go to the description first; the last answer is kept in `lastTab`.
#pragma once

#include "designer/hd_dlg_designer_data.h"
#include "module/module_state.h"
#include "platform/hdcore/hd_string.h"
#include "platform/ui/dialog.h"
#include "platform/ui/resources.h"

namespace designertest {

class PictureDialog : public CDialog {
 public:
  static constexpr int IDD = 9701;
  PictureDialog(Hd_String path, bool design) : CDialog(IDD), path_(std::move(path)), design_(design) {}

  Hd_DlgDesignerData data;
  Hd_TabMsgHandle lastTab = tmhNotHandled;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    data.initialize(this, 33000, 33099, 0, 0, 0, 0, 0, design_);
    data.readFromFile(path_, true);
    data.redrawAllControls();
    return TRUE;
  }
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB) {
      Hd_TabMsgHandle result = tmhNotHandled;
      data.handleTabKey(VK_TAB, result);
      lastTab = result;
      if (result != tmhNotHandled) return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
  }
  BOOL OnEraseBkgnd(CDC* dc) override {
    if (!design_) CDialog::OnEraseBkgnd(dc);
    data.OnEraseBkgnd(dc);
    return TRUE;
  }
  void OnLButtonDown(UINT flags, CPoint point) override {
    data.OnLButtonDown(flags, point);
    CDialog::OnLButtonDown(flags, point);
  }
  void OnPaint() override {
    CPaintDC dc(this);
    data.OnPaint(&dc);
  }

 private:
  Hd_String path_;
  bool design_;
};

inline const ui::TemplateRegistration kPictureDialogTemplate(
    kWkResources, ui::DialogTemplate{.id = PictureDialog::IDD,
                                     .style = WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                     .cx = 300,
                                     .cy = 220,
                                     .caption = L"Picture page",
                                     .items = {ui::pushButton(IDCANCEL, L"Close", 243, 199, 50, 14)}});

}  // namespace designertest

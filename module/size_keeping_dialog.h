// CSizeKeepingDialog: a resizable dialog whose window size is remembered by name (the core's size
// store, platform/hdcore/dialog_settings.h) and which cannot be made smaller than it opened.
//
// The dialog calls keepSize(name) in OnInitDialog once its layout (AnchorLayout, CResizer) is
// registered: the window's size becomes the smallest size the frame allows, and the size stored
// under `name` is restored (which resizes the controls through the dialog's OnSize). When the
// window is destroyed its size is stored under the same name. Base is CDialog or a CAD dialog
// base; it combines with CRecordDialog as its Base.
#pragma once

#include "platform/hdcore/dialog_settings.h"
#include "platform/hdcore/hd_string.h"
#include "platform/ui/dialog.h"

template <typename Base = CDialog>
class CSizeKeepingDialog : public Base {
 public:
  using Base::Base;

 protected:
  void keepSize(const Hd_String& name) {
    CSize size;
    if (!getDlgSize(this, size, true)) return;
    minimum_ = size;
    name_ = name;
    ChangeDlgSize(this, name_, false, minimum_);
  }
  const CSize& minimumSize() const { return minimum_; }

  void OnGetMinMaxInfo(MINMAXINFO* info) override {
    Base::OnGetMinMaxInfo(info);
    if (minimum_.cx > 0) info->ptMinTrackSize = POINT{minimum_.cx, minimum_.cy};
  }
  void OnDestroy() override {
    if (!name_.isEmpty()) WriteDlgSize(this, name_);
    Base::OnDestroy();
  }

 private:
  CSize minimum_{0, 0};
  Hd_String name_;
};

// A modal driver that watches what the user who answers (scripted or unattended) is asked.
//
// Installed in front of that user for its lifetime, it passes every question on unchanged and
// tells `shown` of every modal dialog as it first shows (before the user's first step in it; the
// dialog command dumps and photographs it there) and, when `box` is set, of every message box
// with the answer it got. Destroying it puts back the driver that was installed before it.
#pragma once

#include <functional>

#include "platform/ui/driver.h"

namespace host {

class WatchingDriver : public ui::ModalDriver {
 public:
  using Shown = std::function<void(HWND dialog)>;
  using Box = std::function<void(const ui::MessageBoxRequest& request, int answer)>;

  WatchingDriver(ui::ModalDriver& user, Shown shown, Box box = {});
  ~WatchingDriver() override;
  WatchingDriver(const WatchingDriver&) = delete;
  WatchingDriver& operator=(const WatchingDriver&) = delete;

  bool beginModal(HWND dialog) override;
  bool step(HWND dialog) override { return user_.step(dialog); }
  void endModal(HWND dialog) override { user_.endModal(dialog); }
  int messageBox(const ui::MessageBoxRequest& request) override;
  bool fileDialog(const ui::FileDialogRequest& request, std::vector<std::wstring>& paths) override {
    return user_.fileDialog(request, paths);
  }
  UINT popupMenu(const ui::PopupMenuRequest& request) override { return user_.popupMenu(request); }
  bool inputStep(HWND capture) override { return user_.inputStep(capture); }
  bool pick(const ui::PickRequest& request, std::wstring& answer) override { return user_.pick(request, answer); }

 private:
  ui::ModalDriver& user_;
  Shown shown_;
  Box box_;
  ui::ModalDriver* previous_;
};

}  // namespace host

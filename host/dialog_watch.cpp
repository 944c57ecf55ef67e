/*
 * Wraps the answering driver: every question passes to it unchanged, while the callbacks hear of
 * each modal dialog before the user acts in it and of each message box after its answer.
 */
#include "host/dialog_watch.h"

namespace host {

WatchingDriver::WatchingDriver(ui::ModalDriver& user, Shown shown, Box box)
    : user_(user), shown_(std::move(shown)), box_(std::move(box)), previous_(ui::setModalDriver(this)) {}

WatchingDriver::~WatchingDriver() { ui::setModalDriver(previous_); }

bool WatchingDriver::beginModal(HWND dialog) {
  if (shown_) shown_(dialog);
  return user_.beginModal(dialog);
}

int WatchingDriver::messageBox(const ui::MessageBoxRequest& request) {
  const int answer = user_.messageBox(request);
  if (box_) box_(request, answer);
  return answer;
}

}  // namespace host

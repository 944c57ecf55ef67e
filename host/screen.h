// wkhost --screen: the dialogs a command opens appear on the X display and wait for the person.
//
// While a ScreenScope lives and is open, the host's user is the screen user
// (platform/ui/screen/screen_user.h): every modal dialog, message box, file dialog and popup menu
// is shown in a real window and answered by whoever sits at the display ($DISPLAY; Xvfb serves a
// machine without one). Commands that would answer with the unattended user ask current() first
// and leave the answering to the person when a scope is open. Without a command, wkhost shows the
// window layer's example dialog, as with --snapshot.
#pragma once

#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "platform/ui/driver.h"

namespace host {

void addScreenOption(CLI::App& app, bool& screen);

class ScreenScope {
 public:
  ScreenScope();
  ~ScreenScope();
  ScreenScope(const ScreenScope&) = delete;
  ScreenScope& operator=(const ScreenScope&) = delete;

  // Connects to the display; false with a one-line reason (no display, or a build without the
  // on-screen backend).
  bool open(std::string& error);
  // The open scope, or null.
  static ScreenScope* current();
  // The person at the display, as the modal driver.
  ui::ModalDriver& user();
  // Shows the example dialog and prints its record when confirmed; the exit code.
  int runExample();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace host

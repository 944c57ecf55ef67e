// hdlaunch: starts the drawing program with the product's loader, configured by the files of its
// own folder (docs/launcher.md). It reads no command line. Without a screen the splash window
// closes at once and message boxes are written to stderr as "[!] caption: text".
//
// Exit code 0 when it started a program (the drawing program, or Preflight.exe to correct the
// settings); 1 with one line on stderr when it started nothing.
#include <iostream>

#include "launcher/app.h"
#include "platform/ui/driver.h"
#include "platform/win/path.h"
#include "platform/win/program_path.h"
#include "platform/win/text.h"

namespace {

// Nobody sees the splash: it is closed as soon as it shows (its work is done by then); message
// boxes go to stderr and are answered with their default button.
class HeadlessUser : public ui::UnattendedUser {
 public:
  HeadlessUser() : UnattendedUser([](const std::wstring& line) { std::cerr << win::toUtf8(line) << "\n"; }) {}
  bool beginModal(HWND) override { return true; }
};

}  // namespace

int main() {
  HeadlessUser user;
  const std::wstring self = win::programPath();
  if (self.empty()) {
    std::cerr << "hdlaunch: cannot tell the folder of the program itself\n";
    return 1;
  }
  const launcher::Outcome outcome = launcher::runLauncher(win::folderOf(self));
  if (!outcome.started) {
    std::cerr << "hdlaunch: " << win::toUtf8(outcome.failure) << "\n";
    return 1;
  }
  return 0;
}

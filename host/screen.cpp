/*
 * Backs the --screen option: in a build with WK_HAVE_SCREEN, open creates the screen user, keeps
 * it in the scope's hidden State and makes this scope the one current() returns; without the
 * backend open refuses with a reason. user() hands out that screen user, or the platform's modal
 * driver in a build without it, and runExample shows the example new-row dialog and prints the
 * confirmed record.
 */
#include "host/screen.h"

#include <iostream>

#include "platform/ui/examples/new_row_dialog.h"
#include "platform/win/text.h"
#ifdef WK_HAVE_SCREEN
#include "platform/ui/screen/screen_user.h"
#endif

namespace host {

namespace {
ScreenScope* gCurrent = nullptr;
}  // namespace

struct ScreenScope::State {
#ifdef WK_HAVE_SCREEN
  std::unique_ptr<ui::screen::ScreenUser> user;
#endif
};

void addScreenOption(CLI::App& app, bool& screen) {
  app.add_flag("--screen", screen,
               "show the dialogs the command opens on the X display ($DISPLAY) and wait for the person (without a "
               "command: the example dialog)");
}

ScreenScope::ScreenScope() : state_(std::make_unique<State>()) {}

ScreenScope::~ScreenScope() {
  // Clears the global only if this scope registered, so destroying a scope that never opened
  // leaves another's registration alone.
  if (gCurrent == this) gCurrent = nullptr;
}

bool ScreenScope::open(std::string& error) {
#ifdef WK_HAVE_SCREEN
  auto user = std::make_unique<ui::screen::ScreenUser>();
  if (!user->connected()) {
    error = "--screen: " + user->error();
    return false;
  }
  state_->user = std::move(user);
  gCurrent = this;
  return true;
#else
  error = "--screen: this wkhost was built without the on-screen backend";
  return false;
#endif
}

ScreenScope* ScreenScope::current() { return gCurrent; }

ui::ModalDriver& ScreenScope::user() {
#ifdef WK_HAVE_SCREEN
  // Needs a successful open first: until then user is null.
  return *state_->user;
#else
  return ui::modalDriver();
#endif
}

int ScreenScope::runExample() {
  example::CDlgNewRow dlg(example::NewRow{L"Row A", 1, true});
  if (dlg.DoModal() != IDOK) {
    std::cout << "cancelled\n";
    return 0;
  }
  const example::NewRow& row = dlg.row();
  static const char* const kinds[] = {"Input", "Output", "Local"};
  std::cout << "name: " << win::toUtf8(row.name) << "\nkind: " << (row.kind >= 0 && row.kind < 3 ? kinds[row.kind] : "?")
            << "\nrequired: " << (row.required ? "yes" : "no") << "\n";
  return 0;
}

}  // namespace host

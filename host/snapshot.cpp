/*
 * Renders the first modal dialog shown while a SnapshotScope lives into a PNG file and turns the
 * outcome into the exit code. The constructor publishes the scope through a file-wide pointer and
 * hooks the unattended user's modal observer to take, so the order is: construct the scope, run
 * the command (or runExample), then call finish. take renders once at most, and finish reads the
 * written and attempted flags it leaves behind.
 */
#include "host/snapshot.h"

#include <filesystem>
#include <iostream>

#include "platform/ui/driver.h"
#include "platform/ui/examples/new_row_dialog.h"
#include "platform/ui/render/render.h"
#include "platform/win/path.h"
#include "platform/win/text.h"

namespace host {

namespace {
// Holds at most one scope; the destructor clears it only while it still points to that scope.
SnapshotScope* gCurrent = nullptr;
}  // namespace

struct SnapshotScope::State {
  std::filesystem::path file;
  bool written = false;
  bool attempted = false;
  std::ostream* report = &std::cout;
  ui::UnattendedUser user;
  explicit State(bool verbose)
      : user([verbose](const std::wstring& line) {
          if (verbose) std::cerr << "[user] " << win::toUtf8(line) << "\n";
        }) {}
};

void addSnapshotOption(CLI::App& app, std::string& file) {
  app.add_option("--snapshot", file, "write a PNG picture of the dialog the command opens (without a command: the example dialog)")
      ->type_name("FILE");
}

SnapshotScope::SnapshotScope(std::string file, bool verbose) : state_(std::make_unique<State>(verbose)) {
  std::error_code ec;
  state_->file = std::filesystem::absolute(file, ec);
  state_->user.setModalObserver([this](HWND dialog) { take(dialog); });
  gCurrent = this;
}

SnapshotScope::~SnapshotScope() {
  if (gCurrent == this) gCurrent = nullptr;
}

SnapshotScope* SnapshotScope::current() { return gCurrent; }

void SnapshotScope::take(HWND window) {
  // Set before rendering, so a failed write is not retried on later dialogs and finish reports
  // "cannot write" instead.
  if (state_->attempted) return;
  state_->attempted = true;
  state_->written = ui::render::renderWindowToPng(window, win::fromHost(state_->file));
}

bool SnapshotScope::attempted() const { return state_->attempted; }

void SnapshotScope::reportTo(std::ostream& stream) { state_->report = &stream; }

int SnapshotScope::runExample() {
  example::CDlgNewRow dlg(example::NewRow{L"Row A", 1, true});
  dlg.DoModal();
  return finish(0);
}

int SnapshotScope::finish(int commandResult) {
  if (state_->written) {
    *state_->report << "snapshot: " << state_->file.string() << "\n";
    return commandResult;
  }
  // Bad usage keeps its exit code 2 even without a picture.
  if (commandResult == 2) return commandResult;
  std::cerr << "wkhost: --snapshot: "
            << (state_->attempted ? "cannot write " + state_->file.string() : std::string("the command opened no dialog")) << "\n";
  return 1;
}

}  // namespace host

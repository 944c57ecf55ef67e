#include "host/snapshot.h"

#include <filesystem>
#include <iostream>

#include "platform/ui/driver.h"
#include "platform/ui/examples/new_row_dialog.h"
#include "platform/ui/render/render.h"
#include "platform/win/path.h"
#include "platform/win/text.h"

namespace host {

struct SnapshotScope::State {
  std::filesystem::path file;
  bool written = false;
  bool attempted = false;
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
  State* s = state_.get();
  s->user.setModalObserver([s](HWND dialog) {
    if (s->attempted) return;
    s->attempted = true;
    s->written = ui::render::renderWindowToPng(dialog, win::fromHost(s->file));
  });
}

SnapshotScope::~SnapshotScope() = default;

int SnapshotScope::runExample() {
  example::CDlgNewRow dlg(example::NewRow{L"Row A", 1, true});
  dlg.DoModal();
  return finish(0);
}

int SnapshotScope::finish(int commandResult) {
  if (state_->written) {
    std::cout << "snapshot: " << state_->file.string() << "\n";
    return commandResult;
  }
  std::cerr << "wkhost: --snapshot: "
            << (state_->attempted ? "cannot write " + state_->file.string() : std::string("the command opened no dialog")) << "\n";
  return 1;
}

}  // namespace host

// wkhost --snapshot FILE: a PNG picture of the dialog a command opens.
//
// While a SnapshotScope lives, the host's user is the unattended one (message boxes printed and
// answered with their default button, dialogs cancelled), and the first modal dialog that opens is
// rendered to FILE as it first shows, before it is cancelled. A command that opens a dialog needs
// nothing more: it calls DoModal as usual. Without a command, wkhost opens the window layer's
// example dialog so that there is something to show.
#pragma once

#include <memory>
#include <string>

#include <CLI/CLI.hpp>

namespace host {

void addSnapshotOption(CLI::App& app, std::string& file);

class SnapshotScope {
 public:
  SnapshotScope(std::string file, bool verbose);
  ~SnapshotScope();
  SnapshotScope(const SnapshotScope&) = delete;
  SnapshotScope& operator=(const SnapshotScope&) = delete;

  // Opens the example dialog; the exit code.
  int runExample();
  // After a command: its exit code, or 1 with a message when no picture was written.
  int finish(int commandResult);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace host

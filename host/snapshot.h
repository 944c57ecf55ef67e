// wkhost --snapshot FILE: a PNG picture of the dialog a command opens.
//
// While a SnapshotScope lives, the host's user is the unattended one (message boxes printed and
// answered with their default button, dialogs cancelled), and the first modal dialog that opens is
// rendered to FILE as it first shows, before it is cancelled. A command that opens a dialog needs
// nothing more: it calls DoModal as usual. Without a command, wkhost opens the window layer's
// example dialog so that there is something to show.
//
// A command that answers dialogs with a user of its own (the dialog command's scripted user)
// finds the living scope with current() and hands it each dialog as it shows (take); only the
// first one is rendered. A command whose standard output is data sends the confirmation line
// elsewhere (reportTo).
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "platform/ui/window.h"

#include <CLI/CLI.hpp>

namespace host {

void addSnapshotOption(CLI::App& app, std::string& file);

class SnapshotScope {
 public:
  SnapshotScope(std::string file, bool verbose);
  ~SnapshotScope();
  SnapshotScope(const SnapshotScope&) = delete;
  SnapshotScope& operator=(const SnapshotScope&) = delete;

  // The scope that lives now, or null.
  static SnapshotScope* current();

  // Renders `window` as the picture unless one was attempted already.
  void take(HWND window);
  bool attempted() const;
  // Where finish confirms the picture ("snapshot: FILE"); standard output unless changed.
  void reportTo(std::ostream& stream);

  // Opens the example dialog; the exit code.
  int runExample();
  // After a command: its exit code, or 1 with a message when no picture was written (a command
  // that failed for bad usage keeps its 2).
  int finish(int commandResult);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace host

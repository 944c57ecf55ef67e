/*
 * Registers the dialog subcommand with CLI11. Its options fill one DialogCommandOptions held by a
 * shared_ptr, which keeps the options alive after addDialogCommand returns. The parse callback
 * gives the runner a closure that later builds the built-in aliases and either prints the list or
 * runs the named alias.
 */
#include "host/dialog_command.h"

#include <iostream>
#include <memory>
#include <string>

#include "host/dialog_run.h"
#include "host/dialogs/dialogs.h"

namespace host {

namespace {

struct DialogCommandOptions {
  DialogRunOptions run;
  bool list = false;
};

// Returns exit 2 for --list given with an alias or for a missing alias, as runDialogAlias does for
// bad usage. Otherwise it returns 0 for the list or the run's own code.
int runDialogCommand(const DialogCommandOptions& o) {
  DialogAliases aliases;
  addBuiltinDialogs(aliases);
  if (o.list) {
    if (!o.run.alias.empty()) {
      std::cerr << "wkhost: dialog: --list takes no alias\n";
      return 2;
    }
    std::cout << aliasList(aliases);
    return 0;
  }
  if (o.run.alias.empty()) {
    std::cerr << "wkhost: dialog: name a dialog's alias (wkhost dialog --list shows them)\n";
    return 2;
  }
  return runDialogAlias(aliases, o.run, std::cout, std::cerr);
}

}  // namespace

void addDialogCommand(CLI::App& app, CommandRunner& run) {
  auto* cmd =
      app.add_subcommand("dialog", "run a dialog by its alias, unattended or as a script says; print its record");
  // Shared options (--library, --snapshot, ...) may follow the command name.
  cmd->fallthrough();
  auto o = std::make_shared<DialogCommandOptions>();
  cmd->add_option("NAME", o->run.alias, "the dialog's alias (--list shows them)");
  cmd->add_flag("--list", o->list, "list the aliases with the launcher each runs");
  cmd->add_option("--drawing", o->run.drawing, "take the record from this drawing file")->type_name("FILE");
  cmd->add_option("--macro", o->run.macro, "with --drawing: the macro whose record the dialog edits")
      ->type_name("NAME");
  cmd->add_flag("--save", o->run.save, "with --drawing: write the changed drawing back");
  cmd->add_option("--record", o->run.record, "read the record from this JSON file")->type_name("FILE.json");
  cmd->add_option("--out", o->run.out, "write the result object to this file instead of standard output")
      ->type_name("FILE.json");
  cmd->add_option("--script", o->run.script, "what the user does, one step a line (docs/host.md)")->type_name("FILE");
  cmd->add_flag("--dump", o->run.dump, "print each modal dialog's window tree to stderr as it first shows");
  cmd->footer("The shared --snapshot FILE.png renders the first dialog as it first shows (whoever answers it).");
  // The callback only stores the work, so the command runs when the caller invokes run, after
  // every option has been parsed.
  cmd->callback([&run, o] { run = [o] { return runDialogCommand(*o); }; });
}

}  // namespace host

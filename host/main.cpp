// wkhost: the host program. It plays the CAD application and the core module for the module and
// offers the module's main roads as subcommands.
#include <iostream>
#include <optional>
#include <string>

#include "host/bill_command.h"
#include "host/command.h"
#include "host/description_command.h"
#include "host/dialog_command.h"
#include "host/evaluate_command.h"
#include "host/host_options.h"
#include "host/module_session.h"
#include "host/print_settings_command.h"
#include "host/screen.h"
#include "host/sheet_command.h"
#include "host/snapshot.h"
#include "host/table_command.h"

// Exit codes: 0 for help or version, 2 for a usage error (a parse error, --screen with --snapshot,
// no display, options refused), 1 when the module does not load, else what the command or the
// example returns.
int main(int argc, char** argv) {
  CLI::App app{"wkhost - runs the Wk module on Linux: connection-standard evaluations, sheets and dialogs"};
  app.set_version_flag("--version", std::string("wkhost ") + WK_VERSION);
  host::HostOptions options;
  app.add_option("--library", options.library, "library folder (default: the bundled example library)")
      ->type_name("DIR");
  app.add_option("--language", options.language, "working language code (default: EN)")->type_name("CODE");
  app.add_flag("--diagnostics", options.diagnostics, "turn on the drawing's sheet-diagnostics switch");
  app.add_flag("--verbose", options.verbose,
               "show the module's entry messages, service calls and posted commands on stderr");
  std::string snapshot;
  host::addSnapshotOption(app, snapshot);
  bool screen = false;
  host::addScreenOption(app, screen);
  // Zero or one subcommand; with none, run stays empty and the end of main shows an example dialog
  // or the help.
  app.require_subcommand(0, 1);
  app.footer("Default library: " + host::defaultLibrary());

  // Each subcommand's parse callback stores its action here, so run is set only when a subcommand
  // was given.
  host::CommandRunner run;
  // Subcommands register here, one add…Command call each.
  host::addSheetCommand(app, run);
  host::addEvaluateCommand(app, run);
  host::addDialogCommand(app, run);
  host::addBillCommand(app, run);
  host::addPrintSettingsCommand(app, run);
  host::addTableCommand(app, run);
  host::addDescriptionCommand(app, run);

  try {
    // CLI11 reports help and version as exceptions derived from ParseError, so they must be caught
    // before the last handler, which would turn them into errors with code 2.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::CallForAllHelp&) {
    std::cout << app.help("", CLI::AppFormatMode::All);
    return 0;
  } catch (const CLI::CallForVersion& e) {
    std::cout << e.what() << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "wkhost: " << e.what() << "\n";
    return 2;
  }
  std::string error;
  if (screen && !snapshot.empty()) {
    std::cerr << "wkhost: --screen and --snapshot do not go together\n";
    return 2;
  }
  // Without a display there is nothing to show: said before anything starts.
  host::ScreenScope display;
  if (screen && !display.open(error)) {
    std::cerr << "wkhost: " << error << "\n";
    return 2;
  }
  if (!host::applyHostOptions(options, error)) {
    std::cerr << "wkhost: " << error << "\n";
    return 2;
  }
  // Declared after display and before shot, so on return the snapshot scope ends first, then the
  // module unloads, then the screen scope.
  host::ModuleSession module;
  if (!module.start(error)) {
    std::cerr << "wkhost: " << error << "\n";
    return 1;
  }
  std::optional<host::SnapshotScope> shot;
  if (!snapshot.empty()) shot.emplace(snapshot, options.verbose);
  if (!run) {
    if (shot) return shot->runExample();
    if (screen) return display.runExample();
    std::cout << app.help();
    return 0;
  }
  const int result = run();
  // With a snapshot, finish receives the command's exit code and gives the final one.
  return shot ? shot->finish(result) : result;
}

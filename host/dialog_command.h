// wkhost dialog: runs a dialog of the module by its alias, as a person would, from the command line.
//
//   wkhost dialog NAME [--drawing FILE [--macro NAME] [--save]] [--record FILE.json] [--out FILE.json]
//                      [--script FILE] [--dump] [--snapshot FILE.png]
//   wkhost dialog --list
//
// The aliases are those of host/dialogs/dialogs.h; host/dialog_run.h says what a run does and
// docs/host.md describes the command, the script language and each record.
#pragma once

#include "host/command.h"

namespace host {

void addDialogCommand(CLI::App& app, CommandRunner& run);

}  // namespace host

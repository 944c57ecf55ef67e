// wkhost evaluate: runs a connection-standard evaluation, the module's main road.
//
//   wkhost evaluate [--library DIR] --drawing FILE --macro NAME [--gen NAME=VALUE]... [--save] STANDARD
//   wkhost evaluate [--library DIR] STANDARD --arg VALUE [--arg VALUE]...
//
// Macro mode reads the drawing file, builds the standards record for the macro (a name
// "Module." + group evaluates the group in module-group mode), takes the macro's general
// variables and those of --gen, evaluates through StartDlgStandardsWk and with --save writes the
// changed drawing back (atomically). Cell mode passes the values to the sheet's Input and Output
// declarations in scan order, as a parent sheet's CallChild does.
//
// Output: one line per variable cell in scan order: section, value type, name and final value,
// separated by tabs. --trace writes each Calc equation's row, text, formula and value (or why it
// failed) to stderr; message boxes go to stderr as "[icon] caption: text" and are answered with
// their default button. Exit codes: 0 the evaluation succeeded, 1 it failed (the reason on
// stderr), 2 bad usage. docs/host.md describes the command.
#pragma once

#include "host/command.h"

namespace host {

void addEvaluateCommand(CLI::App& app, CommandRunner& run);

}  // namespace host

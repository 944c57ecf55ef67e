// One run of `wkhost dialog NAME`: the alias's record is read (from --record, from the drawing,
// or the schema's defaults), the launcher runs with the script's user (or, without a script, the
// unattended user who cancels every dialog), and the result object
//   {"result": true|false|null, "record": {...}}
// is written pretty-printed to `out`, or atomically to the --out file.
//
// Messages go to `err`: bad usage as one line "wkhost: ..." (exit 2: an unknown alias, a bad
// option combination, a record or script that cannot be read, with the record's JSON path or the
// script's line); every failure of the run (the scripted user's: an unexpected dialog, an
// expectation never met, a missing control; a dialog the unattended user cannot end) as
// "wkhost dialog: ..." with the script line of the step that caused it, which makes the exit code
// 1 (the result object is written all the same); message boxes as "[icon] caption: text";
// --dump's window trees of modal dialogs as they first show; `dump` steps.
//
// With a living SnapshotScope (wkhost --snapshot) the first modal dialog is rendered as it first
// shows, whoever answers it; when the alias opened no modal dialog but left windows open (a
// modeless dialog), the newest of them is rendered when the launcher returns. The confirmation
// line then goes to `err`, so that `out` holds only the result object.
//
// With --save, the record is put back into the drawing and the drawing written (atomically)
// unless the launcher's result is false.
#pragma once

#include <ostream>
#include <string>

#include "host/dialog_aliases.h"

namespace host {

struct DialogRunOptions {
  std::string alias;
  std::string drawing;  // --drawing FILE
  std::string macro;    // --macro NAME
  bool save = false;    // --save
  std::string record;   // --record FILE.json
  std::string out;      // --out FILE.json
  std::string script;   // --script FILE
  bool dump = false;    // --dump
};

// The exit code: 0 the dialog ran and the script was met, 1 it was not or the work failed, 2 bad
// usage.
int runDialogAlias(const DialogAliases& aliases, const DialogRunOptions& options, std::ostream& out, std::ostream& err);

// --list: one line per alias: the alias, the launcher and the description, in columns.
std::string aliasList(const DialogAliases& aliases);

}  // namespace host

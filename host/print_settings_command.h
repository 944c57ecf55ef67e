// wkhost print-settings NAME | --registry [--product DIR]: prints a print settings file
// (<product folder>NAME.gvd) or the sheet tool's registry defaults; and the lines `wkhost sheet
// FILE --settings` prints for the settings a sheet carries.
#pragma once

#include <ostream>

#include "host/command.h"
#include "sheettool/gv_wk_settings.h"

namespace host {

// One "key=value" line per setting in the persistent order, then "var NAME=VALUE" per variable;
// values as outputField shows them.
void printSettings(const GvWkSettings& settings, std::ostream& out);

void addPrintSettingsCommand(CLI::App& app, CommandRunner& run);

}  // namespace host

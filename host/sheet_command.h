// wkhost sheet FILE [--recalc] [--settings]: loads a sheet and prints every non-empty cell, or
// with --settings the print settings it carries.
#pragma once

#include "host/command.h"

namespace host {

void addSheetCommand(CLI::App& app, CommandRunner& run);

}  // namespace host

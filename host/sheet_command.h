// wkhost sheet FILE [--recalc]: loads a sheet and prints every non-empty cell.
#pragma once

#include "host/command.h"

namespace host {

void addSheetCommand(CLI::App& app, CommandRunner& run);

}  // namespace host

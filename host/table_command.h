// wkhost table NAME [--filtered] [--combo QUALIFIED]: prints a profile values table of the
// library's "prof\" folder (docs/library.md).
#pragma once

#include "host/command.h"

namespace host {

void addTableCommand(CLI::App& app, CommandRunner& run);

}  // namespace host

// wkhost bill FILE.json --out BILL.gvs [--pdf BILL.pdf] [--xlsx BILL.xlsx]: a bill laid out in
// the sheet tool as the core would feed it.
#pragma once

#include "host/command.h"

namespace host {

void addBillCommand(CLI::App& app, CommandRunner& run);

}  // namespace host

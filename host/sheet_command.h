// wkhost sheet FILE [--recalc] [--pdf OUT [--settings NAME]] [--xlsx OUT] [--csv OUT]: loads a
// sheet and prints every non-empty cell (or with --settings alone the print settings it carries),
// then prints it to PDF or saves it for other programs; wkhost sheet import FILE --out FILE.gvs
// reads an .xlsx, .ods or .csv file into a sheet file.
#pragma once

#include "host/command.h"

namespace grid {
class Sheet;
}

namespace host {

void addSheetCommand(CLI::App& app, CommandRunner& run);
// "A1 <tab> data <tab> value" for every non-empty cell, row by row.
void printSheetCells(const grid::Sheet& sheet);

}  // namespace host

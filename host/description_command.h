// wkhost description: what the library's dialog descriptions hold.
//
//   wkhost description list                         every description name, one a line
//   wkhost description show NAME|FILE [--pixels] [--tab-order]
//                                                   one control a line: index, type, fractions,
//                                                   contents, comboList
//   wkhost description names FILE                  the variable names of its edits
//   wkhost description copy NAME NEWNAME            saves it under a new name (picture carried)
//   wkhost description positions NAME|FILE         the stored positions as the module prints them
//   wkhost description draw NAME|FILE [--design] [--dump]
//                                                   the description on a page sized to its picture
//                                                   (the shared --snapshot renders it)
// A NAME is relative to the designer root folder ("Plates\Base"); a FILE ends in ".txt". A
// description that cannot be read exits 1 with the reason.
#pragma once

#include "host/command.h"

namespace host {

void addDescriptionCommand(CLI::App& app, CommandRunner& run);

}  // namespace host

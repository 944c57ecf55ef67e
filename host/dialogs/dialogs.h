// The dialog families `wkhost dialog` knows: one add…Dialogs function per family, in
// host/dialogs/<family>_dialogs.cpp, each registering one block per dialog (see
// host/dialog_aliases.h). A new family adds its function here and to addBuiltinDialogs.
#pragma once

#include "host/dialog_aliases.h"

namespace host {

// The window layer's example dialog (alias "example"), the model the other aliases follow.
void addExampleDialogs(DialogAliases& aliases);

// The shared dialog components: "string-array" (startGridDialog) and "open-save" (CDlgOpenSave).
void addComponentDialogs(DialogAliases& aliases);

// The sheet tool: "sheet-tool" (StartDlgWkAsTool).
void addSheetToolDialogs(DialogAliases& aliases);

// Every family above.
void addBuiltinDialogs(DialogAliases& aliases);

}  // namespace host

// The macro editor's launchers: modal, or the one modeless editor gEditConstrDlg.
#pragma once

#include "module/export.h"
#include "platform/hdcore/edit_records.h"

class CDlgEditMacro;

extern CDlgEditMacro* gEditConstrDlg;

// Modal editor on a copy of the record; nothing is copied back. True on IDOK.
WK_API bool StartDlgEditConstrModal(EditConstrData& data);
// Opens the modeless editor unless one is open (then nothing changes); always true.
WK_API bool StartDlgEditConstraints(EditConstrData& data);
// Closes the modeless editor ("Erase window failed\n" when its window cannot be destroyed; the
// editor is deleted all the same) and posts a fresh command prompt.
WK_API void EndDlgEditConstraints();

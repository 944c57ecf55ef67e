// The core's file dialogs (through CFileDialog, platform/ui/common_dialogs.h) and its check of
// file names typed by a user.
//
// Contracts:
// - DlgOpenSave asks for one file: open = true shows an open dialog (the file must exist),
//   false a save dialog (an existing file asks whether to replace it). The filter is the
//   framework's "Description|*.ext|...||" form; a chosen name without an extension gets
//   `defaultExt` (given without its dot). True with the chosen path in `path`; false on Cancel,
//   with `path` untouched.
// - DlgOpenMulti asks for one or more existing files; true with every chosen path in `paths`
//   (replacing what it held), in the order chosen; false on Cancel, with `paths` untouched.
// - Without an owner the dialogs are owned by getDlgOwner() (dialog_controls.h).
// - warnInvalidFileName(name) checks a file name (the name only, without its folder): true after
//   telling the user what is wrong in a message box (OK, exclamation icon, caption the
//   application's name) when the name is empty, "." or "..", holds a control character (below
//   0x20) or one of < > : " / \ | ? *, ends with a dot or a blank, or is a device name (CON, PRN,
//   AUX, NUL, COM1-COM9, LPT1-LPT9, in any letter case, also followed by an extension, as
//   "con.txt" or "LPT1 .log"); false, showing nothing, for a valid name.
#pragma once

#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"
#include "platform/ui/window.h"

HDCORE_API bool DlgOpenSave(bool open, const Hd_String& title, const Hd_String& filter, const Hd_String& defaultExt,
                            const Hd_String& initialFolder, const Hd_String& initialFile, Hd_String& path,
                            CWnd* owner = nullptr);
HDCORE_API bool DlgOpenMulti(const Hd_String& title, const Hd_String& filter, const Hd_String& defaultExt,
                             const Hd_String& initialFolder, Hd_StringArray& paths, CWnd* owner = nullptr);

HDCORE_API bool warnInvalidFileName(const Hd_String& name);

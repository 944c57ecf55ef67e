// What dialogs remember between runs: their size and position, and switches (check boxes the
// user left on or off), kept in the registry (platform/win/registry.h) per dialog name under
//   HKEY_CURRENT_USER\Software\Halvard\Dialogs\<name>
// with the DWORD values "Left", "Top", "Width", "Height" (window rectangle, screen pixels; the
// position as a two's complement DWORD) and one DWORD value per switch (0 or 1).
//
// The usual pair, in OnInitDialog and OnDestroy of a resizable dialog:
//   CSize templateSize;
//   getDlgSize(this, templateSize, true);
//   ChangeDlgSize(this, L"DLG_OPENSAVEFILTERED", false, templateSize);
//   ...
//   WriteDlgSize(this, L"DLG_OPENSAVEFILTERED");
//
// Contracts:
// - getDlgSize: whole = true gives the window rectangle's size (frame and caption included),
//   false the client area's. False (size untouched) without a window.
// - ChangeDlgSize restores the window size stored under `name`; with `position` also the stored
//   top-left corner, else the top-left corner stays. A stored size below `minimum` (a window size,
//   per dimension) is raised to it; a size larger than the screen is cut to the screen, and the
//   window is then moved, when needed, so that it lies wholly on the screen. Nothing changes, and
//   the result is false, for an unknown name, a size that is missing, not a DWORD or not positive,
//   or a dialog without a window. The window gets WM_SIZE as with any resize.
// - WriteDlgSize stores the window rectangle; false when the dialog has no window, the name is
//   empty or the registry refuses the write.
// - readDlgRegBool gives `defaultValue` when the value is missing or not a DWORD; any non-zero
//   DWORD reads as true. writeDlgRegBool stores 0 or 1; false when the name or key is empty or
//   the registry refuses.
#pragma once

#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_string.h"
#include "platform/ui/window.h"

HDCORE_API bool getDlgSize(CWnd* dlg, CSize& size, bool whole);
HDCORE_API bool ChangeDlgSize(CWnd* dlg, const Hd_String& name, bool position = false, CSize minimum = CSize(0, 0));
HDCORE_API bool WriteDlgSize(CWnd* dlg, const Hd_String& name);

HDCORE_API bool readDlgRegBool(const Hd_String& name, const Hd_String& key, bool defaultValue);
HDCORE_API bool writeDlgRegBool(const Hd_String& name, const Hd_String& key, bool value);

namespace hd {
// The registry key (below HKEY_CURRENT_USER) that holds what the dialog `name` remembers.
HDCORE_API Hd_String dialogRegistryKey(const Hd_String& name);
}  // namespace hd

// The running program's own file.
//
// programPath gives the full path of the executable of the running process as a Windows path
// (win::fromHost of the host's real path): symbolic links on the way are resolved, so a program
// started through a link sees the folder of the file it really is, not the link's. A program
// that must find files beside itself copies or hard-links its binary rather than linking to it.
// Empty when the host cannot tell (no /proc).
#pragma once

#include <string>

#include "platform/win/export.h"

namespace win {

PLATWIN_API std::wstring programPath();

}  // namespace win

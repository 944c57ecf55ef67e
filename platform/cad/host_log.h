// One log of what the module asked of the CAD host, in order: entry messages, service calls,
// posted commands and editor commands. Tests read it to check the order of steps; wkhost prints
// each entry as it comes with --verbose.
//
// Entries read like "entry kInitAppMsg", "unlockApplication", "removeGroup HALVARD_WK",
// "post CANCELCMD", "post prompt", "BeginEditorCommand", "CompleteEditorCommand true".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/cad/export.h"

namespace cad {

PLATCAD_API void logHostEvent(const std::wstring& event);
PLATCAD_API std::vector<std::wstring> hostLog();
PLATCAD_API void clearHostLog();
// Receives every entry as it is logged (empty function: none).
PLATCAD_API void setHostLogEcho(std::function<void(const std::wstring&)> echo);

}  // namespace cad

// Starting programs through the shell's "open" verb.
//
// On the host, ShellExecuteW starts the program when it exists and is executable, detached,
// with the parameters split like a command line (double quotes group, and are removed) and the
// working folder given; failures are not reported beyond the result. Tests install a recorder,
// which receives every call instead and starts nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/export.h"
#include "platform/win/types.h"

// SW_HIDE, SW_SHOWNORMAL and SW_SHOW are in types.h, shared with the window layer.

// Returns a value greater than 32 on success, as the desktop's shell does.
PLATWIN_API HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                                    int show);

namespace win {

struct ShellCall {
  std::wstring verb;
  std::wstring file;
  std::wstring parameters;
  std::wstring directory;
  int show = 0;
};

// Installs a recorder (an empty function restores real starts).
PLATWIN_API void setShellRecorder(std::function<void(const ShellCall&)> recorder);
// Splits a parameter string the way a command line is split.
PLATWIN_API std::vector<std::wstring> splitCommandLine(std::wstring_view parameters);

}  // namespace win

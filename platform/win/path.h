// Windows-style paths on the host file system.
//
// The system speaks Windows paths: "\" or "/" separate, a drive letter such as "c:" starts an
// absolute path, folder paths end in "\" and names compare without regard to case. This is the
// one place where such a path becomes a host path:
// - a drive letter maps to a configurable root folder (by default every drive maps to "/"), so
//   "c:\work\lib\" is "/work/lib/" on the host;
// - a path starting with a separator is absolute on the host; anything else is relative to the
//   process's working folder;
// - each existing component is looked up ignoring case (on a case-sensitive host the first
//   entry in name order that matches); from the first component that does not exist on, the
//   rest is kept as written, so new files and folders are created with the names given.
// fromHost goes the other way and always produces a drive-letter path with "\" separators.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/win/export.h"

namespace win {

PLATWIN_API std::filesystem::path toHost(std::wstring_view winPath);
PLATWIN_API std::wstring fromHost(const std::filesystem::path& hostPath);

// Maps drive letter `drive` (any case) to `root`; an empty root restores the default "/".
PLATWIN_API void setDriveRoot(wchar_t drive, const std::filesystem::path& root);
PLATWIN_API void resetDriveRoots();

// A text for a person on the host: every drive-letter path in it ("c:\tmp\a b\x.gvs") is shown
// in host form ("/tmp/a b/x.gvs"), lexically, through the drive roots. A path runs from its drive
// letter to the end of the line or to a quote or tab; its "\" become "/".
PLATWIN_API std::wstring hostPathsInText(std::wstring_view text);

// Pure string helpers on Windows paths (no file system access).
PLATWIN_API bool isSeparator(wchar_t c);
// "c:\a\b.txt" -> "c:\a\" (the folder with its trailing separator); "" when there is none.
PLATWIN_API std::wstring folderOf(std::wstring_view path);
// "c:\a\b.txt" -> "b.txt".
PLATWIN_API std::wstring fileNameOf(std::wstring_view path);
// Joins a folder and a name with exactly one "\" between them.
PLATWIN_API std::wstring joinPath(std::wstring_view folder, std::wstring_view name);
// Ensures a trailing "\" (an empty path stays empty).
PLATWIN_API std::wstring withTrailingSeparator(std::wstring_view folder);

}  // namespace win

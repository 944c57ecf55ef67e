// File operations on Windows-style paths (see path.h for the mapping).
//
// Every write goes whole to a temporary file in the target's folder and is then renamed into
// place, so a failed write never leaves a half file where the old one was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/export.h"

namespace win {

PLATWIN_API bool fileExists(std::wstring_view path);
PLATWIN_API bool folderExists(std::wstring_view path);
PLATWIN_API bool pathExists(std::wstring_view path);  // file or folder

// Copies a file, replacing the target when `overwrite`. Fails for a missing source, a source
// that is the target itself, or an existing target without `overwrite`.
PLATWIN_API bool copyFile(std::wstring_view source, std::wstring_view target, bool overwrite = true);
PLATWIN_API bool deleteFile(std::wstring_view path);
PLATWIN_API bool renamePath(std::wstring_view from, std::wstring_view to);
// Creates the folder and any missing parents; true when it exists afterwards.
PLATWIN_API bool createFolder(std::wstring_view path);

// Modification times as nanoseconds since the epoch.
using FileTime = std::int64_t;
PLATWIN_API std::optional<FileTime> modificationTime(std::wstring_view path);
// Sets a file's modification time (tests and copies that must keep times use it).
PLATWIN_API bool setModificationTime(std::wstring_view path, FileTime time);
// "%d %B, %Y (%H:%M)" in English and local time, for example "05 March, 2026 (14:03)".
PLATWIN_API std::wstring formatFileTime(FileTime time);

// Files of `folder` whose names match the wildcard `pattern`, as full paths (the folder as
// given, a "\" and the name as it stands on disk), in name order ignoring case. Folders are
// not listed. With `recursive`, sub-folders are searched too (depth first, in name order).
PLATWIN_API std::vector<std::wstring> findFiles(std::wstring_view folder, std::wstring_view pattern,
                                                bool ignoreCase = true, bool recursive = false);
// The newest of those files; on equal times the first found. Empty when there is none.
PLATWIN_API std::wstring newestFile(std::wstring_view folder, std::wstring_view pattern);

PLATWIN_API bool readBytes(std::wstring_view path, std::string& out);
// UTF-8 text; a leading byte-order mark is dropped, malformed bytes become U+FFFD.
PLATWIN_API bool readUtf8(std::wstring_view path, std::wstring& out);
// Windows-1252 text.
PLATWIN_API bool read8bit(std::wstring_view path, std::wstring& out);

// Writes a whole file through a temporary in the same folder, synced and renamed into place
// (the folder synced after), keeping the permissions of the file it replaces. A file that nobody
// may write (no write bit, or no access) is not replaced. Temporaries that a killed writer of the
// same file left behind (".NAME.tmpPID_N" of a process that is gone) are removed first. On failure
// nothing changes and lastWriteError() says why ("permission denied", "no space left on device").
PLATWIN_API bool writeBytesAtomic(std::wstring_view path, std::string_view bytes);
// Why the last failed write of this thread failed; empty after a success.
PLATWIN_API std::string lastWriteError();
PLATWIN_API bool writeUtf8Atomic(std::wstring_view path, std::wstring_view text);
PLATWIN_API bool write8bitAtomic(std::wstring_view path, std::wstring_view text);

}  // namespace win

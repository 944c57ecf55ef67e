// Text files as lists of lines, tab tables as lists of records, and the file helpers the module
// calls.
//
// Line files (ObjectExportReadFile / ObjectExportWriteFile): UTF-8 text, one entry a line. On
// reading, a byte-order mark is dropped, "\r\n" counts as a line end, a last line without a line
// break still counts, and a file that is not valid UTF-8 is read as Windows-1252 (older data
// files). Writing ends every line with "\n".
//
// Record files (readFile / writeFile): one record a line, its fields separated by tabs; inside a
// field "\\", "\t", "\n" and "\r" stand for a backslash, tab, line feed and carriage return, so
// any text reads back exactly. An empty line is a record without fields; a record holding one
// empty field is written "\e". readFile gives the file's base name (without folder and
// extension) with the records. A malformed file (bad escape, invalid UTF-8) fails and leaves
// the outputs untouched.
#pragma once

#include "platform/hdcore/export.h"
#include "platform/hdcore/hd_array.h"
#include "platform/hdcore/hd_string.h"
#include "platform/hdcore/hd_string_array.h"

HDCORE_API bool ObjectExportReadFile(const Hd_String& path, Hd_StringArray& lines);
HDCORE_API bool ObjectExportWriteFile(const Hd_String& path, const Hd_StringArray& lines);

HDCORE_API bool readFile(const Hd_String& path, Hd_String& name, Hd_Array<Hd_StringArray>& records);
HDCORE_API bool writeFile(const Hd_String& path, const Hd_Array<Hd_StringArray>& records);

// The text forms of record files, for callers and tests that keep them in memory.
HDCORE_API std::wstring recordsToText(const Hd_Array<Hd_StringArray>& records);
HDCORE_API bool recordsFromText(const std::wstring& text, Hd_Array<Hd_StringArray>& records);

// Files of `folder` matching the wildcard `pattern`, as full paths in name order; letter case is
// ignored unless `caseSensitive`. The list is replaced.
HDCORE_API void ObjectExportFindFiles(const Hd_String& folder, const Hd_String& pattern, Hd_StringArray& files,
                                      bool caseSensitive = false);
// The same through all sub-folders.
HDCORE_API void ObjectExportFindFilesRecursive(const Hd_String& folder, const Hd_String& pattern,
                                               Hd_StringArray& files);
// Creates the folder with its parents; true when it exists afterwards.
HDCORE_API bool ObjectExportCreateDirectory(const Hd_String& folder);
HDCORE_API bool deleteFile(const Hd_String& path);

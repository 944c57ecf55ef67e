// The launcher's configuration files, read from the program folder on every start.
//
// "hdv6.cfg" holds lines "key=value". A line belongs to a key when its first (length of the key
// + 1) characters are the key and "=", compared without regard to case; its value is the rest of
// the line, unchanged (no trimming). The keys are "hdlib" (library folder), "acaddir" (folder of
// acad.exe) and "workLanguage"; a later matching line overwrites an earlier one, so "hdlib =" with
// a blank before "=" belongs to no key. "defset.dat" is read only when "hdv6.cfg" gave no (or an
// empty) work language: the last line starting with "worklanguage = " (case ignored) gives it.
//
// Both files are read as a Windows text read gives them: CR LF and LF end a line, a line is cut
// after 1023 characters and the rest of that line is dropped (never taken as a line of its own),
// a line ends at a NUL character, and empty lines are skipped. The bytes are taken as UTF-8 when
// the whole file is valid UTF-8, else as Windows-1252. A file that cannot be read counts as absent;
// absent keys leave empty values. Nothing here fails: odd input matches no key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace launcher {

inline constexpr std::size_t kLongestLine = 1023;

struct Config {
  bool found = false;         // "hdv6.cfg" could be read
  std::wstring library;       // "hdlib", as written
  std::wstring acad;          // "acaddir", as written
  std::wstring workLanguage;  // "workLanguage", else from "defset.dat"; empty when neither says
};

// The lines of a configuration file's bytes, by the rules above.
std::vector<std::wstring> configLines(std::string_view bytes);
// The keys of "hdv6.cfg"'s bytes (found stays false: the caller knows whether the file was there).
Config parseSettings(std::string_view bytes);
// The work language of "defset.dat"'s bytes; empty when no line gives one.
std::wstring parseDefaultLanguage(std::string_view bytes);

// Reads "hdv6.cfg" and, when needed, "defset.dat" from `programFolder` (a Windows folder path
// ending in "\").
Config readConfig(std::wstring_view programFolder);

}  // namespace launcher

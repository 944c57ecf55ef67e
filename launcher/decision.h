// What the launcher does with what its program folder holds: start the drawing program with the
// product's loader, or report the wrong settings.
//
// decide looks at the program folder (a Windows folder path ending in "\"):
// - viewer mode: a file "viewer.cfg" is there;
// - generation: 0 when a file or folder "Acad2000" is there, else 1 for "Acad2004", else 2;
// - the module that must be there: "hdcore.arx" for generation 0, "HdLoader.arx" otherwise;
// - launch when "hdv6.cfg" was read, the library folder is not empty (or viewer mode is on) and
//   the AutoCAD folder as written, followed directly by "acad.exe", names an existing file. An
//   empty AutoCAD folder counts as missing (it would test one file and start another);
// - when launching, both folders are normalised ("/" becomes "\", a "\" is appended where none
//   ends it; an empty one stays empty) and an empty work language becomes "EN". Otherwise the
//   library counts as missing when its folder is empty or "hdv6.cfg" was not read, AutoCAD when
//   "acad.exe" was not found as above or "hdv6.cfg" was not read.
//
// composeCommand gives the call that starts the drawing program: acad.exe of the AutoCAD folder
// with `/ld "<program folder>HdLoader.arx" /nologo`, started in the program folder (generations
// 1 and 2), or with `/s "<support path>" /nologo`, started in the root part of the AutoCAD folder
// (generation 0; rootFolderOf).
#pragma once

#include <string>
#include <string_view>

#include "launcher/config.h"

namespace launcher {

struct Decision {
  bool viewer = false;
  int generation = 2;
  std::wstring requiredModule;  // "hdcore.arx" or "HdLoader.arx"
  bool moduleFound = false;
  bool preflightFound = false;  // "Preflight.exe" is in the program folder
  bool launch = false;
  bool libraryMissing = false;
  bool acadMissing = false;
  std::wstring library;       // normalised when launching
  std::wstring acad;          // normalised when launching
  std::wstring workLanguage;  // "EN" when launching with none given
};

struct Command {
  std::wstring program;
  std::wstring parameters;
  std::wstring directory;
};

Decision decide(std::wstring_view programFolder, const Config& config);
// Meaningful only for a decision to launch.
Command composeCommand(std::wstring_view programFolder, const Decision& decision);

// "/" becomes "\" and a "\" ends the path; an empty path stays empty.
std::wstring normaliseFolder(std::wstring_view folder);
// The root part of a normalised folder: up to and including its first "\" when it holds no "\\",
// else up to and including its last "\\"; the folder itself when there is no "\" at all.
std::wstring rootFolderOf(std::wstring_view folder);

// The texts the launcher shows.
std::wstring versionLabel(const Decision& decision);  // "viewer", "versie 1.3" for exactly "NL", else "version 1.3"
std::wstring wrongSettingsText(const Decision& decision);
inline constexpr const wchar_t* kSettingsCaption = L"Gravlon Settings";
inline constexpr const wchar_t* kStartupCaption = L"Gravlon Startup";
inline constexpr const wchar_t* kModuleMissingText =
    L"Gravlon program files not found.\n\nYou may have to reinstall Gravlon.\n";

}  // namespace launcher

/*
 * Derives a Decision from the files in the program folder and the Config. It then turns a decision
 * to launch into the shell command, and any decision into the texts the splash shows.
 * composeCommand relies on the normalised folders and the generation that decide fills in.
 */
#include "launcher/decision.h"

#include <algorithm>

#include "platform/win/files.h"
#include "platform/win/path.h"

namespace launcher {
namespace {

bool inFolder(std::wstring_view folder, std::wstring_view name, bool foldersToo) {
  const std::wstring path = win::joinPath(folder, name);
  // foldersToo lets "Acad2000" and "Acad2004" count as folders as well as files.
  return foldersToo ? win::pathExists(path) : win::fileExists(path);
}

}  // namespace

std::wstring normaliseFolder(std::wstring_view folder) {
  std::wstring out(folder);
  std::replace(out.begin(), out.end(), L'/', L'\\');
  // For example, "C:/Acad" becomes "C:\Acad\".
  if (!out.empty() && out.back() != L'\\') out.push_back(L'\\');
  return out;
}

std::wstring rootFolderOf(std::wstring_view folder) {
  // For example, "C:\Prog\Acad\" gives "C:\", and "\\srv\acad\" gives "\\", since its only pair is
  // at the start.
  const std::size_t pair = folder.rfind(L"\\\\");
  if (pair != std::wstring_view::npos) return std::wstring(folder.substr(0, pair + 2));
  const std::size_t first = folder.find(L'\\');
  if (first != std::wstring_view::npos) return std::wstring(folder.substr(0, first + 1));
  return std::wstring(folder);
}

Decision decide(std::wstring_view programFolder, const Config& config) {
  Decision d;
  d.viewer = inFolder(programFolder, L"viewer.cfg", false);
  // Acad2000 is checked first, so a folder holding both counts as generation 0.
  d.generation = inFolder(programFolder, L"Acad2000", true) ? 0 : inFolder(programFolder, L"Acad2004", true) ? 1 : 2;
  d.requiredModule = d.generation == 0 ? L"hdcore.arx" : L"HdLoader.arx";
  d.moduleFound = inFolder(programFolder, d.requiredModule, false);
  d.preflightFound = inFolder(programFolder, L"Preflight.exe", false);

  // Viewer mode stands in for an empty library folder, but only when hdv6.cfg was read.
  const bool libraryGiven = config.found && (!config.library.empty() || d.viewer);
  // The folder exactly as written, joined to the name without a separator.
  const bool acadFound = config.found && !config.acad.empty() && win::fileExists(config.acad + L"acad.exe");
  d.launch = libraryGiven && acadFound;
  if (!d.launch) {
    // In viewer mode with an empty library and no acad.exe, both flags are set, even though the
    // library alone would not have blocked launching.
    d.libraryMissing = !config.found || config.library.empty();
    d.acadMissing = !acadFound;
    return d;
  }
  d.library = normaliseFolder(config.library);
  d.acad = normaliseFolder(config.acad);
  d.workLanguage = config.workLanguage.empty() ? L"EN" : config.workLanguage;
  return d;
}

Command composeCommand(std::wstring_view programFolder, const Decision& d) {
  const std::wstring p(programFolder);
  Command c;
  c.program = d.acad + L"acad.exe";
  if (d.generation == 0) {
    // For acad "C:\Acad\" and program folder "P:\" this gives /s
    // "C:\Acad\support;C:\Acad\express;C:\Acad\fonts;C:\Acad\help;P:\;P:\icons" /nologo.
    c.parameters = L"/s \"" + d.acad + L"support;" + d.acad + L"express;" + d.acad + L"fonts;" + d.acad + L"help;" + p +
                   L";" + p + L"icons\" /nologo";
    c.directory = rootFolderOf(d.acad);
  } else {
    c.parameters = L"/ld \"" + p + L"HdLoader.arx\" /nologo";
    c.directory = p;
  }
  return c;
}

std::wstring versionLabel(const Decision& d) {
  if (d.viewer) return L"viewer";
  // The comparison is exact and case-sensitive, so "nl" gives "version 1.3".
  return d.workLanguage == L"NL" ? L"versie 1.3" : L"version 1.3";
}

std::wstring wrongSettingsText(const Decision& d) {
  std::wstring text = L"The following setting(s) are incorrect:\n\n";
  if (d.libraryMissing) text += L"      - location of the Gravlon Library\n";
  if (d.acadMissing) text += L"      - location of AutoCAD\n";
  return text + L"\nPlease correct it in the dialog box that follows.";
}

}  // namespace launcher

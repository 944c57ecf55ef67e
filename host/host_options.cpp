/*
 * Checks the shared wkhost options, writes them into the global settings, and routes the module's
 * command-line text, plus host events when verbose is set, to the console.
 */
#include "host/host_options.h"

#include <cwctype>
#include <filesystem>
#include <iostream>

#include "platform/cad/command_line.h"
#include "platform/cad/host_log.h"
#include "platform/hdcore/language_texts.h"
#include "platform/hdcore/settings.h"
#include "platform/win/path.h"
#include "platform/win/text.h"

namespace host {

std::string defaultLibrary() { return WK_DEFAULT_LIBRARY; }

bool applyHostOptions(const HostOptions& options, std::string& error) {
  // An empty library option falls back to the bundled library.
  const std::string library = options.library.empty() ? defaultLibrary() : options.library;
  std::error_code ec;
  if (!std::filesystem::is_directory(library, ec)) {
    error = "library folder not found: " + library;
    return false;
  }
  const std::wstring language = win::fromUtf8(options.language);
  // The language code must be 1 to 8 ASCII letters or digits. For example, "EN" passes and "en-GB"
  // fails on the '-'. The check c < 0x80 rejects non-ASCII letters that iswalnum would accept.
  bool valid = !language.empty() && language.size() <= 8;
  for (wchar_t c : language) valid = valid && std::iswalnum(static_cast<wint_t>(c)) != 0 && c < 0x80;
  if (!valid) {
    error = "invalid language code: " + options.language;
    return false;
  }
  // The settings are changed only after both checks pass. The library is stored as an absolute
  // Windows-style path.
  gSettings.setLibDir(Hd_String(win::fromHost(std::filesystem::absolute(library, ec))));
  // Stored in upper case, so "en" becomes "EN".
  gSettings.workLanguage = Hd_String(win::toUpper(language));
  gSettings.current.sheetDiagnostics = options.diagnostics;
  // Reloaded after the language is set, so the texts follow the new code.
  hd::reloadLanguageTexts();
  // What the module prints on the command line is shown as it comes.
  cad::setCommandLineEcho([](const std::wstring& text) { std::cout << win::toUtf8(text) << std::flush; });
  if (options.verbose) {
    cad::setHostLogEcho([](const std::wstring& event) { std::cerr << "[host] " << win::toUtf8(event) << "\n"; });
  }
  return true;
}

}  // namespace host

/*
 * Turns the bytes of the launcher's configuration files into a Config. decode picks UTF-8 or
 * Windows-1252, configLines splits the text into lines, and valueAfter matches each line against a
 * key prefix. readConfig reads hdv6.cfg, and reads defset.dat only when no work language came from
 * it.
 */
#include "launcher/config.h"

#include "platform/win/files.h"
#include "platform/win/path.h"
#include "platform/win/text.h"

namespace launcher {
namespace {

std::wstring decode(std::string_view bytes) {
  std::wstring text;
  // The 8-bit decoding replaces whatever the failed UTF-8 attempt left in text.
  if (!win::decodeUtf8(bytes, text)) text = win::from8bit(bytes);
  return text;
}

// The value of `line` when it starts with `prefix` (ignoring case).
bool valueAfter(std::wstring_view line, std::wstring_view prefix, std::wstring& value) {
  // A line shorter than the prefix, or not starting with it, leaves value untouched. Because of
  // this, only a matching later line can overwrite an earlier value.
  if (line.size() < prefix.size() || !win::equalsIgnoreCase(line.substr(0, prefix.size()), prefix)) return false;
  value.assign(line.substr(prefix.size()));
  return true;
}

}  // namespace

std::vector<std::wstring> configLines(std::string_view bytes) {
  const std::wstring text = decode(bytes);
  std::vector<std::wstring> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(L'\n', start);
    // The last line needs no newline. A final "\n" adds no empty line, because start then reaches
    // the end.
    if (end == std::wstring::npos) end = text.size();
    std::wstring_view line(text.data() + start, end - start);
    // The CR is removed before the NUL cut and the length cut. For example,
    // "hdlib=X\r\n\r\nacaddir=Y" gives the two lines "hdlib=X" and "acaddir=Y".
    if (!line.empty() && line.back() == L'\r') line.remove_suffix(1);
    line = line.substr(0, line.find(L'\0'));
    line = line.substr(0, kLongestLine);
    if (!line.empty()) lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

Config parseSettings(std::string_view bytes) {
  Config config;
  for (const std::wstring& line : configLines(bytes)) {
    valueAfter(line, L"hdlib=", config.library);
    valueAfter(line, L"acaddir=", config.acad);
    valueAfter(line, L"workLanguage=", config.workLanguage);
  }
  return config;
}

std::wstring parseDefaultLanguage(std::string_view bytes) {
  std::wstring language;
  // The prefix includes the blanks around "=", unlike the keys of hdv6.cfg.
  for (const std::wstring& line : configLines(bytes)) valueAfter(line, L"worklanguage = ", language);
  return language;
}

Config readConfig(std::wstring_view programFolder) {
  Config config;
  std::string bytes;
  const std::wstring settings = win::joinPath(programFolder, L"hdv6.cfg");
  // A file that exists but cannot be read returns the empty Config with found still false.
  if (!win::fileExists(settings) || !win::readBytes(settings, bytes)) return config;
  config = parseSettings(bytes);
  config.found = true;
  if (config.workLanguage.empty()) {
    const std::wstring defaults = win::joinPath(programFolder, L"defset.dat");
    if (win::fileExists(defaults) && win::readBytes(defaults, bytes)) config.workLanguage = parseDefaultLanguage(bytes);
  }
  return config;
}

}  // namespace launcher

// Feeds arbitrary bytes to the print settings file reader as a ".gvd" file: whatever it reads, the
// settings are loaded, the variable lists are equally long, and written into a corner tag they
// read back to the same settings.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/hdcore/settings.h"
#include "platform/win/files.h"
#include "platform/win/path.h"
#include "sheettool/gv_wk_settings.h"

namespace {

bool same(const GvWkSettings& a, const GvWkSettings& b) {
  return a.headerFile == b.headerFile && a.footerFile == b.footerFile && a.defaultFont == b.defaultFont &&
         a.defaultTextHeight == b.defaultTextHeight && a.marginLeft == b.marginLeft && a.marginRight == b.marginRight &&
         a.marginTop == b.marginTop && a.marginBottom == b.marginBottom && a.smartPrint == b.smartPrint &&
         a.colors == b.colors && a.colHeader == b.colHeader && a.rowHeader == b.rowHeader &&
         a.cellSeperators == b.cellSeperators && a.border == b.border && a.varNames == b.varNames &&
         a.varValues == b.varValues;
}

// The folder of this process's settings file, made once.
const std::wstring& folder() {
  static const std::wstring made = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("wk-gvd-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::wstring win = win::fromHost(dir) + L"\\";
    gSettings.setHdDir(win);
    return win;
  }();
  return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring path = folder() + L"F.gvd";
  if (!win::writeBytesAtomic(path, std::string_view(reinterpret_cast<const char*>(data), size))) std::abort();
  GvWkSettings s;
  s.marginLeft = -1;
  const bool read = s.readFromSettingsFile(L"F");
  if (!read || !s.loaded) std::abort();
  if (s.varNames.length() != s.varValues.length()) std::abort();
  GvWkSettings again;
  again.readFromTagText(s.tagText());
  if (!same(s, again)) std::abort();
  return 0;
}

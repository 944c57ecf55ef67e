// Feeds arbitrary bytes to the print settings file reader (what it does with a ".gvd" file's bytes,
// without the file system, so that a run is fast): whatever it reads, the
// settings are loaded, the variable lists are equally long, and written into a corner tag they
// read back to the same settings.
#include <cstdint>
#include <cstdlib>
#include <string_view>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GvWkSettings s;
  s.marginLeft = -1;
  s.readFromSettingsBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!s.loaded) std::abort();
  if (s.varNames.length() != s.varValues.length()) std::abort();
  GvWkSettings again;
  again.readFromTagText(s.tagText());
  if (!same(s, again)) std::abort();
  return 0;
}

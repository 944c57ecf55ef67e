/*
 * Reads the sheet tool's two machine-wide string values from the registry, each through a fixed
 * buffer, leaving a member unchanged when its value cannot be read.
 */
#include "sheettool/gv_wk_registry_sets.h"

#include "platform/win/registry.h"

namespace {

// One string value through the fixed buffer; `out` changes only on success.
bool readString(const wchar_t* name, Hd_String& out) {
  wchar_t buffer[128] = {};
  DWORD size = sizeof buffer;
  DWORD type = REG_NONE;
  if (RegGetValueW(HKEY_LOCAL_MACHINE, GvWkRegistrySets::kKey, name, RRF_RT_REG_SZ, &type, buffer, &size) != ERROR_SUCCESS)
    return false;
  buffer[127] = L'\0';
  out = Hd_String(buffer);
  return true;
}

}  // namespace

GvWkRegistrySets::~GvWkRegistrySets() = default;

bool GvWkRegistrySets::read() {
  // Both reads run before their results are combined, so a failed first value never skips the
  // second.
  const bool languageRead = readString(L"Language", language);
  const bool settingsRead = readString(L"Default Settings", defaultSettings);
  return languageRead && settingsRead;
}

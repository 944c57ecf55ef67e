/*
 * Stores and restores dialog geometry and on/off switches as DWORD values under one registry key
 * per dialog below HKEY_CURRENT_USER. Reads go through readDword, which accepts only REG_DWORD
 * data. Writes go through writeDwords, which opens or creates the key, writes the values in order
 * and closes it. The public functions check for a live window and a usable name before they touch
 * the registry.
 */
#include "platform/hdcore/dialog_settings.h"

#include <algorithm>

#include "platform/win/registry.h"

namespace hd {

Hd_String dialogRegistryKey(const Hd_String& name) { return L"Software\\Halvard\\Dialogs\\" + name; }

}  // namespace hd

namespace {

bool readDword(const Hd_String& name, const wchar_t* value, DWORD& out) {
  if (name.isEmpty()) return false;
  DWORD data = 0;
  DWORD size = sizeof(data);
  // RRF_RT_REG_DWORD limits the read to DWORD data. A value of any other type makes RegGetValueW
  // fail, so `out` stays untouched.
  if (RegGetValueW(HKEY_CURRENT_USER, hd::dialogRegistryKey(name).c_str(), value, RRF_RT_REG_DWORD, nullptr, &data,
                   &size) != ERROR_SUCCESS) {
    return false;
  }
  out = data;
  return true;
}

bool readInt(const Hd_String& name, const wchar_t* value, int& out) {
  DWORD data = 0;
  if (!readDword(name, value, data)) return false;
  // The cast turns a two's complement DWORD back into a negative position; for example, 0xFFFFFFF6
  // becomes -10.
  out = static_cast<int>(data);
  return true;
}

bool writeDwords(const Hd_String& name, std::initializer_list<std::pair<const wchar_t*, DWORD>> values) {
  if (name.isEmpty()) return false;
  HKEY key = nullptr;
  // RegCreateKeyW opens the key when it exists and creates it otherwise.
  if (RegCreateKeyW(HKEY_CURRENT_USER, hd::dialogRegistryKey(name).c_str(), &key) != ERROR_SUCCESS) return false;
  bool ok = true;
  for (const auto& [valueName, data] : values) {
    // After the first failed write, `ok && ...` short-circuits and the remaining values are not
    // written. The key is closed either way.
    ok = ok && RegSetValueExW(key, valueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data)) ==
                   ERROR_SUCCESS;
  }
  RegCloseKey(key);
  return ok;
}

bool hasWindow(const CWnd* dlg) { return dlg != nullptr && IsWindow(dlg->m_hWnd); }

}  // namespace

bool getDlgSize(CWnd* dlg, CSize& size, bool whole) {
  if (!hasWindow(dlg)) return false;
  CRect r;
  if (whole)
    dlg->GetWindowRect(&r);
  else
    dlg->GetClientRect(&r);
  size = r.Size();
  return true;
}

bool ChangeDlgSize(CWnd* dlg, const Hd_String& name, bool position, CSize minimum) {
  if (!hasWindow(dlg)) return false;
  int width = 0, height = 0;
  // Width and height must both be present and positive. Otherwise the dialog keeps its current
  // size and place.
  if (!readInt(name, L"Width", width) || !readInt(name, L"Height", height) || width <= 0 || height <= 0) return false;
  CRect now;
  dlg->GetWindowRect(&now);
  int left = now.left, top = now.top;
  if (position) {
    int storedLeft = 0, storedTop = 0;
    // The stored corner is used only when both Left and Top can be read. Otherwise the current
    // corner stays.
    if (readInt(name, L"Left", storedLeft) && readInt(name, L"Top", storedTop)) {
      left = storedLeft;
      top = storedTop;
    }
  }
  const CRect screen(ui::screenRect());
  // The minimum is applied first and the screen size second, so the screen wins when a minimum
  // exceeds it. Because width never exceeds the screen width, screen.right - width stays at or
  // above screen.left, and std::clamp gets a valid range. Example on a 1920 x 1080 screen at 0,0:
  // an 800-wide window stored at left 1500 is moved to left 1120.
  width = std::min(std::max(width, static_cast<int>(minimum.cx)), screen.Width());
  height = std::min(std::max(height, static_cast<int>(minimum.cy)), screen.Height());
  left = std::clamp(left, static_cast<int>(screen.left), static_cast<int>(screen.right) - width);
  top = std::clamp(top, static_cast<int>(screen.top), static_cast<int>(screen.bottom) - height);
  dlg->SetWindowPos(nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

bool WriteDlgSize(CWnd* dlg, const Hd_String& name) {
  if (!hasWindow(dlg) || name.isEmpty()) return false;
  CRect r;
  dlg->GetWindowRect(&r);
  // Negative coordinates, such as those of a monitor left of the primary one, are stored as two's
  // complement DWORDs.
  return writeDwords(name, {{L"Left", static_cast<DWORD>(r.left)},
                            {L"Top", static_cast<DWORD>(r.top)},
                            {L"Width", static_cast<DWORD>(r.Width())},
                            {L"Height", static_cast<DWORD>(r.Height())}});
}

bool readDlgRegBool(const Hd_String& name, const Hd_String& key, bool defaultValue) {
  // An empty key name returns the default without reading the registry.
  if (key.isEmpty()) return defaultValue;
  DWORD data = 0;
  if (!readDword(name, key.c_str(), data)) return defaultValue;
  return data != 0;
}

bool writeDlgRegBool(const Hd_String& name, const Hd_String& key, bool value) {
  if (key.isEmpty()) return false;
  // Any true value is stored as 1, so readDlgRegBool reads it back as true.
  return writeDwords(name, {{key.c_str(), value ? 1u : 0u}});
}

// A registry of keys with string and number values, shaped like the desktop's registry API.
//
// The store lives in one text file (registry.txt in the store folder, by default
// $XDG_CONFIG_HOME/wk or ~/.config/wk), read when first needed and rewritten atomically after
// every change. Tests point the store at a folder of their own or keep it in memory, and seed it
// with RegSetValueExW. A malformed store file is not loaded: the registry then reads as empty
// and refuses writes (ERROR_INVALID_DATA), so the user's file is never overwritten.
//
// File form (UTF-8): first line "WK registry 1"; a key line "[HKEY_LOCAL_MACHINE\Software\...]";
// value lines "sz <name>=<text>", "dword <name>=<decimal>" or "binary <name>=<hex>", where name
// and text escape "\" as "\\", line break as "\n", carriage return as "\r", tab as "\t" and
// "=" in names as "\=". The default value of a key has the name "@".
#pragma once

#include <filesystem>
#include <string>

#include "platform/win/export.h"
#include "platform/win/types.h"

using REGSAM = DWORD;
using LSTATUS = LONG;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u)))

constexpr LSTATUS ERROR_SUCCESS = 0;
constexpr LSTATUS ERROR_FILE_NOT_FOUND = 2;
constexpr LSTATUS ERROR_ACCESS_DENIED = 5;
constexpr LSTATUS ERROR_INVALID_HANDLE = 6;
constexpr LSTATUS ERROR_INVALID_DATA = 13;
constexpr LSTATUS ERROR_INVALID_PARAMETER = 87;
constexpr LSTATUS ERROR_MORE_DATA = 234;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Type filters of RegGetValueW.
constexpr DWORD RRF_RT_REG_SZ = 0x00000002;
constexpr DWORD RRF_RT_REG_BINARY = 0x00000008;
constexpr DWORD RRF_RT_REG_DWORD = 0x00000010;
constexpr DWORD RRF_RT_ANY = 0x0000FFFF;

// Opens an existing key below `root`; ERROR_FILE_NOT_FOUND when it does not exist.
PLATWIN_API LSTATUS RegOpenKeyExW(HKEY root, LPCWSTR subKey, DWORD options, REGSAM access, HKEY* result);
// Opens a key, creating it (and its parents) when missing.
PLATWIN_API LSTATUS RegCreateKeyW(HKEY root, LPCWSTR subKey, HKEY* result);
PLATWIN_API LSTATUS RegCloseKey(HKEY key);
// Reads a value of any type. `data` may be null to ask for the size; with a buffer that is too
// small the result is ERROR_MORE_DATA and `*size` the size needed. Strings are wide with their
// terminating zero; sizes are in bytes.
PLATWIN_API LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
// Reads a value whose type passes `flags`; a value of another type gives ERROR_INVALID_DATA
// and leaves the buffer unchanged. `subKey` may be null or empty for the key itself.
PLATWIN_API LSTATUS RegGetValueW(HKEY key, LPCWSTR subKey, LPCWSTR name, DWORD flags, DWORD* type, void* data,
                                 DWORD* size);
PLATWIN_API LSTATUS RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
PLATWIN_API LSTATUS RegDeleteValueW(HKEY key, LPCWSTR name);

namespace win {

// Where the registry is stored. Changing it drops what was loaded.
PLATWIN_API void setRegistryFolder(const std::filesystem::path& folder);
// Keeps the registry in memory only, empty, for tests.
PLATWIN_API void useMemoryRegistry();
// The store file in use (empty in memory mode).
PLATWIN_API std::filesystem::path registryFile();
// Whether the last load of the store file succeeded (true when there was no file).
PLATWIN_API bool registryLoaded();

}  // namespace win

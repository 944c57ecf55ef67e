/*
 * Emulates part of the Windows registry API on one process-wide store of keys kept in memory and
 * saved as a UTF-8 text file. Keys and value names are matched by their lower-case form. A handle
 * is a number mapped to a key path, while the three predefined roots are recognised by their fixed
 * values. The file is read lazily on the first access that needs it, and a file that does not
 * parse marks the store malformed, after which writes are refused. Every successful value change
 * rewrites the whole file atomically; setRegistryFolder and useMemoryRegistry reset the store and
 * drop every open handle.
 */
#include "platform/win/registry.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/win/escape.h"
#include "platform/win/files.h"
#include "platform/win/path.h"
#include "platform/win/text.h"

namespace fs = std::filesystem;

namespace {

// Once stored, type is REG_SZ, REG_DWORD or REG_BINARY; REG_SZ data is wchar_t units ending in one
// zero unit.
struct Value {
  std::wstring name;  // as written
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

struct Key {
  // The spelling kept for saving: from the first creation, or from the last "[...]" line read for
  // this key.
  std::wstring path;                    // full path as first created
  std::map<std::wstring, Value> values;  // by lower-case name
};

// Handles are numbered upward from this base and are not reused after closing.
constexpr std::uintptr_t kFirstHandle = 0x1000;

// A recognised root stands for the key path of that name; any other value gives an empty string,
// which callers take to mean "not a root".
std::wstring rootName(HKEY root) {
  const auto v = reinterpret_cast<std::uintptr_t>(root);
  switch (v) {
    case 0x80000000u: return L"HKEY_CLASSES_ROOT";
    case 0x80000001u: return L"HKEY_CURRENT_USER";
    case 0x80000002u: return L"HKEY_LOCAL_MACHINE";
    default: return {};
  }
}

// Reads whole wchar_t units up to the first zero unit; a trailing partial unit is ignored.
std::wstring textOf(const Value& v) {
  std::wstring s;
  for (size_t i = 0; i + sizeof(wchar_t) <= v.data.size(); i += sizeof(wchar_t)) {
    wchar_t c;
    std::memcpy(&c, v.data.data() + i, sizeof c);
    if (c == 0) break;
    s.push_back(c);
  }
  return s;
}

// Adds one zero unit, so "ab" takes 3 * sizeof(wchar_t) bytes.
std::vector<BYTE> bytesOf(std::wstring_view text) {
  std::vector<BYTE> out((text.size() + 1) * sizeof(wchar_t), 0);
  std::memcpy(out.data(), text.data(), text.size() * sizeof(wchar_t));
  return out;
}

// Its members have no locking of their own; every public entry point below takes `mutex` before
// calling them.
class Store {
 public:
  static Store& get() {
    static Store s;
    return s;
  }

  std::mutex mutex;

  // loaded_ is cleared so the next access reads the file from the new folder; handles opened
  // before become invalid.
  void setFolder(const fs::path& folder) {
    keys_.clear();
    handles_.clear();
    memory_ = false;
    folder_ = folder;
    loaded_ = false;
    malformed_ = false;
  }

  // Marked loaded so no file is ever read, and save() turns into a no-op that succeeds.
  void useMemory() {
    keys_.clear();
    handles_.clear();
    memory_ = true;
    loaded_ = true;
    malformed_ = false;
  }

  // Empty in memory mode.
  fs::path file() const { return memory_ ? fs::path() : folder() / "registry.txt"; }
  bool ok() {
    ensureLoaded();
    return !malformed_;
  }

  Key* find(const std::wstring& path) {
    ensureLoaded();
    auto it = keys_.find(win::toLower(path));
    return it == keys_.end() ? nullptr : &it->second;
  }

  // Creates every prefix as a key: "HKEY_CURRENT_USER\A\B" adds "HKEY_CURRENT_USER",
  // "HKEY_CURRENT_USER\A" and the full path. Keys that already exist keep their spelling.
  Key* create(const std::wstring& path) {
    ensureLoaded();
    // Parents exist implicitly: opening "A\B" after creating "A\B\C" works.
    std::wstring prefix;
    size_t start = 0;
    while (true) {
      const size_t cut = path.find(L'\\', start);
      prefix = path.substr(0, cut);
      auto& k = keys_[win::toLower(prefix)];
      if (k.path.empty()) k.path = prefix;
      if (cut == std::wstring::npos) return &k;
      start = cut + 1;
    }
  }

  // Every call gives a fresh handle, even for the same path; whether the key exists is the
  // caller's check.
  HKEY open(const std::wstring& path) {
    const std::uintptr_t h = kFirstHandle + nextHandle_++;
    handles_[h] = path;
    return reinterpret_cast<HKEY>(h);
  }

  std::optional<std::wstring> pathOf(HKEY key) {
    const std::wstring root = rootName(key);
    if (!root.empty()) return root;
    auto it = handles_.find(reinterpret_cast<std::uintptr_t>(key));
    if (it == handles_.end()) return std::nullopt;
    return it->second;
  }

  bool close(HKEY key) { return handles_.erase(reinterpret_cast<std::uintptr_t>(key)) > 0; }

  // Writes a header line, then for each key with values a "[path]" line and one "kind name=data"
  // line per value. The unnamed value is written as "@" and DWORDs in decimal. Anything else,
  // including a DWORD whose data is not 4 bytes, goes as lower-case hex pairs tagged binary. Keys
  // without values are skipped, so they last only until the next load. A malformed store is never
  // saved, which leaves the unparsed file as it is.
  bool save() {
    if (memory_) return true;
    if (malformed_) return false;
    std::wstring out = L"WK registry 1\n";
    for (const auto& [lower, key] : keys_) {
      if (key.values.empty()) continue;
      out += L"[" + key.path + L"]\n";
      for (const auto& [vl, v] : key.values) {
        // "=" is escaped in names because the parser splits the name from the data at the first
        // unescaped "=".
        const std::wstring name = win::escapeText(v.name.empty() ? L"@" : v.name, L"=");
        if (v.type == REG_SZ) {
          out += L"sz " + name + L"=" + win::escapeText(textOf(v)) + L"\n";
        } else if (v.type == REG_DWORD && v.data.size() == 4) {
          DWORD d;
          std::memcpy(&d, v.data.data(), 4);
          out += L"dword " + name + L"=" + std::to_wstring(d) + L"\n";
        } else {
          static const wchar_t* hex = L"0123456789abcdef";
          std::wstring h;
          for (BYTE b : v.data) {
            h.push_back(hex[b >> 4]);
            h.push_back(hex[b & 15]);
          }
          out += L"binary " + name + L"=" + h + L"\n";
        }
      }
    }
    // The folder's result is not checked; a missing folder shows up as a failed write.
    win::createFolder(win::fromHost(folder()));
    return win::writeUtf8Atomic(win::fromHost(file()), out);
  }

 private:
  // The explicit folder comes first, then $XDG_CONFIG_HOME/wk, then $HOME/.config/wk, then
  // /tmp/wk; an empty variable counts as unset.
  fs::path folder() const {
    if (!folder_.empty()) return folder_;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != 0) return fs::path(xdg) / "wk";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != 0) {
      return fs::path(home) / ".config" / "wk";
    }
    return fs::path("/tmp") / "wk";
  }

  void ensureLoaded() {
    if (loaded_) return;
    // Set before reading, so a missing or unreadable file is not retried on later accesses.
    loaded_ = true;
    std::wstring text;
    if (!win::readUtf8(win::fromHost(file()), text)) return;  // no file: empty registry
    std::map<std::wstring, Key> parsed;
    // Parsing into a separate map means a malformed file leaves the store empty rather than half
    // filled.
    if (!parse(text, parsed)) {
      malformed_ = true;
      return;
    }
    keys_.swap(parsed);
  }

  static bool parse(const std::wstring& text, std::map<std::wstring, Key>& keys) {
    std::wistringstream in(text);
    std::wstring line;
    // The whole file is rejected at the first bad line, starting with the header.
    if (!std::getline(in, line) || line != L"WK registry 1") return false;
    Key* current = nullptr;
    while (std::getline(in, line)) {
      if (line.empty()) continue;
      if (line.front() == L'[') {
        // At least one character is needed between the brackets; a repeated section merges into
        // the same key and takes its latest spelling.
        if (line.back() != L']' || line.size() < 3) return false;
        const std::wstring path = line.substr(1, line.size() - 2);
        auto& k = keys[win::toLower(path)];
        k.path = path;
        current = &k;
        continue;
      }
      // A value line before any section makes the file malformed.
      if (current == nullptr) return false;
      const size_t space = line.find(L' ');
      if (space == std::wstring::npos) return false;
      const std::wstring kind = line.substr(0, space);
      size_t pos = space + 1;
      std::wstring name, data;
      // After the name, pos must point at the '=', which is then skipped.
      if (!win::unescapeText(line, pos, L'=', name, L"=") || pos >= line.size()) return false;
      ++pos;
      Value v;
      v.name = name == L"@" ? L"" : name;
      if (kind == L"sz") {
        if (!win::unescapeText(line, pos, 0, data)) return false;
        v.type = REG_SZ;
        v.data = bytesOf(data);
      } else if (kind == L"dword") {
        const std::wstring digits = line.substr(pos);
        // At most ten digits keeps stoull in range, and the next check limits the value to 32
        // bits: 4294967295 passes, 4294967296 fails.
        if (digits.empty() || digits.size() > 10 || digits.find_first_not_of(L"0123456789") != std::wstring::npos) {
          return false;
        }
        const unsigned long long n = std::stoull(digits);
        if (n > 0xFFFFFFFFull) return false;
        const DWORD d = static_cast<DWORD>(n);
        v.type = REG_DWORD;
        v.data.resize(4);
        std::memcpy(v.data.data(), &d, 4);
      } else if (kind == L"binary") {
        const std::wstring hex = line.substr(pos);
        // Only lower-case hex digits are accepted, as save writes them; an empty string gives an
        // empty binary value.
        if (hex.size() % 2 != 0) return false;
        v.type = REG_BINARY;
        for (size_t i = 0; i < hex.size(); i += 2) {
          auto nib = [](wchar_t c) -> int {
            if (c >= L'0' && c <= L'9') return c - L'0';
            if (c >= L'a' && c <= L'f') return c - L'a' + 10;
            return -1;
          };
          const int hi = nib(hex[i]);
          const int lo = nib(hex[i + 1]);
          if (hi < 0 || lo < 0) return false;
          v.data.push_back(static_cast<BYTE>(hi * 16 + lo));
        }
      } else {
        return false;
      }
      // A later line whose name has the same lower-case form replaces an earlier one.
      current->values[win::toLower(v.name)] = std::move(v);
    }
    return true;
  }

  std::map<std::wstring, Key> keys_;
  std::map<std::uintptr_t, std::wstring> handles_;
  std::uintptr_t nextHandle_ = 0;
  fs::path folder_;
  bool memory_ = false;
  bool loaded_ = false;
  bool malformed_ = false;
};

// Turns '/' into '\' and trims separators at both ends, so "HKEY_CURRENT_USER" with "\Software/X\"
// gives "HKEY_CURRENT_USER\Software\X". A null or empty sub-key gives the base itself.
std::wstring joinKey(const std::wstring& base, LPCWSTR sub) {
  std::wstring s = sub == nullptr ? L"" : sub;
  for (auto& c : s) {
    if (c == L'/') c = L'\\';
  }
  while (!s.empty() && s.front() == L'\\') s.erase(s.begin());
  while (!s.empty() && s.back() == L'\\') s.pop_back();
  return s.empty() ? base : base + L"\\" + s;
}

}  // namespace

LSTATUS RegOpenKeyExW(HKEY root, LPCWSTR subKey, DWORD, REGSAM, HKEY* result) {
  auto& st = Store::get();
  std::lock_guard<std::mutex> lock(st.mutex);
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  const auto base = st.pathOf(root);
  if (!base) return ERROR_INVALID_HANDLE;
  const std::wstring path = joinKey(*base, subKey);
  // Opening the base itself succeeds even when no key exists under it; any other path must already
  // exist. Options and access mask are ignored.
  if (path != *base && st.find(path) == nullptr) return ERROR_FILE_NOT_FOUND;
  *result = st.open(path);
  return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyW(HKEY root, LPCWSTR subKey, HKEY* result) {
  auto& st = Store::get();
  std::lock_guard<std::mutex> lock(st.mutex);
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  const auto base = st.pathOf(root);
  if (!base) return ERROR_INVALID_HANDLE;
  // Refused on a malformed store; otherwise the key and its parents are made in memory only,
  // without saving.
  if (!st.ok()) return ERROR_INVALID_DATA;
  const std::wstring path = joinKey(*base, subKey);
  st.create(path);
  *result = st.open(path);
  return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
  auto& st = Store::get();
  std::lock_guard<std::mutex> lock(st.mutex);
  // Predefined roots close as a no-op; an unknown or already closed handle gives
  // ERROR_INVALID_HANDLE.
  if (!rootName(key).empty()) return ERROR_SUCCESS;
  return st.close(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

namespace {

// Follows the usual two-call pattern: with null data only the needed size is reported, and a
// too-small buffer gets the size and ERROR_MORE_DATA. For REG_SZ the size includes the zero unit.
// flags must contain the RRF_RT bit of the stored type, so asking for a DWORD from a string gives
// ERROR_INVALID_DATA.
LSTATUS readValue(Store& st, const std::wstring& path, LPCWSTR name, DWORD flags, DWORD* type, void* data,
                  DWORD* size) {
  Key* k = st.find(path);
  if (k == nullptr) return ERROR_FILE_NOT_FOUND;
  auto it = k->values.find(win::toLower(name == nullptr ? L"" : name));
  if (it == k->values.end()) return ERROR_FILE_NOT_FOUND;
  const Value& v = it->second;
  const DWORD allowed = v.type == REG_SZ ? RRF_RT_REG_SZ : v.type == REG_DWORD ? RRF_RT_REG_DWORD : RRF_RT_REG_BINARY;
  if ((flags & allowed) == 0) return ERROR_INVALID_DATA;
  if (type != nullptr) *type = v.type;
  const auto needed = static_cast<DWORD>(v.data.size());
  if (data == nullptr) {
    if (size != nullptr) *size = needed;
    return ERROR_SUCCESS;
  }
  if (size == nullptr) return ERROR_INVALID_PARAMETER;
  if (*size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  std::memcpy(data, v.data.data(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

}  // namespace

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
  auto& st = Store::get();
  std::lock_guard<std::mutex> lock(st.mutex);
  const auto path = st.pathOf(key);
  if (!path) return ERROR_INVALID_HANDLE;
  // RRF_RT_ANY lets any stored type through; the reserved argument is ignored.
  return readValue(st, *path, name, RRF_RT_ANY, type, data, size);
}

LSTATUS RegGetValueW(HKEY key, LPCWSTR subKey, LPCWSTR name, DWORD flags, DWORD* type, void* data, DWORD* size) {
  auto& st = Store::get();
  std::lock_guard<std::mutex> lock(st.mutex);
  const auto base = st.pathOf(key);
  if (!base) return ERROR_INVALID_HANDLE;
  // The sub-key is joined for this lookup only, and no handle is opened.
  return readValue(st, joinKey(*base, subKey), name, flags, type, data, size);
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
  auto& st = Store::get();
  std::lock_guard<std::mutex> lock(st.mutex);
  const auto path = st.pathOf(key);
  if (!path) return ERROR_INVALID_HANDLE;
  // Checks run in order: handle, store health, type, then size and data.
  if (!st.ok()) return ERROR_INVALID_DATA;
  if (type != REG_SZ && type != REG_DWORD && type != REG_BINARY) return ERROR_INVALID_PARAMETER;
  if (type == REG_DWORD && size != 4) return ERROR_INVALID_PARAMETER;
  if (data == nullptr && size != 0) return ERROR_INVALID_PARAMETER;
  Value v;
  v.name = name == nullptr ? L"" : name;
  v.type = type;
  if (type == REG_SZ) {
    // Stored up to the first zero, always terminated.
    std::wstring text;
    for (DWORD i = 0; i + sizeof(wchar_t) <= size; i += sizeof(wchar_t)) {
      wchar_t c;
      std::memcpy(&c, data + i, sizeof c);
      if (c == 0) break;
      text.push_back(c);
    }
    v.data = bytesOf(text);
  } else {
    v.data.assign(data, data + size);
  }
  // create() also makes the key when the handle's path was never created, as for a root handle.
  st.create(*path)->values[win::toLower(v.name)] = std::move(v);
  return st.save() ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR name) {
  auto& st = Store::get();
  std::lock_guard<std::mutex> lock(st.mutex);
  const auto path = st.pathOf(key);
  if (!path) return ERROR_INVALID_HANDLE;
  if (!st.ok()) return ERROR_INVALID_DATA;
  Key* k = st.find(*path);
  // A missing key or value gives ERROR_FILE_NOT_FOUND without saving.
  if (k == nullptr || k->values.erase(win::toLower(name == nullptr ? L"" : name)) == 0) return ERROR_FILE_NOT_FOUND;
  return st.save() ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

namespace win {

void setRegistryFolder(const fs::path& folder) {
  auto& st = Store::get();
  std::lock_guard<std::mutex> lock(st.mutex);
  // Nothing is read here; the next registry access loads from the new folder.
  st.setFolder(folder);
}

void useMemoryRegistry() {
  auto& st = Store::get();
  std::lock_guard<std::mutex> lock(st.mutex);
  st.useMemory();
}

fs::path registryFile() {
  auto& st = Store::get();
  std::lock_guard<std::mutex> lock(st.mutex);
  // Empty in memory mode.
  return st.file();
}

bool registryLoaded() {
  auto& st = Store::get();
  std::lock_guard<std::mutex> lock(st.mutex);
  // Triggers the lazy load; false only when a file was read but did not parse.
  return st.ok();
}

}  // namespace win

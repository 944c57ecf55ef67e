/*
 * Translates Windows-style paths to host paths and back through a process-wide table of 26 drive
 * roots guarded by a mutex. toHost replaces a drive prefix with that drive's root, then walks the
 * components. It takes each component's exact name when it exists, otherwise the first
 * case-insensitive match in name order, and keeps the rest as written once a component is missing.
 * fromHost makes the path absolute and normal, then picks the drive whose configured root is the
 * longest prefix. hostPathsInText rewrites drive-letter paths inside free text lexically, and the
 * remaining helpers are pure string operations.
 */
#include "platform/win/path.h"

#include <algorithm>
#include <cwctype>
#include <array>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/win/text.h"

namespace fs = std::filesystem;

namespace win {
namespace {

// Slot 0 is drive a and slot 25 is drive z. Every reader and writer takes the mutex, because
// setDriveRoot may run while other threads translate paths.
struct DriveTable {
  std::mutex mutex;
  std::array<fs::path, 26> roots;  // empty = default "/"
};

// A function-local static is built on first use, so it is ready even when called during static
// initialization of another file.
DriveTable& drives() {
  static DriveTable table;
  return table;
}

// Maps a letter of either case to 0..25, for example 'C' to 2; any other character gives -1, which
// callers check before indexing.
int driveIndex(wchar_t c) {
  const wchar_t l = toLower(c);
  if (l < L'a' || l > L'z') return -1;
  return static_cast<int>(l - L'a');
}

// Returns a copy taken under the lock, so the caller keeps a stable value if the root is changed
// later; `drive` must already be in 0..25.
fs::path rootOf(int drive) {
  auto& t = drives();
  std::lock_guard<std::mutex> lock(t.mutex);
  return t.roots[static_cast<size_t>(drive)].empty() ? fs::path("/") : t.roots[static_cast<size_t>(drive)];
}

// Used by hostPathsInText so that a drive letter preceded by a letter, digit or underscore is not
// taken as the start of a path.
bool isWordChar(wchar_t c) { return std::iswalnum(static_cast<wint_t>(c)) != 0 || c == L'_'; }

// Splits a Windows path into its components, dropping empty ones.
std::vector<std::wstring> components(std::wstring_view path) {
  // Both separator kinds split, and runs of them or a leading or trailing one yield no empty
  // parts: "\a//b\" gives {"a", "b"}.
  std::vector<std::wstring> parts;
  std::wstring cur;
  for (wchar_t c : path) {
    if (isSeparator(c)) {
      if (!cur.empty()) parts.push_back(std::move(cur));
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) parts.push_back(std::move(cur));
  return parts;
}

// The entry of `dir` whose name equals `name` ignoring case; the first in name order wins.
bool findIgnoringCase(const fs::path& dir, const std::wstring& name, fs::path& found) {
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return false;
  // All matches are collected and sorted by their UTF-8 bytes, so the choice does not depend on
  // directory iteration order; an iteration error ends the search with the matches found so far.
  std::vector<std::string> matches;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string entry = it->path().filename().string();
    if (equalsIgnoreCase(fromUtf8(entry), name)) matches.push_back(entry);
  }
  if (matches.empty()) return false;
  std::sort(matches.begin(), matches.end());
  found = dir / matches.front();
  return true;
}

}  // namespace

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

void setDriveRoot(wchar_t drive, const fs::path& root) {
  const int idx = driveIndex(drive);
  if (idx < 0) return;
  auto& t = drives();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.roots[static_cast<size_t>(idx)] = root;
}

void resetDriveRoots() {
  auto& t = drives();
  std::lock_guard<std::mutex> lock(t.mutex);
  for (auto& r : t.roots) r.clear();
}

fs::path toHost(std::wstring_view winPath) {
  fs::path base;
  std::wstring_view rest = winPath;
  bool absolute = false;
  if (rest.size() >= 2 && rest[1] == L':' && driveIndex(rest[0]) >= 0) {
    base = rootOf(driveIndex(rest[0]));
    rest.remove_prefix(2);
    absolute = true;
  } else if (!rest.empty() && isSeparator(rest.front())) {
    base = "/";
    absolute = true;
  }
  // Remembered because components() drops the trailing separator; it is added back at the end so
  // folder paths keep their slash.
  const bool trailing = !rest.empty() && isSeparator(rest.back());
  fs::path result = base;
  // Once one component is missing, no later one can exist, so lookups stop and every remaining
  // part is appended as written.
  bool exists = true;
  std::error_code ec;
  for (const auto& part : components(rest)) {
    const std::string utf8 = toUtf8(part);
    // Dot components are kept literally rather than looked up.
    if (part == L"." || part == L"..") {
      result /= utf8;
      continue;
    }
    if (exists) {
      // A relative path with nothing resolved yet is searched in the working folder.
      const fs::path dir = result.empty() ? fs::path(".") : result;
      fs::path exact = result / utf8;
      // symlink_status checks the entry itself, so a dangling link still counts as an exact match.
      if (fs::exists(fs::symlink_status(exact, ec))) {
        result = exact;
        continue;
      }
      fs::path found;
      if (findIgnoringCase(dir, part, found)) {
        // With an empty result only the file name is kept, so a relative path stays relative
        // instead of gaining a "./" prefix.
        result = result.empty() ? found.filename() : result / found.filename();
        continue;
      }
      exists = false;
    }
    result /= utf8;
  }
  // An empty remainder, as in "c:" or "\", gives the bare root; an empty relative path gives ".".
  if (result.empty()) result = absolute ? base : fs::path(".");
  // For example "c:\work\" with default roots becomes "/work/"; the root "/" itself gets no second
  // slash.
  if (trailing && !result.empty() && result != "/") result += "/";
  return result;
}

std::wstring fromHost(const fs::path& hostPath) {
  std::error_code ec;
  // A relative path is made absolute against the working folder; if that fails, it is used as
  // given.
  fs::path abs = hostPath.is_absolute() ? hostPath : fs::absolute(hostPath, ec);
  if (ec) abs = hostPath;
  const std::string text = abs.lexically_normal().generic_string();
  // The configured drive whose root is the longest prefix of the path wins; else "c:" on "/".
  wchar_t letter = L'c';
  size_t cut = 0;
  bool matched = false;
  {
    auto& t = drives();
    std::lock_guard<std::mutex> lock(t.mutex);
    for (size_t d = 0; d < t.roots.size(); ++d) {
      if (t.roots[d].empty()) continue;
      std::string root = t.roots[d].lexically_normal().generic_string();
      while (root.size() > 1 && root.back() == '/') root.pop_back();
      // The prefix must end at a component boundary: under root "/mnt/d", "/mnt/d/x" matches but
      // "/mnt/data" does not.
      const bool under = text == root || (text.size() > root.size() && text.compare(0, root.size(), root) == 0 &&
                                          (root == "/" || text[root.size()] == '/'));
      // cut is the count of leading characters the drive letter replaces. With root "/mnt/d" and
      // text "/mnt/d/x/y", cut is 6 and the result is "d:\x\y". For a "/" root cut stays 0, so the
      // leading slash becomes the "\" after the colon.
      if (under && root.size() > cut) {
        cut = root == "/" ? 0 : root.size();
        letter = static_cast<wchar_t>(L'a' + d);
        matched = true;
      }
    }
    // Outside every configured root: use the first drive that still maps to "/".
    for (size_t d = 2; !matched && d < t.roots.size(); ++d) {
      if (t.roots[d].empty() || t.roots[d] == "/") {
        letter = static_cast<wchar_t>(L'a' + d);
        break;
      }
    }
  }
  std::wstring out{letter, L':'};
  for (wchar_t c : fromUtf8(text.substr(cut))) out.push_back(c == L'/' ? L'\\' : c);
  // Only "d:" is left when the path is exactly the root, as with "/mnt/d", so a "\" is appended.
  if (out.size() == 2) out += L"\\";
  return out;
}

// Scans from the end for the last separator of either kind and keeps it. "c:x.txt" gives "c:", and
// a bare name gives an empty string.
std::wstring folderOf(std::wstring_view path) {
  for (size_t i = path.size(); i > 0; --i) {
    if (isSeparator(path[i - 1])) return std::wstring(path.substr(0, i));
  }
  if (path.size() >= 2 && path[1] == L':') return std::wstring(path.substr(0, 2));
  return {};
}

// Mirrors folderOf: everything after the last separator, or after "x:" when there is no separator.
std::wstring fileNameOf(std::wstring_view path) {
  for (size_t i = path.size(); i > 0; --i) {
    if (isSeparator(path[i - 1])) return std::wstring(path.substr(i));
  }
  if (path.size() >= 2 && path[1] == L':') return std::wstring(path.substr(2));
  return std::wstring(path);
}

// Separators are trimmed on both sides of the join: "c:\a\" plus "\b" gives "c:\a\b". A folder
// made only of separators, such as "\", gives "\b", and an empty folder gives the bare name.
std::wstring joinPath(std::wstring_view folder, std::wstring_view name) {
  std::wstring out(folder);
  while (!out.empty() && isSeparator(out.back())) out.pop_back();
  size_t start = 0;
  while (start < name.size() && isSeparator(name[start])) ++start;
  if (!out.empty() || (!folder.empty() && isSeparator(folder.front()))) out.push_back(L'\\');
  out.append(name.substr(start));
  return out;
}

std::wstring withTrailingSeparator(std::wstring_view folder) {
  std::wstring out(folder);
  if (!out.empty() && !isSeparator(out.back())) out.push_back(L'\\');
  return out;
}

// Purely lexical, with no case lookup or existence check. A path must start with a letter, a colon
// and a separator, with no word character before the letter, so "abc:\" inside a word is left
// alone.
std::wstring hostPathsInText(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const bool starts = i + 2 < text.size() && driveIndex(text[i]) >= 0 && text[i + 1] == L':' &&
                        isSeparator(text[i + 2]) && (i == 0 || !isWordChar(text[i - 1]));
    if (!starts) {
      out += text[i++];
      continue;
    }
    std::wstring root = rootOf(driveIndex(text[i])).generic_wstring();
    // The root must end in '/', because the three consumed characters "x:\" are replaced by it.
    if (root.empty() || root.back() != L'/') root += L'/';
    out += root;
    for (i += 3; i < text.size(); ++i) {
      const wchar_t c = text[i];
      // Spaces stay in the path, so "c:\tmp\a b\x.gvs" passes whole; the stopping character is
      // copied by the outer loop.
      if (c == L'\n' || c == L'\r' || c == L'\t' || c == L'"' || c == L'\'') break;
      out += c == L'\\' ? L'/' : c;
    }
  }
  return out;
}

}  // namespace win

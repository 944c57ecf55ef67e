/*
 * Gives the layer's wide paths file operations on the host. Each path goes through toHost, and
 * std::filesystem is used in its error_code forms, so failures come back as false, empty or
 * nullopt. Every write goes through writeHost, which writes a uniquely named temporary in the
 * target's folder, syncs it, renames it over the target and then syncs the folder. The reason for
 * a failed write is kept per thread for lastWriteError. findFiles lists folders in a sorted order,
 * so its results are repeatable.
 */
#include "platform/win/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <system_error>

#include "platform/win/path.h"
#include "platform/win/text.h"

namespace fs = std::filesystem;

namespace win {
namespace {

// Maps the filesystem clock to the system clock and counts nanoseconds since its epoch;
// setModificationTime reverses this.
FileTime toFileTime(fs::file_time_type t) {
  const auto sys = fs::file_time_type::clock::to_sys(t);
  return std::chrono::duration_cast<std::chrono::nanoseconds>(sys.time_since_epoch()).count();
}

// Sorted directory entries of `dir` (name order ignoring case, then exact order).
std::vector<fs::directory_entry> sortedEntries(const fs::path& dir) {
  std::vector<fs::directory_entry> entries;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  // A folder that cannot be opened gives an empty list.
  if (ec) return entries;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    // An error while iterating keeps the entries read so far.
    if (ec) break;
    entries.push_back(*it);
  }
  std::sort(entries.begin(), entries.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
    const std::wstring na = fromUtf8(a.path().filename().string());
    const std::wstring nb = fromUtf8(b.path().filename().string());
    const int c = compareIgnoreCase(na, nb);
    // Names equal ignoring case fall back to exact order, so "A.txt" comes before "a.txt" because
    // L'A' < L'a'.
    return c != 0 ? c < 0 : na < nb;
  });
  return entries;
}

// Adds the matching files of this folder first, then descends into subfolders in sorted order.
// Result paths are built from `winDir`, not from the host path.
void collect(const fs::path& hostDir, const std::wstring& winDir, std::wstring_view pattern, bool ignoreCase,
             bool recursive, std::vector<std::wstring>& out) {
  const auto entries = sortedEntries(hostDir);
  std::error_code ec;
  for (const auto& e : entries) {
    const std::wstring name = fromUtf8(e.path().filename().string());
    // Only regular files match, so folders never appear in the results.
    if (e.is_regular_file(ec) && wildcardMatch(pattern, name, ignoreCase)) out.push_back(joinPath(winDir, name));
  }
  if (!recursive) return;
  for (const auto& e : entries) {
    // A link to a folder is not descended into, which also keeps a link cycle from recursing
    // without end.
    if (e.is_directory(ec) && !e.is_symlink(ec)) {
      const std::wstring name = fromUtf8(e.path().filename().string());
      collect(e.path(), joinPath(winDir, name), pattern, ignoreCase, recursive, out);
    }
  }
}

// Kept per thread, so one thread's failure reason is not overwritten by another thread's write.
thread_local std::string tLastWriteError;

// Always returns false, so callers can write `return writeFailed(...)`. The reason is lowercased
// at its first letter, as in "no space left on device".
bool writeFailed(int err) {
  std::string reason = std::strerror(err);
  if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
  tLastWriteError = reason;
  return false;
}

// Temporaries of writeHost: "." + name + ".tmp" + pid + "_" + counter.
bool isOurTemporary(const std::string& entry, const std::string& name, pid_t& pid) {
  const std::string prefix = "." + name + ".tmp";
  if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string rest = entry.substr(prefix.size());
  const size_t underscore = rest.find('_');
  // Rejects an empty pid, a missing underscore and an empty counter. For name "notes.txt", the
  // entry ".notes.txt.tmp1234_7" yields pid 1234.
  if (underscore == 0 || underscore == std::string::npos || underscore + 1 == rest.size()) return false;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (i != underscore && !std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
  }
  // A pid longer than nine digits is rejected before stol converts it.
  if (underscore > 9) return false;
  pid = static_cast<pid_t>(std::stol(rest.substr(0, underscore)));
  return true;
}

// Removes the temporaries a killed writer of `target` left behind: only names of our own pattern
// for this very file, and only when their process is gone.
void removeStaleTemporaries(const fs::path& dir, const fs::path& target) {
  std::error_code ec;
  const std::string name = target.filename().string();
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    pid_t pid = 0;
    // Temporaries of this process are skipped, since another write of ours may still be using
    // them.
    if (!isOurTemporary(it->path().filename().string(), name, pid) || pid == ::getpid()) continue;
    // Signal 0 only probes. A temporary is removed only when the process is reported as
    // nonexistent (ESRCH); any other result, such as no permission, keeps it.
    if (::kill(pid, 0) != 0 && errno == ESRCH) ::unlink(it->path().c_str());
  }
}

bool writeHost(const fs::path& target, std::string_view bytes) {
  // Shared across threads; together with the pid, it keeps temporary names distinct.
  static std::atomic<unsigned> counter{0};
  tLastWriteError.clear();
  fs::path dir = target.parent_path();
  // A bare file name is written in the current folder.
  if (dir.empty()) dir = ".";
  // A file nobody may write is not replaced, as an editor would not (root included).
  struct stat st {};
  const bool replacing = ::stat(target.c_str(), &st) == 0;
  // Checking the mode's write bits as well as access() refuses a file with no write bit at all,
  // even for a process that access() lets write.
  if (replacing && (::access(target.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0)) return writeFailed(EACCES);
  // Cleanup runs before each write, so stale temporaries of this target do not pile up.
  removeStaleTemporaries(dir, target);
  std::string tmpName = ".";
  tmpName += target.filename().string();
  tmpName += ".tmp";
  tmpName += std::to_string(::getpid());
  tmpName += '_';
  tmpName += std::to_string(counter.fetch_add(1));
  const fs::path tmp = dir / tmpName;
  // O_EXCL makes an existing name fail instead of being reused.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return writeFailed(errno);
  size_t done = 0;
  int err = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A write that makes no progress counts as ENOSPC, which ends the loop.
    if (n <= 0) {
      err = n < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<size_t>(n);
  }
  // The data reaches the disk before the rename makes it visible under the target name.
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  // Keep the permissions of the file being replaced.
  if (err == 0 && replacing) ::chmod(tmp.c_str(), st.st_mode & 07777);
  // The temporary sits in the target's folder, so the rename stays on one filesystem and readers
  // see either the old file or the new one.
  if (err == 0 && ::rename(tmp.c_str(), target.c_str()) != 0) err = errno;
  // On any failure the temporary is removed and the target is left as it was.
  if (err != 0) {
    ::unlink(tmp.c_str());
    return writeFailed(err);
  }
  // The rename itself reaches the disk only with the folder.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened for syncing still counts as a successful write.
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

}  // namespace

bool fileExists(std::wstring_view path) {
  // An empty path is rejected before conversion; the same check appears in folderExists and
  // pathExists.
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(toHost(path), ec);
}

bool folderExists(std::wstring_view path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_directory(toHost(path), ec);
}

bool pathExists(std::wstring_view path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::exists(toHost(path), ec);
}

bool copyFile(std::wstring_view source, std::wstring_view target, bool overwrite) {
  const fs::path src = toHost(source);
  const fs::path dst = toHost(target);
  std::error_code ec;
  if (!fs::is_regular_file(src, ec)) return false;
  if (fs::exists(dst, ec)) {
    // Copying a file onto itself is refused. An existing target is replaced only when `overwrite`
    // is set.
    if (!overwrite || fs::equivalent(src, dst, ec)) return false;
  }
  std::string bytes;
  if (!readBytes(source, bytes)) return false;
  // The atomic write leaves the target intact if the copy fails, and the reason is available from
  // lastWriteError.
  if (!writeHost(dst, bytes)) return false;
  // A copy keeps the source's modification time, as the desktop's copy does.
  const auto t = fs::last_write_time(src, ec);
  // A time that cannot be set does not fail the copy.
  if (!ec) fs::last_write_time(dst, t, ec);
  return true;
}

bool deleteFile(std::wstring_view path) {
  std::error_code ec;
  const fs::path p = toHost(path);
  // symlink_status does not follow links, so a link itself is deleted rather than what it points
  // to. Folders give false.
  if (!fs::is_regular_file(fs::symlink_status(p, ec)) && !fs::is_symlink(fs::symlink_status(p, ec))) return false;
  return fs::remove(p, ec) && !ec;
}

bool renamePath(std::wstring_view from, std::wstring_view to) {
  std::error_code ec;
  const fs::path src = toHost(from);
  // Checks without following links, so a dangling link can still be renamed.
  if (!fs::exists(fs::symlink_status(src, ec))) return false;
  fs::rename(src, toHost(to), ec);
  return !ec;
}

bool createFolder(std::wstring_view path) {
  if (path.empty()) return false;
  std::error_code ec;
  const fs::path p = toHost(path);
  fs::create_directories(p, ec);
  // Success is judged by whether the folder exists afterwards, so a folder that already exists
  // gives true.
  return fs::is_directory(p, ec);
}

std::optional<FileTime> modificationTime(std::wstring_view path) {
  std::error_code ec;
  const auto t = fs::last_write_time(toHost(path), ec);
  if (ec) return std::nullopt;
  return toFileTime(t);
}

bool setModificationTime(std::wstring_view path, FileTime time) {
  std::error_code ec;
  // Nanoseconds are converted to the system clock's own unit, which may drop precision.
  const std::chrono::system_clock::time_point sys{std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::nanoseconds(time))};
  fs::last_write_time(toHost(path), fs::file_time_type::clock::from_sys(sys), ec);
  return !ec;
}

std::wstring formatFileTime(FileTime time) {
  // Seconds in local time, written as a two-digit day, the month name, the year and the hour and
  // minute.
  const std::time_t secs = static_cast<std::time_t>(time / 1000000000LL);
  std::tm tm{};
  // A time that cannot be converted gives an empty string.
  if (::localtime_r(&secs, &tm) == nullptr) return {};
  static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d %s, %d (%02d:%02d)", tm.tm_mday, kMonths[tm.tm_mon], tm.tm_year + 1900,
                tm.tm_hour, tm.tm_min);
  return fromUtf8(buf);
}

std::vector<std::wstring> findFiles(std::wstring_view folder, std::wstring_view pattern, bool ignoreCase,
                                    bool recursive) {
  std::vector<std::wstring> out;
  std::wstring winDir(folder);
  // Strips trailing separators but keeps a lone separator and a drive root such as "C:\". For
  // example, "docs\\" becomes "docs".
  while (winDir.size() > 1 && isSeparator(winDir.back()) && !(winDir.size() == 3 && winDir[1] == L':')) {
    winDir.pop_back();
  }
  std::error_code ec;
  // An empty folder is searched as the current folder.
  const fs::path host = toHost(folder.empty() ? std::wstring_view(L".") : folder);
  if (!fs::is_directory(host, ec)) return out;
  collect(host, winDir, pattern, ignoreCase, recursive, out);
  return out;
}

std::wstring newestFile(std::wstring_view folder, std::wstring_view pattern) {
  std::wstring best;
  FileTime bestTime = 0;
  // Searches ignoring case, without subfolders. Files whose time cannot be read are skipped, and
  // the strict comparison keeps the first of equal times in sorted order. Gives empty when nothing
  // matches.
  for (const auto& f : findFiles(folder, pattern, true, false)) {
    const auto t = modificationTime(f);
    if (!t) continue;
    if (best.empty() || *t > bestTime) {
      best = f;
      bestTime = *t;
    }
  }
  return best;
}

bool readBytes(std::wstring_view path, std::string& out) {
  const fs::path p = toHost(path);
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) return false;
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string data;
  // Reads the whole file in 64 KiB chunks.
  char buf[65536];
  bool ok = true;
  while (true) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    data.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  if (!ok) return false;
  // `out` is replaced only on success; a failed read leaves it untouched.
  out.swap(data);
  return true;
}

bool readUtf8(std::wstring_view path, std::wstring& out) {
  std::string bytes;
  if (!readBytes(path, bytes)) return false;
  std::string_view view(bytes);
  // A leading UTF-8 byte-order mark is dropped.
  if (view.size() >= 3 && view.substr(0, 3) == "\xEF\xBB\xBF") view.remove_prefix(3);
  out = fromUtf8(view);
  return true;
}

bool read8bit(std::wstring_view path, std::wstring& out) {
  std::string bytes;
  if (!readBytes(path, bytes)) return false;
  out = from8bit(bytes);
  return true;
}

std::string lastWriteError() { return tLastWriteError; }

bool writeBytesAtomic(std::wstring_view path, std::string_view bytes) {
  tLastWriteError.clear();
  // An empty path fails as ENOENT, which lastWriteError reports.
  if (path.empty()) return writeFailed(ENOENT);
  return writeHost(toHost(path), bytes);
}

// Encodes the text, then writes it the same atomic way as writeBytesAtomic.
bool writeUtf8Atomic(std::wstring_view path, std::wstring_view text) { return writeBytesAtomic(path, toUtf8(text)); }

bool write8bitAtomic(std::wstring_view path, std::wstring_view text) { return writeBytesAtomic(path, to8bit(text)); }

}  // namespace win

// An exclusive lock on a drawing file for one read-change-write, so that two wkhost processes
// saving one drawing take turns instead of one losing the other's update. The lock is an advisory
// lock (flock) on the file; since a save replaces the file by a new one, the lock is taken again
// whenever the path names another file than the one locked. Other programs that do not ask for
// the lock are not held off.
#pragma once

#include <filesystem>
#include <string>

namespace host {

class DrawingLock {
 public:
  DrawingLock() = default;
  ~DrawingLock();
  DrawingLock(const DrawingLock&) = delete;
  DrawingLock& operator=(const DrawingLock&) = delete;

  // Waits for the lock on `path`; false with the reason when the file cannot be opened.
  bool lock(const std::filesystem::path& path, std::string& why);

 private:
  int fd_ = -1;
};

}  // namespace host

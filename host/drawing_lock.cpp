/*
 * Takes an exclusive flock on a drawing file and keeps the descriptor in fd_ until the destructor
 * closes it. If the path names another file by the time the lock is granted, the lock is dropped
 * and taken again on the new file.
 */
#include "host/drawing_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host {

DrawingLock::~DrawingLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

bool DrawingLock::lock(const std::filesystem::path& path, std::string& why) {
  for (;;) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      why = std::strerror(errno);
      return false;
    }
    int rc;
    do {
      // A wait broken by a signal (EINTR) simply waits again.
      rc = ::flock(fd, LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    struct stat locked {}, named {};
    // If the locked descriptor and the path have the same device and inode, the path still names
    // the file that was locked.
    if (rc == 0 && ::fstat(fd, &locked) == 0 && ::stat(path.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
        locked.st_ino == named.st_ino) {
      fd_ = fd;
      return true;
    }
    // errno is saved before close(), which can change it.
    const int err = errno;
    ::close(fd);
    // The file was replaced while we waited: lock the new one.
    if (rc != 0) {
      why = std::strerror(err);
      return false;
    }
  }
}

}  // namespace host

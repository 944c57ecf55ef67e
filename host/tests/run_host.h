// Runs the wkhost program the way a user would and captures what it prints.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace wktest {

// exitCode stays -1 when the pipes cannot be made or the program does not exit normally.
struct HostRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// The program path defaults to WKHOST_PATH, which the build must define.
inline HostRun runHost(const std::vector<std::string>& args, const std::string& program = WKHOST_PATH) {
  HostRun r;
  int outPipe[2], errPipe[2];
  // On failure nothing is started, and the result keeps its -1 exit code and empty output.
  if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) return r;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(outPipe[1], 1);
    ::dup2(errPipe[1], 2);
    ::close(outPipe[0]);
    ::close(errPipe[0]);
    // In the sanitizer build the leak checker would add its list of suppressions to stderr.
    const char* lsan = std::getenv("LSAN_OPTIONS");
    // Appends to any LSAN_OPTIONS already set, joined with ':', so the caller's options still
    // apply.
    const std::string options = std::string(lsan != nullptr ? lsan : "") + (lsan != nullptr ? ":" : "") + "print_suppressions=0";
    ::setenv("LSAN_OPTIONS", options.c_str(), 1);
    std::vector<char*> argv;
    std::string prog = program;
    argv.push_back(prog.data());
    // execv needs non-const char pointers, so the arguments are copied into strings whose data can
    // be passed.
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(prog.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  // Both pipes are read together, so the child never blocks on one full pipe while the parent
  // waits on the other.
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  int open = 2;
  char buf[4096];
  // Each wait is limited to 60000 ms; on a timeout or an error the loop ends, and waitpid still
  // waits for the child.
  while (open > 0 && ::poll(fds, 2, 60000) > 0) {
    for (auto& f : fds) {
      if (f.fd < 0 || (f.revents & (POLLIN | POLLHUP)) == 0) continue;
      const ssize_t n = ::read(f.fd, buf, sizeof buf);
      // A read of 0 means the child closed that end; the fd is closed and set to -1, which poll
      // skips.
      if (n <= 0) {
        ::close(f.fd);
        f.fd = -1;
        --open;
      } else {
        (f.fd == fds[0].fd ? r.out : r.err).append(buf, static_cast<size_t>(n));
      }
    }
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child killed by a signal reports -1, and a failed execv reports 127.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace wktest

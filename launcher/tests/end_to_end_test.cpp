// The built hdlaunch copied into a folder of the test's own, beside fake programs (shell scripts
// that write their working folder and arguments to a file): what it starts, what it prints and
// its exit code.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/win/tests/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs `program` with no arguments in `workingFolder`, capturing what it prints.
ProgramRun runProgram(const fs::path& program, const fs::path& workingFolder) {
  ProgramRun r;
  int outPipe[2], errPipe[2];
  if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) return r;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(outPipe[1], 1);
    ::dup2(errPipe[1], 2);
    ::close(outPipe[0]);
    ::close(errPipe[0]);
    // The sanitizer build's leak checker would add its list of suppressions to stderr.
    const char* lsan = std::getenv("LSAN_OPTIONS");
    const std::string options =
        std::string(lsan != nullptr ? lsan : "") + (lsan != nullptr ? ":" : "") + "print_suppressions=0";
    ::setenv("LSAN_OPTIONS", options.c_str(), 1);
    if (::chdir(workingFolder.c_str()) != 0) ::_exit(126);
    ::execl(program.c_str(), program.c_str(), nullptr);
    ::_exit(127);
  }
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  int open = 2;
  char buf[4096];
  while (open > 0 && ::poll(fds, 2, 60000) > 0) {
    for (auto& f : fds) {
      if (f.fd < 0 || (f.revents & (POLLIN | POLLHUP)) == 0) continue;
      const ssize_t n = ::read(f.fd, buf, sizeof buf);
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
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// prog/ holds a copy of hdlaunch (a link would resolve to the build folder), acad/ a fake
// acad.exe; each fake program writes "started.txt" in the test's folder, whole (written aside,
// then renamed), so that the test can wait for it.
class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(prog());
    fs::copy_file(HDLAUNCH_PATH, prog() / "hdlaunch");
    fake(dir_.host() / "acad" / "acad.exe");
  }
  fs::path prog() const { return dir_.host() / "prog"; }
  std::string acadFolder() const { return (dir_.host() / "acad").string() + "/"; }
  void fake(const fs::path& path) {
    const std::string started = (dir_.host() / "started.txt").string();
    dir_.write(fs::relative(path, dir_.host()).string(),
               "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" + started +
                   ".tmp'\n"
                   "mv '" +
                   started + ".tmp' '" + started + "'\n");
    fs::permissions(path, fs::perms::owner_all);
  }
  // The working folder and the arguments the fake program saw, one a line; empty after 10 s.
  std::string waitForStart() const {
    for (int i = 0; i < 1000; ++i) {
      if (fs::exists(dir_.host() / "started.txt")) return dir_.read("started.txt");
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::string();
  }
  // The folders as the launcher names them: the program folder as a drive path, the AutoCAD
  // folder as written ("/" turned into "\").
  std::string progWin() const { return "c:" + windows(prog().string()) + "\\"; }
  static std::string windows(std::string path) {
    for (char& c : path) {
      if (c == '/') c = '\\';
    }
    return path;
  }

  wktest::TempDir dir_;
};

TEST_F(EndToEndTest, StartsAcadWithTheLoaderFromTheProgramFolder) {
  dir_.write("prog/HdLoader.arx", "");
  dir_.write("prog/hdv6.cfg", "hdlib=/data/lib\r\nacaddir=" + acadFolder() + "\r\n");
  const ProgramRun r = runProgram(prog() / "hdlaunch", dir_.host());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(waitForStart(), prog().string() + "\n/ld\n" + progWin() + "HdLoader.arx\n/nologo\n");
}

TEST_F(EndToEndTest, StartsAcadWithTheSupportPathInTheRootForAcad2000) {
  dir_.write("prog/Acad2000", "");
  dir_.write("prog/hdcore.arx", "");
  dir_.write("prog/hdv6.cfg", "hdlib=/data/lib\nacaddir=" + acadFolder() + "\n");
  const ProgramRun r = runProgram(prog() / "hdlaunch", dir_.host());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::string a = windows(acadFolder());
  EXPECT_EQ(waitForStart(), "/\n/s\n" + a + "support;" + a + "express;" + a + "fonts;" + a + "help;" + progWin() + ";" +
                                progWin() + "icons\n/nologo\n");
}

TEST_F(EndToEndTest, WrongSettingsAreReportedAndPreflightStarted) {
  dir_.write("prog/HdLoader.arx", "");
  fake(prog() / "Preflight.exe");
  const ProgramRun r = runProgram(prog() / "hdlaunch", dir_.host());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err,
            "[exclamation] Gravlon Settings: The following setting(s) are incorrect:\n\n      - location of the "
            "Gravlon Library\n"
            "      - location of AutoCAD\n\nPlease correct it in the dialog box that follows.\n");
  // No parameters and no working folder of its own: it inherits the launcher's.
  EXPECT_EQ(waitForStart(), dir_.host().string() + "\n");
}

TEST_F(EndToEndTest, StartingNothingFailsWithOneLine) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    bool acadRunnable;
    std::string says;
  };
  const Case cases[] = {
      {"wrong settings and no Preflight.exe",
       {{"prog/HdLoader.arx", ""}, {"prog/hdv6.cfg", "hdlib=x\n"}},
       true,
       "are incorrect (the location of AutoCAD) and there is no Preflight.exe"},
      {"an acad.exe that cannot run",
       {{"prog/HdLoader.arx", ""}, {"prog/hdv6.cfg", "hdlib=x\nacaddir={acad}\n"}},
       false,
       "could not start " + acadFolder() + "acad.exe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto [name, text] : c.files) {
      if (const auto at = text.find("{acad}"); at != std::string::npos) text.replace(at, 6, acadFolder());
      dir_.write(name, text);
    }
    if (!c.acadRunnable)
      fs::permissions(dir_.host() / "acad" / "acad.exe", fs::perms::owner_read | fs::perms::owner_write);
    const ProgramRun r = runProgram(prog() / "hdlaunch", dir_.host());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.rfind("hdlaunch: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    EXPECT_FALSE(fs::exists(dir_.host() / "started.txt"));
  }
}

}  // namespace

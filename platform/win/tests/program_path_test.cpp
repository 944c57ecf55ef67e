/*
 * Checks that programPath names the running executable as a drive-letter path. It also checks that
 * a program started through a symbolic link gets the path of the real file, not the path of the
 * link.
 */
#include "platform/win/program_path.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/win/files.h"
#include "platform/win/path.h"
#include "platform/win/tests/temp_dir.h"
#include "platform/win/text.h"

namespace {

namespace fs = std::filesystem;

// Started by the link test below, the program only writes the path it sees and ends.
const bool kChildWritesItsPath = [] {
  // The initializer runs in every process of this binary before any test. In the child started
  // below, it writes programPath to the named file and exits, so that child runs no tests.
  if (const char* out = std::getenv("WK_PROGRAM_PATH_OUT")) {
    std::ofstream(out, std::ios::binary) << win::toUtf8(win::programPath());
    std::_Exit(0);
  }
  return true;
}();

TEST(ProgramPath, NamesThisTestProgramAsAWindowsPath) {
  const std::wstring path = win::programPath();
  ASSERT_GE(path.size(), 3u);
  EXPECT_EQ(path.substr(1, 2), L":\\") << win::toUtf8(path);
  EXPECT_EQ(win::fileNameOf(path), L"platwin_tests");
  EXPECT_TRUE(win::fileExists(path));
  std::error_code ec;
  // The host form must be the same file the kernel reports through /proc/self/exe.
  EXPECT_TRUE(fs::equivalent(win::toHost(path), "/proc/self/exe", ec)) << win::toUtf8(path);
}

TEST(ProgramPath, AProgramStartedThroughALinkSeesTheFileItReallyIs) {
  ASSERT_TRUE(kChildWritesItsPath);
  wktest::TempDir dir;
  const fs::path self = win::toHost(win::programPath());
  const fs::path link = dir.host() / "linked_tests";
  const fs::path out = dir.host() / "seen.txt";
  fs::create_symlink(self, link);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("WK_PROGRAM_PATH_OUT", out.c_str(), 1);
    ::execl(link.c_str(), link.c_str(), nullptr);
    ::_exit(127);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // Exit code 0 shows the child reached the initializer; a failed exec exits with 127.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::wstring seen = win::fromUtf8(dir.read("seen.txt"));
  EXPECT_EQ(win::toHost(seen), self) << win::toUtf8(seen);
  // The folder seen is the real program's folder, not the temporary folder holding the link.
  EXPECT_EQ(win::folderOf(seen), win::folderOf(win::programPath()));
}

}  // namespace

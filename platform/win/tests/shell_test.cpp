/*
 * Checks ShellExecuteW in both of its modes, recording calls for tests and really starting a
 * program. Also checks the command-line splitting used for the parameters.
 */
#include "platform/win/shell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/win/files.h"
#include "platform/win/tests/temp_dir.h"

namespace {

TEST(Shell, RecorderCapturesCallsAndStartsNothing) {
  std::vector<win::ShellCall> calls;
  win::setShellRecorder([&](const win::ShellCall& c) { calls.push_back(c); });
  const auto r = ShellExecuteW(nullptr, L"open", L"c:\\acad\\acad.exe", L"/ld \"c:\\p\\HdLoader.arx\" /nologo",
                               L"c:\\p\\", SW_SHOWNORMAL);
  // nullptr becomes an empty function, which restores real starts for the tests that follow.
  win::setShellRecorder(nullptr);
  EXPECT_GT(reinterpret_cast<std::uintptr_t>(r), 32u);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].file, L"c:\\acad\\acad.exe");
  // The recorder sees the parameters unsplit, with their quotes.
  EXPECT_EQ(calls[0].parameters, L"/ld \"c:\\p\\HdLoader.arx\" /nologo");
  EXPECT_EQ(calls[0].directory, L"c:\\p\\");
  EXPECT_EQ(calls[0].show, SW_SHOWNORMAL);
}

TEST(Shell, SplitsParametersLikeACommandLine) {
  using V = std::vector<std::wstring>;
  EXPECT_EQ(win::splitCommandLine(L"/ld \"c:\\a b\\x.arx\" /nologo"), (V{L"/ld", L"c:\\a b\\x.arx", L"/nologo"}));
  // Leading blanks are skipped, and an empty quoted pair still makes an argument.
  EXPECT_EQ(win::splitCommandLine(L"  \"\"  x"), (V{L"", L"x"}));
  EXPECT_TRUE(win::splitCommandLine(L"").empty());
}

TEST(Shell, StartsAnExecutableAndRefusesAMissingOne) {
  wktest::TempDir dir;
  dir.write("run.sh", "#!/bin/sh\necho \"$1\" > \"$2\"\n");
  // owner_all includes the execute bit, which ShellExecuteW checks before it starts a program.
  std::filesystem::permissions(dir.host() / "run.sh", std::filesystem::perms::owner_all);
  // The output name is relative: it lands in the working folder given.
  const auto ok = ShellExecuteW(nullptr, L"open", dir.win(L"run.sh").c_str(), L"hello \"out.txt\"",
                                dir.win().c_str(), SW_SHOW);
  EXPECT_GT(reinterpret_cast<std::uintptr_t>(ok), 32u);
  // The program runs detached and is not waited for, so the test polls for up to 200 × 10 ms = 2
  // s.
  for (int i = 0; i < 200 && dir.read("out.txt").empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(dir.read("out.txt"), "hello\n");
  const auto missing = ShellExecuteW(nullptr, L"open", dir.win(L"none.exe").c_str(), L"", L"", SW_SHOW);
  // A missing file fails the executable check, which gives a result at or below 32.
  EXPECT_LE(reinterpret_cast<std::uintptr_t>(missing), 32u);
}

}  // namespace

/*
 * Implements ShellExecuteW in two ways: it hands each call to a test recorder, or it starts the
 * named program detached on the host. gMutex guards gRecorder, and while a recorder is set a call
 * is only recorded. Otherwise the file and folder are mapped to host paths with toHost, and the
 * parameters are split by splitCommandLine and converted to UTF-8. The program then runs in a
 * grandchild process.
 */
#include "platform/win/shell.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <mutex>

#include "platform/win/path.h"
#include "platform/win/text.h"

namespace win {
namespace {

std::mutex gMutex;
std::function<void(const ShellCall&)> gRecorder;

// Wraps a status number as the HINSTANCE that ShellExecuteW returns; callers compare it against
// 32.
HINSTANCE result(std::uintptr_t v) { return reinterpret_cast<HINSTANCE>(v); }

}  // namespace

void setShellRecorder(std::function<void(const ShellCall&)> recorder) {
  std::lock_guard<std::mutex> lock(gMutex);
  gRecorder = std::move(recorder);
}

std::vector<std::wstring> splitCommandLine(std::wstring_view parameters) {
  std::vector<std::wstring> args;
  std::wstring cur;
  bool inQuotes = false;
  bool have = false;
  // A quote toggles grouping and is dropped, and no escape character exists. Because a quote sets
  // have, an empty pair of quotes still yields an empty argument.
  for (wchar_t c : parameters) {
    if (c == L'"') {
      inQuotes = !inQuotes;
      have = true;
    } else if ((c == L' ' || c == L'\t') && !inQuotes) {
      if (have) args.push_back(cur);
      cur.clear();
      have = false;
    } else {
      cur.push_back(c);
      have = true;
    }
  }
  if (have) args.push_back(cur);
  return args;
}

}  // namespace win

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, int show) {
  win::ShellCall call{verb ? verb : L"", file ? file : L"", parameters ? parameters : L"",
                      directory ? directory : L"", show};
  {
    std::lock_guard<std::mutex> lock(win::gMutex);
    // The recorder runs with gMutex held, so it must not call setShellRecorder itself.
    if (win::gRecorder) {
      win::gRecorder(call);
      return win::result(42);
    }
  }
  if (call.file.empty()) return win::result(2);
  const std::string program = win::toHost(call.file).string();
  // Only an existing, executable file is started; otherwise the result is 2, at or below 32.
  if (::access(program.c_str(), X_OK) != 0) return win::result(2);
  // args[0] is the program's own host path, as execv expects.
  std::vector<std::string> args{program};
  for (const auto& a : win::splitCommandLine(call.parameters)) args.push_back(win::toUtf8(a));
  const std::string dir = call.directory.empty() ? std::string() : win::toHost(call.directory).string();
  // Double fork so the started program is not our child and leaves no zombie.
  const pid_t pid = ::fork();
  if (pid < 0) return win::result(8);
  if (pid == 0) {
    if (::fork() == 0) {
      ::setsid();
      if (!dir.empty() && ::chdir(dir.c_str()) != 0) ::_exit(127);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A failed chdir or exec happens in the grandchild and is not seen here, so every start that
  // gets this far returns 42.
  return win::result(42);
}

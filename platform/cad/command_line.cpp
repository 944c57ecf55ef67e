/*
 * Keeps the host command line's shared state: the printed transcript, the posted commands in
 * order, and two optional echo callbacks. acutPrintf formats text and appends it to the
 * transcript; the post functions record a PostedCommand and log it. Readers return copies and each
 * clear empties one list, all under one mutex.
 */
#include "platform/cad/command_line.h"

#include <cstdarg>
#include <mutex>

#include "platform/cad/host_log.h"
#include "platform/cad/wide_format.h"

namespace cad {
namespace {

struct State {
  std::mutex mutex;
  std::wstring transcript;
  std::function<void(const std::wstring&)> echo;
  std::vector<PostedCommand> posted;
  std::function<void(const PostedCommand&)> postedEcho;
};

// A function-local static, so the state exists on first use whatever order static objects start
// in.
State& state() {
  static State s;
  return s;
}

void post(PostedCommand cmd) {
  std::function<void(const PostedCommand&)> echo;
  {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.posted.push_back(cmd);
    // The echo is copied under the lock and called after the lock is released, so an echo that
    // prints or posts again does not deadlock on the non-recursive mutex.
    echo = s.postedEcho;
  }
  logHostEvent(cmd.prompt ? std::wstring(L"post prompt") : L"post " + cmd.text);
  if (echo) echo(cmd);
}

}  // namespace

std::wstring commandLineText() {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.transcript;
}

void clearCommandLine() {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.transcript.clear();
}

void setCommandLineEcho(std::function<void(const std::wstring&)> echo) {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.echo = std::move(echo);
}

std::vector<PostedCommand> postedCommands() {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.posted;
}

void clearPostedCommands() {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.posted.clear();
}

void setPostedCommandEcho(std::function<void(const PostedCommand&)> echo) {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.postedEcho = std::move(echo);
}

}  // namespace cad

int acutPrintf(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const std::wstring text = cad::formatWideV(format, args);
  va_end(args);
  std::function<void(const std::wstring&)> echo;
  {
    auto& s = cad::state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.transcript += text;
    echo = s.echo;
  }
  if (echo) echo(text);
  // Returns the number of wide characters in the formatted text.
  return static_cast<int>(text.size());
}

bool acedPostCommand(const wchar_t* command) {
  // A null command is recorded as an empty text rather than refused, and posting always reports
  // success.
  cad::post({command == nullptr ? L"" : command, false});
  return true;
}

bool acedPostCommandPrompt() {
  cad::post({L"", true});
  return true;
}

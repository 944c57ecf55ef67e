/*
 * Holds the process-wide host log behind a mutex. logHostEvent appends an entry and passes it to
 * the optional echo; hostLog returns a copy, and clearHostLog and setHostLogEcho change it under
 * the same lock.
 */
#include "platform/cad/host_log.h"

#include <mutex>

namespace cad {
namespace {

struct State {
  std::mutex mutex;
  std::vector<std::wstring> log;
  std::function<void(const std::wstring&)> echo;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void logHostEvent(const std::wstring& event) {
  std::function<void(const std::wstring&)> echo;
  {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.log.push_back(event);
    echo = s.echo;
  }
  // The echo runs outside the lock, so it may log again without deadlocking.
  if (echo) echo(event);
}

std::vector<std::wstring> hostLog() {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.log;
}

void clearHostLog() {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.log.clear();
}

void setHostLogEcho(std::function<void(const std::wstring&)> echo) {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.echo = std::move(echo);
}

}  // namespace cad

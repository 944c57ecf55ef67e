/*
 * Keeps one process-wide clock and timer table behind a single mutex. The clock reads monotonic
 * real milliseconds, or a virtual time that only useVirtualClock and advanceClock move. Timers sit
 * in a map keyed by id, each with an absolute due time and a start order. fireDueTimers snapshots
 * the due timers under the lock, sorts them, and calls each callback with the lock released, so a
 * callback may start, restart or kill timers.
 */
#include "platform/win/clock.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace win {
namespace {

// `due` is an absolute time on the current clock. The callback is shared so that fireDueTimers can
// still call it after it drops the lock, even if the timer is killed meanwhile.
struct Timer {
  unsigned interval = 1;
  std::int64_t due = 0;
  std::uint64_t order = 0;  // start order, breaks ties
  std::shared_ptr<TimerCallback> callback;
};

struct State {
  std::mutex mutex;
  bool isVirtual = false;
  std::int64_t virtualNow = 0;
  std::map<unsigned, Timer> timers;
  unsigned nextId = 1;
  std::uint64_t nextOrder = 0;
};

State& state() {
  static State s;
  return s;
}

std::int64_t realNow() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The caller must hold `s.mutex`.
std::int64_t nowLocked(const State& s) { return s.isVirtual ? s.virtualNow : realNow(); }

}  // namespace

std::int64_t nowMs() {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return nowLocked(s);
}

void useVirtualClock(std::int64_t startMs) {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.isVirtual = true;
  s.virtualNow = startMs;
}

void useRealClock() {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.isVirtual = false;
}

bool clockIsVirtual() {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.isVirtual;
}

void advanceClock(std::int64_t ms) {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Zero or negative moves are ignored, so virtual time never goes back.
  if (s.isVirtual && ms > 0) s.virtualNow += ms;
}

unsigned startTimer(unsigned intervalMs, TimerCallback callback) {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Skips 0 and ids in use. With nextId 1 and timers 1 and 2 running, the new id is 3 and nextId
  // becomes 4.
  unsigned id = s.nextId;
  while (id == 0 || s.timers.count(id) != 0) ++id;
  s.nextId = id + 1;
  Timer t;
  // With an interval of 0 started at time 100, the timer is first due at 101.
  t.interval = intervalMs == 0 ? 1 : intervalMs;
  t.due = nowLocked(s) + t.interval;
  t.order = s.nextOrder++;
  t.callback = std::make_shared<TimerCallback>(std::move(callback));
  s.timers[id] = std::move(t);
  return id;
}

bool restartTimer(unsigned id, unsigned intervalMs) {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto it = s.timers.find(id);
  if (it == s.timers.end()) return false;
  it->second.interval = intervalMs == 0 ? 1 : intervalMs;
  // A new due time makes a round of fireDueTimers that is already running skip this timer.
  it->second.due = nowLocked(s) + it->second.interval;
  return true;
}

bool killTimer(unsigned id) {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.timers.erase(id) > 0;
}

bool timerActive(unsigned id) {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.timers.count(id) != 0;
}

std::optional<std::int64_t> nextTimerDue() {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::optional<std::int64_t> best;
  for (const auto& [id, t] : s.timers) {
    if (!best || t.due < *best) best = t.due;
  }
  return best;
}

int fireDueTimers() {
  auto& s = state();
  struct Due {
    unsigned id;
    std::int64_t due;
    std::uint64_t order;
  };
  std::vector<Due> due;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    // Now is read once per round, so a timer rescheduled during the round cannot qualify again.
    const std::int64_t now = nowLocked(s);
    for (const auto& [id, t] : s.timers) {
      if (t.due <= now) due.push_back({id, t.due, t.order});
    }
  }
  std::sort(due.begin(), due.end(),
            [](const Due& a, const Due& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  int fired = 0;
  for (const auto& d : due) {
    std::shared_ptr<TimerCallback> cb;
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      auto it = s.timers.find(d.id);
      // Killed or restarted by an earlier callback of this round: skip.
      if (it == s.timers.end() || it->second.order != d.order || it->second.due != d.due) continue;
      // Rescheduling starts from now, not from the old due time. A timer due at 100 with interval
      // 100 that fires at 350 is next due at 450.
      it->second.due = nowLocked(s) + it->second.interval;
      cb = it->second.callback;
    }
    if (cb && *cb) (*cb)(d.id);
    ++fired;
  }
  return fired;
}

void clearTimers() {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // The id and order counters and the clock stay as they are.
  s.timers.clear();
}

}  // namespace win

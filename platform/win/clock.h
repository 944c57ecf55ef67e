// The process clock and the timer table.
//
// The clock runs on real (monotonic) time in the host and on a virtual time that tests advance.
// The timer table holds every timer of the process, thread timers and window timers alike; the
// window layer's message loop asks it for due timers and fires them there, so timers always run
// on the thread that pumps messages, never from a signal or another thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/win/export.h"

namespace win {

// Milliseconds on the current clock: monotonic real time, or the virtual time.
PLATWIN_API std::int64_t nowMs();
// Switches to virtual time starting at `startMs`; timers keep their due times.
PLATWIN_API void useVirtualClock(std::int64_t startMs = 0);
PLATWIN_API void useRealClock();
PLATWIN_API bool clockIsVirtual();
// Moves virtual time forward (no effect on the real clock). Timers fire only when the message
// loop runs them, as on the desktop.
PLATWIN_API void advanceClock(std::int64_t ms);

using TimerCallback = std::function<void(unsigned id)>;

// Starts a periodic timer with the interval in milliseconds (0 counts as 1); returns its id,
// never 0. After firing it is due again `interval` after the firing time (no catching up).
PLATWIN_API unsigned startTimer(unsigned intervalMs, TimerCallback callback);
// Changes the interval of a running timer and restarts its period; false for an unknown id.
PLATWIN_API bool restartTimer(unsigned id, unsigned intervalMs);
PLATWIN_API bool killTimer(unsigned id);
PLATWIN_API bool timerActive(unsigned id);
// The earliest due time of all timers, if any.
PLATWIN_API std::optional<std::int64_t> nextTimerDue();
// Fires every timer due now, earliest first (equal times in start order), each at most once.
// A callback may start or kill timers. Returns how many fired.
PLATWIN_API int fireDueTimers();
// Drops every timer (tests start from an empty table).
PLATWIN_API void clearTimers();

}  // namespace win

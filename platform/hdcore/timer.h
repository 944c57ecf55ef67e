// Hd_Timer accumulates elapsed time over start/end pairs; Hd_FunctionTimer times a scope.
// Timing changes no result: a timer only measures. Times are wall-clock seconds on the real
// monotonic clock, whatever the process clock says.
#pragma once

#include <chrono>

#include "platform/hdcore/export.h"

class HDCORE_API Hd_Timer {
 public:
  Hd_Timer() = default;
  virtual ~Hd_Timer() = default;
  Hd_Timer(const Hd_Timer&) = default;
  Hd_Timer& operator=(const Hd_Timer&) = default;

  // A second start while running restarts the running interval.
  void start();
  // Ends a running interval and adds it to the total; without a start it does nothing.
  void end();
  // The same at a time the caller read from the clock (Hd_StepTimer).
  void start(std::chrono::steady_clock::time_point now);
  void end(std::chrono::steady_clock::time_point now);
  void reset();
  bool isRunning() const { return running_; }
  double totalSeconds() const;
  // Completed start/end pairs.
  long count() const { return count_; }

 private:
  std::chrono::steady_clock::time_point started_{};
  std::chrono::steady_clock::duration total_{};
  long count_ = 0;
  bool running_ = false;
};

class HDCORE_API Hd_FunctionTimer {
 public:
  explicit Hd_FunctionTimer(Hd_Timer& timer) : timer_(timer) { timer_.start(); }
  ~Hd_FunctionTimer() { timer_.end(); }
  Hd_FunctionTimer(const Hd_FunctionTimer&) = delete;
  Hd_FunctionTimer& operator=(const Hd_FunctionTimer&) = delete;

 private:
  Hd_Timer& timer_;
};

// Times consecutive steps with one clock reading at each boundary: step(t) ends the running
// step and starts t at the same moment; finish (or the end of the scope) ends the last. For
// short steps, where reading the clock costs as much as the step.
class HDCORE_API Hd_StepTimer {
 public:
  Hd_StepTimer() = default;
  ~Hd_StepTimer() { finish(); }
  Hd_StepTimer(const Hd_StepTimer&) = delete;
  Hd_StepTimer& operator=(const Hd_StepTimer&) = delete;

  void step(Hd_Timer& timer);
  void finish();

 private:
  Hd_Timer* running_ = nullptr;
};

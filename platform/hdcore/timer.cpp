/*
 * Hd_Timer adds up steady-clock time over start/end pairs. Hd_StepTimer hands one clock reading to
 * both the timer that ends and the one that starts, so consecutive steps leave no gap.
 */
#include "platform/hdcore/timer.h"

void Hd_Timer::start() { start(std::chrono::steady_clock::now()); }

void Hd_Timer::end() {
  if (running_) end(std::chrono::steady_clock::now());
}

void Hd_Timer::start(std::chrono::steady_clock::time_point now) {
  started_ = now;
  running_ = true;
}

void Hd_Timer::end(std::chrono::steady_clock::time_point now) {
  if (!running_) return;
  total_ += now - started_;
  running_ = false;
  ++count_;
}

void Hd_StepTimer::step(Hd_Timer& timer) {
  const auto now = std::chrono::steady_clock::now();
  // The same reading ends the previous step and starts the next one.
  if (running_ != nullptr) running_->end(now);
  running_ = &timer;
  timer.start(now);
}

void Hd_StepTimer::finish() {
  if (running_ == nullptr) return;
  running_->end(std::chrono::steady_clock::now());
  running_ = nullptr;
}

void Hd_Timer::reset() {
  total_ = {};
  count_ = 0;
  // Clearing running_ as well means that an end without a new start adds nothing.
  running_ = false;
}

double Hd_Timer::totalSeconds() const { return std::chrono::duration<double>(total_).count(); }

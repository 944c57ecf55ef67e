#include "platform/hdcore/timer.h"

void Hd_Timer::start() {
  started_ = std::chrono::steady_clock::now();
  running_ = true;
}

void Hd_Timer::end() {
  if (!running_) return;
  total_ += std::chrono::steady_clock::now() - started_;
  running_ = false;
  ++count_;
}

void Hd_Timer::reset() {
  total_ = {};
  count_ = 0;
  running_ = false;
}

double Hd_Timer::totalSeconds() const { return std::chrono::duration<double>(total_).count(); }

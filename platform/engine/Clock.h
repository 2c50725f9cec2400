#pragma once
// Clocks of the frame loop: the real clock paces frames by sleeping; the virtual clock (tests)
// jumps to each frame's due time at once, so test time advances frame by frame without real
// waiting. Now() may be read from any thread; the frame loop alone moves a clock.

#include <atomic>
#include <chrono>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the clock was made.
  virtual double Now() const = 0;
  // Blocks until Now() >= time (the virtual clock simply moves there).
  virtual void SleepUntil(double time) = 0;
  // Frame interval when no target frame rate is set: 0 for the real clock (as fast as possible).
  virtual double UnpacedInterval() const = 0;
  // Seconds spent in SleepUntil so far: the frame loop's waits.
  double sleptSeconds() const { return slept_; }

 protected:
  double slept_ = 0;
};

class RealClock : public Clock {
 public:
  double Now() const override;
  void SleepUntil(double time) override;
  double UnpacedInterval() const override { return 0; }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class VirtualClock : public Clock {
 public:
  explicit VirtualClock(double unpaced_interval = 1.0 / 60) : unpaced_interval_(unpaced_interval) {}
  double Now() const override { return now_.load(std::memory_order_acquire); }
  void SleepUntil(double time) override {
    const double now = Now();
    if (time <= now) return;
    slept_ += time - now;
    now_.store(time, std::memory_order_release);
  }
  double UnpacedInterval() const override { return unpaced_interval_; }
  // Moves time forward outside the frame loop (a stall between frames).
  void Advance(double seconds) { now_.store(Now() + seconds, std::memory_order_release); }

 private:
  std::atomic<double> now_ = 0;
  double unpaced_interval_;
};

}  // namespace engine

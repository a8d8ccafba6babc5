/*
 * Turns platform time reads into seconds and, once per Update, into a clamped and smoothed frame
 * delta, a running total and a frame rate. The clock's constructor picks its source for good:
 * milliseconds if the 1 ms period was granted, else the counter times a cached inverse frequency.
 * Update reads the clock once per frame and has it recalibrate whenever a second of deltas has
 * built up.
 */
#include "core/frame_timer.h"

#include "platform/win32/win32_time.h"

SystemClock& SystemClock::Instance() {
  static SystemClock clock(PlatformSource());
  return clock;
}

SystemClock::Source SystemClock::PlatformSource() {
  return Source{&win32::TimeBeginPeriod, &win32::TimeGetTime, &win32::QueryPerformanceCounter,
                &win32::QueryPerformanceFrequency};
}

SystemClock::SystemClock(const Source& source)
    : source_(source), multimedia_(source.beginPeriod(1)) {
  if (multimedia_) {
    startMilliseconds_ = source_.milliseconds();
  } else {
    // The inverse frequency starts at 0, so without this call CounterTime would return 0 until the
    // first recalibration.
    Recalibrate();
    startCounter_ = source_.counter();
  }
}

double SystemClock::GetTime() { return multimedia_ ? MultimediaTime() : CounterTime(); }

void SystemClock::Recalibrate() {
  if (multimedia_) return;
  const int64_t frequency = source_.frequency();
  inverseFrequency_.store(frequency > 0 ? 1.0 / static_cast<double>(frequency) : 0.0,
                          std::memory_order_relaxed);
}

double SystemClock::MultimediaTime() {
  const uint32_t value = source_.milliseconds();
  uint32_t start = startMilliseconds_.load(std::memory_order_relaxed);
  if (value < start) {
    startMilliseconds_.store(value, std::memory_order_relaxed);
    start = value;
  }
  return static_cast<double>(value - start) * 0.001;
}

double SystemClock::CounterTime() {
  const int64_t value = source_.counter();
  const int64_t elapsed = value - startCounter_.load(std::memory_order_relaxed);
  if (elapsed < 0) {
    startCounter_.store(value, std::memory_order_relaxed);
    return 0.0;
  }
  return static_cast<double>(elapsed) * inverseFrequency_.load(std::memory_order_relaxed);
}

FrameTimer& FrameTimer::Instance() {
  static FrameTimer timer(SystemClock::Instance());
  return timer;
}

double FrameTimer::GetTime() { return SystemClock::Instance().GetTime(); }

FrameTimer::FrameTimer(Clock& clock) : clock_(clock), lastTime_(clock.GetTime()) {}

float FrameTimer::ClampDelta(double seconds) {
  if (seconds < kMinDelta) return kMinDelta;
  if (seconds > kMaxDelta) return kMaxDelta;
  return static_cast<float>(seconds);
}

void FrameTimer::Update() {
  ++totalFrames_;
  const double now = clock_.GetTime();
  const double raw = fixedStep_ > 0.0f ? static_cast<double>(fixedStep_) : now - lastTime_;
  // Stored under a fixed step too, so that going back to the clock measures one frame and not the
  // whole fixed-step run.
  lastTime_ = now;
  // The total takes the unclamped step: a 3 second stall adds 3 here but only 0.1 to the delta. A
  // clock restart makes raw negative and adds nothing.
  if (raw > 0.0) totalTime_ += static_cast<float>(raw);

  const float delta = ClampDelta(raw);
  if (smoothing_ > 0.0f) {
    // With smoothing 0.5, a previous delta of 0.01 and a new one of 0.02 give 0.015.
    deltaTime_ = ClampDelta(delta * (1.0f - smoothing_) + deltaTime_ * smoothing_);
  } else {
    deltaTime_ = delta;
  }

  ++fpsFrames_;
  fpsAccumulator_ += deltaTime_;
  if (fpsAccumulator_ >= 1.0f) {
    framesPerSecond_ = static_cast<float>(fpsFrames_) / fpsAccumulator_;
    fpsFrames_ = 0;
    fpsAccumulator_ -= 1.0f;
    clock_.Recalibrate();
  }
}

#pragma once

#include <atomic>
#include <cstdint>

// A source of time in seconds. The frame timer and the profiler read one; tests hand in their own.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double GetTime() = 0;
  // Re-reads whatever calibration the clock keeps; the frame timer asks for it once a second.
  virtual void Recalibrate() {}
};

// The process clock, in seconds since its first use. It runs on the multimedia timer when the
// platform grants a 1-millisecond resolution and on the high-resolution counter otherwise; either
// restarts from 0 when its counter goes backwards (a wrap of the 32-bit millisecond counter).
class SystemClock : public Clock {
 public:
  // The platform reads the clock is built on.
  struct Source {
    bool (*beginPeriod)(uint32_t milliseconds);
    uint32_t (*milliseconds)();
    int64_t (*counter)();
    int64_t (*frequency)();
  };

  static SystemClock& Instance();
  // The platform's own clocks.
  static Source PlatformSource();

  explicit SystemClock(const Source& source);
  double GetTime() override;
  void Recalibrate() override;
  bool UsesMultimediaTimer() const { return multimedia_; }

 private:
  double CounterTime();
  double MultimediaTime();

  Source source_;
  bool multimedia_;
  // Any thread may read the clock, and a read may restart it.
  std::atomic<uint32_t> startMilliseconds_{0};
  std::atomic<int64_t> startCounter_{0};
  std::atomic<double> inverseFrequency_{0.0};
};

// Measures the time between frames: the raw delta clamped to a sane range and smoothed with the
// previous frame, the total time and the frames per second.
class FrameTimer {
 public:
  static constexpr float kMinDelta = 0.000001f;
  static constexpr float kMaxDelta = 0.1f;

  static FrameTimer& Instance();
  // The system's clock in seconds (the process clock of the timer instance).
  static double GetTime();

  explicit FrameTimer(Clock& clock);
  FrameTimer(const FrameTimer&) = delete;
  FrameTimer& operator=(const FrameTimer&) = delete;

  // Advances one frame.
  void Update();

  float GetDeltaTime() const { return deltaTime_; }
  float GetTotalTime() const { return totalTime_; }
  float GetFramesPerSecond() const { return framesPerSecond_; }
  uint32_t GetTotalFrames() const { return totalFrames_; }
  Clock& GetClock() const { return clock_; }
  // Weight of the previous delta in the smoothed delta; 0 or less turns smoothing off.
  float GetSmoothing() const { return smoothing_; }
  void SetSmoothing(float smoothing) { smoothing_ = smoothing; }
  // Frames of a set length in place of the clock's (0 or less: the clock's again). A program
  // driven by a test advances by the same step whatever each frame costs, so that game time no
  // longer depends on how fast the machine draws.
  void SetFixedStep(float seconds) { fixedStep_ = seconds; }
  float GetFixedStep() const { return fixedStep_; }

 private:
  static float ClampDelta(double seconds);

  Clock& clock_;
  float deltaTime_ = 0.0f;
  float fpsAccumulator_ = 0.0f;
  uint32_t fpsFrames_ = 0;
  uint32_t totalFrames_ = 0;
  float totalTime_ = 0.0f;
  float framesPerSecond_ = 0.0f;
  // Kept in double: a float clock loses whole milliseconds of each frame after a few hours.
  double lastTime_;
  float smoothing_ = 0.5f;
  float fixedStep_ = 0.0f;
};

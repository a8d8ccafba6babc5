#pragma once

#include <string>
#include <vector>

#include "core/named_set.h"

class Clock;

namespace util {

class ProfilingGroupSet;

// Time spent per frame under one name.
struct ProfilingGroup {
  // The groups of the process; collection is off until the screen's profiling display is on.
  static ProfilingGroupSet& Instance();

  // Seconds per finished frame, over the frames counted since the group was created.
  float Average() const { return frames > 0 ? total / static_cast<float>(frames) : 0.0f; }

  float current = 0.0f;
  float last = 0.0f;
  float max = 0.0f;
  float total = 0.0f;
  int frames = 0;
  std::string name;
};

// One line of the profiling overlay, in screen units.
struct ProfilingOverlayLine {
  float x;
  float y;
  std::string text;
};

// The profiling groups by case-insensitive name, with the frame times of their own. "Render" and
// "UI" exist from the start; other groups appear on first use of their name.
class ProfilingGroupSet : public num::NamedSet<ProfilingGroup> {
 public:
  explicit ProfilingGroupSet(Clock& clock);

  ProfilingGroup* GetOrCreate(const char* name);
  // Adds to the group's frame under way while collection is on.
  void Add(const char* name, float seconds);
  void BeginFrame();
  void EndFrame();

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }
  Clock& GetClock() const { return clock_; }

  float GetLastFrameTime() const { return lastFrameTime_; }
  float GetMaxFrameTime() const { return maxFrameTime_; }
  int GetFrameCount() const { return frameCount_; }
  float AverageFrameTime() const;

  // "Total: " with the average frame time, then one line per group in set order.
  std::vector<ProfilingOverlayLine> GetOverlay() const;

 private:
  Clock& clock_;
  double frameStart_ = 0.0;
  float lastFrameTime_ = 0.0f;
  float totalFrameTime_ = 0.0f;
  float maxFrameTime_ = 0.0f;
  int frameCount_ = 0;
  bool enabled_ = false;
};

// Adds the time from its making to its end to the group of its name. The name must outlive it.
class ProfileScope {
 public:
  explicit ProfileScope(const char* name, ProfilingGroupSet& groups = ProfilingGroup::Instance());
  ~ProfileScope();
  ProfileScope(const ProfileScope&) = delete;
  ProfileScope& operator=(const ProfileScope&) = delete;

 private:
  const char* name_;
  ProfilingGroupSet& groups_;
  double start_;
};

// Stamp entry points of a run-based profiler. Stamps are recorded only into a current run, and
// nothing in the engine starts one, so both calls return at once.
class RunProfileManager {
 public:
  static RunProfileManager& Instance();
  void BeginStamp(const char* stamp, const char* subStamp);
  void EndStamp(const char* stamp, const char* subStamp);
};

}  // namespace util

// True when the file opens for reading.
bool FileExistsOnDisk(const char* path);
// The file-name part of a path (after the last separator and any drive), with or without its
// extension.
std::string SplitFileName(const char* path, bool withExtension);

/*
 * Sums timed stretches of code per named group and frame, and gives the averages as overlay lines;
 * two helpers for file paths follow. A ProfileScope reads the clock when made and again when
 * destroyed, and hands the difference to Add. BeginFrame clears the running sums and EndFrame
 * folds them into last, total and max, so time added between EndFrame and the next BeginFrame is
 * not counted.
 */
#include "core/profile_run.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/frame_timer.h"

namespace util {

namespace {

// Below this a frame start is taken for "no frame begun yet".
constexpr double kNoFrameStart = 0.0001;
constexpr float kOverlayX = 0.8f;
constexpr float kOverlayTotalY = 0.1f;
constexpr float kOverlayFirstGroupY = 0.14f;
constexpr float kOverlayLineStep = 0.02f;

std::string FormatSeconds(const char* label, float seconds) {
  char text[256];
  std::snprintf(text, sizeof(text), "%s: %.4f", label, seconds);
  return text;
}

}  // namespace

ProfilingGroupSet& ProfilingGroup::Instance() {
  static ProfilingGroupSet groups(FrameTimer::Instance().GetClock());
  return groups;
}

ProfilingGroupSet::ProfilingGroupSet(Clock& clock) : clock_(clock) {
  GetOrCreate("Render");
  GetOrCreate("UI");
}

ProfilingGroup* ProfilingGroupSet::GetOrCreate(const char* name) {
  if (ProfilingGroup* group = Find(name)) return group;
  auto group = std::make_unique<ProfilingGroup>();
  group->name = name;
  ProfilingGroup* stored = group.get();
  return Insert(name, std::move(group)) ? stored : nullptr;
}

// While disabled this neither adds time nor creates the group.
void ProfilingGroupSet::Add(const char* name, float seconds) {
  if (enabled_) GetOrCreate(name)->current += seconds;
}

void ProfilingGroupSet::BeginFrame() {
  if (!enabled_) return;
  for (auto entry : *this) entry.second->current = 0.0f;
  frameStart_ = clock_.GetTime();
}

void ProfilingGroupSet::EndFrame() {
  if (!enabled_ || frameStart_ < kNoFrameStart) return;
  for (auto entry : *this) {
    ProfilingGroup& group = *entry.second;
    group.last = group.current;
    group.total += group.last;
    // A group that got no time still counts the frame, with last at 0.
    group.frames += 1;
    group.current = 0.0f;
    group.max = std::max(group.max, group.last);
  }
  lastFrameTime_ = static_cast<float>(clock_.GetTime() - frameStart_);
  frameCount_ += 1;
  totalFrameTime_ += lastFrameTime_;
  maxFrameTime_ = std::max(maxFrameTime_, lastFrameTime_);
}

float ProfilingGroupSet::AverageFrameTime() const {
  return frameCount_ > 0 ? totalFrameTime_ / static_cast<float>(frameCount_) : 0.0f;
}

std::vector<ProfilingOverlayLine> ProfilingGroupSet::GetOverlay() const {
  std::vector<ProfilingOverlayLine> lines;
  // This line holds the mean time of a frame; the groups follow at 0.14, 0.16, 0.18 and so on.
  lines.push_back({kOverlayX, kOverlayTotalY, FormatSeconds("Total", AverageFrameTime())});
  float y = kOverlayFirstGroupY;
  for (auto entry : *this) {
    const ProfilingGroup& group = *entry.second;
    lines.push_back({kOverlayX, y, FormatSeconds(group.name.c_str(), group.Average())});
    y += kOverlayLineStep;
  }
  return lines;
}

ProfileScope::ProfileScope(const char* name, ProfilingGroupSet& groups)
    : name_(name), groups_(groups), start_(groups.GetClock().GetTime()) {}

// Runs on early returns and exceptions too, and the time of a scope nested in another counts in
// both.
ProfileScope::~ProfileScope() {
  groups_.Add(name_, static_cast<float>(groups_.GetClock().GetTime() - start_));
}

RunProfileManager& RunProfileManager::Instance() {
  static RunProfileManager manager;
  return manager;
}

void RunProfileManager::BeginStamp(const char*, const char*) {}
void RunProfileManager::EndStamp(const char*, const char*) {}

}  // namespace util

bool FileExistsOnDisk(const char* path) {
  if (!path) return false;
  // Opening for reading is the test, so a file that exists but cannot be read gives false.
  std::FILE* file = std::fopen(path, "r");
  if (!file) return false;
  std::fclose(file);
  return true;
}

std::string SplitFileName(const char* path, bool withExtension) {
  if (!path) return "";
  std::string name = path;
  // The drive is cut by itself because C:a.txt has no separator to cut at.
  if (name.size() >= 2 && name[1] == ':') name.erase(0, 2);
  const size_t separator = name.find_last_of("/\\");
  if (separator != std::string::npos) name.erase(0, separator + 1);
  if (!withExtension) {
    // The folders are gone by now, so the dot in v1.2/readme cuts nothing; only the last extension
    // goes, a.tar.gz giving a.tar.
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
  }
  return name;
}

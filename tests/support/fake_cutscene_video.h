#pragma once

#include <memory>
#include <string>

#include "core/vec.h"
#include "cutscene/vfx_entry_factory.h"
#include "cutscene/vfx_entry_manager.h"
#include "cutscene/video/video.h"
#include "tests/support/quiet_entry_slots.h"

// A cutscene video that loads every path without reading it and draws nothing; the test adds its
// objects and moves them by hand, sets its frames, and makes it report actions and its end. Its
// clock runs with its ticks (not while paused, unless forced).
class FakeVideo : public QuietEntrySlots<cutscene::Video> {
 public:
  explicit FakeVideo(int frameCount = 0, float frameTime = 0.0f) { SetFrames(frameCount, frameTime); }
  bool Load(const std::string& path) override {
    SetName(path);
    return true;
  }
  void Tick(float dt, bool force) override {
    if (!paused || force) time_ += dt;
  }
  void Render(const Vec2& /*origin*/, float /*scale*/) override {}
  void Restart() override { time_ = 0.0f; }
  // The clock alone, beyond the video's limit too.
  void SetTime(float seconds) override { time_ = seconds; }
  void GetBounds(Vec2* min, Vec2* max) const override {
    *min = Vec2(0.0f, 0.0f);
    *max = Vec2(1.0f, 1.0f);
  }

  // A new object of that name at the end of the list, owned by the video.
  cutscene::VideoObject& Add(const std::string& name) {
    auto object = std::make_unique<cutscene::VideoObject>(*this);
    object->name = name;
    cutscene::VideoObject& added = *object;
    AddObject(std::move(object));
    return added;
  }
  void SetFrameCount(int count, float frameTime) { SetFrames(count, frameTime); }
  void End() { Ended.Notify(this); }
  void Report(const std::string& actions, bool flagged) { RequestActions(actions, flagged); }
};

// The fake video is the cutscene entry kind "video" for as long as the scope lives, the real
// video again afterwards; new videos start with the frames given. One registration at a time.
class ScopedFakeVideoKind {
 public:
  explicit ScopedFakeVideoKind(int frameCount = 0, float frameTime = 0.0f) {
    frameCount_ = frameCount;
    frameTime_ = frameTime;
    cutscene::VFXEntryFactory::Instance().Register(&Make, cutscene::Video::kTypeKey, true);
  }
  // The videos handed back go with it, so that no later test revives one.
  ~ScopedFakeVideoKind() {
    cutscene::VFXEntryManager::Instance().ClearAll(cutscene::EntryClearMode::kCachedOnly);
    cutscene::VFXEntryFactory::Instance().Register(&cutscene::VFXEntryFactory::Make<cutscene::Video>,
                                                   cutscene::Video::kTypeKey, true);
  }
  ScopedFakeVideoKind(const ScopedFakeVideoKind&) = delete;
  ScopedFakeVideoKind& operator=(const ScopedFakeVideoKind&) = delete;

 private:
  static cutscene::VFXEntry* Make() { return new FakeVideo(frameCount_, frameTime_); }
  static inline int frameCount_ = 0;
  static inline float frameTime_ = 0.0f;
};

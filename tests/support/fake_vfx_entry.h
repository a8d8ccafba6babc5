#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/vec.h"
#include "cutscene/vfx_entry.h"
#include "cutscene/vfx_entry_factory.h"

// A cutscene entry kind that loads every path but "cutscenes/missing.lua", covers the rectangle
// (-0.1, -0.05)–(0.1, 0.05), and writes what its host does to it into the log of the
// registration that made it. Its clock runs with its ticks (not while paused, unless forced);
// it starts with the log's frame count, frame time and loop flag.
class FakeVFXEntry : public cutscene::VFXEntry {
 public:
  struct Log {
    std::vector<std::string> loaded;
    int restarts = 0;
    float ticked = 0.0f;
    int ticks = 0;
    int audioStops = 0;
    std::vector<Vec2> origins;
    std::vector<float> scales;
    std::vector<Vec4> colors;
    std::vector<bool> hitAllObjects;
    int deleted = 0;
    // What new entries start with.
    int frameCount = 0;
    float frameTime = 0.0f;
    bool loops = false;
    // Called inside each tick, as a playing kind's events would be.
    std::function<void()> onTick;
  };

  explicit FakeVFXEntry(Log* log) : log_(log) {
    SetFrames(log->frameCount, log->frameTime);
    loop = log->loops;
  }
  ~FakeVFXEntry() override { ++log_->deleted; }

  bool Load(const std::string& path) override {
    log_->loaded.push_back(path);
    return path != "cutscenes/missing.lua";
  }
  void Tick(float dt, bool force) override {
    log_->ticked += dt;
    ++log_->ticks;
    if (!paused || force) time_ += dt;
    if (log_->onTick) log_->onTick();
  }
  void Render(const Vec2& origin, float scale) override {
    log_->origins.push_back(origin);
    log_->scales.push_back(scale);
    log_->colors.push_back(color);
  }
  void Restart() override {
    ++log_->restarts;
    time_ = 0.0f;
  }
  void StopAudio() override { ++log_->audioStops; }
  bool HitTest(const Vec2& point, bool allObjects) const override {
    log_->hitAllObjects.push_back(allObjects);
    return point.x >= -0.1f && point.x <= 0.1f && point.y >= -0.05f && point.y <= 0.05f;
  }
  void GetBounds(Vec2* min, Vec2* max) const override {
    *min = Vec2(-0.1f, -0.05f);
    *max = Vec2(0.1f, 0.05f);
  }
  std::string GetTypeKey() const override { return kind; }

  // The entry reaches its end, or asks its host for actions, as a playing kind would.
  void End() { Ended.Notify(this); }
  void Report(const std::string& actions, bool flagged) { RequestActions(actions, flagged); }

  static inline std::string kind;

 private:
  Log* log_;
};

// Registers the fake under a kind name for as long as it lives; one registration at a time.
class ScopedFakeVFXKind {
 public:
  explicit ScopedFakeVFXKind(const std::string& kind) {
    current_ = this;
    FakeVFXEntry::kind = kind;
    cutscene::VFXEntryFactory::Instance().Register(&Make, kind.c_str(), true);
  }
  ~ScopedFakeVFXKind() {
    cutscene::VFXEntryFactory::Instance().Remove(FakeVFXEntry::kind);
    current_ = nullptr;
  }
  ScopedFakeVFXKind(const ScopedFakeVFXKind&) = delete;
  ScopedFakeVFXKind& operator=(const ScopedFakeVFXKind&) = delete;

  FakeVFXEntry::Log log;

 private:
  static cutscene::VFXEntry* Make() { return new FakeVFXEntry(&current_->log); }
  static inline ScopedFakeVFXKind* current_ = nullptr;
};

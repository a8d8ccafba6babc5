#pragma once

#include <strings.h>

#include <functional>
#include <string>
#include <vector>

#include "core/vec.h"
#include "cutscene/vfx_entry.h"
#include "cutscene/vfx_entry_editor.h"
#include "cutscene/vfx_entry_factory.h"
#include "cutscene/vfx_entry_manager.h"
#include "cutscene/particles/particle_cutscene.h"
#include "cutscene/video/video.h"
#include "script/scripthelper.h"
#include "tests/support/quiet_entry_slots.h"

// A cutscene entry kind that loads every path but "cutscenes/missing.lua" without reading it (or,
// with the log's readFiles, reads the file as every kind does), covers the rectangle
// (-0.1, -0.05)–(0.1, 0.05), and writes what its host does to it into the log of the
// registration that made it. Its clock runs with its ticks (not while paused, unless forced);
// it starts with the log's frame count, frame time and loop flag. It forwards the mouse and key
// input to its open editor.
class FakeVFXEntry : public QuietEntrySlots<cutscene::VFXEntry> {
 public:
  struct Log {
    std::vector<std::string> loaded;
    int restarts = 0;
    int stops = 0;
    int resets = 0;
    int resourceReleases = 0;
    int clears = 0;
    // "restart", "stop", "reset" and "release" in the order they came, over every entry.
    std::vector<std::string> calls;
    // The names the file's "Name" global held when the kind read it; ReadData answers readAnswer.
    std::vector<std::string> readNames;
    bool readAnswer = true;
    bool readFiles = false;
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
    if (log_->readFiles) return cutscene::VFXEntry::Load(path);
    if (path == "cutscenes/missing.lua") return false;
    SetName(path);
    return true;
  }
  bool Clear() override {
    ++log_->clears;
    return true;
  }
  bool ReadData(luaplus::LuaState* state) override {
    log_->readNames.push_back(script::ToString(script::GetGlobal(state, "Name"), ""));
    return log_->readAnswer;
  }
  void Stop() override {
    ++log_->stops;
    log_->calls.push_back("stop");
  }
  void Reset() override {
    ++log_->resets;
    log_->calls.push_back("reset");
  }
  void ReleaseResources() override {
    ++log_->resourceReleases;
    log_->calls.push_back("release");
  }
  void OnMouseDown(const Vec2& point, int value) override {
    if (GetEditor()) GetEditor()->OnMouseDown(point, value);
  }
  void OnKeyDown(const input::KeyState& key) override {
    if (GetEditor()) GetEditor()->OnKeyDown(key);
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
    log_->calls.push_back("restart");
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
  // The entries handed back go with it (they write into its log); hosts hand theirs back first.
  // The library's own kinds ("video", "PartCutscene") come back.
  ~ScopedFakeVFXKind() {
    cutscene::VFXEntryManager::Instance().ClearAll(cutscene::EntryClearMode::kCachedOnly);
    cutscene::VFXEntryFactory& factory = cutscene::VFXEntryFactory::Instance();
    factory.Remove(FakeVFXEntry::kind);
    if (strcasecmp(FakeVFXEntry::kind.c_str(), cutscene::Video::kTypeKey) == 0) {
      factory.Register(&cutscene::VFXEntryFactory::Make<cutscene::Video>, cutscene::Video::kTypeKey, true);
    } else if (strcasecmp(FakeVFXEntry::kind.c_str(), cutscene::ParticleCutscene::kTypeKey) == 0) {
      factory.Register(&cutscene::VFXEntryFactory::Make<cutscene::ParticleCutscene>,
                       cutscene::ParticleCutscene::kTypeKey, true);
    }
    current_ = nullptr;
  }
  ScopedFakeVFXKind(const ScopedFakeVFXKind&) = delete;
  ScopedFakeVFXKind& operator=(const ScopedFakeVFXKind&) = delete;

  FakeVFXEntry::Log log;

 private:
  static cutscene::VFXEntry* Make() { return new FakeVFXEntry(&current_->log); }
  static inline ScopedFakeVFXKind* current_ = nullptr;
};

#pragma once

#include <string>
#include <vector>

#include "core/vec.h"
#include "cutscene/vfx_entry.h"
#include "cutscene/vfx_entry_factory.h"

// A cutscene entry kind that loads every path but "cutscenes/missing.lua", covers the rectangle
// (-0.1, -0.05)–(0.1, 0.05), and writes what its host does to it into the log of the
// registration that made it.
class FakeVFXEntry : public cutscene::VFXEntry {
 public:
  struct Log {
    std::vector<std::string> loaded;
    int restarts = 0;
    float ticked = 0.0f;
    std::vector<Vec2> origins;
    std::vector<float> scales;
    int deleted = 0;
  };

  explicit FakeVFXEntry(Log* log) : log_(log) {}
  ~FakeVFXEntry() override { ++log_->deleted; }

  bool Load(const std::string& path) override {
    log_->loaded.push_back(path);
    return path != "cutscenes/missing.lua";
  }
  void Tick(float dt, bool /*force*/) override { log_->ticked += dt; }
  void Render(const Vec2& origin, float scale) override {
    log_->origins.push_back(origin);
    log_->scales.push_back(scale);
  }
  void Restart() override { ++log_->restarts; }
  void GetBounds(Vec2* min, Vec2* max) const override {
    *min = Vec2(-0.1f, -0.05f);
    *max = Vec2(0.1f, 0.05f);
  }
  std::string GetTypeKey() const override { return kind; }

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

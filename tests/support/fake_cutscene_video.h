#pragma once

#include <memory>
#include <string>

#include "core/vec.h"
#include "cutscene/vfx_entry_factory.h"
#include "cutscene/video.h"

// A cutscene video that loads every path and plays nothing; the test adds its objects and moves
// them by hand.
class FakeVideo : public cutscene::Video {
 public:
  bool Load(const std::string& /*path*/) override { return true; }
  void Tick(float /*dt*/, bool /*force*/) override {}
  void Render(const Vec2& /*origin*/, float /*scale*/) override {}
  void Restart() override {}
  void GetBounds(Vec2* min, Vec2* max) const override {
    *min = Vec2(0.0f, 0.0f);
    *max = Vec2(1.0f, 1.0f);
  }

  // A new object of that name at the end of the list, owned by the video.
  cutscene::VideoObject& Add(const std::string& name) {
    objects.push_back(std::make_unique<cutscene::VideoObject>());
    objects.back()->name = name;
    return *objects.back();
  }
};

// The fake video is the cutscene entry kind "video" for as long as the scope lives.
class ScopedFakeVideoKind {
 public:
  ScopedFakeVideoKind() { cutscene::VFXEntryFactory::Instance().Register(&Make, cutscene::Video::kTypeKey, true); }
  ~ScopedFakeVideoKind() { cutscene::VFXEntryFactory::Instance().Remove(cutscene::Video::kTypeKey); }
  ScopedFakeVideoKind(const ScopedFakeVideoKind&) = delete;
  ScopedFakeVideoKind& operator=(const ScopedFakeVideoKind&) = delete;

 private:
  static cutscene::VFXEntry* Make() { return new FakeVideo(); }
};

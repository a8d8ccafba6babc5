#pragma once

#include <memory>
#include <vector>

#include "core/vec.h"
#include "hom/rooms/hom_layout.h"

// A room layout made of the test's volumes alone (axis-aligned rectangles with a type). While a
// ScopedFakeLayouts exists, every room that loads a layout gets one holding its volumes.
class FakeLayout : public hom::HOMLayout {
 public:
  struct Volume {
    Vec2 min;
    Vec2 max;
    int type = 0;
  };

  explicit FakeLayout(std::vector<Volume> volumes) : volumes_(std::move(volumes)) {}
  bool Load(const std::string&) override { return true; }
  void RemoveAllLayeredItems() override {}
  void ApplyItemLinks(const hom::LayoutItemLinkInfo&) override {}
  bool IsRectInVolume(const Vec2& from, const Vec2& to, int type) const override {
    for (const Volume& volume : volumes_) {
      if (type >= 0 && volume.type != type) continue;
      if (Holds(volume, from) && Holds(volume, to)) return true;
    }
    return false;
  }

 private:
  static bool Holds(const Volume& volume, const Vec2& point) {
    return volume.min.x <= point.x && point.x <= volume.max.x && volume.min.y <= point.y && point.y <= volume.max.y;
  }

  std::vector<Volume> volumes_;
};

class ScopedFakeLayouts {
 public:
  explicit ScopedFakeLayouts(std::vector<FakeLayout::Volume> volumes) {
    hom::HOMLayout::SetMaker([volumes](hom::HOMRoom&) { return std::make_unique<FakeLayout>(volumes); });
  }
  ~ScopedFakeLayouts() { hom::HOMLayout::SetMaker(nullptr); }
  ScopedFakeLayouts(const ScopedFakeLayouts&) = delete;
  ScopedFakeLayouts& operator=(const ScopedFakeLayouts&) = delete;
};

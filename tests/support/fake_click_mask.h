#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/items/kinds/hom_item_click_mask.h"

// A click mask that keeps what it was made from and takes its size in screen pixels from the
// test; it loads no image. While a ScopedClickMasks is alive the rooms make these.
class FakeClickMask : public hom::HOMItemClickMask {
 public:
  FakeClickMask(hom::HOMRoom* room, bool succeeds, int width, int height)
      : HOMItemClickMask(room), succeeds_(succeeds), width_(width), height_(height) {}
  bool InitFromImage(const std::string& name, const std::string& mask, const Vec2& position, int layer,
                     const std::string& image) override {
    madeFrom = mask;
    shownImage = image;
    if (!succeeds_) return false;
    Init(name, image, 0, 0, width_, height_, layer, "");
    SetPosition(position, hom::Placement::kAbsolute);
    return true;
  }
  void Draw(const Vec2&, const Vec2&, float) override {}

  std::string madeFrom;
  std::string shownImage;

 private:
  bool succeeds_;
  int width_;
  int height_;
};

// A click mask hit over its whole rectangle, for tests of what a room's mask decides; it loads no
// image.
class RectClickMask : public hom::HOMItemClickMask {
 public:
  explicit RectClickMask(hom::HOMRoom* room) : HOMItemClickMask(room) {}
  bool HitTest(const Vec2& point) override { return HOMItem::HitTest(point); }
  bool UsesItemShape() override { return true; }
  using HOMItem::SetHomeRect;
};

// Installs the click-mask maker for a scope; masks built while initSucceeds is false fail to
// initialise. Every mask made is listed (the room owns them).
class ScopedClickMasks {
 public:
  ScopedClickMasks() {
    hom::HOMItemClickMask::SetMaker([this](hom::HOMRoom& room) {
      auto mask = std::make_unique<FakeClickMask>(&room, initSucceeds, width, height);
      made.push_back(mask.get());
      return mask;
    });
  }
  ~ScopedClickMasks() { hom::HOMItemClickMask::SetMaker(nullptr); }
  ScopedClickMasks(const ScopedClickMasks&) = delete;
  ScopedClickMasks& operator=(const ScopedClickMasks&) = delete;

  bool initSucceeds = true;
  int width = 100;
  int height = 80;
  // Masks made, in order; a failed one is deleted at once, so only count those.
  std::vector<FakeClickMask*> made;
};

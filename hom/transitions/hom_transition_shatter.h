#pragma once

#include <memory>

#include "hom/transitions/hom_transition.h"
#include "ui/ui_sprite.h"

namespace vfx {
class VFXShatterRectFX;
}

namespace hom {

// "found_shatter": a found item breaks into 5 × 5 shards that fly apart for 1 s; the item is
// hidden at the start. An image that does not load draws nothing, and the transition still ends
// after 1 s. Made from a scene item only. Main thread only.
class HOMItemTransitionShatter : public HOMItemTransition {
 public:
  static constexpr float kDuration = 1.0f;
  static constexpr unsigned kGrid = 5;

  // The item is not owned.
  HOMItemTransitionShatter(HOMItem& item, HOMRoom* room);
  ~HOMItemTransitionShatter() override;

  void Start() override;
  // The timer, then the shards.
  void Tick(float dt) override;
  void Render(const Vec2& offset, float scale) override;
  bool BlocksInput() const override { return false; }

  // Null until an image was broken.
  const vfx::VFXShatterRectFX* GetShatter() const { return shatter_.get(); }

 private:
  ui::UISprite sprite_;
  std::unique_ptr<vfx::VFXShatterRectFX> shatter_;
};

}  // namespace hom

#pragma once

#include <memory>

#include "hom/effects/hom_effect_images.h"

namespace vfx {
class VFXShatterFXBase;
}

namespace hom {

// The picture of a picture effect breaks into shards that fly apart: a grid of "width" × "height"
// cells (4 × 4, at least 2 × 2), cut into rectangles for "type" "rect" and into two triangles per
// cell otherwise. Shards fly at "minspeed" to "maxspeed" screen units per second, spin at
// "minrot" to "maxrot" degrees per second, live half to all of the duration and fade out unless
// the params say "nofade".
class HOMShatterEffect : public HOMPictureEffect {
 public:
  explicit HOMShatterEffect(const EffectInfo* record);
  ~HOMShatterEffect() override;

  void Start() override;
  void Update(float deltaTime) override;
  void Render(Vec2 origin, float scale) override;

  // Null until a start with a picture.
  const vfx::VFXShatterFXBase* GetShatter() const { return shatter_.get(); }

 private:
  std::unique_ptr<vfx::VFXShatterFXBase> shatter_;
};

}  // namespace hom

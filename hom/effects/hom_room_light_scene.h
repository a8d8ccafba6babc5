#pragma once

#include <memory>

#include "hom/effects/hom_room_fx.h"
#include "vfx/effects/vfx_lightscene.h"

namespace hom {

struct ItemInfo;

// The room effect "lightscene[sprite[item]]": the room darkened by a light scene of the automatic
// kind (the alpha grid where render targets are missing) but around one light that follows the
// pointer; the sprite and the switching item work as for "lighting".
class HOMRoomLightScene : public HOMRoomFX {
 public:
  explicit HOMRoomLightScene(HOMRoom* room) : HOMRoomFX(room) {}

  void OnStart() override;
  void Update(float seconds) override;
  void Render(const Vec2& origin, float scale) override;
  // The scene: complex lights add their lamps to it.
  const void* GetEffectObject() const override { return scene_.get(); }

  vfx::VFXLightScene* GetScene() const { return scene_.get(); }
  vfx::VFXLightObj* GetLight() const { return light_; }

 private:
  std::unique_ptr<vfx::VFXLightScene> scene_;
  vfx::VFXLightObj* light_ = nullptr;  // the scene's
  const ItemInfo* item_ = nullptr;
};

}  // namespace hom

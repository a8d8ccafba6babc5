#pragma once

#include "hom/effects/hom_room_fx.h"
#include "vfx/effects/vfx_lighting.h"

namespace hom {

struct ItemInfo;

// The room effect "lighting[sprite[item]]": a light map over the room, dark but around one light
// that follows the pointer. Without parameters the light is "decals/spr_glow_007.png"; with an
// item named, the light shines only while the held item is of that record.
class HOMRoomLighting : public HOMRoomFX {
 public:
  explicit HOMRoomLighting(HOMRoom* room) : HOMRoomFX(room) {}

  void OnStart() override;
  void Update(float seconds) override;
  void Render(const Vec2& origin, float scale) override;

  vfx::LightingScene& GetScene() { return scene_; }
  const vfx::LightingScene::LIGHT* GetLight() const { return light_; }
  const ItemInfo* GetSwitchItem() const { return item_; }

 private:
  vfx::LightingScene scene_;
  vfx::LightingScene::LIGHT* light_ = nullptr;  // the scene's
  const ItemInfo* item_ = nullptr;
};

}  // namespace hom

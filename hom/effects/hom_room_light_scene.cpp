/*
 * Darkens the room with a light scene and keeps its one light at the pointer: OnStart makes the
 * scene and the light, Update places and switches the light before the scene advances, and Render
 * draws the scene.
 */
#include "hom/effects/hom_room_light_scene.h"

#include "hom/effects/hom_room_effects.h"

namespace hom {

void HOMRoomLightScene::OnStart() {
  scene_ = vfx::VFXLightScene::Create(vfx::VFXLightScene::kAutomaticKind);
  scene_->Init(std::string());
  const RoomLightRequest request = ParseRoomLightRequest(GetParams(), "room light scene");
  item_ = request.item;
  light_ = scene_->AddLight(request.sprite, RoomEffectPointer(), 0xFFFFFFFFu);
}

void HOMRoomLightScene::Update(float seconds) {
  if (light_) {
    light_->SetPosition(RoomEffectPointer());
    light_->SetEnabled(IsRoomLightOn(item_));
  }
  scene_->Update(seconds);
}

void HOMRoomLightScene::Render(const Vec2& origin, float scale) { scene_->Render(origin, scale); }

}  // namespace hom

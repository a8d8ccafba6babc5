/*
 * Builds the light map in Update and lays it over the room in Render. Render only composites, so
 * Update has to run before it for the map to show the pointer's current place and the light's
 * current switch state.
 */
#include "hom/effects/hom_room_lighting.h"

#include "graphics/screen.h"
#include "hom/effects/hom_room_effects.h"

namespace hom {
namespace {

constexpr int kRoomLightMapDepth = 16;

}  // namespace

void HOMRoomLighting::OnStart() {
  scene_.Init(RoomTargetSide(static_cast<float>(g_screen.width)), RoomTargetSide(static_cast<float>(g_screen.height)),
              kRoomLightMapDepth);
  const RoomLightRequest request = ParseRoomLightRequest(GetParams(), "room lighting");
  item_ = request.item;
  light_ = scene_.AddLight(request.sprite, RoomEffectPointer(), 0xFFFFFFFFu);
}

void HOMRoomLighting::Update(float /*seconds*/) {
  if (light_) {
    light_->position = RoomEffectPointer();
    light_->enabled = IsRoomLightOn(item_);
  }
  scene_.RenderLights(Vec2(0.0f, 0.0f), 1.0f);
}

void HOMRoomLighting::Render(const Vec2& /*origin*/, float /*scale*/) { scene_.Composite(); }

}  // namespace hom

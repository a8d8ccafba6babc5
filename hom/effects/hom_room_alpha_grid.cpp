#include "hom/effects/hom_room_alpha_grid.h"

#include <algorithm>

#include "core/param_set.h"
#include "hom/effects/hom_room_effects.h"

namespace hom {
namespace {

constexpr float kAlphaGridMinRadius = 0.00001f;

// A cell count from the request: any value of 0 or below takes the default, so that no negative
// count reaches the grid.
int AlphaGridCells(const num::ParamSet& params, const char* name) {
  const int cells = params.GetInt(name, HOMRoomAlphaGrid::kDefaultCells);
  return cells > 0 ? cells : HOMRoomAlphaGrid::kDefaultCells;
}

}  // namespace

void HOMRoomAlphaGrid::OnStart() {
  const num::ParamSet params(GetParams());
  const std::string image = params.GetString("image", "ui_img/black_bg.png");
  const float radius = std::max(params.GetFloat("rad", 0.2f), kAlphaGridMinRadius);
  const float inner = params.GetFloat("fallout", 0.0f);
  grid_.SetGridSize(AlphaGridCells(params, "width"), AlphaGridCells(params, "height"));
  zone_ = grid_.AddZone(RoomEffectPointer(), radius, inner);
  sprite_.Load(image, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
}

void HOMRoomAlphaGrid::Update(float /*seconds*/) {
  const Vec2 pointer = RoomEffectPointer();
  if (!zone_ || zone_->position == pointer) return;
  zone_->position = pointer;
  grid_.SetDirty();
}

void HOMRoomAlphaGrid::Render(const Vec2& origin, float scale) {
  grid_.SetSprite(&sprite_, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  grid_.Render(origin, scale);
}

}  // namespace hom

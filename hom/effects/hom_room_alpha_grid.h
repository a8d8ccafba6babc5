#pragma once

#include "hom/effects/hom_room_fx.h"
#include "ui/ui_sprite.h"
#include "vfx/effects/vfx_vertgrid.h"

namespace hom {

// The room effect "alphagrid[options]": a picture ("image", default "ui_img/black_bg.png") over
// the room through an alpha grid of "width" × "height" cells (50 each by default, and for any
// value of 0 or below) with one soft hole of radius "rad" (0.2; at least 0.00001) and inner
// fraction "fallout" (0) that follows the pointer.
class HOMRoomAlphaGrid : public HOMRoomFX {
 public:
  static constexpr int kDefaultCells = 50;

  explicit HOMRoomAlphaGrid(HOMRoom* room) : HOMRoomFX(room) {}

  void OnStart() override;
  void Update(float seconds) override;
  void Render(const Vec2& origin, float scale) override;

  const vfx::VFXAlphaGrid& GetGrid() const { return grid_; }
  const vfx::VFXAlphaGrid::ALPHA_ZONE* GetZone() const { return zone_; }
  const ui::UISprite& GetSprite() const { return sprite_; }

 private:
  vfx::VFXAlphaGrid grid_;
  vfx::VFXAlphaGrid::ALPHA_ZONE* zone_ = nullptr;  // the grid's
  ui::UISprite sprite_;
};

}  // namespace hom

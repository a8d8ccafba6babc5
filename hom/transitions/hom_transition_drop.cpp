/*
 * Moves a copy of the item by adding up speed and height frame by frame. Tick does not run the
 * base's timer, so the height alone decides when it arrives. Start sets the first position and
 * speed, and Render maps the position through the scene's offset and scale.
 */
#include "hom/transitions/hom_transition_drop.h"

#include <algorithm>

#include "core/math_angle.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_sprite.h"

namespace hom {

HOMItemTransitionDrop::HOMItemTransitionDrop(HOMItem& item, HOMRoom* room, DropStart start)
    : HOMItemTransition(&item, room), dropStart_(start) {}

void HOMItemTransitionDrop::Start() {
  if (!LoadItemSprite(sprite_, *item_)) {
    // Nothing to show: below the screen's edge, the first frame ends the drop.
    position_.y = 1.0f;
    return;
  }
  position_ = item_->GetCenter(Placement::kAbsolute);
  // 1 × -0.25 gives -0.25: the copy rises for 0.25 s, about 0.03 screen heights, before it falls.
  if (dropStart_ == DropStart::kJump) speed_ = gravity_ * kJumpFactor;
  HideItem();
}

void HOMItemTransitionDrop::Tick(float dt) {
  sprite_.UpdateFrame(dt);
  rotation_ += dt * spinSpeed_;
  math::WrapAngle(rotation_);
  speed_ += dt * gravity_;
  position_.y += dt * speed_;
  Vec2 size;
  sprite_.GetNativeSize(&size, 1.0f);
  // With a native size of 0.1 by 0.2 the drop ends once the centre passes 1.2.
  if (position_.y > 1.0f + std::max(size.x, size.y)) Arrive();
}

void HOMItemTransitionDrop::Render(const Vec2& offset, float scale) {
  Vec2 size;
  sprite_.GetNativeSize(&size, 1.0f);
  sprite_.SetPosition((position_ - offset) * scale);
  sprite_.SetSize(size * scale);
  sprite_.SetRotation(rotation_);
  sprite_.RenderRotated();
}

}  // namespace hom

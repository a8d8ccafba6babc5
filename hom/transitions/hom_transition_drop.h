#pragma once

#include "hom/transitions/hom_transition.h"
#include "ui/ui_sprite.h"

namespace hom {

// Whether the dropping copy first hops upwards.
enum class DropStart { kFromRest, kJump };

// "found_drop" and "found_drop_jump": a found item tumbles off the bottom of the screen, falling
// under a gravity of 1 screen height per second² and spinning at 180° per second (y grows
// downwards); the jump starts it upwards at 0.25 screen heights per second. It arrives once its
// centre is lower than 1 + its larger side. The item is hidden at the start; an image that does
// not load ends the drop at once. Made from a scene item only. Main thread only.
class HOMItemTransitionDrop : public HOMItemTransition {
 public:
  static constexpr float kGravity = 1.0f;
  static constexpr float kSpinSpeed = 180.0f;
  static constexpr float kJumpFactor = -0.25f;

  // The item is not owned.
  HOMItemTransitionDrop(HOMItem& item, HOMRoom* room, DropStart start);

  void Start() override;
  // The frame, the spin, the speed, then the height.
  void Tick(float dt) override;
  void Render(const Vec2& offset, float scale) override;
  bool BlocksInput() const override { return false; }

  // The copy's centre.
  const Vec2& GetDropPosition() const { return position_; }
  float GetRotation() const { return rotation_; }
  float GetVerticalSpeed() const { return speed_; }

 private:
  ui::UISprite sprite_;
  Vec2 position_;
  float rotation_ = 0.0f;
  float spinSpeed_ = kSpinSpeed;
  float speed_ = 0.0f;
  float gravity_ = kGravity;
  DropStart dropStart_;
};

}  // namespace hom

#pragma once

#include <string>

#include "core/vec.h"
#include "hom/transitions/hom_room_transition.h"
#include "ui/ui_sprite.h"

namespace hom {

// "pan_left", "pan_right", "pan_up", "pan_down": the old room slides out by the direction, an
// optional picture ("IntermediateSprite", stretched to fill the side it travels along) follows
// it, and the new room arrives from the opposite side, the three touching. The outgoing half
// ends at once; the incoming half draws everything.
class HOMGameTransitionPan : public HOMRoomTransition {
 public:
  HOMGameTransitionPan(const TransitionInfo& record, const std::string& roomName, HOMGameState* state,
                       const Vec2& direction);

  void Update(float dt) override;
  void Render() override;
  bool DrawsSceneUnder() const override { return false; }
  void OnFromCompleted() override;

  const Vec2& GetGap() const { return gap_; }
  const ui::UISprite& GetSprite() const { return sprite_; }

 private:
  TransitionSnapshot oldRoom_;
  TransitionSnapshot newRoom_;
  Vec2 start_{0.0f, 0.0f};
  Vec2 direction_;
  Vec2 gap_{0.0f, 0.0f};
  ui::UISprite sprite_;
  bool spriteLoaded_ = false;
};

// "natural_panl", "natural_panr", "natural_panu", "natural_pand": the pan eased so that it
// starts and stops with zero speed.
class HOMGameTransitionNaturalPan : public HOMGameTransitionPan {
 public:
  using HOMGameTransitionPan::HOMGameTransitionPan;
  float GetProgress() const override;
};

}  // namespace hom

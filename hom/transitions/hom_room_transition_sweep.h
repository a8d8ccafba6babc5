#pragma once

#include <string>

#include "hom/transitions/hom_room_transition.h"

namespace hom {

// "sweep_left", "sweep_right": the old room's picture is wiped off by a soft edge travelling
// left or right, uncovering the new room that the game state draws underneath. The outgoing
// half ends at once.
class HOMGameTransitionSweep : public HOMRoomTransition {
 public:
  enum class Side { kLeft, kRight };

  HOMGameTransitionSweep(const TransitionInfo& record, const std::string& roomName, HOMGameState* state, Side side);

  void Update(float dt) override;
  void Render() override;
  void OnFromCompleted() override;

  ImageCache* GetSnapshot() const { return oldRoom_.Get(); }

 private:
  TransitionSnapshot oldRoom_;
  Side side_;
};

}  // namespace hom

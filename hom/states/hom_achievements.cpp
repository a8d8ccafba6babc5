/*
 * Asks the game state afresh on each call, so no answer outlives its state.
 */
#include "hom/states/hom_achievements.h"

#include "hom/states/hom_game_state.h"

namespace hom {

bool HOMAchievements::CanShowPopup() {
  HOMGameState* state = HOMGameState::GetCurrent();
  return !state || state->CanShowPopups();
}

}  // namespace hom

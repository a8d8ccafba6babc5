/*
 * Tears down the game's process-wide state in one fixed sequence: UI objects first, then the pet
 * factories, then the data tables.
 */
#include "game/run_state.h"

#include "game/mf2_data.h"
#include "game/mf2_game_rms.h"
#include "game/mf2_game_state.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_pella.h"
#include "game/mf2_popups.h"
#include "game/mf2_strategy_guide.h"
#include "game/minigames/mf2_minigame_rule_bossfight.h"
#include "game/pet/pet.h"
#include "game/pet/pet_action.h"
#include "game/pet/pet_data.h"

namespace game {

void ResetGameState() {
  MF2GameUI::ResetInstance();
  MF2PellaWidget::ResetCurrent();
  MF2LoseFocusPopup::ResetInstance();
  MF2MapUnlockPopup::ResetInstance();
  // The null clock here and the null refresh at the end drop what the finished run installed, so
  // the next run does not call it.
  MF2GameState::SetWallClock(nullptr);
  MF2StrategyGuide::ResetInstance();
  // The pet classes and action kinds go before the tables their products read.
  pet::PetFactory::Instance().Clear();
  pet::PetActionFactory::Forget();
  pet::ResetPetData();
  ResetGameData();
  ResetBossfightData();
  MF2GameRMS::SetMainMenuRefresh(nullptr);
}

}  // namespace game

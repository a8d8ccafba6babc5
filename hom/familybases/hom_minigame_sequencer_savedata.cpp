/*
 * Saves a sequence game as one integer, its current step. Restoring rebuilds the pieces and sets
 * the step without showing it, which is left to StartGame.
 */
#include "hom/familybases/hom_minigame_sequencer_savedata.h"

#include <algorithm>

#include "core/log.h"
#include "hom/familybases/hom_minigame_sequencer.h"

namespace hom {

std::unique_ptr<AbstractMinigameSave> HOMSequencerSaveData::Create(const std::string& type,
                                                                   MinigameSaveReader reader,
                                                                   MinigameSaveWriter writer) {
  return std::make_unique<HOMSequencerSaveData>(type, reader, writer);
}

bool HOMSequencerSaveData::Capture(HOMMinigameBase* minigame) {
  const auto* game = SaveFamilyOf<HOMMinigameSequencer>(minigame, HOMMinigameSequencer::kFamilyKind);
  if (!game) return false;
  value = game->GetStep();
  return true;
}

bool HOMSequencerSaveData::Restore(HOMMinigameBase* minigame) {
  auto* game = SaveFamilyOf<HOMMinigameSequencer>(minigame, HOMMinigameSequencer::kFamilyKind);
  if (!game) return false;
  // Setup skips InitEntries after a successful restore, so the pieces are built here; the call
  // also sets the step count tested below.
  game->InitEntries();
  // A game without "Rounds" still plays its step 0.
  const int steps = std::max(game->GetStepCount(), 1);
  // With three steps, 0 to 2 pass and 3 is refused, after which Setup builds the pieces itself.
  if (value < 0 || value >= steps) {
    LOG_BADDATA("Saved step " << value << " of sequence game " << name << " is out of range; starting fresh");
    return false;
  }
  game->RestoreStep(value);
  return true;
}

}  // namespace hom

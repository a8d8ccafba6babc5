#pragma once

#include <memory>
#include <string>

#include "hom/familybases/hom_minigame_int_savedata.h"

namespace hom {

// The step a sequence game ("musicnotes", "password", "itemstates") was left in.
class HOMSequencerSaveData : public HOMIntSaveData {
 public:
  using HOMIntSaveData::HOMIntSaveData;

  static std::unique_ptr<AbstractMinigameSave> Create(const std::string& type, MinigameSaveReader reader,
                                                      MinigameSaveWriter writer);

  // Rebuilds the game's pieces from its item list and sets the saved step back; false for a game
  // that is no sequence game, and for a step the game does not have (a damaged save).
  bool Restore(HOMMinigameBase* minigame) override;
  bool Capture(HOMMinigameBase* minigame) override;
};

}  // namespace hom

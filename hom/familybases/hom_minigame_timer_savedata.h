#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "hom/familybases/hom_minigame_int_savedata.h"

namespace hom {

// The timer game's rounds as its save record reaches them.
class HOMTimerRounds {
 public:
  virtual ~HOMTimerRounds() = default;
  // 0-based.
  virtual int32_t GetTimerRound() const = 0;
  // Sets the round, rebuilds the entries and chooses that round's correct set.
  virtual void RestoreTimerRound(int32_t round) = 0;
};

// The round a timer game ("timer") was left in.
class HOMTimerSaveData : public HOMIntSaveData {
 public:
  using HOMIntSaveData::HOMIntSaveData;

  static std::unique_ptr<AbstractMinigameSave> Create(const std::string& type, MinigameSaveReader reader,
                                                      MinigameSaveWriter writer);

  // False for a game without timer rounds, and for a round the game does not have (a damaged
  // save), which is logged and left for a fresh start.
  bool Restore(HOMMinigameBase* minigame) override;
  bool Capture(HOMMinigameBase* minigame) override;
};

}  // namespace hom

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "hom/familybases/hom_minigame_int_savedata.h"

namespace hom {

// The links family's rounds as its save record reaches them. The links base keeps the round
// index; its line-drawing games (the untangle game among them) load a round.
class HOMLinksRounds {
 public:
  static constexpr int kFamilyKind = 14;

  virtual ~HOMLinksRounds() = default;
  virtual int32_t GetRoundIndex() const = 0;
  virtual void SetRoundIndex(int32_t round) = 0;
  // Loads the layout named by the record's "Layout", "_" and the round index plus one, sets the
  // links up again and tells the holder the round.
  virtual void LoadRound() = 0;
};

// The round a links game was left in ("untangle"). A game still in its first round keeps
// nothing worth resuming: it starts fresh.
class HOMLinksSaveData : public HOMIntSaveData {
 public:
  using HOMIntSaveData::HOMIntSaveData;

  static std::unique_ptr<AbstractMinigameSave> Create(const std::string& type, MinigameSaveReader reader,
                                                      MinigameSaveWriter writer);

  // Sets the round index back, marks the game a fresh play of that round and loads the round;
  // false for a value of 0 or less, and for a game that is no links game.
  bool Restore(HOMMinigameBase* minigame) override;
  bool Capture(HOMMinigameBase* minigame) override;
};

}  // namespace hom

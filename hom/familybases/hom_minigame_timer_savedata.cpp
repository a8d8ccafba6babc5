#include "hom/familybases/hom_minigame_timer_savedata.h"

#include <algorithm>

#include "core/log.h"
#include "hom/data/minigame_data.h"

namespace hom {

std::unique_ptr<AbstractMinigameSave> HOMTimerSaveData::Create(const std::string& type, MinigameSaveReader reader,
                                                                MinigameSaveWriter writer) {
  return std::make_unique<HOMTimerSaveData>(type, reader, writer);
}

bool HOMTimerSaveData::Capture(HOMMinigameBase* minigame) {
  const auto* rounds = dynamic_cast<const HOMTimerRounds*>(minigame);
  if (!rounds) return false;
  value = rounds->GetTimerRound();
  return true;
}

bool HOMTimerSaveData::Restore(HOMMinigameBase* minigame) {
  auto* rounds = dynamic_cast<HOMTimerRounds*>(minigame);
  if (!rounds) return false;
  // A game without "Rounds" still plays its round 0; a round past the last would end the game at
  // once, and one below 0 would play a round that does not exist.
  const int count = std::max(minigame->GetInfo() ? minigame->GetInfo()->Rounds : 1, 1);
  if (value < 0 || value >= count) {
    LOG_BADDATA("Saved round " << value << " of timer game " << name << " is out of range; starting fresh");
    return false;
  }
  rounds->RestoreTimerRound(value);
  return true;
}

}  // namespace hom

/*
 * Saves a links game as one integer, its round index, and on resume puts that index back before
 * asking the game to load the round.
 */
#include "hom/familybases/hom_minigame_links_savedata.h"

namespace hom {

std::unique_ptr<AbstractMinigameSave> HOMLinksSaveData::Create(const std::string& type, MinigameSaveReader reader,
                                                               MinigameSaveWriter writer) {
  return std::make_unique<HOMLinksSaveData>(type, reader, writer);
}

bool HOMLinksSaveData::Capture(HOMMinigameBase* minigame) {
  const HOMLinksRounds* rounds = SaveFamilyOf<HOMLinksRounds>(minigame, HOMLinksRounds::kFamilyKind);
  if (!rounds) return false;
  value = rounds->GetRoundIndex();
  return true;
}

bool HOMLinksSaveData::Restore(HOMMinigameBase* minigame) {
  HOMLinksRounds* rounds = SaveFamilyOf<HOMLinksRounds>(minigame, HOMLinksRounds::kFamilyKind);
  if (!rounds || value <= 0) return false;
  // The index goes in first because LoadRound builds the layout name from it: a value of 2 asks
  // for the layout ending in "_3".
  rounds->SetRoundIndex(value);
  minigame->SetInactive(true);
  rounds->LoadRound();
  return true;
}

}  // namespace hom

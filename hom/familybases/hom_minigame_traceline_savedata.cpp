/*
 * Carries a trace-line game's segment index between the running game and the record's single
 * integer, reaching the game through the HOMTraceLineSegments interface.
 */
#include "hom/familybases/hom_minigame_traceline_savedata.h"

namespace hom {

std::unique_ptr<AbstractMinigameSave> HOMTraceLineSaveData::Create(const std::string& type,
                                                                   MinigameSaveReader reader,
                                                                   MinigameSaveWriter writer) {
  return std::make_unique<HOMTraceLineSaveData>(type, reader, writer);
}

bool HOMTraceLineSaveData::Capture(HOMMinigameBase* minigame) {
  const auto* segments = dynamic_cast<const HOMTraceLineSegments*>(minigame);
  if (!segments) return false;
  value = segments->GetSegmentIndex();
  return true;
}

bool HOMTraceLineSaveData::Restore(HOMMinigameBase* minigame) {
  auto* segments = dynamic_cast<HOMTraceLineSegments*>(minigame);
  if (!segments) return false;
  // InitSegments takes no index, so the game must already hold the restored one when it sets
  // itself up.
  segments->SetSegmentIndex(value);
  segments->InitSegments();
  return true;
}

}  // namespace hom

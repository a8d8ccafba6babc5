#pragma once

#include <cstdint>

#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_save.h"

namespace hom {

// A save record whose payload is one signed 32-bit number, little-endian: the links family's
// round index, the sequencer family's step, the trace-line game's segment index and the timer
// game's record. The number is set only by the record's Capture or by ReadIntSaveData.
class HOMIntSaveData : public AbstractMinigameSave {
 public:
  using AbstractMinigameSave::AbstractMinigameSave;

  int32_t value = 0;
};

// The payload readers and writers of every HOMIntSaveData; false for a record of another class,
// a short payload or a failed write.
bool ReadIntSaveData(vfs::FileData& data, AbstractMinigameSave& record);
bool WriteIntSaveData(util::AbstractFile& file, AbstractMinigameSave& record);

// Logs that a record was handed a game of another family than the one it was registered for:
// a wiring mistake, not bad data.
void LogSaveFamilyMismatch();

// The game as its family's Family when its familyKind is the family's; null, logged as a
// mismatch, for no game or a game of another family.
template <typename Family>
Family* SaveFamilyOf(HOMMinigameBase* minigame, int familyKind) {
  Family* family = minigame && minigame->GetTag() == familyKind ? dynamic_cast<Family*>(minigame) : nullptr;
  if (!family) LogSaveFamilyMismatch();
  return family;
}

}  // namespace hom

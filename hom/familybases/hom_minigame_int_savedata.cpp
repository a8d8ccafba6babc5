/*
 * Moves the single number of a save record to and from a file as raw bytes. The record's class is
 * checked first, so one of another class fails before anything is read or written.
 */
#include "hom/familybases/hom_minigame_int_savedata.h"

#include "core/file_io.h"
#include "core/log.h"
#include "core/vfs.h"

namespace hom {

bool ReadIntSaveData(vfs::FileData& data, AbstractMinigameSave& record) {
  auto* intRecord = dynamic_cast<HOMIntSaveData*>(&record);
  return intRecord && data.Read(&intRecord->value, sizeof(intRecord->value));
}

bool WriteIntSaveData(util::AbstractFile& file, AbstractMinigameSave& record) {
  const auto* intRecord = dynamic_cast<const HOMIntSaveData*>(&record);
  return intRecord && file.Write(&intRecord->value, sizeof(intRecord->value));
}

void LogSaveFamilyMismatch() { LOG_FATAL("--- PROGRAMMER ASSERT!!! ---"); }

}  // namespace hom

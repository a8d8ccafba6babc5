#pragma once

#include <memory>
#include <string>

namespace util {
class AbstractFile;
}
namespace vfs {
class FileData;
}

namespace hom {

class AbstractMinigameSave;
class HOMMinigameBase;

// Reads a record's payload from the save file in memory; false for a damaged payload.
using MinigameSaveReader = bool (*)(vfs::FileData& data, AbstractMinigameSave& record);
// Writes a record's payload; false at the first failed write.
using MinigameSaveWriter = bool (*)(util::AbstractFile& file, AbstractMinigameSave& record);
// Makes a new record of its class for the type it was registered under; null when it cannot.
using MinigameSaveCreator = std::unique_ptr<AbstractMinigameSave> (*)(const std::string& type,
                                                                      MinigameSaveReader reader,
                                                                      MinigameSaveWriter writer);

// What a mini-game left unfinished for one profile, so that it resumes where it was left: a
// family's record captures the game's state, restores it, and writes and reads its payload in
// the save file through its writer and reader. The save store owns every record. Main thread
// only.
class AbstractMinigameSave {
 public:
  AbstractMinigameSave(std::string recordType, MinigameSaveReader payloadReader, MinigameSaveWriter payloadWriter);
  virtual ~AbstractMinigameSave();
  AbstractMinigameSave(const AbstractMinigameSave&) = delete;
  AbstractMinigameSave& operator=(const AbstractMinigameSave&) = delete;

  // Puts the record's state into the mini-game; the base has none to put.
  virtual bool Restore(HOMMinigameBase* minigame);
  // Takes the mini-game's state into the record; the base takes none.
  virtual bool Capture(HOMMinigameBase* minigame);

  // The type key the record was registered under.
  std::string type;
  // The mini-game's "Name" in the mini-game table.
  std::string name;
  // The profile slot (0 to 6) the record belongs to; -1 until the store gives it one.
  int profile = -1;
  // Made for a mini-game but holding nothing yet: neither written nor restored.
  bool empty = false;
  MinigameSaveReader reader;
  MinigameSaveWriter writer;
};

// How the save store makes and stores the records of one type key.
struct MinigameSaveRegistration {
  std::string type;
  MinigameSaveCreator creator = nullptr;
  MinigameSaveReader reader = nullptr;
  MinigameSaveWriter writer = nullptr;
};

}  // namespace hom

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hom/minigame/hom_minigame_save.h"

namespace hom {

// The keys the targets of a colour-drop game ("colordrop", a HOMMinigameDropBase) carry, by the
// names of their items.
//
// Payload, little-endian: the entry count (unsigned 32-bit), then per entry the item name and the
// colour, each in a 250-byte text field that holds its terminating zero.
class HOMColorDropSaveData : public AbstractMinigameSave {
 public:
  struct ColorEntry {
    std::string item;
    // The key the piece carries; empty for a source.
    std::string colour;
  };

  using AbstractMinigameSave::AbstractMinigameSave;

  static std::unique_ptr<AbstractMinigameSave> Create(const std::string& type, MinigameSaveReader reader,
                                                      MinigameSaveWriter writer);
  // Replaces the entries; false for a short payload or a text field without its zero.
  static bool Read(vfs::FileData& data, AbstractMinigameSave& record);
  static bool Write(util::AbstractFile& file, AbstractMinigameSave& record);

  // Rebuilds the game's pieces from its item list, then gives each saved colour back to the first
  // piece of that item name (compared exactly) whose item is still in the room. False without a
  // drop game in a room.
  bool Restore(HOMMinigameBase* minigame) override;
  // Takes every piece with a named item, in order; false for a game that is no drop game.
  bool Capture(HOMMinigameBase* minigame) override;

  std::vector<ColorEntry> entries;
};

}  // namespace hom

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/minigame/hom_minigame_save.h"
#include "hom/scenes/hom_minigame_ho.h"

namespace hom {

class HOMMinigameSaveKinds;

// The progress of a find-list game (HOMMinigameHO and its variants), kept by the mini-game save
// store under the game's name. Entries are kept by name, so that a restore finds the records and
// the room's items again.
//
// Payload, little-endian: the item entry count, then per entry its name (a 250-byte text field),
// found and no-item flag bytes; the group entry count, then per entry its name, found, required,
// total, the count and names of its items and the count and names of its found members; then the
// four counts of the list's last build. A flag byte of 1 to 127 reads as set.
class HOSaveData : public AbstractMinigameSave {
 public:
  struct ItemEntry {
    std::string name;
    bool found = false;
    // An external entry: its items live in another room.
    bool noItem = false;
  };
  struct GroupEntry {
    std::string name;
    int32_t found = 0;
    int32_t required = 0;
    int32_t total = 0;
    std::vector<std::string> itemNames;
    // The found members' names, and the names still pending from a close-up's room.
    std::vector<std::string> foundNames;
  };

  using AbstractMinigameSave::AbstractMinigameSave;

  static std::unique_ptr<AbstractMinigameSave> Create(const std::string& type, MinigameSaveReader reader,
                                                      MinigameSaveWriter writer);
  static bool Read(vfs::FileData& data, AbstractMinigameSave& record);
  static bool Write(util::AbstractFile& file, AbstractMinigameSave& record);

  // Rebuilds the game's entries from the record: found items hide, the others are made
  // findable; names whose record is missing make no entry. False without a find-list game in a
  // room.
  bool Restore(HOMMinigameBase* minigame) override;
  // Takes the game's entries and counts; false for a game that is no find-list game.
  bool Capture(HOMMinigameBase* minigame) override;

  std::vector<ItemEntry> items;
  std::vector<GroupEntry> groups;
  HOFindListCounts counts;

 protected:
  static bool ReadFindList(vfs::FileData& data, HOSaveData& record);
  static bool WriteFindList(util::AbstractFile& file, const HOSaveData& record);
};

// The subset game's two lists of find-list entries: the pool still to draw from and the entries
// drawn into the current subset. Each entry stands for one item entry or one group entry of the
// game's find list. The subset game implements it; its save record reaches the lists only
// through it.
class HOSubsetLists {
 public:
  enum class SubsetList { kPool, kDrawn };
  // One of the two is set.
  struct Entry {
    const HOFindEntry* item = nullptr;
    const HOFindGroup* group = nullptr;
  };

  virtual ~HOSubsetLists() = default;
  virtual std::vector<Entry> GetSubsetEntries(SubsetList list) const = 0;
  virtual void ClearSubsetEntries() = 0;
  virtual void AppendSubsetEntry(SubsetList list, HOFindEntry* item, HOFindGroup* group) = 0;
};

// The progress of a subset game: the find list's, then its pool and drawn entries by name.
// Payload: the find-list payload, the subset entry count, then per entry its name, an is-group
// and a drawn flag byte.
class HOSubsetSaveData : public HOSaveData {
 public:
  struct SubsetEntry {
    std::string name;
    bool isGroup = false;
    bool drawn = false;
  };

  using HOSaveData::HOSaveData;

  static std::unique_ptr<AbstractMinigameSave> Create(const std::string& type, MinigameSaveReader reader,
                                                      MinigameSaveWriter writer);
  static bool Read(vfs::FileData& data, AbstractMinigameSave& record);
  static bool Write(util::AbstractFile& file, AbstractMinigameSave& record);

  // The find list, then the subset lists refilled with the saved entries found again (names
  // compared without letter case).
  bool Restore(HOMMinigameBase* minigame) override;
  bool Capture(HOMMinigameBase* minigame) override;

  std::vector<SubsetEntry> subset;
};

// Offers the hidden-object games' save kinds: "ho_normal", "ho_extgroups", "ho_pair",
// "ho_reverse", "ho_reverse_uiset" and "ho_slave" with HOSaveData, "ho_subset" and
// "ho_sequence" with HOSubsetSaveData. The system options' switches decide which are registered.
void AddHOSaveKinds(HOMMinigameSaveKinds& kinds);

}  // namespace hom

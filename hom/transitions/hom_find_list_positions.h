#pragma once

#include <string>

#include "core/vec.h"

namespace hom {

class HOMMinigameBase;
struct ItemInfo;

// What an entry of a hidden-object find list stands for: one item record, or a group of items.
enum class FindListEntryKind { kItem = 1, kGroup = 2 };

// An entry of a hidden-object find list as the item transitions see it: its name, its kind and
// its target (the record for an item entry, the group's name for a group entry).
struct FindListEntry {
  std::string name;
  FindListEntryKind kind = FindListEntryKind::kItem;
  // Not owned; the target of an item entry.
  const ItemInfo* record = nullptr;
  // The target of a group entry.
  std::string group;

  bool HasTarget() const { return kind == FindListEntryKind::kItem ? record != nullptr : !group.empty(); }
};

// Where the find list of a running mini-game shows its entries, for the transitions that fly a
// found item to its entry. The hidden-object scenes install their answer at start-up (not
// owned); with none installed no entry is found. Main thread only.
class HOMFindListPositions {
 public:
  HOMFindListPositions() = default;
  virtual ~HOMFindListPositions() = default;
  HOMFindListPositions(const HOMFindListPositions&) = delete;
  HOMFindListPositions& operator=(const HOMFindListPositions&) = delete;

  // The screen position of the entry of that name (an item or a group name) in the mini-game's
  // find list; false when the mini-game has no find list or the list no such entry.
  virtual bool GetEntryPosition(HOMMinigameBase& minigame, const std::string& entryName, Vec2* position) = 0;

  // The installed answer, or null.
  static HOMFindListPositions* Installed() { return installed_; }
  // Null uninstalls; the system options' shutdown does.
  static void Install(HOMFindListPositions* positions) { installed_ = positions; }

 private:
  inline static HOMFindListPositions* installed_ = nullptr;
};

}  // namespace hom

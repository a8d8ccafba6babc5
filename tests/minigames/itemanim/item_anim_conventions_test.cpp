// The conventions the item-animation kinds share: entries updated last to first and dropped as
// they end, the hurry that ends them all, and a piece hidden from the room and placed.
#include "minigames/itemanim/item_anim_conventions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/minigames/itemanim/item_anim_room.h"

namespace {

using minigames::EntryFate;

struct CountedEntry : minigames::WalkedEntry {
  hom::HOMItem* item = nullptr;
  math::Counter counter;
};
using CountedEntries = std::vector<std::unique_ptr<CountedEntry>>;

std::unique_ptr<CountedEntry> MakeCountedEntry(hom::HOMItem* item, float seconds) {
  auto entry = std::make_unique<CountedEntry>();
  entry->item = item;
  entry->counter = math::Counter(seconds);
  return entry;
}

class ItemAnimConventionsTest : public ItemAnimRoomTest {
 protected:
  // Updates every entry by dt, naming each item visited; an entry ends once its counter has.
  std::vector<std::string> Step(CountedEntries& entries, float dt) {
    std::vector<std::string> visited;
    minigames::UpdateEntries(entries, [&](CountedEntry& entry) {
      visited.push_back(entry.item->GetName());
      entry.counter.Update(dt);
      return entry.counter.IsDone() ? EntryFate::kEnded : EntryFate::kRunning;
    });
    return visited;
  }
  static std::vector<std::string> Names(const CountedEntries& entries) {
    std::vector<std::string> names;
    for (const auto& entry : entries) names.push_back(entry->item->GetName());
    return names;
  }
};

TEST_F(ItemAnimConventionsTest, EntriesRunLastToFirstAndLeaveAsSoonAsTheyEnd) {
  CountedEntries entries;
  entries.push_back(MakeCountedEntry(items_[0], 0.3f));
  entries.push_back(MakeCountedEntry(items_[1], 0.1f));
  entries.push_back(MakeCountedEntry(items_[2], 0.5f));
  EXPECT_EQ(Step(entries, 0.2f), (std::vector<std::string>{"tray", "jug", "cup"}));
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"cup", "tray"}));
  EXPECT_EQ(minigames::FindEntry(entries, items_[2]), entries[1].get());
  EXPECT_EQ(minigames::FindEntry(entries, items_[1]), nullptr);

  // The hurry: every counter runs out, and the update with dt 0 ends them all.
  minigames::ExpireCounters(entries, &CountedEntry::counter);
  EXPECT_EQ(Step(entries, 0.0f), (std::vector<std::string>{"tray", "cup"}));
  EXPECT_TRUE(entries.empty());
}

TEST_F(ItemAnimConventionsTest, AStepMayDropOrAddEntriesOfItsOwnList) {
  CountedEntries entries;
  for (int i = 0; i < 3; ++i) entries.push_back(MakeCountedEntry(items_[i], 1.0f));
  std::vector<std::string> visited;
  // The last entry ends and, as a listener told of its end might, drops the first and adds one.
  minigames::UpdateEntries(entries, [&](CountedEntry& entry) {
    visited.push_back(entry.item->GetName());
    if (entry.item != items_[2]) return EntryFate::kRunning;
    entries.erase(entries.begin());
    entries.push_back(MakeCountedEntry(items_[3], 1.0f));
    return EntryFate::kEnded;
  });
  EXPECT_EQ(visited, (std::vector<std::string>{"tray", "jug"}));
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"jug", "vase"}));
}

TEST_F(ItemAnimConventionsTest, AHiddenPieceLeavesTheRoomsDrawingAndComesBackPlaced) {
  hom::HOMItem* jug = items_[1];
  minigames::HidePiece(jug);
  EXPECT_TRUE(jug->IsHidden());
  EXPECT_FALSE(jug->IsVisible());
  minigames::PlacePiece(jug, Vec2(0.6f, 0.7f));
  minigames::ShowPiece(jug);
  EXPECT_TRUE(jug->IsVisible());
  EXPECT_EQ(jug->GetPosition(hom::Placement::kAbsolute), Vec2(0.6f, 0.7f));
  // No piece: nothing happens.
  minigames::HidePiece(nullptr);
  minigames::ShowPiece(nullptr);
  minigames::PlacePiece(nullptr, Vec2());
}

}  // namespace

// The prerequisite watcher: the changes each kind of condition waits for, the re-check of the
// items that depend on a change, and what it tells the room and its mini-game.

#include "hom/items/hom_prerequisite_watcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/hom_profile_data.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_inventory.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/keyword_store.h"

namespace {

using hom::HOMItem;
using hom::HOMPrerequisiteWatcher;

constexpr const char* kWatcherItems = R"({
  { Name = "key", IsActive = true, IsVisible = true },
})";

constexpr const char* kWatcherPrerequisites = R"({
  { Item = "bridge", ItemVisible = "plank" },
  { Item = "cellar", ItemHidden = "plank" },
  { Item = "door", Inventory = "key" },
  { Item = "chest", MouseItem = "crowbar" },
  { Item = "gate", Keyword = "gate_open" },
  { Item = "clock", ItemState = "hand" },
  { Item = "scale", ItemVolume = "weight" },
  { Item = "vault", Inventory = "key", MouseItem = "crowbar", ItemState = "hand" },
})";

// A room that writes the items whose prerequisites flipped.
class ListeningRoom : public hom::HOMRoom {
 public:
  void OnItemPrerequisitesChanged(const std::vector<HOMItem*>& items) override {
    std::string line = "changed";
    for (const HOMItem* item : items) line += " " + item->GetName();
    trace->lines.push_back(line);
  }
  MinigameTrace* trace = nullptr;
};

// The test's tables, a profile with an inventory, a room holding a plank and what the test
// places, and the watcher bound to a game state for the test's length.
class HOMPrerequisiteWatcherTest : public ::testing::Test {
 protected:
  HOMPrerequisiteWatcherTest() {
    items_ = data_.Read<hom::ItemData>(kWatcherItems);
    rules_ = data_.Read<hom::PrerequisiteData>(kWatcherPrerequisites);
    HOMItem::UseItemTable(items_.get());
    HOMItem::UsePrerequisiteTable(rules_.get());
    HOMProfileData::Instance().Clear();
    HOMProfileData::Instance().Put(std::make_unique<HOMProfileData::Profile>("player"), 0);
    inventory_ = std::make_unique<FakeInventory>();
    room_.trace = &trace_;
    room_.SetPixelSize(800, 600);
    plank_ = Place("plank");
    ShowPlank(false);
    watcher_.Attach(State(1));
  }
  ~HOMPrerequisiteWatcherTest() override {
    watcher_.Detach(watcher_.GetState());
    inventory_.reset();
    HOMProfileData::Instance().Clear();
    HOMItem::UsePrerequisiteTable(nullptr);
    HOMItem::UseItemTable(nullptr);
  }

  // Game states are told apart by identity only.
  HOMGameState* State(int which) { return reinterpret_cast<HOMGameState*>(&states_[which]); }
  HOMItem* Place(const std::string& name) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, "", 10, 10, 40, 40, 1, "");
    HOMItem* placed = item.get();
    room_.AddItem(std::move(item));
    return placed;
  }
  void Load() { hom::HOMRoomManager::Instance().GetLoadedEvent().Notify(&room_); }
  // Shows or hides the plank as the room's refresh does, telling the item registry.
  void ShowPlank(bool on) {
    plank_->SetVisible(on);
    plank_->UpdateVisibility(true);
  }

  hom::HOMSysOpt options_;
  DataFolder data_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::PrerequisiteData> rules_;
  std::unique_ptr<FakeInventory> inventory_;
  MinigameTrace trace_;
  ListeningRoom room_;
  HOMItem* plank_ = nullptr;
  HOMPrerequisiteWatcher& watcher_ = HOMPrerequisiteWatcher::Instance();
  char states_[2] = {};
};

TEST_F(HOMPrerequisiteWatcherTest, EachConditionWaitsForItsOwnChange) {
  const struct {
    const char* item;
    int mask;
  } cases[] = {
      {"bridge", hom::kPrerequisiteVisibility}, {"cellar", hom::kPrerequisiteVisibility},
      {"door", hom::kPrerequisiteInventory},    {"chest", hom::kPrerequisiteMouseItem},
      {"gate", hom::kPrerequisiteKeyword},      {"clock", hom::kPrerequisiteState},
      {"scale", hom::kPrerequisiteDragEnd},
      {"vault", hom::kPrerequisiteInventory | hom::kPrerequisiteMouseItem | hom::kPrerequisiteState},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(HOMPrerequisiteWatcher::MaskOf(*rules_->Find(c.item)), c.mask);
  }
  EXPECT_EQ(hom::kPrerequisiteInventory | hom::kPrerequisiteMouseItem | hom::kPrerequisiteKeyword |
                hom::kPrerequisiteVisibility | hom::kPrerequisiteState | hom::kPrerequisiteDragEnd,
            63);
}

TEST_F(HOMPrerequisiteWatcherTest, EventsRaiseTheirChangeBitsWhileAttached) {
  ScopedKeywordStore keywords;
  // The keyword store came after the attach: bind again so that it is heard.
  watcher_.Attach(State(0));
  watcher_.Attach(State(1));
  const struct Case {
    const char* what;
    std::function<void()> cause;
    int bit;
  } cases[] = {
      {"item added", [&] { inventory_->Add("key", hom::HOMInventory::Arrival::kArrived, 1); },
       hom::kPrerequisiteInventory},
      {"keyword set",
       [&] {
         keywords.Store().SetKeywords("gate_open", HOMGameRMS::KeywordStorage::Permanent, 0,
                                      HOMGameRMS::KeywordNotify::Notify);
       },
       hom::kPrerequisiteKeyword},
      {"item shown", [&] { ShowPlank(true); }, hom::kPrerequisiteVisibility},
      {"state changed", [&] { hom::HOMItemRegistry::Instance().OnStateChanged.Notify(plank_); }, hom::kPrerequisiteState},
      {"drag ended", [&] { hom::HOMItemRegistry::Instance().OnDragEnded.Notify(plank_); }, hom::kPrerequisiteDragEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.cause();
    EXPECT_EQ(watcher_.GetPendingChanges(), c.bit);
    watcher_.Dispatch();
    EXPECT_EQ(watcher_.GetPendingChanges(), 0);
  }
  // Detached, nothing is heard and no room is kept.
  Place("bridge");
  Load();
  ASSERT_NE(watcher_.FindWatch(&room_), nullptr);
  watcher_.Detach(State(0));
  EXPECT_NE(watcher_.FindWatch(&room_), nullptr);
  watcher_.Detach(State(1));
  EXPECT_EQ(watcher_.FindWatch(&room_), nullptr);
  ShowPlank(false);
  EXPECT_EQ(watcher_.GetPendingChanges(), 0);
}

TEST_F(HOMPrerequisiteWatcherTest, ShowingAnItemReChecksTheItemsThatNeedItAndTellsTheRoomAndItsMinigame) {
  HOMItem* bridge = Place("bridge");
  Place("cellar");
  Place("door");
  Load();
  const hom::HOMPrerequisiteWatch* watch = watcher_.FindWatch(&room_);
  ASSERT_NE(watch, nullptr);
  EXPECT_EQ(watch->items.size(), 3u);
  EXPECT_EQ(watch->mask, hom::kPrerequisiteVisibility | hom::kPrerequisiteInventory);
  FakeMinigame maze("maze", &trace_, &room_);
  hom::HOMMinigameManager::Instance().GetEvent(hom::HOMMinigameManager::kStarted).Notify(&maze, nullptr);
  EXPECT_EQ(watch->minigame, &maze);

  ShowPlank(true);
  watcher_.Dispatch();
  EXPECT_EQ(trace_.lines, (std::vector<std::string>{"init ui maze", "changed bridge cellar"}));
  trace_.lines.clear();
  // No change, no news; a change that flips nothing, none either.
  watcher_.Dispatch();
  hom::HOMItemRegistry::Instance().OnStateChanged.Notify(plank_);
  watcher_.Dispatch();
  EXPECT_TRUE(trace_.lines.empty());

  // The mini-game finished: the room alone is told; a destroyed item is no longer watched.
  hom::HOMMinigameManager::Instance().GetEvent(hom::HOMMinigameManager::kFinished).Notify(&maze, nullptr);
  EXPECT_EQ(watch->minigame, nullptr);
  inventory_->Add("key", hom::HOMInventory::Arrival::kArrived, 1);
  watcher_.Dispatch();
  EXPECT_EQ(trace_.lines, std::vector<std::string>{"changed door"});
  hom::HOMItemRegistry::Instance().OnRemoved.Notify(bridge);
  EXPECT_EQ(watch->items.size(), 2u);
}

// A watched item its room deletes, and a watched room deleted whole, are forgotten at the next
// dispatch: only the living are checked and told about.
TEST_F(HOMPrerequisiteWatcherTest, DeletedItemsAndRoomsAreForgottenAtTheNextDispatch) {
  HOMItem* bridge = Place("bridge");
  Place("cellar");
  Load();
  auto other = std::make_unique<ListeningRoom>();
  other->trace = &trace_;
  auto bridgeThere = std::make_unique<FakeItem>(other.get());
  bridgeThere->Init("bridge", "", 10, 10, 40, 40, 1, "");
  other->AddItem(std::move(bridgeThere));
  hom::HOMRoomManager::Instance().GetLoadedEvent().Notify(other.get());
  ASSERT_NE(watcher_.FindWatch(other.get()), nullptr);

  ASSERT_TRUE(room_.RemoveItem(bridge));
  other.reset();
  ShowPlank(true);
  watcher_.Dispatch();
  EXPECT_EQ(trace_.lines, std::vector<std::string>{"changed cellar"});
  const hom::HOMPrerequisiteWatch* watch = watcher_.FindWatch(&room_);
  ASSERT_NE(watch, nullptr);
  ASSERT_EQ(watch->items.size(), 1u);
  EXPECT_EQ(watch->items.front().item->GetName(), "cellar");
}

TEST_F(HOMPrerequisiteWatcherTest, ARoomWhoseItemsHaveNoPrerequisitesIsNotWatched) {
  Place("lamp");
  Load();
  EXPECT_EQ(watcher_.FindWatch(&room_), nullptr);
}

TEST_F(HOMPrerequisiteWatcherTest, AnInventoryDeletedWhileAttachedIsLeftAloneOnDetach) {
  // A profile's reset deletes the inventory the watcher subscribed to while the state is on.
  inventory_.reset();
  watcher_.Detach(State(1));
  EXPECT_EQ(watcher_.GetState(), nullptr);
  // It subscribes to the inventory current at the next attach.
  inventory_ = std::make_unique<FakeInventory>();
  watcher_.Attach(State(1));
  EXPECT_EQ(watcher_.GetState(), State(1));
}

}  // namespace

// The find-list game's list building: the uniqueness pass, the fixed things and the count left
// for the difficulty pick, random externals, group entries and the list's data faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "hom/data/difficulty_data.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "hom/scenes/hom_minigame_ho.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"

namespace {

using NameBag = std::multiset<std::string>;

// The game with the build's hooks and its level set by the test.
class ListProbe : public hom::HOMMinigameHO {
 public:
  using HOMMinigameHO::HOMMinigameHO;
  int GetVariant() const override { return variant; }
  bool SupportsGroups() const override { return groups; }
  bool SupportsExternals() const override { return externals; }
  bool UsesRewardItem() const override { return reward; }
  bool IsEntryExcluded(const hom::ItemListEntry& entry) const override { return excluded.count(entry.Item) > 0; }
  bool SkipsUniqueSet(const std::vector<const hom::ItemListEntry*>&) const override { return skipsUniqueSets; }
  void AdjustFindCandidates(hom::HOFindCandidates& lists) override {
    if (adjust) adjust(lists);
  }

  int variant = 0;
  bool groups = true;
  bool externals = true;
  bool reward = true;
  bool skipsUniqueSets = false;
  std::set<std::string> excluded;
  std::function<void(hom::HOFindCandidates&)> adjust;
};

// System options with the strict validation switch on.
class StrictOptions : public hom::HOMSysOpt {
 public:
  bool ValidatesFindItemsStrictly() override { return true; }
};

// Scene items of the room (when inRoom), with the item-table records of the same name: "Group"
// and "Difficulty" as given, shown and active. Besides them the room holds "lamp" (with "OnUse",
// medium), "ghost" (a record that never shows, medium) and "pebble" (no record).
struct RoomItemSpec {
  const char* name;
  const char* group;
  int difficulty;
  bool inRoom;
  const char* onUse;
};
constexpr RoomItemSpec kListItems[] = {
    {"cup", "", 0, true, ""},        {"coin", "", 0, true, ""},           {"bell", "", 1, true, ""},
    {"comb", "", 2, true, ""},       {"key", "keys", 0, true, ""},        {"old_key", "keys", 0, true, ""},
    {"rusty_key", "keys", 0, true, "BELL[rusty]"},                        {"shell", "shells", 0, true, ""},
    {"pearl", "shells", 0, true, ""}, {"crown", "", 0, true, ""},         {"ring", "", 0, false, ""},
    {"brooch", "", 0, false, ""},    {"medal", "", 0, false, ""},         {"pin", "", 0, false, ""},
    {"gem", "gems", 0, false, ""},
};

constexpr const char* kGroupTable = R"({
  { Name = "keys" }, { Name = "shells" }, { Name = "gems" },
})";

// Level 0 draws easy items only, level 2 hard ones.
constexpr const char* kDifficultyTable = R"({
  { Difficulty = "easy", easy = 1, medium = 0, hard = 0 },
  { Difficulty = "hard", easy = 0, medium = 0, hard = 1 },
})";

constexpr const char* kItemLists = R"({
  { Name = "uniques", Item = "cup" },
  { Name = "uniques", Item = "coin", Params = "unique['A']" },
  { Name = "uniques", Item = "key", Params = "unique['B']" },
  { Name = "uniques", Item = "bell", Params = "unique['a']" },
  { Name = "uniques", Item = "comb", Params = "unique['A']" },
  { Name = "uniques", Item = "crown" },
  { Name = "uniques", Item = "old_key", Params = "unique['B']" },
  { Name = "uniques", Item = "shell", Params = "unique['C']" },

  { Name = "mixed", Item = "cup" },
  { Name = "mixed", Item = "bell" },
  { Name = "mixed", Item = "comb" },
  { Name = "mixed", Item = "coin", IsStatic = true },
  { Name = "mixed", Item = "ring", IsExternal = true },
  { Name = "mixed", Item = "gems", IsExternal = true, IsGroup = true, GroupC = 2 },
  { Name = "mixed", Item = "keys", IsGroup = true },

  { Name = "randomext", Item = "ring", IsExternal = true },
  { Name = "randomext", Item = "brooch", IsExternal = true },
  { Name = "randomext", Item = "medal", IsExternal = true },
  { Name = "randomext", Item = "pin", IsExternal = true, IsStatic = true },

  { Name = "plain", Item = "cup" },
  { Name = "plain", Item = "coin" },
  { Name = "plain", Item = "bell" },
  { Name = "plain", Item = "comb" },
  { Name = "plain", Item = "pebble" },
  { Name = "plain", Item = "lamp" },
  { Name = "plain", Item = "ghost" },

  { Name = "hidden_keys", Item = "keys", IsGroup = true, HideIfUnused = true, GroupC = 2 },
  { Name = "static_keys", Item = "keys", IsGroup = true, HideIfUnused = true, IsStatic = true, GroupC = -1 },
  { Name = "named_group", Item = "shells", IsGroup = true },

  { Name = "broken", Item = "nothing_here" },
  { Name = "broken", Item = "no_group", IsGroup = true },
  { Name = "broken", Item = "no_record", IsExternal = true },
  { Name = "broken", Item = "no_group", IsExternal = true, IsGroup = true, GroupC = 2 },
  { Name = "broken", Item = "gems", IsExternal = true, IsGroup = true },
  { Name = "broken", Item = "gems", IsExternal = true, IsGroup = true, GroupC = -4 },
  { Name = "broken", Item = "keys", IsGroup = true, HideIfUnused = true, GroupC = -7 },
})";

class FindListBuildTest : public ::testing::Test {
 protected:
  FindListBuildTest() {
    std::string items = "{";
    for (const RoomItemSpec& row : kListItems) {
      items += std::string("{ Name = '") + row.name + "', Group = '" + row.group + "', OnUse = '" + row.onUse +
               "', Difficulty = " + std::to_string(row.difficulty) + ", IsVisible = true, IsActive = true },";
    }
    items += "{ Name = 'lamp', OnUse = 'BELL[lamp]', Difficulty = 1, IsVisible = true, IsActive = true },";
    items += "{ Name = 'ghost', Difficulty = 1 } }";
    items_ = data_.Read<hom::ItemData>(items);
    groups_ = data_.Read<hom::GroupData>(kGroupTable);
    lists_ = data_.Read<hom::ItemListData>(kItemLists);
    data_.Write(hom::DifficultyData::kFile, std::string("Difficulty = ") + kDifficultyTable);
    difficulty_ = std::make_unique<hom::DifficultyData>();
    hom::HOMItem::UseItemTable(items_.get());
    hom::RoomTables::UseGroups(groups_.get());
    hom::RoomTables::UseItemLists(lists_.get());
    hom::RoomTables::UseDifficulty(difficulty_.get());
    for (const RoomItemSpec& row : kListItems) {
      if (row.inRoom) AddItem(row.name);
    }
    AddItem("lamp");
    AddItem("ghost");
    AddItem("pebble");
    CRandSeed(11);
    Random::Instance().Seed(11);
  }
  ~FindListBuildTest() override {
    game_.reset();
    hom::HOMItem::UseItemTable(nullptr);
    hom::RoomTables::Reset();
  }

  void AddItem(const std::string& name) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, std::string(), 0, 0, 10, 10, 0, std::string());
    item->UseRecord(items_->Find(name));
    room_.AddItem(std::move(item));
  }
  hom::HOMItem* Item(const std::string& name) { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }

  // A new record over the list, with "ItemC" and more as the test sets them.
  hom::MinigameInfo& Record(const std::string& list, int itemCount) {
    record_ = hom::MinigameInfo();
    record_.Name = "find";
    record_.ItemList = list;
    record_.ItemC = itemCount;
    return record_;
  }
  // A game not set up yet, for the test to set its hooks.
  ListProbe& Made() {
    game_ = std::make_unique<ListProbe>(&room_);
    return *game_;
  }
  // The game set up over the record: without a save it builds its list.
  ListProbe& Built() {
    if (!game_) Made();
    game_->Setup(&record_);
    return *game_;
  }

  // The data names of the item entries, externals marked "ext:".
  NameBag ItemEntries() const {
    NameBag names;
    for (const auto& entry : game_->GetItemEntries()) {
      names.insert((entry->item.Get() ? "" : "ext:") + (entry->info ? entry->info->Name : std::string("?")));
    }
    return names;
  }
  // "group required/total" of each group entry.
  NameBag GroupEntries() const {
    NameBag groups;
    for (const auto& group : game_->GetGroupEntries()) {
      groups.insert(group->group->name + " " + std::to_string(group->required) + "/" + std::to_string(group->total));
    }
    return groups;
  }
  std::vector<std::string> PlayList() const {
    std::vector<std::string> names;
    for (const hom::ItemListEntry* entry : game_->GetPlayList()) names.push_back(entry->Item);
    return names;
  }
  static size_t CountIn(const NameBag& names, const std::set<std::string>& of) {
    return static_cast<size_t>(
        std::count_if(names.begin(), names.end(), [&of](const std::string& name) { return of.count(name) > 0; }));
  }

  LogCapture log_;
  RecordingItemStore store_;
  DataFolder data_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::GroupData> groups_;
  std::unique_ptr<hom::ItemListData> lists_;
  std::unique_ptr<hom::DifficultyData> difficulty_;
  hom::HOMRoom room_;
  hom::MinigameInfo record_;
  std::unique_ptr<ListProbe> game_;
};

// ---- uniqueness ----

TEST_F(FindListBuildTest, EntriesWithoutUniqueComeFirstThenOneOfEachUniqueSetInOrderOfFirstAppearance) {
  Record("uniques", 0);
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    CRandSeed(seed);
    game_.reset();
    Built();
    const std::vector<std::string> play = PlayList();
    ASSERT_EQ(play.size(), 5u);
    EXPECT_EQ(play[0], "cup");
    EXPECT_EQ(play[1], "crown");
    // "A" and "a" are one set; it appeared before "B".
    EXPECT_TRUE(std::set<std::string>({"coin", "bell", "comb"}).count(play[2])) << play[2];
    EXPECT_TRUE(std::set<std::string>({"key", "old_key"}).count(play[3])) << play[3];
    // A set of one adds that one.
    EXPECT_EQ(play[4], "shell");
  }
}

TEST_F(FindListBuildTest, EachMemberOfAUniqueSetCanBeDrawn) {
  Record("uniques", 0);
  std::set<std::string> drawn;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    CRandSeed(seed);
    game_.reset();
    Built();
    drawn.insert(PlayList()[2]);
  }
  EXPECT_EQ(drawn, (std::set<std::string>{"coin", "bell", "comb"}));
}

// ---- the count left for the pick ----

TEST_F(FindListBuildTest, FixedThingsTakeTheirPlacesOfItemCAndTheRestIsDrawn) {
  Record("mixed", 6).RewardItem = "crown";
  Built();
  // 6 - reward - static - external - external group of 2: one drawn.
  const NameBag items = ItemEntries();
  EXPECT_EQ(items.size(), 4u);
  EXPECT_EQ(CountIn(items, {"coin", "crown", "ext:ring"}), 3u);
  EXPECT_EQ(CountIn(items, {"cup", "bell", "comb"}), 1u);
  // The group shares what "ItemC" leaves after the item entries: 6 - 4 of its three keys.
  EXPECT_EQ(GroupEntries(), (NameBag{"gems 2/2", "keys 2/3"}));
  EXPECT_EQ(game_->GetListCounts().externalCount, 1);
  EXPECT_EQ(game_->GetListCounts().groupsAnnounced, 2);
  EXPECT_EQ(game_->GetListCounts().groupSlots, 2);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "more items to find"), 0);
}

TEST_F(FindListBuildTest, ItemCOfZeroDrawsNothingAndGivesGroupsNoPlaceButKeepsTheFixedThings) {
  Record("mixed", 0).RewardItem = "crown";
  Built();
  EXPECT_EQ(ItemEntries(), (NameBag{"coin", "crown", "ext:ring"}));
  EXPECT_EQ(GroupEntries(), (NameBag{"gems 2/2"}));
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning: minigame find has more items to find than specified ItemC!"), 1);

  // Plain items only: nothing drawn, nothing logged, a game solved at once.
  log_.Clear();
  Record("plain", 0);
  game_.reset();
  Built();
  EXPECT_TRUE(ItemEntries().empty());
  EXPECT_EQ(log_.Count(MSG_BADDATA, "more items to find"), 0);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning: No valid items or groups found for minigame find !!!"), 1);
  EXPECT_TRUE(game_->IsRoundSolved());
}

TEST_F(FindListBuildTest, TheBuildsHooksExcludeEntriesDropTheRewardAndAdjustTheLists) {
  Record("mixed", 6).RewardItem = "crown";
  ListProbe& game = Made();
  game.excluded = {"coin"};
  game.reward = false;
  game.adjust = [](hom::HOFindCandidates& lists) {
    EXPECT_EQ(lists.remaining, 3);
    EXPECT_EQ(lists.candidates.size(), 3u);
    EXPECT_TRUE(lists.staticItems.empty());
    EXPECT_EQ(lists.reward, nullptr);
    ASSERT_EQ(lists.externals.size(), 1u);
    lists.externals.clear();
    lists.remaining = 1;
  };
  Built();
  const NameBag items = ItemEntries();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(CountIn(items, {"cup", "bell", "comb"}), 1u);
}

// ---- random externals ----

TEST_F(FindListBuildTest, RandomExternalUsesBetweenOneAndAllOfThePoolWithoutRepeatsAndEveryStaticOne) {
  Record("randomext", 10).Parameters.Parse("RandomExternal", true);
  std::set<size_t> counts;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    Random::Instance().Seed(seed);
    game_.reset();
    Built();
    const NameBag items = ItemEntries();
    EXPECT_EQ(items.count("ext:pin"), 1u);
    const size_t drawn = CountIn(items, {"ext:ring", "ext:brooch", "ext:medal"});
    EXPECT_GE(drawn, 1u);
    EXPECT_EQ(items.size(), drawn + 1);
    for (const std::string& name : items) EXPECT_EQ(items.count(name), 1u) << name;
    counts.insert(drawn);
  }
  EXPECT_EQ(counts, (std::set<size_t>{1, 2, 3}));
}

TEST_F(FindListBuildTest, WithoutRandomExternalEveryExternalIsUsed) {
  Record("randomext", 10);
  Built();
  EXPECT_EQ(ItemEntries(), (NameBag{"ext:ring", "ext:brooch", "ext:medal", "ext:pin"}));
  EXPECT_EQ(game_->GetListCounts().externalCount, 4);
}

// ---- the difficulty pick ----

TEST_F(FindListBuildTest, ThePickFollowsTheLevelAndNeverTakesItemsWithoutRecordOrRefused) {
  const struct {
    int variant;
    int itemCount;
    NameBag expected;
  } cases[] = {
      // Easy: the easy items only, while there are enough.
      {0, 2, {"cup", "coin"}},
      // Hard, and a variant above the table's levels counting as hard.
      {2, 1, {"comb"}},
      {7, 1, {"comb"}},
      // Everything wanted: every valid candidate; the lamp passes without strict validation.
      {0, 20, {"cup", "coin", "bell", "comb", "lamp", "ghost"}},
  };
  Record("plain", 0);
  for (const auto& c : cases) {
    record_.ItemC = c.itemCount;
    game_.reset();
    Made().variant = c.variant;
    Built();
    EXPECT_EQ(ItemEntries(), c.expected) << c.variant << " " << c.itemCount;
  }
}

TEST_F(FindListBuildTest, StrictValidationRefusesItemsThatCannotShowAndItemsWithOnUse) {
  StrictOptions options;
  Record("plain", 20);
  Built();
  EXPECT_EQ(ItemEntries(), (NameBag{"cup", "coin", "bell", "comb"}));
  EXPECT_EQ(log_.Count(MSG_WARNING, "Item lamp has OnUse script and will be ignored!!!"), 1);
  EXPECT_EQ(log_.Count(MSG_WARNING,
                       "Item ghost is not visible and won't become visible via keyword, and will be ignored!!!"),
            1);
  // A record-less item is left out by the pick before it is validated.
  EXPECT_EQ(log_.Count(MSG_WARNING, "pebble"), 0);
  EXPECT_FALSE(game_->IsValidFindItem(Item("pebble")));
  EXPECT_EQ(log_.Count(MSG_WARNING, "Item pebble does not have data and will be ignored!!!"), 1);
}

// ---- entries from the chosen items ----

TEST_F(FindListBuildTest, ChosenItemsBecomeEntriesOnceAndMembersOfOneGroupOneGroupEntry) {
  Record("plain", 0);
  ListProbe& game = Built();
  const std::vector<hom::HOMItem*> chosen = {Item("cup"),   Item("key"),  Item("cup"),
                                             Item("shell"), Item("old_key"), Item("pebble")};
  game.SelectFindItems(chosen);
  // Without groups announced every item is an item entry.
  EXPECT_EQ(ItemEntries(), (NameBag{"cup", "key", "shell", "old_key"}));
  EXPECT_EQ(log_.Count(MSG_BADDATA, "More than one cup found in find ItemList! Redundant items will be ignored."), 1);
  // An item without a record could never be clicked: no entry.
  EXPECT_EQ(log_.Count(MSG_WARNING, "Item pebble does not have data and will be ignored!!!"), 1);

  hom::HOFindListCounts counts;
  counts.groupsAnnounced = 1;
  game.SetListCounts(counts);
  game.SelectFindItems(chosen);
  EXPECT_EQ(ItemEntries(), (NameBag{"cup", "shell"}));
  EXPECT_EQ(GroupEntries(), NameBag{"keys 2/2"});
  ASSERT_EQ(game.GetGroupEntries().size(), 1u);
  EXPECT_EQ(game.GetGroupEntries()[0]->items[0].Get(), Item("key"));
  EXPECT_EQ(game.GetGroupEntries()[0]->items[1].Get(), Item("old_key"));

  // A single member becomes a group entry when the item list names its group.
  Record("named_group", 0);
  game_.reset();
  Built();
  game_->SetListCounts(counts);
  game_->SelectFindItems(chosen);
  EXPECT_EQ(ItemEntries(), NameBag{"cup"});
  EXPECT_EQ(GroupEntries(), (NameBag{"keys 2/2", "shells 1/1"}));
}

TEST_F(FindListBuildTest, GroupCandidatesShareWhatItemCLeavesAndExternalGroupsCountTheirVisibleMembers) {
  const hom::ItemListEntry keys = [] {
    hom::ItemListEntry entry;
    entry.Item = "keys";
    entry.IsGroup = true;
    return entry;
  }();
  hom::ItemListEntry shells = keys;
  shells.Item = "shells";
  hom::ItemListEntry missing = keys;
  missing.Item = "no_group";
  const struct {
    int itemCount;
    NameBag expected;
  } cases[] = {
      {0, {}},
      {2, {"keys 2/3"}},
      {3, {"keys 3/3"}},
      {4, {"keys 3/3", "shells 1/2"}},
      {9, {"keys 3/3", "shells 2/2"}},
  };
  Record("plain", 0);
  for (const auto& c : cases) {
    record_.ItemC = c.itemCount;
    game_.reset();
    Built().SelectFindItems({});
    game_->AddGroupCandidates({&missing, &keys, &shells});
    EXPECT_EQ(GroupEntries(), c.expected) << c.itemCount;
  }
  // The item entries take their places first.
  record_.ItemC = 4;
  game_->SelectFindItems({Item("cup"), Item("coin")});
  game_->AddGroupCandidates({&keys, &shells});
  EXPECT_EQ(GroupEntries(), NameBag{"keys 2/3"});

  hom::ItemListEntry gems = keys;
  gems.Item = "gems";
  gems.GroupC = 2;
  shells.GroupC = 1;
  missing.GroupC = 3;
  game_->SelectFindItems({});
  game_->AddExternalGroups({&gems, &shells, &missing});
  EXPECT_EQ(GroupEntries(), (NameBag{"gems 2/2", "shells 1/2"}));
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning: Group no_group does not exist!!!"), 1);
}

TEST_F(FindListBuildTest, HideIfUnusedGroupsCollectTheirMembersOneByOne) {
  // Two of the three keys, drawn as candidates; the build merges them into one group entry.
  Record("hidden_keys", 2);
  Built();
  EXPECT_TRUE(ItemEntries().empty());
  EXPECT_EQ(GroupEntries(), NameBag{"keys 2/2"});
  EXPECT_EQ(game_->GetListCounts().groupsAnnounced, 1);
  EXPECT_EQ(game_->GetListCounts().groupSlots, 0);

  // Static, "GroupC" below 1: every member that passes the validation.
  Record("static_keys", 0);
  game_.reset();
  Built();
  EXPECT_EQ(GroupEntries(), NameBag{"keys 3/3"});
  StrictOptions options;
  game_.reset();
  Built();
  EXPECT_EQ(GroupEntries(), NameBag{"keys 2/2"});
  EXPECT_EQ(log_.Count(MSG_WARNING, "Item rusty_key has OnUse script and will be ignored!!!"), 1);
}

// ---- faults of the data ----

TEST_F(FindListBuildTest, AListNamingWhatTheRoomAndTablesLackBuildsFromTheRest) {
  Record("broken", 6);
  Built();
  // The three keys of the "HideIfUnused" group with a negative "GroupC" are all candidates.
  EXPECT_EQ(GroupEntries(), NameBag{"keys 3/3"});
  EXPECT_TRUE(ItemEntries().empty());
  EXPECT_EQ(game_->GetListCounts().externalCount, 0);
  for (const char* line : {"Warning: Must specify GroupC for external group gems !!!",
                           "Warning: Group no_group does not exist!!!"}) {
    EXPECT_GE(log_.Count(MSG_BADDATA, line), 1) << line;
  }
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning: Must specify GroupC for external group gems !!!"), 2);
}

TEST_F(FindListBuildTest, AGameWithoutGroupsOrExternalsIgnoresThoseEntries) {
  Record("mixed", 4);
  ListProbe& game = Made();
  game.groups = false;
  game.externals = false;
  Built();
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Minigame 'find' does not support externals, ignoring item 'ring' !!"), 1);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Minigame 'find' does not support externals, ignoring item 'gems' !!"), 1);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Minigame 'find' does not support groups, ignoring item 'keys' !!"), 1);
  EXPECT_TRUE(game.GetGroupEntries().empty());
  // 4 - the static coin: all three candidates.
  EXPECT_EQ(ItemEntries(), (NameBag{"coin", "cup", "bell", "comb"}));
}

TEST_F(FindListBuildTest, AnEmptyPlayListDrawsItemCOfAllTheRoomsItems) {
  Record("uniques", 2);
  ListProbe& game = Made();
  game.skipsUniqueSets = true;
  game.excluded = {"cup", "crown"};
  Built();
  // The entries without "unique" are not excluded from the play list, only from the build.
  EXPECT_EQ(PlayList(), (std::vector<std::string>{"cup", "crown"}));
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning: No list"), 0);

  game_.reset();
  lists_ = data_.Read<hom::ItemListData>(R"({ { Name = "only_unique", Item = "cup", Params = "unique['A']" } })");
  hom::RoomTables::UseItemLists(lists_.get());
  Record("only_unique", 2);
  Made().skipsUniqueSets = true;
  Built();
  EXPECT_TRUE(PlayList().empty());
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning: No list only_unique found for minigame find !!!"), 1);
  // Level 0 draws easy items of the whole room.
  const NameBag items = ItemEntries();
  EXPECT_EQ(items.size(), 2u);
  EXPECT_EQ(CountIn(items, {"cup", "coin", "key", "old_key", "rusty_key", "shell", "pearl", "crown"}), 2u);
}

TEST_F(FindListBuildTest, AMissingItemListBuildsNothingAndANegativeItemCDrawsNothing) {
  Record("nowhere", 5);
  Built();
  EXPECT_TRUE(ItemEntries().empty());
  EXPECT_TRUE(game_->GetPlayList().empty());
  EXPECT_TRUE(game_->IsRoundSolved());

  Record("plain", -3);
  game_.reset();
  Built();
  EXPECT_TRUE(ItemEntries().empty());
  EXPECT_TRUE(game_->IsRoundSolved());
}

}  // namespace

// The extended-group find-list game: its list read as groups only, with the item list's faults,
// and the highlight of groups that cannot be completed from what is on screen.
#include "hom/scenes/hom_minigame_ho_extgroups.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/vec.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"

namespace {

using hom::HOMMinigameHOExtGroups;
using ExtGroupColours = std::vector<int32_t>;

constexpr const char* kExtGroupRecords = R"({
  { Name = "desk", Type = "ho_extgroups", ItemList = "desk_list", ItemC = 7 },
  { Name = "desk_exact", Type = "ho_extgroups", ItemList = "desk_list", ItemC = 5 },
  { Name = "desk_multi", Type = "ho_extgroups", ItemList = "desk_list", ItemC = 5, Parameters = "Multigroup" },
  { Name = "hunt", Type = "ho_extgroups", ItemList = "hunt_list", ItemC = 4 },
})";

constexpr const char* kExtGroupLists = R"({
  { Name = "desk_list", Item = "cup" },
  { Name = "desk_list", Item = "keys", IsGroup = true, GroupC = 4 },
  { Name = "desk_list", Item = "lost", IsGroup = true, GroupC = 2 },
  { Name = "desk_list", Item = "shells", IsGroup = true },
  { Name = "desk_list", Item = "coins", IsGroup = true, GroupC = 1, HideIfUnused = true },
  { Name = "hunt_list", Item = "keys", IsGroup = true, GroupC = 3 },
  { Name = "hunt_list", Item = "coins", IsGroup = true, GroupC = 1 },
})";

constexpr const char* kExtGroupTable = R"({
  { Name = "keys", Singular = "one key", Zero = "no keys" },
  { Name = "coins", Singular = "one coin", Zero = "no coins" },
  { Name = "shells" },
})";

// System options whose switch judges the groups in an open close-up; a found item hides at once.
class ExtGroupOptions : public hom::HOMSysOpt {
 public:
  bool HighlightsUnreachableEntries() override { return highlightsUnreachable; }
  std::string GetDefaultItemTransition() override { return std::string(); }
  bool ShowsDebugMenus() override { return false; }
  bool highlightsUnreachable = true;
};

// The game of a close-up, as a slave plays it there.
class CloseUpSlaveProbe : public hom::HOMMinigameHO {
 public:
  using HOMMinigameHO::HOMMinigameHO;
  bool IsSlaveGame() const override { return true; }
};

// The game highlighting only the groups with no member on screen.
class EmptyGroupsGame : public HOMMinigameHOExtGroups {
 public:
  using HOMMinigameHOExtGroups::HOMMinigameHOExtGroups;
  bool HighlightsOnlyEmptyGroups() const override { return true; }
};

// A list UI keeping the entries it was given.
class ExtGroupListUI : public hom::HOMMinigameUIBase {
 public:
  explicit ExtGroupListUI(hom::HOMRoom* room) : HOMMinigameUIBase(room, nullptr) {}
  bool LoadPanel() override { return true; }
  void Setup() override {}
  bool HasFindList() const override { return true; }
  void SetEntries(std::vector<hom::HOMMinigameListEntry>* entries, int count, bool) override {
    colours.clear();
    for (int i = 0; i < count; ++i) colours.push_back((*entries)[static_cast<size_t>(i)].colour);
  }
  ExtGroupColours colours;
};

int32_t ExtGroupHighlight() { return static_cast<int32_t>(MakeColorARGB(0.75f, 0.75f, 0.0f, 1.0f)); }

// A desk holding two keys (one never shows), four coins (one also a charm), and a cup; a drawer
// opened from it holding two more keys.
class ExtGroupsGameTest : public ::testing::Test {
 protected:
  ExtGroupsGameTest() {
    records_ = data_.Read<hom::MinigameData>(kExtGroupRecords);
    lists_ = data_.Read<hom::ItemListData>(kExtGroupLists);
    groups_ = data_.Read<hom::GroupData>(kExtGroupTable);
    hom::RoomTables::UseItemLists(lists_.get());
    hom::RoomTables::UseGroups(groups_.get());
    Record("key", {"keys"}, true);
    Record("hidden_key", {"keys"}, false);
    Record("coin", {"coins"}, true);
    Record("lucky_coin", {"charms", "coins"}, true);
    Record("cup", {}, true);
    for (const char* name : {"key", "hidden_key", "cup", "lucky_coin"}) AddItem(desk_, name, name);
    for (const char* name : {"coin_1", "coin_2", "coin_3"}) AddItem(desk_, name, "coin");
    for (const char* name : {"key_2", "key_3"}) AddItem(drawer_, name, "key");
  }
  ~ExtGroupsGameTest() override {
    hom::HOMMinigameManager::Instance().Reset();
    hom::RoomTables::Reset();
  }

  void Record(const std::string& name, std::vector<std::string> groups, bool visible) {
    auto info = std::make_unique<hom::ItemInfo>();
    info->Name = name;
    info->Groups = std::move(groups);
    info->IsVisible = visible;
    info->IsActive = true;
    infos_.push_back(std::move(info));
  }
  const hom::ItemInfo* Info(const std::string& name) const {
    for (const auto& info : infos_) {
      if (info->Name == name) return info.get();
    }
    return nullptr;
  }
  void AddItem(hom::HOMRoom& room, const std::string& name, const std::string& record) {
    auto item = std::make_unique<FakeItem>(&room);
    item->Init(name, std::string(), 0, 0, 10, 10, 0, std::string());
    item->UseRecord(Info(record));
    room.AddItem(std::move(item));
  }
  template <typename Game = HOMMinigameHOExtGroups>
  std::unique_ptr<Game> Desk(const char* record) {
    auto game = std::make_unique<Game>(&desk_);
    game->Setup(records_->Find(record));
    return game;
  }
  // The group entries as "name found/required of total".
  static std::vector<std::string> Groups(const hom::HOMMinigameHO& game) {
    std::vector<std::string> shown;
    for (const auto& group : game.GetGroupEntries()) {
      shown.push_back(group->group->name + " " + std::to_string(group->found) + "/" + std::to_string(group->required) +
                      " of " + std::to_string(group->total));
    }
    return shown;
  }

  LogCapture log_;
  RecordingItemStore store_;
  DataFolder data_;
  std::unique_ptr<hom::MinigameData> records_;
  std::unique_ptr<hom::ItemListData> lists_;
  std::unique_ptr<hom::GroupData> groups_;
  std::vector<std::unique_ptr<hom::ItemInfo>> infos_;
  hom::HOMRoom desk_;
  hom::HOMRoom drawer_;
};

TEST_F(ExtGroupsGameTest, TheFactoryBuildsTheGameForHoExtGroupsAsAFindListGame) {
  hom::HOMMinigameFactory& factory = hom::HOMMinigameFactory::Instance();
  hom::RegisterExtGroupsFindListGame(factory);
  std::unique_ptr<hom::HOMMinigameBase> game = factory.Create("HO_ExtGroups", records_->Find("desk"), &desk_, nullptr);
  ASSERT_NE(dynamic_cast<HOMMinigameHOExtGroups*>(game.get()), nullptr);
  EXPECT_EQ(game->GetTag(), 1);
  EXPECT_FALSE(static_cast<HOMMinigameHOExtGroups*>(game.get())->HighlightsOnlyEmptyGroups());
  game.reset();
  factory.Reset();
}

// The whole list is read: faulty entries are logged and left out, the groups keep their "GroupC"
// even when the room holds fewer members (the rest lies in close-ups).
TEST_F(ExtGroupsGameTest, TheListIsMadeOfTheItemListsUsableGroupsWithTheirFaultsLogged) {
  std::unique_ptr<HOMMinigameHOExtGroups> game = Desk("desk");
  EXPECT_TRUE(game->GetItemEntries().empty());
  EXPECT_EQ(Groups(*game), (std::vector<std::string>{"keys 0/4 of 4", "coins 0/1 of 3"}));
  EXPECT_EQ(log_.Count(MSG_BADDATA,
                       "Warning! Non-group entry cup found in itemlist for ho_extgroups variant!!! Ignoring..."),
            1);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning: group lost does not exist in groups data!!!"), 1);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning: must specify GroupC for group shells !!!"), 1);
  EXPECT_EQ(log_.Count(MSG_COMMENT, "Note: ho_extgroups ignores HideIfUnused for coins and assumes unbound groups."),
            1);
  EXPECT_EQ(log_.Count(MSG_COMMENT, "Note: Minigame desk wants to find 7 items, but its ItemList provides 5 items"), 1);
  const hom::HOFindListCounts& counts = game->GetListCounts();
  EXPECT_EQ((std::vector<int32_t>{counts.extendedGroups, counts.externalCount, counts.groupsAnnounced,
                                  counts.groupSlots}),
            (std::vector<int32_t>{2, 0, 2, 2}));
  // The list plays: a key of the room counts for its group.
  EXPECT_EQ(game->OnItemClicked(desk_.FindItem("key", hom::NeighbourSearch::kThisRoom)), 1);
  EXPECT_EQ(Groups(*game).front(), "keys 1/4 of 4");
  EXPECT_FALSE(game->IsRoundSolved());

  log_.Clear();
  std::unique_ptr<HOMMinigameHOExtGroups> exact = Desk("desk_exact");
  EXPECT_EQ(log_.Count(MSG_COMMENT, "wants to find"), 0);
  // With Multigroup a member counts by any of its groups.
  std::unique_ptr<HOMMinigameHOExtGroups> multi = Desk("desk_multi");
  EXPECT_EQ(Groups(*multi), (std::vector<std::string>{"keys 0/4 of 4", "coins 0/1 of 4"}));
}

// A group is highlighted while fewer of its members show than are still needed, judged in the
// open close-up that runs a slave game when the options ask so, else in the game's room.
TEST_F(ExtGroupsGameTest, GroupsThatCannotBeCompletedFromTheScreenAreHighlighted) {
  ExtGroupOptions options;
  std::unique_ptr<HOMMinigameHOExtGroups> game = Desk("hunt");
  ExtGroupListUI ui(&desk_);
  game->SetUI(&ui);
  const int32_t lit = ExtGroupHighlight();
  game->InitUI();
  // keys: one of three shows; coins: four show for one.
  EXPECT_EQ(ui.colours, (ExtGroupColours{lit, -1}));
  ASSERT_EQ(game->OnItemClicked(desk_.FindItem("key", hom::NeighbourSearch::kThisRoom)), 1);
  EXPECT_EQ(ui.colours, (ExtGroupColours{lit, -1}));

  drawer_.SetParentRoom(&desk_);
  {
    CloseUpSlaveProbe slave(&drawer_);
    game->InitUI();
    // The drawer shows the two keys still needed, and no coin.
    EXPECT_EQ(ui.colours, (ExtGroupColours{-1, lit}));
    options.highlightsUnreachable = false;
    game->InitUI();
    EXPECT_EQ(ui.colours, (ExtGroupColours{lit, -1}));
    options.highlightsUnreachable = true;
    slave.EndRound();
    ASSERT_TRUE(slave.IsStopped());
    game->InitUI();
    // A slave that no longer plays leaves the judging to the game's room.
    EXPECT_EQ(ui.colours, (ExtGroupColours{lit, -1}));
  }
  drawer_.SetParentRoom(nullptr);
  game->SetUI(nullptr);
}

TEST_F(ExtGroupsGameTest, HighlightingOnlyEmptyGroupsWaitsUntilNoMemberShows) {
  ExtGroupOptions options;
  const int32_t lit = ExtGroupHighlight();
  struct Case {
    const char* what;
    bool onlyEmpty;
    ExtGroupColours before;
    ExtGroupColours after;
  };
  const Case cases[] = {
      {"short groups", false, {lit, -1}, {lit, -1}},
      {"empty groups", true, {-1, -1}, {lit, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<HOMMinigameHOExtGroups> game =
        c.onlyEmpty ? std::unique_ptr<HOMMinigameHOExtGroups>(Desk<EmptyGroupsGame>("hunt")) : Desk("hunt");
    ExtGroupListUI ui(&desk_);
    game->SetUI(&ui);
    game->InitUI();
    EXPECT_EQ(ui.colours, c.before);
    ASSERT_EQ(game->OnItemClicked(desk_.FindItem("key", hom::NeighbourSearch::kThisRoom)), 1);
    EXPECT_EQ(ui.colours, c.after);
    game->SetUI(nullptr);
  }
}

// Only the entries of the game's groups change colour; a list entry named after another record,
// or after a group of the table the game does not play, keeps its own.
TEST_F(ExtGroupsGameTest, EntriesThatAreNotTheGamesGroupsKeepTheirColour) {
  ExtGroupOptions options;
  std::unique_ptr<HOMMinigameHOExtGroups> game = Desk("hunt");
  std::vector<hom::HOMMinigameListEntry> entries(4);
  const char* names[] = {"cup", "shells", "KEYS", "coins"};
  for (size_t i = 0; i < entries.size(); ++i) {
    entries[i].name = names[i];
    entries[i].colour = 0x123456;
  }
  game->AdjustUIEntries(entries);
  EXPECT_EQ((ExtGroupColours{entries[0].colour, entries[1].colour, entries[2].colour, entries[3].colour}),
            (ExtGroupColours{0x123456, 0x123456, ExtGroupHighlight(), -1}));

}

}  // namespace

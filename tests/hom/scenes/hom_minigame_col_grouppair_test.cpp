// The group-pairs collection game: its decoys, the groups taken one at a time with their titles
// and wrong pairs, the random group order, the reward pair of the last round, groups that lost
// their entries, the hint, and bad data.
#include "hom/scenes/hom_minigame_col_grouppair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_factory.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/input/mouse_manager.h"

namespace {

using hom::HOMMinigameColGroupPair;

// A holder of the test's game (not owned) on the round the test sets.
class GroupPairHolder : public hom::HOMMinigameHolder {
 public:
  hom::HOMMinigameBase* GetMinigame() const override { return game; }
  hom::HOMMinigameBase* game = nullptr;
};

// A room that journals the items it hints and the messages it shows.
class GroupPairRoom : public hom::HOMRoom {
 public:
  void ShowHintOnItem(hom::HOMItem* item, int) override {
    if (item) hinted.push_back(item->GetName());
  }
  void ShowMessage(const std::string& text, float seconds, int arg) override {
    messages.push_back(text + " " + std::to_string(seconds) + " " + std::to_string(arg));
  }
  std::vector<std::string> hinted;
  std::vector<std::string> messages;
};

// A mini-game UI that shows messages: it journals their titles and the wrong items.
class MessageUI : public hom::HOMMinigameUIBase {
 public:
  explicit MessageUI(hom::HOMRoom* room) : HOMMinigameUIBase(room, nullptr) {}
  bool LoadPanel() override { return true; }
  void Setup() override {}
  bool CanShowMessage() const override { return true; }
  void ShowMessage(const std::string& title, const std::string& text) override { titles.push_back(title + text); }
  void OnItemWrong(hom::HOMItem* item) override { wrong.push_back(item->GetName()); }
  std::vector<std::string> titles;
  std::vector<std::string> wrong;
};

// A 1000 × 1000 room; the layout "grid" of twelve type-0 waypoints; the item list "sets" with the
// groups "fruit" (non-static "apple", "pear") and "tools" (non-static "saw", "hammer", static
// "anvil"), the decoy "rock", the static "lamp" and the non-static "coin" without a group; the
// item records of these, of "gem" and of its halves "gema" and "gemb". The C random source and
// the shared generator are seeded.
class GroupPairTest : public ::testing::Test {
 protected:
  GroupPairTest() {
    CRandSeed(7);
    Random::Instance().Seed(7);
    hom::HOMItemFactory::Instance().Register(hom::HOMItemFactory::kSpriteKind,
                                             [](hom::HOMRoom* room) { return std::make_unique<FakeItem>(room); });
    std::string records = "{";
    for (const char* name : {"apple", "pear", "saw", "hammer", "anvil", "rock", "lamp", "coin", "gem", "gema", "gemb"}) {
      graphics_.AddImage(std::string("items/") + name + ".png", 40, 40);
      ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc(name, std::string("items/") + name + ".png"));
      records += std::string(" { Name = \"") + name + "\", IsVisible = 1 },";
    }
    items_ = data_.Read<hom::ItemData>(records + " }");
    hom::HOMItem::UseItemTable(items_.get());
    UseList(R"({
      { Name = "sets", Item = "apple", CustomData = "fruit" }, { Name = "sets", Item = "pear", CustomData = "Fruit" },
      { Name = "sets", Item = "saw", CustomData = "tools" }, { Name = "sets", Item = "hammer", CustomData = "tools" },
      { Name = "sets", Item = "anvil", CustomData = "tools", IsStatic = true },
      { Name = "sets", Item = "rock", CustomData = "DECOY" },
      { Name = "sets", Item = "lamp", IsStatic = true, CustomData = "" }, { Name = "sets", Item = "coin" } })");
    std::string waypoints = "Waypoints = {";
    for (int i = 0; i < 12; ++i) {
      waypoints += " { UID = " + std::to_string(i + 1) + ", Pos = { " + std::to_string(0.1f + 0.2f * (i % 4)) + ", " +
                   std::to_string(0.2f + 0.3f * (i / 4)) + " } },";
    }
    data_.Write("layouts/grid.lua", waypoints + " }");
    room_.SetPixelSize(1000, 1000);
    record_.Name = "board";
    record_.Layout = "grid";
    record_.ItemList = "sets";
    record_.Rounds = 2;
    input::MouseManager::Instance().MouseMove(0, Vec2(0.999f, 0.999f));
  }
  ~GroupPairTest() override {
    if (game_) game_->EndGame();
    game_.reset();
    hom::HOMItem::UseItemTable(nullptr);
    hom::RoomTables::UseItemLists(nullptr);
    hom::HOMItemFactory::Instance().Reset();
    ui::SpriteSet::Instance().Reset();
  }

  void UseList(const std::string& table) {
    lists_ = data_.Read<hom::ItemListData>(table);
    hom::RoomTables::UseItemLists(lists_.get());
  }

  // The game over the record, held on the round index, set up with the message UI.
  HOMMinigameColGroupPair& Make(const std::string& parameters, int roundIndex = 0) {
    record_.Parameters = num::ParamSet();
    if (!parameters.empty()) record_.Parameters.Parse(parameters, true);
    if (game_) game_->EndGame();
    game_ = std::make_unique<HOMMinigameColGroupPair>(&room_);
    holder_.game = game_.get();
    holder_.SetRoundIndex(roundIndex);
    game_->SetHolder(&holder_);
    game_->SetUI(&ui_);
    game_->Setup(&record_);
    return *game_;
  }
  HOMMinigameColGroupPair& Started(const std::string& parameters, int roundIndex = 0) {
    Make(parameters, roundIndex).StartGame();
    return *game_;
  }

  std::vector<std::string> NamesWithKey(int key) const {
    std::vector<std::string> names;
    for (const auto& entry : game_->GetEntries()) {
      if (entry->key == key) names.push_back(entry->item.Get()->GetName());
    }
    return names;
  }
  // The keys of the pairs whose pieces are named after the entry.
  int KeyOf(const std::string& entryName) const {
    for (const auto& entry : game_->GetEntries()) {
      if (entry->item.Get() && entry->item.Get()->GetName() == entryName + "a") return entry->key;
    }
    return 0;
  }
  hom::HOMItem* ItemWithKey(int key, size_t skip = 0) const {
    for (const auto& entry : game_->GetEntries()) {
      if (entry->key == key && !entry->found && skip-- == 0) return entry->item.Get();
    }
    return nullptr;
  }
  // Clicks both pieces of the pair with that key.
  void ClickPair(int key) {
    hom::HOMItem* first = ItemWithKey(key);
    hom::HOMItem* second = ItemWithKey(key, 1);
    ASSERT_TRUE(first && second) << key;
    ASSERT_EQ(game_->OnItemClicked(first), 1);
    ASSERT_EQ(game_->OnItemClicked(second), 1);
  }
  // The keys of the pairs of the group, in key order.
  std::vector<int> KeysOfGroup(const std::string& group) const {
    for (const HOMMinigameColGroupPair::Group& g : game_->GetGroups()) {
      if (game_->GetGroupNames()[static_cast<size_t>(g.nameIndex)] == group) return g.keys;
    }
    return {};
  }

  ScopedKeywordStore keywords_;
  RecordingGraphics graphics_{1000, 1000};
  LogCapture log_;
  RecordingItemStore store_;
  hom::HOMSysOpt options_;
  DataFolder data_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::ItemListData> lists_;
  GroupPairRoom room_;
  GroupPairHolder holder_;
  MessageUI ui_{&room_};
  hom::MinigameInfo record_;
  std::unique_ptr<HOMMinigameColGroupPair> game_;
};

TEST_F(GroupPairTest, DecoysComeFromMinAndMaxAndRepeatFromASmallPool) {
  record_.ItemC = 4;  // 8 pieces on 12 waypoints: 4 left
  const struct {
    const char* parameters;
    size_t decoys;
  } cases[] = {
      {"MinDecoy[2],MaxDecoy[1]", 0},
      {"MinDecoy[2]", 2},
      {"MinDecoy[3],MaxDecoy[3]", 3},  // the one decoy entry three times
      {"MinDecoy[6]", 4},              // while waypoints last
      {"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameters);
    Started(c.parameters);
    const std::vector<std::string> decoys = NamesWithKey(HOMMinigameColGroupPair::kDecoyKey);
    EXPECT_EQ(decoys.size(), c.decoys);
    EXPECT_TRUE(std::all_of(decoys.begin(), decoys.end(), [](const std::string& name) { return name == "rock"; }));
    if (decoys.empty()) continue;
    hom::HOMItem* decoy = ItemWithKey(HOMMinigameColGroupPair::kDecoyKey);
    uint32_t flags = 0;
    ASSERT_TRUE(game_->GetItemState(decoy, &flags));
    EXPECT_EQ(flags & HOMMinigameColGroupPair::kDecoyState, HOMMinigameColGroupPair::kDecoyState);
    ASSERT_EQ(game_->OnItemClicked(decoy), 1);
    EXPECT_FALSE(game_->IsMatch(game_->GetSelected(), game_->GetEntries().back().get()));
  }
  EXPECT_EQ(game_->GetMaxDecoy(), 0);
}

TEST_F(GroupPairTest, GroupsAreTakenInOrderAndAPairOfTheNextGroupIsWrongUntilTheCurrentOneIsDone) {
  record_.ItemC = 5;  // every grouped entry
  HOMMinigameColGroupPair& game = Started("ShowWrongPairTooltip");
  // Gathered in list order: the lamp and the coin have no group, the rock is a decoy.
  EXPECT_EQ(game.GetGroupNames(), (std::vector<std::string>{"fruit", "tools"}));
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning!!! Item lamp does not have a valid CustomData to use as group!!!"), 1);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning!!! Item coin does not have a valid CustomData to use as group!!!"), 1);
  EXPECT_EQ(KeyOf("anvil"), 1) << "the static pair first";
  EXPECT_EQ(KeyOf("lamp") + KeyOf("coin"), 0) << "entries without a group are never placed";
  ASSERT_EQ(game.GetCurrentGroup(), 0);
  ASSERT_FALSE(ui_.titles.empty());
  EXPECT_EQ(ui_.titles.back(), "COLLECT_fruit");

  const std::vector<int> fruit = KeysOfGroup("fruit");
  const std::vector<int> tools = KeysOfGroup("tools");
  ASSERT_EQ(fruit.size(), 2u);
  ASSERT_EQ(tools.size(), 3u);
  ClickPair(tools[0]);
  EXPECT_EQ(game.GetFoundCount(), 0);
  EXPECT_EQ(room_.messages, (std::vector<std::string>{"board_wrong_pair 4.000000 0"}));
  EXPECT_EQ(ui_.wrong.size(), 1u);

  ClickPair(fruit[0]);
  EXPECT_EQ(ui_.titles.back(), "COLLECT_fruit") << "one fruit pair left";
  ClickPair(fruit[1]);
  EXPECT_EQ(game.GetCurrentGroup(), 1);
  EXPECT_EQ(ui_.titles.back(), "COLLECT_tools");
  for (int key : tools) ClickPair(key);
  EXPECT_EQ(game.GetFoundCount(), 5);
  EXPECT_EQ(game.GetCurrentGroup(), -1);
  EXPECT_TRUE(game.GetGroups().empty()) << "past the last group no pair matches";
  EXPECT_EQ(room_.messages.size(), 1u);
}

TEST_F(GroupPairTest, RandomOrderDropsTheFinishedGroupBeforeChoosingTheNext) {
  record_.ItemC = 5;
  HOMMinigameColGroupPair& game = Started("RandomGroupOrder");
  std::set<std::string> taken;
  for (int guard = 0; guard < 4 && game.GetCurrentGroup() >= 0; ++guard) {
    const std::string name =
        game.GetGroupNames()[static_cast<size_t>(game.GetGroups()[static_cast<size_t>(game.GetCurrentGroup())].nameIndex)];
    EXPECT_TRUE(taken.insert(name).second) << name << " came back";
    for (int key : KeysOfGroup(name)) ClickPair(key);
  }
  EXPECT_EQ(taken.size(), 2u);
  EXPECT_EQ(game.GetCurrentGroup(), -1);
  EXPECT_EQ(game.GetFoundCount(), game.GetNeededCount());
}

TEST_F(GroupPairTest, TheLastRoundPlacesTheRewardPairFirstInItsOwnGroup) {
  record_.ItemC = 2;
  record_.RewardItem = "gem";
  EXPECT_EQ(Make("", 0).GetItemCount(), 4);
  HOMMinigameColGroupPair& game = Started("", 1);
  EXPECT_EQ(game.GetItemCount(), 6);
  EXPECT_EQ(NamesWithKey(1), (std::vector<std::string>{"gema", "gemb"}));
  EXPECT_EQ(KeysOfGroup("reward_item"), std::vector<int>{1});
  EXPECT_EQ(game.GetNeededCount(), 3);

  // Without halves in the item table the reward pair fails; the deal goes on.
  log_.Clear();
  record_.RewardItem = "rock";
  Started("", 1);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Failed to add reward 'rock' item pair!!"), 1);
  EXPECT_GE(game_->GetNeededCount(), 1);

  // Without a reward item a random grouped entry forms the pair.
  record_.RewardItem.clear();
  Started("", 1);
  const std::string first = game_->GetEntries().front()->item.Get()->GetName();
  EXPECT_EQ(game_->GetEntries().front()->key, 1);
  EXPECT_NE(first, "anvila") << "the reward pair comes before the static pairs";
}

TEST_F(GroupPairTest, AGroupWhoseEntriesWereNotPlacedIsRemoved) {
  record_.ItemC = 1;  // only the static anvil pair (tools) is placed
  HOMMinigameColGroupPair& game = Started("");
  ASSERT_EQ(game.GetGroups().size(), 1u);
  EXPECT_EQ(game.GetGroupNames()[static_cast<size_t>(game.GetGroups()[0].nameIndex)], "tools");
  EXPECT_EQ(ui_.titles.back(), "COLLECT_tools");
}

TEST_F(GroupPairTest, TheHintMarksAPairOfTheCurrentGroupThePartnerOfTheSelectionFirst) {
  record_.ItemC = 5;
  HOMMinigameColGroupPair& game = Started("");
  const std::vector<int> fruit = KeysOfGroup("fruit");
  ASSERT_EQ(fruit.size(), 2u);
  ASSERT_EQ(game.OnItemClicked(ItemWithKey(fruit[1], 1)), 1);
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  ASSERT_EQ(room_.hinted.size(), 2u);
  EXPECT_EQ(room_.hinted[0], ItemWithKey(fruit[1], 1)->GetName());
  EXPECT_EQ(room_.hinted[1], ItemWithKey(fruit[1])->GetName());

  // Every pair found: no hint.
  ASSERT_EQ(game.OnItemClicked(ItemWithKey(fruit[1])), 1);
  ClickPair(fruit[0]);
  for (int key : KeysOfGroup("tools")) ClickPair(key);
  room_.hinted.clear();
  EXPECT_EQ(game.ShowHint(nullptr), 0);
  EXPECT_TRUE(room_.hinted.empty());
  EXPECT_TRUE(game.UsesDefaultEndDelay());
}

TEST_F(GroupPairTest, ShortLayoutsAndAMissingRecordAreLogged) {
  data_.Write("layouts/small.lua", "Waypoints = { { UID = 1, Pos = { 0.2, 0.5 } }, { UID = 2, Pos = { 0.4, 0.5 } },"
                                   "  { UID = 3, Pos = { 0.6, 0.5 } } }");
  record_.Layout = "small";
  record_.ItemC = 5;  // the static pair fits, then one waypoint is left
  Started("");
  EXPECT_EQ(log_.Count(MSG_BADDATA, "board has insufficient slots in layout layouts/small.lua"), 1);
  EXPECT_EQ(NamesWithKey(1), (std::vector<std::string>{"anvila", "anvilb"})) << "the pair placed is kept";
  EXPECT_EQ(game_->GetEntries().size(), 2u);

  log_.Clear();
  HOMMinigameColGroupPair bare(&room_);
  EXPECT_EQ(bare.GetItemCount(), 0);
  EXPECT_EQ(log_.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), 1);
  bare.Deal(false);
  EXPECT_TRUE(bare.GetEntries().empty());
}

TEST_F(GroupPairTest, TheFactoryMakesTheGameByItsType) {
  hom::HOMMinigameFactory factory;
  hom::RegisterColGroupPairGame(factory);
  record_.ItemC = 1;
  std::unique_ptr<hom::HOMMinigameBase> made = factory.Create("COL_GroupPair", &record_, &room_, &holder_);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetTypeName(), "col_grouppair");
}

}  // namespace

// The picky-customer scene: one request at a time in list order with "OrderedSet", a group's
// request open until the group is complete, unfound entries kept in the scene, clicks on other
// listed items refused without a penalty, a miss reported with its item, no click taken while a
// found item flies, the count of requests left, the end delay made without a named effect, a
// one-entry list and an empty one.
#include "game/minigames/mf2_minigame_hoguess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "hom/transitions/hom_transition_manager.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame_parts.h"
#include "tests/support/fake_transitions.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"

namespace {

using GuessNames = std::vector<std::string>;

constexpr int kGuessLeftToRoom = 0;
constexpr int kGuessTaken = 1;
constexpr int kGuessRefused = 3;

// The scene noting the items it reports wrong ("none" for a report without one).
class NotedGuess : public MF2MinigameHOGuess {
 public:
  using MF2MinigameHOGuess::MF2MinigameHOGuess;
  void OnItemWrong(hom::HOMItem* item) override {
    wrong.push_back(item ? item->GetName() : "none");
    MF2MinigameHOGuess::OnItemWrong(item);
  }
  GuessNames wrong;
};

// A find list that lists every entry it is given.
class GuessListUI : public hom::HOMMinigameUIBase {
 public:
  explicit GuessListUI(hom::HOMRoom* room) : HOMMinigameUIBase(room, nullptr) {}
  bool LoadPanel() override { return true; }
  void Setup() override {}
  bool HasFindList() const override { return true; }
  bool IsEntryListed(const std::string&) const override { return true; }
};

// The entries "cup" and "coin" and the group "keys" (two members), and "stool" on no list.
constexpr const char* kGuessItems = R"({
  { Name = "cup", IsVisible = true, IsActive = true },
  { Name = "coin", IsVisible = true, IsActive = true },
  { Name = "key_1", Group = "keys", IsVisible = true, IsActive = true },
  { Name = "key_2", Group = "keys", IsVisible = true, IsActive = true },
  { Name = "stool", IsVisible = true, IsActive = true },
})";

constexpr const char* kGuessLists = R"({
  { Name = "orders", Item = "keys", IsGroup = true },
  { Name = "orders", Item = "cup", IsStatic = true },
  { Name = "orders", Item = "coin", IsStatic = true },
  { Name = "single", Item = "coin", IsStatic = true },
  { Name = "nothing", Item = "not_in_the_room", IsStatic = true },
})";

class MF2HOGuessTest : public ::testing::Test {
 protected:
  MF2HOGuessTest() {
    items_ = data_.Read<hom::ItemData>(kGuessItems);
    groups_ = data_.Read<hom::GroupData>("{ { Name = 'keys' } }");
    lists_ = data_.Read<hom::ItemListData>(kGuessLists);
    hom::HOMItem::UseItemTable(items_.get());
    hom::RoomTables::UseGroups(groups_.get());
    hom::RoomTables::UseItemLists(lists_.get());
    for (const char* name : {"cup", "coin", "key_1", "key_2", "stool"}) {
      auto item = std::make_unique<FakeItem>(&room_);
      item->Init(name, std::string(), 0, 0, 10, 10, 0, std::string());
      item->UseRecord(items_->Find(name));
      room_.AddItem(std::move(item));
    }
    CRandSeed(1);
  }
  ~MF2HOGuessTest() override {
    game_.reset();
    hom::HOMItem::UseItemTable(nullptr);
    hom::RoomTables::Reset();
    hom::HOMMinigameManager::Instance().Reset();
  }

  hom::HOMItem* Item(const std::string& name) { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }

  NotedGuess& Start(const std::string& list, const std::string& parameters) {
    record_ = hom::MinigameInfo();
    record_.Name = "customers";
    record_.Type = MF2MinigameHOGuess::kTypeName;
    record_.ItemList = list;
    record_.ItemC = 5;
    record_.Parameters.Parse(parameters, true);
    record_.EndDelayFX.clear();
    game_ = std::make_unique<NotedGuess>(&room_);
    game_->Setup(&record_);
    game_->SetUI(&ui_);
    game_->StartGame();
    return *game_;
  }
  int Click(const std::string& item) { return game_->OnItemClicked(Item(item)); }
  GuessNames Requested() const {
    GuessNames names;
    for (const auto& subset : game_->GetActiveSubsets()) {
      names.push_back(subset->entry ? subset->entry->info->Name : subset->group->group->name);
    }
    return names;
  }

  LogCapture log_;
  RecordingItemStore store_;
  DataFolder data_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::GroupData> groups_;
  std::unique_ptr<hom::ItemListData> lists_;
  hom::HOMRoom room_;
  GuessListUI ui_{&room_};
  hom::MinigameInfo record_;
  std::unique_ptr<NotedGuess> game_;
};

TEST_F(MF2HOGuessTest, OrderedRequestsComeItemsFirstAndOnlyTheOpenOneIsTaken) {
  NotedGuess& game = Start("orders", "OrderedSet[1]");
  EXPECT_EQ(Requested(), GuessNames{"cup"}) << "item entries before groups, in list order";
  EXPECT_EQ(game.GetRemainingCount(), 3);
  // Every unfound entry stays in the scene, requested or not.
  for (const char* name : {"cup", "coin", "key_1", "key_2"}) {
    EXPECT_TRUE(Item(name)->IsVisible()) << name;
    EXPECT_TRUE(game.IsItemToFind(Item(name), hom::SkipDone::kYes) || game.IsInFindGroup(Item(name), hom::SkipDone::kNo))
        << name;
  }
  EXPECT_TRUE(game.IsItemToFind(Item("coin"), hom::SkipDone::kYes)) << "the open request does not narrow the test";

  // A listed thing not asked for: nothing, no penalty.
  EXPECT_EQ(Click("coin"), kGuessRefused);
  EXPECT_TRUE(game.wrong.empty());
  EXPECT_FALSE(game.GetItemEntries()[1]->found);
  // A thing on no entry: a miss naming it.
  EXPECT_EQ(Click("stool"), kGuessLeftToRoom);
  EXPECT_EQ(game.wrong, GuessNames{"stool"});

  EXPECT_EQ(Click("cup"), kGuessTaken);
  EXPECT_EQ(Requested(), GuessNames{"coin"});
  EXPECT_EQ(game.GetRemainingCount(), 2);
  EXPECT_EQ(Click("coin"), kGuessTaken);
  EXPECT_EQ(Requested(), GuessNames{"keys"});
  EXPECT_EQ(game.GetRemainingCount(), 1);
  // A group is served once complete: each of its members is taken while it is asked for.
  EXPECT_EQ(Click("key_1"), kGuessTaken);
  EXPECT_EQ(Requested(), GuessNames{"keys"});
  EXPECT_EQ(game.GetRemainingCount(), 1);
  EXPECT_FALSE(game.IsRoundSolved());
  EXPECT_EQ(Click("key_2"), kGuessTaken);
  EXPECT_EQ(game.GetRemainingCount(), 0);
  EXPECT_TRUE(game.IsRoundSolved());
}

TEST_F(MF2HOGuessTest, NoClickIsTakenWhileAFoundItemStillFlies) {
  ScopedProbeTransitions transitions;
  NotedGuess& game = Start("orders", "OrderedSet[1], FoundTransition['probe[found]']");
  EXPECT_EQ(Click("cup"), kGuessTaken);
  ASSERT_TRUE(hom::HOMItemTransitionManager::Instance().HasActive());
  EXPECT_EQ(Requested(), GuessNames{"coin"}) << "the next customer asks at once";
  EXPECT_EQ(Click("coin"), kGuessRefused) << "but waits for the flight";
  EXPECT_EQ(Click("stool"), kGuessRefused) << "a miss too";
  EXPECT_TRUE(game.wrong.empty());
  EXPECT_FALSE(game.GetItemEntries()[1]->found);
  hom::HOMItemTransitionManager::Instance().Reset();
  EXPECT_EQ(Click("coin"), kGuessTaken);
}

TEST_F(MF2HOGuessTest, AOneEntryListIsOneRequestAndItsEndDelayNeedsNoNamedEffect) {
  PartJournal journal;
  ScopedPresentation presentation(&journal);
  NotedGuess& game = Start("single", "");
  EXPECT_EQ(presentation.names, GuessNames{""}) << "the end delay is prepared at the start, though none is named";
  EXPECT_EQ(Requested(), GuessNames{"coin"});
  EXPECT_EQ(game.GetRemainingCount(), 1);
  EXPECT_EQ(Click("coin"), kGuessTaken);
  EXPECT_EQ(game.GetRemainingCount(), 0);
  EXPECT_TRUE(game.IsRoundSolved());
  EXPECT_FALSE(game.CheckGameOver()) << "the end delay runs first";
  ASSERT_NE(game.GetEndDelayEffect(), nullptr);
}

TEST_F(MF2HOGuessTest, AnEmptyListLogsThatItHasNoRequestsAndIsSolvedAtOnce) {
  NotedGuess& game = Start("nothing", "");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "No subsets founds!"));
  EXPECT_EQ(game.GetRemainingCount(), 0);
  EXPECT_TRUE(game.IsRoundSolved());
  EXPECT_NE(Click("stool"), kGuessTaken);
}

}  // namespace

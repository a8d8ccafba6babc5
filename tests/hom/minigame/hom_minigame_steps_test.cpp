// Mini-game item handles, the auto-click and item-move steps, and the item-list names a game's
// list stands for.
#include "hom/minigame/hom_minigame_steps.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/random.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "tests/support/fake_bounded_room.h"
#include "tests/support/fake_items.h"

namespace {

using Lines = std::vector<std::string>;

// A game that answers its clicks from a script (0 once the script is used up) and writes each
// click as the item's name.
class ClickScriptGame : public hom::HOMMinigameBase {
 public:
  explicit ClickScriptGame(hom::HOMRoom* room) : HOMMinigameBase(room) {}
  // Records the click before it answers, so a refused or dropped click shows up in clicked too. In
  // these tests the step treats 1 as taken, 3 as refused and tried again, and 0 or -1 as not
  // taken, which counts toward dropping the item.
  int OnItemClicked(hom::HOMItem* item) override {
    clicked.push_back(item ? item->GetName() : "none");
    busyDuringClick.push_back(step && step->IsBusy());
    if (answers.empty()) return 0;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<int> answers;
  Lines clicked;
  std::vector<bool> busyDuringClick;
  // Set by AutoClick and not owned; OnItemClicked asks it whether it calls itself busy in the
  // middle of its own click.
  const hom::HOMMinigameQueuedStep* step = nullptr;
};

class MinigameStepsTest : public ::testing::Test {
 protected:
  MinigameStepsTest() {
    for (const char* name : {"a", "b", "c"}) items_.push_back(AddItem(name));
  }
  ~MinigameStepsTest() override {
    // The game goes before the manager is reset and before the room it was built on. The loop then
    // lifts lock 6 as many times as it was added, so a test that stopped early does not leave it
    // to the next one.
    game_.reset();
    hom::HOMMinigameManager::Instance().Reset();
    while (hom::HOMInteractionManager::Instance().IsInputLocked(6)) hom::HOMInteractionManager::Instance().RemoveInputLock(6);
  }

  FakeItem* AddItem(const std::string& name, const hom::ItemInfo* record = nullptr) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, std::string(), 0, 0, 10, 10, 0, std::string());
    if (record) item->UseRecord(record);
    FakeItem* added = item.get();
    room_.AddItem(std::move(item));
    return added;
  }
  std::unique_ptr<hom::HOMMinigameAutoClickStep> AutoClick(const std::vector<hom::HOMItem*>& items, float interval,
                                                           bool immediate) {
    auto step = hom::CreateAutoClickStep(game_.get(), items, interval, immediate);
    game_->step = step.get();
    step->Start();
    return step;
  }

  BoundedRoom room_;
  std::vector<hom::HOMItem*> items_;
  std::unique_ptr<ClickScriptGame> game_ = std::make_unique<ClickScriptGame>(&room_);
};

TEST_F(MinigameStepsTest, AHandleNamesItsSceneItemOnlyForASceneItemHandle) {
  hom::HOMGameItem handle(items_[0]);
  EXPECT_EQ(handle.value, 0);
  EXPECT_EQ(hom::SceneItemOf(handle), items_[0]);
  hom::HOMMinigameItem other;
  EXPECT_EQ(hom::SceneItemOf(other), nullptr);
}

TEST_F(MinigameStepsTest, AnEmptyAutoClickListIsDoneAtOnceWithoutClicking) {
  auto step = AutoClick({}, -1.0f, false);
  EXPECT_TRUE(step->Update(0.0f));
  EXPECT_TRUE(game_->clicked.empty());
}

TEST_F(MinigameStepsTest, OneClickPerIntervalAndARefusedClickIsRetriedForAsLongAsItIsRefused) {
  // Item a is refused three times and taken on the fourth click, then b is taken at once. Each
  // 0.11 s update passes the 0.1 s interval and makes one click, so the fifth finishes the step.
  game_->answers = {3, 3, 3, 1, 1};
  auto step = AutoClick({items_[0], items_[1]}, 0.1f, false);
  EXPECT_FALSE(step->Update(0.05f));
  EXPECT_TRUE(game_->clicked.empty());
  for (int interval = 0; interval < 4; ++interval) EXPECT_FALSE(step->Update(0.11f));
  EXPECT_EQ(game_->clicked, (Lines{"a", "a", "a", "a"}));
  EXPECT_TRUE(step->Update(0.11f));
  EXPECT_EQ(game_->clicked, (Lines{"a", "a", "a", "a", "b"}));
  // The step is busy for the player, never for its own clicks.
  EXPECT_TRUE(step->IsBusy());
  EXPECT_EQ(game_->busyDuringClick, std::vector<bool>(5, false));
}

TEST_F(MinigameStepsTest, AnItemNotTakenFourTimesIsDroppedAndTheNextOneClicked) {
  // 0 and -1 both count as not taken. The fourth such answer drops a, which leaves b as the one
  // remaining, and the fifth click takes it.
  game_->answers = {0, 0, -1, 0, 1};
  auto step = AutoClick({items_[0], items_[1]}, -1.0f, false);
  for (int interval = 0; interval < 4; ++interval) EXPECT_FALSE(step->Update(0.26f));
  EXPECT_EQ(step->GetRemainingCount(), 1u);
  EXPECT_TRUE(step->Update(0.26f));
  EXPECT_EQ(game_->clicked, (Lines{"a", "a", "a", "a", "b"}));
}

TEST_F(MinigameStepsTest, ImmediateClicksEveryTakenItemInOneUpdateUntilARefusalAndWaitsForLockSix) {
  hom::HOMInteractionManager::Instance().AddInputLock(6);
  // Immediate mode goes on within one update as long as items are taken: a is taken and b refused,
  // which ends that update. The next one starts at b again and runs through c, with no time passed
  // in between.
  game_->answers = {1, 3, 1, 1};
  auto step = AutoClick(items_, 0.5f, true);
  // One second is over the interval, yet lock 6 holds the clicks back.
  EXPECT_FALSE(step->Update(1.0f));
  EXPECT_TRUE(game_->clicked.empty());
  hom::HOMInteractionManager::Instance().RemoveInputLock(6);
  EXPECT_FALSE(step->Update(0.0f));
  EXPECT_EQ(game_->clicked, (Lines{"a", "b"}));
  EXPECT_TRUE(step->Update(0.0f));
  EXPECT_EQ(game_->clicked, (Lines{"a", "b", "b", "c"}));
}

TEST_F(MinigameStepsTest, AnItemThatDiesBeforeItsClickIsSkipped) {
  game_->answers = {1, 1};
  auto step = AutoClick({items_[0], items_[1]}, -1.0f, true);
  // Removed after the step was made, so the step has to notice that its item is gone. items_[0]
  // must not be used after this.
  room_.RemoveItem(items_[0]);
  EXPECT_TRUE(step->Update(0.0f));
  EXPECT_EQ(game_->clicked, (Lines{"b"}));
}

TEST_F(MinigameStepsTest, AMoveLastsItsSquaredDistanceAtMostThreeSecondsAndStartsOnlyWhenStarted) {
  items_[0]->SetPosition(Vec2(0.0f, 0.0f), hom::Placement::kAbsolute);
  items_[1]->SetPosition(Vec2(0.5f, 0.5f), hom::Placement::kAbsolute);
  std::vector<hom::HOMItemMove> moves(2);
  moves[0].item = items_[0];
  moves[0].start = Vec2(0.0f, 0.0f);
  moves[0].target = Vec2(3.0f, 0.0f);
  moves[1].item = items_[1];
  moves[1].start = Vec2(0.5f, 0.5f);
  moves[1].target = Vec2(0.5f, 0.5f);
  auto step = hom::CreateItemMoveStep(game_.get(), std::move(moves));
  // Distance 3 squared is 9, cut to the limit of 3 seconds; start and target alike give 0.
  EXPECT_FLOAT_EQ(step->GetMoves()[0].counter.duration, 3.0f);
  EXPECT_FLOAT_EQ(step->GetMoves()[1].counter.duration, 0.0f);

  // Not started yet, so a full second moves nothing and does not count toward the duration.
  EXPECT_FALSE(step->Update(1.0f));
  EXPECT_FLOAT_EQ(items_[0]->GetPosition(hom::Placement::kAbsolute).x, 0.0f);
  step->Start();
  EXPECT_FALSE(step->Update(1.5f));
  EXPECT_FLOAT_EQ(items_[0]->GetPosition(hom::Placement::kAbsolute).x, 1.5f);
  EXPECT_TRUE(step->UsesItem(items_[0]));
  // The move without distance ended in the first update.
  EXPECT_FALSE(step->UsesItem(items_[1]));
  EXPECT_TRUE(step->IsBusy());
  // 1.5 + 1.49 = 2.99 seconds, just short of the end; the next 0.02 passes it, and the item rests
  // on its target instead of overshooting to 3.01.
  EXPECT_FALSE(step->Update(1.49f));
  EXPECT_TRUE(step->Update(0.02f));
  EXPECT_FLOAT_EQ(items_[0]->GetPosition(hom::Placement::kAbsolute).x, 3.0f);
  EXPECT_FALSE(step->UsesItem(items_[0]));
}

TEST_F(MinigameStepsTest, AShortMoveLastsItsSquaredDistance) {
  std::vector<hom::HOMItemMove> moves(1);
  moves[0].item = items_[2];
  moves[0].start = Vec2(0.0f, 0.0f);
  moves[0].target = Vec2(0.3f, 0.4f);
  auto step = hom::CreateItemMoveStep(game_.get(), std::move(moves));
  // 0.3 and 0.4 make a distance of 0.5, so 0.25 seconds shows the square being used.
  EXPECT_FLOAT_EQ(step->GetMoves()[0].counter.duration, 0.25f);
}

// ---- item-list names ----

class ItemListNamesTest : public MinigameStepsTest {
 protected:
  // Five visible gems have "gems" as their first group and the ring has it as its second. gem6 is
  // hidden and the base fixture's a, b and c are added without a record, so none of these may turn
  // up in a group.
  ItemListNamesTest() {
    gem_.Name = "gemrecord";
    gem_.Groups = {"gems"};
    trinket_.Name = "trinket";
    trinket_.Groups = {"junk", "gems"};
    for (int i = 1; i <= 5; ++i) AddItem("gem" + std::to_string(i), &gem_);
    AddItem("ring", &trinket_);
    FakeItem* hidden = AddItem("gem6", &gem_);
    hidden->SetVisible(false);
  }
  Lines Names(const std::vector<hom::ItemListEntry>& entries, int flags) {
    Lines names;
    hom::VisitItemListNames(*game_, entries, [&names](const std::string& name, const hom::ItemListEntry&) {
      names.push_back(name);
    }, flags);
    return names;
  }
  static hom::ItemListEntry Entry(const std::string& item) {
    hom::ItemListEntry entry;
    entry.Item = item;
    return entry;
  }
  // A count of 0 asks for the whole group; a count above its size also gives the whole group, in
  // room order.
  static hom::ItemListEntry Group(const std::string& item, int count) {
    hom::ItemListEntry entry = Entry(item);
    entry.IsGroup = true;
    entry.GroupC = count;
    return entry;
  }

  hom::ItemInfo gem_;
  hom::ItemInfo trinket_;
};

TEST_F(ItemListNamesTest, AGroupExpandsIntoItsVisibleItemsInRoomOrderOrSomeOfThemAtRandom) {
  const int flags = hom::kListGroups | hom::kListExpandGroups;
  EXPECT_EQ(Names({Group("gems", 0)}, flags), (Lines{"gem1", "gem2", "gem3", "gem4", "gem5"}));
  EXPECT_EQ(Names({Group("gems", 9)}, flags), (Lines{"gem1", "gem2", "gem3", "gem4", "gem5"}));
  // The ring's first group is "junk": it counts only when any group may.
  EXPECT_EQ(Names({Group("gems", 0)}, flags | hom::kListAnyGroup).size(), 6u);
  // The seed makes the random pick repeatable. Only the number of names and their being different
  // is checked, not which gems come out.
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    CRandSeed(seed);
    const Lines two = Names({Group("gems", 2)}, flags);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0], two[1]);
  }
  // Without expansion a group stands for its own name; without 0x1 it is left out.
  EXPECT_EQ(Names({Group("gems", 2)}, hom::kListGroups), (Lines{"gems"}));
  EXPECT_TRUE(Names({Group("gems", 2)}, hom::kListExpandGroups).empty());
}

TEST_F(ItemListNamesTest, VariationsExternalEntriesAndRoundsFollowTheFlags) {
  hom::ItemListEntry coin = Entry("coin");
  // A variation count of 3 turns one entry into three names, numbered from 001 with three digits.
  coin.VariationC = 3;
  hom::ItemListEntry outside = Entry("key");
  outside.IsExternal = true;
  EXPECT_EQ(Names({coin, outside}, 0), (Lines{"coin_001", "coin_002", "coin_003"}));
  EXPECT_EQ(Names({coin, outside}, hom::kListExternal), (Lines{"coin_001", "coin_002", "coin_003", "key"}));

  hom::MinigameInfo record;
  record.Name = "rounds";
  record.Rounds = 3;
  game_->Setup(&record);
  hom::HOMMinigameHolder holder;
  game_->SetHolder(&holder);
  // The index counts from 0 and the entries' rounds from 1, so index 1 is round 2: outside first's
  // 1 to 1, inside second's 2 to 3. The entry always sets no rounds and is listed as well.
  holder.SetRoundIndex(1);
  hom::ItemListEntry first = Entry("first");
  first.RoundMin = 1;
  first.RoundMax = 1;
  hom::ItemListEntry second = Entry("second");
  second.RoundMin = 2;
  second.RoundMax = 3;
  hom::ItemListEntry always = Entry("always");
  EXPECT_EQ(Names({first, second, always}, hom::kListThisRound), (Lines{"second", "always"}));
  EXPECT_EQ(Names({first, second, always}, 0), (Lines{"first", "second", "always"}));
  // holder and record are locals that end with this test, while game_ would live on in the
  // fixture, so it is detached and destroyed while both still exist.
  game_->SetHolder(nullptr);
  game_.reset();
}

TEST_F(ItemListNamesTest, UnknownGroupsAndEmptyListsGiveNoNames) {
  EXPECT_TRUE(Names({}, 0xff).empty());
  EXPECT_TRUE(Names({Group("nothing", 2)}, hom::kListGroups | hom::kListExpandGroups).empty());
}

}  // namespace

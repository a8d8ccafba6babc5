// The inventory, keyword, reward and achievement keywords: adding and removing items, temporary
// keywords, the achievements' progress, and every complaint of bad input.
#include "hom/actions/hom_actions_inventory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/save/game_rms.h"
#include "app/screens/achievements.h"
#include "app/shell/run_state.h"
#include "audio/audio_manager.h"
#include "core/log.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/data/action_data.h"
#include "hom/data/item_data.h"
#include "hom/items/hom_inventory.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/popups/hom_reward_popup.h"
#include "hom/rooms/hom_room.h"
#include "hom/transitions/hom_transition_factory.h"
#include "hom/transitions/hom_transition_manager.h"
#include "tests/support/action_steps.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_inventory.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_transitions.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

namespace {

using hom::ActionInfo;
using hom::HOMAction;
using hom::HOMInventory;

// The records differ in just the fields the tests rely on. "gem" and "vase" name the flight "fly",
// "cup" names none and so arrives at once, and "chalk" survives two removals because its
// ReuseQuantity is 3. A scene item placed under a name missing here, such as "loose", is an item
// without item data.
constexpr const char* kItems = R"({
  { Name = "gem", IsInventory = 1, FlyInFX = "fly" },
  { Name = "cup", IsInventory = 1 },
  { Name = "chalk", IsInventory = 1, ReuseQuantity = 3 },
  { Name = "vase", IsInventory = 1, IsVisible = 1, IsActive = 1, FlyInFX = "fly" },
})";

// The room "Hall" with the scene items "vase" and "loose" (without a record), an empty inventory,
// the keyword store, and flights: "fly" makes probes, every other key none.
class HOMActionsInventoryTest : public ::testing::Test {
 protected:
  // The item table is put in place before the two items are placed. The flights are registered up
  // front as well, since the keywords look them up when they run.
  HOMActionsInventoryTest() {
    items_ = data_.Read<hom::ItemData>(kItems);
    hom::HOMItem::UseItemTable(items_.get());
    hom::HOMItemTransitionFactory& flights = hom::HOMItemTransitionFactory::Instance();
    // Two makers go under one key. The first serves an item standing in the scene, as with
    // ADD_INVENTORY[$vase]; the second serves a bare record, as with ADD_INVENTORY[gem], where the
    // room holds no such item. Both write to trace_, so a started flight shows up as a line there.
    // Both capture this fixture, which is why the destructor has to reset the factory.
    flights.Register(
        "fly",
        [this](hom::HOMItem* item, hom::HOMRoom* room) { return std::make_unique<ProbeTransition>(item, room, &trace_); },
        [this](const hom::ItemInfo* info, hom::HOMRoom* room) {
          return std::make_unique<ProbeTransition>(info, room, &trace_);
        },
        hom::HOMItemTransitionFactory::Present::kReplace);
    // The default key gets no makers, so an item without a FlyInFX, such as "cup", finds no flight
    // and is counted in the inventory straight away.
    flights.Register(hom::HOMItemTransitionFactory::kDefaultKey, nullptr, nullptr,
                     hom::HOMItemTransitionFactory::Present::kReplace);
    room_.SetName("Hall");
    vase_ = Place("vase");
    loose_ = Place("loose");
  }
  // This body runs before the members are destroyed, and that order matters: the factory's makers
  // capture this object, and the item table pointer leads to items_. Both have to be dropped here,
  // or the process-wide objects would carry dangling pointers into the next test.
  ~HOMActionsInventoryTest() override {
    hom::HOMRewardPopup::ResetInstance();
    hom::HOMPopupManager::ResetInstance();
    hom::HOMItemTransitionManager::Instance().Reset();
    hom::HOMItemTransitionFactory::Instance().Reset();
    hom::HOMItem::UseItemTable(nullptr);
  }

  // The room takes ownership of the item. The returned pointer is only for looking at it and is
  // good for as long as the room keeps the item.
  FakeItem* Place(const std::string& name) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, name + ".png", 0, 0, 100, 100, 5, "");
    FakeItem* raw = item.get();
    room_.AddItem(std::move(item));
    return raw;
  }
  // No target is passed, so a keyword has one only if its text names it with a "$" prefix, as in
  // "$vase".
  void Run(const std::string& text) { room_.RunActions(text, nullptr, hom::ActionTiming::kNow, std::string()); }
  int Count(const std::string& name) const { return inventory_.GetCount(name); }
  // Reads the actions still waiting on the item itself. A follow-up that a keyword leaves on its
  // target, such as HIDE_ITEM after a pick-up, can be seen here without letting it run.
  std::vector<std::string> PendingKeywords(hom::HOMItem& item) const {
    std::vector<std::string> keywords;
    for (const auto& action : item.GetActionRunner().GetPending()) keywords.push_back(action->keyword);
    return keywords;
  }

  DataFolder data_;
  std::unique_ptr<hom::ItemData> items_;
  LogCapture log_;
  ScopedKeywordStore keywords_;
  FakeInventory inventory_;
  RecordingItemStore store_;
  TransitionTrace trace_;
  // Declared after the stores, the trace and the inventory, so it is destroyed before them, and
  // its items with it.
  hom::HOMRoom room_;
  FakeItem* vase_ = nullptr;
  FakeItem* loose_ = nullptr;
};

TEST_F(HOMActionsInventoryTest, NamedItemsFlyInOrArriveAtOnceAndAnUnknownNameIsLogged) {
  Run("ADD_INVENTORY[gem|ghost|cup]");
  EXPECT_EQ(trace_.lines, std::vector<std::string>{" start"});  // the gem's flight delivers it
  EXPECT_EQ(Count("gem"), 0);
  EXPECT_EQ(Count("cup"), 1);
  EXPECT_EQ(log_.Count(MSG_BADDATA,
                       "ADD_INVENTORY[gem|ghost|cup] Can't add ghost to inventory because item data doesn't exist!!!"),
            1);
  // The instant form passes over the flight although the gem's record names one: the count rises
  // at once and the trace still holds just the one line from the first command.
  Run("ADD_INVENTORY_INSTANT[gem]");
  EXPECT_EQ(Count("gem"), 1);
  EXPECT_EQ(trace_.lines.size(), 1u);
}

TEST_F(HOMActionsInventoryTest, PickingUpATargetAtItsMaxQuantityIsRefusedAndLeavesItInTheScene) {
  // One vase already held is enough for the refusal, as its record gives no higher quantity. The
  // refusal has to come before anything else happens: no flight starts and no HIDE_ITEM is left on
  // the scene item, which would otherwise vanish without being gained.
  inventory_.Add("vase", HOMInventory::Arrival::kArrived, 1);
  Run("ADD_INVENTORY[$vase]");
  EXPECT_EQ(log_.Count(MSG_BADDATA, "ADD_INVENTORY[$vase] Inv adds can't add this item!"), 1);
  EXPECT_TRUE(PendingKeywords(*vase_).empty());
  EXPECT_TRUE(trace_.lines.empty());

  // Forced removal of all units empties the slot whatever the reuse rules say. The same command
  // then goes through, which shows that the held vase was the only obstacle.
  inventory_.Remove("vase", HOMInventory::Units::kAll, HOMInventory::Reuse::kForced);
  Run("ADD_INVENTORY[$vase]");
  EXPECT_EQ(trace_.lines, std::vector<std::string>{" start"});
  EXPECT_EQ(PendingKeywords(*vase_), std::vector<std::string>{"HIDE_ITEM"});
}

TEST_F(HOMActionsInventoryTest, AReusableItemIsRemovedOnItsThirdUseOrAtOnceWithVar2) {
  inventory_.Add("chalk", HOMInventory::Arrival::kArrived, 1);
  // With a ReuseQuantity of 3 the count stays 1 after the first and second use and falls to 0 on
  // the third.
  for (int use = 1; use <= 3; ++use) {
    Run("REMOVE_INVENTORY[chalk]");
    EXPECT_EQ(Count("chalk"), use < 3 ? 1 : 0) << use;
  }
  inventory_.Add("chalk", HOMInventory::Arrival::kArrived, 1);
  // The chalk has just been added again, so a plain removal would be its first use and leave the
  // count at 1. Var2 skips the uses and takes it out in one go.
  Run("REMOVE_INVENTORY[chalk|all]");
  EXPECT_EQ(Count("chalk"), 0);

  // A temporary removal is taken back when the room is left.
  inventory_.Add("cup", HOMInventory::Arrival::kArrived, 1);
  // The count drops just as for a lasting removal, but the inventory remembers the item as
  // tentatively removed. RestoreTentativeRemovals, called directly below in place of leaving the
  // room, brings the count from 0 back to 1.
  Run("TEMP_REMOVE_INVENTORY[cup]");
  EXPECT_EQ(Count("cup"), 0);
  EXPECT_EQ(log_.Count("cannot find item"), 0);
  inventory_.RestoreTentativeRemovals();
  EXPECT_EQ(Count("cup"), 1);
}

TEST_F(HOMActionsInventoryTest, ATemporaryKeywordIsDroppedByClearAndKeptByCommit) {
  HOMGameRMS& store = keywords_.Store();
  // The "t" in Var2 makes the keyword temporary. It sits in a separate list, yet GetKeywordLevel
  // already counts it, so conditions see it before it is committed.
  Run("SET_KEYWORD[open|t]");
  EXPECT_NE(store.FindTemporaryKeyword("open"), nullptr);
  EXPECT_GT(store.GetKeywordLevel("open"), 0);
  Run("CLEAR_KEYWORDS");
  EXPECT_EQ(store.GetKeywordLevel("open"), 0);

  Run("SET_KEYWORD[open|t]");
  // Committing moves the keyword over: the temporary list no longer has it while its level stays
  // above 0. A later clear of temporary keywords would therefore not find it.
  Run("COMMIT_KEYWORDS");
  EXPECT_EQ(store.FindTemporaryKeyword("open"), nullptr);
  EXPECT_GT(store.GetKeywordLevel("open"), 0);

  // Owned by the room: only the room's own clear drops it.
  Run("SET_KEYWORD[shut|t|mine] SET_KEYWORD[lit|t]");
  // The same command is run from a second room to show that ownership goes by the room and not by
  // the word "mine". "shut" outlives the Attic's clear and goes with the Hall's, while "lit", set
  // without an owner, outlives both.
  hom::HOMRoom other;
  other.SetName("Attic");
  other.RunActions("CLEAR_KEYWORDS[mine]", nullptr, hom::ActionTiming::kNow, std::string());
  EXPECT_GT(store.GetKeywordLevel("shut"), 0);
  Run("CLEAR_KEYWORDS[mine]");
  EXPECT_EQ(store.GetKeywordLevel("shut"), 0);
  EXPECT_GT(store.GetKeywordLevel("lit"), 0);
}

// Every complaint, each keyword done at once whatever happened.
TEST_F(HOMActionsInventoryTest, EveryBadInputIsLoggedAndTheActionIsDone) {
  // The columns are the creator, the target item, whether a room is given, Var1, Var2 and the
  // complaint. Each row leaves out or spoils one thing, so the check it is meant for is the one
  // that answers.
  const BadActionInput cases[] = {
      {&hom::CreateAddInventoryAction, nullptr, true, "ghost", "",
       " Can't add ghost to inventory because item data doesn't exist!!!"},
      {&hom::CreateAddInventoryAction, nullptr, true, "", "", " Inv adds need a valid item!"},
      {&hom::CreateAddInventoryAction, vase_, false, "", "", " Inv adds need a valid room!"},
      {&hom::CreateAddInventoryAction, loose_, true, "", "", " Inv adds need valid item data!"},
      {&hom::CreateAddInventoryInstantAction, nullptr, true, "", "", " AddInventoryInstant needs a Var1"},
      {&hom::CreateRemoveInventoryAction, nullptr, true, "", "",
       " Inv remove need either a valid item or name in Var1!"},
      {&hom::CreateRemoveInventoryAction, nullptr, true, "ghost", "", " Inv remove cannot find item ghost!"},
      {&hom::CreateTempRemoveInventoryAction, nullptr, true, "", "",
       " Inv remove need either a valid item or name in Var1!"},
      {&hom::CreateTempRemoveInventoryAction, vase_, true, "", "", " Inv remove cannot find item vase!"},
      {&hom::CreateSetKeywordAction, nullptr, true, "", "t", " Keywords need at least Var1 set!"},
      {&hom::CreateAddRewardAction, nullptr, false, "gem", "", " Reward popup needs a valid room!"},
      {&hom::CreateAddRewardAction, nullptr, true, "", "2", " Reward popup needs at least Var1 set!"},
      {&hom::CreateSetAchievementKeywordAction, nullptr, true, "", "",
       " Achievement keyword action requires achievement name in VAR1."},
      {&hom::CreateDropAchievementKeywordAction, nullptr, true, "", "",
       " Achievement keyword action requires achievement name in VAR1."},
      {&hom::CreateStartAchievementTimerAction, nullptr, true, "", "",
       " Achievement timer action requires timer name in VAR1."},
      {&hom::CreateStopAchievementTimerAction, nullptr, true, "", "",
       " Achievement timer action requires timer name in VAR1."},
      {&hom::CreateIncAchievementCounterAction, nullptr, true, "", "",
       " Achievement counter action requires counter name in VAR1."},
      {&hom::CreateDecAchievementCounterAction, nullptr, true, "", "",
       " Achievement counter action requires counter name in VAR1."},
      {&hom::CreateSetAchievementCounterAction, nullptr, true, "", "",
       " Achievement counter action requires counter name in VAR1."},
      {&hom::CreateSetAchievementCounterAction, nullptr, true, "gems", "",
       " Achievement counter requires counter value in VAR2."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // The record is a local that lives as long as the action made from it, because an action may
    // read its record after it was started.
    const ActionInfo record = StepRecord(c.var1, c.var2);
    // Several rows share one message, so the log is emptied each time. Without this the count of 1
    // below would fail on the second such row.
    log_.Clear();
    std::unique_ptr<HOMAction> action = StartedAction(c.create, record, c.target, c.withRoom ? &room_ : nullptr);
    EXPECT_TRUE(action->done);
    EXPECT_EQ(log_.Count(MSG_BADDATA, std::string("Step") + c.message), 1);
  }
  // Nothing changed on the way.
  EXPECT_EQ(inventory_.GetEntryCount(), 0);
  EXPECT_TRUE(PendingKeywords(*vase_).empty());
  EXPECT_FALSE(hom::HOMRewardPopup::Instance().IsShowing());

  // Good input is done at once too.
  for (const char* token : {"ADD_INVENTORY_INSTANT[cup]", "REMOVE_INVENTORY[cup]", "SET_KEYWORD[a]",
                            "COMMIT_KEYWORDS", "CLEAR_KEYWORDS", "INC_ACHIEV_COUNTER[gems]"}) {
    // The order of the tokens matters: REMOVE_INVENTORY[cup] finds the cup that the token before
    // it added.
    SCOPED_TRACE(token);
    hom::ActionList actions;
    hom::HOMActionFactory::Instance().CreateActions(actions, token, &room_, nullptr);
    // Stops here if the text did not give exactly one action, since front() on an empty list is
    // undefined.
    ASSERT_EQ(actions.size(), 1u);
    actions.front()->Start();
    EXPECT_TRUE(actions.front()->done);
  }
}

// The application of the tests: its save store is made for real in the temp folder, and its
// achievements are made over tables without triggers, so that their progress reads back as set.
class AchievementsApp : public FakeGameApp {
 public:
  explicit AchievementsApp(FakeWindowHandler* handler) : FakeGameApp(handler) {}
  using GameApp::LoadConfig;

 protected:
  // The tables go into members and not into locals, so they are still there after this call has
  // returned the achievements made over them.
  std::unique_ptr<Achievements> CreateAchievements() override {
    data_ = std::make_unique<AchievementData>();
    triggers_ = std::make_unique<AchievementTriggerData>();
    return std::make_unique<Achievements>(*data_, *triggers_, audio_);
  }

 private:
  std::unique_ptr<AchievementData> data_;
  std::unique_ptr<AchievementTriggerData> triggers_;
  audio::AudioManager audio_;
};

// Runs the achievement keywords against a whole application with a save store. The temp folder is
// made the working folder first, so the relative paths of the config and the tables lead into it.
class HOMAchievementActionsTest : public ::testing::Test {
 protected:
  HOMAchievementActionsTest() : folder_(dir_.Path()) {
    // Both table files are written, empty, before the application is made and its config loaded.
    dir_.Write("infos/achievements.lua", "Achievements = {}");
    dir_.Write("infos/achievementtriggers.lua", "AchievementTriggers = {}");
    handler_ = new FakeWindowHandler(800, 600, 800, 600);
    // The slash is added because the user folder is used as a prefix for file names.
    handler_->userFolder = dir_.Path() + "/";
    app_ = std::make_unique<AchievementsApp>(handler_);
    app_->LoadConfig("config.ini");
    // Selects profile 0 before any keyword runs.
    app_->GetGameRMS()->GetHeader().currentProfile = 0;
    room_.SetName("Hall");
  }
  // Without this the members would go in reverse order, the room before the application. The
  // explicit reset takes the application down while the room, the log and the temp folder still
  // exist.
  ~HOMAchievementActionsTest() override { app_.reset(); }

  void Run(const std::string& text) { room_.RunActions(text, nullptr, hom::ActionTiming::kNow, std::string()); }
  Achievements& Progress() { return *app_->GetAchievements(); }

  TempDir dir_;
  ScopedWorkingFolder folder_;
  LogCapture log_;
  FakeWindowHandler* handler_ = nullptr;
  std::unique_ptr<AchievementsApp> app_;
  hom::HOMRoom room_;
};

TEST_F(HOMAchievementActionsTest, KeywordsTimersAndCountersReachTheApplicationsAchievements) {
  ASSERT_NE(app_->GetAchievements(), nullptr);
  Run("SET_ACHIEV_KEYWORD[party]");
  EXPECT_TRUE(Progress().TestKeyword("party"));
  Run("DROP_ACHIEV_KEYWORD[party]");
  EXPECT_FALSE(Progress().TestKeyword("party"));

  // Four set, two added and one taken away: 4 + 1 + 1 - 1 = 5. The four actions sit in one text,
  // so the result also depends on their running from left to right.
  Run("SET_ACHIEV_COUNTER[gems|4] INC_ACHIEV_COUNTER[gems] INC_ACHIEV_COUNTER[gems] DEC_ACHIEV_COUNTER[gems]");
  EXPECT_EQ(Progress().GetCounter("gems"), 5);
  // Setting a counter without a value is refused and does not count as setting it to 0: it stays
  // at 5 and one complaint is logged.
  Run("SET_ACHIEV_COUNTER[gems]");
  EXPECT_EQ(Progress().GetCounter("gems"), 5);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "SET_ACHIEV_COUNTER[gems] Achievement counter requires counter value in VAR2."), 1);

  // No time is passed on between the start and the check, so a started timer has to read above 0
  // from the beginning. That sets it apart from a timer that is not running, which reads exactly 0
  // after the discard below.
  Run("START_ACHIEV_TIMER[clock]");
  EXPECT_GT(Progress().GetTimer("clock"), 0.0f);
  Run("STOP_ACHIEV_TIMER[clock|discard]");
  EXPECT_EQ(Progress().GetTimer("clock"), 0.0f);
}

}  // namespace

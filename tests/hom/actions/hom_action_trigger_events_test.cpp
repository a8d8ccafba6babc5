/*
 * Drives the checkpoint tracker over small tables and checks which checkpoints an event reaches,
 * where their actions run and which checkpoints are switched off. Events come in through Fire or
 * from a keyword change in the save store; they are handled at once or wait in a queue from which
 * ProcessQueued takes one per call. A waiting event loses its room or item when that goes away,
 * and then runs in the current room. Enable makes the tracker known to the condition registry and
 * Disable takes it out, so the tracker must go before the tables it was built on.
 */
#include "hom/actions/hom_action_trigger_events.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/checkpoints/checkpoint_manager.h"
#include "hom/data/hint_data.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/save/keyword_hooks.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_actions.h"
#include "tests/support/recording_rooms.h"

namespace {

using hom::CheckpointManager;
using hom::ChapterData;
using hom::EventQueue;
using hom::GroupScope;
using hom::HOMActionTriggerEvents;
using hom::PassedRule;
using hom::ReachedSource;
using Names = std::vector<std::string>;

// One checkpoint per event type, and a collector's-edition chapter at the end that also waits
// for the hall.
constexpr const char* kCheckpoints = R"({
  { Name = "started", Group = "ch1", Events = "minigame_start[lockbox]" },
  { Name = "ended", Group = "ch1", Events = "minigame_end[lockbox]" },
  { Name = "hall", Group = "ch1", Events = "room[hall]", Actions = "PROBE[hall]" },
  { Name = "amulet", Group = "ch1", Events = "invitem[amulet]", Actions = "PROBE[amulet]" },
  { Name = "door", Group = "ch1", Events = "keyword[door_open], room[cellar]" },
  { Name = "bonus", Group = "bonus", Events = "room[hall]" },
})";
// "bonus" is the last chapter and a collector's one, so in a standard game its checkpoint is off.
// That is why the hall event reaches "hall" alone, though two records wait for it.
constexpr const char* kTriggerChapters = R"({ { Name = "ch1" }, { Name = "bonus", IsCE = true } })";

// Rooms that record themselves, and the edition asked for.
class EditionOptions : public RoomMakingOptions {
 public:
  bool IsCollectorsEdition() override { return collectors; }
  // A standard game unless a test says otherwise; it must be set before Use, where the tracker
  // works out what is active.
  bool collectors = false;
};

// A tracker whose reached "hall" raises an "invitem" event of its own, as its actions might.
class ChainingEvents : public HOMActionTriggerEvents {
 public:
  using HOMActionTriggerEvents::HOMActionTriggerEvents;

 protected:
  void OnReached(const hom::CheckpointInfo& record) override {
    // The base class does its part for "hall" first. The new event is raised while the room event
    // is still being processed, so kWhenBusy puts it in the queue.
    HOMActionTriggerEvents::OnReached(record);
    if (record.name == "hall") Fire("invitem", "amulet", nullptr, nullptr, EventQueue::kWhenBusy);
  }
};

// The checkpoint events over tables of the test's own, enabled in a fake application whose save
// store has profile 0 current; the probe actions stand for the checkpoints' actions.
class HOMActionTriggerEventsTest : public ::testing::Test {
 protected:
  HOMActionTriggerEventsTest() {
    ProbeJournal().clear();
    hom::HOMActionRegistry::Instance().Reset();
    RegisterProbes(hom::HOMActionFactory::Instance());
    Use(kCheckpoints, kTriggerChapters);
  }
  ~HOMActionTriggerEventsTest() override {
    // The tracker goes first, while the tables and rooms it works with still exist; the rooms
    // follow before the factory and registry that their actions came through.
    events_.reset();
    hom::HOMRoomManager::Instance().Reset();
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMActionRegistry::Instance().Reset();
    // The registrar is shared by the process, and one test installs a function that refers to a
    // local list of its own.
    HOMActionTriggerEvents::SetHintRegistrar(nullptr);
  }

  // Starts over with new tables. The old tracker is deleted before its tables are replaced, and
  // the new one is enabled before it works out its state. The type parameter lets a test put in a
  // tracker class of its own.
  template <typename Events = HOMActionTriggerEvents>
  void Use(const std::string& checkpoints, const std::string& chapters) {
    events_.reset();
    checkpoints_ = data_.Read<CheckpointManager>(checkpoints);
    chapters_ = data_.Read<ChapterData>(chapters);
    events_ = std::make_unique<Events>(*checkpoints_, *chapters_);
    events_->Enable();
    events_->Recompute(ReachedSource::kProfile);
  }
  bool Reached(const std::string& name) const {
    return events_->IsReached(name, PassedRule::kReachedOnly, GroupScope::kAnyGroup);
  }
  // The names come in the order of the entries, not in the order in which they were reached.
  Names ReachedNames() const {
    Names names;
    for (const auto& entry : events_->GetEntries()) {
      if (entry.reached) names.push_back(entry.record->name);
    }
    return names;
  }
  Names ActiveNames() const {
    Names names;
    for (const auto& entry : events_->GetEntries()) {
      if (entry.active) names.push_back(entry.record->name);
    }
    return names;
  }
  static size_t Pending(hom::HOMActionRunner& runner) { return runner.GetPending().size(); }

  EditionOptions options_;
  DataFolder data_;
  ScopedKeywordStore store_;
  LogCapture log_;
  std::unique_ptr<CheckpointManager> checkpoints_;
  std::unique_ptr<ChapterData> chapters_;
  std::unique_ptr<HOMActionTriggerEvents> events_;
};

TEST_F(HOMActionTriggerEventsTest, NamedEventsCompareTheirTextAndKeywordEventsTestTheCondition) {
  // "LOCKBOX" reaches the checkpoint waiting for "lockbox", so case does not count. An empty
  // value, an unknown type and a keyword event whose condition does not hold reach nothing.
  const struct {
    const char* type;
    const char* value;
    const char* keywords;
    Names reached;
  } cases[] = {
      {"minigame_start", "LOCKBOX", "", {"started"}},
      {"minigame_end", "lockbox", "", {"ended"}},
      {"room", "hall", "", {"hall"}},
      {"room", "yard", "", {}},
      {"invitem", "amulet", "", {"amulet"}},
      {"invitem", "", "", {}},
      {"keyword", "door_open", "", {}},
      // The fired keyword is not compared: any change after which the condition holds.
      {"keyword", "other", "door_open", {"door"}},
      {"unknown", "hall", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.value);
    // Keywords and reached marks outlast an event, so each case gets an emptied store and a new
    // tracker.
    store_.Clear();
    store_.Set(c.keywords);
    Use(kCheckpoints, kTriggerChapters);
    events_->Fire(c.type, c.value, nullptr, nullptr, EventQueue::kWhenBusy);
    EXPECT_EQ(ReachedNames(), c.reached);
  }
}

TEST_F(HOMActionTriggerEventsTest, KeywordChangesWaitInTheQueueAndOneIsHandledPerFrame) {
  HOMGameRMS& store = store_.Store();
  store.SetKeywords("door_open", HOMGameRMS::KeywordStorage::Permanent, 0, HOMGameRMS::KeywordNotify::Notify);
  // No checkpoint waits for this keyword, yet its event takes a place in the queue and a call of
  // its own.
  store.SetKeywords("lamp_lit", HOMGameRMS::KeywordStorage::Permanent, 0, HOMGameRMS::KeywordNotify::Notify);
  // Keyword changes are queued even when no event is being processed.
  ASSERT_EQ(events_->GetQueue().size(), 2u);
  EXPECT_FALSE(Reached("door"));

  events_->ProcessQueued();
  EXPECT_TRUE(Reached("door"));
  EXPECT_EQ(events_->GetQueue().size(), 1u);
  events_->ProcessQueued();
  EXPECT_TRUE(events_->GetQueue().empty());
  // With an empty queue the call does nothing.
  events_->ProcessQueued();

  // The other events go through at once unless one is being processed.
  events_->Fire("room", "cellar", nullptr, nullptr, EventQueue::kWhenBusy);
  EXPECT_TRUE(events_->GetQueue().empty());
}

TEST_F(HOMActionTriggerEventsTest, AnEventRaisedWhileAnotherIsProcessedWaitsForTheNextFrame) {
  Use<ChainingEvents>(kCheckpoints, kTriggerChapters);
  events_->Fire("room", "hall", nullptr, nullptr, EventQueue::kWhenBusy);
  // "amulet" is not reached yet: its event was raised inside this one and waits for the next
  // ProcessQueued.
  EXPECT_EQ(ReachedNames(), Names{"hall"});
  ASSERT_EQ(events_->GetQueue().size(), 1u);
  events_->ProcessQueued();
  EXPECT_EQ(ReachedNames(), (Names{"hall", "amulet"}));
}

TEST_F(HOMActionTriggerEventsTest, ActionsRunOnTheEventsItemOrRoomAndNotForACheckpointSetByName) {
  hom::HOMRoomManager& rooms = hom::HOMRoomManager::Instance();
  hom::HOMRoom* hall = rooms.AcquireRoom(nullptr, hom::RoomPlacement::kStacked);
  // The item belongs to the hall, yet the actions of its event run on the item's own runner, and
  // the hall's stays empty.
  FakeItem amulet(hall);
  events_->Fire("invitem", "amulet", &amulet, nullptr, EventQueue::kWhenBusy);
  EXPECT_EQ(Pending(amulet.GetActionRunner()), 1u);
  EXPECT_EQ(Pending(hall->GetActionRunner()), 0u);
  events_->Fire("room", "hall", nullptr, hall, EventQueue::kWhenBusy);
  EXPECT_EQ(Pending(hall->GetActionRunner()), 1u);
  // Room and item are known only while their event is being processed.
  EXPECT_EQ(events_->GetEventRoom(), nullptr);
  EXPECT_EQ(events_->GetEventItem(), nullptr);

  ProbeJournal().clear();
  Use(kCheckpoints, kTriggerChapters);
  // Reaching by name marks the checkpoint but runs no actions: the journal stays empty, and the
  // hall keeps the one action from before.
  EXPECT_TRUE(events_->ReachByName("hall"));
  EXPECT_TRUE(ProbeJournal().empty());
  EXPECT_EQ(Pending(hall->GetActionRunner()), 1u);
}

// The inventory names only the item it filled: the checkpoint's actions run in the player's room.
TEST_F(HOMActionTriggerEventsTest, AnInventoryEventWithoutARoomRunsItsActionsInTheCurrentRoom) {
  hom::HOMRoomManager& rooms = hom::HOMRoomManager::Instance();
  hom::HOMRoom* below = rooms.AcquireRoom(nullptr, hom::RoomPlacement::kStacked);
  // The room acquired last is the current one; the other lies below it in the stack.
  hom::HOMRoom* current = rooms.AcquireRoom(nullptr, hom::RoomPlacement::kStacked);
  events_->Fire("invitem", "amulet", nullptr, nullptr, EventQueue::kWhenBusy);
  EXPECT_TRUE(Reached("amulet"));
  EXPECT_EQ(Pending(current->GetActionRunner()), 1u);
  EXPECT_EQ(Pending(below->GetActionRunner()), 0u);
}

TEST_F(HOMActionTriggerEventsTest, AQueuedEventWhoseRoomWasReleasedRunsInTheCurrentRoom) {
  hom::HOMRoomManager& rooms = hom::HOMRoomManager::Instance();
  hom::HOMRoom* left = rooms.AcquireRoom(nullptr, hom::RoomPlacement::kStacked);
  hom::HOMRoom* current = rooms.AcquireRoom(nullptr, hom::RoomPlacement::kStacked);
  // kAlways queues the event although nothing else is going on, which leaves time to release its
  // room.
  events_->Fire("room", "hall", nullptr, left, EventQueue::kAlways);
  rooms.ReleaseRoom(left);
  ASSERT_EQ(events_->GetQueue().size(), 1u);
  // Releasing the room has cleared it from the waiting event, which itself stays in the queue.
  EXPECT_EQ(events_->GetQueue().front().room, nullptr);
  events_->ProcessQueued();
  EXPECT_TRUE(Reached("hall"));
  EXPECT_EQ(Pending(current->GetActionRunner()), 1u);
  EXPECT_EQ(Pending(left->GetActionRunner()), 0u);
}

// The item of a queued event dies before its turn: the event runs without it, in the current room.
TEST_F(HOMActionTriggerEventsTest, AQueuedEventWhoseItemDiedRunsWithoutIt) {
  hom::HOMRoomManager& rooms = hom::HOMRoomManager::Instance();
  hom::HOMRoom* hall = rooms.AcquireRoom(nullptr, hom::RoomPlacement::kStacked);
  // Held by pointer so that it can be deleted while its event waits.
  auto amulet = std::make_unique<FakeItem>(hall);
  events_->Fire("invitem", "amulet", amulet.get(), nullptr, EventQueue::kAlways);
  amulet.reset();
  ASSERT_EQ(events_->GetQueue().size(), 1u);
  // The queue holds the item through a handle that gives null once the item is dead.
  EXPECT_EQ(events_->GetQueue().front().item.Get(), nullptr);
  events_->ProcessQueued();
  EXPECT_TRUE(Reached("amulet"));
  EXPECT_EQ(Pending(hall->GetActionRunner()), 1u);
}

TEST_F(HOMActionTriggerEventsTest, AStandardGameSwitchesOffTheTrailingCollectorsEditionChapters) {
  // The last two of the three chapters are collector's ones, so in a standard game both can be cut
  // off at the end.
  const std::string ce = "{ { Name = 'ch1' }, { Name = 'ce1', IsCE = true }, { Name = 'ce2', IsCE = true } }";
  const struct {
    const char* what;
    std::string checkpoints;
    bool collectors;
    Names active;
  } cases[] = {
      {"a collector's edition", R"({ { Name = "a", Group = "ch1" }, { Name = "b", Group = "ce1" } })", true, {"a", "b"}},
      {"a trailing chapter", R"({ { Name = "a", Group = "ch1" }, { Name = "a2", Group = "ch1" },
                                  { Name = "b", Group = "ce1" }, { Name = "c", Group = "ce2" } })",
       false, {"a", "a2"}},
      // The trailing chapters start at checkpoint 0 or 1.
      {"from checkpoint 0", R"({ { Name = "b", Group = "ce1" }, { Name = "c", Group = "ce2" } })", false, {}},
      {"from checkpoint 1", R"({ { Name = "a", Group = "ch1" }, { Name = "b", Group = "ce1" } })", false, {"a"}},
      // A group without a chapter is passed over; a standard chapter ends the walk.
      {"an unchaptered group", R"({ { Name = "b", Group = "ce1" }, { Name = "a", Group = "ch1" },
                                    { Name = "c", Group = "ce2" }, { Name = "d", Group = "loose" } })",
       false, {"b", "a"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    options_.collectors = c.collectors;
    Names hinted;
    // Set before Use, which is when the hints are registered. The function refers to this round's
    // list, so each round installs its own.
    HOMActionTriggerEvents::SetHintRegistrar([&hinted](const hom::CheckpointInfo& record) { hinted.push_back(record.name); });
    Use(c.checkpoints, ce);
    EXPECT_EQ(ActiveNames(), c.active);
    // Hints are registered for the active checkpoints alone, in table order.
    EXPECT_EQ(hinted, c.active);
    EXPECT_EQ(events_->GetActiveCount(), static_cast<int>(c.active.size()));
  }
}

TEST_F(HOMActionTriggerEventsTest, SwitchedOffCheckpointsAreNeverReachedCountedOrDumped) {
  events_->Fire("room", "hall", nullptr, nullptr, EventQueue::kWhenBusy);
  EXPECT_EQ(ReachedNames(), Names{"hall"});
  EXPECT_TRUE(events_->CollectCandidates("room", "bonus").empty());
  // Six records less "bonus", which is switched off.
  EXPECT_EQ(events_->GetActiveCount(), 5);
  // Drops earlier lines, so that the search for "bonus" sees nothing but the dump.
  log_.Clear();
  events_->Dump();
  EXPECT_FALSE(log_.Contains("bonus"));
  EXPECT_TRUE(log_.Contains(MSG_COMMENT, "\t  [x] hall"));
}

TEST_F(HOMActionTriggerEventsTest, WithoutCheckpointsNothingIsEnabledAndEveryEventIsIgnored) {
  Use("{}", kTriggerChapters);
  // Use has called Enable, but without checkpoints it has no effect: even an event sent with
  // kAlways is not queued.
  EXPECT_FALSE(events_->IsEnabled());
  events_->Fire("keyword", "door_open", nullptr, nullptr, EventQueue::kAlways);
  events_->Fire("room", "hall", nullptr, nullptr, EventQueue::kWhenBusy);
  EXPECT_TRUE(events_->GetQueue().empty());
  EXPECT_EQ(hom::CheckpointConditionRegistry::Instance().GetTracker(), nullptr);
}

TEST_F(HOMActionTriggerEventsTest, DisablingForgetsTheQueueAndTheKeywordStoresEvents) {
  events_->Fire("room", "hall", nullptr, nullptr, EventQueue::kAlways);
  EXPECT_EQ(hom::CheckpointConditionRegistry::Instance().GetTracker(), events_.get());
  events_->Disable();
  EXPECT_TRUE(events_->GetQueue().empty());
  EXPECT_EQ(hom::CheckpointConditionRegistry::Instance().GetTracker(), nullptr);
  // The store's hook is empty again, so later keyword changes no longer reach this tracker.
  EXPECT_FALSE(hom::KeywordHooks::Instance().fireKeywordEvent);
  // The queued hall event is gone for good and is not caught up on.
  events_->ProcessQueued();
  EXPECT_FALSE(Reached("hall"));
}

}  // namespace

namespace {

TEST(HOMActionTriggerEventsShutdownTest, TheApplicationsShutdownDisablesTheEvents) {
  DataFolder data;
  const auto checkpoints = data.Read<hom::CheckpointManager>(R"({ { Name = "hall", Group = "g", Events = "room[hall]" } })");
  const auto chapters = data.Read<hom::ChapterData>("{}");
  FakeGameApp app(new FakeWindowHandler(800, 600, 800, 600));
  // Declared after the application and so destroyed before it. Disable is not called here: the
  // shutdown has to reach the tracker by itself.
  HOMActionTriggerEvents events(*checkpoints, *chapters);
  events.Enable();
  ASSERT_TRUE(events.IsEnabled());
  app.Shutdown();
  EXPECT_FALSE(events.IsEnabled());
  EXPECT_EQ(hom::CheckpointConditionRegistry::Instance().GetTracker(), nullptr);
}

}  // namespace

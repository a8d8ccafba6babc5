// The game state with rooms loaded from their files: a room left and come back to keeps its
// requests for the next visit, a walk running when the room changes arrives before the room
// unloads, and a room the state keeps over a video goes on with its ambience and sequences.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/shell/run_state.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_trigger_events.h"
#include "hom/actions/hom_action_sequence.h"
#include "hom/checkpoints/checkpoint_manager.h"
#include "hom/data/action_data.h"
#include "hom/data/hint_data.h"
#include "hom/data/item_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_factory.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/states/hom_game_state.h"
#include "hom/story/hom_goal_manager.h"
#include "hom/transitions/hom_transition_manager.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_transitions.h"
#include "tests/support/keyword_store.h"
#include "tests/support/probe_actions.h"
#include "tests/support/recording_room_seams.h"

namespace {

using hom::HOMItem;
using hom::HOMRoom;
using Lines = std::vector<std::string>;

constexpr float kRoomFrame = 0.1f;

constexpr const char* kRooms = R"({
  { Name = "Hall", File = "hall.lua", Ambient = "wind" },
  { Name = "Cellar", File = "cellar.lua" },
})";

constexpr const char* kRoomFile = R"(
Info = { Width = 1000, Height = 1000 }
Layers = { { Name = "cup", X = 100, Y = 200, Width = 100, Height = 50, LayerID = 2 } })";

// Two steps a second apart.
constexpr const char* kSequences = R"({
  { Name = "chimes", Action = "PROBE_NOW[first]" },
  { Name = "chimes", Action = "PROBE_NOW[second]", Delay = 1 },
})";

// A scene item that notes where it stood when it was deleted.
class PlacedItem : public FakeItem {
 public:
  PlacedItem(HOMRoom* room, std::vector<Vec2>& lastPlaces) : FakeItem(room), lastPlaces_(lastPlaces) {}
  ~PlacedItem() override { lastPlaces_.push_back(GetPosition(hom::Placement::kAbsolute)); }

 private:
  std::vector<Vec2>& lastPlaces_;
};

class RoomsOptions : public hom::HOMSysOpt {
 public:
  explicit RoomsOptions(RecordingRoomSeams& seams) : seams_(seams) {}
  std::unique_ptr<hom::HOMAmbientPlayer> CreateAmbientPlayer() override { return seams_.MakeAmbient(); }
  // The test's goal manager when it gives one, else the framework's.
  std::unique_ptr<HOMGoalManager> CreateGoalManager() override {
    return makeGoals ? makeGoals() : hom::HOMSysOpt::CreateGoalManager();
  }
  std::function<std::unique_ptr<HOMGoalManager>()> makeGoals;

 private:
  RecordingRoomSeams& seams_;
};

// A game state whose LoadRoom loads the room of that name from the room table, as the game's
// does.
class TwoRoomState : public HOMGameState {
 public:
  TwoRoomState() : HOMGameState(nullptr, "", "", "") {}
  ~TwoRoomState() override { ReleaseRoom(); }
  bool LoadRoom(const std::string& name) override {
    LeaveRoom();
    HOMRoom* room = hom::HOMRoomManager::Instance().AcquireRoom(this, hom::RoomPlacement::kStacked);
    if (!room->Load(name)) {
      hom::HOMRoomManager::Instance().ReleaseRoom(room);
      return false;
    }
    SetRoom(room);
    return true;
  }
  void OnFreeFrame(float, int) override {}
};

// The hall and the cellar, each with a cup at (0.1, 0.2), a keyword store to keep the rooms'
// requests, probe actions, the sequence "chimes" and the rooms' ambience in the seams' journal.
class HOMGameStateRoomsTest : public ::testing::Test {
 protected:
  HOMGameStateRoomsTest() {
    app::ResetRunState();
    hom::HOMPopupManager::ResetInstance();
    gameflow::GameFlowManager::Instance().SetTransitions(nullptr);
    HOMRoom::UseRoomTable(rooms_.get());
    HOMItem::UseItemTable(items_.get());
    data_.Write("hall.lua", kRoomFile);
    data_.Write("cellar.lua", kRoomFile);
    hom::HOMActionSequences::Instance().UseTable(sequences_.get());
    ProbeJournal().clear();
    RegisterProbes(hom::HOMActionFactory::Instance());
    hom::HOMItemFactory& factory = hom::HOMItemFactory::Instance();
    factory.Reset();
    factory.Register("sprite", [this](HOMRoom* room) { return std::make_unique<PlacedItem>(room, lastPlaces_); });
  }
  ~HOMGameStateRoomsTest() override {
    state_.reset();
    hom::HOMRoomManager::Instance().Reset();
    hom::HOMItemTransitionManager::Instance().Reset();
    hom::HOMActionSequences::Instance().Reset();
    hom::HOMItemFactory::Instance().Reset();
    hom::HOMActionFactory::Instance().Reset();
    HOMGoalManager::DestroyInstance();
    HOMItem::UseItemTable(nullptr);
    HOMRoom::UseRoomTable(nullptr);
    hom::HOMPopupManager::ResetInstance();
    app::ResetRunState();
    HOMGameState::ResetGlobals();
  }

  void EnterIn(const std::string& room) {
    state_->GoToRoom(room, -1.0f, HOMGameState::ClosePopups::kNo);
    ASSERT_TRUE(state_->OnEnter());
    state_->Update(kRoomFrame);
  }
  // Changes to the room (at once: the flow has no screen transitions) and runs a frame there.
  void GoTo(const std::string& room) {
    state_->GoToRoom(room, -1.0f, HOMGameState::ClosePopups::kNo);
    state_->Update(kRoomFrame);
    ASSERT_EQ(state_->GetRoom()->GetName(), room);
    state_->Update(kRoomFrame);
  }
  int Runs(const std::string& label) const {
    int count = 0;
    for (const std::string& line : ProbeJournal()) count += line == "execute " + label ? 1 : 0;
    return count;
  }
  HOMItem* Cup() const { return state_->GetRoom()->FindItem("cup", hom::NeighbourSearch::kThisRoom); }

  RecordingRoomSeams seams_;
  RoomsOptions options_{seams_};
  ScopedKeywordStore keywords_;
  DataFolder data_;
  std::unique_ptr<hom::RoomData> rooms_ = data_.Read<hom::RoomData>(kRooms);
  std::unique_ptr<hom::ItemData> items_ = data_.Read<hom::ItemData>("{}");
  std::unique_ptr<hom::ActionSequenceData> sequences_ = data_.Read<hom::ActionSequenceData>(kSequences);
  std::vector<Vec2> lastPlaces_;
  std::unique_ptr<TwoRoomState> state_ = std::make_unique<TwoRoomState>();
};

TEST_F(HOMGameStateRoomsTest, ARequestKeptForTheNextVisitRunsOnceWhenThePlayerComesBack) {
  EnterIn("Hall");
  state_->GetRoom()->RunActions("PROBE_NOW[kept]", nullptr, hom::ActionTiming::kDeferred, "", hom::NextVisit::kKeep);
  GoTo("Cellar");
  EXPECT_EQ(Runs("kept"), 0);
  GoTo("Hall");
  EXPECT_EQ(Runs("kept"), 1);
  // Leaving again keeps nothing: the next visit runs nothing more.
  GoTo("Cellar");
  GoTo("Hall");
  EXPECT_EQ(Runs("kept"), 1);

  // The same over a stay in another state (a video): the state leaves and comes back.
  state_->GetRoom()->RunActions("PROBE_NOW[over]", nullptr, hom::ActionTiming::kDeferred, "", hom::NextVisit::kKeep);
  ASSERT_TRUE(state_->OnExit());
  ASSERT_TRUE(state_->OnEnter());
  for (int frame = 0; frame < 3; ++frame) state_->Update(kRoomFrame);
  EXPECT_EQ(Runs("over"), 1);
  ASSERT_TRUE(state_->OnExit());
  ASSERT_TRUE(state_->OnEnter());
  state_->Update(kRoomFrame);
  EXPECT_EQ(Runs("over"), 1);
}

TEST_F(HOMGameStateRoomsTest, AWalkRunningWhenTheRoomChangesArrivesBeforeTheRoomUnloads) {
  EnterIn("Hall");
  LoneWaypoint waypoint(Vec2(0.5f, 0.6f), 0, 7, 0.0f);
  hom::HOMItemTransitionManager& transitions = hom::HOMItemTransitionManager::Instance();
  // The cup's centre goes to the waypoint.
  const Vec2 target = Vec2(0.5f, 0.6f) - Cup()->GetSize() * 0.5f;
  ASSERT_NE(transitions.StartForItem("go_waypoint", Cup(), state_->GetRoom(), waypoint.AsUserValue()), nullptr);
  state_->Update(kRoomFrame);
  ASSERT_TRUE(transitions.HasActive());
  GoTo("Cellar");
  // The hall's cup stood on the waypoint when it went.
  ASSERT_EQ(lastPlaces_.size(), 1u);
  EXPECT_NEAR(lastPlaces_[0].x, target.x, 1e-5f);
  EXPECT_NEAR(lastPlaces_[0].y, target.y, 1e-5f);
  EXPECT_FALSE(transitions.HasActive());
  for (int frame = 0; frame < 10; ++frame) state_->Update(kRoomFrame);
}

TEST_F(HOMGameStateRoomsTest, ARoomKeptOverAVideoGoesOnWithItsAmbienceAndSequences) {
  EnterIn("Hall");
  ASSERT_TRUE(state_->GetRoom()->AddActionSequence("chimes"));
  state_->Update(kRoomFrame);
  EXPECT_EQ(Runs("first"), 1);
  seams_.Take();

  // The switch to the video state leaves this state; the video's end comes back to it.
  ASSERT_TRUE(state_->OnExit());
  EXPECT_EQ(seams_.Take(), Lines{"ambient stop"});
  ASSERT_TRUE(state_->OnEnter());
  EXPECT_EQ(seams_.Take(), Lines{"ambient play wind"});
  EXPECT_FALSE(state_->GetRoom()->IsInactive());
  ASSERT_EQ(state_->GetRoom()->GetActionSequences().size(), 1u);
  for (int frame = 0; frame < 12; ++frame) state_->Update(kRoomFrame);
  EXPECT_EQ(Runs("second"), 1);
  EXPECT_EQ(Runs("first"), 1);
}

TEST_F(HOMGameStateRoomsTest, EnteringResetsTheGoalsAndASequenceLeftMidDelayGoesOnWithTheTimeItHadLeft) {
  const auto goals = data_.Read<hom::GoalData>(R"({ { Name = "find_cup", GroupName = "hall", IncludeKeywords = "cup_seen",
                                                            ExcludeKeywords = "cup_taken" } })");
  const auto chapters = data_.Read<hom::ChapterData>("{}");
  const auto checkpoints = data_.Read<hom::CheckpointManager>("{}");
  hom::HOMActionTriggerEvents tracker(*checkpoints, *chapters);
  options_.makeGoals = [&] { return std::make_unique<HOMGoalManager>(*goals, *chapters, tracker); };
  hom::GoalInfo* cup = goals->FindGoal("find_cup");
  ASSERT_NE(cup, nullptr);
  HOMGoalManager::Instance()->Reset();
  ASSERT_EQ(cup->state, 1);

  EnterIn("Hall");
  ASSERT_TRUE(state_->GetRoom()->AddActionSequence("chimes"));
  state_->Update(kRoomFrame);
  ASSERT_EQ(Runs("first"), 1);
  // Four tenths of the second step's delay pass; the state is left (a video) with six to go.
  for (int frame = 0; frame < 4; ++frame) state_->Update(kRoomFrame);
  ASSERT_TRUE(state_->OnExit());
  // Saved behind the goals' back: only a reset finds it.
  keywords_.Set("cup_seen");
  ASSERT_EQ(cup->state, 1);

  ASSERT_TRUE(state_->OnEnter());
  EXPECT_EQ(cup->state, 2) << "entering evaluates the goals again";
  ASSERT_EQ(state_->GetRoom()->GetActionSequences().size(), 1u);
  EXPECT_NEAR(state_->GetRoom()->GetActionSequences().front()->GetRemainingDelay(), 0.6f, 0.05f);
  int frames = 0;
  while (Runs("second") == 0 && frames < 20) {
    state_->Update(kRoomFrame);
    ++frames;
  }
  EXPECT_EQ(Runs("second"), 1);
  EXPECT_LE(frames, 7) << "the step waits the time it had left, not its whole delay";
}

}  // namespace

// The run of every room: it plays only on its own player, whose progress it resets; it alternates
// a room and a mini-game over it, never travels to a mini-game's room, and ends with "Done!!",
// on Escape or on a state switch.
#include "editor/devtools/hom_run_all_rooms_test.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/screens/ui_popup.h"
#include "app/shell/run_state.h"
#include "core/log.h"
#include "core/random.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/popups/hom_overlay_minigame.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/save/hom_game_rms.h"
#include "hom/states/hom_cutscene_bars.h"
#include "hom/states/hom_game_state.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_game_flow.h"
#include "tests/support/fake_game_state.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame_holder.h"
#include "tests/support/fake_overlay.h"
#include "tests/support/fake_vfx_entry.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/popup_boxes.h"

namespace {

using hom::HOMRunAllRoomsTest;

constexpr const char* kSoakRooms =
    R"({ { Name = "hall", File = "hall.lua" }, { Name = "study", File = "study.lua" }, { Name = "clock", File = "clock.lua" } })";
constexpr const char* kSoakMinigames =
    R"({ { Name = "clock", Type = "fake", Room = "clock" }, { Name = "cards", Type = "fake", Room = "table" } })";
constexpr const char* kOtherPlayerWarning =
    "The run-all-rooms test plays only on the player \"runallrooms\", whose progress it resets";
constexpr float kSoakStep = 0.6f;

class SoakOptions : public GameStateOptions {
 public:
  explicit SoakOptions(StateJournal& journal) : GameStateOptions(journal) {}
  std::unique_ptr<hom::HOMMinigameHolder> CreateMinigameHolder(hom::HOMRoom* room) override {
    return std::make_unique<FakeMinigameHolder>(room, &catalogue);
  }
  MinigameCatalogue catalogue;
};

class SoakState : public RecordingGameState {
 public:
  using RecordingGameState::RecordingGameState;
  bool SupportsRoomRun() override { return roomRun; }
  bool roomRun = true;
};

// The state "game" current in the flow in the room "hall", the tables above, the mini-game
// "clock" openable, and two players, "anna" (current, holding the keyword "progress") and
// "RunAllRooms".
class HOMRunAllRoomsTestTest : public ::testing::Test {
 protected:
  HOMRunAllRoomsTestTest() {
    app::ResetRunState();
    hom::HOMPopupManager::ResetInstance();
    WritePopupBoxes(data_.Dir());
    hom::HOMRoom::UseRoomTable(rooms_.get());
    hom::HOMMinigameHolder::UseMinigameTable(minigames_.get());
    CRandSeed(7);
    options_.catalogue.Add("clock");
    auto state = std::make_unique<SoakState>(journal_);
    state_ = state.get();
    state_->GoToRoom("hall", -1.0f, HOMGameState::ClosePopups::kNo);
    gameflow::GameFlowManager::Instance().AddState("game", std::move(state));
    gameflow::GameFlowManager::Instance().JumpToState("game");
    HOMGameRMS& store = store_.Store();
    EXPECT_TRUE(store.AddProfile("anna", "en", ""));
    EXPECT_TRUE(store.AddProfile("RunAllRooms", "en", ""));
    SelectPlayer("anna");
  }
  ~HOMRunAllRoomsTestTest() override {
    hom::HOMCutsceneBars::ResetInstance();
    app::ResetRunState();
    hom::HOMPopupManager::ResetInstance();
    hom::HOMRoomManager::Instance().Reset();
    HOMGameState::ResetGlobals();
    hom::HOMRoom::UseRoomTable(nullptr);
    hom::HOMMinigameHolder::UseMinigameTable(nullptr);
  }

  void SelectPlayer(const std::string& name) {
    HOMGameRMS& store = store_.Store();
    for (int i = 0; i < 8; ++i) {
      if (store.GetProfileName(i) == name) store.SelectProfile(i);
    }
    ASSERT_EQ(store.GetCurrentProfileName(), name);
    store_.Set("progress");
  }
  // Steps the started test until the mini-game "clock" runs still over the room it travelled to,
  // before the test's next step acts on it, and answers that game (null when it never opened).
  hom::HOMMinigameBase* OpenClock(HOMRunAllRoomsTest& test) {
    for (int i = 0; i < 6; ++i) {
      state_->Update(0.1f);
      hom::HOMPopupManager::Instance().Update(0.1f);
      hom::HOMOverlay* overlay = hom::HOMPopupManager::Instance().FindPopup("", hom::kOverlayMinigame, nullptr);
      auto* minigameOverlay = dynamic_cast<hom::HOMOverlayMinigame*>(overlay);
      if (minigameOverlay && overlay->IsStarted() && !overlay->IsAnimating() && minigameOverlay->GetHolder()) {
        return minigameOverlay->GetHolder()->GetMinigame();
      }
      test.Update(kSoakStep);
    }
    return nullptr;
  }
  bool HoldsProgress() { return store_.Store().TestKeywords("progress", HOMGameRMS::KeywordMatch::All, nullptr); }

  // The state's and the popups' frame, so that a room change lands and a queued overlay runs,
  // then one step of the test.
  void Step(HOMRunAllRoomsTest& test) {
    state_->Update(0.1f);
    hom::HOMPopupManager::Instance().Update(0.1f);
    test.Update(kSoakStep);
  }

  DataFolder data_;
  LogCapture log_;
  StateJournal journal_;
  ScopedKeywordStore store_;
  SoakOptions options_{journal_};
  std::unique_ptr<hom::RoomData> rooms_ = data_.Read<hom::RoomData>(kSoakRooms);
  std::unique_ptr<hom::MinigameData> minigames_ = data_.Read<hom::MinigameData>(kSoakMinigames);
  SoakState* state_ = nullptr;
};

TEST_F(HOMRunAllRoomsTestTest, ItRunsTheGameFourTimesFasterAndSaysWhatItIs) {
  HOMRunAllRoomsTest test;
  EXPECT_EQ(test.GetTypeName(), "runallrooms");
  EXPECT_FLOAT_EQ(test.ScaleFrameTime(0.05f), 0.2f);
  EXPECT_FALSE(test.IsEnabled());
}

// The mended fault: another player's progress is never reset.
TEST_F(HOMRunAllRoomsTestTest, ItPlaysOnlyOnItsOwnPlayerWhoseProgressItResets) {
  HOMRunAllRoomsTest onAnna;
  onAnna.Start();
  EXPECT_TRUE(onAnna.IsFinished());
  EXPECT_EQ(log_.Count(MSG_WARNING, kOtherPlayerWarning), 1);
  EXPECT_TRUE(HoldsProgress());
  EXPECT_TRUE(onAnna.GetRooms().empty());

  SelectPlayer("RunAllRooms");
  HOMRunAllRoomsTest own;
  own.Start();
  EXPECT_FALSE(own.IsFinished());
  EXPECT_FALSE(HoldsProgress());
  EXPECT_TRUE(own.IsEnabled());
  // "clock" is a mini-game over the rooms, never a room to travel to; "cards" has no room.
  std::set<std::string> rooms;
  for (const hom::RoomInfo* room : own.GetRooms()) rooms.insert(room->Name);
  EXPECT_EQ(rooms, (std::set<std::string>{"hall", "study"}));
  ASSERT_EQ(own.GetMinigames().size(), 1u);
  EXPECT_EQ(own.GetMinigames()[0]->Name, "clock");
  own.Stop();
  EXPECT_FALSE(own.IsEnabled());
}

TEST_F(HOMRunAllRoomsTestTest, StartedWhereNoRoomRunIsAllowedItEndsAtOnceAndTheHostDeletesItInTheSameCall) {
  SelectPlayer("RunAllRooms");
  state_->roomRun = false;
  HOMRunAllRoomsTest test;
  test.Start();
  EXPECT_TRUE(test.IsFinished());
  EXPECT_TRUE(HoldsProgress());
  FlowApp app;
  app.nextTask = std::make_unique<HOMRunAllRoomsTest>();
  app.StartServer("");
  EXPECT_EQ(app.GetTask(), nullptr);
}

TEST_F(HOMRunAllRoomsTestTest, StepsAlternateARoomAndTheMiniGameOverItThenItSaysDone) {
  SelectPlayer("RunAllRooms");
  HOMRunAllRoomsTest test;
  test.Start();
  // The first update steps at once: a room.
  test.Update(0.01f);
  const std::string travelled = state_->GetNextRoom();
  EXPECT_TRUE(travelled == "hall" || travelled == "study") << travelled;
  state_->Update(0.1f);
  ASSERT_NE(state_->GetRoom(), nullptr);
  EXPECT_EQ(state_->GetRoom()->GetName(), travelled);
  // Within the half second nothing more happens.
  test.Update(0.1f);
  EXPECT_EQ(hom::HOMPopupManager::Instance().GetRequestCount(), 0u);
  // Then the mini-game over that room.
  test.Update(kSoakStep);
  EXPECT_EQ(hom::HOMPopupManager::Instance().GetRequestCount(), 1u);
  EXPECT_EQ(state_->GetNextRoom(), "");
  EXPECT_FALSE(test.IsFinished());
  // The steps that follow act on it once it runs; the fake holder does not close its game, so
  // the test closes the overlay as the finished game's holder would.
  for (int i = 0; i < 12 && !test.GetMinigames().empty(); ++i) Step(test);
  EXPECT_TRUE(test.GetMinigames().empty());
  EXPECT_FALSE(test.IsFinished());
  hom::HOMPopupManager::Instance().CloseAll(hom::CloseMode::kImmediate);
  Step(test);
  EXPECT_TRUE(test.IsFinished());
  EXPECT_EQ(PromptTexts(), "|Done!!|OK_TXT");
  for (const std::string& line : journal_) EXPECT_NE(line, "load clock");
}

TEST_F(HOMRunAllRoomsTestTest, WithoutMiniGamesTheFirstStepEndsTheRun) {
  SelectPlayer("RunAllRooms");
  std::unique_ptr<hom::MinigameData> none = data_.Read<hom::MinigameData>("{}");
  hom::HOMMinigameHolder::UseMinigameTable(none.get());
  HOMRunAllRoomsTest test;
  test.Start();
  EXPECT_EQ(test.GetRooms().size(), 3u);
  test.Update(0.01f);
  EXPECT_TRUE(test.IsFinished());
  EXPECT_EQ(state_->GetNextRoom(), "");
  EXPECT_EQ(PromptTexts(), "|Done!!|OK_TXT");
}

TEST_F(HOMRunAllRoomsTestTest, APopupIsClosedAndAPendingChangeClearsTheOverlaysBeforeAnyOtherStep) {
  SelectPlayer("RunAllRooms");
  HOMRunAllRoomsTest test;
  test.Start();
  hom::HOMPopupManager& popups = hom::HOMPopupManager::Instance();
  gameflow::UIPopupManager& shell = gameflow::UIPopupManager::Instance();
  popups.ShowPrompt(L"", L"Hello", L"OK_TXT", nullptr, gameflow::PopupTiming::kImmediate, gameflow::PopupLayer::kNormal);
  for (int frame = 0; frame < 20 && !(shell.GetTopPopup() && shell.GetTopPopup()->IsVisible()); ++frame) shell.Update(0.1f);
  gameflow::UIPopup* prompt = shell.GetTopPopup();
  ASSERT_NE(prompt, nullptr);
  ASSERT_TRUE(prompt->IsVisible());
  for (int frame = 0; frame < 20 && prompt->IsAnimating(); ++frame) shell.Update(0.1f);
  test.Update(0.01f);
  EXPECT_EQ(state_->GetNextRoom(), "") << "no travel while a popup is up";
  for (int frame = 0; frame < 20 && prompt->IsVisible(); ++frame) shell.Update(0.1f);
  EXPECT_FALSE(prompt->IsVisible()) << "the popup is closed";

  // A room change under way with an overlay up: the overlay goes, nothing else happens.
  std::vector<std::string> overlayCalls;
  popups.QueuePopup(std::make_unique<FakeOverlay>("note", hom::kOverlayMinigame + 1, &overlayCalls),
                    hom::OverlayPlace::kFront, "", "", "");
  popups.Update(0.1f);
  ASSERT_NE(popups.FindPopup("", -1, nullptr), nullptr);
  state_->GoToRoom("study", -1.0f, HOMGameState::ClosePopups::kNo);
  test.Update(kSoakStep);
  EXPECT_EQ(popups.FindPopup("", -1, nullptr), nullptr);
  EXPECT_EQ(state_->GetNextRoom(), "study");
  EXPECT_EQ(popups.GetRequestCount(), 0u) << "no mini-game opened meanwhile";
}

// A video under the cutscene bars is skipped, forced, and that is the whole step.
TEST_F(HOMRunAllRoomsTestTest, ARunningCutsceneVideoIsSkippedBeforeAnyOtherStep) {
  SelectPlayer("RunAllRooms");
  HOMRunAllRoomsTest test;
  test.Start();
  FakeVFXEntry::Log entryLog;
  FakeVFXEntry entry(&entryLog);
  entry.canSkip = false;
  FakeItem video(nullptr, "video");
  video.effectObject = &entry;
  hom::HOMCutsceneBars::Instance().AddClient(&video);
  test.Update(0.01f);
  EXPECT_TRUE(entry.skipRequested);
  EXPECT_EQ(state_->GetNextRoom(), "") << "no travel while the video plays";
  hom::HOMCutsceneBars::Instance().RemoveClient(&video);
  test.Update(kSoakStep);
  EXPECT_NE(state_->GetNextRoom(), "") << "the steps go on once it has gone";
}

// How the mini-game over the room is finished: a close-up without completion keywords takes the
// hint flag once a hint may reach it; a game that takes input is won by SkipGame. Either way it
// leaves the list.
TEST_F(HOMRunAllRoomsTestTest, AMiniGameIsFinishedByItsHintFlagOrBySkipGameAsItsKindAsks) {
  struct FinishCase {
    const char* what;
    int family;
    bool hintUsed;
    bool endedEarly;
  };
  const FinishCase cases[] = {
      {"a close-up without completion keywords", 2, true, false},
      {"a game that takes input", 0, false, true},
  };
  SelectPlayer("RunAllRooms");
  for (const FinishCase& c : cases) {
    SCOPED_TRACE(c.what);
    HOMRunAllRoomsTest test;
    test.Start();
    hom::HOMMinigameBase* game = OpenClock(test);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->GetInfo() && game->GetInfo()->CompletionKeyword.empty());
    game->SetTag(c.family);
    ASSERT_TRUE(game->CanUseHint());
    ASSERT_TRUE(game->CanInteract());
    test.Update(kSoakStep);
    EXPECT_EQ(game->IsHintUsed(), c.hintUsed);
    EXPECT_EQ(game->IsEndedEarly(), c.endedEarly);
    EXPECT_TRUE(test.GetMinigames().empty());
    hom::HOMPopupManager::Instance().CloseAll(hom::CloseMode::kImmediate);
    hom::HOMPopupManager::Instance().Update(0.1f);
  }
}

// A mini-game that is already leaving (it asked to exit) closes by itself: the step waits for it
// and neither finishes the game again nor counts it as played.
TEST_F(HOMRunAllRoomsTestTest, AnOverlayWhoseContentIsOverIsWaitedFor) {
  SelectPlayer("RunAllRooms");
  HOMRunAllRoomsTest test;
  test.Start();
  hom::HOMMinigameBase* game = OpenClock(test);
  ASSERT_NE(game, nullptr);
  game->RequestSkip();
  test.Update(kSoakStep);
  EXPECT_FALSE(game->IsEndedEarly());
  EXPECT_FALSE(game->IsHintUsed());
  EXPECT_EQ(test.GetMinigames().size(), 1u) << "not acted on";
  EXPECT_EQ(state_->GetNextRoom(), "") << "and nothing else meanwhile";
}

// The mini-game's overlay went before the test could act on it, so the one mini-game left is the
// one last picked and cannot be picked again: its turn passes all the same, and the rooms go on.
TEST_F(HOMRunAllRoomsTestTest, AMiniGameTurnThatPicksNothingStillPassesToARoom) {
  SelectPlayer("RunAllRooms");
  HOMRunAllRoomsTest test;
  test.Start();
  ASSERT_NE(OpenClock(test), nullptr);
  hom::HOMPopupManager::Instance().CloseAll(hom::CloseMode::kImmediate);
  hom::HOMPopupManager::Instance().Update(0.1f);
  std::string steps;
  for (int i = 0; i < 4; ++i) {
    Step(test);
    steps += state_->GetNextRoom().empty() ? "-" : "r";
  }
  EXPECT_EQ(steps, "r-r-") << "a room, the mini-game's turn, a room, the mini-game's turn";
  EXPECT_EQ(test.GetMinigames().size(), 1u);
}

// With a single room, once it was visited the room steps do nothing; the mini-game steps go on.
TEST_F(HOMRunAllRoomsTestTest, WithOneRoomVisitedTheRoomStepsDoNothingWhileMiniGameStepsGoOn) {
  SelectPlayer("RunAllRooms");
  std::unique_ptr<hom::RoomData> two = data_.Read<hom::RoomData>(
      R"({ { Name = "hall", File = "hall.lua" }, { Name = "clock", File = "clock.lua" } })");
  hom::HOMRoom::UseRoomTable(two.get());
  HOMRunAllRoomsTest test;
  test.Start();
  ASSERT_EQ(test.GetRooms().size(), 1u);
  test.Update(0.01f);
  EXPECT_EQ(state_->GetNextRoom(), "hall");
  state_->Update(0.1f);
  test.Update(kSoakStep);
  EXPECT_EQ(hom::HOMPopupManager::Instance().GetRequestCount(), 1u) << "the mini-game over the hall";
  hom::HOMPopupManager::Instance().CloseAll(hom::CloseMode::kImmediate);
  hom::HOMPopupManager::Instance().Update(0.1f);
  test.Update(kSoakStep);
  EXPECT_EQ(state_->GetNextRoom(), "") << "the one room is not travelled to again";
  EXPECT_FALSE(test.IsFinished());
  hom::HOMRoom::UseRoomTable(rooms_.get());
}

// The game draws from rand() as its frames go (shuffles, particles), as many times as the frames
// it runs between two steps: the test's picks must not follow those draws, or a soak seeded once
// plays other rooms on every run.
TEST_F(HOMRunAllRoomsTestTest, ThePicksFollowTheSeedWhateverTheGameDrawsBetweenSteps) {
  SelectPlayer("RunAllRooms");
  std::unique_ptr<hom::RoomData> six = data_.Read<hom::RoomData>(
      R"({ { Name = "hall", File = "hall.lua" }, { Name = "study", File = "study.lua" },
           { Name = "tower", File = "tower.lua" }, { Name = "cellar", File = "cellar.lua" },
           { Name = "attic", File = "attic.lua" }, { Name = "garden", File = "garden.lua" } })");
  hom::HOMRoom::UseRoomTable(six.get());
  std::set<std::string> firstRooms;
  for (int gameDraws = 0; gameDraws < 6; ++gameDraws) {
    CRandSeed(7);
    HOMRunAllRoomsTest test;
    test.Start();
    for (int i = 0; i < gameDraws; ++i) CRand();
    test.Update(0.01f);
    firstRooms.insert(state_->GetNextRoom());
    test.Stop();
  }
  EXPECT_EQ(firstRooms.size(), 1u);
  hom::HOMRoom::UseRoomTable(rooms_.get());
}

// "study" is a mini-game as well, but no holder can open it: it is dropped at its turn.
TEST_F(HOMRunAllRoomsTestTest, AMiniGameThatCannotOpenIsDropped) {
  SelectPlayer("RunAllRooms");
  std::unique_ptr<hom::MinigameData> broken = data_.Read<hom::MinigameData>(
      R"({ { Name = "study", Type = "fake", Room = "study" } })");
  hom::HOMMinigameHolder::UseMinigameTable(broken.get());
  HOMRunAllRoomsTest test;
  test.Start();
  ASSERT_EQ(test.GetMinigames().size(), 1u);
  test.Update(0.01f);
  state_->Update(0.1f);
  test.Update(kSoakStep);
  EXPECT_TRUE(test.GetMinigames().empty());
  EXPECT_EQ(hom::HOMPopupManager::Instance().GetRequestCount(), 0u) << "no overlay is left behind";
  test.Update(kSoakStep);
  EXPECT_TRUE(test.IsFinished());
}

TEST_F(HOMRunAllRoomsTestTest, EscapeAndAnyStateSwitchEndTheRun) {
  SelectPlayer("RunAllRooms");
  HOMRunAllRoomsTest escaped;
  escaped.Start();
  escaped.OnKeyDown(input::KeyState{'Q', true, true, 0.0f});
  EXPECT_FALSE(escaped.IsFinished());
  escaped.OnKeyDown(input::KeyState{27, true, true, 0.0f});
  EXPECT_TRUE(escaped.IsFinished());

  HOMRunAllRoomsTest leaving;
  leaving.Start();
  leaving.OnStateChanging(state_, nullptr);
  EXPECT_TRUE(leaving.IsFinished());
  HOMRunAllRoomsTest entered;
  entered.Start();
  entered.OnStateChanged(state_, nullptr);
  EXPECT_TRUE(entered.IsFinished());
}

}  // namespace

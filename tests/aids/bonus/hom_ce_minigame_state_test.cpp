// The mini-game replay state: the profile walled off while a replay runs and given back after,
// the room the replay takes, its way back and the bonus menu it reopens, also when the program
// quits during a replay.
#include "aids/bonus/hom_ce_states.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "aids/bonus/bonus_data.h"
#include "aids/bonus/bonus_state.h"
#include "aids/run_state.h"
#include "app/flow/game_flow_manager.h"
#include "app/screens/achievements.h"
#include "app/shell/game_app.h"
#include "app/shell/run_state.h"
#include "hom/items/hom_inventory.h"
#include "hom/minigame/hom_minigame_save_store.h"
#include "hom/popups/hom_overlay_minigame.h"
#include "hom/popups/hom_popup_container.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/hom_item_state_store.h"
#include "tests/hom/minigame/hom_minigame_holder_fixture.h"
#include "tests/support/fake_game_flow.h"
#include "tests/support/keyword_store.h"

namespace {

using hom::HOMCEMinigameState;
using hom::HOMInventory;

// The tests drive one HOMCEMinigameState by hand through the shared GameFlowManager: they name a
// replay entry, jump into the state and call Update in steps of 0.1 until the flow has moved
// elsewhere. What they check lives mostly in process-wide objects (keywords, inventory, item
// locks, achievements, the save store), read before, during and after the replay. The fixture
// therefore fills those objects before any state is entered and resets them in its destructor, or
// one test's locks and suspensions would leak into the next.
constexpr float kReplayFrame = 0.1f;
// Only 'won' and 'closeup' open a game, and 'closeup' names no room, so its Vault has to come from
// the mini-game itself. The other four fail although they are listed; the name 'unlisted', used
// further down, is left out here to cover a missing entry.
constexpr const char* kReplayEntries = R"(MinigameReplay = {
  { Name = 'won', Room = 'Vault', Title = 'Won' },
  { Name = 'closeup' },
  { Name = 'plain' },
  { Name = 'ghost', Room = 'Vault' },
  { Name = 'lostroom' },
  { Name = 'broken', Room = 'Vault' },
})";

// The bonus menu: it counts its openings.
class BonusMenuProbe : public hom::HOMUIPopup {
 public:
  std::string GetName() const override { return "bonus_ce"; }
  void Open(const std::string& /*text*/, void* /*argument*/) override { ++opened; }
  void BindWidgets(ui::UIWidget* /*panel*/) override {}
  // Accepting each request keeps the probe itself from being the reason for a missing opening, so
  // the count reflects only how often the replay state asked.
  bool CanOpen(const std::string& /*text*/, void* /*argument*/) override { return true; }
  int opened = 0;
};

// The empty overrides leave just the state inherited from HOMGameUI, of which the tests read the
// suspended flag.
class ReplayProbeHUD : public hom::HOMGameUI {
 public:
  void Enter() override {}
  void Update(float /*dt*/) override {}
};

class ReplayStateTest : public holder_test::HolderTest {
 protected:
  ReplayStateTest() {
    data_.Write("infos/items.lua", "Items = { { Name = 'coin', IsInventory = 1, MaxQuantity = 9 } }");
    items_ = DataFolder::Read<hom::ItemData>();
    // The table is handed over as a raw pointer while items_ keeps the ownership, so the
    // destructor has to withdraw it before items_ is destroyed.
    hom::HOMItem::UseItemTable(items_.get());
    data_.Write("infos/minigame_replay.lua", kReplayEntries);
    // The cast is unchecked: it relies on the base fixture having made a FakeGameApp the current
    // application before this constructor runs.
    static_cast<FakeGameApp*>(GameApp::Current)->AdoptAchievements(std::make_unique<Achievements>());
    hom::HOMPopupContainer::Instance().Register(&menu_);
    flow_.SetTransitions(nullptr);
    flow_.AddState("mainmenu", std::make_unique<FakeGameState>(&trace_));
    // The flow owns the state; state_ only borrows it and is valid until the run state is reset.
    state_ = static_cast<HOMCEMinigameState*>(flow_.AddState(
        HOMCEMinigameState::kName, std::make_unique<HOMCEMinigameState>(nullptr, "", "", "")));
  }
  // A destructor body runs before the members are destroyed, so trace_, menu_ and items_ still
  // exist while the flow, the popup container and the item table let go of them.
  ~ReplayStateTest() override {
    app::ResetRunState();
    aids::ResetAidsState();
    hom::HOMPopupContainer::ResetInstance();
    HOMInventory::ResetProcessState();
    hom::HOMMinigameSaveStore::Instance().Reset();
    hom::HOMItem::UseItemTable(nullptr);
    HOMGameState::ResetGlobals();
  }

  // From the main menu into the replay of that entry, as a list sends the player.
  void Replay(const std::string& name) {
    // The state jumped from becomes the way back, so the main menu has to be current first.
    // GoToRoom only names the entry; the replay begins with the jump after it.
    flow_.JumpToState("mainmenu");
    state_->GoToRoom(name, -1.0f, HOMGameState::ClosePopups::kNo);
    flow_.JumpToState(HOMCEMinigameState::kName);
  }
  // Frames of the replay state until the flow has left it; false when it did not within count.
  bool RunUntilLeft(int count = 20) {
    // The current state is tested before each Update, so the replay state gets no further frame
    // once the flow has left it. The default of 20 frames at 0.1 gives it 2 seconds.
    for (int i = 0; i < count && flow_.GetCurrentState() == state_; ++i) state_->Update(kReplayFrame);
    // Asking again, rather than looking at the counter, also counts a departure on the very last
    // frame.
    return flow_.GetCurrentState() != state_;
  }
  // The replayed game's holder, once its overlay has been placed; null before or without one.
  static hom::HOMMinigameHolder* ReplayedHolder() {
    // Other overlays fail the dynamic_cast and ones without a holder are passed over, so the first
    // mini-game overlay with a holder wins.
    for (const auto& entry : hom::HOMPopupManager::Instance().GetEntries()) {
      auto* overlay = dynamic_cast<hom::HOMOverlayMinigame*>(entry.overlay.get());
      if (overlay && overlay->GetHolder()) return overlay->GetHolder();
    }
    return nullptr;
  }
  static holder_test::HolderProbeGame* ReplayedGame() {
    hom::HOMMinigameHolder* holder = ReplayedHolder();
    // An unchecked cast: each game replayed through this fixture has to be a HolderProbeGame.
    return holder ? static_cast<holder_test::HolderProbeGame*>(holder->GetMinigame()) : nullptr;
  }
  void StartReplayedGame(const std::string& name) {
    Replay(name);
    // Entering the state is not enough: the game can be reached through its overlay only after a
    // frame has run.
    state_->Update(kReplayFrame);
    ASSERT_NE(ReplayedGame(), nullptr);
  }
  void SolveReplayedGame() {
    // The effect shows in the frames that follow, so callers go on with RunUntilLeft.
    ReplayedGame()->Solve();
    script_.gameOver = {true};
  }
  // As an action of the replayed game sets a keyword.
  void SetDuringReplay(const std::string& name) {
    // Permanent storage makes the later check strict: if the keyword is gone after the replay, it
    // was the replay state that dropped it and not a short lifetime.
    store_.Store().SetKeywords(name, HOMGameRMS::KeywordStorage::Permanent, 0, HOMGameRMS::KeywordNotify::Notify);
  }
  bool KeywordSet(const std::string& name) {
    return store_.Store().TestKeywords(name, HOMGameRMS::KeywordMatch::All, nullptr);
  }

  ScopedKeywordStore store_;
  std::unique_ptr<hom::ItemData> items_;
  BonusMenuProbe menu_;
  ReplayProbeHUD hud_;
  FlowTrace trace_;
  gameflow::GameFlowManager& flow_ = gameflow::GameFlowManager::Instance();
  HOMCEMinigameState* state_ = nullptr;
};

TEST_F(ReplayStateTest, TheReplayKeepsTheProfileApartAndGivesItBackOnLeaving) {
  // Still pending when the replay starts. Were it not committed at that point, it would be lost
  // together with the keywords set during the replay.
  store_.Store().SetKeywords("pending_before", HOMGameRMS::KeywordStorage::Temporary, 0,
                             HOMGameRMS::KeywordNotify::Silent);
  // Starting from 0 makes the counts below exact: 2 locks during the replay and 0 after it, so
  // each lock taken is also released.
  hom::HOMItemStateStore::Instance().lockCount = 0;
  Achievements& achievements = *GameApp::CurrentAchievements();

  StartReplayedGame("won");
  EXPECT_TRUE(state_->IsIsolating());
  EXPECT_TRUE(hud_.suspended);
  EXPECT_TRUE(achievements.IsSuspended());
  EXPECT_TRUE(hom::HOMMinigameSaveStore::Instance().IsSuspended());
  EXPECT_EQ(hom::HOMItemStateStore::Instance().lockCount, 2);
  EXPECT_FALSE(HOMInventory::AreContentsShown());
  // What an action or a pick-up does during the replay.
  SetDuringReplay("set_in_replay");
  // No coin is held and the table allows 9, so the quantity limit cannot be what refuses this one.
  EXPECT_FALSE(HOMInventory::Instance().Add("coin", HOMInventory::Arrival::kArrived, 1));

  SolveReplayedGame();
  ASSERT_TRUE(RunUntilLeft());
  EXPECT_EQ(flow_.GetCurrentStateName(), "mainmenu");
  EXPECT_FALSE(state_->IsIsolating());
  // The two keywords part ways here: the one set during the replay is rolled back, the one from
  // before it stays.
  EXPECT_FALSE(KeywordSet("set_in_replay"));
  EXPECT_TRUE(KeywordSet("pending_before")) << "committed when the replay began";
  EXPECT_EQ(HOMInventory::Instance().GetCount("coin"), 0);
  EXPECT_FALSE(HOMInventory::IsLocked());
  EXPECT_TRUE(HOMInventory::AreContentsShown());
  EXPECT_EQ(hom::HOMItemStateStore::Instance().lockCount, 0);
  EXPECT_FALSE(achievements.IsSuspended());
  EXPECT_FALSE(hom::HOMMinigameSaveStore::Instance().IsSuspended());
  EXPECT_FALSE(hud_.suspended);
}

TEST_F(ReplayStateTest, WhatWasOffBeforeTheReplayStaysOffAfterIt) {
  // All four switches start in the opposite position to the test above. A state that simply turned
  // everything back on when leaving would pass there and fail here; it has to remember what it
  // found.
  HOMInventory::Instance().SetContentsShown(false);
  HOMInventory::SetLocked(true);
  hom::HOMMinigameSaveStore::Instance().SetSuspended(true);
  GameApp::CurrentAchievements()->SetSuspended(true);
  StartReplayedGame("won");
  SolveReplayedGame();
  ASSERT_TRUE(RunUntilLeft());
  EXPECT_FALSE(HOMInventory::AreContentsShown());
  EXPECT_TRUE(HOMInventory::IsLocked());
  EXPECT_TRUE(hom::HOMMinigameSaveStore::Instance().IsSuspended());
  EXPECT_TRUE(GameApp::CurrentAchievements()->IsSuspended());
}

TEST_F(ReplayStateTest, SolvingTheReplayedGameRaisesOnlyItsEndAndReopensTheBonusMenu) {
  StartReplayedGame("won");
  EXPECT_EQ(state_->GetReturnState(), "mainmenu");
  EXPECT_EQ(state_->GetRoom()->GetStandalone(), hom::Standalone::kInteractive);
  SolveReplayedGame();
  ASSERT_TRUE(RunUntilLeft());
  EXPECT_TRUE(state_->IsDone());
  EXPECT_FALSE(KeywordSet("won_it"));
  EXPECT_EQ(HOMInventory::Instance().GetCount("coin"), 0) << "no rewards";
  // Exactly one: a missing end trigger fails here as much as one raised twice.
  EXPECT_EQ(std::count(triggers_.fired.begin(), triggers_.fired.end(), "minigame_end:won"), 1);
  const std::vector<std::string> ran = TakeExecutedProbes();
  // These actions would show up among the executed probes if the game were finished as in normal
  // play, so a count of 0 for each shows that the replay skips them.
  for (const char* action : {"win", "complete", "nohint"}) {
    EXPECT_EQ(std::count(ran.begin(), ran.end(), action), 0) << action;
  }
  EXPECT_EQ(menu_.opened, 1);
  EXPECT_TRUE(hom::IsBonusMenuReturning());
  EXPECT_EQ(state_->GetRoom(), nullptr) << "the room was let go";
}

// The replay's room: the entry's, else the mini-game's; every failure leaves the state without a
// popup, and the next frame takes the player back to the bonus menu.
TEST_F(ReplayStateTest, TheReplayTakesItsRoomOrReturnsOnTheNextFrame) {
  struct Case {
    const char* entry;
    bool opens;
    // Read only for entries that open, which is why the others can leave it null.
    const char* room;
  };
  const Case cases[] = {
      {"won", true, "Vault"},       {"closeup", true, "Vault"}, {"plain", false, nullptr}, {"ghost", false, nullptr},
      {"lostroom", false, nullptr}, {"broken", false, nullptr}, {"unlisted", false, nullptr},
  };
  // The cases run one after another on the same state and flow, so each also checks that the one
  // before left nothing behind; only the menu's counter has to be set back by hand.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    menu_.opened = 0;
    Replay(c.entry);
    if (c.opens) {
      ASSERT_NE(state_->GetRoom(), nullptr);
      EXPECT_EQ(state_->GetRoom()->GetName(), c.room);
      state_->Update(kReplayFrame);
      ASSERT_NE(ReplayedGame(), nullptr);
      SolveReplayedGame();
    } else {
      // Zero requests shows that a failed entry asked for no popup at all, rather than opening one
      // and closing it again.
      EXPECT_EQ(hom::HOMPopupManager::Instance().GetRequestCount(), 0u);
    }
    ASSERT_TRUE(RunUntilLeft());
    EXPECT_EQ(flow_.GetCurrentStateName(), "mainmenu");
    EXPECT_EQ(menu_.opened, 1);
  }
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Unable to replay minigame 'plain', there is no valid room!!"));
  EXPECT_FALSE(log_.Contains("Unable to replay minigame 'won'"));
}

// Without a state before it (or from itself) the replay used to stay, with the HUD off and
// nothing running.
TEST_F(ReplayStateTest, WithNoWayBackTheReplayEndsOnTheMainMenu) {
  // Replay() is bypassed on purpose: it would enter the main menu first and so provide a way back.
  state_->GoToRoom("plain", -1.0f, HOMGameState::ClosePopups::kNo);
  flow_.JumpToState(HOMCEMinigameState::kName);
  EXPECT_EQ(state_->GetReturnState(), "unknown");
  ASSERT_TRUE(RunUntilLeft());
  EXPECT_EQ(flow_.GetCurrentStateName(), "mainmenu");

  state_->GoToRoom("plain", -1.0f, HOMGameState::ClosePopups::kNo);
  flow_.JumpToState(HOMCEMinigameState::kName);
  // The first jump comes from the main menu, where the round above ended; the second comes from
  // the replay state itself and leaves the return state empty.
  flow_.JumpToState(HOMCEMinigameState::kName);
  EXPECT_EQ(state_->GetReturnState(), "") << "entered from itself";
  ASSERT_TRUE(RunUntilLeft());
  EXPECT_EQ(flow_.GetCurrentStateName(), "mainmenu");
}

// The program's save on the way out was written while the replay still held the profile apart.
TEST_F(ReplayStateTest, QuittingDuringAReplayGivesTheProfileBackBeforeTheSave) {
  store_.Set("before");
  StartReplayedGame("won");
  SetDuringReplay("set_in_replay");
  // Emptied after the start, so that the capture counted below can only come from quitting.
  script_.journal.clear();
  flow_.GetCurrentState()->OnQuitting();
  // Its snapshot was taken, and refused, before the snapshots were switched back on.
  EXPECT_EQ(std::count(script_.journal.begin(), script_.journal.end(), "game capture won"), 1);
  EXPECT_TRUE(hom::HOMPopupManager::Instance().GetEntries().empty());
  EXPECT_FALSE(state_->IsIsolating());
  EXPECT_TRUE(KeywordSet("before"));
  EXPECT_FALSE(KeywordSet("set_in_replay"));
  EXPECT_FALSE(HOMInventory::IsLocked());
  EXPECT_TRUE(HOMInventory::AreContentsShown());
  EXPECT_FALSE(hom::HOMMinigameSaveStore::Instance().IsSuspended());
  // Leaving afterwards changes nothing more.
  flow_.JumpToState("mainmenu");
  // The profile has already been given back when the state is left, so leaving must not restore or
  // lock anything a second time.
  EXPECT_TRUE(KeywordSet("before"));
  EXPECT_FALSE(HOMInventory::IsLocked());
}

TEST_F(ReplayStateTest, RegisteringMakesBothStatesOnceAndTheFirstOfEachIsItsInstance) {
  // The fixture has already added a replay state, so the resets have to clear it away before
  // Instance() can be null and registering can start from nothing.
  app::ResetRunState();
  aids::ResetAidsState();
  EXPECT_EQ(HOMCEMinigameState::Instance(), nullptr);
  hom::RegisterReplayStates(nullptr);
  // The second call has to find both states in place; replacing them would break the link between
  // the flow's entry and Instance() checked below.
  hom::RegisterReplayStates(nullptr);
  EXPECT_EQ(flow_.Find(HOMCEMinigameState::kName), HOMCEMinigameState::Instance());
  EXPECT_EQ(flow_.Find(hom::HOMCECutsceneState::kName), hom::HOMCECutsceneState::Instance());
  ASSERT_NE(HOMCEMinigameState::Instance(), nullptr);
  // Constructed while the registered state lives, so it must not take over as the instance; it is
  // gone again at the end of this scope.
  HOMCEMinigameState second(nullptr, "", "", "");
  EXPECT_NE(HOMCEMinigameState::Instance(), &second);
  // The state it pointed to went with the resets above.
  state_ = nullptr;
}

}  // namespace

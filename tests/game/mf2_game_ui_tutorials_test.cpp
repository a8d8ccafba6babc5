// The HUD's own tutorials and the statistics behind the no-hint achievements: when each tutorial
// arms and what holds it back, the values written when it starts, the hint count of a mini-game
// left and opened again, the counters of a completion, the chapter keyword and the story events.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/achievements.h"
#include "app/shell/game_app.h"
#include "core/hash_name.h"
#include "core/log.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_profile.h"
#include "hom/data/hint_data.h"
#include "hom/data/minigame_data.h"
#include "hom/popups/hom_overlay.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/story/hom_chapter.h"
#include "hom/story/hom_story.h"
#include "tests/game/hud_texts_fixture.h"
#include "tests/support/fake_game_state.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/fake_overlay.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// Adds a running game state to the HUD's fixture, because the tutorials depend on the room being
// played and on what the state and its room have pending.
class MF2GameUITutorialsTest : public HUDTextsTest {
 protected:
  void TearDown() override {
    // Tests that never call PlayIn have no state. Where there is one, it leaves and is destroyed
    // before the base takes down what it ran on.
    if (state_) state_->OnExit();
    state_.reset();
    HUDTextsTest::TearDown();
  }

  // A game state in the room, taking input; tutorial mode on and the opening tutorial done.
  void PlayIn(const std::string& room) {
    // The state is made on the first call and kept, so a later call is a change of room within the
    // same game, which is what the locket's tutorial waits for.
    if (!state_) {
      state_ = std::make_unique<RecordingGameState>(journal_);
      ASSERT_TRUE(state_->OnEnter());
    }
    ASSERT_TRUE(state_->LoadRoom(room));
    state_->Update(0.1f);
    // Input must be free here, or a tutorial that fails to start could be put down to the room
    // still loading instead of the condition under test.
    ASSERT_EQ(state_->GetInputBlock(), HOMGameState::InputBlock::kFree);
  }
  // The HUD's time passes, and the widgets' animations with it.
  void Run(float seconds) {
    // Time goes in frames of at most 0.1, so 0.25 runs as 0.1, 0.1 and 0.05. The small limit keeps
    // a rounding remainder from adding another frame.
    while (seconds > 1e-5f) {
      const float step = std::min(seconds, 0.1f);
      // The widgets move first, so that the HUD judges them, a zooming button for one, as they
      // stand in this frame.
      ui::UIManager::Instance().Update(step);
      hud_->Update(step);
      seconds -= step;
    }
  }
  bool Started(const std::string& name) const {
    return std::count(options_.started.begin(), options_.started.end(), name) > 0;
  }
  // A player of the tutorial's first stage with the locket enabled, in the hall, where the locket
  // button's refresh arms its tutorial.
  MF2GameUI& ArmTheLocketTutorialInTheHall() {
    // Tests call this more than once, and Started searches the whole list, so a start from an
    // earlier round must not count.
    options_.started.clear();
    MF2GameUI& hud = EnterAt(0);
    SetProfileValue(profile::kTutorialMode, 1);
    SetProfileValue(profile::kTutorialStage, 1);
    // The value goes from 0, not yet offered, to 1 when armed and 2 when started or no longer
    // needed. It must be back at 0 before the refresh below, which does the arming.
    SetProfileValue(profile::kLocketTutorial, 0);
    SetProfileValue(profile::kLocketEnabled, 1);
    PlayIn("hall");
    hud.RefreshLocketButton(false);
    // An ASSERT needs a function returning void, so this is an EXPECT, and the callers assert the
    // same before they go on.
    EXPECT_TRUE(hud.IsLocketTutorialArmed());
    return hud;
  }
  // Valid after PlayIn has loaded a room; the reference should not be kept across a change of
  // room.
  hom::HOMRoom& Room() const { return *state_->GetRoom(); }

  StateJournal journal_;
  std::unique_ptr<RecordingGameState> state_;
  std::vector<std::string> overlayCalls_;
};

TEST_F(MF2GameUITutorialsTest, TheLocketTutorialNeverStartsInItsRoomAndWaitsForEachConditionElsewhere) {
  // One thing that holds the tutorial back: hold puts it in place, release takes away just that.
  // Both look up the state when called, so the table can be built before the first PlayIn makes
  // one.
  struct Condition {
    const char* what;
    std::function<void()> hold;
    std::function<void()> release;
  };
  const Condition conditions[] = {
      {"a popup", [] { HoldPopup(true); }, [] { HoldPopup(false); }},
      {"an overlay",
       [this] {
         hom::HOMPopupManager::Instance().QueuePopup(std::make_unique<FakeOverlay>("card", 5, &overlayCalls_),
                                                     hom::OverlayPlace::kFront, "", "", "");
       },
       [] { hom::HOMPopupManager::Instance().Reset(); }},
      {"a tutorial", [this] { state_->StartTutorial("other"); }, [this] { state_->StopTutorial(); }},
      {"a pending change", [this] { Room().SetRoomRequest("cellar"); }, [this] { Room().SetRoomRequest(""); }},
      {"a queued action", [this] { Room().RunActions("NO_SUCH_ACTION", nullptr, hom::ActionTiming::kDeferred, ""); },
       [this] { Room().RunDeferredRequests(); }},
  };
  for (const Condition& condition : conditions) {
    SCOPED_TRACE(condition.what);
    MF2GameUI& hud = ArmTheLocketTutorialInTheHall();
    ASSERT_TRUE(hud.IsLocketTutorialArmed());
    EXPECT_EQ(GetProfileValue(profile::kLocketTutorial), 1);
    // Three seconds with nothing in the way, so it is the room alone that keeps the tutorial from
    // starting.
    Run(3.0f);
    EXPECT_FALSE(Started(MF2GameUI::kLocketTutorial)) << "never in the room it was armed in";

    PlayIn("study");
    condition.hold();
    Run(2.1f);
    EXPECT_FALSE(Started(MF2GameUI::kLocketTutorial)) << "held back";
    EXPECT_TRUE(hud.IsLocketTutorialArmed());
    condition.release();
    // Nothing but the release has changed, and the HUD keeps its armed tutorial meanwhile, so one
    // more second brings the poll that starts it.
    Run(1.0f);
    EXPECT_TRUE(Started(MF2GameUI::kLocketTutorial)) << "at the next poll once nothing is left";
    EXPECT_FALSE(hud.IsLocketTutorialArmed());
    EXPECT_EQ(GetProfileValue(profile::kLocketTutorial), 2);
    EXPECT_EQ(GetProfileValue(profile::kTutorialStage), 2);
    // A running tutorial is itself one of the conditions, so it must not be left over for the next
    // round.
    state_->StopTutorial();
  }
}

// A player who used the locket has learnt its button: the tutorial armed in the hall is not
// offered in the next room, as it is to one who left the locket alone.
TEST_F(MF2GameUITutorialsTest, TheLocketTutorialIsNotOfferedInTheNextRoomOnceTheLocketWasUsed) {
  // The round without the click is the control: it shows that the same steps do start the
  // tutorial, so its absence in the other round is due to the click.
  for (const bool used : {false, true}) {
    SCOPED_TRACE(used ? "the locket used" : "the locket left alone");
    MF2GameUI& hud = ArmTheLocketTutorialInTheHall();
    ASSERT_TRUE(hud.IsLocketTutorialArmed());
    Run(2.0f);
    if (used) {
      Click(MF2GameUI::kLocketButton);
      EXPECT_FALSE(hud.IsLocketTutorialArmed()) << "disarmed at once";
      EXPECT_EQ(GetProfileValue(profile::kLocketTutorial), 2);
      // The locket's game is left again.
      hom::HOMPopupManager::Instance().Reset();
    }
    PlayIn("study");
    Run(2.1f);
    EXPECT_EQ(Started(MF2GameUI::kLocketTutorial), !used);
    // Using the locket settles its tutorial but does not advance the stage, which stays at the 1
    // set while arming. Starting the tutorial moves it to 2.
    EXPECT_EQ(GetProfileValue(profile::kTutorialStage), used ? 1 : 2);
    state_->StopTutorial();
  }
}

TEST_F(MF2GameUITutorialsTest, TheMapTutorialArmsInTutorialModeTwoAndEnterRearmsFromTheProfile) {
  MF2GameUI& hud = EnterAt(0);
  PlayIn("hall");
  SetProfileValue(profile::kTutorialMode, 1);
  hud.RefreshMapButton(false);
  EXPECT_FALSE(hud.IsMapTutorialArmed()) << "only in tutorial mode 2";
  // Mode and refresh are tried apart: mode 1 with a normal refresh, then mode 2 with a quiet one.
  // Both must be right before the tutorial arms.
  SetProfileValue(profile::kTutorialMode, 2);
  hud.RefreshMapButton(true);
  EXPECT_FALSE(hud.IsMapTutorialArmed()) << "not by a quiet refresh";
  hud.RefreshMapButton(false);
  ASSERT_TRUE(hud.IsMapTutorialArmed());
  EXPECT_EQ(GetProfileValue(profile::kMapTutorial), 1);

  // Entering again keeps it armed, as the profile says.
  hud.Enter();
  EXPECT_TRUE(hud.IsMapTutorialArmed());
  // The button's two zooms, one after the other, then the next poll.
  Run(3.1f);
  EXPECT_FALSE(Started(MF2GameUI::kMapTutorial)) << "not while the button zooms";
  Run(1.0f);
  EXPECT_TRUE(Started(MF2GameUI::kMapTutorial));
  EXPECT_EQ(GetProfileValue(profile::kMapTutorial), 2);
  EXPECT_EQ(GetProfileValue(profile::kTutorialStage), 3);
  // The profile now holds 2, so entering arms nothing; with the 1 it held at the earlier Enter,
  // the tutorial was armed again.
  hud.Enter();
  EXPECT_FALSE(hud.IsMapTutorialArmed()) << "done stays done";
}

TEST_F(MF2GameUITutorialsTest, TheHelpTutorialNeedsAMinigameOverlayOnTopAndItsClickEndsTheHintWidgets) {
  MF2GameUI& hud = EnterAt(0);
  PlayIn("hall");
  SetProfileValue(profile::kTutorialMode, 1);
  // In tutorial mode, showing the button is what arms the help tutorial; no mini-game is needed
  // until it is to start.
  hud.ShowInstructionsButton(true);
  ASSERT_TRUE(hud.IsHelpTutorialArmed());
  Run(2.1f);
  EXPECT_FALSE(Started(MF2GameUI::kHelpTutorial)) << "no mini-game overlay";

  hom::HOMPopupManager& popups = hom::HOMPopupManager::Instance();
  popups.QueuePopup(std::make_unique<FakeOverlay>("card", 5, &overlayCalls_), hom::OverlayPlace::kFront, "", "", "");
  // The queued overlay comes to the top in the popup manager's own update, which Run does not
  // call.
  popups.Update(0.01f);
  Run(1.1f);
  EXPECT_FALSE(Started(MF2GameUI::kHelpTutorial)) << "another kind of overlay on top";
  // The card must go first, since the tutorial looks at the overlay on top and the card would
  // still be there.
  popups.Reset();
  popups.QueuePopup(std::make_unique<FakeOverlay>("puzzle", hom::kOverlayMinigame, &overlayCalls_),
                    hom::OverlayPlace::kFront, "", "", "");
  popups.Update(0.01f);
  Run(1.1f);
  EXPECT_TRUE(Started(MF2GameUI::kHelpTutorial));
  EXPECT_EQ(GetProfileValue(profile::kHelpTutorialDone), 1);
  // The hint widgets outlast the start of the tutorial and wait for the player's click on the
  // button below.
  EXPECT_TRUE(hud.IsHintWidgetCleanupPending());
  Run(0.6f);
  Click(MF2GameUI::kInstructionsButton);
  EXPECT_FALSE(hud.IsHintWidgetCleanupPending()) << "the click ended the tutorial's hint widgets";

  // Done once: never armed again.
  hud.ShowInstructionsButton(true);
  EXPECT_FALSE(hud.IsHelpTutorialArmed());
  // The popup manager is shared and its overlay writes to this fixture's list, so it is emptied
  // before the fixture goes.
  popups.Reset();
}

// A mini-game of the test's own record, started and ended as the framework does.
struct CountedGame {
  // The kind is set before the start is announced, so that listeners find it on the game. The
  // record and trace are borrowed and must outlive this object.
  CountedGame(const hom::MinigameInfo& record, int kind, MinigameTrace& trace)
      : game(record.Name, &trace, nullptr, &record) {
    game.SetTag(kind);
    hom::HOMMinigameManager::Instance().GetEvent(hom::HOMMinigameManager::kStarted).Notify(&game, nullptr);
  }
  FakeMinigame game;
};

TEST_F(MF2GameUITutorialsTest, AMinigameOpenedAgainKeepsItsHintCountAndACompletionResetsIt) {
  EnterAt(0);
  MinigameTrace trace;
  hom::MinigameInfo record;
  record.Name = "Clockwork";
  record.Type = "clock";
  // The record says "Clockwork" and this says "clockwork", so the check below also shows that
  // capitals make no difference to the stored hash.
  const int32_t hash = static_cast<int32_t>(HashName("clockwork", true));
  {
    // Going out of scope without EndRound, this game counts as left, not completed: its hash and
    // the two hints stay in the profile.
    CountedGame first(record, 3, trace);
    EXPECT_EQ(GetProfileValue(profile::kMinigameHash), hash);
    EXPECT_EQ(GetProfileValue(profile::kMinigameHints), 0);
    SetProfileValue(profile::kMinigameHints, 2);
  }
  CountedGame again(record, 3, trace);
  EXPECT_EQ(GetProfileValue(profile::kMinigameHints), 2) << "left unfinished, its hints are kept";
  // The completion finds two hints, so the counter stays at 0. It then clears the hash, which is
  // why the third start of the same game no longer matches and begins at 0.
  again.game.EndRound();
  EXPECT_EQ(GetProfileValue(profile::kMinigameHash), 0);
  EXPECT_EQ(GameApp::CurrentAchievements()->GetCounter(MF2GameUI::kNoHintMinigameCounter), 0) << "hints were used";
  CountedGame third(record, 3, trace);
  EXPECT_EQ(GetProfileValue(profile::kMinigameHints), 0) << "the count starts again";
}

TEST_F(MF2GameUITutorialsTest, ACompletionWithoutHintsRaisesTheCountersOfItsKind) {
  EnterAt(0);
  // Kinds 1 and 19 raise both counters, kind 3 the mini-game counter alone, kind 2 neither. The
  // last row shares kind 1 with the first and still counts for nothing, so the type matters as
  // well.
  const struct {
    int kind;
    const char* type;
    int minigameCount;
    int sceneCount;
  } rows[] = {
      {1, "ho", 1, 1}, {19, "ho_special", 1, 1}, {3, "jigsaw", 1, 0}, {2, "closeup", 0, 0}, {1, "ho_slave", 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    // A new object for each row starts its counters at 0, so the expected counts do not add up
    // over the rows. The reference is taken after the exchange, as the old object is replaced.
    app_.AdoptAchievements(std::make_unique<Achievements>());
    Achievements& achievements = *GameApp::CurrentAchievements();
    MinigameTrace trace;
    hom::MinigameInfo record;
    record.Name = std::string("game_") + row.type;
    record.Type = row.type;
    CountedGame game(record, row.kind, trace);
    game.game.EndRound();
    EXPECT_EQ(achievements.GetCounter(MF2GameUI::kNoHintMinigameCounter), row.minigameCount);
    EXPECT_EQ(achievements.GetCounter(MF2GameUI::kNoHintSceneCounter), row.sceneCount);
  }

  // Without achievements the completion is logged and nothing else changes.
  app_.AdoptAchievements(nullptr);
  MinigameTrace trace;
  hom::MinigameInfo record;
  record.Name = "lonely";
  CountedGame game(record, 1, trace);
  game.game.EndRound();
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "No achievements class to set minigame completion triggers!!"));
  // With no achievements the completion stops before it clears the hash, so the game still stands
  // in the profile as unfinished.
  EXPECT_NE(GetProfileValue(profile::kMinigameHash), 0) << "untouched";
}

TEST_F(MF2GameUITutorialsTest, OnlyALaterChapterPlayedWithoutHintsAwardsTheChapterKeyword) {
  EnterAt(0);
  // The order in the file decides which chapter is the first, so "one" can never earn the keyword
  // and "two" can.
  Write("infos/chapters.lua", "Chapters = { { Name = 'one' }, { Name = 'two' } }");
  hom::ChapterData chapters;
  chapters.Read();
  ASSERT_EQ(chapters.InFileOrder().size(), 2u);
  const hom::ChapterInfo& one = *chapters.InFileOrder()[0];
  const hom::ChapterInfo& two = *chapters.InFileOrder()[1];
  Achievements& achievements = *GameApp::CurrentAchievements();
  // Showing a chapter's card is the event the HUD takes as its completion, so no chapter has to be
  // played.
  auto complete = [](const hom::ChapterInfo& chapter) {
    hom::HOMChapter::Instance().OnCardShown.Notify(nullptr, &chapter);
  };

  complete(one);
  EXPECT_FALSE(achievements.TestKeyword(MF2GameUI::kNoHintChapterKeyword)) << "never the first chapter";
  SetProfileValue(profile::kChapterHints, 3);
  // The three hints cost the keyword, but the count is cleared all the same. The second completion
  // of "two" therefore finds 0 and earns it.
  complete(two);
  EXPECT_FALSE(achievements.TestKeyword(MF2GameUI::kNoHintChapterKeyword)) << "hints were used";
  EXPECT_EQ(GetProfileValue(profile::kChapterHints), 0) << "the count starts again";
  complete(two);
  EXPECT_TRUE(achievements.TestKeyword(MF2GameUI::kNoHintChapterKeyword));
}

TEST_F(MF2GameUITutorialsTest, AStoryTakesTheBarsAwayBringsThemBackAndASkipIsCounted) {
  MF2GameUI& hud = EnterAt(0);
  // The bars come to rest first, so the states below are answers to the story and not the end of
  // entering.
  Run(0.6f);
  HOMStory& story = HOMStory::Instance();
  // The events are sent directly and no time passes between them, so the bars turn round within
  // the notification, even in the middle of a slide.
  story.OnStoryStarted().Notify(nullptr);
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kTopPanel), MF2GameUI::kSlidingOut);
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kBottomPanel), MF2GameUI::kSlidingOut);
  story.OnStoryStopped().Notify(nullptr);
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kTopPanel), MF2GameUI::kSlidingIn);
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kBottomPanel), MF2GameUI::kSlidingIn);
  // The count is compared with its value before, so the test does not depend on what the profile
  // starts with.
  const int skips = GetProfileValue(profile::kStorySkips);
  story.OnStorySkipped().Notify(nullptr);
  EXPECT_EQ(GetProfileValue(profile::kStorySkips), skips + 1);

  // A HUD gone is told nothing more.
  hud_.reset();
  // The event itself lives on in the story. Had the HUD stayed subscribed, this second skip would
  // have been counted too.
  story.OnStorySkipped().Notify(nullptr);
  EXPECT_EQ(GetProfileValue(profile::kStorySkips), skips + 1);
}

}  // namespace

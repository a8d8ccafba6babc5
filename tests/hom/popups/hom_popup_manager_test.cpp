// The popup and overlay manager: when overlays are placed, started, paused, closed and removed,
// who gets input and hints, what is drawn, closing everything, and its answers with popups up.
#include "hom/popups/hom_popup_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "tests/hom/popups/popup_fixture.h"
#include "tests/support/fake_overlay_anims.h"
#include "tests/support/log_capture.h"

namespace {

using hom::HOMOverlay;
using hom::OverlayAnimState;
using hom::OverlayPlace;
using hom::PointerButton;
using Lines = std::vector<std::string>;

// Runs the popup manager frame by frame with fake overlays that write down each call they receive.
// Queue hands in a request, an Update of kPopupFrame places it and starts it if it may run, and
// Order lists the placed overlays front first. Calls returns the journal and empties it, so each
// expectation covers just what happened since the last one, and a bare Calls() throws away the
// setup. An Update of 0 stands for a frame in which the game does not run. Popups need a shell
// frame before the manager's own, so that they are up when it looks.
constexpr float kPopupFrame = 0.1f;
const Vec2 kOrigin{0.0f, 0.0f};
const Vec2 kPoint{0.5f, 0.5f};

class OverlayManagerTest : public PopupFixture {
 public:
  // Every input kind, in turn; whether each was handled.
  std::vector<bool> AllInput() {
    // The elements of a braced list are evaluated from left to right and none is skipped, so the
    // five inputs arrive in a fixed order even when an earlier one is taken.
    return {manager_.OnKeyDown(13), manager_.OnClick(kPoint, PointerButton::kPrimary),
            manager_.OnClickIndexed(1, kPoint, PointerButton::kPrimary),
            manager_.OnUIClick(kPoint, PointerButton::kSecondary), manager_.OnMouseMove(0, kPoint)};
  }
  // Counts how often an event fired.
  static void Count(HOMOverlay*, void* listener, void*) { ++*static_cast<int*>(listener); }
};

TEST_F(OverlayManagerTest, WithNothingOpenEveryoneMayGoOn) {
  EXPECT_TRUE(manager_.AllowsHUDInput());
  EXPECT_TRUE(manager_.ShowsHUD());
  EXPECT_TRUE(manager_.AllowsRoomAudio());
  EXPECT_FALSE(manager_.IsGamePaused());
  EXPECT_TRUE(manager_.IsSceneVisible());
  EXPECT_FALSE(manager_.IsOverlayBusy());
  EXPECT_FALSE(manager_.IsAnimating());
  EXPECT_FALSE(manager_.BlocksRoomRefresh());
  // 0 means nobody had an answer; further down, 1 is a hint given and 2 a refusal for now.
  EXPECT_EQ(manager_.RequestHint(0), 0);
  EXPECT_EQ(AllInput(), std::vector<bool>(5, false));
  manager_.Update(kPopupFrame);
  EXPECT_EQ(AllInput(), std::vector<bool>(5, false));
  EXPECT_TRUE(manager_.HasNoPopups());
}

TEST_F(OverlayManagerTest, TheGoalsPanelWaitsWhileAPopupOrAnyOverlayIsHeld) {
  EXPECT_TRUE(manager_.AllowsGoalsPanel()) << "nothing is up";
  FakeOverlay* card = Queue("card", hom::kOverlayChapter);
  EXPECT_FALSE(manager_.AllowsGoalsPanel()) << "a request waiting to be placed";
  manager_.Update(kPopupFrame);
  ASSERT_EQ(Order(), (Lines{"card"}));
  EXPECT_TRUE(manager_.ShowsHUD()) << "the overlay keeps the HUD";
  EXPECT_FALSE(manager_.AllowsGoalsPanel()) << "but not the goals panel";
  card->Close(std::string());
  // Two frames leave room for the closing as well as the removal.
  manager_.Update(kPopupFrame);
  manager_.Update(kPopupFrame);
  ASSERT_TRUE(manager_.GetEntries().empty());
  EXPECT_TRUE(manager_.AllowsGoalsPanel()) << "once it has gone";

  ASSERT_NE(manager_.ShowYesNo(L"Quit?", nullptr, nullptr, gameflow::PopupTiming::kImmediate, L"Yes", L"No",
                               gameflow::PopupLayer::kTopmost),
            nullptr);
  shell_.Update(0.0f);
  manager_.Update(kPopupFrame);
  EXPECT_FALSE(manager_.AllowsGoalsPanel()) << "a popup is shown";
}

TEST_F(OverlayManagerTest, ARequestWaitsForAFrameThatRunsAndSwallowsInputMeanwhile) {
  Queue("card", hom::kOverlayChapter);
  // The count includes requests, so it is already 1 before the overlay is placed.
  EXPECT_EQ(manager_.overlayCount, 1);
  manager_.Update(0.0f);
  EXPECT_TRUE(manager_.GetEntries().empty());
  EXPECT_EQ(manager_.GetRequestCount(), 1u);
  // All input is taken while a request waits, so that a click cannot reach what the coming overlay
  // will cover. The empty journal below shows that the overlay heard none of it.
  EXPECT_EQ(AllInput(), std::vector<bool>(5, true));
  EXPECT_TRUE(Calls().empty());

  manager_.Update(kPopupFrame);
  EXPECT_EQ(Order(), (Lines{"card"}));
  EXPECT_EQ(Calls(), (Lines{"card Start"}));
  // Now the overlay itself answers.
  EXPECT_TRUE(manager_.OnClick(kPoint, PointerButton::kPrimary));
  EXPECT_TRUE(manager_.OnKeyDown(13));
  EXPECT_EQ(Calls(), (Lines{"card Click", "card Key"}));
}

TEST_F(OverlayManagerTest, ASecondDialogWaitsUntilTheFirstIsClosedAndRemoved) {
  int closing = 0;
  int removed = 0;
  manager_.OnClosing.SetListener(&closing, &Count, nullptr);
  manager_.OnRemoved.SetListener(&removed, &Count, nullptr);
  FakeOverlay* first = Queue("first", hom::kOverlayDialog);
  FakeOverlay* second = Queue("second", hom::kOverlayDialog);
  // The manager reads these answers during Update, so setting them after queueing is early enough.
  first->answers.replacesSameType = second->answers.replacesSameType = true;

  manager_.Update(kPopupFrame);
  // One frame places and starts the first dialog, then finds the second wanting its place and
  // closes the first. The second stays a request, so two dialogs are never placed together.
  EXPECT_EQ(Calls(), (Lines{"first Start", "first Close"}));
  EXPECT_EQ(closing, 1);
  EXPECT_EQ(manager_.GetRequestCount(), 1u);
  EXPECT_EQ(Order(), (Lines{"first"}));

  manager_.Update(kPopupFrame);
  // The removal comes before the placing within a frame, which lets the second dialog start in the
  // very frame that deletes the first.
  EXPECT_EQ(Calls(), (Lines{"first deleted", "second Start"}));
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(Order(), (Lines{"second"}));
  EXPECT_EQ(manager_.overlayCount, 1);
}

TEST_F(OverlayManagerTest, AReplacedOverlayThatNeverStartedGoesUnseen) {
  FakeOverlay* game = Queue("game", hom::kOverlayMinigame);
  manager_.Update(kPopupFrame);
  FakeOverlay* waiting = Queue("waiting", hom::kOverlayStory);
  manager_.Update(kPopupFrame);
  Calls();
  // An exclusive overlay has those already placed closed before it comes in, whatever their type.
  Queue("takeover", hom::kOverlayVideo)->answers.exclusive = true;
  manager_.Update(kPopupFrame);
  // The started one is closed, the one behind it that never started is only marked closed.
  EXPECT_EQ(Calls(), (Lines{"game Update", "waiting Idle", "game Close"}));
  EXPECT_TRUE(game->IsClosed());
  EXPECT_TRUE(waiting->IsClosed());
  manager_.Update(kPopupFrame);
  // Removal goes from back to front, so "waiting" is deleted before "game", and the newcomer
  // starts after both. "waiting" gets no Close call at all, having never started.
  EXPECT_EQ(Calls(), (Lines{"waiting deleted", "game deleted", "takeover Start"}));
}

TEST_F(OverlayManagerTest, ATutorialBehindAMinigameStartsAtOnceKeepsRunningAndComesToTheFront) {
  Queue("game", hom::kOverlayMinigame);
  manager_.Update(kPopupFrame);
  FakeOverlay* tutorial = Queue("tutorial", hom::kOverlayTutorial);
  tutorial->answers.runsBehind = true;
  tutorial->answers.staysInFront = true;
  manager_.Update(kPopupFrame);
  // Frame one only starts the game. Frame two updates it first and places the tutorial afterwards,
  // so a new overlay gets its first Update one frame after it is placed.
  EXPECT_EQ(Calls(), (Lines{"game Start", "game Update", "tutorial Start"}));
  EXPECT_EQ(Order(), (Lines{"game", "tutorial"}));

  for (int frame = 0; frame < 2; ++frame) {
    manager_.Update(kPopupFrame);
    // staysInFront acts on the frame after placing, and must not make the two swap back on the
    // next one.
    EXPECT_EQ(Order(), (Lines{"tutorial", "game"}));
  }
  // Behind the game on the first frame, in front on the second; both ran on both.
  EXPECT_EQ(Calls(), (Lines{"game Update", "tutorial Update", "tutorial Update", "game Update"}));
  EXPECT_EQ(manager_.runningOverlays, 2);
}

TEST_F(OverlayManagerTest, AStoryBehindADialogStartsOnlyWhenTheDialogHasGone) {
  FakeOverlay* dialog = Queue("dialog", hom::kOverlayDialog);
  manager_.Update(kPopupFrame);
  Queue("story", hom::kOverlayStory);
  manager_.Update(kPopupFrame);
  manager_.Update(kPopupFrame);
  manager_.Render(kOrigin, 1.0f);
  // Frame two updates the dialog and places the story without starting it, frame three updates the
  // dialog and idles the story. Rendering then leaves the story out, because it has not started.
  EXPECT_EQ(Calls(), (Lines{"dialog Start", "dialog Update", "dialog Update", "story Idle", "dialog Effect",
                                   "dialog Render"}));
  EXPECT_EQ(manager_.runningOverlays, 1);

  // Only notes the wish; the Close itself happens inside the next Update.
  dialog->RequestClose();
  manager_.Update(kPopupFrame);
  // The dialog is closed and deleted within one frame, but the story has already had its idle turn
  // in it and has to wait for the next frame to start.
  EXPECT_EQ(Calls(), (Lines{"dialog Update", "dialog Close", "story Idle", "dialog deleted"}));
  manager_.Update(kPopupFrame);
  manager_.Render(kOrigin, 1.0f);
  // An overlay that was already placed starts and gets its first Update in the same frame, unlike
  // one that is started on being placed.
  EXPECT_EQ(Calls(), (Lines{"story Start", "story Update", "story Effect", "story Render"}));
}

TEST_F(OverlayManagerTest, DrawingStartsAtTheFrontMostOpaqueOverlayAndGoesBackToFront) {
  Queue("back", hom::kOverlayMinigame);
  manager_.Update(kPopupFrame);
  Queue("middle", hom::kOverlayDialog, OverlayPlace::kFront)->answers.fullScreen = true;
  // Both are queued for the front and placed in the order of their requests, so this one ends up
  // ahead of "middle".
  Queue("front", hom::kOverlayTutorial, OverlayPlace::kFront);
  manager_.Update(kPopupFrame);
  Calls();
  manager_.Render(kOrigin, 1.0f);
  manager_.RenderUI(kOrigin, 1.0f);
  // The full-screen "middle" hides "back", so drawing begins with it and "back" is left out. In
  // the UI pass just the front overlay is called.
  EXPECT_EQ(Calls(), (Lines{"middle Effect", "middle Render", "front Effect", "front Render", "front RenderUI"}));
  EXPECT_FALSE(manager_.IsSceneVisible());
}

TEST_F(OverlayManagerTest, AClickOnAnOpeningOverlayCompletesItsAnimationAndGoesNoFurther) {
  Queue("under", hom::kOverlayMinigame);
  manager_.Update(kPopupFrame);
  Queue("top", hom::kOverlayDialog, OverlayPlace::kFront)->answers.opensAnimated = true;
  manager_.Update(kPopupFrame);
  EXPECT_TRUE(manager_.IsAnimating());
  EXPECT_TRUE(manager_.IsOverlayBusy());
  Calls();
  // Keys and moves end at the animating overlay without skipping it.
  EXPECT_TRUE(manager_.OnKeyDown(13));
  EXPECT_TRUE(manager_.OnMouseMove(0, kPoint));
  // 2, a refusal for now: a hint would be hidden behind the opening animation.
  EXPECT_EQ(manager_.RequestHint(0), 2);
  EXPECT_TRUE(manager_.OnClick(kPoint, PointerButton::kPrimary));
  // The click is spent on the skip; neither "top" nor "under" hears it as a click. The next one
  // reaches "top", since its animation is now over.
  EXPECT_EQ(Calls(), (Lines{"top Skip"}));
  EXPECT_TRUE(manager_.OnClick(kPoint, PointerButton::kPrimary));
  EXPECT_EQ(Calls(), (Lines{"top Click"}));
}

TEST_F(OverlayManagerTest, WithAYesNoBoxUpOnlyOverlaysThatTakeInputOverPopupsRunAndHearClicks) {
  FakeOverlay* game = Queue("game", hom::kOverlayMinigame);
  game->answers.runsBehind = true;
  FakeOverlay* tutorial = Queue("tutorial", hom::kOverlayTutorial);
  tutorial->answers.takesInputOverPopups = true;
  tutorial->answers.runsBehind = true;
  // Refuses ordinary input, so the click below can reach the tutorial only through
  // takesInputOverPopups.
  tutorial->answers.takesInput = false;
  manager_.Update(kPopupFrame);
  ASSERT_NE(manager_.ShowYesNo(L"Quit?", nullptr, nullptr, gameflow::PopupTiming::kImmediate, L"Yes", L"No",
                               gameflow::PopupLayer::kTopmost),
            nullptr);
  shell_.Update(0.0f);
  Calls();
  manager_.Update(kPopupFrame);
  EXPECT_EQ(manager_.visiblePopups, 1);
  EXPECT_EQ(manager_.blockingPopups, 1);
  EXPECT_TRUE(manager_.IsGamePaused());
  EXPECT_TRUE(manager_.OnClick(kPoint, PointerButton::kPrimary));
  // The game idles although it may run behind others: with a popup up, runsBehind is not enough.
  // The click passes it by and goes to the tutorial.
  EXPECT_EQ(Calls(), (Lines{"game Idle", "tutorial Update", "tutorial Click"}));
  EXPECT_EQ(manager_.RequestHint(0), 2);
}

TEST_F(OverlayManagerTest, AClosedOverlayIsRemovedOnlyOnARunningFrameAndParkedWhileItRefusesDeletion) {
  int removed = 0;
  manager_.OnRemoved.SetListener(&removed, &Count, nullptr);
  FakeOverlay* video = Queue("video", hom::kOverlayVideo);
  manager_.Update(kPopupFrame);
  // An overlay may refuse deletion, for instance while something still uses it; the manager then
  // has to keep it alive somewhere.
  video->answers.canDelete = false;
  video->CloseNow();
  // A closed overlay stays in the list through a frame of no length, so nothing is deleted while
  // the game stands still.
  manager_.Update(0.0f);
  EXPECT_EQ(Order(), (Lines{"video"}));
  EXPECT_EQ(removed, 0);

  manager_.Update(kPopupFrame);
  EXPECT_TRUE(Order().empty());
  EXPECT_EQ(manager_.GetParkedCount(), 1u);
  // The removal is announced when the overlay leaves the list, not when it is finally deleted, and
  // parking does not delay it.
  EXPECT_EQ(removed, 1);
  video->answers.canDelete = true;
  // Parked overlays, too, are looked at only on a running frame, even when they already agree to
  // be deleted.
  manager_.Update(0.0f);
  EXPECT_EQ(manager_.GetParkedCount(), 1u);
  EXPECT_EQ(Deletions("video"), 0);
  manager_.Update(kPopupFrame);
  EXPECT_EQ(manager_.GetParkedCount(), 0u);
  EXPECT_EQ(Deletions("video"), 1);
}

// An overlay handed in again while the manager holds it would be deleted twice.
TEST_F(OverlayManagerTest, AnOverlayHandedInAgainIsIgnoredAndDeletedOnce) {
  struct Case {
    const char* state;
    // Brings the overlay, already queued, into the state under test.
    std::function<void(OverlayManagerTest&, FakeOverlay&)> reach;
  };
  const std::vector<Case> cases = {
      {"queued", [](OverlayManagerTest&, FakeOverlay&) {}},
      {"placed", [](OverlayManagerTest& test, FakeOverlay&) { test.manager_.Update(kPopupFrame); }},
      {"parked",
       [](OverlayManagerTest& test, FakeOverlay& overlay) {
         test.manager_.Update(kPopupFrame);
         // The refusal must be in place before the next frame, or the closed overlay would be
         // deleted instead of parked.
         overlay.answers.canDelete = false;
         overlay.CloseNow();
         test.manager_.Update(kPopupFrame);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    LogCapture log;
    FakeOverlay* overlay = Queue("twice", hom::kOverlayDialog);
    c.reach(*this, *overlay);
    int queued = 0;
    // Attached after the first queueing, so that just the second attempt could be counted.
    manager_.OnQueued.SetListener(&queued, &Count, nullptr);
    // Makes a second owner for an object the manager already owns. The manager has to let go of
    // this pointer without deleting, or the count below would not be 1.
    manager_.QueuePopup(std::unique_ptr<HOMOverlay>(overlay), OverlayPlace::kBack, "", "", "");
    // The counter lives for one pass, so the listener must not stay attached to its address.
    manager_.OnQueued.RemoveListener(&queued);
    EXPECT_EQ(queued, 0);
    EXPECT_TRUE(log.Contains(MSG_WARNING, "Overlay twice is already queued or running; not queued again"));
    // Reset deletes what it holds in whichever state it is, even the parked overlay that still
    // refuses deletion.
    manager_.Reset();
    EXPECT_EQ(Deletions("twice"), 1);
    // The same name is used again in the next pass, so this deletion must not stay in the journal
    // and be counted there.
    Calls();
  }
}

TEST_F(OverlayManagerTest, AnAnimatedCloseAllClosesThroughTheHooksAndTheOverlaysOwnClose) {
  // The hooks are plain function pointers, and a lambda that captures cannot become one; a static
  // local can be used without a capture. It is set to 0 separately because it keeps its value when
  // the test is repeated.
  static int closeHooks = 0;
  closeHooks = 0;
  ASSERT_NE(manager_.SetPopupHandlers("ui/pause.ui", nullptr, nullptr,
                                      [](gameflow::UIPopup*, void*) { ++closeHooks; }, nullptr),
            nullptr);
  ASSERT_NE(manager_.SetPopupHandlers("ui/options.ui", nullptr, nullptr,
                                      [](gameflow::UIPopup*, void*) { ++closeHooks; }, nullptr),
            nullptr);
  // Only "pause" is opened. "options" has a hook but is never shown, so a count of 2 would mean
  // that hidden popups are closed too.
  manager_.OpenPopup("pause", gameflow::PopupLayer::kNormal, gameflow::PopupTiming::kImmediate);
  shell_.Update(0.0f);
  int closing = 0;
  manager_.OnClosing.SetListener(&closing, &Count, nullptr);
  Queue("running", hom::kOverlayMinigame)->answers.runsBehind = true;
  Queue("opening", hom::kOverlayTutorial)->answers.opensAnimated = true;
  manager_.Update(kPopupFrame);
  Calls();

  manager_.CloseAll(hom::CloseMode::kAnimated);
  // Only the visible popup's hook ran; the opening overlay is left to finish its animation.
  EXPECT_EQ(closeHooks, 1);
  EXPECT_EQ(closing, 1);
  EXPECT_EQ(Calls(), (Lines{"running Close"}));
  // Both are still listed: an animated CloseAll only asks for closing, and removal is left to a
  // later running frame.
  EXPECT_EQ(Order(), (Lines{"running", "opening"}));
}

TEST_F(OverlayManagerTest, CloseAllAtOnceDeletesEveryOverlayButKeepsTheRequests) {
  int removed = 0;
  int closing = 0;
  manager_.OnRemoved.SetListener(&removed, &Count, nullptr);
  manager_.OnClosing.SetListener(&closing, &Count, nullptr);
  Queue("running", hom::kOverlayMinigame)->answers.runsBehind = true;
  Queue("opening", hom::kOverlayTutorial)->answers.opensAnimated = true;
  manager_.Update(kPopupFrame);
  Queue("waiting", hom::kOverlayStory);
  Calls();

  manager_.CloseAll(hom::CloseMode::kImmediate);
  EXPECT_TRUE(Order().empty());
  EXPECT_EQ(removed, 2);
  // The closing event stays silent in the immediate mode, even though "running" has its Close
  // called; listeners hear of the removals alone.
  EXPECT_EQ(closing, 0);
  // The overlay still opening is deleted without a Close call.
  EXPECT_EQ(Calls(), (Lines{"running Close", "running deleted", "opening deleted"}));
  // A request is not yet an overlay in the list, so it survives and is placed on the next running
  // frame.
  EXPECT_EQ(manager_.GetRequestCount(), 1u);
  manager_.Update(kPopupFrame);
  EXPECT_EQ(Order(), (Lines{"waiting"}));
}

// A base overlay: only its drawing is its own.
class PlainQueuedOverlay : public HOMOverlay {
 public:
  PlainQueuedOverlay() : HOMOverlay("plain", nullptr) {}
  void Render(const Vec2&, float) override {}
};

TEST_F(OverlayManagerTest, TheHintAnswerComesFromTheFirstOverlayThatHasOneThenFromThePopups) {
  struct Case {
    const char* name;
    std::function<void(OverlayManagerTest&)> setUp;
    int answer;
  };
  // Builds a setup with two overlays, the one underneath answering 1 and the front one answering
  // hint. The inner lambda copies hint, because it is called long after this one has returned.
  const auto front = [](int hint) {
    return [hint](OverlayManagerTest& test) {
      FakeOverlay* under = test.Queue("under", hom::kOverlayMinigame);
      under->answers.hint = 1;
      test.manager_.Update(kPopupFrame);
      test.Queue("top", hom::kOverlayDialog, OverlayPlace::kFront)->answers.hint = hint;
      test.manager_.Update(kPopupFrame);
    };
  };
  const std::vector<Case> cases = {
      {"the front overlay gives one", front(1), 1},
      {"the front overlay refuses for now", front(2), 2},
      {"the front overlay has none: the next is asked", front(0), 1},
      {"the base overlay shows a hint",
       [](OverlayManagerTest& test) {
         test.manager_.QueuePopup(std::make_unique<PlainQueuedOverlay>(), OverlayPlace::kBack, "", "", "");
         test.manager_.Update(kPopupFrame);
       },
       1},
      {"a request waits: nothing is asked",
       [](OverlayManagerTest& test) {
         // This overlay would answer 1, yet the expected answer is 0: the request queued behind
         // it, left without an Update, silences all of them.
         test.Queue("given", hom::kOverlayMinigame)->answers.hint = 1;
         test.manager_.Update(kPopupFrame);
         test.Queue("later", hom::kOverlayDialog);
       },
       0},
      {"a popup is up",
       [](OverlayManagerTest& test) {
         test.manager_.ShowPrompt(L"Note", L"Saved", L"OK", nullptr, gameflow::PopupTiming::kImmediate,
                                  gameflow::PopupLayer::kTopmost);
         test.shell_.Update(0.0f);
         test.manager_.Update(kPopupFrame);
         EXPECT_EQ(test.manager_.blockingPopups, 1);
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.setUp(*this);
    EXPECT_EQ(manager_.RequestHint(3), c.answer);
    manager_.CloseAll(hom::CloseMode::kImmediate);
    // CloseAll leaves requests standing, so Reset is needed as well; "later" from the waiting case
    // would otherwise turn up in the next one.
    manager_.Reset();
  }
}

TEST_F(OverlayManagerTest, TheAllQuestionsHearEveryLiveOverlay) {
  using Question = bool (hom::HOMPopupManager::*)() const;
  struct Case {
    const char* name;
    // A pointer to the answer to switch off, paired with the manager's question that must hear it,
    // so one loop body serves all three cases.
    bool FakeOverlay::Answers::*answer;
    Question question;
  };
  const std::vector<Case> cases = {
      {"HUD input", &FakeOverlay::Answers::allowsHUDInput, &hom::HOMPopupManager::AllowsHUDInput},
      {"HUD", &FakeOverlay::Answers::showsHUD, &hom::HOMPopupManager::ShowsHUD},
      {"room audio", &FakeOverlay::Answers::allowsRoomAudio, &hom::HOMPopupManager::AllowsRoomAudio},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Queue("agrees", hom::kOverlayMinigame);
    FakeOverlay* refuses = Queue("refuses", hom::kOverlayStory);
    // A single refusal decides, even from the overlay behind.
    refuses->answers.*c.answer = false;
    manager_.Update(kPopupFrame);
    EXPECT_FALSE((manager_.*c.question)());
    refuses->MarkClosed();
    // No Update in between: an overlay marked closed loses its say at once, although the manager
    // still holds it.
    EXPECT_TRUE((manager_.*c.question)());
    manager_.Reset();
  }
}

TEST_F(OverlayManagerTest, OverlaysAreFoundByNameAndTypeWhileTheyLive) {
  FakeOverlay* game = Queue("Lockpick", hom::kOverlayMinigame);
  manager_.Update(kPopupFrame);
  FakeOverlay* story = Queue("Intro", hom::kOverlayStory);
  manager_.Update(kPopupFrame);
  ASSERT_FALSE(story->IsStarted());
  // An empty name matches any name and -1 any type, and names are compared without regard to case.
  // The last argument is an overlay to pass over, so that one can ask whether there is another
  // besides itself.
  EXPECT_EQ(manager_.FindPopup("lockpick", -1, nullptr), game);
  EXPECT_EQ(manager_.FindPopup("", hom::kOverlayStory, nullptr), story);
  EXPECT_EQ(manager_.FindPopup("", -1, game), story);
  EXPECT_EQ(manager_.FindPopup("intro", hom::kOverlayDialog, nullptr), nullptr);
  EXPECT_TRUE(manager_.IsOverlayOpen("INTRO", hom::StartedOnly::kNo));
  // The story is placed behind the game and has not started, so it is found only when starting is
  // not asked for.
  EXPECT_FALSE(manager_.IsOverlayOpen("INTRO", hom::StartedOnly::kYes));
  EXPECT_TRUE(manager_.HasOverlayOfTypes({hom::kOverlayDialog, hom::kOverlayStory}, nullptr));
  // The story is the one overlay of that type, and passing it over leaves nothing.
  EXPECT_FALSE(manager_.HasOverlayOfTypes({hom::kOverlayStory}, story));
  story->MarkClosed();
  // Marking it closed is enough to hide it from all three lookups; no frame has to remove it
  // first.
  EXPECT_EQ(manager_.FindPopup("intro", -1, nullptr), nullptr);
  EXPECT_FALSE(manager_.IsOverlayOpen("intro", hom::StartedOnly::kNo));
  EXPECT_FALSE(manager_.HasOverlayOfTypes({hom::kOverlayStory}, nullptr));
}

TEST_F(OverlayManagerTest, TheDumpListsEveryOverlayByType) {
  Queue("game", hom::kOverlayMinigame)->answers.runsBehind = true;
  Queue("video", hom::kOverlayVideo);
  manager_.Update(kPopupFrame);
  LogCapture log;
  manager_.DumpOverlays();
  std::vector<std::string> messages;
  for (const LogCapture::Line& line : log.Lines()) {
    // Cuts the bare message out of a log line: what follows the first "> " up to the last "  [".
    // Searching for the end from the back keeps a bracket within the message from cutting it
    // short.
    const size_t start = line.text.find("> ");
    const size_t end = line.text.rfind("  [");
    ASSERT_EQ(line.level, MSG_COMMENT);
    messages.push_back(line.text.substr(start + 2, end - start - 2));
  }
  // The title is 25 characters long and padded with 58 spaces to a width of 83.
  const std::string title = " START OVERLAY DEBUG INFO" + std::string(83 - 25, ' ');
  EXPECT_EQ(messages, (Lines{std::string(80, '-'), title, " ", "ACTIVE OVERLAYS : 2", "OVERLAY TYPE : Minigame",
                                    " ", "OVERLAY TYPE : Unknown", " ", " "}));
}

// The base's animations and effects as the manager drives them.
TEST_F(OverlayManagerTest, AnOverlayWithoutAnimationsGoesInTheFrameItAsksToCloseIn) {
  ScopedFakeOverlayAnims fakes;
  auto plain = std::make_unique<PlainQueuedOverlay>();
  // Taken before the move below, after which the unique_ptr is empty and the manager is the owner.
  PlainQueuedOverlay* overlay = plain.get();
  manager_.QueuePopup(std::move(plain), OverlayPlace::kBack, "", "", "");
  manager_.Update(kPopupFrame);
  ASSERT_EQ(manager_.GetEntries().size(), 1u);
  overlay->RequestClose();
  // With no closing animation to wait for, a single frame both closes and removes the overlay, and
  // the pointer must not be used after it.
  manager_.Update(kPopupFrame);
  EXPECT_TRUE(manager_.GetEntries().empty());
}

TEST_F(OverlayManagerTest, AnimatedOverlaysOpenAndCloseThroughTheirAnimationsAndAReleaseSkips) {
  ScopedFakeOverlayAnims fakes;
  auto plain = std::make_unique<PlainQueuedOverlay>();
  PlainQueuedOverlay* overlay = plain.get();
  manager_.QueuePopup(std::move(plain), OverlayPlace::kBack, "fadein", "fadeout[0.25]", "");
  manager_.Update(kPopupFrame);
  EXPECT_EQ(overlay->GetAnimState(), OverlayAnimState::kOpening);
  EXPECT_TRUE(manager_.IsAnimating());

  // A release reaching the animating overlay is taken and speeds the animation up.
  EXPECT_TRUE(manager_.OnClick(kPoint, PointerButton::kPrimary));
  ASSERT_NE(fakes.lastAnim, nullptr);
  EXPECT_TRUE(fakes.lastAnim->IsFast());
  // At three times the speed each frame of 0.1 s counts for 0.3 s: 0.3 after the first is short of
  // 0.5, 0.6 after the second is past it.
  manager_.Update(kPopupFrame);
  manager_.Update(kPopupFrame);
  EXPECT_FALSE(overlay->IsAnimating()) << "0.5 s at three times the speed is over after 0.2 s";

  overlay->RequestClose();
  // This frame turns the request into the closing state; the overlay stays in the list until its
  // animation is over.
  manager_.Update(kPopupFrame);
  EXPECT_EQ(overlay->GetAnimState(), OverlayAnimState::kClosing);
  manager_.Update(kPopupFrame);
  manager_.Update(kPopupFrame);
  ASSERT_EQ(manager_.GetEntries().size(), 1u) << "the closing animation still runs";
  // Two frames, 0.2 s, into the closing the overlay was still held; two more let the animation end
  // and the removal follow.
  manager_.Update(kPopupFrame);
  manager_.Update(kPopupFrame);
  EXPECT_TRUE(manager_.GetEntries().empty());
}

}  // namespace

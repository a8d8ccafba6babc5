// The cutscene bars: their fade and hold, the input locks taken once for every client and lent to
// popups, the clients that come and go in one frame, the drawing, the video skip that passes over
// destroyed and non-video clients; and the list of non-interactive scenes.
#include "hom/states/hom_cutscene_bars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/popups/hom_popup_manager.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_vfx_entry.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "ui/ui_manager.h"

namespace {

using hom::HOMCutsceneBars;
using hom::HOMInteractionManager;

// The bars, the input locks, the popups and the UI switch are shared by the whole process, so each
// test starts and ends with all four in their initial state.
class CutsceneBarsTest : public ::testing::Test {
 protected:
  CutsceneBarsTest() {
    HOMCutsceneBars::ResetInstance();
    HOMInteractionManager::Instance().Reset();
    hom::HOMPopupManager::ResetInstance();
    ui::UIManager::Instance().SetUIActive(true);
    // The listeners hang on the bars instance, so they are set after it has been reset. One
    // handler serves all four events and gets the event's own address to tell them apart.
    for (HOMCutsceneBars::Event* event : {&bars().OnStarted, &bars().OnFullyIn, &bars().OnEnding, &bars().OnGone}) {
      event->SetListener(this, &CutsceneBarsTest::Record, event);
    }
  }
  ~CutsceneBarsTest() override {
    // This runs while the items and the event list still exist, since the bars may still refer to
    // clients and to this listener.
    HOMCutsceneBars::ResetInstance();
    HOMInteractionManager::Instance().Reset();
    hom::HOMPopupManager::ResetInstance();
    // A test may end with the bars fully in, when they have switched the UI off.
    ui::UIManager::Instance().SetUIActive(true);
  }

  static HOMCutsceneBars& bars() { return HOMCutsceneBars::Instance(); }
  static int Lock(int kind) { return HOMInteractionManager::Instance().GetInputLockCount(kind); }
  std::vector<int> Locks() const { return {Lock(0), Lock(1), Lock(2), Lock(3)}; }

  // The events fired since the last call, which empties the list.
  std::vector<std::string> Events() {
    std::vector<std::string> fired;
    fired.swap(events_);
    return fired;
  }

  // The kind is what SkipVideos goes by, so video_ can be skipped and other_ cannot.
  FakeItem video_{nullptr, "video"};
  FakeItem other_{nullptr, "sprite"};

 private:
  static void Record(HOMCutsceneBars* sender, void* listener, void* event) {
    HOMCutsceneBars& b = *sender;
    auto* self = static_cast<CutsceneBarsTest*>(listener);
    // The event is recognised by comparing addresses with the sender's members; whatever is not
    // one of the first three is taken for OnGone.
    const char* name = event == &b.OnStarted ? "started" : event == &b.OnFullyIn ? "in" : event == &b.OnEnding ? "ending" : "gone";
    self->events_.push_back(name);
  }
  std::vector<std::string> events_;
};

TEST_F(CutsceneBarsTest, LocksAreTakenOnceForAllClientsAndGivenBackWhenTheBarsHaveGone) {
  bars().hideCursor = true;
  bars().AddClient(&video_);
  bars().AddClient(&other_);
  // Adding a client twice has no effect: no second lock or event follows, and one RemoveClient
  // below is enough to take it out.
  bars().AddClient(&video_);
  EXPECT_EQ(Locks(), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_TRUE(bars().IsCursorHidden());
  EXPECT_EQ(Events(), (std::vector<std::string>{"started"}));

  bars().Update(0.5f);
  EXPECT_FLOAT_EQ(bars().GetAmount(), 0.5f);
  EXPECT_TRUE(ui::UIManager::Instance().IsUIActive()) << "the UI goes only once the bars are in";
  // 0.5 + 0.6 would pass 1, so the amount is capped there. OnFullyIn fires in this update, but the
  // UI is switched off in the next one.
  bars().Update(0.6f);
  EXPECT_FLOAT_EQ(bars().GetAmount(), 1.0f);
  EXPECT_EQ(Events(), (std::vector<std::string>{"in"}));
  bars().Update(0.1f);
  EXPECT_FALSE(ui::UIManager::Instance().IsUIActive());

  bars().RemoveClient(&video_);
  EXPECT_TRUE(Events().empty());
  bars().RemoveClient(&other_);
  EXPECT_EQ(Events(), (std::vector<std::string>{"ending"}));
  // At the default speed of 1 the way out takes 2 a second: 1 - 0.3 × 2 = 0.4. The UI is back at
  // once, while the locks stay until the bars have gone.
  bars().Update(0.3f);  // fades out at twice the speed
  EXPECT_FLOAT_EQ(bars().GetAmount(), 0.4f);
  EXPECT_TRUE(ui::UIManager::Instance().IsUIActive());
  EXPECT_EQ(Locks(), (std::vector<int>{1, 1, 1, 1}));
  // 0.4 - 0.6 falls below zero and is capped, and reaching zero is what returns the locks and the
  // cursor.
  bars().Update(0.3f);
  EXPECT_EQ(bars().GetAmount(), 0.0f);
  EXPECT_EQ(Locks(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_FALSE(bars().IsCursorHidden());
  EXPECT_EQ(Events(), (std::vector<std::string>{"gone"}));
}

TEST_F(CutsceneBarsTest, APopupGetsLockZeroTheUIAndTheCursorBackUntilItHasGone) {
  bars().hideCursor = true;
  bars().AddClient(&video_);
  bars().Update(1.0f);
  // The bars are in after the first update; this second one, with no time passing, is needed to
  // switch the UI off.
  bars().Update(0.0f);
  ASSERT_FALSE(ui::UIManager::Instance().IsUIActive());

  hom::HOMPopupManager::Instance().pendingPopups = 1;
  bars().Update(0.1f);
  // Just lock 0 is lent to the popup. The other three stay taken, so the scene beneath remains
  // locked.
  EXPECT_EQ(Locks(), (std::vector<int>{0, 1, 1, 1}));
  EXPECT_TRUE(ui::UIManager::Instance().IsUIActive());
  EXPECT_FALSE(bars().IsCursorHidden());
  EXPECT_FLOAT_EQ(bars().GetAmount(), 1.0f) << "the bars keep their fade";

  hom::HOMPopupManager::Instance().pendingPopups = 0;
  bars().Update(0.1f);
  EXPECT_EQ(Locks(), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_FALSE(ui::UIManager::Instance().IsUIActive());
  EXPECT_TRUE(bars().IsCursorHidden());
}

TEST_F(CutsceneBarsTest, TheBarsHoldAfterTheLastClientAndANewClientMeanwhileKeepsThemIn) {
  // The bars stay for 0.1 s after the last client leaves. At speed 2 they are fully in after half
  // a second.
  bars().holdTime = 0.1f;
  bars().fadeSpeed = 2.0f;
  bars().AddClient(&video_);
  bars().Update(0.5f);
  ASSERT_FLOAT_EQ(bars().GetAmount(), 1.0f);

  bars().RemoveClient(&video_);
  bars().Update(0.06f);
  EXPECT_FLOAT_EQ(bars().GetAmount(), 1.0f) << "still holding";
  bars().AddClient(&other_);
  EXPECT_EQ(Lock(1), 1) << "a returning client takes no second lock";
  bars().Update(0.06f);
  bars().RemoveClient(&other_);
  // 0.06 s had already been held before other_ came. Had that time counted on, 0.12 s would be
  // past the hold and the bars would be fading here.
  bars().Update(0.06f);
  EXPECT_FLOAT_EQ(bars().GetAmount(), 1.0f) << "the hold starts again after the new client";
  // Now 0.12 s have passed since other_ left, more than the hold of 0.1 s.
  bars().Update(0.06f);
  EXPECT_LT(bars().GetAmount(), 1.0f);
}

TEST_F(CutsceneBarsTest, TheBarsDoNotStartFadingWhileAnOverlayAnimates) {
  bars().AddClient(&video_);
  bars().Update(1.0f);
  bars().RemoveClient(&video_);
  hom::HOMPopupManager::Instance().anyOverlayAnimating = true;
  bars().Update(0.2f);
  // The client has left, but the animating overlay keeps the fade from beginning, so these 0.2 s
  // leave no trace.
  EXPECT_FLOAT_EQ(bars().GetAmount(), 1.0f);
  hom::HOMPopupManager::Instance().anyOverlayAnimating = false;
  // The fade begins from the full amount: 1 - 0.2 × 2 = 0.6.
  bars().Update(0.2f);
  EXPECT_FLOAT_EQ(bars().GetAmount(), 0.6f);
}

TEST_F(CutsceneBarsTest, AClientThatStartsAndEndsInOneFrameNeverShowsTheBars) {
  RecordingGraphics graphics(1000, 1000);
  bars().AddClient(&video_);
  bars().RemoveClient(&video_);
  // Both events fire straight from AddClient and RemoveClient. The locks, however, wait for the
  // next update to be returned.
  EXPECT_EQ(Events(), (std::vector<std::string>{"started", "ending"}));
  EXPECT_EQ(Lock(0), 1);
  bars().Update(0.016f);
  EXPECT_EQ(bars().GetAmount(), 0.0f);
  EXPECT_EQ(Locks(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(Events(), (std::vector<std::string>{"gone"}));
  // With an amount of zero Render makes no draw at all, not even a transparent one.
  bars().Render();
  EXPECT_TRUE(graphics.Draws().empty());
}

TEST_F(CutsceneBarsTest, TheBarsAreTwelveUntexturedVerticesInOneDrawWithTheirAmountAsAlpha) {
  RecordingGraphics graphics(1000, 1000);
  bars().AddClient(&video_);
  bars().Update(0.5f);
  bars().Render();
  ASSERT_EQ(graphics.Draws().size(), 1u);
  const RecordingGraphics::Draw& draw = graphics.Draws()[0];
  // Two bars of two triangles with three vertices each make twelve, the top bar's six first.
  ASSERT_EQ(draw.vertices.size(), 12u);
  EXPECT_EQ(draw.texture, "");
  float topBarBottom = 0.0f;
  float bottomBarTop = 1000.0f;
  for (size_t i = 0; i < 12; ++i) {
    // The alpha is 0.5 × 255 = 127.5 cut down to 127, in the top byte; the colour itself is black.
    EXPECT_EQ(draw.vertices[i].colour, 127u << 24) << i;
    if (i < 6) topBarBottom = std::max(topBarBottom, draw.vertices[i].y);
    if (i >= 6) bottomBarTop = std::min(bottomBarTop, draw.vertices[i].y);
  }
  // Each bar covers 15% of the 1000-pixel height, so the top one ends at 150 and the bottom one
  // starts at 850.
  EXPECT_NEAR(topBarBottom, 150.0f, 1.0f);
  EXPECT_NEAR(bottomBarTop, 850.0f, 1.0f);
}

TEST_F(CutsceneBarsTest, ClearWithImmediateGivesEverythingBack) {
  bars().AddClient(&video_);
  bars().Update(1.0f);
  bars().Update(0.0f);
  // Drops the events of the fade in, so that the check below sees just those of Clear.
  Events();
  // The immediate form does all of this within the call; no update is needed for the bars to go.
  bars().Clear(true);
  EXPECT_FALSE(bars().HasClients());
  EXPECT_EQ(bars().GetAmount(), 0.0f);
  EXPECT_TRUE(ui::UIManager::Instance().IsUIActive());
  EXPECT_EQ(Locks(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(Events(), (std::vector<std::string>{"ending", "gone"}));
}

TEST_F(CutsceneBarsTest, SkipVideosAsksOnlyLiveVideoClientsThatAllowItUnlessForced) {
  FakeVFXEntry::Log log;
  FakeVFXEntry allows(&log);
  allows.canSkip = true;
  FakeVFXEntry refuses(&log);
  refuses.canSkip = false;
  FakeVFXEntry onSprite(&log);
  // The capital letter matters: the kind is matched without regard to case, so this counts as a
  // video client.
  FakeItem refusing(nullptr, "Video");
  video_.effectObject = &allows;
  refusing.effectObject = &refuses;
  other_.effectObject = &onSprite;
  auto destroyed = std::make_unique<FakeItem>(nullptr, "video");
  bars().AddClient(&video_);
  bars().AddClient(&refusing);
  bars().AddClient(&other_);
  bars().AddClient(destroyed.get());
  destroyed.reset();  // gone without unregistering: its reference in the list reads null

  bars().SkipVideos(false);
  EXPECT_TRUE(allows.skipRequested);
  EXPECT_FALSE(refuses.skipRequested);
  EXPECT_FALSE(onSprite.skipRequested);
  // Forcing overrides a video's refusal but not the kind, so the sprite's effect is still left
  // alone.
  bars().SkipVideos(true);
  EXPECT_TRUE(refuses.skipRequested);
  EXPECT_FALSE(onSprite.skipRequested);
}

// The last client destroyed without leaving leaves at the next update, which ends the scene as
// its departure would have: the bars fade out and give everything back.
TEST_F(CutsceneBarsTest, AClientDestroyedWithoutLeavingLeavesAtTheNextUpdate) {
  bars().fadeSpeed = 2.0f;
  auto doomed = std::make_unique<FakeItem>(nullptr, "video");
  bars().AddClient(doomed.get());
  bars().Update(0.5f);
  ASSERT_FLOAT_EQ(bars().GetAmount(), 1.0f);
  // Empties the list of the events from the way in, so that the ending stands alone below.
  Events();
  doomed.reset();
  bars().Update(0.1f);
  EXPECT_FALSE(bars().HasClients());
  EXPECT_EQ(Events(), std::vector<std::string>{"ending"});
  // Ten updates of 0.1 s are more than the fade out needs at this speed, so the bars are surely
  // gone.
  for (int frame = 0; frame < 10; ++frame) bars().Update(0.1f);
  EXPECT_FLOAT_EQ(bars().GetAmount(), 0.0f);
  EXPECT_EQ(Locks(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(CutsceneBarsTest, KeysAndClicksSkipOnlyWhenConfiguredAndOnlyOnceTheBarsAreIn) {
  FakeVFXEntry::Log log;
  FakeVFXEntry video(&log);
  video.canSkip = true;
  video_.effectObject = &video;
  bars().AddClient(&video_);
  EXPECT_FALSE(bars().OnKey(27)) << "no skip key is set";
  EXPECT_FALSE(bars().OnClick());
  bars().skipKey = 27;
  bars().skipOnClick = true;
  EXPECT_FALSE(bars().OnKey(32));
  // The key is reported as handled although the bars are still on their way in; it just does not
  // skip anything yet.
  EXPECT_TRUE(bars().OnKey(27));
  EXPECT_FALSE(video.skipRequested) << "the bars are not in yet";
  // Brings the bars fully in, after which a click both counts as handled and reaches the video.
  bars().Update(1.0f);
  EXPECT_TRUE(bars().OnClick());
  EXPECT_TRUE(video.skipRequested);
}

// ---- the scene list ----

class NonInteractiveScenesTest : public ::testing::Test {
 protected:
  ~NonInteractiveScenesTest() override { hom::HOMNonInteractiveScenes::ResetInstance(); }
  DataFolder folder_;
};

TEST_F(NonInteractiveScenesTest, ScenesAreListedOnceIgnoringCaseAtTheirFirstPosition) {
  // Positions count each name in the table, also the empty one and the repeat. So Boat is at 2 and
  // lake_end at 4, though the list holds just three scenes.
  folder_.Write("infos/noninteractive_scenes.lua", "Cutscenes = { 'intro_vid', '', 'Boat', 'INTRO_VID', 'lake_end' }");
  hom::HOMNonInteractiveScenes scenes;
  EXPECT_EQ(scenes.Count(), 3u);
  EXPECT_TRUE(scenes.Contains("Intro_Vid"));
  EXPECT_EQ(scenes.PositionOf("intro_vid"), 0);
  EXPECT_EQ(scenes.PositionOf("boat"), 2);
  EXPECT_EQ(scenes.PositionOf("Lake_End"), 4);
  // Names must match as a whole; being the start of lake_end is not enough.
  EXPECT_FALSE(scenes.Contains("lake"));
}

TEST_F(NonInteractiveScenesTest, ABrokenOrMissingFileLeavesEverySceneInteractive) {
  // The missing file has to come first, because the later cases write the file into the same
  // folder and it stays there.
  for (const char* text : {static_cast<const char*>(nullptr), "Cutscenes = { 'intro'", "Cutscenes = 'intro'"}) {
    SCOPED_TRACE(text ? text : "missing");
    if (text) folder_.Write("infos/noninteractive_scenes.lua", text);
    // A new capture for each pass keeps a warning from an earlier case out of the check.
    LogCapture log;
    hom::HOMNonInteractiveScenes scenes;
    EXPECT_EQ(scenes.Count(), 0u);
    EXPECT_FALSE(scenes.Contains("intro"));
    // A string where a table belongs is still a valid script, so it runs without a warning and
    // simply gives no scenes. The other two cases fail to load and are reported.
    const bool runs = text && std::string(text) == "Cutscenes = 'intro'";
    EXPECT_EQ(log.Contains(MSG_WARNING, "Error loading script infos/noninteractive_scenes.lua!!"), !runs);
  }
}

}  // namespace

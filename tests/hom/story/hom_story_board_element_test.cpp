// The story overlay: its animation names, when it starts the story (at once, or once the
// background effect has come in), its end actions run exactly once, pausing, keys and clicks,
// and what it does without a room.
#include "hom/story/hom_story_board_element.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cutscene/cutscene_startup.h"
#include "cutscene/story/storyboard_data.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "tests/hom/story/story_fixture.h"
#include "tests/support/fake_cutscene_video.h"
#include "tests/support/fake_stream_maker.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/probe_actions.h"

namespace {

using hom::HOMStoryBoardElement;
using Names = std::vector<std::string>;

// A background effect whose answers the test sets.
class FakeEffect : public hom::HOMOverlayEffect {
 public:
  void Update(float /*dt*/) override {}
  void Render(const Vec2& /*origin*/, float /*scale*/) override {}
  void End() override { ended = true; }
  bool IsSeeThrough() const override { return seeThrough; }
  bool IsReady() const override { return ready; }
  bool IsFinished() const override { return finished; }
  bool seeThrough = true;
  bool ready = false;
  bool finished = false;
  bool ended = false;
};

class HOMStoryBoardElementTest : public StoryFixture {
 protected:
  // The probe journal, the effect maker and the action factory are shared by the whole process, so
  // each test sets them up here and the destructor takes them down again.
  HOMStoryBoardElementTest() {
    ProbeJournal().clear();
    RegisterProbes(hom::HOMActionFactory::Instance());
    hom::HOMOverlayEffects::Install(&MakeEffect);
    // The pointer is static and outlives the fixture; without this it could still point at an
    // effect that an earlier test's overlay has destroyed.
    lastEffect_ = nullptr;
  }
  // Runs before the base fixture's destructor drops the story manager. Overlays are locals of the
  // test bodies, so they are already gone when the effect maker and the registries are cleared.
  ~HOMStoryBoardElementTest() override {
    hom::HOMOverlayEffects::Install(nullptr);
    hom::HOMActionRegistry::Instance().Reset();
    hom::HOMActionFactory::Instance().Reset();
    ProbeJournal().clear();
  }

  // Only "fadetoblack" is made.
  static std::unique_ptr<hom::HOMOverlayEffect> MakeEffect(const std::string& name, hom::HOMOverlay* /*overlay*/) {
    if (name != "fadetoblack") return nullptr;
    auto effect = std::make_unique<FakeEffect>();
    // Taken before ownership moves to the caller. It stays valid only while the overlay keeps its
    // effect.
    lastEffect_ = effect.get();
    return effect;
  }

  std::unique_ptr<HOMStoryBoardElement> Overlay(const std::string& request, const std::string& endActions,
                                                hom::HOMRoom* room) {
    auto overlay = std::make_unique<HOMStoryBoardElement>(room);
    // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and cannot stand
    // in a function that returns one.
    EXPECT_TRUE(overlay->Setup(request, endActions, ""));
    return overlay;
  }
  static int EndActionRuns(const std::string& label) {
    int runs = 0;
    // Adds 1 for each journal line that equals "execute " plus the label in full, so "execute end"
    // counts for "end" and a longer label would not. Exact counts are what let the tests tell
    // "once" from "twice".
    for (const std::string& line : ProbeJournal()) runs += line == "execute " + label;
    return runs;
  }

  inline static FakeEffect* lastEffect_ = nullptr;
  hom::HOMRoom room_;
  // The same process-wide manager that the overlay drives, so a test can watch the story from
  // outside the overlay.
  HOMStory& story_ = HOMStory::Instance();
};

TEST_F(HOMStoryBoardElementTest, TheAnimationListNamesTheOpeningAndTheClosingAnimation) {
  struct Case {
    const char* list;
    const char* open;
    const char* close;
  };
  // Comma, semicolon and bar all separate, blanks around a name are dropped, and names after the
  // second are ignored: "a|b|c" gives "a" and "b". A single name leaves the closing animation
  // empty.
  const Case cases[] = {{"a,b", "a", "b"}, {" a ; b ", "a", "b"}, {"a|b|c", "a", "b"}, {"a", "a", ""}, {"", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    HOMStoryBoardElement overlay(nullptr);
    EXPECT_TRUE(overlay.Setup("intro[video]", "", c.list));
    EXPECT_EQ(overlay.GetOpenAnim(), c.open);
    EXPECT_EQ(overlay.GetCloseAnim(), c.close);
    EXPECT_EQ(overlay.GetType(), hom::kOverlayStory);
    EXPECT_EQ(overlay.GetName(), "story");
  }
}

TEST_F(HOMStoryBoardElementTest, WithoutAnEffectTheStoryStartsAtOnceAndTheEndActionsRunAtItsEnd) {
  auto overlay = Overlay("intro[video]", "PROBE_NOW[end]", &room_);
  EXPECT_TRUE(overlay->IsSeeThrough());
  // The second argument names the background effect. Empty means there is nothing to wait for, so
  // the story plays before Start returns.
  overlay->Start("ignored", "");
  EXPECT_TRUE(overlay->IsStoryStarted());
  EXPECT_TRUE(story_.IsPlaying());
  EXPECT_FALSE(overlay->IsSeeThrough());

  // Any key ends the story; the overlay asks to close on its next update and runs its actions.
  EXPECT_TRUE(overlay->OnKeyDown(65));
  EXPECT_FALSE(story_.IsPlaying());
  // The key stops the story inside OnKeyDown, but the overlay only notices in Update; until then
  // no end action may have run.
  EXPECT_EQ(EndActionRuns("end"), 0);
  overlay->Update(0.1f);
  EXPECT_TRUE(overlay->IsCloseRequested());
  EXPECT_EQ(EndActionRuns("end"), 1);
  overlay->Close("");
  EXPECT_TRUE(overlay->IsClosed());
  // Destruction is the last point at which outstanding end actions run, so the count is checked
  // again after it to show that they are not repeated.
  overlay.reset();
  EXPECT_EQ(EndActionRuns("end"), 1);
  EXPECT_EQ(story_.GetPlayer(), nullptr) << "the overlay's end releases the player";
}

TEST_F(HOMStoryBoardElementTest, WithFadeToBlackTheStoryWaitsForTheEffectAndTheEndActionsForItsEnd) {
  auto overlay = Overlay("intro[video]", "PROBE_NOW[end]", &room_);
  overlay->Start("", "fadetoblack");
  ASSERT_NE(lastEffect_, nullptr);
  FakeEffect& effect = *lastEffect_;
  EXPECT_FALSE(overlay->IsStoryStarted());
  overlay->Update(0.1f);
  EXPECT_FALSE(story_.IsPlaying());
  // Before the story starts, the overlay's see-through answer follows the effect, so the scene can
  // be covered while the story still waits.
  effect.seeThrough = false;
  EXPECT_FALSE(overlay->IsSeeThrough()) << "the effect hides the scene";
  // IsReady is the gate: the update above with ready false left the story waiting, and this one
  // starts it.
  effect.ready = true;
  overlay->Update(0.1f);
  EXPECT_TRUE(story_.IsPlaying());

  // The story ends: a close request, but the actions wait for the effect to go out.
  overlay->OnKeyDown(65);
  overlay->Update(0.1f);
  EXPECT_TRUE(overlay->IsCloseRequested());
  // With an effect present, Close only tells the effect to end. The overlay stays open until a
  // later update finds IsFinished true.
  overlay->Close("");
  EXPECT_TRUE(effect.ended);
  EXPECT_FALSE(overlay->IsClosed());
  overlay->Update(0.1f);
  EXPECT_EQ(EndActionRuns("end"), 0);
  effect.finished = true;
  // This update runs the actions, closes the overlay and drops the effect, so the reference
  // `effect` must not be used after it.
  overlay->Update(0.1f);
  EXPECT_EQ(EndActionRuns("end"), 1);
  EXPECT_TRUE(overlay->IsClosed());
  EXPECT_EQ(overlay->GetEffect(), nullptr);
  overlay.reset();
  EXPECT_EQ(EndActionRuns("end"), 1);
}

TEST_F(HOMStoryBoardElementTest, AnEffectNobodyMakesStartsTheStoryOnTheFirstUpdate) {
  // Takes out the maker installed by the constructor, so the name "fadetoblack" yields no effect
  // object.
  hom::HOMOverlayEffects::Install(nullptr);
  auto overlay = Overlay("intro[video]", "", &room_);
  overlay->Start("", "fadetoblack");
  // The wait is decided by the requested name, not by whether an effect was made. The first update
  // then finds nothing to wait for and starts the story.
  EXPECT_TRUE(overlay->WaitsForEffect());
  EXPECT_FALSE(story_.IsPlaying());
  overlay->Update(0.1f);
  EXPECT_TRUE(story_.IsPlaying());
}

TEST_F(HOMStoryBoardElementTest, AReplacedOverlayRunsItsOwnEndActionsOnceAndLeavesTheNewStoryPlaying) {
  auto older = Overlay("intro[video]", "PROBE_NOW[older]", &room_);
  older->Start("", "");
  auto newer = Overlay("news[stream]", "PROBE_NOW[newer]", &room_);
  // Closing comes before the newer Start because the manager ignores a Start while another story
  // is playing.
  older->Close("");
  newer->Start("", "");
  // The older overlay dies while the newer story is on. It must neither repeat its actions nor
  // release a player that now belongs to the newer overlay.
  older.reset();
  EXPECT_EQ(EndActionRuns("older"), 1);
  EXPECT_EQ(EndActionRuns("newer"), 0);
  EXPECT_TRUE(story_.IsPlaying());
  ASSERT_NE(story_.GetPlayer(), nullptr);
  EXPECT_EQ(story_.GetStoryName(), "news");
  newer->Update(0.1f);
  EXPECT_EQ(objects_.journal.back(), "update");
}

TEST_F(HOMStoryBoardElementTest, AnIdleUpdatePausesTheStoryForThatFrame) {
  auto overlay = Overlay("intro[video]", "", &room_);
  overlay->Start("", "");
  objects_.journal.clear();
  // The pause covers the idle update alone: the plain Update that follows reaches the story object
  // unpaused.
  overlay->UpdateIdle();
  overlay->Update(0.1f);
  EXPECT_EQ(objects_.journal, (Names{"update paused", "update"}));
}

TEST_F(HOMStoryBoardElementTest, AClickTurnsAPageWithoutTextFrameOnceTheDelayHasRunOut) {
  auto overlay = Overlay("intro[video]", "", &room_);
  overlay->Start("", "");
  FakeStoryObject& video = *objects_.lastVideo;
  // Rendering refreshes the widgets, and the click depends on whether the main frame is visible,
  // so a render has to come before the clicks on each page.
  overlay->Render(Vec2(0, 0), 1.0f);  // page 0 has no text frame: the main frame hides
  EXPECT_TRUE(overlay->OnClick(Vec2(0.5f, 0.5f), hom::PointerButton::kPrimary));
  EXPECT_EQ(video.index, 0) << "within half a second of the start";
  overlay->Update(0.6f);
  overlay->OnClick(Vec2(0.5f, 0.5f), hom::PointerButton::kPrimary);
  EXPECT_EQ(video.index, 1);
  // Lets the delay run out again, so that the text frame is the only thing left to hold back the
  // next click.
  overlay->Update(0.6f);
  overlay->Render(Vec2(0, 0), 1.0f);  // page 1 has a text frame: clicks do nothing
  overlay->OnClick(Vec2(0.5f, 0.5f), hom::PointerButton::kPrimary);
  EXPECT_EQ(video.index, 1);
}

TEST_F(HOMStoryBoardElementTest, KeysGoToThePlayingStoryOnly) {
  auto overlay = Overlay("intro[video]", "", &room_);
  EXPECT_FALSE(overlay->OnKeyDown(65)) << "nothing plays yet";
  overlay->Start("", "");
  EXPECT_TRUE(overlay->OnKeyDown(65));
  EXPECT_FALSE(story_.IsPlaying());
}

TEST_F(HOMStoryBoardElementTest, WithoutARoomTheEndActionsAreDroppedAndAReleasedRoomPassesToItsParent) {
  {
    auto overlay = Overlay("intro[video]", "PROBE_NOW[end]", nullptr);
    // With no room to run them in, the actions are dropped. The block ends before the count is
    // read, so update, close and destruction have all had their turn.
    overlay->Start("", "");
    overlay->OnKeyDown(65);
    overlay->Update(0.1f);
    overlay->Close("");
  }
  EXPECT_EQ(EndActionRuns("end"), 0);

  hom::HOMRoom parent;
  hom::HOMRoom child;
  child.SetParentRoom(&parent);
  HOMStoryBoardElement overlay(&child);
  // The overlay listens for released rooms and moves to the parent, so it does not keep a pointer
  // to a room that is going away.
  hom::HOMRoomManager::Instance().ReleaseRoom(&child);  // held by nobody: only the listeners hear of it
  EXPECT_EQ(overlay.GetRoom(), &parent);
  child.SetParentRoom(nullptr);
}

TEST_F(HOMStoryBoardElementTest, AnOverlayClosedBeforeItsStoryStartedRunsItsEndActionsOnce) {
  // Without an effect: at Close.
  auto plain = Overlay("intro[video]", "PROBE_NOW[plain]", &room_);
  plain->Close("");
  EXPECT_EQ(EndActionRuns("plain"), 1);
  plain.reset();
  EXPECT_EQ(EndActionRuns("plain"), 1);

  // Waiting for its effect: at destruction.
  auto waiting = Overlay("intro[video]", "PROBE_NOW[waiting]", &room_);
  // The fake effect never becomes ready and no update follows, so the story never starts and Close
  // cannot complete. Only the destructor is left to run the actions.
  waiting->Start("", "fadetoblack");
  waiting->Close("");
  EXPECT_FALSE(story_.IsPlaying());
  EXPECT_EQ(EndActionRuns("waiting"), 0);
  waiting.reset();
  EXPECT_EQ(EndActionRuns("waiting"), 1);
}

// The cutscene library's own stories, started as the framework starts them: a video story of two
// pages over the room plays to its end, and so does a stream story; the end actions run once.
TEST_F(HOMStoryBoardElementTest, TheLibrarysVideoAndStreamStoriesPlayToTheirEndOverTheRoom) {
  dir_.Write(cutscene::VideoStoryboardData::kFile,
             "VideoStoryboard = { { Name = 'intro', Next = 'hall', Video = 'clip', FadeIn = 0.2, FadeOut = 0.2 },"
             "  { Name = 'hall', Video = 'clip2', FadeIn = 0.2, FadeOut = 0.2 } }");
  dir_.Write(cutscene::StreamStoryboardData::kFile,
             "StreamStoryboard = { { Name = 'news', Video = 'clip', Next = 'weather' }, { Name = 'weather', Video = 'clip' } }");
  ScopedFakeVideoKind videos(10, 0.1f);  // one second each
  FakeStreamMaker streams(graphics_);
  // Each stream reports its end as soon as it is made, so stream pages pass without any real
  // decoding.
  streams.onMade = [](FakeTheoraStream& stream) { stream.finished = true; };
  // The library's own makers in place of the fixture's fakes, for this test only.
  struct LibraryStories {
    LibraryStories() { cutscene::StartUp(); }
    ~LibraryStories() { cutscene::ResetCutsceneState(); }
  } library;
  for (const char* request : {"intro[video]", "news[stream]"}) {
    SCOPED_TRACE(request);
    ProbeJournal().clear();
    auto overlay = Overlay(request, "PROBE_NOW[end]", &room_);
    overlay->Start("ignored", "");
    ASSERT_TRUE(story_.IsPlaying());
    auto* player = dynamic_cast<HOMCutsceneStoryPlayer*>(story_.GetPlayer());
    ASSERT_TRUE(player && player->GetObject());
    EXPECT_EQ(player->GetObject()->GetPageCount(), 2);
    int frames = 0;
    // The limit of 200 frames of 0.05 s, ten seconds in all, makes a story that never ends fail
    // the test instead of hanging it.
    for (; frames < 200 && !overlay->IsCloseRequested(); ++frames) overlay->Update(0.05f);
    EXPECT_TRUE(overlay->IsCloseRequested());
    // The player is read before the overlay is reset, because the overlay's end releases it.
    EXPECT_TRUE(player->GetObject()->IsFinished());
    EXPECT_FALSE(player->GetObject()->IsSkipped());
    EXPECT_EQ(EndActionRuns("end"), 1);
    overlay->Close("");
    overlay.reset();
    EXPECT_EQ(EndActionRuns("end"), 1);
    if (std::string(request) == "intro[video]") {
      // Each page takes 1 s of video plus two fades of 0.2 s. Two pages are about 2.8 s or 56
      // frames, while one alone would be about 28, so more than 40 shows that both played.
      EXPECT_GT(frames, 40) << "two pages of about 1.4 s";
    }
  }
}

}  // namespace

// The overlay base: type names, its opening and closing with and without an animation and a
// background effect, and the answers that follow its state.
#include "hom/popups/hom_overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "hom/popups/hom_popup_manager.h"
#include "tests/support/fake_overlay_anims.h"
#include "tests/support/log_capture.h"

namespace {

using hom::HOMOverlay;
using hom::OverlayAnimState;

// A base overlay whose only own parts are its drawing and, when asked, its full-screen answer and
// a running animation.
class BaseOverlay : public HOMOverlay {
 public:
  explicit BaseOverlay(bool fullScreen = false) : HOMOverlay("base", nullptr), fullScreen_(fullScreen) {}
  bool IsFullScreen() const override { return fullScreen_; }
  // Counts before passing on to the base, so a test can see updates that the base makes by itself,
  // as Start does.
  void Update(float dt) override {
    ++updates;
    HOMOverlay::Update(dt);
  }
  void Render(const Vec2&, float) override {}
  // Sets the state alone, without an animation object, so the answers that depend on the state can
  // be tested without a running animation. Such a state lasts until the test changes it.
  void Animate(OverlayAnimState state) { SetAnimState(state); }

  int updates = 0;

 private:
  bool fullScreen_;
};

TEST(HOMOverlayTest, TypesAreNamedForTheDumpAndAnyOtherIsUnknown) {
  // The named types run from 1 to 5; the values just outside, 0 and 6, and a negative one give the
  // fallback name instead of failing.
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "Minigame"}, {2, "Dialog"}, {3, "Story"}, {4, "Tutorial"}, {5, "Chapter"}, {6, "Unknown"}, {0, "Unknown"}, {-1, "Unknown"},
  };
  for (const auto& [type, name] : cases) EXPECT_EQ(HOMOverlay::GetTypeName(type), name) << type;
  LogCapture log;
  BaseOverlay().DebugPrint();
  EXPECT_TRUE(log.HasMessage(MSG_COMMENT, "hom_overlay", "OVERLAY TYPE : Unknown"));
}

TEST(HOMOverlayTest, WithoutAnAnimationItOpensAndClosesAtOnce) {
  BaseOverlay overlay;
  EXPECT_TRUE(overlay.IsEnabled());
  EXPECT_FALSE(overlay.IsStarted());
  // These plain tests install no fake animations, so both names lead to nothing: Start answers
  // false, yet the overlay counts as started.
  EXPECT_FALSE(overlay.Start("fadein", "darkblur"));
  EXPECT_TRUE(overlay.IsStarted());
  EXPECT_FALSE(overlay.IsAnimating());
  overlay.Close("fadeout");
  EXPECT_TRUE(overlay.IsClosed());
  EXPECT_FALSE(overlay.IsLive());
}

TEST(HOMOverlayTest, AnOverlayStillInItsOpeningAnimationIsNotClosedYet) {
  BaseOverlay overlay;
  overlay.Start("", "");
  overlay.Animate(OverlayAnimState::kOpening);
  // While the state is opening this call leaves the overlay open, and the request is not carried
  // out later by itself: it has to be made again once the state is back to none.
  overlay.CloseNow();
  EXPECT_FALSE(overlay.IsClosed());
  overlay.Animate(OverlayAnimState::kNone);
  overlay.CloseNow();
  EXPECT_TRUE(overlay.IsClosed());
}

TEST(HOMOverlayTest, AFullScreenOverlayHidesTheSceneExceptWhileAnimating) {
  BaseOverlay window;
  BaseOverlay screen(true);
  EXPECT_TRUE(window.IsSeeThrough());
  EXPECT_FALSE(screen.IsSeeThrough());
  // A screen that is on its way out no longer covers everything, so the scene behind must be drawn
  // again although IsFullScreen still answers true.
  screen.Animate(OverlayAnimState::kClosing);
  EXPECT_TRUE(screen.IsSeeThrough());
}

TEST(HOMOverlayTest, ItKeepsRunningBehindOthersWhileClosingOrAnimating) {
  BaseOverlay overlay;
  EXPECT_FALSE(overlay.KeepsRunning());
  overlay.Animate(OverlayAnimState::kOpening);
  EXPECT_TRUE(overlay.KeepsRunning());
  overlay.Animate(OverlayAnimState::kNone);
  // Asking to close is enough to keep it running, even with the animation state back at none;
  // otherwise an overlay behind others could not finish closing.
  overlay.RequestClose();
  EXPECT_TRUE(overlay.KeepsRunning());
}

class HOMOverlayAnimationTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the journal and the pointers to the last
  // animation and effect do not carry over.
  ScopedFakeOverlayAnims fakes_;
};

TEST_F(HOMOverlayAnimationTest, AnOpeningAnimationStartsAfterTheOverlaysOwnUpdateAndGoesWhenItsTimeRunsOut) {
  BaseOverlay overlay;
  EXPECT_TRUE(overlay.Start("fadein", ""));
  EXPECT_EQ(overlay.updates, 1) << "the overlay's own update with 0 comes first";
  // Start both starts the animation and gives it a first update within the same call, before any
  // Update from outside.
  EXPECT_EQ(fakes_.journal, (std::vector<std::string>{"fadein start", "fadein update"}));
  EXPECT_EQ(overlay.GetAnimState(), OverlayAnimState::kOpening);
  ASSERT_EQ(overlay.GetAnimation(), fakes_.lastAnim);

  // The first 0.3 s leaves the animation running; the next 0.3 s brings the total to 0.6 s and
  // ends it.
  overlay.Update(0.3f);
  EXPECT_NE(overlay.GetAnimation(), nullptr);
  // Cleared between the updates so that the list below holds only what the final one does, in
  // order: update, finish, delete.
  fakes_.journal.clear();
  overlay.Update(0.3f);
  EXPECT_EQ(fakes_.journal, (std::vector<std::string>{"fadein update", "fadein finish", "fadein deleted"}))
      << "deleted in the update its time runs out in";
  EXPECT_EQ(overlay.GetAnimation(), nullptr);
  EXPECT_FALSE(overlay.IsAnimating());
  EXPECT_FALSE(overlay.IsClosed()) << "an opening animation leaves the overlay open";
}

TEST_F(HOMOverlayAnimationTest, StartAnswersWhatTheAnimationsFirstUpdateAnswersAndFalseWithoutOne) {
  for (const bool answer : {true, false}) {
    // Set before Start, because the animation's first update happens inside that call.
    fakes_.firstAnswer = answer;
    BaseOverlay overlay;
    EXPECT_EQ(overlay.Start("fadein", ""), answer);
    EXPECT_TRUE(overlay.IsAnimating()) << "the answer does not decide whether it animates";
  }
  // A name nobody makes, or none: no animation, the answer is false, and it closes at once.
  for (const char* name : {"spin", ""}) {
    BaseOverlay overlay;
    EXPECT_FALSE(overlay.Start(name, "")) << name;
    EXPECT_EQ(overlay.GetAnimation(), nullptr);
    // No animation is made for this name either, so nothing delays the closing and the overlay is
    // closed when the call returns.
    overlay.Close("nothing");
    EXPECT_TRUE(overlay.IsClosed()) << name;
  }
}

TEST_F(HOMOverlayAnimationTest, AClosingAnimationClosesTheOverlayWhenItEnds) {
  BaseOverlay overlay;
  overlay.Start("", "");
  // The number in brackets is the animation's length in seconds: after 0.1 s the overlay is still
  // open, and after 0.25 s in total it is past 0.2 s and closed.
  overlay.Close("fadeout[0.2]");
  EXPECT_EQ(overlay.GetAnimState(), OverlayAnimState::kClosing);
  EXPECT_TRUE(overlay.IsCloseRequested());
  EXPECT_FALSE(overlay.IsClosed());
  overlay.Update(0.1f);
  EXPECT_FALSE(overlay.IsClosed());
  overlay.Update(0.15f);
  EXPECT_TRUE(overlay.IsClosed());
  EXPECT_EQ(overlay.GetAnimation(), nullptr);
}

TEST_F(HOMOverlayAnimationTest, ANewAnimationReplacesTheRunningOne) {
  BaseOverlay overlay;
  overlay.Start("fadein", "");
  fakes_.journal.clear();
  // The opening animation is deleted before the new one writes to the journal, so two never run
  // together. It is dropped midway, without a finish entry in front of its deletion.
  overlay.Close("fadeout");
  EXPECT_EQ(fakes_.journal.front(), "fadein deleted");
  EXPECT_EQ(overlay.GetAnimState(), OverlayAnimState::kClosing);
}

TEST_F(HOMOverlayAnimationTest, AnEffectToldToEndIsDeletedOnceFinishedAndTheOverlayThenCloses) {
  BaseOverlay overlay;
  overlay.Start("", "shade");
  ASSERT_NE(overlay.GetEffect(), nullptr);
  // The overlay owns the effect and deletes it in the second update below, so this reference must
  // not be used after that.
  FakeOverlayEffect& effect = *fakes_.lastEffect;
  overlay.Close("");
  EXPECT_TRUE(effect.ended);
  EXPECT_FALSE(overlay.IsClosed()) << "the effect is still going out";
  // An update alone does not remove the effect; it stays until it reports that it has finished.
  overlay.Update(0.1f);
  EXPECT_NE(overlay.GetEffect(), nullptr);
  effect.finished = true;
  overlay.Update(0.1f);
  EXPECT_EQ(overlay.GetEffect(), nullptr);
  // The manager closes it again while it asks to be closed.
  EXPECT_TRUE(overlay.IsCloseRequested());
  // Closing takes two calls here: the first told the effect to end and left the overlay open, and
  // this one finds no effect left to wait for.
  overlay.Close("");
  EXPECT_TRUE(overlay.IsClosed());
}

TEST_F(HOMOverlayAnimationTest, AnEffectAlreadyFinishedWhenToldToEndGoesAtOnce) {
  BaseOverlay overlay;
  overlay.Start("", "shade");
  // Set before Close, which then deletes the effect and closes the overlay in one call, with no
  // update in between.
  fakes_.lastEffect->finished = true;
  overlay.Close("");
  EXPECT_EQ(overlay.GetEffect(), nullptr);
  EXPECT_TRUE(overlay.IsClosed());
}

TEST_F(HOMOverlayAnimationTest, TransparencyFollowsTheEffectThenTheAnimationThenTheScreenCover) {
  struct Case {
    bool effect;
    bool effectSeeThrough;
    bool animation;
    bool fullScreen;
    bool seeThrough;
  };
  // In the last row there is no effect, so its effectSeeThrough value is not used; the animation
  // outweighs the full-screen answer and the scene shows.
  const Case cases[] = {
      {true, false, true, false, false},   // an effect that hides the scene decides
      {true, true, true, true, true},      // else an animation shows what lies behind
      {true, true, false, true, false},    // else a full-screen overlay hides it
      {false, false, false, false, true},  // and a partial one does not
      {false, false, true, true, true},
  };
  for (const Case& c : cases) {
    BaseOverlay overlay(c.fullScreen);
    overlay.Start(c.animation ? "fadein" : "", c.effect ? "shade" : "");
    // The effect is made inside Start, so its answer can be set only afterwards. Each case has its
    // own overlay, and so an effect of its own.
    if (c.effect) fakes_.lastEffect->seeThrough = c.effectSeeThrough;
    EXPECT_EQ(overlay.IsSeeThrough(), c.seeThrough)
        << c.effect << c.effectSeeThrough << c.animation << c.fullScreen;
  }
}

TEST_F(HOMOverlayAnimationTest, TheEffectDrawsBehindTheOverlayUnlessAnAnimationRunsAndItDoesNotAsk) {
  BaseOverlay overlay;
  overlay.Start("fadein", "shade");
  // Drops the entries written by Start, so that an empty journal below means the effect was not
  // drawn.
  fakes_.journal.clear();
  overlay.RenderEffect(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(fakes_.journal.empty());
  fakes_.lastEffect->drawsDuringAnimation = true;
  overlay.RenderEffect(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(fakes_.journal, (std::vector<std::string>{"effect render"}));
  fakes_.lastEffect->drawsDuringAnimation = false;
  // One second outlasts the opening animation. With none running the effect is drawn even though
  // drawsDuringAnimation is false again.
  overlay.Update(1.0f);
  fakes_.journal.clear();
  overlay.RenderEffect(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(fakes_.journal, (std::vector<std::string>{"effect render"}));
}

TEST_F(HOMOverlayAnimationTest, SkippingSpeedsTheAnimationUpAndDoesNothingWithoutOne) {
  BaseOverlay overlay;
  // Nothing is running before Start, so this call has no animation to speed up and must simply
  // return.
  overlay.SkipAnimation();
  overlay.Start("fadein[0.6]", "");
  overlay.SkipAnimation();
  ASSERT_NE(fakes_.lastAnim, nullptr);
  EXPECT_TRUE(fakes_.lastAnim->IsFast());
  // At normal speed 0.21 s would leave 0.39 s of the animation; tripled it counts as 0.63 s, just
  // past the 0.6 s given in the name.
  overlay.Update(0.21f);
  EXPECT_FALSE(overlay.IsAnimating()) << "0.21 s at three times the speed ends 0.6 s";
}

}  // namespace

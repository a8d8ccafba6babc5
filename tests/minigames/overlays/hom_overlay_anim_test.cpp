// The overlay transitions: their registry, the capture size, the zoom and fade family's picture,
// the state fade's captured screen and the UI it holds back, the cross-fade, their ends, and a
// pool without pictures.
#include "minigames/overlays/hom_overlay_anim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/flow/game_state.h"
#include "app/shell/run_state.h"
#include "hom/popups/hom_overlay.h"
#include "hom/popups/hom_overlay_effect.h"
#include "hom/popups/hom_popup_manager.h"
#include "minigames/run_state.h"
#include "minigames/overlays/hom_overlay_crossfade.h"
#include "minigames/overlays/hom_overlay_statefade.h"
#include "minigames/overlays/hom_overlay_zoomfade.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/log_capture.h"
#include "tests/support/quad_bounds.h"
#include "tests/support/recording_graphics.h"
#include "ui/ui_manager.h"
#include "ui/text/ui_localization.h"
#include "ui/ui_manager.h"

namespace {

using hom::HOMMinigameOverlayAnim;
using hom::HOMOverlayAnimFactory;

// The two constants size the recording graphics and also turn the zoom cases' expected fractions
// of the screen into pixels, so both sides of those comparisons change together. The capture size
// test writes its numbers out as literals and has to be edited by hand if these change.
constexpr float kScreenWidth = 1366.0f;
constexpr float kScreenHeight = 768.0f;

// An overlay of a type the test gives that counts its drawing, notes whether it was enabled
// while drawn, and answers a scripted content-changed question.
class ProbeOverlay : public hom::HOMOverlay {
 public:
  explicit ProbeOverlay(int type) : HOMOverlay("probe", nullptr) { SetType(type); }
  // Counts a capture into a picture and a direct draw alike, since both come through here. A test
  // tells the two apart by when the count rises.
  void Render(const Vec2&, float) override { ++renders; }
  bool IsContentChanged() const override { return contentChanged; }

  int renders = 0;
  bool contentChanged = false;
};

class OverlayTransitionTest : public ::testing::Test {
 protected:
  // Sets up working transitions by default: the names are registered, and the graphics own a fake
  // pool that lends the fixture's recording cache. Tests that need a failure change the pool or
  // the cache afterwards.
  OverlayTransitionTest() {
    HOMOverlayAnimFactory::RegisterTransitions(factory_);
    auto pool = std::make_unique<FakeImageCachePool>(&poolCalls_);
    // The plain pointer is taken before the move, because the unique_ptr is null once the graphics
    // own the pool.
    pool_ = pool.get();
    pool_->lent = &cache_;
    graphics_.SetImageCachePool(std::move(pool));
  }
  // The interface manager is shared by the whole process, so a test that leaves its drawing
  // switched off would affect the next one. The pool is dropped here because cache_ is declared
  // after graphics_ and is destroyed before it; the pool would otherwise outlive the cache it
  // points to.
  ~OverlayTransitionTest() override {
    ui::UIManager::Instance().SetUIRenderActive(true);
    graphics_.SetImageCachePool(nullptr);
  }

  // The named animation for the overlay, started and updated once with 0.
  std::unique_ptr<HOMMinigameOverlayAnim> Started(const std::string& request, hom::HOMOverlay* overlay) {
    // An unknown name records a failure and gives null, so a caller that goes on to use the result
    // should assert first. The update with 0 makes the animation do its first-tick work, such as
    // taking the picture, without moving its timer.
    std::unique_ptr<HOMMinigameOverlayAnim> anim = factory_.Create(request, overlay);
    EXPECT_NE(anim, nullptr) << request;
    if (!anim) return nullptr;
    anim->Start();
    anim->Update(0.0f);
    return anim;
  }

  // The one quad the animation draws now.
  QuadBox Drawn(HOMMinigameOverlayAnim& anim) {
    // Earlier draws are dropped so that the count of one covers this Render alone. DrawnColour
    // reads the same recording, so it has to be called after Drawn and before the next Clear.
    graphics_.Clear();
    anim.Render(Vec2(0.0f, 0.0f), 1.0f);
    EXPECT_EQ(graphics_.Draws().size(), 1u);
    // EXPECT_EQ does not leave the function, so an empty recording must be caught before its first
    // element is read.
    if (graphics_.Draws().empty()) return QuadBox{0, 0, 0, 0};
    return QuadBoundsOf(graphics_.Draws()[0].vertices, 0, false);
  }
  // The alpha is the top byte, which is why the tests shift by 24, and the lower 24 bits are the
  // colour. A missing draw throws from at() instead of reading past the end.
  uint32_t DrawnColour(size_t draw = 0) const { return graphics_.Draws().at(draw).vertices.at(0).colour; }

  LogCapture log_;
  // A registry of the fixture's own, so these tests do not depend on the names held by the shared
  // instance. The popup manager test is the one that fills the shared registry.
  HOMOverlayAnimFactory factory_;
  // The two call lists are declared before the graphics and the cache because the pool and the
  // cache are given their addresses.
  std::vector<std::string> poolCalls_;
  std::vector<std::string> cacheCalls_;
  RecordingGraphics graphics_{static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight)};
  RecordingImageCache cache_{&cacheCalls_};
  // Not owned: the graphics hold the pool, and the pointer is stale once the destructor has
  // replaced it.
  FakeImageCachePool* pool_ = nullptr;
  // One overlay serves several cases of a test. Loops whose transitions close their overlay make a
  // fresh one for each case instead.
  ProbeOverlay overlay_{hom::kOverlayMinigame};
};

TEST_F(OverlayTransitionTest, TheFourteenNamesBuildTheirKindsInAnyCaseAndOthersNothing) {
  // A state fade's end switches the interface's drawing back on: the interface, made here first
  // when this test runs alone, would log its own missing tables.
  ui::UIManager::Instance();
  // Cleared after the interface exists, so the check at the end sees the lines logged by the
  // creations and destructions below and not those of the setup.
  log_.Clear();
  struct Case {
    const char* request;
    bool zoomFade, stateFade, crossfade, game;
  };
  const Case cases[] = {
      {"zoomfadein", true, false, false, false},   {"ZoomFadeOut", true, false, false, false},
      {"FADEIN", true, false, false, false},       {"fadeout", true, false, false, false},
      {"zoomin", true, false, false, false},       {"zoomOut", true, false, false, false},
      {"statefadein", false, true, false, false},  {"StateFadeOut", false, true, false, false},
      {"crossfadein", false, false, true, false},  {"crossfadeout", false, false, true, false},
      {"fastcrossfadein", false, false, true, false}, {"FastCrossfadeOut", false, false, true, false},
      {"gamestart", false, false, false, true},    {"GameEnd[time[2]]", false, false, false, true},
  };
  for (const Case& c : cases) {
    std::unique_ptr<HOMMinigameOverlayAnim> anim = factory_.Create(c.request, &overlay_);
    // dynamic_cast of a null pointer gives null, so a name that builds nothing fails the one
    // column expected to be true instead of crashing.
    EXPECT_EQ(dynamic_cast<hom::HOMOverlayZoomFade*>(anim.get()) != nullptr, c.zoomFade) << c.request;
    EXPECT_EQ(dynamic_cast<hom::HOMOverlayStateFade*>(anim.get()) != nullptr, c.stateFade) << c.request;
    EXPECT_EQ(dynamic_cast<hom::HOMOverlayCrossfade*>(anim.get()) != nullptr, c.crossfade) << c.request;
    EXPECT_EQ(dynamic_cast<hom::HOMOverlayGameAnim*>(anim.get()) != nullptr, c.game) << c.request;
  }
  // The parameter runs from the first opening bracket to the last closing one, so an inner pair
  // stays part of it: "GameEnd[time[2]]" gives "time[2]".
  EXPECT_EQ(factory_.Create("GameEnd[time[2]]", &overlay_)->GetParameters(), "time[2]");
  // Besides the empty and the unknown name, these are a parameter without a name, a closing
  // bracket without an opening one, an opening one never closed, and text after the closing
  // bracket. Each gives null, and the log check below shows that none of them is reported.
  for (const char* request : {"", "spin", "[0.5]", "zoomfadein]", "zoomfadein[0.5", "[x]zoomfadein"}) {
    EXPECT_EQ(factory_.Create(request, &overlay_), nullptr) << request;
  }
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(OverlayTransitionTest, AZoomFadesParameterAboveZeroReplacesItsLengthAndTheStateFadeReadsNone) {
  struct Case {
    const char* request;
    float seconds;
  };
  // Zero, a negative number and text that is no number all leave the zoom fade at its own 0.5
  // seconds. The state fade and the cross-fade stay at 1 second although 2 is asked for.
  const Case cases[] = {{"zoomfadein[0.8]", 0.8f}, {"zoomfadein[0]", 0.5f}, {"zoomfadein[-1]", 0.5f},
                        {"zoomfadein[abc]", 0.5f}, {"zoomfadein", 0.5f},    {"statefadein[2]", 1.0f},
                        {"crossfadein[2]", 1.0f},  {"fastcrossfadein", 0.01f}};
  for (const Case& c : cases) {
    std::unique_ptr<HOMMinigameOverlayAnim> anim = Started(c.request, &overlay_);
    ASSERT_NE(anim, nullptr);
    EXPECT_FLOAT_EQ(anim->GetTimer().duration, c.seconds) << c.request;
  }
}

TEST_F(OverlayTransitionTest, AScreenOf1366By768IsCapturedIn2048By1024) {
  // 2048 and 1024 are the next powers of two above 1366 and 768, so the picture is larger than the
  // screen and part of it stays unused.
  const hom::OverlayCaptureSize size = hom::GetOverlayCaptureSize(Vec2(1.0f, 1.0f));
  EXPECT_EQ(size.width, 2048);
  EXPECT_EQ(size.height, 1024);
  std::unique_ptr<HOMMinigameOverlayAnim> anim = Started("fadein", &overlay_);
  // The pool's note of the request is compared up to its first space; what follows is not part of
  // this check.
  EXPECT_EQ(pool_->lastAcquire.substr(0, pool_->lastAcquire.find(' ')), "2048x1024x32");
  graphics_.Clear();
  anim->Render(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  float maxU = 0.0f;
  float maxV = 0.0f;
  // The largest texture coordinates show how much of the picture is drawn: 1366 / 2048 =
  // 0.6669921875 across and 768 / 1024 = 0.75 down. Drawing up to 1 would squeeze the unused
  // margin onto the screen.
  for (const ScreenVertex& vertex : graphics_.Draws()[0].vertices) {
    maxU = std::max(maxU, vertex.u);
    maxV = std::max(maxV, vertex.v);
  }
  EXPECT_FLOAT_EQ(maxU, 0.6669921875f);
  EXPECT_FLOAT_EQ(maxV, 0.75f);
}

TEST_F(OverlayTransitionTest, TheZoomAndFadeFamilyDrawsItsPictureAsTheNamesSay) {
  struct Case {
    const char* request;
    float t;
    float side;   // of the centred quad, in screen units
    uint32_t alpha;
  };
  const Case cases[] = {
      {"zoomfadein", 0.0f, 0.0f, 0},    {"zoomfadein", 0.5f, 0.5f, 127},  {"zoomfadein", 1.0f, 1.0f, 255},
      {"fadeout", 0.0f, 1.0f, 255},     {"fadeout", 0.5f, 1.0f, 127},     {"fadeout", 1.0f, 1.0f, 0},
      {"zoomout", 0.0f, 1.0f, 255},     {"zoomout", 0.5f, 0.5f, 255},     {"zoomout", 1.0f, 0.0f, 255},
      {"zoomin", 0.5f, 0.5f, 255},      {"fadein", 0.5f, 1.0f, 127},      {"zoomfadeout", 0.5f, 0.5f, 127},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.request) + " at " + std::to_string(c.t));
    std::unique_ptr<HOMMinigameOverlayAnim> anim = Started(c.request, &overlay_);
    // The timer is set directly, with no update after it, so the animation can be drawn at exactly
    // t = 1 before it has ended. For a half-second zoom at t = 0.5 this leaves 0.25 seconds.
    anim->GetTimer().remaining = anim->GetTimer().duration * (1.0f - c.t);
    const QuadBox box = Drawn(*anim);
    // The quad is centred, so half its side is taken off and added around 0.5. A side of 0.5 gives
    // 0.25 to 0.75 of the screen: 341.5 to 1024.5 across and 192 to 576 down.
    const float half = c.side / 2;
    ExpectQuadBox(box, (0.5f - half) * kScreenWidth, (0.5f - half) * kScreenHeight, (0.5f + half) * kScreenWidth,
                  (0.5f + half) * kScreenHeight, 0.6f);
    // The alpha is cut to a whole number, not rounded: 0.5 * 255 = 127.5 becomes 127.
    EXPECT_EQ(DrawnColour() >> 24, c.alpha);
    // The fade changes the alpha alone; the picture's own colours are drawn over white.
    EXPECT_EQ(DrawnColour() & 0xFFFFFFu, 0xFFFFFFu);
  }
}

TEST_F(OverlayTransitionTest, TheOverlayIsCapturedEveryFrameWhileItChangesAndOnceOtherwise) {
  std::unique_ptr<HOMMinigameOverlayAnim> anim = Started("zoomfadein", &overlay_);
  EXPECT_EQ(overlay_.renders, 1) << "the first update takes the picture";
  anim->Update(0.1f);
  anim->Update(0.1f);
  EXPECT_EQ(overlay_.renders, 1);
  // From here both updates take a new picture, which brings the count from 1 to 3. The four steps
  // add up to 0.4 seconds, so the half-second animation is still running throughout.
  overlay_.contentChanged = true;
  anim->Update(0.1f);
  anim->Update(0.1f);
  EXPECT_EQ(overlay_.renders, 3);
}

TEST_F(OverlayTransitionTest, AClosingKindClosesItsOverlayWhenItEndsAndTheFastFlagShortensIt) {
  struct Case {
    const char* request;
    bool closes;
  };
  for (const Case& c : {Case{"zoomfadeout", true}, Case{"zoomfadein", false}, Case{"statefadeout", true},
                        Case{"statefadein", false}}) {
    // A new overlay for each case, since one already closed could not show whether the next
    // animation closes it.
    ProbeOverlay overlay(hom::kOverlayMinigame);
    std::unique_ptr<HOMMinigameOverlayAnim> anim = Started(c.request, &overlay);
    // A single step just past the length ends the animation, whichever length the kind has.
    anim->Update(anim->GetTimer().duration + 0.01f);
    EXPECT_FALSE(anim->IsRunning()) << c.request;
    EXPECT_EQ(overlay.IsClosed(), c.closes) << c.request;
  }
  std::unique_ptr<HOMMinigameOverlayAnim> anim = Started("zoomfadeout", &overlay_);
  anim->SetFast(true);
  // At three times the speed 0.16 seconds count as 0.48, just short of 0.5. The further 0.01
  // brings the sum to 0.51 and ends it.
  anim->Update(0.16f);
  EXPECT_TRUE(anim->IsRunning());
  anim->Update(0.01f);
  EXPECT_FALSE(anim->IsRunning()) << "half a second at three times the speed";
}

TEST_F(OverlayTransitionTest, WithoutAPictureTheKindsEndAtTheirFirstTickAndAClosingOneStillCloses) {
  // The process's UI localisation table is read, and its absence logged, when a widget first
  // uses it: that happens here when the test runs before every other that makes widgets.
  ui::UILocalization::Instance();
  log_.Clear();
  // With no cache to lend, the pool gives the animations no picture to draw into.
  pool_->lent = nullptr;
  for (const char* request : {"zoomfadeout", "statefadeout", "crossfadein"}) {
    ProbeOverlay overlay(hom::kOverlayDialog);
    // Written out instead of calling Started, because the result of the first Update is what is
    // checked and Started discards it.
    std::unique_ptr<HOMMinigameOverlayAnim> anim = factory_.Create(request, &overlay);
    anim->Start();
    EXPECT_FALSE(anim->Update(0.0f)) << request;
    // The request is made a string so that its text is compared, not the address of the literal.
    // The cross-fade in is the one opening kind in the list, so its overlay has to stay open.
    EXPECT_EQ(overlay.IsClosed(), std::string(request) != "crossfadein") << request;
  }
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(OverlayTransitionTest, ACaptureThatCannotBeginDrawsNothingWhileItsTimerRuns) {
  // Here the pool does lend a cache but the capture cannot begin. Unlike a missing picture, this
  // does not end the animation.
  cache_.beginSucceeds = false;
  std::unique_ptr<HOMMinigameOverlayAnim> anim = Started("zoomfadein", &overlay_);
  anim->Update(0.1f);
  EXPECT_TRUE(anim->IsRunning());
  EXPECT_EQ(overlay_.renders, 0);
  graphics_.Clear();
  anim->Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
  cache_.beginSucceeds = true;
  // The failed attempts do not count as the one picture of an unchanging overlay, so this update
  // tries again. At 0.2 of 0.5 seconds the zoom is at t = 0.4 and the quad's right edge near 0.7 *
  // 1366 = 956.
  anim->Update(0.1f);
  EXPECT_GT(Drawn(*anim).right, 0.0f) << "a capture that succeeds is drawn";
}

// A game state that notes each content draw: whether the UI and the front were asked for, whether
// the probe overlay was shown and whether the UI's drawing was on.
class ContentState : public gameflow::GameState {
 public:
  // The overlay is not owned. It belongs to the fixture and has to outlive this state.
  explicit ContentState(const ProbeOverlay* overlay) : overlay_(overlay) {}
  bool Render() override { return true; }
  void PreEnter() override {}
  void RenderContent(bool withUI, bool withFront) override {
    // The parts are joined in a fixed order, so a test can compare one string for the whole
    // situation: "ui ui on" means the UI was asked for and switched on while the overlay was
    // hidden and no front was wanted.
    draws.push_back(std::string(withUI ? "ui" : "no ui") + (withFront ? " front" : "") +
                    (overlay_->IsEnabled() ? " overlay shown" : "") +
                    (ui::UIManager::Instance().IsUIRenderActive() ? " ui on" : ""));
  }

  std::vector<std::string> draws;

 private:
  const ProbeOverlay* overlay_;
};

// The state fades and the cross-fade over the current game state.
class StateCaptureTest : public OverlayTransitionTest {
 protected:
  StateCaptureTest() {
    auto state = std::make_unique<ContentState>(&overlay_);
    // Kept before the move, since the flow manager takes ownership of the state in the next
    // statement.
    state_ = state.get();
    flow_.EnterState(flow_.AddState("content", std::move(state)));
  }
  // Runs before the base destructor, so the flow is shut down while the overlay the state points
  // to still exists. The flow manager is a shared instance, and a state left in it would reach the
  // tests that expect none.
  ~StateCaptureTest() override {
    flow_.Shutdown();
    app::ResetRunState();
  }

  gameflow::GameFlowManager& flow_ = gameflow::GameFlowManager::Instance();
  ContentState* state_ = nullptr;
};

TEST_F(StateCaptureTest, AStateFadeInHoldsTheUIBackUntilItIsDeletedAndFadesItsPictureIn) {
  ui::UIManager& ui = ui::UIManager::Instance();
  // Switched off beforehand, so the "ui on" in the recorded draw proves that the fade switches the
  // drawing on for its capture and not that it was on already.
  ui.SetUIRenderActive(false);
  std::unique_ptr<HOMMinigameOverlayAnim> anim = Started("statefadein", &overlay_);
  EXPECT_EQ(state_->draws, (std::vector<std::string>{"ui overlay shown ui on"})) << "once, with the UI drawn";
  EXPECT_FALSE(ui.IsUIRenderActive()) << "the picture stands in for the UI";
  anim->Update(0.5f);
  EXPECT_EQ(state_->draws.size(), 1u);
  Drawn(*anim);
  EXPECT_EQ(DrawnColour(), 0x7FFFFFFFu) << "half of 255, truncated, over white";
  // This runs past the one-second end. Ending alone must not bring the UI back; the deletion below
  // does.
  anim->Update(1.0f);
  EXPECT_FALSE(ui.IsUIRenderActive()) << "until the animation is deleted";
  anim.reset();
  EXPECT_TRUE(ui.IsUIRenderActive());
}

TEST_F(StateCaptureTest, AStateFadeOutKeepsTheUIDrawnAndFadesOut) {
  std::unique_ptr<HOMMinigameOverlayAnim> anim = Started("statefadeout", &overlay_);
  EXPECT_TRUE(ui::UIManager::Instance().IsUIRenderActive());
  // A quarter of the one-second length leaves an alpha of 0.75 * 255 = 191.25, cut to 191.
  anim->Update(0.25f);
  Drawn(*anim);
  EXPECT_EQ(DrawnColour() >> 24, static_cast<uint32_t>(0.75f * 255.0f));
}

TEST_F(StateCaptureTest, ACrossFadeInCapturesTheStateOnceWithoutTheOverlayAndFadesTheOverlayOverIt) {
  std::unique_ptr<HOMMinigameOverlayAnim> anim = Started("crossfadein", &overlay_);
  // The missing "overlay shown" is the point: with the overlay in the state's picture, it would
  // already be seen in full under its own fade.
  EXPECT_EQ(state_->draws, (std::vector<std::string>{"ui ui on"})) << "the overlay is hidden from the picture";
  EXPECT_TRUE(overlay_.IsEnabled());
  EXPECT_EQ(overlay_.renders, 1) << "the overlay is captured in every update";
  anim->Update(0.5f);
  // The overlay is captured again although its content has not changed, unlike in the zoom and
  // fade family, while the state's picture stays at one draw.
  EXPECT_EQ(overlay_.renders, 2);
  EXPECT_EQ(state_->draws.size(), 1u);
  graphics_.Clear();
  anim->Render(Vec2(0.0f, 0.0f), 1.0f);
  // The order matters: the state's picture comes first as the background and the overlay's is
  // blended over it.
  ASSERT_EQ(graphics_.Draws().size(), 2u);
  EXPECT_EQ(DrawnColour(0), 0xFFFFFFFFu) << "the state's picture, opaque";
  EXPECT_EQ(DrawnColour(1) >> 24, 127u) << "the overlay's, at alpha t";
}

TEST_F(StateCaptureTest, ACrossFadeOutClosesInTheFirstUpdateAfterItsStartDrawingTheOverlayUntilThen) {
  for (const char* request : {"crossfadeout", "fastcrossfadeout"}) {
    ProbeOverlay overlay(hom::kOverlayDialog);
    std::unique_ptr<HOMMinigameOverlayAnim> anim = Started(request, &overlay);
    EXPECT_TRUE(anim->IsCapturing()) << "the overlay draws itself";
    EXPECT_FALSE(overlay.IsClosed());
    anim->Render(Vec2(0.0f, 0.0f), 1.0f);
    // The single render comes from the animation's Render, so neither the start nor the update
    // with 0 drew the overlay into a picture.
    EXPECT_EQ(overlay.renders, 1);
    // A thousandth of a second is enough for the slow and the fast name alike, so the closing does
    // not wait for a fade to run.
    anim->Update(0.001f);
    EXPECT_TRUE(overlay.IsClosed()) << request;
    EXPECT_FALSE(anim->IsRunning());
  }
  // Neither kind asks the game state for its content.
  EXPECT_TRUE(state_->draws.empty());
}

TEST_F(OverlayTransitionTest, WithoutAGameStateTheStateKindsCaptureNothing) {
  for (const char* request : {"statefadein", "crossfadein"}) {
    std::unique_ptr<HOMMinigameOverlayAnim> anim = Started(request, &overlay_);
    EXPECT_TRUE(anim->IsRunning()) << request;
    // The state fade holds the UI back when its picture stands in for it. With no state there is
    // no such picture, and hiding the UI would leave nothing in its place.
    EXPECT_TRUE(ui::UIManager::Instance().IsUIRenderActive()) << request;
  }
}

TEST_F(OverlayTransitionTest, ThroughThePopupManagerTheLibrarysTransitionsOpenAndCloseOverlays) {
  // The popup manager gets its animations through the installed function and not from factory_, so
  // the shared registry is filled here and emptied again at the end.
  HOMOverlayAnimFactory::RegisterTransitions(HOMOverlayAnimFactory::Instance());
  hom::HOMOverlayAnims::Install(&HOMOverlayAnimFactory::Make);
  hom::HOMPopupManager& manager = hom::HOMPopupManager::Instance();
  auto game = std::make_unique<ProbeOverlay>(hom::kOverlayMinigame);
  auto dialog = std::make_unique<ProbeOverlay>(hom::kOverlayDialog);
  // Taken before the overlays are moved into the manager. They are good for as long as the manager
  // keeps the entry, so gameOverlay is not used after the list is found empty.
  ProbeOverlay* gameOverlay = game.get();
  ProbeOverlay* dialogOverlay = dialog.get();
  manager.QueuePopup(std::move(game), hom::OverlayPlace::kBack, "ZoomFadeIn", "zoomfadeout", "");
  manager.Update(0.1f);
  EXPECT_EQ(gameOverlay->GetAnimState(), hom::OverlayAnimState::kOpening);
  EXPECT_NE(dynamic_cast<hom::HOMOverlayZoomFade*>(gameOverlay->GetAnimation()), nullptr);
  // Six frames of 0.1 make 0.6 seconds, which passes the half-second length of the transition.
  for (int frame = 0; frame < 6; ++frame) manager.Update(0.1f);
  EXPECT_FALSE(gameOverlay->IsAnimating());
  // The request alone does not start the transition; the next update of the manager does, and the
  // state is read after it.
  gameOverlay->RequestClose();
  manager.Update(0.1f);
  EXPECT_EQ(gameOverlay->GetAnimState(), hom::OverlayAnimState::kClosing);
  for (int frame = 0; frame < 6; ++frame) manager.Update(0.1f);
  EXPECT_TRUE(manager.GetEntries().empty()) << "the closing transition closed it";

  manager.QueuePopup(std::move(dialog), hom::OverlayPlace::kBack, "", "fadeout", "");
  manager.Update(0.1f);
  dialogOverlay->RequestClose();
  manager.Update(0.1f);
  ASSERT_EQ(dialogOverlay->GetAnimState(), hom::OverlayAnimState::kClosing);
  // The count is compared before and after one Render, so captures made by the earlier updates do
  // not matter.
  const int before = dialogOverlay->renders;
  manager.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(dialogOverlay->renders, before + 1) << "an overlay of another kind draws itself";
  for (int frame = 0; frame < 6; ++frame) manager.Update(0.1f);
  EXPECT_TRUE(manager.GetEntries().empty());

  // These are shared by the process and undone in turn: the manager goes first, then the maker it
  // used, then the registry through the run reset.
  hom::HOMPopupManager::ResetInstance();
  hom::HOMOverlayAnims::Install(nullptr);
  minigames::ResetMinigamesState();
  EXPECT_FALSE(HOMOverlayAnimFactory::Instance().Has("zoomfadein")) << "the run reset empties the registry";
}

}  // namespace

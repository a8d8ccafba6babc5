// The overlays' background effects: their registry and its fall-backs, the drop shadow around the
// overlay's rectangle, the fades, the blurs and their list of live blurs, and the overlay driving
// an effect through its life.
#include "minigames/overlays/hom_shadow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "hom/hom_sys_opt.h"
#include "hom/popups/hom_overlay.h"
#include "hom/popups/hom_overlay_effect.h"
#include "hom/states/hom_game_state.h"
#include "graphics/graphics.h"
#include "tests/support/fake_overlay_anims.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/log_capture.h"
#include "tests/support/quad_bounds.h"
#include "tests/support/recording_graphics.h"
#include "ui/ui_manager.h"
#include "vfx/effects/vfx_blur.h"

namespace {

using hom::HOMBackgroundBlur;
using hom::HOMBackgroundEffect;
using hom::HOMBackgroundEffectFactory;
using hom::HOMBackgroundFade;

// Takes the background effects by hand through OnStart, Update, Render and End against a recording
// renderer, and reads back their opacity, their draws and the scenes they captured. The factory
// makes them from a text, and one render target, lent by a fake pool, serves whichever effect asks
// for it. BackgroundEffectTest works without a game state; SceneCaptureTest adds an entered one
// that logs each drawing of its scene. The installed effect maker, the list of live blurs and the
// current game state are global, so the fixtures' destructors reset them.
constexpr int kShadowScreenWidth = 1366;
constexpr int kShadowScreenHeight = 768;

// An overlay over a rectangle the test gives, counting its own drawing.
class FramedOverlay : public hom::HOMOverlay {
 public:
  FramedOverlay() : HOMOverlay("framed", nullptr) { SetType(hom::kOverlayMinigame); }
  void Render(const Vec2&, float) override { ++renders; }
  using HOMOverlay::SetRect;

  int renders = 0;
};

// A render target whose picture is valid once drawn, can be lost and brought back from one
// backup copy.
class BackedUpImageCache : public RecordingImageCache {
 public:
  using RecordingImageCache::RecordingImageCache;
  // Marks the picture valid only after the base has finished, so that a test can later lose it
  // with SetContentValid(false).
  void EndRender() override {
    RecordingImageCache::EndRender();
    SetContentValid(true);
  }
  // Keeps a flag instead of pixels. Backing up an invalid picture fails and also forgets an
  // earlier copy.
  bool Backup() override {
    backedUp = IsContentValid();
    return backedUp;
  }
  // The copy survives a restore and can serve again; without one the content stays invalid and the
  // false result tells the caller so.
  bool Restore() override {
    if (backedUp) SetContentValid(true);
    return backedUp;
  }
  void FreeBackup() override { backedUp = false; }

  bool backedUp = false;
};

// The order of the members matters: cache_ is built with the address of cacheCalls_, so the list
// has to be declared before it and outlive it.
class BackgroundEffectTest : public ::testing::Test {
 protected:
  BackgroundEffectTest() {
    // The smallest powers of two that hold the 1366 × 768 screen; the texture coordinates checked
    // for the frozen scene follow from them.
    cache_.Create(2048, 1024, 32);
    auto pool = std::make_unique<FakeImageCachePool>(&poolCalls_);
    // The raw pointer is taken before the move, as graphics_ owns the pool afterwards; tests use
    // it to withdraw the target or to read the last request.
    pool_ = pool.get();
    pool_->lent = &cache_;
    graphics_.SetImageCachePool(std::move(pool));
  }
  ~BackgroundEffectTest() override {
    hom::HOMOverlayEffects::Install(nullptr);
    HOMBackgroundBlur::ResetLiveBlurs();
    // Removes the pool while cache_, the target it lends, still exists; pool_ must not be used
    // after this.
    graphics_.SetImageCachePool(nullptr);
  }

  // The named effect for the overlay, started.
  std::unique_ptr<HOMBackgroundEffect> Started(const std::string& text) {
    std::unique_ptr<HOMBackgroundEffect> effect = HOMBackgroundEffectFactory::Instance().Create(text, &overlay_);
    EXPECT_NE(effect, nullptr) << text;
    if (effect) effect->OnStart();
    return effect;
  }
  // Takes over the effect as a blur. It is released only once the cast has succeeded, so an effect
  // of another class is still freed by the parameter.
  static std::unique_ptr<HOMBackgroundBlur> StartedBlur(std::unique_ptr<HOMBackgroundEffect> effect) {
    auto* blur = dynamic_cast<HOMBackgroundBlur*>(effect.get());
    EXPECT_NE(blur, nullptr);
    if (!blur) return nullptr;
    effect.release();
    return std::unique_ptr<HOMBackgroundBlur>(blur);
  }
  static float FadeOpacity(const std::unique_ptr<HOMBackgroundEffect>& effect) {
    auto* fade = dynamic_cast<HOMBackgroundFade*>(effect.get());
    EXPECT_NE(fade, nullptr);
    // No fade has a negative opacity, so the caller's comparison fails as well.
    return fade ? fade->GetOpacity() : -1.0f;
  }

  LogCapture log_;
  hom::HOMSysOpt options_;
  std::vector<std::string> poolCalls_;
  std::vector<std::string> cacheCalls_;
  RecordingGraphics graphics_{kShadowScreenWidth, kShadowScreenHeight};
  BackedUpImageCache cache_{&cacheCalls_};
  FakeImageCachePool* pool_ = nullptr;
  FramedOverlay overlay_;
};

// A game state that is entered and notes, for each drawing of its scene, the overlay's shown
// flag, its zoom and the renderer's filtering, as "scene <shown 0|1> <zoom> <filter 0|1>".
class SceneProbeState : public HOMGameState {
 public:
  SceneProbeState(std::vector<std::string>* calls, const hom::HOMOverlay* overlay)
      : HOMGameState(nullptr, "", "", ""), calls_(calls), overlay_(overlay) {}
  void RenderContent(bool withUI, bool withFront) override {
    std::ostringstream line;
    // The flags print as 0 or 1. Asking for the UI or the front adds a suffix, so an exact match
    // with "scene 0 2 0" also proves that the capture asked for neither.
    line << "scene " << overlay_->IsEnabled() << " " << GetScrolling().GetZoom() << " "
         << Graphics::Instance()->IsLinearFiltering() << (withUI || withFront ? " with more" : "");
    calls_->push_back(line.str());
  }
  bool LoadRoom(const std::string&) override { return false; }
  void OnFreeFrame(float, int) override {}

 private:
  std::vector<std::string>* calls_;
  const hom::HOMOverlay* overlay_;
};

class SceneCaptureTest : public BackgroundEffectTest {
 protected:
  SceneCaptureTest() {
    // A zoom other than 1 lets the logged scene show whether a capture keeps the zoom (2) or
    // scales it (2 × 0.25 = 0.5 for a blur).
    state_.GetScrolling().SetZoom(2.0f);
    state_.OnEnter();
    // Whatever entering the state logs is dropped, so that a test can expect an empty log.
    log_.Clear();
  }
  // A destructor's body runs before its members go, so the globals are reset while state_ is still
  // alive.
  ~SceneCaptureTest() override { HOMGameState::ResetGlobals(); }

  // Declared before state_, which keeps its address.
  std::vector<std::string> scenes_;
  SceneProbeState state_{&scenes_, &overlay_};
};

// ---- the registry ----

TEST_F(SceneCaptureTest, TheElevenNamesBuildTheirClassesInAnyCaseAndOthersNothing) {
  struct Case {
    const char* text;
    std::type_index type;
    float scale, maximum;  // a blur's
    int passes;
    float tint;  // a blur's, each of red, green and blue
  };
  const std::type_index blur = typeid(HOMBackgroundBlur);
  const Case cases[] = {
      {"shadow", typeid(hom::HOMBackgroundShadow), 0, 0, 0, 0},
      {"BLUR", blur, 0.25f, 0.67f, 5, 1.0f},
      {"blur_less", blur, 0.25f, 0.67f, 3, 1.0f},
      {"Blur_More", blur, 0.125f, 0.85f, 5, 1.0f},
      {"darkblur", blur, 0.25f, 0.67f, 5, 0.5f},
      {"darkblur_less", blur, 0.25f, 0.67f, 3, 0.5f},
      {"DarkBlur_more", blur, 0.125f, 0.85f, 5, 0.5f},
      {"Cache", typeid(hom::HOMBackgroundCache), 0, 0, 0, 0},
      {"fadetoblack", typeid(HOMBackgroundFade), 0, 1.0f, 0, 0},
      {"DARKEN", typeid(HOMBackgroundFade), 0, 0.67f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::unique_ptr<HOMBackgroundEffect> effect = HOMBackgroundEffectFactory::Instance().Create(c.text, &overlay_);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(std::type_index(typeid(*effect)), c.type);
    if (auto* fade = dynamic_cast<HOMBackgroundFade*>(effect.get())) {
      EXPECT_FLOAT_EQ(fade->GetTarget(), c.maximum);
    }
    // A blur's settings can be read only from the blur it makes on its second update, so those
    // rows go on; for the other classes the type, and a fade's target, are enough.
    if (c.type != blur) continue;
    // From here effect is null and made owns the object. Create does not start an effect, hence
    // the OnStart that follows.
    std::unique_ptr<HOMBackgroundBlur> made = StartedBlur(std::move(effect));
    made->OnStart();
    made->Update(0.0f);
    made->Update(1.0f);  // made and fully in: the system's options want full blur
    ASSERT_NE(made->GetBlur(), nullptr);
    EXPECT_FLOAT_EQ(made->GetBlur()->GetScale(), c.scale);
    EXPECT_EQ(made->GetBlur()->GetKernelSize(), c.passes);
    // With the options in force each blur may reach 1; the rows' maximum is compared for the fades
    // alone.
    EXPECT_FLOAT_EQ(made->GetMaximumOpacity(), 1.0f);
    made->Render(Vec2(0.0f, 0.0f), 1.0f);
    // Read after a Render at full opacity, hence the alpha of 1; the dark blurs halve red, green
    // and blue.
    EXPECT_EQ(made->GetBlur()->GetColour(), MakeColorARGB(c.tint, c.tint, c.tint, 1.0f));
  }
  // An unknown name, brackets without a name and a closing bracket without an opening one all give
  // null, and none of them is logged.
  for (const char* text : {"", "glow", "[shadow]", "darken]"}) {
    EXPECT_EQ(HOMBackgroundEffectFactory::Instance().Create(text, &overlay_), nullptr) << text;
  }
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(BackgroundEffectTest, ASecondRegistrationOfANameIsIgnoredAndTheBracketsGiveTheParameters) {
  // The second maker would build a shadow, so getting a fade back proves that the first
  // registration holds.
  HOMBackgroundEffectFactory::Instance().Register(
      "darken", [](hom::HOMOverlay* overlay) -> std::unique_ptr<HOMBackgroundEffect> {
        return std::make_unique<hom::HOMBackgroundShadow>(overlay);
      },
      nullptr);
  EXPECT_NE(dynamic_cast<HOMBackgroundFade*>(HOMBackgroundEffectFactory::Instance().Create("darken", &overlay_).get()),
            nullptr);
  // The inner "[1]" belongs to the parameters: they start after the first opening bracket and end
  // before the final closing one.
  EXPECT_EQ(HOMBackgroundEffectFactory::Instance().Create("shadow[ui_img/a[1].png]", &overlay_)->GetParameters(),
            "ui_img/a[1].png");
}

TEST_F(BackgroundEffectTest, WithoutRenderTargetsTheBlursDarkenAndTheFrozenSceneFadesToBlack) {
  graphics_.SetRenderTargetsDisabled(true);
  struct Case {
    const char* text;
    float target;
  };
  // The fall-back has a target of its own: blur_more darkens to 0.67, not to the 0.85 of its row
  // in the registry test.
  for (const Case& c : {Case{"blur_more", 0.67f}, Case{"darkblur", 0.67f}, Case{"cache", 1.0f}}) {
    std::unique_ptr<HOMBackgroundEffect> effect = HOMBackgroundEffectFactory::Instance().Create(c.text, &overlay_);
    auto* fade = dynamic_cast<HOMBackgroundFade*>(effect.get());
    ASSERT_NE(fade, nullptr) << c.text;
    EXPECT_FLOAT_EQ(fade->GetTarget(), c.target) << c.text;
  }
  EXPECT_NE(dynamic_cast<hom::HOMBackgroundShadow*>(HOMBackgroundEffectFactory::Instance().Create("shadow", &overlay_).get()),
            nullptr);
}

// ---- the drop shadow ----

TEST_F(BackgroundEffectTest, TheShadowFramesTheOverlaysRectangleBeforeOriginAndScale) {
  graphics_.AddImage("ui_img/dropshadow.png", 64, 64);
  // The shadow begins 0.025 outside the rectangle's top left (0.2 − 0.025 = 0.175) and is 0.1
  // larger each way (0.4 + 0.1 = 0.5), so it reaches 0.075 past the right and bottom edges.
  overlay_.SetRect(Vec2(0.2f, 0.3f), Vec2(0.4f, 0.5f));
  std::unique_ptr<HOMBackgroundEffect> shadow = Started("shadow");
  shadow->Render(Vec2(0.1f, 0.1f), 2.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  // ((0.175, 0.275) − (0.1, 0.1)) × 2 = (0.15, 0.35); (0.5, 0.6) × 2 = (1.0, 1.2).
  ExpectQuadBox(QuadBoundsOf(graphics_.Draws()[0].vertices, 0, false), 0.15f * kShadowScreenWidth,
                0.35f * kShadowScreenHeight, 1.15f * kShadowScreenWidth, 1.55f * kShadowScreenHeight, 0.6f);
  EXPECT_FALSE(shadow->DrawsDuringAnimation());
  // A shadow has no fade-out, so it is finished without another Update.
  shadow->End();
  EXPECT_TRUE(shadow->IsFinished());
}

TEST_F(BackgroundEffectTest, TheShadowLoadsTheNamedPictureAndDrawsNothingWithoutIt) {
  // This picture was never added to the renderer: the request is recorded, but there is nothing to
  // draw. The temporary effect lives to the end of the statement.
  Started("shadow[ui_img/frame_shadow.png]")->Render(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_FALSE(graphics_.LoadRequests().empty());
  EXPECT_EQ(graphics_.LoadRequests().back(), "ui_img/frame_shadow.png");
  EXPECT_TRUE(graphics_.Draws().empty());
}

// ---- the fades ----

TEST_F(BackgroundEffectTest, DarkenComesInToItsTargetAndGoesOutThreeTimesAsFast) {
  std::unique_ptr<HOMBackgroundEffect> darken = Started("darken");
  darken->Update(0.5f);
  EXPECT_FLOAT_EQ(FadeOpacity(darken), 0.5f);
  EXPECT_FALSE(darken->IsReady());
  // The opacity grows by 1 a second, so this step would reach 1.0 and is cut to the target. It
  // then is the target itself, which is why the next check can be exact.
  darken->Update(0.5f);
  EXPECT_EQ(FadeOpacity(darken), 0.67f);
  EXPECT_TRUE(darken->IsReady());
  darken->Update(1.0f);
  EXPECT_EQ(FadeOpacity(darken), 0.67f);
  darken->Render(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_EQ(graphics_.Draws()[0].texture, "");
  EXPECT_EQ(graphics_.Draws()[0].vertices[0].colour, MakeColorARGB(0.0f, 0.0f, 0.0f, 0.67f));
  darken->End();
  EXPECT_FALSE(darken->IsFinished());
  // Going out takes 3 a second: 0.67 − 0.3 = 0.37, then 0.07, and the third step passes zero and
  // finishes the fade.
  darken->Update(0.1f);
  EXPECT_NEAR(FadeOpacity(darken), 0.37f, 1e-5f);
  darken->Update(0.1f);
  EXPECT_NEAR(FadeOpacity(darken), 0.07f, 1e-5f);
  EXPECT_FALSE(darken->IsFinished());
  darken->Update(0.1f);
  EXPECT_TRUE(darken->IsFinished());
}

TEST_F(BackgroundEffectTest, FadeToBlackHidesTheSceneFromOpacity099) {
  std::unique_ptr<HOMBackgroundEffect> fade = Started("fadetoblack");
  EXPECT_TRUE(fade->DrawsDuringAnimation());
  fade->Update(0.98f);
  EXPECT_TRUE(fade->IsSeeThrough());
  // 0.98 + 0.01 reaches 0.99, where the scene already counts as hidden although the fade has not
  // yet arrived at its target of 1.
  fade->Update(0.01f);
  EXPECT_FALSE(fade->IsSeeThrough());
}

// ---- the blurs ----

TEST_F(BackgroundEffectTest, ABlurIsMadeOnTheSecondUpdateAndFadesInAndOut) {
  std::unique_ptr<HOMBackgroundBlur> blur = StartedBlur(Started("blur"));
  // The first update merely waits: its time does not count towards the opacity.
  blur->Update(0.1f);
  EXPECT_EQ(blur->GetBlur(), nullptr);
  EXPECT_FLOAT_EQ(blur->GetOpacity(), 0.0f);
  // The update that makes the blur also counts its own time, at 2 a second: 0.1 × 2 = 0.2. The
  // captured width is an integer division, 1366 / 4 = 341.
  blur->Update(0.1f);
  ASSERT_NE(blur->GetBlur(), nullptr);
  EXPECT_EQ(blur->GetBlur()->GetCapturedWidth(), kShadowScreenWidth / 4);
  EXPECT_FLOAT_EQ(blur->GetOpacity(), 0.2f);
  blur->Update(1.0f);
  EXPECT_FLOAT_EQ(blur->GetOpacity(), 1.0f);
  EXPECT_TRUE(blur->IsReady());
  blur->End();
  EXPECT_FALSE(blur->IsFinished());
  // Out at 3 a second: 1 − 0.6 = 0.4, and the next 0.2 seconds pass zero.
  blur->Update(0.2f);
  EXPECT_NEAR(blur->GetOpacity(), 0.4f, 1e-5f);
  blur->Update(0.2f);
  EXPECT_TRUE(blur->IsFinished());
}

TEST_F(BackgroundEffectTest, TheNewestBlurSuppressesTheOthersFromTheirOpacityUntilItGoes) {
  std::unique_ptr<HOMBackgroundBlur> first = StartedBlur(Started("blur"));
  first->Update(0.0f);
  first->Update(0.2f);
  ASSERT_FLOAT_EQ(first->GetOpacity(), 0.4f);
  std::unique_ptr<HOMBackgroundBlur> second = StartedBlur(Started("darkblur"));
  // A blur suppresses the others when it is made, not when it starts, so the first one is
  // untouched until the second update below.
  second->Update(0.0f);
  EXPECT_FALSE(first->IsSuppressed());
  second->Update(0.0f);
  EXPECT_TRUE(first->IsSuppressed());
  // The new blur takes over the opacity of 0.4 instead of starting from 0, so the picture does not
  // jump.
  EXPECT_FLOAT_EQ(second->GetOpacity(), 0.4f);
  EXPECT_TRUE(first->IsSeeThrough());
  graphics_.Clear();
  // A suppressed blur stands still; otherwise this second would bring it to 1.
  first->Update(1.0f);
  first->Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(first->GetOpacity(), 0.4f);
  EXPECT_TRUE(graphics_.Draws().empty());
  second->Update(0.1f);
  // With the first blur still live, the second finishes at once at opacity 0.6, where the lone
  // blur in the test above had to fade out.
  second->End();
  EXPECT_TRUE(second->IsFinished());
  second.reset();
  EXPECT_FALSE(first->IsSuppressed());
  ASSERT_EQ(HOMBackgroundBlur::LiveBlurs().size(), 1u);
  // The first goes on from its own 0.4, not from the 0.6 the second had reached: 0.4 + 0.1 × 2 =
  // 0.6.
  first->Update(0.1f);
  EXPECT_FLOAT_EQ(first->GetOpacity(), 0.6f);
}

TEST_F(BackgroundEffectTest, ABlurEndedRightAfterItsStartFinishesAtOnce) {
  std::unique_ptr<HOMBackgroundBlur> blur = StartedBlur(Started("blur_less"));
  // Two steps of no time make the blur but leave its opacity at 0, so End has nothing to fade out.
  blur->Update(0.0f);
  blur->Update(0.0f);
  ASSERT_NE(blur->GetBlur(), nullptr);
  blur->End();
  EXPECT_TRUE(blur->IsFinished());
}

TEST_F(BackgroundEffectTest, ABlurWithoutATargetDrawsNothingAndEndsAtOnce) {
  // Has to come before the effect starts, so that no request for a target can succeed.
  pool_->lent = nullptr;
  std::unique_ptr<HOMBackgroundBlur> blur = StartedBlur(Started("blur"));
  blur->Update(0.0f);
  blur->Update(0.5f);
  blur->Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
  EXPECT_TRUE(blur->IsSeeThrough());
  blur->End();
  EXPECT_TRUE(blur->IsFinished());
}

// ---- capturing the scene ----

TEST_F(SceneCaptureTest, TheFrozenSceneIsCapturedOnceWithoutTheOverlayAndReleasedWhenEnded) {
  // The capture draws the current game state, so state_ has to be that one.
  ASSERT_EQ(HOMGameState::GetCurrent(), &state_);
  std::unique_ptr<HOMBackgroundEffect> frozen = Started("cache");
  EXPECT_NE(pool_->lastAcquire.find("2048x1024x32 "), std::string::npos) << pool_->lastAcquire;
  EXPECT_TRUE(frozen->IsSeeThrough());
  EXPECT_FALSE(frozen->DrawsDuringAnimation());
  // The target is requested at the start but filled by the first Update; until then there is
  // nothing to draw.
  frozen->Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
  frozen->Update(0.1f);
  frozen->Update(0.1f);
  // One line after two updates: a single capture, with the overlay hidden, the zoom of 2 kept and
  // no linear filtering.
  EXPECT_EQ(scenes_, (std::vector<std::string>{"scene 0 2 0"}));
  // Hiding the overlay lasts for the capture alone.
  EXPECT_TRUE(overlay_.IsEnabled());
  EXPECT_FALSE(frozen->IsSeeThrough());
  EXPECT_TRUE(frozen->DrawsDuringAnimation());
  frozen->Render(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  ExpectQuadBox(QuadBoundsOf(graphics_.Draws()[0].vertices, 0, false), 0.0f, 0.0f, kShadowScreenWidth,
                kShadowScreenHeight, 0.6f);
  // The screen is the top left of the 2048 × 1024 picture.
  ExpectQuadBox(QuadBoundsOf(graphics_.Draws()[0].vertices, 0, true), 0.0f, 0.0f, 1366.0f / 2048.0f, 768.0f / 1024.0f,
                1e-4f);
  frozen->End();
  EXPECT_TRUE(frozen->IsFinished());
  EXPECT_EQ(std::count(poolCalls_.begin(), poolCalls_.end(), "Release"), 1);
  // End has already given the target back, so the destructor must not release it a second time.
  frozen.reset();
  EXPECT_EQ(std::count(poolCalls_.begin(), poolCalls_.end(), "Release"), 1);
}

TEST_F(SceneCaptureTest, AFrozenSceneWithoutATargetDrawsNothingAndEndsWhenStopped) {
  pool_->lent = nullptr;
  std::unique_ptr<HOMBackgroundEffect> frozen = Started("cache");
  frozen->Update(0.1f);
  frozen->Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(scenes_.empty());
  EXPECT_TRUE(graphics_.Draws().empty());
  frozen->End();
  EXPECT_TRUE(frozen->IsFinished());
}

TEST_F(SceneCaptureTest, TheBlurCapturesOnItsSecondUpdateAtItsScaleWithLinearFiltering) {
  std::unique_ptr<HOMBackgroundBlur> blur = StartedBlur(Started("darkblur"));
  blur->Update(0.1f);
  EXPECT_TRUE(scenes_.empty());
  blur->Update(0.1f);
  // The zoom is 2 × 0.25 = 0.5 and filtering is on during the capture; the checks below show that
  // both, and the overlay's shown flag, are put back.
  EXPECT_EQ(scenes_, (std::vector<std::string>{"scene 0 0.5 1"}));
  EXPECT_EQ(state_.GetScrolling().GetZoom(), 2.0f);
  EXPECT_FALSE(graphics_.IsLinearFiltering());
  EXPECT_TRUE(overlay_.IsEnabled());
  // A quarter of the screen is 341 × 192, which needs a target of 512 × 256, the next powers of
  // two.
  EXPECT_NE(pool_->lastAcquire.find("512x256x32 "), std::string::npos) << pool_->lastAcquire;
  blur->Update(1.0f);
  EXPECT_EQ(scenes_.size(), 1u);
  EXPECT_FALSE(blur->IsSeeThrough());
  graphics_.Clear();
  blur->Render(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_EQ(graphics_.Draws()[0].vertices[0].colour, MakeColorARGB(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST_F(SceneCaptureTest, ALostBlurIsRestoredFromItsBackupElseCapturedAgain) {
  std::unique_ptr<HOMBackgroundBlur> blur = StartedBlur(Started("blur"));
  blur->Update(0.1f);
  blur->Update(0.1f);
  ASSERT_EQ(scenes_.size(), 1u);
  ASSERT_TRUE(cache_.backedUp);
  struct Case {
    bool backup;
    size_t scenes;
  };
  // The order of the cases matters, as the scene count runs on: the first loss is mended from the
  // backup and stays at 1, the second has no copy and costs another capture.
  for (const Case& c : {Case{true, 1u}, Case{false, 2u}}) {
    if (!c.backup) cache_.FreeBackup();
    cache_.SetContentValid(false);  // the device lost the picture
    graphics_.Clear();
    // Render does not repair a lost picture: it skips the drawing and the scene shows through
    // until the next Update.
    blur->Render(Vec2(0.0f, 0.0f), 1.0f);
    EXPECT_TRUE(graphics_.Draws().empty());
    EXPECT_TRUE(blur->IsSeeThrough());
    blur->Update(0.1f);
    EXPECT_EQ(scenes_.size(), c.scenes);
    blur->Render(Vec2(0.0f, 0.0f), 1.0f);
    EXPECT_EQ(graphics_.Draws().size(), 1u);
  }
}

// ---- on an overlay ----

TEST_F(BackgroundEffectTest, AnOverlayStartsItsEffectAndLetsItGoOutAfterClosing) {
  // The overlay gets its effect through this hook; the fixture's destructor takes it out again.
  hom::HOMOverlayEffects::Install(&HOMBackgroundEffectFactory::Make);
  overlay_.Start("", "Darken");
  ASSERT_NE(overlay_.GetEffect(), nullptr);
  overlay_.Update(1.0f);
  EXPECT_TRUE(overlay_.GetEffect()->IsReady());
  EXPECT_TRUE(overlay_.IsSeeThrough());
  // The effect outlives the closing. It fades from 0.67 at 3 a second, so 0.2 seconds leave 0.07
  // and the next 0.1 ends it, whereupon the overlay drops it.
  overlay_.Close("");
  ASSERT_NE(overlay_.GetEffect(), nullptr);
  EXPECT_FALSE(overlay_.IsClosed());
  overlay_.Update(0.2f);
  ASSERT_NE(overlay_.GetEffect(), nullptr);
  overlay_.Update(0.1f);
  EXPECT_EQ(overlay_.GetEffect(), nullptr);
}

TEST_F(BackgroundEffectTest, AShadowStaysHiddenWhileTheOverlayAnimatesButAFadeDoesNot) {
  // With the picture present, the shadow's missing draw can come only from the running animation.
  graphics_.AddImage("ui_img/dropshadow.png", 64, 64);
  ScopedFakeOverlayAnims anims;
  hom::HOMOverlayEffects::Install(&HOMBackgroundEffectFactory::Make);
  for (const char* effect : {"shadow", "fadetoblack"}) {
    // A new overlay for each effect, so that neither animation nor effect carries over.
    FramedOverlay overlay;
    overlay.Start("fadein[1]", effect);
    ASSERT_TRUE(overlay.IsAnimating());
    graphics_.Clear();
    overlay.RenderEffect(Vec2(0.0f, 0.0f), 1.0f);
    // The fade draws its one quad even though no Update has yet raised its opacity.
    EXPECT_EQ(graphics_.Draws().size(), std::string(effect) == "shadow" ? 0u : 1u) << effect;
  }
}

}  // namespace

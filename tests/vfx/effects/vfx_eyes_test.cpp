// The eyes: looks with their range and screen-shape rules, moving eyes, several eyes, drawing
// order, hit tests, look durations, the follow-cursor behaviour and the behaviour factory.
#include "vfx/effects/vfx_eyes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/recording_graphics.h"
#include "ui/input/mouse_manager.h"
#include "vfx/effects/vfx_eye_behavior.h"
#include "vfx/run_state.h"

namespace {

using vfx::VFXEyeBehavior;
using vfx::VFXEyeBehaviorFactory;
using vfx::VFXEyes;

constexpr float kEyeNear = 1e-5f;
constexpr auto kEyeEased = VFXEyes::LookMode::kEased;
constexpr auto kEyeImmediate = VFXEyes::LookMode::kImmediate;

void ExpectEyeNear(const Vec2& actual, const Vec2& expected, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, kEyeNear) << what;
  EXPECT_NEAR(actual.y, expected.y, kEyeNear) << what;
}

// The centre of a drawn quad, in normalised screen units of a 1000 × 500 screen.
Vec2 EyeQuadCentre(const RecordingGraphics::Draw& draw) {
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  for (const ScreenVertex& v : draw.vertices) {
    left = std::min(left, v.x);
    right = std::max(right, v.x);
    top = std::min(top, v.y);
    bottom = std::max(bottom, v.y);
  }
  return Vec2((left + right) * 0.5f / 1000.0f, (top + bottom) * 0.5f / 500.0f);
}

// Eye pictures of known sizes on a screen twice as wide as high: the back is 0.1 × 0.08 of the
// screen (its smaller side 0.08), the pupil 0.02 × 0.04, the front 0.12 × 0.12.
class EyesTest : public ::testing::Test {
 protected:
  EyesTest() {
    graphics_.AddImage("eyes/back.png", 100, 40);
    graphics_.AddImage("eyes/pupil.png", 20, 20);
    graphics_.AddImage("eyes/front.png", 120, 60);
  }
  ~EyesTest() override { vfx::ResetVfxState(); }

  void SetUpEyes(VFXEyes* eyes, const std::string& pupil = "eyes/pupil.png") {
    eyes->Setup("eyes/back.png", pupil, "eyes/front.png", Vec2(0.5f, 0.5f), VFXEyes::BackMask::kNone,
                VFXEyes::EyeBlend::kNormal);
  }

  RecordingGraphics graphics_{1000, 500};
};

// --- looks ---------------------------------------------------------------------------------------

TEST_F(EyesTest, ALookMovesThePupilByTheEyesSmallerSideWithinItsRanges) {
  struct Case {
    const char* what;
    Vec2 rangeX;
    Vec2 rangeY;
    Vec2 target;
    Vec2 offset;
  };
  // A look a quarter of the screen away moves the pupil 0.25 × 0.08; sideways it also carries
  // the screen's height ÷ width (0.5).
  const Case cases[] = {
      {"right", Vec2(-1.0f, 1.0f), Vec2(-1.0f, 1.0f), Vec2(0.75f, 0.5f), Vec2(0.01f, 0.0f)},
      {"left", Vec2(-1.0f, 1.0f), Vec2(-1.0f, 1.0f), Vec2(0.25f, 0.5f), Vec2(-0.01f, 0.0f)},
      {"down", Vec2(-1.0f, 1.0f), Vec2(-1.0f, 1.0f), Vec2(0.5f, 0.75f), Vec2(0.0f, 0.02f)},
      {"at the centre", Vec2(-1.0f, 1.0f), Vec2(-1.0f, 1.0f), Vec2(0.5f, 0.5f), Vec2(0.0f, 0.0f)},
      {"no sideways range, right", Vec2(0.0f, 0.0f), Vec2(-1.0f, 1.0f), Vec2(0.75f, 0.75f), Vec2(0.0f, 0.02f)},
      {"no sideways range, left", Vec2(0.0f, 0.0f), Vec2(-1.0f, 1.0f), Vec2(0.25f, 0.5f), Vec2(0.0f, 0.0f)},
      {"up halved", Vec2(-1.0f, 1.0f), Vec2(1.0f, -0.5f), Vec2(0.5f, 0.25f), Vec2(0.0f, -0.01f)},
      {"down whole", Vec2(-1.0f, 1.0f), Vec2(1.0f, -0.5f), Vec2(0.5f, 0.75f), Vec2(0.0f, 0.02f)},
      {"right only, halved", Vec2(0.5f, 0.3f), Vec2(-1.0f, 1.0f), Vec2(0.75f, 0.5f), Vec2(0.005f, 0.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VFXEyes eyes;
    SetUpEyes(&eyes);
    eyes.SetRangeX(c.rangeX);
    eyes.SetRangeY(c.rangeY);
    // From somewhere else first, so that a look at the centre is a new target too.
    eyes.LookAt(Vec2(0.9f, 0.9f), kEyeImmediate);
    eyes.LookAt(c.target, kEyeImmediate);
    ExpectEyeNear(eyes.GetCurrentOffset(), c.offset);
    EXPECT_TRUE(eyes.IsIdle());
  }
}

TEST_F(EyesTest, RangesAreOrderedAndKeepZeroBetweenTheirBounds) {
  struct Case {
    Vec2 given;
    Vec2 kept;
  };
  const Case cases[] = {{Vec2(1.0f, -0.5f), Vec2(-0.5f, 1.0f)},
                        {Vec2(0.3f, 0.5f), Vec2(0.0f, 0.5f)},
                        {Vec2(-0.2f, -0.5f), Vec2(-0.5f, 0.0f)}};
  VFXEyes eyes;
  EXPECT_EQ(eyes.GetRangeX(), Vec2(-1.0f, 1.0f));
  EXPECT_EQ(eyes.GetRangeY(), Vec2(-1.0f, 1.0f));
  for (const Case& c : cases) {
    eyes.SetRangeX(c.given);
    eyes.SetRangeY(c.given);
    EXPECT_EQ(eyes.GetRangeX(), c.kept);
    EXPECT_EQ(eyes.GetRangeY(), c.kept);
  }
}

TEST_F(EyesTest, ALookEasesLinearlyAndTheSameTargetRestartsNothing) {
  VFXEyes eyes;
  SetUpEyes(&eyes);
  EXPECT_TRUE(eyes.IsIdle());
  // The target looked at already (the set-up position): nothing starts.
  eyes.LookAt(Vec2(0.5f, 0.5f), kEyeEased);
  EXPECT_TRUE(eyes.IsIdle());

  eyes.LookAt(Vec2(0.75f, 0.5f), kEyeEased);
  EXPECT_FALSE(eyes.IsIdle());
  eyes.Update(0.25f);
  ExpectEyeNear(eyes.GetCurrentOffset(), Vec2(0.0025f, 0.0f));
  eyes.LookAt(Vec2(0.75f, 0.5f), kEyeEased);
  EXPECT_FLOAT_EQ(eyes.GetLookCounter().remaining, 0.75f);
  eyes.Update(0.5f);
  ExpectEyeNear(eyes.GetCurrentOffset(), Vec2(0.0075f, 0.0f));
  // Immediate still snaps and idles for the same target.
  eyes.LookAt(Vec2(0.75f, 0.5f), kEyeImmediate);
  ExpectEyeNear(eyes.GetCurrentOffset(), Vec2(0.01f, 0.0f));
  EXPECT_TRUE(eyes.IsIdle());

  // A new look starts from where the pupil is and ends exactly on the target offset.
  eyes.LookAt(Vec2(0.25f, 0.5f), kEyeEased);
  eyes.Update(0.5f);
  ExpectEyeNear(eyes.GetCurrentOffset(), Vec2(0.0f, 0.0f));
  eyes.Update(0.6f);
  ExpectEyeNear(eyes.GetCurrentOffset(), Vec2(-0.01f, 0.0f));
  EXPECT_TRUE(eyes.IsIdle());
}

TEST_F(EyesTest, TheLookDurationNeedsAPositiveValueAndLeavesIdleEyesIdle) {
  VFXEyes eyes;
  SetUpEyes(&eyes);
  eyes.SetLookDuration(0.0f);
  eyes.SetLookDuration(-1.0f);
  EXPECT_FLOAT_EQ(eyes.GetLookCounter().duration, 1.0f);
  eyes.SetLookDuration(2.0f);
  EXPECT_TRUE(eyes.IsIdle());
  EXPECT_FLOAT_EQ(eyes.GetLookCounter().duration, 2.0f);
  eyes.LookAt(Vec2(0.75f, 0.5f), kEyeEased);
  eyes.Update(1.0f);
  ExpectEyeNear(eyes.GetCurrentOffset(), Vec2(0.005f, 0.0f));  // half of the new two seconds
  // During a look the new duration starts over.
  eyes.SetLookDuration(4.0f);
  EXPECT_FLOAT_EQ(eyes.GetLookCounter().remaining, 4.0f);
  eyes.SetLookDuration(0.0f);
  EXPECT_FLOAT_EQ(eyes.GetLookCounter().remaining, 4.0f);
}

TEST_F(EyesTest, MovingTheEyesDuringALookKeepsThePupilOffsets) {
  VFXEyes eyes;
  SetUpEyes(&eyes);
  eyes.LookAt(Vec2(0.75f, 0.5f), kEyeEased);
  eyes.Update(0.5f);
  eyes.SetPosition(Vec2(0.2f, 0.3f));
  EXPECT_EQ(eyes.GetCentre(), Vec2(0.2f, 0.3f));
  ExpectEyeNear(eyes.GetLastTarget(), Vec2(0.45f, 0.3f));
  ExpectEyeNear(eyes.GetCurrentOffset(), Vec2(0.005f, 0.0f));
  eyes.Update(0.6f);
  ExpectEyeNear(eyes.GetCurrentOffset(), Vec2(0.01f, 0.0f));
  // The moved target is the same look: nothing restarts.
  eyes.LookAt(eyes.GetLastTarget(), kEyeEased);
  EXPECT_TRUE(eyes.IsIdle());
}

// --- drawing and hit tests -------------------------------------------------------------------------

TEST_F(EyesTest, EachEyeDrawsBackPupilFrontAndOffsetsReplaceTheBareCentre) {
  VFXEyes eyes;
  SetUpEyes(&eyes);
  eyes.AddEyeOffset(Vec2(-0.2f, 0.0f));
  eyes.AddEyeOffset(Vec2(0.2f, 0.1f));
  eyes.LookAt(Vec2(0.5f, 0.75f), kEyeImmediate);
  eyes.Render(Vec2(0.0f, 0.0f), 1.0f);
  const std::vector<RecordingGraphics::Draw>& draws = graphics_.Draws();
  ASSERT_EQ(draws.size(), 6u);
  const char* order[] = {"eyes/back.png", "eyes/pupil.png", "eyes/front.png"};
  const Vec2 eyesAt[] = {Vec2(0.3f, 0.5f), Vec2(0.7f, 0.6f)};
  for (size_t i = 0; i < draws.size(); ++i) {
    EXPECT_EQ(draws[i].texture, order[i % 3]) << i;
    const Vec2 expected = eyesAt[i / 3] + (i % 3 == 1 ? Vec2(0.0f, 0.02f) : Vec2(0.0f, 0.0f));
    EXPECT_NEAR(EyeQuadCentre(draws[i]).x, expected.x, 2e-3f) << i;
    EXPECT_NEAR(EyeQuadCentre(draws[i]).y, expected.y, 4e-3f) << i;
  }
}

TEST_F(EyesTest, TheDrawScalesAboutTheOriginAndSkipsEmptySprites) {
  VFXEyes eyes;
  SetUpEyes(&eyes, "eyes/missing.png");
  eyes.Render(Vec2(0.3f, 0.4f), 2.0f);
  const std::vector<RecordingGraphics::Draw>& draws = graphics_.Draws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].texture, "eyes/back.png");
  EXPECT_EQ(draws[1].texture, "eyes/front.png");
  // Centred on (0.5 − 0.3, 0.5 − 0.4) × 2, at twice its native size: 200 × 80 pixels.
  float left = 1e9f, right = -1e9f;
  for (const ScreenVertex& v : draws[0].vertices) {
    left = std::min(left, v.x);
    right = std::max(right, v.x);
  }
  EXPECT_NEAR(right - left, 200.0f, 1.0f);
  // Within a pixel (the quad builder's half-pixel shift).
  EXPECT_NEAR(EyeQuadCentre(draws[0]).x, 0.4f, 1e-3f);
  EXPECT_NEAR(EyeQuadCentre(draws[0]).y, 0.2f, 2e-3f);
}

TEST_F(EyesTest, TheHitTestFindsTheBackOfAnyEyeAndNeverAnEmptyOne) {
  VFXEyes eyes;
  SetUpEyes(&eyes);
  EXPECT_TRUE(eyes.HitTest(Vec2(0.54f, 0.5f)));
  EXPECT_FALSE(eyes.HitTest(Vec2(0.56f, 0.5f)));  // the back is 0.1 wide
  EXPECT_FALSE(eyes.HitTest(Vec2(0.5f, 0.55f)));  // and 0.08 high
  eyes.AddEyeOffset(Vec2(-0.2f, 0.0f));
  eyes.AddEyeOffset(Vec2(0.2f, 0.0f));
  EXPECT_FALSE(eyes.HitTest(Vec2(0.5f, 0.5f)));  // no eye at the bare centre
  EXPECT_TRUE(eyes.HitTest(Vec2(0.72f, 0.51f)));
  EXPECT_TRUE(eyes.HitTest(Vec2(0.28f, 0.49f)));

  // A back sprite that does not load: no hit, and looks go nowhere.
  VFXEyes blind;
  blind.Setup("eyes/none.png", "eyes/pupil.png", "eyes/front.png", Vec2(0.5f, 0.5f), VFXEyes::BackMask::kBuild,
              VFXEyes::EyeBlend::kAdditive);
  EXPECT_FALSE(blind.HitTest(Vec2(0.5f, 0.5f)));
  blind.LookAt(Vec2(0.9f, 0.1f), kEyeImmediate);
  ExpectEyeNear(blind.GetCurrentOffset(), Vec2(0.0f, 0.0f));
  blind.Render(Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 2u);  // pupil and front
  EXPECT_TRUE(graphics_.Draws()[1].additive);
}

// --- behaviours ------------------------------------------------------------------------------------

TEST_F(EyesTest, FollowingTheCursorLooksEveryHalfSecondAndNeverInterruptsALook) {
  input::MouseManager::Instance().MouseMove(0, Vec2(0.75f, 0.5f));
  VFXEyes eyes;
  SetUpEyes(&eyes);
  eyes.SetBehavior("follow_cursor");
  ASSERT_NE(eyes.GetBehavior(), nullptr);
  eyes.Update(0.4f);
  EXPECT_TRUE(eyes.IsIdle());  // its half second has not run out
  eyes.Update(0.2f);
  EXPECT_FALSE(eyes.IsIdle());
  EXPECT_EQ(eyes.GetLastTarget(), Vec2(0.75f, 0.5f));

  input::MouseManager::Instance().MouseMove(0, Vec2(0.25f, 0.5f));
  eyes.Update(0.6f);  // its own time is up, but the look runs until 1 s
  EXPECT_EQ(eyes.GetLastTarget(), Vec2(0.75f, 0.5f));
  eyes.Update(0.5f);  // both due: the look ends and the next one starts in the same frame
  EXPECT_EQ(eyes.GetLastTarget(), Vec2(0.25f, 0.5f));
  EXPECT_FALSE(eyes.IsIdle());
  input::MouseManager::Instance().MouseMove(0, Vec2(0.0f, 0.0f));
}

// A behaviour that writes its life into a journal.
class RecordingEyeBehavior : public VFXEyeBehavior {
 public:
  RecordingEyeBehavior(std::string name, std::vector<std::string>* journal) : name_(std::move(name)), journal_(journal) {}
  ~RecordingEyeBehavior() override { journal_->push_back("deleted " + name_); }
  VFXEyes* Init(VFXEyes* eyes) override {
    journal_->push_back("init " + name_ + " [" + GetParams() + "]");
    return VFXEyeBehavior::Init(eyes);
  }
  void BeforeDelete() override { journal_->push_back("before delete " + name_); }
  void Update(float) override { journal_->push_back("update " + name_); }

 private:
  std::string name_;
  std::vector<std::string>* journal_;
};

TEST_F(EyesTest, TheFactoryHandsOverParamsAndForgetsWhatANullCreatorRemoves) {
  std::vector<std::string> journal;
  VFXEyeBehaviorFactory& factory = VFXEyeBehaviorFactory::Instance();
  EXPECT_TRUE(factory.Has("follow_cursor"));
  factory.Register("Wander", [&journal] { return std::make_unique<RecordingEyeBehavior>("wander", &journal); });
  factory.Register("nothing", [] { return std::unique_ptr<VFXEyeBehavior>(); });
  factory.Register("", [&journal] { return std::make_unique<RecordingEyeBehavior>("unnamed", &journal); });
  EXPECT_EQ(factory.Count(), 3u);

  std::unique_ptr<VFXEyeBehavior> made = factory.Create("wANDER[fast, 3]");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetParams(), "fast, 3");
  EXPECT_EQ(made->GetEyes(), nullptr);
  EXPECT_EQ(factory.Create("wander")->GetParams(), "");
  for (const char* text : {"", "nothing", "sleep[1]", "[wander]"}) EXPECT_EQ(factory.Create(text), nullptr) << text;

  factory.Register("wander", nullptr);
  EXPECT_FALSE(factory.Has("wander"));
  EXPECT_EQ(factory.Create("wander"), nullptr);
  factory.Register("wander", [&journal] { return std::make_unique<RecordingEyeBehavior>("again", &journal); });
  // The run reset takes the set back to the engine's own behaviour.
  vfx::ResetVfxState();
  EXPECT_EQ(factory.Count(), 1u);
  EXPECT_TRUE(factory.Has("FOLLOW_CURSOR"));
  EXPECT_EQ(factory.Create("wander"), nullptr);
}

TEST_F(EyesTest, ANewBehaviourReplacesTheOldAfterItsHookAndAnUnknownOneLeavesNone) {
  std::vector<std::string> journal;
  VFXEyeBehaviorFactory& factory = VFXEyeBehaviorFactory::Instance();
  factory.Register("first", [&journal] { return std::make_unique<RecordingEyeBehavior>("first", &journal); });
  factory.Register("second", [&journal] { return std::make_unique<RecordingEyeBehavior>("second", &journal); });
  {
    VFXEyes eyes;
    SetUpEyes(&eyes);
    eyes.SetBehavior("first[a]");
    EXPECT_EQ(eyes.GetBehavior()->GetEyes(), &eyes);
    eyes.Update(0.1f);
    eyes.SetBehavior("second");
    eyes.SetBehavior("unknown");
    EXPECT_EQ(eyes.GetBehavior(), nullptr);
    eyes.Update(0.1f);
    eyes.SetBehavior("second[b]");
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"init first [a]", "update first", "before delete first",
                                               "deleted first", "init second []", "before delete second",
                                               "deleted second", "init second [b]", "before delete second",
                                               "deleted second"}));
}

}  // namespace

// The ink-blot room transition base, its splash and particle emitters, and the item object edge.

#include "hom/transitions/hom_room_transition_inkblot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/hom/transitions/room_transition_fixture.h"
#include "tests/vfx/particle_fixture.h"
#include "vfx/particles/particle_cache.h"

namespace {

using hom::HOMRoomTransitionFactory;

// The game's ink blot as a deriving kind would make it: its zone kinds given and its zones shown
// through the picture "spark.png", its picture's alpha settable; "after picture" and "after
// room" go into the calls.
class GameInkblot : public hom::HOMRoomTransitionInkblot {
 public:
  GameInkblot(const hom::TransitionInfo& record, const std::string& room, HOMGameState* state,
              std::vector<std::string> kinds, std::vector<std::string>* calls)
      : HOMRoomTransitionInkblot(record, room, state), kinds_(std::move(kinds)), calls_(calls) {}

  std::string GetZoneParams(int) override { return "spark.png"; }
  std::string GetZoneKind(int zone) override {
    return kinds_.empty() ? HOMRoomTransitionInkblot::GetZoneKind(zone) : kinds_[static_cast<size_t>(zone)];
  }
  void AfterSnapshotDrawn() override { calls_->push_back("after picture"); }
  void AfterRoomDrawn() override { calls_->push_back("after room"); }
  using HOMRoomTransitionInkblot::SetSnapshotAlpha;

 private:
  std::vector<std::string> kinds_;
  std::vector<std::string>* calls_;
};

// Ink blots in the particle tests' folder (with "effects/fire.p2d" and the texture "spark.png"),
// over the room "hall" of a scene state, with a pool lending one recording cache. The game's
// kind is registered as "inkblot" with the zone kinds of `kinds_` (the base's when empty).
class InkblotTest : public Part2DTest {
 protected:
  void SetUp() override {
    Part2DTest::SetUp();
    dir_.Write("effects/fire.p2d", "Part2D = { { Image = 'spark.png', MaxC = 50, GenRate = 0.01, Lifespan = { 1, 1 }, "
                                   "MaxSpeed = { 0, 0 } } }");
    cache_.Create(2048, 1024, 32);
    auto pool = std::make_unique<FakeImageCachePool>(&calls_);
    pool_ = pool.get();
    pool_->lent = &cache_;
    graphics_.SetImageCachePool(std::move(pool));
    room_.SetName("hall");
    state_.SetRoom(&room_);
    HOMRoomTransitionFactory::Instance().Register(
        "inkblot",
        [this](const hom::TransitionInfo& record, const std::string& room, HOMGameState* state) {
          return std::make_unique<GameInkblot>(record, room, state, kinds_, &calls_);
        },
        HOMRoomTransitionFactory::Replace::kYes);
  }
  void TearDown() override {
    HOMRoomTransitionFactory::Instance().Clear();
    graphics_.SetImageCachePool(nullptr);
    Part2DTest::TearDown();
  }

  // The incoming half after the outgoing one has ended; the calls start afresh before it took
  // the old scene.
  std::unique_ptr<gameflow::GameTransition> Incoming() {
    hom::TransitionInfo record;
    record.CustomTransitionName = "inkblot";
    std::unique_ptr<gameflow::GameTransition> from, to;
    EXPECT_TRUE(HOMRoomTransitionFactory::Instance().Create(record, "hall", "attic", &state_, &from, &to));
    from->Update(0.01f);
    EXPECT_TRUE(from->IsFinished());
    calls_.clear();
    from.reset();
    return to;
  }
  static GameInkblot* Blot(const std::unique_ptr<gameflow::GameTransition>& half) {
    return dynamic_cast<GameInkblot*>(half.get());
  }

  std::vector<std::string> calls_;
  std::vector<std::string> kinds_;
  RecordingImageCache cache_{&calls_};
  FakeImageCachePool* pool_ = nullptr;
  DrawnRoom room_{&calls_};
  SceneState state_{&calls_};
};

TEST_F(InkblotTest, ThreeInkBlotsGrowAtRandomPointsOfTheMiddleOverTheOldScene) {
  std::vector<Vec2> first;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    auto to = Incoming();
    GameInkblot* blot = Blot(to);
    EXPECT_FALSE(blot->AllowsStateUpdate());
    EXPECT_EQ(blot->GetSpeedUp(), -1.0f);
    EXPECT_EQ(pool_->lastAcquire.substr(0, pool_->lastAcquire.rfind(' ')),
              "2048x1024x32 hom_room_transition hom::HOMRoomTransitionSplash::Setup");
    // The splash's target cleared, then the picture taken.
    EXPECT_EQ(calls_, (std::vector<std::string>{"Acquire", "begin", "clear 00000000", "end", "Acquire",
                                                "clear 00000000", "begin", "content", "end"}));
    const auto& zones = blot->GetSplash()->GetPrimitives();
    ASSERT_EQ(zones.size(), 3u);
    for (size_t i = 0; i < zones.size(); ++i) {
      const Vec2 position = zones[i]->GetPosition();
      EXPECT_GE(position.x, 0.2f);
      EXPECT_LE(position.x, 0.8f);
      EXPECT_GE(position.y, 0.2f);
      EXPECT_LE(position.y, 0.8f);
      EXPECT_FLOAT_EQ(zones[i]->GetEndScale(), 1.0f);
      EXPECT_FLOAT_EQ(zones[i]->GetStartScale(), 0.0f);
      EXPECT_TRUE(dynamic_cast<vfx::VFXSplashSprite&>(*zones[i]).GetSprite().HasImage());
      if (run == 0) first.push_back(position);
      if (run == 1) {
        EXPECT_NE(position.x, first[i].x);
      }
    }
  }
}

TEST_F(InkblotTest, AnOpaquePictureKeepsTheSceneFromBeingDrawnUnderIt) {
  auto to = Incoming();
  GameInkblot* blot = Blot(to);
  EXPECT_FALSE(blot->DrawsSceneUnder());
  room_.SetName("attic");
  calls_.clear();
  graphics_.Clear();
  to->Update(0.4f);
  // The blots paint the mask, the room the colours.
  EXPECT_EQ(calls_, (std::vector<std::string>{"begin", "clear 00000000", "room attic 0.00 0.00 1.00", "after room",
                                              "end"}));
  EXPECT_EQ(room_.drawsOutsideCapture, 0);  // a zoom lens of the room stays out of the splash
  EXPECT_FALSE(room_.IsCapturing());
  int blots = 0;
  for (const auto& draw : graphics_.Draws()) blots += draw.texture == "spark.png" && draw.colourWrite == 8 ? 1 : 0;
  EXPECT_EQ(blots, 3);
  EXPECT_NEAR(blot->GetSplash()->GetPrimitives()[0]->GetScale(), 0.5f, 1e-5f);  // half of the 0.8 s
  calls_.clear();
  graphics_.Clear();
  to->Render();
  EXPECT_EQ(calls_.front(), "bind 0");
  EXPECT_EQ(calls_[1], "after picture");
  ASSERT_EQ(graphics_.Draws().size(), 2u);  // the picture and the target over it
  EXPECT_EQ(graphics_.Draws()[0].vertices[0].colour >> 24, 255u);

  blot->SetSnapshotAlpha(0.5f);
  EXPECT_TRUE(blot->DrawsSceneUnder());
  graphics_.Clear();
  to->Render();
  EXPECT_EQ(graphics_.Draws()[0].vertices[0].colour >> 24, 127u);
}

TEST_F(InkblotTest, AZoneKindTheSplashDoesNotKnowIsSkipped) {
  kinds_ = {"inkblot2", "star", "circle"};
  auto to = Incoming();
  EXPECT_EQ(Blot(to)->GetSplash()->GetPrimitives().size(), 2u);
}

TEST_F(InkblotTest, WithoutARenderTargetTheSplashIsNeverDrawn) {
  pool_->lent = nullptr;
  auto to = Incoming();
  EXPECT_FALSE(Blot(to)->GetSplash()->IsReady());
  to->Update(0.1f);
  graphics_.Clear();
  to->Render();
  EXPECT_TRUE(graphics_.Draws().empty());
  EXPECT_FALSE(to->IsFinished());  // the room change still runs its course
}

TEST_F(InkblotTest, ParticlesFollowAGrowingBlotOnlyWithTheirOutlineAndFile) {
  auto to = Incoming();
  hom::HOMRoomTransitionSplash* splash = Blot(to)->GetSplash();
  vfx::VFXSplashPrimitive* zone = splash->GetPrimitives()[0].get();
  splash->AddParticleEffect(zone, "fire", "missing.png");
  splash->AddParticleEffect(zone, "nothere", "spark.png");
  EXPECT_EQ(splash->GetEmitterCount(), 0u);
  splash->AddParticleEffect(zone, "fire", "spark.png");
  ASSERT_EQ(splash->GetEmitterCount(), 1u);
  to->Update(0.2f);
  graphics_.Clear();
  to->Render();
  int sparks = 0;
  for (const auto& draw : graphics_.Draws()) sparks += draw.texture == "spark.png" ? 1 : 0;
  EXPECT_GT(sparks, 0);
  to.reset();  // the emitter's system goes back to the cache
  EXPECT_EQ(part2d::Part2DCache::Instance().GetFreeCount("effects/fire.p2d") > 0, true);
}

}  // namespace

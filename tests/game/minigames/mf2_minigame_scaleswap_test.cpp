// The balance-scale swap: the beam's tilt from the two pans, the snap while shuffling, the turn
// at 45 degrees per second the short way round, the pans hung from the beam's ends with their
// pieces, and the faults of the beam entries and the pans.
#include "game/minigames/mf2_minigame_scaleswap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/math_angle.h"
#include "core/vec.h"
#include "graphics/screen.h"
#include "hom/items/hom_item.h"
#include "tests/minigames/swaps/scale_swap_fixture.h"

namespace swap_test {
namespace {

// The pieces a, b on the first pan the game walks and c, d on the second, with the beam item
// "beam" listed after them.
class MF2ScaleSwapTest : public ScaleKindFixture {
 protected:
  hom::HOMItem* AddBeam(const std::string& name) { return AddItem(name, 560, 420, 160, 20, 5); }
  MF2MinigameScaleSwap& PlayScale(const std::vector<int>& weights,
                                  const std::vector<std::string>& more = {"Item = \"beam\""}) {
    const std::string first = FirstPan();
    const std::string second = first == "left" ? "right" : "left";
    ListScale({first + "|" + std::to_string(weights[0]), first + "|" + std::to_string(weights[1]),
               second + "|" + std::to_string(weights[2]), second + "|" + std::to_string(weights[3])},
              more);
    Play(std::make_unique<MF2MinigameScaleSwap>(&room_));
    return Game();
  }
  MF2MinigameScaleSwap& Game() const { return static_cast<MF2MinigameScaleSwap&>(*kind_); }
  std::string FirstPan() {
    if (firstPan_.empty()) {
      ListScale({"left|1", "left|1", "right|1", "right|1"});
      Play(std::make_unique<MF2MinigameScaleSwap>(&room_));
      firstPan_ = Pans().front();
      Close();
    }
    return firstPan_;
  }
  // The angle in [0, 360).
  static float Wrapped(float angle) {
    math::WrapAngle(angle);
    return angle;
  }

  std::string firstPan_;
};

TEST_F(MF2ScaleSwapTest, TheTargetLeansTowardsTheHeavierSecondPanAndAnEmptyPanKeepsIt) {
  hom::HOMItem* beam = AddBeam("beam");
  struct Case {
    std::vector<int> weights;
    float target;
  };
  const Case cases[] = {
      {{2, 0, 4, 0}, 45.0f},
      {{4, 0, 2, 0}, -45.0f},
      {{3, 0, 2, 1}, 0.0f},
      {{1, 0, 3, 0}, 60.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    MF2MinigameScaleSwap& game = PlayScale(c.weights);
    EXPECT_EQ(game.GetBeam(), beam);
    game.RecomputeGroups();
    EXPECT_NEAR(game.GetTilt().target, c.target, 1e-4f);
  }

  // A pan weighing nothing leaves the tilt where it was.
  MF2MinigameScaleSwap& game = PlayScale({2, 0, 4, 0});
  game.RecomputeGroups();
  game.SwapPair(Piece("a"), Piece("d"));
  EXPECT_EQ(Weighs("b"), 0);
  EXPECT_EQ(Weighs("a"), 6);
  EXPECT_NEAR(game.GetTilt().target, 45.0f, 1e-4f);
  EXPECT_EQ(log_.Count(MSG_WARNING, "A scale swap needs exactly two groups!"), 0);
}

TEST_F(MF2ScaleSwapTest, TheShuffledBalanceShowsAtOnceAndLaterSwapsTurnTheBeamAtItsSpeed) {
  hom::HOMItem* beam = AddBeam("beam");
  MF2MinigameScaleSwap& game = PlayScale({6, 1, 4, 4});
  game.StartGame();
  const math::AngleTracker& tilt = game.GetTilt();
  // The shuffle leaves the scale out of balance, the beam standing at the shuffled tilt.
  auto pan = game.GetGroups().begin();
  const float first = static_cast<float>((*pan).second->current);
  const float second = static_cast<float>((*++pan).second->current);
  const float expected = first < second ? 90.0f * (1.0f - first / second) : 90.0f * (second / first - 1.0f);
  EXPECT_NE(expected, 0.0f);
  EXPECT_NEAR(tilt.target, expected, 1e-3f);
  EXPECT_EQ(tilt.angle, tilt.target);
  EXPECT_NEAR(Wrapped(beam->GetRotation()), Wrapped(expected), 1e-3f);

  // A later change turns the beam 4.5 degrees each tenth of a second.
  MF2MinigameScaleSwap& later = PlayScale({1, 1, 2, 2});
  later.RecomputeGroups();
  EXPECT_NEAR(later.GetTilt().target, 45.0f, 1e-4f);
  later.Tick(0.1f);
  EXPECT_NEAR(beam->GetRotation(), 4.5f, 1e-3f);
  later.Tick(0.1f);
  EXPECT_NEAR(beam->GetRotation(), 9.0f, 1e-3f);
}

TEST_F(MF2ScaleSwapTest, ATargetAcrossZeroIsReachedTheShortWayRound) {
  hom::HOMItem* beam = AddBeam("beam");
  MF2MinigameScaleSwap& game = PlayScale({2, 0, 4, 0});
  game.RecomputeGroups();
  for (int frame = 0; frame < 20; ++frame) game.Tick(0.1f);
  EXPECT_NEAR(beam->GetRotation(), 45.0f, 1e-3f);

  // From 45 to -45 the beam passes through 0, never through 180.
  game.SwapPair(Piece("a"), Piece("c"));
  EXPECT_NEAR(game.GetTilt().target, -45.0f, 1e-4f);
  std::vector<float> angles;
  for (int frame = 0; frame < 30; ++frame) {
    game.Tick(0.1f);
    angles.push_back(Wrapped(beam->GetRotation()));
  }
  EXPECT_NEAR(angles[0], 40.5f, 1e-3f);
  for (float angle : angles) EXPECT_TRUE(angle <= 45.0f || angle >= 315.0f) << angle;
  EXPECT_NEAR(angles.back(), 315.0f, 1e-3f);
}

TEST_F(MF2ScaleSwapTest, ExtraBeamEntriesAndAGroupCountOtherThanTwoAreWarnedOf) {
  hom::HOMItem* beam = AddBeam("beam");
  AddBeam("beam2");
  MF2MinigameScaleSwap& game = PlayScale({2, 0, 4, 0}, {"Item = \"beam\"", "Item = \"beam2\""});
  EXPECT_EQ(game.GetBeam(), beam);
  EXPECT_EQ(log_.Count(MSG_WARNING, "List item 'beam2' has no CustomData, but only one such item may be in a "
                                    "scale swap; ignored!"),
            1);

  // Three pans: the warning at each update, the tilt as it was.
  ListScale({"left|1", "right|2", "middle|3", "left|2"}, {"Item = \"beam\""});
  Play(std::make_unique<MF2MinigameScaleSwap>(&room_));
  const int before = log_.Count(MSG_WARNING, "A scale swap needs exactly two groups!");
  Game().RecomputeGroups();
  Game().RecomputeGroups();
  EXPECT_EQ(log_.Count(MSG_WARNING, "A scale swap needs exactly two groups!"), before + 2);
  EXPECT_EQ(Game().GetTilt().target, 0.0f);

  // Without a beam entry the tilt runs and nothing turns.
  MF2MinigameScaleSwap& bare = PlayScale({2, 0, 4, 0}, {});
  EXPECT_EQ(bare.GetBeam(), nullptr);
  bare.RecomputeGroups();
  bare.Tick(0.1f);
  EXPECT_NEAR(bare.GetTilt().angle, 4.5f, 1e-3f);
  EXPECT_EQ(beam->GetRotation(), 0.0f);
}

// The pans "pan_one" and "pan_two" as room items, a and b lying in the first the game walks, c and
// d in the second, which hangs left of the beam's pivot, where a positive tilt lowers the beam.
// Pixels of an 800 x 600 screen.
class MF2ScalePansTest : public MF2ScaleSwapTest {
 protected:
  MF2ScalePansTest() : saved_(g_screen) { UpdateScreenGlobals(800, 600); }
  ~MF2ScalePansTest() override { g_screen = saved_; }

  MF2MinigameScaleSwap& HangScale() {
    beam_ = AddItem("beam", 300, 200, 200, 20, 5);
    ListScale({"pan_one|1", "pan_one|1", "pan_two|1", "pan_two|1"});
    Play(std::make_unique<MF2MinigameScaleSwap>(&room_));
    const std::string first = Pans().front();
    const std::string second = first == "pan_one" ? "pan_two" : "pan_one";
    // Each pan's ring, its top's middle, a hundred pixels from the pivot (400, 210).
    second_ = AddItem(second, 260, 210, 80, 100, 6);
    first_ = AddItem(first, 460, 210, 80, 100, 6);
    ListScale({first + "|1", first + "|1", second + "|2", second + "|2"}, {"Item = \"beam\""});
    Play(std::make_unique<MF2MinigameScaleSwap>(&room_));
    return Game();
  }
  static Vec2 Pixels(const Vec2& fraction) { return Vec2(fraction.x * 800.0f, fraction.y * 600.0f); }
  static Vec2 Ring(const hom::HOMItem& pan) {
    return Pixels(pan.GetPosition(hom::Placement::kAbsolute) + Vec2(pan.GetSize().x * 0.5f, 0.0f));
  }
  // The point of the level beam that far right of its pivot, turned as the beam is drawn: a
  // positive angle turns it against the clock.
  Vec2 BeamPoint(float x) const {
    const float turn = beam_->GetRotation() * 3.14159265f / 180.0f;
    return Vec2(400.0f + x * std::cos(turn), 210.0f - x * std::sin(turn));
  }
  // How far the item stands from where the room placed it, in pixels.
  static Vec2 Moved(const hom::HOMItem& item) {
    return Pixels(item.GetPosition(hom::Placement::kAbsolute) - item.GetHomePosition());
  }
  void ExpectNear(const Vec2& got, const Vec2& expected, const char* what) const {
    EXPECT_NEAR(got.x, expected.x, 0.5f) << what;
    EXPECT_NEAR(got.y, expected.y, 0.5f) << what;
  }

  hom::HOMItem* beam_ = nullptr;
  hom::HOMItem* first_ = nullptr;
  hom::HOMItem* second_ = nullptr;

 private:
  ScreenGlobals saved_;
};

TEST_F(MF2ScalePansTest, ThePansHangUprightFromTheTurningBeamsEndsAndCarryTheirPieces) {
  MF2MinigameScaleSwap& game = HangScale();
  ASSERT_EQ(game.GetPan(*game.FindGroupOfMember(0)), first_);
  ASSERT_EQ(game.GetPan(*game.FindGroupOfMember(2)), second_);
  game.RecomputeGroups();
  ASSERT_NEAR(game.GetTilt().target, 45.0f, 1e-4f) << "the second pan is the heavier";
  for (const int frames : {3, 20}) {
    SCOPED_TRACE(frames);
    for (int frame = 0; frame < frames; ++frame) game.Tick(0.1f);
    ExpectNear(Ring(*first_), BeamPoint(100.0f), "the first pan hangs from the beam's right end");
    ExpectNear(Ring(*second_), BeamPoint(-100.0f), "the second from its left end");
    EXPECT_EQ(first_->GetRotation(), 0.0f);
    EXPECT_EQ(second_->GetRotation(), 0.0f);
    for (const char* name : {"a", "b"}) ExpectNear(Moved(*Piece(name)->item.Get()), Moved(*first_), name);
    for (const char* name : {"c", "d"}) ExpectNear(Moved(*Piece(name)->item.Get()), Moved(*second_), name);
  }
  EXPECT_GT(Ring(*second_).y, Ring(*first_).y + 100.0f) << "the heavier pan hangs lower";

  // An exchange: each piece stands where the slot it took lies in the pan it came into, and the
  // pans turn level.
  game.SwapPair(Piece("a"), Piece("c"));
  EXPECT_EQ(game.GetTilt().target, 0.0f);
  for (int frame = 0; frame < 20; ++frame) game.Tick(0.1f);
  ExpectNear(Ring(*first_), Vec2(500.0f, 210.0f), "the level beam's right end");
  ExpectNear(Ring(*second_), Vec2(300.0f, 210.0f), "the level beam's left end");
  ExpectNear(Pixels(Piece("a")->item.Get()->GetPosition(hom::Placement::kAbsolute)), Vec2(80.0f, 300.0f), "a in c's slot");
  ExpectNear(Pixels(Piece("c")->item.Get()->GetPosition(hom::Placement::kAbsolute)), Vec2(80.0f, 60.0f), "c in a's slot");
}

TEST_F(MF2ScalePansTest, TheShuffledScaleHangsItsPansAtOnce) {
  MF2MinigameScaleSwap& game = HangScale();
  game.StartGame();
  ASSERT_NE(game.GetTilt().angle, 0.0f);
  ExpectNear(Ring(*first_), BeamPoint(100.0f), "the first pan at the beam's right end from the first frame");
  ExpectNear(Ring(*second_), BeamPoint(-100.0f), "the second at its left end");
}

}  // namespace
}  // namespace swap_test

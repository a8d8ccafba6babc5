// The balance-scale swap: the beam's tilt from the two pans, the snap while shuffling, the turn
// at 45 degrees per second the short way round, and the faults of the beam entries and the pans.
#include "game/minigames/mf2_minigame_scaleswap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/math_angle.h"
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

}  // namespace
}  // namespace swap_test

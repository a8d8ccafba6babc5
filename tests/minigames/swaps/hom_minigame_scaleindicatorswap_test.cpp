// The scale swap with an indicator: the beam's tilt from the two pan sums, its value on an
// "indicator" item and its turn on any other, the easing at the turning speed, the shuffle that
// never leaves the beam nearly level, and the faults of the indicator entry and of the pans.
#include "minigames/swaps/hom_minigame_scaleindicatorswap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "hom/items/kinds/hom_item_widget.h"
#include "tests/minigames/swaps/scale_swap_fixture.h"

namespace swap_test {
namespace {

// The pans "left" (a, b) and "right" (c, d), listed with the beam entry "beam" after them; the
// panel "gauge" holds the progress bar "indicator".
class ScaleIndicatorSwapTest : public ScaleKindFixture {
 protected:
  ScaleIndicatorSwapTest() {
    data_.Write("ui/gauge.ui",
                "Panel = { Name = 'gauge', Pos = { 0, 0 }, Size = { 0.2, 0.1 }, Children = {"
                " { Name = 'indicator', Type = 'Progress', Pos = { 0, 0 }, Size = { 0.2, 0.1 } } } }");
  }
  hom::HOMItemIndicator* AddGauge() {
    auto item = std::make_unique<hom::HOMItemIndicator>(&room_);
    item->Init("beam", "gauge", 560, 420, 160, 60, 5, "");
    hom::HOMItemIndicator* placed = item.get();
    room_.AddItem(std::move(item));
    return placed;
  }
  hom::HOMItem* AddBeam(const std::string& kind, const std::string& name = "beam") {
    auto item = std::make_unique<FakeItem>(&room_, kind);
    item->Init(name, "", 560, 420, 160, 20, 5, "");
    hom::HOMItem* placed = item.get();
    room_.AddItem(std::move(item));
    return placed;
  }
  // The pieces with the weights given, in the order of the pans as the game walks them: the first
  // two on the first pan.
  hom::HOMMinigameScaleIndicatorSwap& PlayBeam(const std::vector<int>& weights, const std::string& parameters = "",
                                               const std::vector<std::string>& more = {"Item = \"beam\""}) {
    const std::string first = FirstPan();
    const std::string second = first == "left" ? "right" : "left";
    ListScale({first + "|" + std::to_string(weights[0]), first + "|" + std::to_string(weights[1]),
               second + "|" + std::to_string(weights[2]), second + "|" + std::to_string(weights[3])},
              more);
    Play(std::make_unique<hom::HOMMinigameScaleIndicatorSwap>(&room_), parameters);
    return Beam();
  }
  hom::HOMMinigameScaleIndicatorSwap& Beam() const {
    return static_cast<hom::HOMMinigameScaleIndicatorSwap&>(*kind_);
  }
  // The pan the game walks first, learnt once from a game over both.
  std::string FirstPan() {
    if (firstPan_.empty()) {
      ListScale({"left|1", "left|1", "right|1", "right|1"});
      Play(std::make_unique<hom::HOMMinigameScaleIndicatorSwap>(&room_));
      firstPan_ = Pans().front();
      Close();
    }
    return firstPan_;
  }
  // Ticks at least once and until the beam has stopped turning (at most ten seconds).
  void Settle() {
    int frames = 0;
    do {
      kind_->Tick(0.1f);
    } while (++frames < 100 && Beam().GetTracker().angle != Beam().GetTracker().target);
  }

  std::string firstPan_;
};

TEST_F(ScaleIndicatorSwapTest, TheBeamTiltsByTheHeavierPansLeadAndAnIndicatorShowsIt) {
  hom::HOMItemIndicator* gauge = AddGauge();
  struct Case {
    std::vector<int> weights;
    const char* parameters;
    float target;
    float angle;
    float value;
  };
  const Case cases[] = {
      {{3, 0, 1, 0}, "", -60.0f, 300.0f, 0.8333f},
      {{1, 0, 3, 0}, "", 60.0f, 60.0f, 0.1667f},
      {{3, 0, 1, 0}, "ReverseIndicator", -60.0f, 300.0f, 0.1667f},
      {{1, 0, 3, 0}, "ReverseIndicator", 60.0f, 60.0f, 0.8333f},
      {{2, 0, 2, 0}, "", 0.0f, 0.0f, 0.5f},
      {{3, 0, 1, 0}, "ScaleAngle[45]", -30.0f, 330.0f, 0.8333f},
      {{3, 0, 1, 0}, "ScaleAngle[-45]", 30.0f, 30.0f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters);
    hom::HOMMinigameScaleIndicatorSwap& game = PlayBeam(c.weights, c.parameters);
    EXPECT_EQ(game.GetIndicator(), gauge);
    EXPECT_TRUE(game.IsIndicatorKind());
    game.RecomputeGroups();
    EXPECT_NEAR(game.GetTracker().target, c.target, 1e-3f);
    Settle();
    EXPECT_NEAR(game.GetTracker().angle, c.angle, 1e-3f);
    EXPECT_NEAR(gauge->GetValue(), c.value, 1e-4f);
    // Without ForceRotate the indicator is not turned.
    EXPECT_EQ(gauge->GetRotation(), 0.0f);
  }

  // With ForceRotate it is turned as well, by the offset too.
  PlayBeam({1, 0, 3, 0}, "ForceRotate,AngleOffset[10]").RecomputeGroups();
  Settle();
  EXPECT_NEAR(gauge->GetRotation(), 70.0f, 1e-3f);
  EXPECT_NEAR(gauge->GetValue(), 0.1667f, 1e-4f);
}

TEST_F(ScaleIndicatorSwapTest, AnyOtherBeamIsTurnedToTheAnglePlusTheOffset) {
  hom::HOMItem* beam = AddBeam("widget");
  hom::HOMMinigameScaleIndicatorSwap& game = PlayBeam({1, 0, 3, 0}, "AngleOffset[15]");
  EXPECT_EQ(game.GetIndicator(), beam);
  EXPECT_FALSE(game.IsIndicatorKind());
  game.RecomputeGroups();
  for (int frame = 0; frame < 10; ++frame) game.Tick(0.1f);
  EXPECT_NEAR(beam->GetRotation(), 45.0f + 15.0f, 1e-3f);
  Settle();
  EXPECT_NEAR(beam->GetRotation(), 75.0f, 1e-3f);
}

TEST_F(ScaleIndicatorSwapTest, TheBeamEasesAtTheTurningSpeedTheShortWayAndTheWinIsTheBalance) {
  AddBeam("sprite");
  struct Case {
    const char* parameters;
    std::vector<int> weights;
    int frames;
    float angle;
  };
  // Frames of 0.1 s: the tracker snaps to a target within two steps.
  const Case cases[] = {
      {"", {1, 0, 3, 0}, 10, 45.0f},
      {"TurnSpeed[0]", {1, 0, 3, 0}, 10, 45.0f},
      {"TurnSpeed[90]", {1, 0, 3, 0}, 5, 45.0f},
      // Down through 0 to 300, not up through 180.
      {"", {3, 0, 1, 0}, 10, 315.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters);
    hom::HOMMinigameScaleIndicatorSwap& game = PlayBeam(c.weights, c.parameters);
    game.RecomputeGroups();
    for (int frame = 0; frame < c.frames; ++frame) game.Tick(0.1f);
    EXPECT_NEAR(game.GetTracker().angle, c.angle, 1e-3f);
  }

  // 5 against 4 leaves the beam within a third of level, yet the scale is not balanced.
  hom::HOMMinigameScaleIndicatorSwap& game = PlayBeam({3, 2, 2, 2});
  game.RecomputeGroups();
  EXPECT_NEAR(game.GetTracker().target, -18.0f, 1e-3f);
  EXPECT_TRUE(game.IsBalanced());
  EXPECT_FALSE(game.AreAllPiecesHome());
  game.SwapPair(Piece("a"), Piece("c"));
  EXPECT_NEAR(game.GetTracker().target, 18.0f, 1e-3f);
  EXPECT_FALSE(game.AreAllPiecesHome());
  PlayBeam({3, 1, 2, 2}).RecomputeGroups();
  EXPECT_TRUE(Beam().AreAllPiecesHome());
}

TEST_F(ScaleIndicatorSwapTest, TheShuffleNeverLeavesTheBeamNearlyLevel) {
  hom::HOMItemIndicator* gauge = AddGauge();
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    CRandSeed(seed);
    // 7 against 8, out of balance but 11.25 degrees off level, or 10 against 5: 45 degrees.
    hom::HOMMinigameScaleIndicatorSwap& game = PlayBeam({6, 1, 4, 4});
    game.StartGame();
    const math::AngleTracker& tracker = game.GetTracker();
    EXPECT_NEAR(std::fabs(tracker.target), 45.0f, 1e-3f);
    // The beam stands there at once.
    EXPECT_EQ(tracker.angle, tracker.target);
    EXPECT_NEAR(gauge->GetValue(), tracker.target < 0.0f ? 0.75f : 0.25f, 1e-4f);
    EXPECT_FALSE(game.AreAllPiecesHome());
  }
}

TEST_F(ScaleIndicatorSwapTest, IndicatorEntryAndPanFaultsAreLoggedAndTheBeamStays) {
  // The first entry's item is missing: the next is tried; a third is one too many.
  hom::HOMItem* beam = AddBeam("widget", "beam2");
  AddBeam("widget", "beam3");
  hom::HOMMinigameScaleIndicatorSwap& game =
      PlayBeam({1, 0, 0, 3}, "", {"Item = \"beam\"", "Item = \"beam2\"", "Item = \"beam3\""});
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning: Could not find itemlist item 'beam' in room!!"), 1);
  EXPECT_EQ(game.GetIndicator(), beam);
  EXPECT_EQ(log_.Count(MSG_BADDATA,
                       "Warning: List item 'beam3' is ignored, only one indicator item can be in the scaleswap!!"),
            1);
  // None of the entries without data is warned of as a piece.
  EXPECT_EQ(log_.Count("does not contain CustomData"), 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "d"}));

  // An empty pan keeps the tilt.
  game.RecomputeGroups();
  game.SwapPair(Piece("a"), Piece("c"));
  EXPECT_EQ(Weighs("b"), 0);
  EXPECT_NEAR(game.GetTracker().target, 60.0f, 1e-3f);

  // Three pans: the message on every recomputation, and the beam stays.
  log_.Clear();
  ListScale({"left|1", "mid|2", "right|3", "right|1"}, {"Item = \"beam2\""});
  Play(std::make_unique<hom::HOMMinigameScaleIndicatorSwap>(&room_));
  Beam().RecomputeGroups();
  Beam().SwapPair(Piece("a"), Piece("b"));
  EXPECT_EQ(log_.Count(MSG_BADDATA, "There should be exactly two groups for scaleswap."), 2);
  EXPECT_EQ(Beam().GetTracker().target, 0.0f);
  kind_->Tick(0.5f);
  EXPECT_EQ(beam->GetRotation(), 0.0f);
}

}  // namespace
}  // namespace swap_test

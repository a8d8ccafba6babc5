// The study's scale as a player tips it in the running program: at each tilt the weights can give
// (the dealt one, then the first pan as heavy as it gets and as light) the beam lies inside the
// stand's frame, each pan hangs upright by its top's middle from the beam's end on its side, the
// heavier pan lower, and the weights lie on their pan's rim.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "core/vec.h"
#include "game/mf2_app.h"
#include "game/minigames/mf2_minigame_scaleswap.h"
#include "hom/items/hom_item.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/game/scales_clockwork_player.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/scales_artwork.h"

namespace {

// The stand's gold border, in pixels, which the beam and the pans stay inside of.
constexpr float kStandBorder = 3.0f;
// How far a pan's ring may lie from the beam's end, and a weight's foot from its pan's rim.
constexpr float kHangSlack = 1.5f;
constexpr float kRimSlack = 4.0f;
// The rim lies this far below a pan's ring, and reaches this far to either side.
constexpr float kPanRimDrop = 150.0f;
constexpr float kPanRimReach = 115.0f;
constexpr float kDegrees = 3.14159265f / 180.0f;

using Pan = MF2MinigameScaleSwap::Group;

Vec2 Pixels(const Vec2& fraction) { return Vec2(fraction.x * sample::kScreenWidth, fraction.y * sample::kScreenHeight); }

// A point of the beam's level picture, from its middle, as the tilted beam shows it: a positive
// angle turns it against the clock on the screen.
Vec2 OnTheBeam(const hom::HOMItem& beam, float x, float y) {
  const Vec2 middle = Pixels(beam.GetPosition(hom::Placement::kAbsolute) + beam.GetSize() * 0.5f);
  const float turn = beam.GetRotation() * kDegrees;
  return Vec2(middle.x + x * std::cos(turn) + y * std::sin(turn), middle.y - x * std::sin(turn) + y * std::cos(turn));
}

bool InsideTheStand(const Vec2& point) {
  const sample::ItemPlace& stand = sample::kScalesStandPlace;
  return point.x >= stand.x + kStandBorder && point.x <= stand.x + stand.width - kStandBorder &&
         point.y >= stand.y + kStandBorder && point.y <= stand.y + stand.height - kStandBorder;
}

// The pan's ring, the middle of its top, in pixels.
Vec2 Ring(const hom::HOMItem& pan) {
  return Pixels(pan.GetPosition(hom::Placement::kAbsolute) + Vec2(pan.GetSize().x * 0.5f, 0.0f));
}

void ExpectTheScaleHangsTogether(MF2MinigameScaleSwap& scales) {
  const hom::HOMItem* beam = scales.GetBeam();
  ASSERT_NE(beam, nullptr);
  const Vec2 extent = Pixels(beam->GetSize()) * 0.5f;
  for (const float x : {-extent.x, extent.x}) {
    for (const float y : {-extent.y, extent.y}) {
      const Vec2 corner = OnTheBeam(*beam, x, y);
      EXPECT_TRUE(InsideTheStand(corner)) << "the beam at " << beam->GetRotation() << " degrees reaches " << corner.x
                                          << ", " << corner.y << ", outside the stand";
    }
  }
  const float arm = extent.x - static_cast<float>(sample::kScalesBeamEnd);
  const Vec2 pivot = OnTheBeam(*beam, 0.0f, 0.0f);
  std::vector<std::pair<const Pan*, Vec2>> rings;
  for (const auto& named : scales.GetGroups()) {
    const Pan& group = *named.second;
    const hom::HOMItem* pan = scales.GetPan(group);
    ASSERT_NE(pan, nullptr) << "the group " << group.name << " is drawn as a pan";
    EXPECT_EQ(pan->GetRotation(), 0.0f) << "a pan hangs upright";
    const Vec2 ring = Ring(*pan);
    const Vec2 end = OnTheBeam(*beam, Pixels(pan->GetHomePosition()).x + Pixels(pan->GetSize()).x * 0.5f < pivot.x ? -arm : arm, 0.0f);
    EXPECT_NEAR(ring.x, end.x, kHangSlack) << group.name << " hangs from its end of the beam";
    EXPECT_NEAR(ring.y, end.y, kHangSlack) << group.name << " hangs from its end of the beam";
    const Vec2 foot = Pixels(pan->GetPosition(hom::Placement::kAbsolute) + pan->GetSize());
    EXPECT_TRUE(InsideTheStand(foot)) << group.name << "'s bottom lies inside the stand";
    for (const int member : group.members) {
      const hom::HOMItem* weight = scales.GetPieces()[static_cast<size_t>(member)]->item.Get();
      ASSERT_NE(weight, nullptr);
      const Vec2 bottom = Pixels(weight->GetPosition(hom::Placement::kAbsolute) +
                                 Vec2(weight->GetSize().x * 0.5f, weight->GetSize().y));
      EXPECT_NEAR(bottom.y, ring.y + kPanRimDrop, kRimSlack) << weight->GetName() << " stands on its pan's rim";
      EXPECT_LT(std::fabs(bottom.x - ring.x), kPanRimReach) << weight->GetName() << " stands within its pan";
    }
    rings.push_back({&group, ring});
  }
  ASSERT_EQ(rings.size(), 2u);
  const int first = rings[0].first->current, second = rings[1].first->current;
  if (first == second) {
    EXPECT_NEAR(rings[0].second.y, rings[1].second.y, kHangSlack) << "a level scale's pans hang level";
  } else {
    EXPECT_EQ(rings[0].second.y > rings[1].second.y, first > second) << "the heavier pan hangs lower";
  }
}

// The exchange of a weight of the first pan with one of the second that moves the most weight
// into the first pan (towards: +1) or out of it (-1) and leaves the scale out of balance, which
// would end the game; {-1, -1} when none does.
std::pair<int, int> TippingExchange(MF2MinigameScaleSwap& scales, int towards) {
  std::vector<const Pan*> pans;
  for (const auto& named : scales.GetGroups()) pans.push_back(named.second);
  const std::vector<int32_t>& weights = scales.GetWeights();
  std::pair<int, int> best{-1, -1};
  int most = 0;
  for (const int a : pans[0]->members) {
    for (const int b : pans[1]->members) {
      const int gained = weights[static_cast<size_t>(b)] - weights[static_cast<size_t>(a)];
      const bool balances = pans[0]->current + gained == pans[1]->current - gained;
      if (!balances && towards * gained > most) best = {a, b}, most = towards * gained;
    }
  }
  return best;
}

// Exchanges until the first pan is as heavy (or as light) as the weights let it be, the scale
// checked after each once the beam has come to rest.
void TipTheScale(GameApp& app, int towards) {
  for (auto exchange = TippingExchange(*Scales(), towards); exchange.first >= 0;
       exchange = TippingExchange(*Scales(), towards)) {
    ASSERT_NO_FATAL_FAILURE(ClickSwapPiece(app, kScalesGame, exchange.first));
    ASSERT_NO_FATAL_FAILURE(ClickSwapPiece(app, kScalesGame, exchange.second));
    ASSERT_NE(Scales(), nullptr) << "the tipped scale stays open";
    ASSERT_NO_FATAL_FAILURE(ExpectTheBeamLeansToTheHeavierPan(app));
    ASSERT_NO_FATAL_FAILURE(ExpectTheScaleHangsTogether(*Scales()));
  }
}

class MF2ScalesHangingTest : public SampleGameFixture {};

TEST_F(MF2ScalesHangingTest, AtEveryTiltTheBeamStaysInsideTheStandAndThePansHangFromItsEnds) {
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  ASSERT_NO_FATAL_FAILURE(OpenTheScales(*app));
  ASSERT_NO_FATAL_FAILURE(ExpectTheBeamLeansToTheHeavierPan(*app));
  ASSERT_NO_FATAL_FAILURE(ExpectTheScaleHangsTogether(*Scales())) << "as dealt";
  ASSERT_NO_FATAL_FAILURE(TipTheScale(*app, 1));
  ASSERT_NO_FATAL_FAILURE(TipTheScale(*app, -1));
  ASSERT_NO_FATAL_FAILURE(ClosePuzzle(*app, kScalesGame));
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
}

}  // namespace

// The multi-swap: the pieces of one exchange travel together on circular arcs, each to its own
// target, in a time by distance ("multiswap") or a constant one ("multiswap_c"), the animation
// busy meanwhile; each arrival is told once; the speed read from the parameter text; the debug
// boxes.
#include "game/minigames/mf2_itemanim_multiswap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "hom/items/hom_item.h"
#include "tests/minigames/itemanim/item_anim_room.h"

namespace {

using hom::HOMItem;
using hom::Placement;
using Duration = MF2MultiSwapAnim::Duration;
using Names = std::vector<std::string>;

void NoteArrival(HOMItem* item, void* listener, void*) { static_cast<Names*>(listener)->push_back(item->GetName()); }

// Arcs are round on the screen, not in normalised units: distances are measured in pixels.
float PixelDistance(const Vec2& a, const Vec2& b) {
  return std::hypot((a.x - b.x) * static_cast<float>(g_screen.width), (a.y - b.y) * static_cast<float>(g_screen.height));
}

// The cup and the vase traded between two places on a wide screen; arrivals heard.
class MF2MultiSwapAnimTest : public ItemAnimRoomTest {
 protected:
  const Vec2 kLeft{0.2f, 0.4f};
  const Vec2 kRight{0.6f, 0.5f};

  MF2MultiSwapAnimTest() : savedWidth_(g_screen.width), savedHeight_(g_screen.height) {
    UpdateScreenGlobals(1366, 768);
    cup()->SetPosition(kLeft, Placement::kAbsolute);
    vase()->SetPosition(kRight, Placement::kAbsolute);
  }
  ~MF2MultiSwapAnimTest() override {
    dd::DDMan::Instance().Clear();
    UpdateScreenGlobals(savedWidth_, savedHeight_);
  }

  // A swap animation of the kind with the parameter text, moves animated, arrivals noted.
  std::unique_ptr<MF2MultiSwapAnim> Make(Duration duration, const std::string& parameters) {
    auto anim = std::make_unique<MF2MultiSwapAnim>(&minigame_, duration);
    anim->SetParameterText(parameters);
    anim->Setup();
    anim->SetAnimateMoves(1);
    anim->GetItemEvent(MF2MultiSwapAnim::kArrivalEvent)->SetListener(&arrivals_, &NoteArrival, nullptr);
    return anim;
  }
  // The exchange as a swap game asks it: the cup (on the left) to the right, the vase back.
  static void Exchange(MF2MultiSwapAnim& anim, HOMItem* cup, HOMItem* vase, const Vec2& left, const Vec2& right) {
    ASSERT_TRUE(anim.MoveItemPair(cup, vase, 1, 0, right, left, 0, 0));
  }
  // The seconds until the first arrival, in steps of 1/64 s.
  float TimeToArrival(MF2MultiSwapAnim& anim) {
    constexpr float kStep = 1.0f / 64.0f;
    float time = 0.0f;
    for (int step = 0; step < 64 * 60 && arrivals_.empty(); ++step) {
      anim.Update(kStep);
      time += kStep;
    }
    return time;
  }

  HOMItem* cup() const { return items_[0]; }
  HOMItem* jug() const { return items_[1]; }
  HOMItem* vase() const { return items_[3]; }
  Vec2 At(const HOMItem* item) const { return item->GetPosition(Placement::kAbsolute); }
  // The arc centre of the item's move.
  Vec2 CentreOf(const MF2MultiSwapAnim& anim, const HOMItem* item) const {
    for (const auto& group : anim.GetGroups()) {
      for (const auto& move : group->moves) {
        if (move->item.Get() == item) return move->centre;
      }
    }
    ADD_FAILURE() << "no move of " << item->GetName();
    return Vec2(0.0f, 0.0f);
  }

  Names arrivals_;
  uint32_t savedWidth_;
  uint32_t savedHeight_;
};

TEST_F(MF2MultiSwapAnimTest, AnExchangeTakesItsTimeByDistanceOrTheConstantSpeed) {
  const float distance = (kRight - kLeft).Length();
  const struct {
    const char* kind;
    Duration duration;
    const char* speed;
    float seconds;
  } cases[] = {{"multiswap", Duration::kByDistance, "0.5", distance * 0.5f * 5.0f},
               {"multiswap, default speed", Duration::kByDistance, "", distance * 5.0f},
               {"multiswap_c", Duration::kConstant, "0.75", 0.75f},
               {"multiswap_c, default speed", Duration::kConstant, "", 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    arrivals_.clear();
    cup()->SetPosition(kLeft, Placement::kAbsolute);
    vase()->SetPosition(kRight, Placement::kAbsolute);
    std::unique_ptr<MF2MultiSwapAnim> anim = Make(c.duration, c.speed);
    Exchange(*anim, cup(), vase(), kLeft, kRight);
    EXPECT_NEAR(TimeToArrival(*anim), c.seconds, 1.0f / 64.0f + 1e-4f);
    // Both in one update, each told once, the later move first.
    EXPECT_EQ(arrivals_, (Names{"vase", "cup"}));
    EXPECT_NEAR(At(cup()).x, kRight.x, 1e-6f);
    EXPECT_NEAR(At(cup()).y, kRight.y, 1e-6f);
    EXPECT_NEAR(At(vase()).x, kLeft.x, 1e-6f);
    EXPECT_NEAR(At(vase()).y, kLeft.y, 1e-6f);
    anim->Update(1.0f);
    anim->Update(1.0f);
    EXPECT_EQ(arrivals_.size(), 2u);
    EXPECT_TRUE(anim->GetGroups().empty()) << "the emptied group goes";
  }
}

// Each piece keeps the distance of its ends from its own arc centre all the way, and leaves the
// straight line between them.
TEST_F(MF2MultiSwapAnimTest, EachPieceTravelsOnACircularArcAboutItsOwnCentre) {
  std::unique_ptr<MF2MultiSwapAnim> anim = Make(Duration::kConstant, "1");
  Exchange(*anim, cup(), vase(), kLeft, kRight);
  const Vec2 cupCentre = CentreOf(*anim, cup());
  const Vec2 vaseCentre = CentreOf(*anim, vase());
  EXPECT_GT(PixelDistance(cupCentre, vaseCentre), 1.0f) << "two arcs, not one";
  for (const auto& piece : {std::make_pair(cup(), cupCentre), std::make_pair(vase(), vaseCentre)}) {
    const float radius = PixelDistance(kLeft, piece.second);
    EXPECT_NEAR(PixelDistance(kRight, piece.second), radius, 0.01f * radius) << "both ends on the circle";
  }
  const Vec2 line = kRight - kLeft;
  for (int sample = 0; sample < 3; ++sample) {
    anim->Update(0.25f);
    SCOPED_TRACE(sample);
    for (const auto& piece : {std::make_pair(cup(), cupCentre), std::make_pair(vase(), vaseCentre)}) {
      const float radius = PixelDistance(kLeft, piece.second);
      EXPECT_NEAR(PixelDistance(At(piece.first), piece.second), radius, 0.01f * radius) << piece.first->GetName();
      // Off the straight path: the cross product with the path's direction is not zero.
      const Vec2 off = At(piece.first) - kLeft;
      EXPECT_GT(std::fabs(off.x * line.y - off.y * line.x), 1e-3f) << piece.first->GetName();
    }
  }
  // Three quarters of the way round, each is nearer its target than its start.
  EXPECT_LT(PixelDistance(At(cup()), kRight), PixelDistance(At(cup()), kLeft));
  EXPECT_LT(PixelDistance(At(vase()), kLeft), PixelDistance(At(vase()), kRight));
  EXPECT_TRUE(anim->IsItemBusy(cup(), 0));
  EXPECT_FALSE(anim->IsItemBusy(jug(), 0));
  anim->Update(0.5f);
  EXPECT_FALSE(anim->IsItemBusy(cup(), 0));
}

TEST_F(MF2MultiSwapAnimTest, OneExchangeSendsEachPieceToItsOwnTargetAndIsBusyUntilBothArrive) {
  std::unique_ptr<MF2MultiSwapAnim> anim = Make(Duration::kConstant, "1");
  EXPECT_FALSE(anim->IsBusy());
  ASSERT_TRUE(anim->MoveItemPair(cup(), vase(), 0, 0, kRight, kLeft, 0, 0));
  ASSERT_EQ(anim->GetGroups().size(), 1u);
  EXPECT_EQ(anim->GetGroups()[0]->moves.size(), 2u);
  for (HOMItem* piece : {cup(), vase()}) EXPECT_TRUE(anim->IsItemBusy(piece, 0)) << piece->GetName();
  anim->Update(0.5f);
  EXPECT_TRUE(anim->IsBusy());
  EXPECT_GT(PixelDistance(At(cup()), kLeft), 1.0f);
  EXPECT_GT(PixelDistance(At(vase()), kRight), 1.0f);
  anim->Update(0.6f);
  EXPECT_EQ(arrivals_, (Names{"vase", "cup"}));
  EXPECT_NEAR(PixelDistance(At(cup()), kRight), 0.0f, 0.01f);
  EXPECT_NEAR(PixelDistance(At(vase()), kLeft), 0.0f, 0.01f);
  EXPECT_FALSE(anim->IsBusy());
  EXPECT_FALSE(anim->IsItemBusy(cup(), 0));
  anim->Update(0.0f);
  EXPECT_TRUE(anim->GetGroups().empty()) << "the emptied group goes at the next update";
  // An exchange of another pair starts a group of its own.
  ASSERT_TRUE(anim->MoveItemPair(vase(), cup(), 0, 0, kRight, kLeft, 0, 0));
  ASSERT_TRUE(anim->MoveItemPair(jug(), items_[2], 0, 0, kLeft, kRight, 0, 0));
  EXPECT_EQ(anim->GetGroups().size(), 2u);
}

// A piece traded again on its way joins the new exchange from where it stands.
TEST_F(MF2MultiSwapAnimTest, APieceTradedAgainOnItsWayTurnsToItsNewTarget) {
  std::unique_ptr<MF2MultiSwapAnim> anim = Make(Duration::kConstant, "1");
  jug()->SetPosition(Vec2(0.4f, 0.8f), Placement::kAbsolute);
  Exchange(*anim, cup(), vase(), kLeft, kRight);
  anim->Update(0.5f);
  const Vec2 halfway = At(cup());
  ASSERT_TRUE(anim->MoveItemPair(cup(), jug(), 0, 0, Vec2(0.4f, 0.8f), halfway, 0, 0));
  ASSERT_EQ(anim->GetGroups().size(), 1u) << "the cup's group";
  EXPECT_EQ(anim->GetGroups()[0]->moves.size(), 3u) << "one move for each piece";
  anim->Update(0.6f);
  EXPECT_NEAR(PixelDistance(At(cup()), Vec2(0.4f, 0.8f)), 0.0f, 0.01f);
  EXPECT_NEAR(PixelDistance(At(jug()), halfway), 0.0f, 0.01f);
  EXPECT_NEAR(PixelDistance(At(vase()), kLeft), 0.0f, 0.01f);
  EXPECT_EQ(arrivals_.size(), 3u);
}

TEST_F(MF2MultiSwapAnimTest, MovesAreRefusedForAMissingPieceOrWhileMovesAreNotAnimated) {
  std::unique_ptr<MF2MultiSwapAnim> anim = Make(Duration::kByDistance, "");
  EXPECT_FALSE(anim->MoveItemPair(nullptr, vase(), 0, 0, kLeft, kRight, 0, 0));
  EXPECT_FALSE(anim->MoveItemPair(cup(), nullptr, 0, 0, kLeft, kRight, 0, 0));
  anim->SetAnimateMoves(0);
  EXPECT_FALSE(anim->MoveItemPair(cup(), vase(), 0, 0, kLeft, kRight, 0, 0));
  EXPECT_TRUE(anim->GetGroups().empty());
  EXPECT_EQ(anim->GetItemEvent(0), nullptr);
  EXPECT_EQ(anim->GetItemEvent(1), nullptr);
}

// The speed is the parameter text as a number; empty, not a number, not finite (a move that
// never ends) or not above 0.00001 is 1.
TEST_F(MF2MultiSwapAnimTest, TheSpeedIsTheParameterTextAsANumber) {
  const struct {
    const char* text;
    float speed;
  } cases[] = {{"", 1.0f},         {"2.5", 2.5f}, {"0", 1.0f},   {"-3", 1.0f}, {"0.000001", 1.0f},
               {"fast", 1.0f},     {"nan", 1.0f}, {"inf", 1.0f}, {"1e999", 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FLOAT_EQ(Make(Duration::kConstant, c.text)->GetSpeed(), c.speed);
  }
}

TEST_F(MF2MultiSwapAnimTest, APieceDeletedOnItsWayIsDroppedAndItsPartnerStillArrives) {
  std::unique_ptr<MF2MultiSwapAnim> anim = Make(Duration::kConstant, "1");
  Exchange(*anim, cup(), vase(), kLeft, kRight);
  anim->Update(0.5f);
  anim->CancelItem(cup(), false);
  ASSERT_TRUE(room_.RemoveItem(cup()));
  anim->RenderDebug(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(dd::DDMan::Instance().GetBoxes().size(), 1u) << "the live piece's box";
  anim->Update(1.0f);
  EXPECT_EQ(arrivals_, Names{"vase"});
  EXPECT_NEAR(At(vase()).x, kLeft.x, 1e-6f);
}

TEST_F(MF2MultiSwapAnimTest, TheDebugBoxesAreRedAndSitAboutEachArcCentreShiftedByHalfThePiece) {
  std::unique_ptr<MF2MultiSwapAnim> anim = Make(Duration::kConstant, "1");
  Exchange(*anim, cup(), vase(), kLeft, kRight);
  anim->RenderDebug(Vec2(0.0f, 0.0f), 1.0f);
  const std::vector<dd::Box2D>& boxes = dd::DDMan::Instance().GetBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  const Vec2 expected[] = {CentreOf(*anim, cup()) + cup()->GetSize() * 0.5f,
                           CentreOf(*anim, vase()) + vase()->GetSize() * 0.5f};
  for (size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(i);
    const Vec2 middle = (boxes[i].a + boxes[i].b) * 0.5f;
    EXPECT_NEAR(middle.x, expected[i].x, 1e-5f);
    EXPECT_NEAR(middle.y, expected[i].y, 1e-5f);
    EXPECT_NEAR(std::fabs(boxes[i].b.x - boxes[i].a.x), 0.02f, 1e-5f);
    EXPECT_EQ(boxes[i].colour & 0x00FFFFFFu, 0x00FF0000u);
    EXPECT_FALSE(boxes[i].filled);
  }
}

}  // namespace

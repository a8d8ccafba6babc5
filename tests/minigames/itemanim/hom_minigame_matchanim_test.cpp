// The match item animation: straight flights with one whole turn, partners meeting half way, the
// second leg to a waypoint, the game's effects around a flight, and pieces that are gone.
#include "minigames/itemanim/hom_minigame_matchanim.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/string_utils.h"
#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_factory.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "tests/minigames/itemanim/item_anim_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/room_layout_file.h"

namespace {

using hom::HOMItem;
using hom::HOMMinigameMatchAnim;
using hom::Placement;
using MatchEffectLines = std::vector<std::string>;
using MatchMoverRecord = HOMMinigameMatchAnim::MatchMover;

// An endless effect, so that only the animation ends it, that writes "<record> <owner piece>"
// as it starts and notes where its owner stood then.
class MatchProbeEffect : public hom::HOMEffect {
 public:
  // Both pointers are borrowed from the fixture, so an effect must not outlive it. The fixture's
  // destructor resets the manager and the factory while the two vectors still exist.
  MatchProbeEffect(const hom::EffectInfo* record, MatchEffectLines* played, std::vector<Vec2>* ownersAt)
      : HOMEffect(record), played_(played), ownersAt_(ownersAt) {}
  // The owner's position is taken before the base class starts, so it is the place where the
  // animation made the effect. An effect without an owner is noted as "none" at a default Vec2.
  void Start() override {
    HOMItem* owner = GetOwnerItem();
    played_->push_back(GetRecord()->Name + " " + (owner ? owner->GetName() : "none"));
    ownersAt_->push_back(owner ? owner->GetPosition(Placement::kAbsolute) : Vec2());
    HOMEffect::Start();
  }
  bool IsEndless() const override { return true; }

 private:
  MatchEffectLines* played_;
  std::vector<Vec2>* ownersAt_;
};

// The tolerance allows for rounding in mid-flight positions. Arrivals are compared with EXPECT_EQ
// instead, because a finished flight must land on its target exactly.
void ExpectMatchPieceAt(const HOMItem* item, const Vec2& expected) {
  const Vec2 at = item->GetPosition(Placement::kAbsolute);
  EXPECT_NEAR(at.x, expected.x, 1e-4f) << item->GetName();
  EXPECT_NEAR(at.y, expected.y, 1e-4f) << item->GetName();
}

// The puzzle's layout "pair": waypoint 0 at (0.5, 0.5) and waypoint 1 at (0.8, 0.6) turned by 90
// degrees; the game's effects "puzzle_onbegin", "puzzle_onfollow" and "puzzle_onmatch".
class HOMMinigameMatchAnimTest : public ItemAnimRoomTest {
 protected:
  // The kind, the effect table, the probe type and the layout all have to be in place before Make,
  // since the tests use the animation as soon as it exists.
  HOMMinigameMatchAnimTest() {
    hom::RegisterMatchItemAnim(hom::HOMMinigameItemAnimFactory::Instance());
    effects_ = folder_.Read<hom::EffectData>(
        "{ { Name = 'puzzle_onbegin', Type = 'match_probe' }, { Name = 'puzzle_onfollow', Type = 'match_probe' },"
        "  { Name = 'puzzle_onmatch', Type = 'match_probe' } }");
    // The manager is handed a raw pointer here. The table stays owned by effects_, which the
    // destructor body outlives by resetting the manager first.
    hom::HOMEffectManager::Instance().UseEffectTable(effects_.get());
    hom::HOMEffectFactory::Instance().Register(
        "match_probe",
        [this](const hom::EffectInfo* record) { return std::make_unique<MatchProbeEffect>(record, &played_, &ownersAt_); },
        hom::HOMEffectFactory::Present::kReplace);
    RoomLayoutFile file;
    file.layout.CreateWaypoint(Vec2(0.5f, 0.5f), 0, 0.0f, -1, -1);
    file.layout.CreateWaypoint(Vec2(0.8f, 0.6f), 0, 90.0f, -1, -1);
    // The layout goes through a real file because the mini-game loads it by name. EXPECT is used
    // for the save because GoogleTest's fatal assertions return from the function, which a
    // constructor does not allow.
    std::filesystem::create_directories("layouts");
    EXPECT_TRUE(file.layout.Save("layouts/pair.lua"));
    minigame_.LoadLayout("pair");
    anim_ = Make("match_move");
  }
  // The registered creator captures this fixture and the effects write into its vectors. Both
  // singletons must therefore let go in the destructor body, before the members are destroyed.
  ~HOMMinigameMatchAnimTest() override {
    hom::HOMEffectManager::Instance().Reset();
    hom::HOMEffectFactory::Instance().Reset();
  }

  // The cast is to a reference, so an animation of another kind throws std::bad_cast here instead
  // of giving a null pointer to the tests.
  HOMMinigameMatchAnim& match() const { return dynamic_cast<HOMMinigameMatchAnim&>(*anim_); }
  hom::HOMLayoutWaypoint* Waypoint(int index) const { return minigame_.GetLayout()->GetWaypoints().at(index); }
  // Movers are searched in list order, and nth counts just this piece's movers, because the
  // decrement is reached after the item has matched. With nth = 1 the first match lowers it to 0
  // and the second match is returned. The pointer is good until the animation drops that mover.
  const MatchMoverRecord* MoverOf(const HOMItem* item, size_t nth = 0) const {
    for (const auto& mover : match().GetMovers()) {
      if (mover->item.Get() == item && nth-- == 0) return mover.get();
    }
    return nullptr;
  }
  static Vec2 At(const HOMItem* item) { return item->GetPosition(Placement::kAbsolute); }
  void Place(HOMItem* item, const Vec2& at) { item->SetPosition(at, Placement::kAbsolute); }
  // The limit of 400 updates of 0.01 gives a flight four seconds at most, so one that does not end
  // fails the checks that follow instead of hanging the run.
  void RunUntilIdle() {
    for (int update = 0; update < 400 && match().IsBusy(); ++update) match().Update(0.01f);
  }

  HOMItem* cup() const { return items_[0]; }
  HOMItem* jug() const { return items_[1]; }

  DataFolder folder_;
  std::unique_ptr<hom::EffectData> effects_;
  MatchEffectLines played_;
  std::vector<Vec2> ownersAt_;
  std::unique_ptr<hom::HOMMinigameItemAnim> anim_;
};

// The way from (0.1, 0.2) to (0.5, 0.5) is 0.4 across and 0.3 down, which makes a length of 0.5.
TEST_F(HOMMinigameMatchAnimTest, AFlightTakesTwoSecondsAUnitAndMakesOneWholeTurn) {
  HOMMinigameMatchAnim& anim = match();
  Place(cup(), Vec2(0.1f, 0.2f));
  cup()->SetRotation(30.0f, hom::RotationTarget::kItem);
  EXPECT_FALSE(anim.MoveItem(nullptr, Vec2(0.5f, 0.5f), nullptr, nullptr));
  EXPECT_TRUE(anim.GetMovers().empty());
  EXPECT_FALSE(anim.IsBusy());
  ASSERT_TRUE(anim.MoveItem(cup(), Vec2(0.5f, 0.5f), nullptr, nullptr));
  EXPECT_TRUE(anim.IsBusy());
  // 0.5 units: one second.
  EXPECT_NEAR(MoverOf(cup())->flight.duration, 1.0f, 1e-5f);
  // A quarter of the one second has passed, so the piece is a quarter along each axis: 0.1 + 0.4 *
  // 0.25 = 0.2 and 0.2 + 0.3 * 0.25 = 0.275.
  anim.Update(0.25f);
  ExpectMatchPieceAt(cup(), Vec2(0.2f, 0.275f));
  // It unwinds its own 30 degrees while making a quarter of its turn.
  EXPECT_NEAR(cup()->GetRotation(), 30.0f - 7.5f + 90.0f, 1e-3f);
  // The two steps fall on either side of the end: 0.25 + 0.74 = 0.99 is still in flight, and 0.02
  // more makes 1.01.
  anim.Update(0.74f);
  EXPECT_TRUE(anim.IsBusy());
  anim.Update(0.02f);
  EXPECT_FALSE(anim.IsBusy());
  EXPECT_TRUE(anim.GetMovers().empty());
  // The last frame in flight stopped short; the end puts the piece exactly on its target, unturned.
  EXPECT_EQ(At(cup()), Vec2(0.5f, 0.5f));
  EXPECT_EQ(cup()->GetRotation(), 0.0f);
  EXPECT_FALSE(anim.SetItemImage(cup(), "cup2.png", 0, 0));
  EXPECT_FALSE(anim.IsItemBusy(cup(), false));
  EXPECT_TRUE(played_.empty());  // the match-effect option is off
}

// The end is fixed when the move is asked for. The piece is then put elsewhere, so finding it back
// at that point shows that the update placed it, even though the flight has no length to travel.
TEST_F(HOMMinigameMatchAnimTest, AFlightOfNoLengthEndsAtTheFirstUpdateOnItsEnd) {
  HOMMinigameMatchAnim& anim = match();
  const Vec2 at = At(cup());
  ASSERT_TRUE(anim.MoveItem(cup(), at, nullptr, nullptr));
  Place(cup(), Vec2(0.6f, 0.7f));
  anim.Update(0.01f);
  EXPECT_TRUE(anim.GetMovers().empty());
  EXPECT_EQ(At(cup()), at);
}

// Both flights are 0.5 long and take one second. At half time the first would put the piece at
// (0.25, 0) and the second at (0, 0.25); the later mover writes last, so its place is the one
// seen.
TEST_F(HOMMinigameMatchAnimTest, TwoMovesOfAPieceMakeTwoMoversAndTheLaterWins) {
  HOMMinigameMatchAnim& anim = match();
  Place(cup(), Vec2(0.0f, 0.0f));
  ASSERT_TRUE(anim.MoveItem(cup(), Vec2(0.5f, 0.0f), nullptr, nullptr));
  ASSERT_TRUE(anim.MoveItem(cup(), Vec2(0.0f, 0.5f), nullptr, nullptr));
  ASSERT_EQ(anim.GetMovers().size(), 2u);
  anim.Update(0.5f);
  ExpectMatchPieceAt(cup(), Vec2(0.0f, 0.25f));
  // Hiding drops the first; the second flies on.
  EXPECT_TRUE(anim.HideItem(cup(), 0, 0));
  ASSERT_EQ(anim.GetMovers().size(), 1u);
  EXPECT_EQ(anim.GetMovers().front()->end, Vec2(0.0f, 0.5f));
  // A null piece and a piece without a mover both answer false, and the remaining mover is left as
  // it was.
  EXPECT_FALSE(anim.HideItem(nullptr, 0, 0));
  EXPECT_FALSE(anim.HideItem(jug(), 0, 0));
  anim.CancelItem(cup(), false);
  EXPECT_TRUE(anim.GetMovers().empty());
}

// The waypoint's aligned position takes the place of the (0.9, 0.9) passed in. Unlike a flight
// without a waypoint, the finished mover stays in the list as inactive, so busy has to depend on
// active movers and not on an empty list.
TEST_F(HOMMinigameMatchAnimTest, ToAWaypointThePieceTurnsToItsRotAndTheMoverStays) {
  HOMMinigameMatchAnim& anim = match();
  Place(cup(), Vec2(0.0f, 0.0f));
  ASSERT_TRUE(anim.MoveItem(cup(), Vec2(0.9f, 0.9f), nullptr, Waypoint(1)));
  const Vec2 end = Waypoint(1)->GetAlignedPos(cup()->GetSize());
  EXPECT_EQ(MoverOf(cup())->end, end);
  anim.Update(MoverOf(cup())->flight.duration * 0.5f);
  // Half of the way from 0 to the waypoint's 90 degrees is 45, and half of the whole turn adds
  // 180.
  EXPECT_NEAR(cup()->GetRotation(), 45.0f + 180.0f, 1e-3f);
  RunUntilIdle();
  ASSERT_NE(MoverOf(cup()), nullptr);
  EXPECT_FALSE(MoverOf(cup())->active);
  EXPECT_FALSE(anim.IsBusy());
  EXPECT_EQ(At(cup()), end);
  EXPECT_EQ(cup()->GetRotation(), 90.0f);
}

TEST_F(HOMMinigameMatchAnimTest, PartnersMeetHalfWayAndThePieceGoesOnToTheWaypoint) {
  for (int effectsOn = 0; effectsOn <= 1; ++effectsOn) {
    SCOPED_TRACE(effectsOn);
    // Each pass gets a new animation, because the previous one still lists the inactive mover of
    // its second leg. The reference is taken after the replacement, as the old object is gone by
    // then.
    anim_ = Make("match_move");
    HOMMinigameMatchAnim& anim = match();
    anim.SetMatchEffects(static_cast<uint8_t>(effectsOn));
    played_.clear();
    ownersAt_.clear();
    Place(cup(), Vec2(0.1f, 0.1f));
    Place(jug(), Vec2(0.5f, 0.1f));
    cup()->SetRotation(0.0f, hom::RotationTarget::kItem);
    jug()->SetRotation(20.0f, hom::RotationTarget::kItem);
    // The partner starts out hidden to show that the move itself makes it visible.
    jug()->SetVisible(false);
    ASSERT_TRUE(anim.MoveItem(cup(), Vec2(0.9f, 0.9f), jug(), Waypoint(1)));
    EXPECT_TRUE(jug()->IsVisible());
    // One mover takes each piece to the midpoint, and a third waits with the piece's leg to the
    // waypoint. That one is linked through next and stays inactive until the first leg arrives.
    ASSERT_EQ(anim.GetMovers().size(), 3u);
    const Vec2 midpoint(0.3f, 0.1f);
    EXPECT_EQ(MoverOf(cup())->end, midpoint);
    EXPECT_EQ(MoverOf(jug())->end, midpoint);
    const MatchMoverRecord* secondLeg = MoverOf(cup(), 1);
    ASSERT_NE(secondLeg, nullptr);
    EXPECT_FALSE(secondLeg->active);
    EXPECT_EQ(MoverOf(cup())->next, secondLeg);

    // Half way to the midpoint: the partner keeps its own rotation through its turn.
    anim.Update(0.2f);
    // The midpoint is 0.2 away from either piece, a flight of 0.4 seconds. After 0.2 seconds each
    // has covered 0.1, the cup to the right and the jug to the left.
    ExpectMatchPieceAt(cup(), Vec2(0.2f, 0.1f));
    ExpectMatchPieceAt(jug(), Vec2(0.4f, 0.1f));
    EXPECT_NEAR(jug()->GetRotation(), 20.0f + 180.0f, 1e-3f);
    // About 200 steps of a millisecond remain, and 300 bounds the loop. Small steps stop it soon
    // after the arrival, while the second leg has hardly begun.
    for (int update = 0; update < 300 && MoverOf(jug()); ++update) anim.Update(0.001f);
    // Both arrived in the same update: the partner's mover has left the list, the second leg flies.
    EXPECT_EQ(MoverOf(jug()), nullptr);
    EXPECT_NEAR(At(jug()).x, midpoint.x, 1e-3f);
    ASSERT_EQ(anim.GetMovers().size(), 1u);
    const MatchMoverRecord* leg = MoverOf(cup());
    // The waiting mover itself is put to work, so the pointer taken before the flight still
    // identifies it.
    ASSERT_EQ(leg, secondLeg);
    EXPECT_TRUE(leg->active);
    const Vec2 end = Waypoint(1)->GetAlignedPos(cup()->GetSize());
    EXPECT_EQ(leg->start, midpoint);
    EXPECT_EQ(leg->end, end);
    // The partner stands exactly on the midpoint, where the piece's second leg set out from.
    EXPECT_EQ(At(jug()), midpoint);
    anim.Update(leg->flight.duration * 0.25f);
    // From 0 toward the waypoint's 90 degrees, plus the whole turn.
    const float t = leg->flight.GetProgress();
    // Progress is read back from the flight because the leg is already slightly past a quarter
    // here. At exactly 0.25 the angle would be 22.5 + 90 = 112.5 degrees.
    EXPECT_GT(t, 0.25f);
    EXPECT_NEAR(cup()->GetRotation(), 90.0f * t + 360.0f * t, 1e-2f);
    RunUntilIdle();
    ASSERT_EQ(anim.GetMovers().size(), 1u);
    EXPECT_FALSE(anim.GetMovers().front()->active);
    EXPECT_EQ(At(cup()), end);
    EXPECT_EQ(cup()->GetRotation(), 90.0f);

    // The take-off effects come in pairs, the cup's before the jug's. The meeting plays one match
    // effect, owned by the partner, and the second leg adds none.
    const MatchEffectLines expected =
        effectsOn ? MatchEffectLines{"puzzle_onbegin cup", "puzzle_onfollow cup", "puzzle_onbegin jug",
                                     "puzzle_onfollow jug", "puzzle_onmatch jug"}
                  : MatchEffectLines{};
    EXPECT_EQ(played_, expected);
    // With the option off nothing is recorded, so the indices below exist only in the second pass.
    if (effectsOn) {
      // Each made where its piece stood: the take-offs at the starts, the match at the midpoint.
      EXPECT_EQ(ownersAt_[0], Vec2(0.1f, 0.1f));
      EXPECT_EQ(ownersAt_[3], Vec2(0.5f, 0.1f));
      EXPECT_NEAR(ownersAt_[4].x, midpoint.x, 1e-3f);
      EXPECT_NEAR(ownersAt_[4].y, midpoint.y, 1e-3f);
    }
  }
}

TEST_F(HOMMinigameMatchAnimTest, TheFollowEffectTravelsWithThePieceAndEndsAtItsArrival) {
  HOMMinigameMatchAnim& anim = match();
  anim.SetMatchEffects(1);
  hom::HOMEffectManager& effects = hom::HOMEffectManager::Instance();
  Place(cup(), Vec2(0.1f, 0.1f));
  ASSERT_TRUE(anim.MoveItem(cup(), Vec2(0.5f, 0.1f), nullptr, nullptr));
  hom::HOMEffect* follow = MoverOf(cup())->followEffect;
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(follow->GetOwnerItem(), cup());
  EXPECT_EQ(follow->GetLayer(), 1);
  EXPECT_EQ(follow->GetSize(), cup()->GetSize());
  // The flight of 0.4 units lasts 0.8 seconds. The animation is updated before the manager, so the
  // effect is compared with the piece's place of this same frame.
  anim.Update(0.4f);
  effects.Update(0.4f, 0.4f);
  ASSERT_TRUE(effects.HasEffect(follow));
  EXPECT_NEAR(follow->GetPosition().x, At(cup()).x, 1e-5f);
  // This passes the end at 0.81 seconds. The arrival just finishes the effect; the manager drops
  // it in its own next update, which is why the pointer can still be read on the next line but not
  // after that update.
  anim.Update(0.41f);
  EXPECT_TRUE(follow->IsFinished());
  effects.Update(0.01f, 0.01f);
  EXPECT_FALSE(effects.HasEffect(follow));
  // The "_onbegin" effect stays the manager's until it ends by itself.
  EXPECT_EQ(effects.GetEffectCount(), 1u);
}

TEST_F(HOMMinigameMatchAnimTest, AFollowEffectTheManagerDroppedIsLeftAlone) {
  HOMMinigameMatchAnim& anim = match();
  anim.SetMatchEffects(1);
  ASSERT_TRUE(anim.MoveItem(cup(), Vec2(0.5f, 0.5f), nullptr, nullptr));
  // The manager gives up its effects in mid-flight, while the mover has already been given its
  // follow effect. The arrival then has to cope with an effect that the manager no longer holds.
  hom::HOMEffectManager::Instance().Clear();
  RunUntilIdle();
  EXPECT_FALSE(anim.IsBusy());
}

TEST_F(HOMMinigameMatchAnimTest, WithoutEffectRecordsTheFlightRunsWithoutEffects) {
  folder_.Write("infos/effects.lua", "Effects = {}");
  const std::unique_ptr<hom::EffectData> empty = DataFolder::Read<hom::EffectData>();
  hom::HOMEffectManager::Instance().UseEffectTable(empty.get());
  HOMMinigameMatchAnim& anim = match();
  // The option is switched on, so the missing records are what leaves followEffect null.
  anim.SetMatchEffects(1);
  ASSERT_TRUE(anim.MoveItem(cup(), Vec2(0.5f, 0.5f), nullptr, nullptr));
  EXPECT_EQ(MoverOf(cup())->followEffect, nullptr);
  RunUntilIdle();
  EXPECT_FALSE(anim.IsBusy());
  EXPECT_TRUE(played_.empty());
}

TEST_F(HOMMinigameMatchAnimTest, TheOverPassDrawsTheActiveMoversPieces) {
  HOMMinigameMatchAnim& anim = match();
  ASSERT_TRUE(anim.MoveItem(cup(), Vec2(0.9f, 0.9f), jug(), Waypoint(0)));
  // Draws made up to this point are thrown away, so that the counts below belong to the two passes
  // alone.
  draws_.clear();
  anim.Render(Vec2(), 1.0f);
  EXPECT_TRUE(draws_.empty());
  anim.RenderOver(Vec2(), 1.0f);
  ASSERT_EQ(draws_.size(), 2u);  // the waiting second leg draws nothing
  EXPECT_EQ(draws_[0].substr(0, 4), "cup ");
  EXPECT_EQ(draws_[1].substr(0, 4), "jug ");
}

// Removing the piece from the room leaves its mover in the list with nothing to move. The update
// and the over pass each report it once, which makes the two asserts counted below, and the cup's
// mover behind it is still handled.
TEST_F(HOMMinigameMatchAnimTest, AMoverWhosePieceIsGoneIsReportedAndSkipped) {
  HOMMinigameMatchAnim& anim = match();
  ASSERT_TRUE(anim.MoveItem(items_[3], Vec2(0.5f, 0.5f), nullptr, nullptr));
  ASSERT_TRUE(anim.MoveItem(cup(), Vec2(0.5f, 0.5f), nullptr, nullptr));
  ASSERT_TRUE(room_.RemoveItem(items_[3]));
  anim.Update(0.1f);
  anim.RenderOver(Vec2(), 1.0f);
  EXPECT_EQ(anim.GetMovers().size(), 2u);
  EXPECT_NE(At(cup()), Vec2(0.0f, 0.0f));
  int asserts = 0;
  for (const LogCapture::Line& line : log_.Lines()) {
    asserts += line.text.find("--- PROGRAMMER ASSERT!!! ---") != std::string::npos;
  }
  EXPECT_EQ(asserts, 2);
  EXPECT_TRUE(log_.Contains(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"));
}

}  // namespace

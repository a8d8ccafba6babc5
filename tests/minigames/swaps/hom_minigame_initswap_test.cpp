// The initial-placement swap: the room's arrangement is the start, an item lies on a place within
// the tolerance, items on their own places may be locked, and items on no place leave the game
// before any slot is given out.
#include "minigames/swaps/hom_minigame_initswap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "tests/minigames/swaps/swap_kinds_fixture.h"

namespace swap_test {
namespace {

class InitSwapTest : public SwapKindFixture {
 protected:
  // Items A, B and C on their default places in a row, listed in that order.
  void LayThree() {
    AddItem("A", 80, 60, 80, 60);
    AddItem("B", 240, 60, 80, 60);
    AddItem("C", 400, 60, 80, 60);
    ListItems({"A", "B", "C"});
  }
  // Moves only the item's present position. Its home position stays, and the tests rely on that
  // when they exchange two items: after B has moved to C's place, PlaceOf("B") still gives the
  // place B came from.
  void MoveTo(const std::string& name, const Vec2& position) {
    Find(name)->SetPosition(position, hom::Placement::kAbsolute);
  }
  Vec2 PlaceOf(const std::string& name) const { return Find(name)->GetHomePosition(); }
  hom::HOMMinigameInitSwap& PlayInit(const std::string& parameters = std::string()) {
    return static_cast<hom::HOMMinigameInitSwap&>(Play(std::make_unique<hom::HOMMinigameInitSwap>(&room_), parameters));
  }
  bool Home(const std::string& name) { return kind_->IsPieceHome(Piece(name), -1); }
};

TEST_F(InitSwapTest, ItemsOnTheirOwnPlacesMakeAGameSolvedAtOnceWithoutAShuffle) {
  LayThree();
  PlayInit();
  kind_->StartGame();
  ASSERT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Slot(i)->slot, static_cast<int>(i));
  for (const char* name : {"A", "B", "C"}) {
    EXPECT_FLOAT_EQ(Where(Find(name)).x, PlaceOf(name).x) << name;
  }
  EXPECT_TRUE(kind_->AreAllPiecesHome());
  // The answer is false although every piece is home, while the round counts as ended right after
  // it. A caller can't take false to mean that play goes on.
  EXPECT_FALSE(kind_->CheckGameOver());
  EXPECT_TRUE(kind_->IsRoundEnded());
}

TEST_F(InitSwapTest, AnItemLiesOnAPlaceWithinTheToleranceOnEachAxis) {
  struct Case {
    Vec2 offset;
    bool lies;
  };
  // The limit lies between 0.00001 and 0.00002 and holds for x and y separately, on both sides of
  // the place.
  const Case cases[] = {
      {Vec2(0.00001f, 0.0f), true},   {Vec2(-0.00001f, 0.0f), true}, {Vec2(0.0f, 0.00001f), true},
      {Vec2(0.0f, -0.00001f), true},  {Vec2(0.00002f, 0.0f), false}, {Vec2(0.0f, -0.00002f), false},
  };
  LayThree();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
    // C makes room by going to B's place, so B is the one item near place 2, the index of C in the
    // list. An offset of 0.00001 gives B slot 2. With 0.00002 B is on no place and gets no piece
    // at all.
    MoveTo("B", PlaceOf("C") + c.offset);
    MoveTo("C", PlaceOf("B"));
    hom::HOMMinigameInitSwap& game = PlayInit();
    EXPECT_EQ(game.FindPlace(Find("B")) == 2, c.lies);
    EXPECT_EQ(Piece("B") != nullptr, c.lies);
    if (c.lies) {
      EXPECT_EQ(Piece("B")->slot, 2);
    }
    MoveTo("B", PlaceOf("B"));
  }
}

// A starts at home while B and C lie on each other's places, so only A is to be locked. The lock
// shows as an inactive item, whose click answers 3 and selects nothing, where a click on B answers
// 1 and selects its piece.
TEST_F(InitSwapTest, WithLockCorrectAnItemStartingOnItsOwnPlaceIsLocked) {
  LayThree();
  MoveTo("B", PlaceOf("C"));
  MoveTo("C", PlaceOf("B"));
  PlayInit("LockCorrect");
  kind_->StartGame();
  EXPECT_FALSE(Find("A")->IsActive());
  EXPECT_TRUE(Find("B")->IsActive());
  EXPECT_TRUE(Find("C")->IsActive());
  EXPECT_EQ(kind_->OnItemClicked(Find("A")), 3);
  EXPECT_EQ(kind_->GetSelected(), nullptr);
  EXPECT_EQ(kind_->OnItemClicked(Find("B")), 1);
  EXPECT_EQ(kind_->GetSelected(), Piece("B"));
}

TEST_F(InitSwapTest, AnItemOnNoPlaceLeavesBeforeTheOthersAreGivenTheirSlots) {
  struct Case {
    const char* what;
    const char* placeOfA;
    const char* placeOfC;
    int slotOfA;
    int slotOfC;
  };
  // Slots count in the final list: C, on its own place, stands in slot 1 once B has gone.
  const Case cases[] = {
      {"A and C on their own places", "A", "C", 0, 1},
      {"A and C on each other's places", "C", "A", 1, 0},
  };
  LayThree();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MoveTo("A", PlaceOf(c.placeOfA));
    MoveTo("C", PlaceOf(c.placeOfC));
    // This point is far from the row of places, so B drops out in both cases. "gone" is listed but
    // not in the room, which is reported by a different message and must not take up a slot
    // either.
    MoveTo("B", Vec2(0.5f, 0.8f));
    ListItems({"A", "B", "gone", "C"});
    // The log outlives a single case, and the counts of 1 below hold for one game only.
    log_.Clear();
    PlayInit();
    EXPECT_EQ(log_.Count(MSG_ERROR, "swap cannot find correct position for B, item will be ignored."), 1);
    EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning: Item gone does not exist in room!"), 1);
    ASSERT_EQ(Names(), (std::vector<std::string>{"A", "C"}));
    // With A and C exchanged, A lies on C's place. That place was third among the room's items but
    // is second once B has left, so A gets slot 1 and C gets slot 0.
    EXPECT_EQ(Piece("A")->slot, c.slotOfA);
    EXPECT_EQ(Piece("C")->slot, c.slotOfC);
    // Two pieces are left on two slots, so either both are home or neither is, and A's slot
    // decides for both.
    const bool home = c.slotOfA == 0;
    EXPECT_EQ(Home("A"), home);
    EXPECT_EQ(Home("C"), home);
    kind_->StartGame();
    // One exchange solves the crossed case only because StartGame keeps the arrangement without
    // shuffling it. The positions checked below show that the items themselves moved along with
    // their slots.
    if (!home) kind_->SwapPairWithEffects(Piece("A"), Piece("C"));
    EXPECT_TRUE(kind_->AreAllPiecesHome());
    EXPECT_FLOAT_EQ(Where(Find("A")).x, PlaceOf("A").x);
    EXPECT_FLOAT_EQ(Where(Find("C")).x, PlaceOf("C").x);
    // The left-out item stays where it lay.
    EXPECT_FLOAT_EQ(Where(Find("B")).y, 0.8f);
  }
}

// Leaving works as a chain: A lies on no place and goes, and its place goes with it. B lies
// exactly there, so it is now on no place and must go too. C remains alone, and its slot drops
// from 2 to 0.
TEST_F(InitSwapTest, AnItemOnlyOnThePlaceOfALeftOutItemLeavesToo) {
  LayThree();
  MoveTo("A", Vec2(0.5f, 0.8f));
  MoveTo("B", PlaceOf("A"));
  PlayInit();
  EXPECT_EQ(log_.Count(MSG_ERROR, "swap cannot find correct position for A, item will be ignored."), 1);
  EXPECT_EQ(log_.Count(MSG_ERROR, "swap cannot find correct position for B, item will be ignored."), 1);
  ASSERT_EQ(Names(), std::vector<std::string>{"C"});
  EXPECT_EQ(Slot(0)->slot, 0);
}

}  // namespace
}  // namespace swap_test

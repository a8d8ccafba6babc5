// The group swap: its groups and where a piece counts as placed, turned or not.
#include "minigames/swaps/hom_minigame_groupswap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/minigames/swaps/swap_kinds_fixture.h"

namespace swap_test {
namespace {

// The pieces used here fall into two groups, the wheels (wheel_001 to wheel_003) and the bolts
// (bolt_001 to bolt_003), so each rule can be checked inside one group and across both.
class GroupSwapTest : public SwapKindFixture {
 protected:
  hom::HOMMinigameGroupSwap& PlayGroups(const std::string& parameters) {
    LaySix();
    return static_cast<hom::HOMMinigameGroupSwap&>(
        Play(std::make_unique<hom::HOMMinigameGroupSwap>(&room_), parameters));
  }
  // The -1 names no particular slot: the answer is about the slot the piece stands on now, so it
  // changes after an exchange.
  bool Home(const std::string& name) { return kind_->IsPieceHome(Piece(name), -1); }
};

TEST_F(GroupSwapTest, PiecesJoinTheGroupsOfTheirEntriesAndOnlyTheListedGroupsIgnoreTurning) {
  hom::HOMMinigameGroupSwap& game = PlayGroups("EnableRotate[4],IgnoreRotationGroups['Bolts ;wheels| cogs']");
  const hom::HOMMinigameGroupSwap::Group* wheels = game.GroupOf(Piece("wheel_002"));
  const hom::HOMMinigameGroupSwap::Group* bolts = game.GroupOf(Piece("bolt_001"));
  ASSERT_NE(wheels, nullptr);
  ASSERT_NE(bolts, nullptr);
  EXPECT_EQ(wheels->name, "wheels");
  EXPECT_EQ(wheels->members, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(bolts->members, (std::vector<int>{3, 4, 5}));
  EXPECT_FALSE(wheels->rotationCounts);
  // The names are compared exactly.
  EXPECT_TRUE(bolts->rotationCounts);
}

TEST_F(GroupSwapTest, APieceIsPlacedOnAnySlotOfItsGroupAndTurnsCountOnlyWhereTheGroupCountsThem) {
  PlayGroups("EnableRotate[4],IgnoreRotationGroups['wheels| cogs']");
  // Both exchanges stay inside one group, so four pieces leave their own slots and the board still
  // counts as solved.
  kind_->SwapPair(Piece("wheel_001"), Piece("wheel_003"));
  kind_->SwapPair(Piece("bolt_001"), Piece("bolt_002"));
  EXPECT_TRUE(Home("wheel_001"));
  EXPECT_TRUE(Home("bolt_001"));
  EXPECT_TRUE(kind_->AreAllPiecesHome());

  Piece("wheel_001")->rotationStep = 2;
  Piece("bolt_001")->rotationStep = 1;
  EXPECT_TRUE(Home("wheel_001"));
  EXPECT_FALSE(Home("bolt_001"));
  // The bolt's slot is still right when its turn is left out, so the turn alone made the check
  // above fail. That one piece is enough to keep the whole board unsolved.
  EXPECT_TRUE(kind_->IsPieceHomeIgnoringTurn(Piece("bolt_001"), -1, false));
  EXPECT_FALSE(kind_->AreAllPiecesHome());

  // On a slot of the other group a piece is never placed, turned or not.
  Piece("wheel_001")->rotationStep = 0;
  // wheel_001 stands on the slot of wheel_003 by now, and bolt_003 has neither moved nor turned.
  // With both unturned, only the group of the slot can make the checks fail.
  kind_->SwapPair(Piece("wheel_001"), Piece("bolt_003"));
  EXPECT_FALSE(Home("wheel_001"));
  EXPECT_FALSE(Home("bolt_003"));
}

TEST_F(GroupSwapTest, WithoutTurningATurnedPieceStillCountsAsPlaced) {
  // No group is listed as ignoring turns, so it is the absent EnableRotate that makes the bolt's
  // step of 1 irrelevant.
  PlayGroups("");
  kind_->SwapPair(Piece("bolt_001"), Piece("bolt_002"));
  Piece("bolt_001")->rotationStep = 1;
  EXPECT_TRUE(Home("bolt_001"));
}

}  // namespace
}  // namespace swap_test

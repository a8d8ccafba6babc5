// The swap base's options, the home test with rotation, the cyclic exchange and its placement,
// and the shuffle.
#include "minigames/swaps/hom_minigame_swapbase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/log.h"
#include "tests/minigames/swaps/swap_fixture.h"

namespace swap_test {
namespace {

using SwapBaseTest = SwapFixture;

// One call does two things: it colours the item and returns the same colour. Dimming halves red,
// green and blue but leaves the alpha at 1.
TEST_F(SwapBaseTest, GetItemTintColoursTheItemAndAnswersTheColour) {
  hom::HOMItem* item = AddItem("a", 0, 0, 10, 10);
  const Vec4 dim = options_.GetItemTint(item, true);
  EXPECT_EQ(item->GetColor().x, 0.5f);
  EXPECT_EQ(item->GetColor().z, 0.5f);
  EXPECT_EQ(item->GetColor().w, 1.0f);
  EXPECT_EQ(dim.y, 0.5f);
  const Vec4 white = options_.GetItemTint(item, false);
  EXPECT_EQ(item->GetColor().x, 1.0f);
  EXPECT_EQ(item->GetColor().y, 1.0f);
  EXPECT_EQ(white.w, 1.0f);
  // The framework's answers beside it.
  EXPECT_FALSE(options_.HOMSysOpt::UsesRotatorItem());
  // The qualified call skips any override in the test's options and reaches the answer of
  // HOMSysOpt itself.
  EXPECT_FALSE(options_.HOMSysOpt::KeepsGrabOffset());
}

TEST_F(SwapBaseTest, DarkenIncorrectDimsAPieceAwayFromHomeAndWhitensItAtHome) {
  LayFour();
  Make("DarkenIncorrect");
  // Both pieces leave home and are dimmed; the same exchange again brings them back and whitens
  // them.
  game_->SwapPairWithEffects(At(0), At(1));
  EXPECT_EQ(Find("a")->GetColor().x, 0.5f);
  game_->SwapPairWithEffects(At(0), At(1));
  EXPECT_EQ(Find("a")->GetColor().x, 1.0f);
  EXPECT_EQ(Find("b")->GetColor().x, 1.0f);
}

// A bare EnableRotate gives the same four steps as the value 1, and no parameter gives -1. With
// fewer than two steps there is nothing to turn, so the step is left out of the home test.
TEST_F(SwapBaseTest, EnableRotateGivesTheStepsAndHomeIgnoresTheStepWithoutRotation) {
  LayFour();
  const struct {
    const char* parameters;
    int steps;
  } cases[] = {{"EnableRotate[1]", 4}, {"EnableRotate[2]", 2}, {"EnableRotate[0]", 0}, {"", -1}, {"EnableRotate", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameters);
    Make(c.parameters);
    EXPECT_EQ(game_->GetSteps(), c.steps);
    // The piece sits in its home slot but is turned by one step, so the slot alone cannot decide
    // the answer.
    At(0)->rotationStep = 1;
    EXPECT_EQ(game_->IsPieceHome(At(0), -1), c.steps < 2);
    EXPECT_TRUE(game_->IsPieceHomeIgnoringTurn(At(0), -1, false));
  }
}

// From step 1 the turns go 2, 3 and then round to 0. After two of them the item stands at 3 × 90 =
// 270 degrees and is not home yet.
TEST_F(SwapBaseTest, ThreeTurnsBringATurnedPieceHomeAndReportItOnceWhenIdle) {
  LayFour();
  Make("EnableRotate[1]");
  At(0)->rotationStep = 1;
  ASSERT_FALSE(game_->IsPieceHome(At(0), -1));
  game_->RotatePiece(At(0));
  game_->RotatePiece(At(0));
  EXPECT_FALSE(game_->IsPieceHome(At(0), -1));
  EXPECT_FLOAT_EQ(Find("a")->GetRotation(), 270.0f);
  game_->RotatePiece(At(0));
  EXPECT_TRUE(game_->IsPieceHome(At(0), -1));
  // Being home is known at once, but the report waits for a Tick. The second Tick must not repeat
  // it.
  EXPECT_EQ(CountJournal("correct a sound"), 0);
  game_->Tick(0.01f);
  game_->Tick(0.01f);
  EXPECT_EQ(CountJournal("correct a sound"), 1);
  // The other pieces were home from the start and must not be reported, so the journal holds this
  // one entry.
  EXPECT_EQ(journal_.size(), 1u);
}

TEST_F(SwapBaseTest, DragItemsForcesDisableToggleAndPickingStatesForcesDragTopmost) {
  LayFour();
  Make("DragItems");
  EXPECT_TRUE(game_->IsDisableToggle());
  EXPECT_NE(game_->GetTrackerId(), 0);
  EXPECT_FALSE(game_->IsDragTopmost());
  // Set before the game is made again, because the option takes effect in its set-up. The second
  // game has no DragItems, so DisableToggle must be off again.
  options_.picksStates = true;
  Make("");
  EXPECT_TRUE(game_->IsDragTopmost());
  EXPECT_FALSE(game_->IsDisableToggle());
}

// Each piece takes the slot, list entry and place of the next one, and the last takes those of the
// first: "a" to 1, "b" to 2, "c" to 0. The order of the piece list does not change, so At(0) is
// still "a" though its slot is now 1.
TEST_F(SwapBaseTest, ACyclicExchangeHandsEachPieceTheNextOnesSlotAndKeepsTheListOrder) {
  LayFour();
  Make();
  hom::HOMSwapPiece* a = At(0);
  hom::HOMSwapPiece* b = At(1);
  hom::HOMSwapPiece* c = At(2);
  const Vec2 atB = Where(Find("b"));
  const Vec2 atC = Where(Find("c"));
  const Vec2 atA = Where(Find("a"));
  const hom::ItemListEntry* entryB = b->entry;
  game_->SwapPieces({a, b, c});
  EXPECT_EQ(a->slot, 1);
  EXPECT_EQ(b->slot, 2);
  EXPECT_EQ(c->slot, 0);
  EXPECT_EQ(a->entry, entryB);
  EXPECT_FLOAT_EQ(Where(Find("a")).x, atB.x);
  EXPECT_FLOAT_EQ(Where(Find("b")).y, atC.y);
  EXPECT_FLOAT_EQ(Where(Find("c")).y, atA.y);
  EXPECT_EQ(At(0), a);
  EXPECT_EQ(At(1), b);
  EXPECT_EQ(At(2), c);
}

TEST_F(SwapBaseTest, ARepeatedOrNullPieceIsLoggedAndLeavesTooFewToMove) {
  LayFour();
  Make();
  const Vec2 atA = Where(Find("a"));
  // The repeat is dropped, which leaves one piece and nothing to exchange it with, so its slot
  // stays 0.
  game_->SwapPieces({At(0), At(0)});
  EXPECT_TRUE(log_.HasMessage(MSG_ERROR, "hom_minigame_swapbase", "duplicated item in swap set detected and ignored: a"));
  EXPECT_EQ(At(0)->slot, 0);
  // A null is dropped as well, but it is logged as a programmer's assert and not as an error.
  game_->SwapPieces({At(0), nullptr});
  EXPECT_TRUE(log_.HasMessage(MSG_FATAL, "hom_minigame_swapbase", "--- PROGRAMMER ASSERT!!! ---"));
  EXPECT_EQ(At(0)->slot, 0);
  EXPECT_FLOAT_EQ(Where(Find("a")).y, atA.y);
  // A null in a longer set is skipped and the rest still exchange.
  game_->SwapPieces({At(0), nullptr, At(1)});
  EXPECT_EQ(At(0)->slot, 1);
  EXPECT_EQ(At(1)->slot, 0);
}

TEST_F(SwapBaseTest, AlignmentOneKeepsTheBottomsOtherValuesTheCorners) {
  for (const char* parameters : {"Alignment[1]", "Alignment[2]", ""}) {
    SCOPED_TRACE(parameters);
    const bool bottoms = std::string(parameters) == "Alignment[1]";
    // Laid out anew in each pass, since the end of the loop body empties the room.
    LayFour();
    Make(parameters);
    hom::HOMItem* a = Find("a");
    hom::HOMItem* c = Find("c");
    const Vec2 atA = Where(a);
    const Vec2 atC = Where(c);
    game_->SwapPair(PieceOf("a"), PieceOf("c"));
    if (bottoms) {
      // Compares bottoms, top plus height, so pieces of different heights stand on the same line
      // after the exchange.
      EXPECT_NEAR(Where(a).y + a->GetSize().y, atC.y + c->GetSize().y, 1e-5f);
      EXPECT_NEAR(Where(c).y + c->GetSize().y, atA.y + a->GetSize().y, 1e-5f);
    } else {
      EXPECT_NEAR(Where(a).y, atC.y, 1e-5f);
      EXPECT_NEAR(Where(c).y, atA.y, 1e-5f);
    }
    EXPECT_NEAR(Where(a).x, atC.x, 1e-5f);
    game_->EndGame();
    game_.reset();
    // The loop runs over a copy of the list, because RemoveItem changes the room's own list while
    // items are being removed.
    for (hom::HOMItem* item : std::vector<hom::HOMItem*>(room_.GetItems())) room_.RemoveItem(item);
  }
}

TEST_F(SwapBaseTest, TwoPiecesMoveAsOnePairThreeOneByOneAndTheShuffleSetsThemAtOnce) {
  LayFour();
  RegisterProbeItemAnim("probe");
  record_.ItemAnim = "probe";
  Make();
  ProbeItemAnims().calls.clear();
  game_->SwapPair(At(0), At(1));
  EXPECT_EQ(CountAnim("probe pair a"), 1);
  EXPECT_EQ(CountAnim("probe move a"), 0);
  // The probe refused the pair, so the items were set at once.
  EXPECT_EQ(At(0)->slot, 1);
  ProbeItemAnims().calls.clear();
  // Three pieces cannot go as a pair, so the animation is asked for a single move for each of
  // them.
  game_->SwapPieces({At(0), At(1), At(2)});
  EXPECT_EQ(CountAnim("probe move a"), 1);
  EXPECT_EQ(CountAnim("probe move b"), 1);
  EXPECT_EQ(CountAnim("probe move c"), 1);
  EXPECT_EQ(CountAnim("probe pair a"), 0);
  ProbeItemAnims().calls.clear();
  // Starting the game shuffles. The pieces must then be shown at their new places, with no
  // animated move that would let the player watch the shuffle.
  game_->StartGame();
  for (const auto& call : ProbeItemAnims().calls) {
    // A search backwards from position 0 can match just at the start, so this tests for a prefix.
    EXPECT_EQ(call.rfind("probe pair", 0), std::string::npos) << call;
    EXPECT_EQ(call.rfind("probe move", 0), std::string::npos) << call;
  }
  for (const char* name : {"a", "b", "c", "d"}) EXPECT_EQ(CountAnim(std::string("probe show ") + name), 1) << name;
}

TEST_F(SwapBaseTest, TheShuffleLeavesNoMovablePieceHomeAndTurnsActiveOnes) {
  LayFour();
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    Make("EnableRotate[1]");
    // Seeded after the game is made, so each pass shuffles from a repeatable sequence of its own.
    CRandSeed(seed);
    game_->ShufflePieces();
    std::vector<bool> taken(4, false);
    for (size_t i = 0; i < 4; ++i) {
      // Slot i is the home of piece i, so no piece may be left in it.
      EXPECT_NE(At(i)->slot, static_cast<int>(i));
      taken[static_cast<size_t>(At(i)->slot)] = true;
      EXPECT_GE(At(i)->rotationStep, 0);
      EXPECT_LT(At(i)->rotationStep, 4);
    }
    // Four marks for four pieces mean that no slot was given out twice and none was lost.
    EXPECT_EQ(std::count(taken.begin(), taken.end(), true), 4);
    // One less than the smallest data layer (2) would be above 0.
    EXPECT_EQ(game_->GetTopLayer(), 0);
  }
}

TEST_F(SwapBaseTest, TheTopLayerIsInFrontOfEveryPieceAndNeverAboveZero) {
  AddItem("a", 80, 60, 80, 60, -3);
  AddItem("b", 320, 60, 80, 60, 5);
  ListItems({"a", "b"});
  Make();
  game_->ShufflePieces();
  // One less than the smallest layer, -3, gives -4. In the second half the smallest is 3, which
  // would give 2, but the top layer is capped at 0.
  EXPECT_EQ(game_->GetTopLayer(), -4);
  for (hom::HOMItem* item : std::vector<hom::HOMItem*>(room_.GetItems())) room_.RemoveItem(item);
  game_->EndGame();
  AddItem("a", 80, 60, 80, 60, 3);
  AddItem("b", 320, 60, 80, 60, 5);
  Make();
  game_->ShufflePieces();
  EXPECT_EQ(game_->GetTopLayer(), 0);
}

TEST_F(SwapBaseTest, WithOneMovablePieceTheShuffleMovesNothing) {
  LayFour();
  RegisterProbeItemAnim("probe");
  record_.ItemAnim = "probe";
  Make();
  // Busy items cannot move: the animation holds every piece but "a".
  for (const char* name : {"b", "c", "d"}) ProbeItemAnims().answersTrue.insert(std::string("probe itembusy ") + name);
  // "a" alone can move and has no partner, so every slot must stay as it was.
  game_->ShufflePieces();
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(At(i)->slot, static_cast<int>(i));
}

}  // namespace
}  // namespace swap_test

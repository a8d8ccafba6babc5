// The cards: values into suits and ranks, the neighbour rule, picture names and pictures, the
// movement with its delay and turns, and how a card draws itself on the way and at rest.
#include "minigames/tabletop/hom_tabletop_card.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/log.h"
#include "tests/minigames/tabletop/tripeaks_fixture.h"
#include "tests/support/quad_bounds.h"

namespace {

using hom::HOMTableTopCard;

// Loose cards built on the stack serve the questions about values and pictures; cards that must
// draw, move or take clicks go to the board through Put. The pixel figures rest on a screen of
// 1000 × 1000 and a card of 125 × 250 pixels that spans two cells each way, so cell (8, 4) starts
// at 8 × 62.5 = 500 and 4 × 125 = 500.
class TableTopCardTest : public TripeaksTest {
 protected:
  // A card of the value placed on the board at the cell; the board owns it.
  HOMTableTopCard* Put(TripeaksBoard& board, int value, int col, int row, const std::string& kind = "card") {
    // The unique_ptr holds the tile until PlaceTile has accepted it, so a tile of another type or
    // a refused cell is deleted on the early return. After a success it must let go, or the card
    // would have two owners.
    std::unique_ptr<TableTile> tile = board.CreateTile(kind, value);
    auto* card = dynamic_cast<HOMTableTopCard*>(tile.get());
    if (!card || !board.PlaceTile(card, 0, col, row)) return nullptr;
    tile.release();
    return card;
  }
  // The pixel box of the draw of the texture, or a failure.
  QuadBox BoxOf(const std::string& texture) const {
    // The first draw with the texture wins, so callers clear the recorded draws before the render
    // they want to measure.
    for (const auto& draw : graphics_.Draws()) {
      if (draw.texture == texture) return QuadBoundsOf(draw.vertices, 0, false);
    }
    ADD_FAILURE() << "no draw of " << texture;
    return QuadBox{0, 0, 0, 0};
  }
};

// The rows follow suit = (value - 1) / 13 and rank = (value - 1) % 13 + 1. Value 14 gives 13 / 13
// = 1 and 0 + 1 = 1; value 52 gives 51 / 13 = 3 and 12 + 1 = 13.
TEST_F(TableTopCardTest, ValuesGiveSuitAndRankAndFaceNames) {
  TripeaksBoard& board = Board();
  const struct {
    int value;
    int suit;
    int rank;
    const char* image;
  } cases[] = {
      {1, 0, 1, "cards/face_001_001"},  {13, 0, 13, "cards/face_001_013"}, {14, 1, 1, "cards/face_002_001"},
      {52, 3, 13, "cards/face_004_013"}, {0, 0, 0, "cards/back.png"},       {-4, 0, 0, "cards/back.png"},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.value);
    const HOMTableTopCard card(&board, "card", entry.value);
    // Rank 0 in a row marks a card without a suit, whose suit and rank are then not asked for.
    EXPECT_EQ(card.HasSuit(), entry.rank > 0);
    if (card.HasSuit()) {
      EXPECT_EQ(card.GetSuit(), entry.suit);
      EXPECT_EQ(card.GetRank(), entry.rank);
    }
    // The name counts suits from one, so suit 0 reads 001. A face name has no extension yet, while
    // the back is the layout's own file name.
    EXPECT_EQ(card.GetImageName(info_), entry.image);
  }
}

// Suits play no part: 26 and 12 have ranks 13 and 12 and match, 5 and 18 are both rank 5 and do
// not. The rows with 0 catch a card without a suit being taken for rank 0, which would make it a
// neighbour of an ace.
TEST_F(TableTopCardTest, NeighboursDifferByOneRankAndAcesMeetKings) {
  TripeaksBoard& board = Board();
  const struct {
    int a;
    int b;
    bool neighbours;
  } cases[] = {{13, 14, true}, {1, 13, true}, {1, 2, true}, {26, 12, true}, {5, 18, false},
               {1, 1, false},  {1, 3, false}, {12, 52, true}, {0, 1, false}, {0, 2, false}};
  for (const auto& entry : cases) {
    SCOPED_TRACE(std::to_string(entry.a) + " and " + std::to_string(entry.b));
    const HOMTableTopCard a(&board, "card", entry.a);
    const HOMTableTopCard b(&board, "card", entry.b);
    EXPECT_EQ(a.IsNeighbour(b), entry.neighbours);
    // The rule must hold from both sides, and the board's stacking check must agree with it.
    EXPECT_EQ(b.IsNeighbour(a), entry.neighbours);
    EXPECT_EQ(TripeaksBoard::CanStack(a, b), entry.neighbours);
  }
  const hom::HOMTableTopDeck deck(&board, "deck");
  const HOMTableTopCard two(&board, "card", 2);
  EXPECT_FALSE(deck.IsNeighbour(two));
}

TEST_F(TableTopCardTest, SetValueLoadsThePicturesOfTheLayout) {
  TripeaksBoard& board = Board();
  HOMTableTopCard card(&board, "card", 13);
  // The constructor has already loaded the pictures, and the face name has gained its extension.
  EXPECT_EQ(card.GetImage().GetFileName(), "cards/face_001_013.png");
  EXPECT_EQ(card.GetShadow().GetFileName(), "cards/shadow.png");
  EXPECT_EQ(card.GetSelection().GetFileName(), "cards/glow.png");
  EXPECT_FLOAT_EQ(card.GetShadowOffset().x, 0.005f);
  EXPECT_FLOAT_EQ(card.GetShadowOffset().y, 0.005f);
  card.SetValue(0);
  EXPECT_EQ(card.GetValue(), 0);
  EXPECT_EQ(card.GetImage().GetFileName(), "cards/back.png");

  // Without a layout record the card keeps no pictures.
  owner_.info = nullptr;
  // The same board served the card above, so the layout record is looked up when a card loads its
  // pictures.
  const HOMTableTopCard bare(&board, "card", 1);
  EXPECT_FALSE(bare.GetImage().HasImage());
  EXPECT_FALSE(bare.GetShadow().HasImage());
}

TEST_F(TableTopCardTest, AValueBeyondTheDeckShowsTheBackWithALine) {
  TripeaksBoard& board = Board();
  // By the suit formula 60 would give 59 / 13 = 4, a fifth suit; the card has to refuse the value
  // before that.
  const HOMTableTopCard card(&board, "card", 60);
  EXPECT_FALSE(card.HasSuit());
  EXPECT_EQ(card.GetImage().GetFileName(), "cards/back.png");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "card value 60"));
}

TEST_F(TableTopCardTest, MissingPicturesDrawNothingAndRefusedNamesAreLogged) {
  // The record is changed before Put because a card loads its pictures while it is created. A
  // missing file, a path out of the folder and an empty name must all end in no draw.
  info_.CardBack = "cards/none.png";
  info_.CardShadow = "../outside.png";
  info_.CardSelection = "";
  TripeaksBoard& board = Board();
  HOMTableTopCard* card = Put(board, 0, 2, 2);
  ASSERT_NE(card, nullptr);
  // Selected, so that the overlay is asked for as well.
  card->SetSelected();
  graphics_.Clear();
  board.Render(false);
  EXPECT_TRUE(DrawnTextures().empty());
  EXPECT_TRUE(log_.Contains("cards/none.png"));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "../outside.png"));
}

TEST_F(TableTopCardTest, ACardAtRestDrawsShadowFaceAndCentredSelection) {
  TripeaksBoard& board = Board();
  HOMTableTopCard* card = Put(board, 1, 2, 2);
  ASSERT_NE(card, nullptr);
  graphics_.Clear();
  board.Render(false);
  EXPECT_EQ(DrawnTextures(), (std::vector<std::string>{"cards/shadow.png", "cards/face_001_001.png"}));
  // Anchored at cell (2, 2): a quarter of a card across, half a card down.
  ExpectQuadBox(BoxOf("cards/face_001_001.png"), 125, 250, 250, 500, 0.6f);
  // The shadow offset of 0.005 is 5 of the 1000 pixels, to the right and down.
  ExpectQuadBox(BoxOf("cards/shadow.png"), 130, 255, 255, 505, 0.6f);

  // The card's centre is (187.5, 375); taking off half the overlay, 72.5 and 135, gives the corner
  // (115, 240).
  card->SetSelected();
  graphics_.Clear();
  board.Render(false);
  // The overlay at its own 145 × 270 pixels, centred on the card.
  ExpectQuadBox(BoxOf("cards/glow.png"), 115, 240, 260, 510, 0.6f);
}

TEST_F(TableTopCardTest, TwoTurnsOverASecondAreAFullTurnAtHalfTimeAndNoneAtTheEnd) {
  UseMovements(R"({ { Name = "spin", Duration = 1.0, RotateC = 2 } })");
  TripeaksBoard& board = Board();
  HOMTableTopCard* card = Put(board, 1, 0, 0);
  HOMTableTopCard* target = Put(board, 13, 8, 4);
  ASSERT_TRUE(card && target);
  ASSERT_TRUE(card->StartMoveTo("spin", target, 0));
  // Half of two turns is 0.5 × 2 × 360 = 360 degrees, and half the way from (0, 0) to (0.5, 0.5)
  // is (0.25, 0.25).
  card->Update(0.5f);
  EXPECT_TRUE(board.IsBusy());
  EXPECT_NEAR(card->GetRotation(), 360.0f, 0.01f);
  EXPECT_NEAR(card->GetCurrentPoint().x, 0.25f, 1e-5f);
  EXPECT_NEAR(card->GetCurrentPoint().y, 0.25f, 1e-5f);
  // Turned, the face is drawn about its centre: the box stays where the card is.
  graphics_.Clear();
  card->DrawFace();
  ExpectQuadBox(BoxOf("cards/face_001_001.png"), 250, 250, 375, 500, 0.6f);

  // The sum of 1.1 seconds passes the Duration, which ends the movement and clears the rotation.
  card->Update(0.6f);
  EXPECT_EQ(card->GetMovement(), nullptr);
  EXPECT_FLOAT_EQ(card->GetRotation(), 0.0f);
  // The board was told: the card lies in the target's cell now, drawn at its end point.
  EXPECT_EQ(card->GetCol(), 8);
  EXPECT_EQ(card->GetRow(), 4);
  EXPECT_EQ(CardAt(board, 0, 8, 4), card);
  graphics_.Clear();
  board.Render(false);
  ExpectQuadBox(BoxOf("cards/face_001_001.png"), 500, 500, 625, 750, 0.6f);
}

TEST_F(TableTopCardTest, AWaitingCardIsHiddenUnlessItsMovementShowsTheWait) {
  UseMovements(R"({ { Name = "wait", Duration = 1.0, Delay = 0.25 },
                    { Name = "wait_shown", Duration = 1.0, Delay = 0.25, RenderDelay = true } })");
  TripeaksBoard& board = Board();
  HOMTableTopCard* source = Put(board, 13, 8, 4);
  HOMTableTopCard* card = Put(board, 1, 0, 0);
  ASSERT_TRUE(card && source);
  ASSERT_TRUE(card->StartMoveFrom("wait", source, 2));
  // The last argument multiplies the movement's delay: 0.25 × 2 = 0.5 seconds.
  EXPECT_FLOAT_EQ(card->GetDelay(), 0.5f);
  for (int frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE(frame);
    card->Update(0.1f);
    graphics_.Clear();
    card->DrawFace();
    EXPECT_TRUE(DrawnTextures().empty());
  }
  // Five steps of 0.1 come to about 0.5, where rounding could decide either way; the sixth is
  // clearly past the wait.
  card->Update(0.1f);
  card->Update(0.1f);
  graphics_.Clear();
  card->DrawFace();
  EXPECT_FALSE(DrawnTextures().empty());

  HOMTableTopCard* shown = Put(board, 1, 0, 4);
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(shown->StartMoveFrom("wait_shown", source, 1));
  shown->Update(0.1f);
  // Both cards show the same face, so just this one is drawn after the clear.
  graphics_.Clear();
  shown->DrawFace();
  // At its start: the source's cell.
  ExpectQuadBox(BoxOf("cards/face_001_001.png"), 500, 500, 625, 750, 0.6f);
}

TEST_F(TableTopCardTest, AMovementTheTableLacksLeavesTheCardWhereItIs) {
  TripeaksBoard& board = Board();
  HOMTableTopCard* card = Put(board, 1, 0, 0);
  HOMTableTopCard* target = Put(board, 2, 8, 4);
  ASSERT_TRUE(card && target);
  EXPECT_FALSE(card->StartMoveTo("twirl", target, 0));
  EXPECT_FALSE(card->StartMoveTo("", target, 0));
  EXPECT_FALSE(card->StartMoveTo("slide", nullptr, 0));
  EXPECT_FALSE(card->StartMoveFrom("twirl", target, 0));
  // Two seconds of frames would bring out a movement that had started in spite of the refusal.
  for (int frame = 0; frame < 20; ++frame) card->Update(0.1f);
  EXPECT_EQ(card->GetMovement(), nullptr);
  EXPECT_EQ(CardAt(board, 0, 0, 0), card);
  EXPECT_EQ(CardAt(board, 0, 8, 4), target);
  EXPECT_FALSE(board.IsBusy());
}

TEST_F(TableTopCardTest, TheDeckNeverMovesAndIsActiveOnlyOnAnIdleBoard) {
  TripeaksBoard& board = Board();
  HOMTableTopCard* deck = Put(board, 0, 12, 4, "deck");
  HOMTableTopCard* card = Put(board, 1, 0, 0);
  ASSERT_TRUE(deck && card);
  EXPECT_FALSE(deck->StartMoveTo("slide", card, 0));
  EXPECT_TRUE(deck->IsActive());
  EXPECT_TRUE(card->IsActive());
  // On a busy board the deck turns inactive while the card stays active, yet both refuse the
  // click.
  board.SetBusy();
  EXPECT_FALSE(deck->IsActive());
  EXPECT_FALSE(deck->HandleClick());
  EXPECT_FALSE(card->HandleClick());
  EXPECT_TRUE(card->IsActive());
}

}  // namespace

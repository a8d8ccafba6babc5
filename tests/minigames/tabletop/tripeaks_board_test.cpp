// The tri-peaks board: its stock, the deal and its order, where piles and deck lie, playing
// cards onto piles, the deck's deal, counting what is left, the re-deal, edit mode and the
// layouts and records that are broken.
#include "minigames/tabletop/tripeaks_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/hom_verifier.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "minigames/minigame_editors.h"
#include "tests/minigames/tabletop/tripeaks_fixture.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/fake_table_editor.h"
#include "ui/fonts/font_manager.h"

namespace {

using hom::HOMTableTopCard;

// The senders of the mini-game manager's game event 9 while it lives.
class GameEventNine {
 public:
  // The object's own address is both the listener's key and the pointer handed back to Note, so
  // the object must stay in place until the destructor takes the listener off.
  GameEventNine() { Event().SetListener(this, &Note, nullptr); }
  ~GameEventNine() { Event().RemoveListener(this); }

  std::vector<hom::HOMMinigameBase*> senders;

 private:
  static hom::HOMMinigameManager::Notify& Event() {
    return hom::HOMMinigameManager::Instance().GetEvent(hom::HOMMinigameManager::kGameEvent9);
  }
  static void Note(hom::HOMMinigameBase* sender, void* listener, void*) {
    // The manager passes the listener as void*; the cast is valid because the pointer registered
    // was a GameEventNine* to begin with.
    static_cast<GameEventNine*>(listener)->senders.push_back(sender);
  }
};

// The developers' room check, installed while it lives.
class QuietVerifier : public hom::HOMVerifier {
 public:
  QuietVerifier() { Install(this); }
  // Clears the installed pointer, so that later loads do not find a verifier that has been
  // destroyed.
  ~QuietVerifier() override { Install(nullptr); }
  void CheckRoom(const hom::RoomInfo&, const std::vector<hom::HOMItem*>&) override {}
};

class TripeaksBoardTest : public TripeaksTest {
 protected:
  // The six layout cards: row 0 of layer 0 (covered), then the two of layer 1.
  std::vector<HOMTableTopCard*> Layout(const TripeaksBoard& board) const {
    // The tests rely on this order: entries 4 and 5 lie on top and can be played at once, while
    // entry 4, at column 2 and row 1, covers entry 0 at column 1 and row 0.
    return {CardAt(board, 0, 1, 0), CardAt(board, 0, 3, 0), CardAt(board, 0, 5, 0),
            CardAt(board, 0, 7, 0), CardAt(board, 1, 2, 1), CardAt(board, 1, 6, 1)};
  }
  // Sets the pile cards' values, in pile order.
  static void SetPiles(TripeaksBoard& board, const std::vector<int>& values) {
    // A failed ASSERT leaves only this helper, not the test that called it. The sizes must match
    // before the loop indexes the piles.
    ASSERT_EQ(board.GetPiles().size(), values.size());
    for (size_t i = 0; i < values.size(); ++i) board.GetPiles()[i]->SetValue(values[i]);
  }
  static int CountTiles(const TripeaksBoard& board) {
    int count = 0;
    // Counts whatever lies in the layers, so piles and deck are included, unlike in GetCardsLeft.
    // A card in flight has left its layer and is not counted.
    for (int index = 0; index < board.GetLayerCount(); ++index) count += board.GetLayer(index)->CountTiles();
    return count;
  }
};

TEST_F(TripeaksBoardTest, TwoDecksGiveEveryValueTwiceBeforeTheStockFillsAgain) {
  TableTopCardBag bag(TableTopCardBag::kValueCount, 2);
  EXPECT_EQ(bag.CardsLeft(), 104);
  std::map<int, int> drawn;
  for (int draw = 0; draw < 104; ++draw) {
    const int value = bag.Draw();
    ASSERT_GE(value, 1);
    ASSERT_LE(value, 52);
    // The count goes up before it is checked, so a third copy of a value fails at the very draw
    // that brings it.
    ASSERT_LE(++drawn[value], 2) << "value " << value << " at draw " << draw;
  }
  EXPECT_EQ(drawn.size(), 52u);
  EXPECT_EQ(bag.CardsLeft(), 0);
  bag.Return(17);
  EXPECT_EQ(bag.CardsLeft(), 1);
  // With 17 the only card in the stock, the draw has just one possible result.
  EXPECT_EQ(bag.Draw(), 17);
  // The stock is empty again here, so this draw first refills it to 104 and then takes one,
  // leaving 103.
  bag.Draw();
  EXPECT_EQ(bag.CardsLeft(), 103);
  // A value never drawn since the refill is not taken back.
  const int before = static_cast<int>(bag.CardsLeft());
  for (int value = 1; value <= 52; ++value) {
    // Only one card has been drawn since the refill, so the loop finds a value with no drawn copy
    // at 1 or, if 1 was that card, at 2. Returning it must not push the stock above what was drawn
    // from it.
    if (bag.DrawnOf(value) == 0) {
      bag.Return(value);
      break;
    }
  }
  // 0 and 53 lie just outside the values 1 to 52 and must be ignored as well.
  bag.Return(0);
  bag.Return(53);
  EXPECT_EQ(bag.CardsLeft(), before);

  // The record has to be changed before the board is dealt, because the deal sizes the stock from
  // it: 2 × 52 = 104, less six layout cards and two pile cards, leaves 96.
  info_.DeckC = 2;
  TripeaksBoard& board = DealtBoard();
  ASSERT_NE(board.GetStock(), nullptr);
  EXPECT_EQ(board.GetStock()->Capacity(), 104);
  EXPECT_EQ(board.GetStock()->CardsLeft(), 104 - 6 - 2);
}

TEST_F(TripeaksBoardTest, SetCardSizeFitsTheGridToTheScreen) {
  TripeaksBoard& board = Board();
  EXPECT_EQ(board.GetWidth(), 15);
  EXPECT_EQ(board.GetHeight(), 7);
  // A size that is zero or negative on either axis is refused whole: the good 0.5 beside it
  // changes nothing, and the tile width stays 0.125.
  board.SetCardSize(Vec2(0.0f, 0.5f));
  board.SetCardSize(Vec2(0.5f, -1.0f));
  EXPECT_EQ(board.GetWidth(), 15);
  EXPECT_FLOAT_EQ(board.GetTileSize().x, 0.125f);
  board.SetCardSize(Vec2(0.5f, 1.0f));
  // The sizes fit 2 / size - 1 cells on an axis: 2 / 0.5 - 1 = 3 columns and 2 / 1.0 - 1 = 1 row,
  // just as the width 0.125 gives 15 columns.
  EXPECT_EQ(board.GetWidth(), 3);
  EXPECT_EQ(board.GetHeight(), 1);
  // So small a card would need more cells than any board has: the grid stays.
  board.SetCardSize(Vec2(1e-9f, 0.5f));
  EXPECT_EQ(board.GetWidth(), 3);
}

TEST_F(TripeaksBoardTest, PilesAndDeckLieWhereTheLayoutPutsThem) {
  info_.PileC = 3;
  info_.PileSpacing = 1;
  info_.PileOffsetX = 2;
  info_.PileOffsetY = 1;
  info_.DeckOffsetX = 1;
  info_.DeckOffsetY = 2;
  TripeaksBoard& board = DealtBoard();
  ASSERT_EQ(board.GetPiles().size(), 3u);
  // The first pile lies at the offset, column 2, and with a spacing of 1 each next one is three
  // columns further right.
  const int columns[] = {2, 5, 8};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(board.GetPiles()[i]->GetCol(), columns[i]);
    // The pile's offset in Y counts up from the bottom row: of the rows 0 to 6, an offset of 1
    // gives row 5.
    EXPECT_EQ(board.GetPiles()[i]->GetRow(), 7 - 1 - 1);
    EXPECT_EQ(board.GetPiles()[i]->GetLayer(), board.GetLayer(0));
  }
  ASSERT_NE(board.GetDeck(), nullptr);
  // The deck is measured from the right and bottom edges, so offsets 1 and 2 on a 15 × 7 grid give
  // column 13 and row 4.
  EXPECT_EQ(board.GetDeck()->GetCol(), 15 - 1 - 1);
  EXPECT_EQ(board.GetDeck()->GetRow(), 7 - 2 - 1);
  EXPECT_EQ(CardAt(board, 0, 13, 4), board.GetDeck());
  // Piles and deck share layer 0 with layout cards but are not cards left to play, so the count
  // stays at six.
  EXPECT_EQ(board.GetCardsLeft(), 6);
}

TEST_F(TripeaksBoardTest, TheDealFliesFromTheDeckInReadingOrderLayerByLayer) {
  TripeaksBoard& board = Board();
  // The board is loaded without being settled, so the movements of the deal can still be looked
  // at.
  board.Load(info_.File);
  ASSERT_NE(board.GetDeck(), nullptr);
  const Vec2 deckPoint = board.GetDeck()->GetAnchorPoint();
  // Layer 0 from the top row: four cards, then the deck in the bottom row; then layer 1.
  const std::vector<HOMTableTopCard*> layout = Layout(board);
  // The deck does not fly but still uses up number 4, so the cards of layer 1 start at 5. The
  // number sets the delay: 0.1 s × 5 = 0.5 s for the first of them.
  const std::vector<std::pair<HOMTableTopCard*, int>> order = {
      {layout[0], 0}, {layout[1], 1}, {layout[2], 2}, {layout[3], 3}, {layout[4], 5}, {layout[5], 6}};
  for (const auto& [card, index] : order) {
    SCOPED_TRACE(index);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->GetMovement(), nullptr);
    EXPECT_EQ(card->GetMovement()->Name, "deal");
    EXPECT_NEAR(card->GetDelay(), 0.1f * static_cast<float>(index), 1e-5f);
    // A dealt card flies to its own cell and not onto another card, so it has no target.
    EXPECT_EQ(card->GetTarget(), nullptr);
    EXPECT_TRUE(card->HasSuit());
  }
  EXPECT_EQ(board.GetDeck()->GetMovement(), nullptr);
  ASSERT_EQ(board.GetPiles().size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const HOMTableTopCard* pile = board.GetPiles()[i];
    ASSERT_NE(pile->GetMovement(), nullptr);
    EXPECT_EQ(pile->GetMovement()->Name, "deal_stack");
    // The piles carry on the numbering after six layout cards and the deck, so they leave at 0.7 s
    // and 0.8 s.
    EXPECT_NEAR(pile->GetDelay(), 0.1f * static_cast<float>(7 + i), 1e-5f);
  }
  board.Update(0.05f);
  // After 0.05 s this card is still waiting out its delay of 0.5 s, and meanwhile it must be shown
  // at the deck and not in its cell.
  EXPECT_EQ(layout[4]->GetCurrentPoint(), deckPoint);
  EXPECT_TRUE(board.IsBusy());
  Settle(board);
  for (HOMTableTopCard* card : layout) EXPECT_EQ(card->GetMovement(), nullptr);
  EXPECT_EQ(board.GetCardsLeft(), 6);
  EXPECT_EQ(board.GetStock()->CardsLeft(), 52 - 8);
}

TEST_F(TripeaksBoardTest, APlayedCardGoesOntoTheOnlyMatchingPileAndThenOntoTheSelectedOne) {
  // Both rounds play the same cards. The second one selects the other pile in between, to show
  // that the selection decides where a card goes when two piles would take it.
  for (const bool changeSelection : {false, true}) {
    SCOPED_TRACE(changeSelection);
    TripeaksBoard& board = DealtBoard();
    // A 7 fits the 6 but not the 9. Once it lies on the first pile, the 8 fits both the 7 and the
    // 9.
    SetPiles(board, {6, 9});
    const std::vector<HOMTableTopCard*> layout = Layout(board);
    HOMTableTopCard* six = board.GetPiles()[0];
    HOMTableTopCard* nine = board.GetPiles()[1];
    HOMTableTopCard* seven = layout[4];
    HOMTableTopCard* eight = layout[5];
    seven->SetValue(7);
    eight->SetValue(8);
    EXPECT_EQ(board.GetSelected(), nullptr);

    board.OnCardClicked(seven);
    // Nothing was selected, so the single matching pile is selected by the play itself.
    EXPECT_EQ(board.GetSelected(), six);
    EXPECT_EQ(six->GetState(), TableTile::kSelected);
    ASSERT_NE(seven->GetMovement(), nullptr);
    EXPECT_EQ(seven->GetMovement()->Name, "slide");
    EXPECT_EQ(seven->GetTarget(), six);
    // A card in flight belongs to no layer; the board's moving list holds it until it lands.
    EXPECT_EQ(seven->GetLayer(), nullptr);
    ASSERT_EQ(board.GetMoving().size(), 1u);
    Settle(board);
    EXPECT_EQ(board.GetPiles()[0], seven);
    // The selection passes from the covered pile card to the one that landed on it, so the next
    // card goes to the same pile without another click.
    EXPECT_EQ(board.GetSelected(), seven);
    EXPECT_EQ(seven->GetState(), TableTile::kSelected);
    // The landed card also takes over the pile's cell in layer 0, not just its place in the pile
    // list.
    EXPECT_EQ(CardAt(board, 0, 2, 6), seven);
    EXPECT_EQ(board.GetCardsLeft(), 5);

    if (changeSelection) board.OnCardClicked(nine);
    EXPECT_EQ(board.GetSelected(), changeSelection ? nine : seven);
    board.OnCardClicked(eight);
    Settle(board);
    EXPECT_EQ(board.GetPiles()[changeSelection ? 1 : 0], eight);
    EXPECT_EQ(board.GetPiles()[changeSelection ? 0 : 1], changeSelection ? seven : nine);
    EXPECT_EQ(board.GetCardsLeft(), 4);
    // The pile cards played over are gone once the board is idle.
    board.Update(0.1f);
    EXPECT_EQ(board.GetRemovedCount(), 0);
  }
}

TEST_F(TripeaksBoardTest, AKingTakesAnAceAndAQueenAndAStrangerChangesNothing) {
  const struct {
    int value;
    bool played;
  } cases[] = {{1, true}, {12, true}, {5, false}, {13, false}};
  // The selected king takes the ranks next to it, with the ace following the king: 1 and 12 go, 5
  // is too far away and 13 is the same rank. The second pile's 3 fits none of the four, so it
  // cannot take a card in the king's place.
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.value);
    TripeaksBoard& board = DealtBoard();
    SetPiles(board, {13, 3});
    HOMTableTopCard* king = board.GetPiles()[0];
    board.OnCardClicked(king);
    ASSERT_EQ(board.GetSelected(), king);
    HOMTableTopCard* card = Layout(board)[4];
    card->SetValue(entry.value);
    board.OnCardClicked(card);
    EXPECT_EQ(card->GetMovement() != nullptr, entry.played);
    EXPECT_EQ(board.GetSelected(), king);
    // Only a card that was really played asks for a new count of moves; a refused click leaves the
    // board as it was.
    EXPECT_EQ(board.IsRefreshPending(), entry.played);
    Settle(board);
    EXPECT_EQ(board.GetPiles()[0] == card, entry.played);
    EXPECT_EQ(board.GetCardsLeft(), entry.played ? 5 : 6);
  }
}

TEST_F(TripeaksBoardTest, ACoveredCardWaitsUntilTheCardOverItIsPlayed) {
  TripeaksBoard& board = DealtBoard();
  SetPiles(board, {6, 9});
  const std::vector<HOMTableTopCard*> layout = Layout(board);
  HOMTableTopCard* lower = layout[0];
  HOMTableTopCard* upper = layout[4];
  // The 8 would fit the 9 at once, so only the card lying over it can hold it back.
  lower->SetValue(8);
  upper->SetValue(7);
  EXPECT_FALSE(board.CanPlay(lower));
  board.OnCardClicked(lower);
  EXPECT_EQ(lower->GetMovement(), nullptr);
  EXPECT_EQ(board.GetSelected(), nullptr);

  board.OnCardClicked(upper);
  Settle(board);
  ASSERT_EQ(board.GetPiles()[0], upper);
  EXPECT_TRUE(board.CanPlay(lower));
  EXPECT_NE(std::find(board.GetPlayable().begin(), board.GetPlayable().end(), lower), board.GetPlayable().end());
  board.OnCardClicked(lower);
  Settle(board);
  // The 8 fits both the 7 and the 9 now; it goes to the first pile because the 7 that landed there
  // is selected.
  EXPECT_EQ(board.GetPiles()[0], lower);
}

TEST_F(TripeaksBoardTest, TheDeckDealsOneCardOntoEveryPileOnlyOnAnIdleBoard) {
  MinigameTrace trace;
  FakeMinigame game("tripeaks", &trace);
  // The board's owner must know the game before the deck is clicked, since the game is what the
  // event reports as its sender.
  owner_.game = &game;
  GameEventNine events;
  TripeaksBoard& board = DealtBoard();
  // This is a copy, because the board replaces the entries of its own list when the dealt cards
  // land.
  const std::vector<HOMTableTopCard*> piles = board.GetPiles();
  // A pile is selected first, so that the checks below can show the deck's deal dropping the
  // selection and putting the card back to its normal state.
  board.OnCardClicked(piles[1]);
  ASSERT_NE(board.GetDeck(), nullptr);
  board.OnCardClicked(board.GetDeck());
  EXPECT_EQ(events.senders, (std::vector<hom::HOMMinigameBase*>{&game}));
  ASSERT_EQ(board.GetMoving().size(), 2u);
  EXPECT_EQ(board.GetSelected(), nullptr);
  EXPECT_EQ(piles[1]->GetState(), TableTile::kNormal);
  // The cards leave the stock at the click and not when they land: 52 - 8 - 2 = 42.
  EXPECT_EQ(board.GetStock()->CardsLeft(), 52 - 8 - 2);
  for (size_t i = 0; i < 2; ++i) {
    const HOMTableTopCard* card = board.GetMoving()[i].get();
    ASSERT_NE(card->GetMovement(), nullptr);
    EXPECT_EQ(card->GetMovement()->Name, "deal_stack");
    EXPECT_EQ(card->GetTarget(), piles[i]);
    EXPECT_EQ(card->GetCurrentPoint(), board.GetDeck()->GetAnchorPoint());
  }
  // In flight, and in the frame after the last card landed, the deck does nothing.
  board.OnCardClicked(board.GetDeck());
  EXPECT_FALSE(board.GetDeck()->HandleClick());
  while (!board.GetMoving().empty()) board.Update(0.1f);
  // One more update after the moving list has emptied still leaves the board busy; it turns idle
  // only with the update after this one.
  board.Update(0.1f);
  EXPECT_FALSE(board.IsIdle());
  EXPECT_FALSE(board.GetDeck()->HandleClick());
  EXPECT_EQ(events.senders.size(), 1u);
  EXPECT_EQ(board.GetStock()->CardsLeft(), 52 - 8 - 2);
  // Only addresses are compared. The old pile cards have been played over, so the saved pointers
  // must not be followed here.
  for (size_t i = 0; i < 2; ++i) EXPECT_NE(board.GetPiles()[i], piles[i]);
  EXPECT_EQ(board.GetCardsLeft(), 6);

  board.Update(0.1f);
  ASSERT_TRUE(board.IsIdle());
  EXPECT_TRUE(board.GetDeck()->HandleClick());
  EXPECT_EQ(events.senders.size(), 2u);
}

TEST_F(TripeaksBoardTest, TheDeckIsGoneOnceTheStockIsUsedUp) {
  TripeaksBoard& board = DealtBoard();
  // Only the deck shows the back.
  graphics_.Clear();
  board.Render(false);
  const std::vector<std::string> before = DrawnTextures();
  EXPECT_EQ(std::count(before.begin(), before.end(), "cards/back.png"), 1);
  // Each round takes two cards, so 44 are gone after 22 deals. Settling is part of the loop: a
  // deck clicked on a busy board deals nothing, and the count would not go down.
  while (board.GetStock()->CardsLeft() > 0) {
    board.OnCardClicked(board.GetDeck());
    Settle(board);
  }
  // 44 cards onto two piles: the last deal is a full one.
  EXPECT_EQ(board.GetRemovedCount(), 0);
  graphics_.Clear();
  board.Render(false);
  const std::vector<std::string> drawn = DrawnTextures();
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "cards/back.png"), 0);
  // With the stock empty a click on the deck must start no deal.
  board.OnCardClicked(board.GetDeck());
  EXPECT_TRUE(board.GetMoving().empty());
}

TEST_F(TripeaksBoardTest, TheLastLayoutCardPlayedLeavesNoneAtTheNextRefresh) {
  dir_.Write("boards/one.lua", "TableTop = { Width = 15, Height = 7, Layers = { { Tiles = { { X = 4, Y = 2, Name = 'card' } } } } }");
  info_.File = "boards/one.lua";
  TripeaksBoard& board = DealtBoard();
  EXPECT_EQ(board.GetCardsLeft(), 1);
  EXPECT_EQ(board.GetPlayableCount(), static_cast<int>(board.GetPlayable().size()));
  // The last card will be a 5, which fits the 4 and not the 11, so it has one place to go.
  SetPiles(board, {4, 11});
  HOMTableTopCard* last = CardAt(board, 0, 4, 2);
  ASSERT_NE(last, nullptr);
  last->SetValue(5);
  board.OnCardClicked(last);
  board.Update(0.1f);
  // The card has left its layer, but the count stays at 1 until the refresh that follows the
  // landing.
  EXPECT_EQ(board.GetCardsLeft(), 1);
  Settle(board);
  EXPECT_EQ(board.GetCardsLeft(), 0);
  EXPECT_EQ(board.GetPlayableCount(), 0);
  // With no playable card left the hint is null, so callers have to check it.
  EXPECT_EQ(board.GetHintTile(), nullptr);
}

TEST_F(TripeaksBoardTest, RedealSendsEveryCardToTheDeckThenReadsTheLayoutAgain) {
  TripeaksBoard& board = Board();
  board.Load(info_.File);
  // The deal from Load is still running, and a re-deal on a busy board is dropped, not kept for
  // later.
  board.Redeal();
  EXPECT_FALSE(board.IsReloadPending()) << "busy dealing";
  Settle(board);
  // Selects a pile so that the re-deal has a selection to clear.
  board.OnCardClicked(board.GetPiles()[0]);
  const std::vector<HOMTableTopCard*> layout = Layout(board);
  board.Redeal();
  EXPECT_TRUE(board.IsReloadPending());
  // The piles are given up as soon as the cards start flying home, not when they arrive.
  EXPECT_TRUE(board.GetPiles().empty());
  EXPECT_EQ(board.GetSelected(), nullptr);
  // Layers from the top, rows from the bottom, columns from the right: layer 1, then the piles
  // in the bottom row of layer 0 (the deck stays), then its top row.
  for (const auto& [card, index] : std::vector<std::pair<HOMTableTopCard*, int>>{
           {layout[5], 0}, {layout[4], 1}, {layout[3], 4}, {layout[0], 7}}) {
    // The two pile cards take numbers 2 and 3, and layout cards 2 and 1 take 5 and 6, so the last
    // one, number 7, leaves after 0.05 s × 7 = 0.35 s.
    SCOPED_TRACE(index);
    ASSERT_NE(card->GetMovement(), nullptr);
    EXPECT_EQ(card->GetMovement()->Name, "undeal");
    EXPECT_EQ(card->GetTarget(), board.GetDeck());
    EXPECT_NEAR(card->GetDelay(), 0.05f * static_cast<float>(index), 1e-5f);
  }
  // The layout changes on disk while the cards fly home: the new one is dealt.
  dir_.Write(info_.File, "TableTop = { Width = 15, Height = 7, Layers = { { Tiles = { { X = 4, Y = 2, Name = 'card' } } } } }");
  Settle(board);
  EXPECT_FALSE(board.IsReloadPending());
  EXPECT_EQ(board.GetCardsLeft(), 1);
  ASSERT_NE(CardAt(board, 0, 4, 2), nullptr);
  EXPECT_TRUE(CardAt(board, 0, 4, 2)->HasSuit());
  EXPECT_EQ(board.GetPiles().size(), 2u);
  // The stock starts again as a full deck: 52, less one layout card and two pile cards, is 49.
  EXPECT_EQ(board.GetStock()->CardsLeft(), 52 - 1 - 2);
  EXPECT_EQ(board.GetFileName(), info_.File);
}

TEST_F(TripeaksBoardTest, WithoutTheSlideACardStillReachesItsPileAndTheLineNamesItOnce) {
  // The movements must be set before the board is dealt. Everything but "slide" is there, so only
  // playing a card has to do without its flight.
  UseMovements(R"({ { Name = "deal", Duration = 0.5, Delay = 0.1 }, { Name = "undeal", Duration = 0.5 },
                    { Name = "deal_stack", Duration = 0.5 } })");
  TripeaksBoard& board = DealtBoard();
  SetPiles(board, {6, 9});
  const std::vector<HOMTableTopCard*> layout = Layout(board);
  layout[4]->SetValue(7);
  layout[5]->SetValue(8);
  board.OnCardClicked(layout[4]);
  // Without a movement the card lands within the click itself; no update is needed before it is
  // the pile.
  EXPECT_EQ(board.GetPiles()[0], layout[4]);
  EXPECT_TRUE(board.GetMoving().empty());
  Settle(board);
  board.OnCardClicked(layout[5]);
  Settle(board);
  EXPECT_EQ(board.GetPiles()[0], layout[5]);
  EXPECT_EQ(CardAt(board, 0, 2, 6), layout[5]);
  EXPECT_EQ(board.GetCardsLeft(), 4);
  // Two cards were played without the slide, yet the log has a single line about it.
  EXPECT_EQ(log_.Count("card movement slide is missing"), 1);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "card movement slide is missing"));
}

TEST_F(TripeaksBoardTest, WithoutTheDealCardsStayInTheirCells) {
  // Neither "deal" nor "deal_stack" exists, so layout and pile cards have to be in place without
  // flying.
  UseMovements(R"({ { Name = "slide", Duration = 0.5 } })");
  TripeaksBoard& board = DealtBoard();
  for (HOMTableTopCard* card : Layout(board)) {
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->HasSuit());
  }
  EXPECT_EQ(board.GetPiles().size(), 2u);
  EXPECT_EQ(board.GetCardsLeft(), 6);
  // Unlike a missing slide, a missing deal is not reported. The text would match "deal_stack" as
  // well.
  EXPECT_FALSE(log_.Contains("card movement deal"));
}

TEST_F(TripeaksBoardTest, EditModeTakesPilesDeckAndStockAwayAndCountsTheCards) {
  TripeaksBoard& board = DealtBoard();
  // Without an installed maker there is no editor, and the board must keep its deck as in play.
  board.EnterEditMode(false);
  EXPECT_EQ(board.GetEditor(), nullptr) << "no maker installed";
  ASSERT_NE(board.GetDeck(), nullptr);

  std::vector<std::string>& journal = editorJournal_;
  TableTile* preview = nullptr;
  // The maker holds the preview by reference, so it sees the tile that is set below; the pointer
  // must be filled in before edit mode is entered.
  minigames::MinigameEditors::InstallBoardEditor([&journal, &preview](TripeaksBoard& edited) {
    return std::unique_ptr<TableBaseEditor>(std::make_unique<FakeTableEditor>(&journal, &edited, preview));
  });
  std::unique_ptr<TableTile> tile = board.CreateTile("card", 3);
  preview = tile.get();
  // The raw pointer is kept in preview first, because release gives the tile to the board. It goes
  // to layer 2, above the two layers of the layout.
  ASSERT_TRUE(board.PlaceTile(tile.release(), 2, 10, 2));
  board.EnterEditMode(false);
  ASSERT_NE(board.GetEditor(), nullptr);
  EXPECT_EQ(board.GetDeck(), nullptr);
  EXPECT_EQ(board.GetStock(), nullptr);
  EXPECT_TRUE(board.GetPiles().empty());
  // Six layout cards and the preview remain; the deck and the two pile cards have left the layers.
  EXPECT_EQ(CountTiles(board), 7);

  // The print queue may already hold entries, so the test looks for exactly one more instead of an
  // exact total.
  const size_t queued = FontManager::Instance().GetPrints().size();
  journal.clear();
  board.Render(false);
  ASSERT_EQ(FontManager::Instance().GetPrints().size(), queued + 1);
  const FontManager::PrintEntry& print = FontManager::Instance().GetPrints().back();
  // The preview lies on the board but is not part of the layout: it is hidden while the cards are
  // counted, so the text says 6 and not 7, and it is back in its cell afterwards.
  EXPECT_EQ(print.text, "Cards: 6");
  EXPECT_FLOAT_EQ(print.position.x, 0.05f);
  EXPECT_FLOAT_EQ(print.position.y, 0.9f);
  EXPECT_EQ(CountTiles(board), 7);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "hide"), journal.end());
  EXPECT_EQ(CardAt(board, 2, 10, 2), preview);

  // A value beyond the deck, read in edit mode, shows the back.
  dir_.Write("boards/odd.lua", "TableTop = { Layers = { { Tiles = { { X = 0, Y = 0, Name = 'card', Value = 60 } } } } }");
  board.Load("boards/odd.lua");
  ASSERT_NE(board.GetEditor(), nullptr);
  HOMTableTopCard* odd = CardAt(board, 0, 0, 0);
  ASSERT_NE(odd, nullptr);
  // The value read from the file is kept as it is, and only the picture falls back, with a line in
  // the log.
  EXPECT_EQ(odd->GetValue(), 60);
  EXPECT_EQ(odd->GetImage().GetFileName(), "cards/back.png");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "card value 60"));
}

TEST_F(TripeaksBoardTest, ABoardFileThatDoesNotRunLeavesTheBoardClearedAndUndealt) {
  TripeaksBoard& board = DealtBoard();
  dir_.Write("boards/broken.lua", "TableTop = { Layers = { ");
  // The script ends inside open braces, so it cannot run. The old layout is already cleared by
  // then and does not come back, and no game is dealt on the empty board.
  EXPECT_FALSE(board.Load("boards/broken.lua"));
  EXPECT_EQ(board.GetLayerCount(), 0);
  EXPECT_EQ(board.GetDeck(), nullptr);
  EXPECT_EQ(board.GetStock(), nullptr);
  EXPECT_TRUE(board.GetPiles().empty());
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Unable to load board from boards/broken.lua!"));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "boards/broken.lua did not load"));
  // The cleared board must still stand updates, with no cards to count and no hint to give.
  Settle(board);
  EXPECT_EQ(board.GetCardsLeft(), 0);
  EXPECT_EQ(board.GetHintTile(), nullptr);
  // The grid keeps its size from the card size.
  EXPECT_EQ(board.GetWidth(), 15);
  EXPECT_EQ(board.GetHeight(), 7);
}

TEST_F(TripeaksBoardTest, PilesThatLeaveTheGridAreRefusedAndTheirValuesReturned) {
  // The second count is huge so that the deal has to stop at the grid's edge; working through two
  // billion piles would hold up the test.
  for (const int piles : {6, 2000000000}) {
    SCOPED_TRACE(piles);
    info_.PileC = piles;
    info_.PileOffsetX = 0;
    TripeaksBoard& board = DealtBoard();
    // Columns 0, 3, 6, 9 and 12 fit; from 15 on they lie off the grid.
    ASSERT_EQ(board.GetPiles().size(), 5u);
    EXPECT_EQ(board.GetPiles().back()->GetCol(), 12);
    // Five pile values stay drawn, and the value meant for a refused pile goes back: 52 - 6 - 5 =
    // 41.
    EXPECT_EQ(board.GetStock()->CardsLeft(), 52 - 6 - 5);
    EXPECT_TRUE(log_.Contains(MSG_BADDATA, "piles of tri-peaks layout Hall do not fit"));
  }
}

TEST_F(TripeaksBoardTest, ADeckOffTheGridIsRefusedAndNothingFliesFromIt) {
  // Counted from the right edge this gives column 15 - 1 + 2147483647, more than an int can hold,
  // so the check must refuse it without a wrapped result landing on the grid.
  info_.DeckOffsetX = -2147483647;
  TripeaksBoard& board = DealtBoard();
  EXPECT_EQ(board.GetDeck(), nullptr);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "deck of tri-peaks layout Hall does not fit"));
  EXPECT_EQ(board.GetPiles().size(), 2u);
  // The layout and the piles are dealt all the same; only the flight from the deck is missing.
  EXPECT_EQ(board.GetCardsLeft(), 6);
  // Asked directly, the board must also cope with having no deck to deal from.
  board.DealFromStock();
  EXPECT_TRUE(board.GetMoving().empty());
}

TEST_F(TripeaksBoardTest, ALoadNeverShrinksTheGridAndSkipsTheFileDuringTheRoomTest) {
  // The tile lies in row 5, outside the file's four rows but inside the board's seven, so it shows
  // which of the two grids is used while reading.
  dir_.Write("boards/narrow.lua", "TableTop = { Width = 8, Height = 4, Layers = { { Tiles = { { X = 6, Y = 5, Name = 'card' } } } } }");
  dir_.Write("boards/wide.lua", "TableTop = { Width = 20, Height = 3, Layers = { { Tiles = { { X = 18, Y = 0, Name = 'card' } } } } }");
  TripeaksBoard& board = Board();
  board.Load("boards/narrow.lua");
  EXPECT_EQ(board.GetWidth(), 15);
  EXPECT_EQ(board.GetHeight(), 7);
  // The tile past the file's own grid was refused while reading.
  EXPECT_EQ(CardAt(board, 0, 6, 5), nullptr);
  board.Load("boards/wide.lua");
  EXPECT_EQ(board.GetWidth(), 20);
  // Each axis keeps the larger of the two sizes: the width grows from 15 to 20, while the file's
  // height of 3 leaves the 7 alone.
  EXPECT_EQ(board.GetHeight(), 7);
  EXPECT_NE(CardAt(board, 0, 18, 0), nullptr);
  EXPECT_EQ(board.GetFileName(), "boards/wide.lua");

  // The installed verifier is what makes the next load skip its file; it must be there before Load
  // is called.
  QuietVerifier verifier;
  TripeaksBoard& tested = Board();
  // False here means that the file was not read, not that it is broken: the name is still taken
  // over and nothing goes to the log.
  EXPECT_FALSE(tested.Load(info_.File));
  EXPECT_EQ(tested.GetFileName(), info_.File);
  // Not read, the layout is empty; the game still starts, with its deck and piles.
  ASSERT_NE(tested.GetDeck(), nullptr);
  // One deck and two pile cards, with no layout card among them.
  EXPECT_EQ(CountTiles(tested), 1 + 2);
  EXPECT_FALSE(log_.Contains("did not load"));
}

TEST_F(TripeaksBoardTest, WithoutALayoutRecordNewGameOnlyResetsTheCounts) {
  // The owner has no record to give, so there is nothing to say how many decks or piles to use.
  // The layout file is still read, and its cards stay in their cells without a movement.
  owner_.info = nullptr;
  TripeaksBoard& board = Board();
  board.Load(info_.File);
  EXPECT_EQ(board.GetLayerCount(), 2);
  EXPECT_EQ(board.GetStock(), nullptr);
  EXPECT_EQ(board.GetDeck(), nullptr);
  EXPECT_TRUE(board.GetPiles().empty());
  EXPECT_TRUE(board.IsBusy());
  EXPECT_TRUE(board.IsRefreshPending());
  for (HOMTableTopCard* card : Layout(board)) EXPECT_EQ(card->GetMovement(), nullptr);
}

TEST_F(TripeaksBoardTest, TheHintIsAPlayableCard) {
  TripeaksBoard& board = DealtBoard();
  SetPiles(board, {6, 9});
  const std::vector<HOMTableTopCard*> layout = Layout(board);
  layout[4]->SetValue(5);
  layout[5]->SetValue(10);
  // The 7 would fit the 6 but lies under layout card 4, so it must not be counted: the 5 on the 6
  // and the 10 on the 9 are the two moves.
  layout[0]->SetValue(7);
  // The values were set by hand after the deal, so the moves have to be worked out again before
  // they are counted.
  board.RefreshMoves();
  EXPECT_EQ(board.GetPlayableCount(), 2);
  // Either card is a right answer, so the test asks several times and accepts both.
  for (int ask = 0; ask < 8; ++ask) {
    const TableTile* hint = board.GetHintTile();
    EXPECT_TRUE(hint == layout[4] || hint == layout[5]);
  }
}

TEST_F(TripeaksBoardTest, RenderDrawsTheCardsInFlightOverTheLayout) {
  TripeaksBoard& board = DealtBoard();
  SetPiles(board, {6, 9});
  HOMTableTopCard* seven = Layout(board)[4];
  seven->SetValue(1);
  // The 13 replaces the 6 set above, so the ace has a pile to fly to; the 9 would not take it.
  board.GetPiles()[0]->SetValue(13);
  board.OnCardClicked(seven);
  // A short step, so that the card is still in the air when the board is drawn.
  board.Update(0.1f);
  graphics_.Clear();
  board.Render(false);
  const std::vector<std::string> drawn = DrawnTextures();
  // The ace flies, drawn last with its shadow first.
  ASSERT_GE(drawn.size(), 2u);
  EXPECT_EQ(drawn[drawn.size() - 2], "cards/shadow.png");
  EXPECT_EQ(drawn.back(), "cards/face_001_001.png");
}

}  // namespace

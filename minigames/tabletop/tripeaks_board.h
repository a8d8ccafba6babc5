#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/vec.h"
#include "minigames/tabletop/table_base.h"

struct TripeaksInfo;
namespace hom {
class HOMMinigameBase;
class HOMTableTopCard;
class HOMTableTopDeck;
}  // namespace hom

// What a tri-peaks board asks of the game that owns it: the tri-peaks mini-game implements it.
class TripeaksBoardOwner {
 public:
  virtual ~TripeaksBoardOwner() = default;
  // The layout record of the game's round; null when the game has none.
  virtual const TripeaksInfo* GetTripeaksInfo() const = 0;
  // The mini-game the board's events name as their sender.
  virtual hom::HOMMinigameBase* GetTripeaksGame() = 0;
};

// The stock: values 1 … count, each drawn at most copies times until all are used up, when it
// fills again. Draws go through the shared CRand.
class TableTopCardBag {
 public:
  static constexpr int kValueCount = 52;

  // Copies below 1 count as 1.
  TableTopCardBag(int count, int copies);

  // The first value from a random start (wrapping round) still under its limit.
  int Draw();
  // Gives a drawn value back; nothing for a value never drawn.
  void Return(int value);
  int64_t CardsLeft() const { return Capacity() - drawn_; }
  int64_t Capacity() const { return static_cast<int64_t>(count_) * copies_; }
  int GetCopies() const { return copies_; }
  // How often the value was drawn since the bag was last full.
  int DrawnOf(int value) const;

 private:
  int count_;
  int copies_;
  std::vector<int> drawnOf_;
  int64_t drawn_ = 0;
};

// The tri-peaks playing field and its rules. The layout's cards lie in overlapping layers; below
// them lie the piles (the face-up cards one plays on) and in the corner the deck. A layout card
// no higher card covers plays onto a pile one rank above or below it; the deck deals one stock
// card onto every pile. Every change flies as a card movement, and while one runs (this frame or
// the last) the board is busy and takes no decision. The board owns its layers (with the deck
// and the pile cards in layer 0), the cards in flight and the cards taken off the table. Main
// thread only.
class TripeaksBoard : public TableBase {
 public:
  explicit TripeaksBoard(TripeaksBoardOwner* owner);
  ~TripeaksBoard() override;

  // Busy flags, the cards' movements, the rules once the board is idle (see the source).
  void Update(float dt) override;
  // The board, then the cards in flight over it; with an editor, the count of cards laid.
  void Render(bool fromLeft) override;
  // Leaves edit mode first on an idle board; reads the file unless the developers' room test
  // runs; never shrinks the grid; then edits again or starts a new game.
  bool Load(const std::string& file, int parts) override;
  void Clear(int parts) override;
  // The factory's tile, else a plain card.
  std::unique_ptr<TableTile> CreateTile(const std::string& name, int value) override;
  // A random playable card; null for none.
  TableTile* GetHintTile() override;
  using TableBase::Clear;
  using TableBase::Load;

  // Tile size and grid from the card size (both sides above 0).
  void SetCardSize(Vec2 size);
  // A click on a card: selects a pile, or plays a layout card onto a matching pile.
  void OnCardClicked(hom::HOMTableTopCard* card);
  void RefreshMoves();
  // With no move left: every card flies back to the deck and the layout is dealt anew.
  void Redeal();
  bool CanPlay(hom::HOMTableTopCard* card);
  static bool CanStack(const hom::HOMTableTopCard& a, const hom::HOMTableTopCard& b);
  // A fresh stock, the deck in its corner and the deal.
  void NewGame();
  // One stock card onto every pile; raises the mini-game manager's game event 9.
  void DealFromStock();
  // Takes the piles, the deck and the stock away and makes the board's editor through the
  // editors' slot; with force even while busy. Without a maker the board stays out of edit mode.
  void EnterEditMode(bool force);

  // Called by a card whose movement to the target ended.
  void OnCardArrived(hom::HOMTableTopCard* card, hom::HOMTableTopCard* target);
  // A running card movement keeps the board busy this frame.
  void SetBusy() { busy_ = true; }
  bool IsBusy() const { return busy_; }
  // Neither busy this frame nor the last.
  bool IsIdle() const { return !busy_ && !busyLastFrame_; }

  TripeaksBoardOwner* GetOwner() const { return owner_; }
  // The owner's layout record; null without one.
  const TripeaksInfo* GetInfo() const;
  // Null before the first new game and in edit mode.
  const TableTopCardBag* GetStock() const { return stock_.get(); }
  hom::HOMTableTopDeck* GetDeck() const { return deck_; }
  hom::HOMTableTopCard* GetSelected() const { return selected_; }
  const std::vector<hom::HOMTableTopCard*>& GetPiles() const { return piles_; }
  const std::vector<std::unique_ptr<hom::HOMTableTopCard>>& GetMoving() const { return moving_; }
  const std::vector<hom::HOMTableTopCard*>& GetPlayable() const { return playable_; }
  int GetRemovedCount() const { return static_cast<int>(removed_.size()); }
  int GetCardsLeft() const { return cardsLeft_; }
  int GetPlayableCount() const { return playableCount_; }
  bool IsRefreshPending() const { return refreshPending_; }
  bool IsReloadPending() const { return reloadPending_; }

 private:
  // Every tile of the table, layers from the bottom, rows from the top, columns from the left.
  std::vector<hom::HOMTableTopCard*> CardsOnTable() const;
  bool IsPile(const hom::HOMTableTopCard* card) const;
  bool IsLayoutCard(const hom::HOMTableTopCard* card) const;
  // The counts at 0, the board busy until the next refresh counts it again.
  void ResetCounts();
  void Deal();
  void DealPiles(int firstIndex);
  void ClearPiles();
  void RefreshCounts();
  void Undeal();
  // Takes the card off the table onto the removal list.
  void Discard(hom::HOMTableTopCard* card);
  // Takes the card out of the moving list, handing it back (null when not listed).
  std::unique_ptr<hom::HOMTableTopCard> TakeMoving(hom::HOMTableTopCard* card);
  // The card in the target's place (see OnCardArrived).
  void ReplaceOnTable(hom::HOMTableTopCard* card, hom::HOMTableTopCard* target);
  // Flies the card to the target: true when it flies. A movement the anim table lacks is
  // reported (once per name) and the arrival applied at once, so the card still lands.
  bool SendTo(hom::HOMTableTopCard* card, const std::string& movement, hom::HOMTableTopCard* target, int index);

  TripeaksBoardOwner* owner_;
  std::unique_ptr<TableTopCardBag> stock_;
  // Lies in layer 0, which owns it.
  hom::HOMTableTopDeck* deck_ = nullptr;
  hom::HOMTableTopCard* selected_ = nullptr;
  // The top card of each pile, in pile order; they lie in layer 0.
  std::vector<hom::HOMTableTopCard*> piles_;
  // Cards in flight off the table.
  std::vector<std::unique_ptr<hom::HOMTableTopCard>> moving_;
  // Cards taken off the table, deleted once the board is idle; owned.
  std::vector<std::unique_ptr<hom::HOMTableTopCard>> removed_;
  // Not owned.
  std::vector<hom::HOMTableTopCard*> playable_;
  int cardsLeft_ = 0;
  int playableCount_ = 0;
  bool busy_ = false;
  bool busyLastFrame_ = false;
  bool refreshPending_ = false;
  bool reloadPending_ = false;
  // Movements already reported missing from the anim table.
  std::set<std::string> missingMovements_;
};

#pragma once

#include <string>

#include "core/math_counter.h"
#include "core/vec.h"
#include "minigames/tabletop/table_tile.h"
#include "ui/ui_sprite.h"

class TableTileFactory;
class TripeaksAnimData;
class TripeaksBoard;
struct TripeaksAnimInfo;
struct TripeaksInfo;

namespace hom {

// A playing card on a tri-peaks board. Its value v (1 to 52) is the suit (v − 1) / 13 and the
// rank (v − 1) mod 13 + 1 (ace 1 to king 13); any other value shows the back. Its pictures come
// from the board's layout record. A card flies across the table in a movement of the anim table:
// it waits out its delay, then slides from its start to its end while turning, and on arrival at
// a target card the board is told (TripeaksBoard::OnCardArrived). While a movement runs the board
// is busy. The board outlives its cards.
class HOMTableTopCard : public TableTile {
 public:
  HOMTableTopCard(TripeaksBoard* board, const std::string& name, int value);
  ~HOMTableTopCard() override;

  // The tile's frames, the shadow's and the selection's, then the movement's step.
  void Update(float dt) override;
  // On the board, the tile's Draw; in flight (off the board) nothing covers the card, so its
  // whole picture is drawn.
  void Draw() override;
  // The shadow, the picture and, while selected, the selection overlay centred at its own size,
  // at the movement's current point or else the anchor cell's; turned about their centres while
  // the card turns. Nothing while the card waits out a delay its movement does not show.
  void DrawFace() override;

  virtual bool IsDeck() const { return false; }
  // Whether a click may play the card.
  virtual bool IsActive() const { return true; }
  virtual bool CanMove() const { return true; }
  // Ranks one apart, an ace and a king included; suits play no part.
  virtual bool IsNeighbour(const HOMTableTopCard& other) const;
  // The back for a card with no suit, else CardFace followed by suit + 1 and the rank, each in
  // three digits ("%s%.3i_%.3i").
  virtual std::string GetImageName(const TripeaksInfo& record) const;

  // Stores the value (and the suit and rank of a card value); with a layout record, loads the
  // shadow, the selection and the picture and sets the shadow's offset.
  void SetValue(int value);
  // Flies from this card's cell to the target's and tells the board on arrival; the delay is
  // index × the movement's Delay. False (nothing started) for an empty name, no target, a card
  // that cannot move or a name the anim table lacks.
  bool StartMoveTo(const std::string& movement, HOMTableTopCard* target, int index);
  // Flies from the source's cell into this card's own; no arrival is told. False as above.
  bool StartMoveFrom(const std::string& movement, const HOMTableTopCard* source, int index);

  // The anchor cell's top-left corner on the board, also while the card is off the board.
  Vec2 GetAnchorPoint() const;
  TripeaksBoard* GetTripeaksBoard() const { return board_; }
  int GetSuit() const { return suit_; }
  int GetRank() const { return rank_; }
  bool HasSuit() const { return rank_ > 0; }
  float GetRotation() const { return rotation_; }
  // Null while no movement runs.
  const TripeaksAnimInfo* GetMovement() const { return movement_; }
  HOMTableTopCard* GetTarget() const { return target_; }
  Vec2 GetCurrentPoint() const { return current_; }
  float GetDelay() const { return delay_; }
  Vec2 GetShadowOffset() const { return shadowOffset_; }
  const ui::UISprite& GetShadow() const { return shadow_; }
  const ui::UISprite& GetSelection() const { return selection_; }

  // The movement table the cards read; null goes back to the process's "tripeaks/anim.lua".
  // For tests and tools; the run reset puts the process's back.
  static void UseMovementTable(const TripeaksAnimData* table);

 private:
  bool Begin(const std::string& movement, bool hasOther, int index);
  void StepMovement(float dt);
  void PlaceSprite(ui::UISprite& sprite, Vec2 point, Vec2 size, bool rotated) const;

  TripeaksBoard* board_;
  int suit_ = 0;
  int rank_ = 0;
  ui::UISprite shadow_;
  ui::UISprite selection_;
  Vec2 shadowOffset_;
  // Degrees.
  float rotation_ = 0.0f;
  const TripeaksAnimInfo* movement_ = nullptr;
  math::Counter timer_;
  float delay_ = 0.0f;
  Vec2 start_;
  Vec2 end_;
  Vec2 current_;
  // Lies on the board (a pile card or the deck) while this card flies to it.
  HOMTableTopCard* target_ = nullptr;
};

// The card standing for the stock: it shows the back, never moves, and deals from the stock
// when clicked on an idle board. It disappears once the stock is used up.
class HOMTableTopDeck : public HOMTableTopCard {
 public:
  HOMTableTopDeck(TripeaksBoard* board, const std::string& name);

  // On an idle board, deals one stock card onto every pile: true. Else false.
  bool HandleClick() override;
  void DrawFace() override;
  bool IsDeck() const override { return true; }
  bool IsActive() const override;
  bool CanMove() const override { return false; }
  bool IsNeighbour(const HOMTableTopCard&) const override { return false; }
};

// The kinds "card" and "deck", without replacing kinds registered before.
void RegisterTableTopCards(TableTileFactory& factory);

}  // namespace hom

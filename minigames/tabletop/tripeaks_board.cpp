/*
 * Runs a tri-peaks card game on a layered board: it draws values from a stock for the layout
 * cards, places a deck and piles, and sends cards between them by named movements. Deals and
 * clicks only start movements and raise flags; Update later reloads or recounts once nothing is
 * moving. A card is owned by its layer on the table, by moving_ in flight and by removed_ once
 * taken off. The deck, pile, selection and playable pointers own nothing, so they must be dropped
 * or replaced when their card leaves the table.
 */
#include "minigames/tabletop/tripeaks_board.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/log.h"
#include "core/random.h"
#include "hom/hom_verifier.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "minigames/minigame_editors.h"
#include "minigames/tabletop/hom_tabletop_card.h"
#include "minigames/tabletop/table_base_editor.h"
#include "minigames/tabletop/table_layer.h"
#include "minigames/tabletop/table_tile_factory.h"
#include "minigames/tabletop/tripeaks_data.h"
#include "ui/fonts/font_manager.h"

using hom::HOMTableTopCard;
using hom::HOMTableTopDeck;

namespace {

// A cell index worked out from layout numbers; one beyond int's range names no cell (-1).
int CellIndex(int64_t cell) {
  // The callers add in 64 bits, so the sum cannot wrap before this check; a layer refuses -1 as
  // lying outside its grid.
  return cell >= 0 && cell <= std::numeric_limits<int>::max() ? static_cast<int>(cell) : -1;
}

// The tile as a card of this board; another kind of tile is none.
std::unique_ptr<HOMTableTopCard> AsCard(std::unique_ptr<TableTile> tile) {
  // Ownership changes hands only after the cast succeeds; a tile of another kind is deleted with
  // the parameter.
  if (auto* card = dynamic_cast<HOMTableTopCard*>(tile.get())) {
    tile.release();
    return std::unique_ptr<HOMTableTopCard>(card);
  }
  return nullptr;
}

// The grid side that a card side leaves: the half-card steps across the screen, less one.
int SideFor(float cardSide) {
  // A card 0.125 wide gives 16 half-card steps and so 15 columns: the last one, column 14, starts
  // at 0.875 and its card ends exactly at 1.
  const float steps = std::trunc(2.0f / cardSide) - 1.0f;
  // SetSize refuses what lies beyond the board's limit; the cast must not overflow first.
  return static_cast<int>(std::min(steps, static_cast<float>(TableBase::kMaxSide + 1)));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The stock

TableTopCardBag::TableTopCardBag(int count, int copies)
    : count_(std::max(count, 1)), copies_(std::max(copies, 1)), drawnOf_(static_cast<size_t>(count_), 0) {}

// Starts at a random value and walks on, wrapping round, to the first with a copy left. With 5
// values, a start at index 3 whose copies are all drawn moves on to index 4 and returns 5. A value
// that follows used-up ones therefore comes up more often.
int TableTopCardBag::Draw() {
  // A used-up stock starts over by itself, so a caller that must stop at the end has to check
  // CardsLeft before drawing.
  if (drawn_ >= Capacity()) {
    std::fill(drawnOf_.begin(), drawnOf_.end(), 0);
    drawn_ = 0;
  }
  const int start = CRand() % count_;
  for (int step = 0; step < count_; ++step) {
    const int index = (start + step) % count_;
    if (drawnOf_[static_cast<size_t>(index)] < copies_) {
      ++drawnOf_[static_cast<size_t>(index)];
      ++drawn_;
      return index + 1;
    }
  }
  return 0;
}

void TableTopCardBag::Return(int value) {
  // The count can be zero for a card still on the table, when it was drawn before the stock
  // started over; taking one off would make the count negative.
  if (value < 1 || value > count_ || drawnOf_[static_cast<size_t>(value - 1)] <= 0) return;
  --drawnOf_[static_cast<size_t>(value - 1)];
  --drawn_;
}

int TableTopCardBag::DrawnOf(int value) const {
  return value >= 1 && value <= count_ ? drawnOf_[static_cast<size_t>(value - 1)] : 0;
}

// ---------------------------------------------------------------------------------------------
// Life

TripeaksBoard::TripeaksBoard(TripeaksBoardOwner* owner) : owner_(owner) {}

TripeaksBoard::~TripeaksBoard() {
  // The editor may hold a tile of the board, so it goes before the tiles.
  SetEditor(nullptr);
  TripeaksBoard::Clear(kAllParts);
}

const TripeaksInfo* TripeaksBoard::GetInfo() const { return owner_ ? owner_->GetTripeaksInfo() : nullptr; }

void TripeaksBoard::SetCardSize(Vec2 size) {
  // Written as a negated test so that NaN is refused as well as zero and negative sizes; SideFor
  // divides by both.
  if (!(size.x > 0.0f && size.y > 0.0f)) return;
  SetTileSize(size);
  SetSize(SideFor(size.x), SideFor(size.y));
}

std::unique_ptr<TableTile> TripeaksBoard::CreateTile(const std::string& name, int value) {
  // A key without a creator, or a creator that gives nothing, falls back to a plain card, so the
  // result is never null.
  if (std::unique_ptr<TableTile> tile = TableTileFactory::Instance().Create(name, this, value)) return tile;
  return std::make_unique<HOMTableTopCard>(this, name, value);
}

TableTile* TripeaksBoard::GetHintTile() {
  if (playable_.empty()) return nullptr;
  return playable_[static_cast<size_t>(CRand()) % playable_.size()];
}

void TripeaksBoard::Clear(int parts) {
  moving_.clear();
  removed_.clear();
  // The pile cards pass into removed_, so they outlive this call and are freed on a later quiet
  // frame or with the board.
  ClearPiles();
  stock_.reset();
  deck_ = nullptr;
  // The layout cards listed may go with their layers.
  playable_.clear();
  playableCount_ = 0;
  TableBase::Clear(parts);
}

// ---------------------------------------------------------------------------------------------
// Frames

void TripeaksBoard::Update(float dt) {
  // The flag is lowered before the cards update and read after them, so movement must raise it
  // again in each frame to hold back the steps below.
  busyLastFrame_ = busy_;
  busy_ = false;
  TableBase::Update(dt);
  if (!moving_.empty()) {
    // From the last: a card that lands leaves the list during its own Update.
    for (size_t at = moving_.size(); at-- > 0;) {
      HOMTableTopCard* card = moving_[at].get();
      card->Update(dt);
      // The slot is checked before the card is used, because landing may have taken it out. If the
      // card at index 1 of three lands, the one from index 2 slides into its slot; that one was
      // updated already, and the walk goes on at 0.
      if (at >= moving_.size() || moving_[at].get() != card || card->GetMovement()) continue;
      // Its movement ended with nowhere to land: it is off the table for good.
      removed_.push_back(std::move(moving_[at]));
      moving_.erase(moving_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // Reloading, recounting and freeing wait for a later frame, even when the last flying card has
    // just landed.
    return;
  }
  if (reloadPending_ && !busy_) {
    // Redeal raised this flag; by now the cards it sent to the deck have arrived, so the layout
    // can be read again without replacing layers under a running movement.
    reloadPending_ = false;
    Load(GetFileName(), kLayers);
    return;
  }
  if (refreshPending_) {
    if (!busy_) RefreshMoves();
    return;
  }
  // Cards are freed here and not when they leave the table, because a card can be taken off during
  // its own Update and must survive until that returns.
  if (!busy_) removed_.clear();
}

void TripeaksBoard::Render(bool fromLeft) {
  TableBase::Render(fromLeft);
  for (const auto& card : moving_) {
    // A flying card lies in no layer, so the base drawing does not reach it; drawn last, it passes
    // over the cards on the table.
    card->Draw();
    card->AfterDraw();
  }
  TableBaseEditor* editor = GetEditor();
  if (!editor) return;
  // The brush's preview tile can lie in a layer, where it would be counted as a card.
  editor->HidePreview();
  int count = 0;
  for (int index = 0; index < GetLayerCount(); ++index) count += GetLayer(index)->CountTiles();
  editor->ShowPreview();
  FontManager::Instance().Print(Vec2(0.05f, 0.9f), "Cards: %d", count);
}

// ---------------------------------------------------------------------------------------------
// Files and edit mode

bool TripeaksBoard::Load(const std::string& file, int parts) {
  // Remembered first, since the editor may be dropped just below and edit mode has to be entered
  // again after loading.
  const bool editing = GetEditor() != nullptr;
  if (editing && IsIdle()) {
    SetEditor(nullptr);
    NewGame();
  }
  const int width = GetWidth();
  const int height = GetHeight();
  // The developers' room test opens every game in turn: the layouts are not read then.
  const bool reading = hom::HOMVerifier::Instance() == nullptr;
  const bool read = reading && TableBase::Load(file, parts);
  SetFileName(file);
  if (GetWidth() != width || GetHeight() != height) {
    // The board may grow but not shrink, and no loaded tile is cut off: a 20 by 15 board that
    // reads an 18 by 16 layout becomes 20 by 16.
    SetSize(std::max(width, GetWidth()), std::max(height, GetHeight()));
  }
  if (editing) {
    // Forced, because the NewGame above leaves the board busy; if the editor was kept, this does
    // nothing.
    EnterEditMode(true);
  } else if (read || !reading) {
    NewGame();
  } else {
    // A board that did not load has no layout: no stock, deck or piles are dealt onto it.
    LOG_BADDATA("Warning: tri-peaks board " << file << " did not load; no cards are dealt!");
    ResetCounts();
  }
  return read;
}

void TripeaksBoard::EnterEditMode(bool force) {
  if (GetEditor() || !(force || IsIdle())) return;
  if (!minigames::MinigameEditors::HasBoardEditor()) {
    LOG_WARNING("No tri-peaks board editor is installed; the board stays in play.");
    return;
  }
  // Piles and deck are dealt, not part of the layout, and a layer writes out all its tiles, so
  // they must go before editing. This comes after the editor check, so a board that stays in play
  // keeps them.
  ClearPiles();
  if (deck_) Discard(deck_);
  deck_ = nullptr;
  stock_.reset();
  SetEditor(minigames::MinigameEditors::MakeBoardEditor(*this));
}

// ---------------------------------------------------------------------------------------------
// The table

std::vector<HOMTableTopCard*> TripeaksBoard::CardsOnTable() const {
  // The order, layers from the bottom up and each row by row, is the order of dealing, and Undeal
  // walks it backwards. The list is a copy, so callers may take cards off the table while going
  // through it.
  std::vector<HOMTableTopCard*> cards;
  for (int index = 0; index < GetLayerCount(); ++index) {
    const TableLayer* layer = GetLayer(index);
    for (int row = 0; row < layer->GetHeight(); ++row) {
      for (int col = 0; col < layer->GetWidth(); ++col) {
        if (auto* card = dynamic_cast<HOMTableTopCard*>(layer->TileAt(col, row))) cards.push_back(card);
      }
    }
  }
  return cards;
}

bool TripeaksBoard::IsPile(const HOMTableTopCard* card) const {
  return card && std::find(piles_.begin(), piles_.end(), card) != piles_.end();
}

bool TripeaksBoard::IsLayoutCard(const HOMTableTopCard* card) const {
  return card && !card->IsDeck() && !IsPile(card);
}

// Takes the card from the flying list or else from its layer, and does nothing when it is in
// neither. It leaves piles_, selected_ and deck_ alone, so the caller must update those.
void TripeaksBoard::Discard(HOMTableTopCard* card) {
  playable_.erase(std::remove(playable_.begin(), playable_.end(), card), playable_.end());
  if (std::unique_ptr<HOMTableTopCard> flying = TakeMoving(card)) {
    removed_.push_back(std::move(flying));
  } else if (RemoveTile(card)) {
    removed_.push_back(std::unique_ptr<HOMTableTopCard>(card));
  }
}

std::unique_ptr<HOMTableTopCard> TripeaksBoard::TakeMoving(HOMTableTopCard* card) {
  const auto found =
      std::find_if(moving_.begin(), moving_.end(), [card](const auto& entry) { return entry.get() == card; });
  if (found == moving_.end()) return nullptr;
  std::unique_ptr<HOMTableTopCard> taken = std::move(*found);
  moving_.erase(found);
  return taken;
}

void TripeaksBoard::ClearPiles() {
  for (HOMTableTopCard* pile : std::vector<HOMTableTopCard*>(piles_)) Discard(pile);
  piles_.clear();
  selected_ = nullptr;
}

bool TripeaksBoard::SendTo(HOMTableTopCard* card, const std::string& movement, HOMTableTopCard* target, int index) {
  // True means the card is now in flight and must end up in moving_ if it leaves its cell; after
  // false it has either landed already or not moved at all.
  if (card->StartMoveTo(movement, target, index)) return true;
  if (!target || !card->CanMove()) return false;
  // Without its movement a card taken out of its cell would be on its way for ever (lost, its
  // pile never changed): it lands at once instead.
  if (missingMovements_.insert(movement).second) {
    // The insertion succeeds only for a name not seen before, so each missing movement is logged
    // once.
    LOG_BADDATA("Warning: card movement " << movement << " is missing from " << TripeaksAnimData::kSource.file
                                          << "; cards land without it!");
  }
  OnCardArrived(card, target);
  return false;
}

// ---------------------------------------------------------------------------------------------
// Dealing

void TripeaksBoard::ResetCounts() {
  // The counts stay at zero until the refresh asked for here runs in Update, after the dealt cards
  // have come to rest.
  cardsLeft_ = 0;
  playableCount_ = 0;
  playable_.clear();
  busy_ = true;
  busyLastFrame_ = true;
  refreshPending_ = true;
  reloadPending_ = false;
}

void TripeaksBoard::NewGame() {
  ResetCounts();
  const TripeaksInfo* info = GetInfo();
  if (!info) return;
  stock_ = std::make_unique<TableTopCardBag>(TableTopCardBag::kValueCount, info->DeckC);
  // The old deck has to leave its cell first, as a layer refuses a tile within one cell of
  // another.
  if (deck_) Discard(deck_);
  deck_ = nullptr;
  std::unique_ptr<TableTile> made = CreateTile("deck", 0);
  auto* deck = dynamic_cast<HOMTableTopDeck*>(made.get());
  // Offsets count back from the right and bottom edges: 15 columns and an offset of 2 give column
  // 12.
  const int col = CellIndex(static_cast<int64_t>(GetWidth()) - info->DeckOffsetX - 1);
  const int row = CellIndex(static_cast<int64_t>(GetHeight()) - info->DeckOffsetY - 1);
  if (deck && PlaceTile(deck, 0, col, row)) {
    // The layer owns the deck from here; a refused one is deleted with the pointer, and the cards
    // then get their values without a deal movement.
    made.release();
    deck_ = deck;
  } else {
    LOG_BADDATA("Warning: the deck of tri-peaks layout " << info->Name << " does not fit on the board at (" << col
                                                         << ", " << row << ")!");
  }
  Deal();
}

void TripeaksBoard::Deal() {
  int index = 0;
  for (HOMTableTopCard* card : CardsOnTable()) {
    if (!card->IsDeck()) {
      card->SetValue(stock_ ? stock_->Draw() : 0);
      card->SetNormal();
    }
    if (deck_) {
      card->StartMoveFrom("deal", deck_, index);
      busy_ = true;
    }
    ++index;
  }
  // The numbering runs on into the piles and counts the deck too: with 28 layout cards and the
  // deck, the first pile gets 29.
  DealPiles(index);
}

void TripeaksBoard::DealPiles(int firstIndex) {
  ClearPiles();
  const TripeaksInfo* info = GetInfo();
  if (!info || !stock_) return;
  // A card is two cells wide, so the spacing is the number of free columns between piles: spacing
  // 1 and offset 2 put them at columns 2, 5 and 8.
  const int64_t step = static_cast<int64_t>(info->PileSpacing) + 2;
  const int row = CellIndex(static_cast<int64_t>(GetHeight()) - info->PileOffsetY - 1);
  // No row holds more piles than it has columns: the rest would only be refused.
  const int count = std::min(info->PileC, GetWidth());
  int refused = std::max(info->PileC, 0) - std::max(count, 0);
  for (int i = 0; i < count; ++i) {
    const int value = stock_->Draw();
    std::unique_ptr<HOMTableTopCard> card = AsCard(CreateTile("card", value));
    const int col = CellIndex(step * i + info->PileOffsetX);
    if (!card || !PlaceTile(card.get(), 0, col, row)) {
      // The value goes back, or the stock would be one card short for a pile that never reached
      // the table.
      stock_->Return(value);
      ++refused;
      continue;
    }
    HOMTableTopCard* pile = card.release();
    piles_.push_back(pile);
    if (deck_) pile->StartMoveFrom("deal_stack", deck_, firstIndex + i);
  }
  if (refused > 0) {
    LOG_BADDATA("Warning: " << refused << " of the " << info->PileC << " piles of tri-peaks layout " << info->Name
                            << " do not fit on the board!");
  }
}

void TripeaksBoard::DealFromStock() {
  // Without the check on the cards left, Draw would start the stock over and deal on without end.
  if (!stock_ || stock_->CardsLeft() <= 0 || !deck_) return;
  for (size_t i = 0; i < piles_.size(); ++i) {
    const int value = stock_->Draw();
    std::unique_ptr<HOMTableTopCard> card = AsCard(CreateTile("card", value));
    if (!card) {
      stock_->Return(value);
      continue;
    }
    // It flies from the deck, off the table until it lands on the pile.
    card->SetCell(deck_->GetCol(), deck_->GetRow());
    HOMTableTopCard* flying = card.get();
    // The card must be listed before SendTo: when the movement is missing it lands at once, and
    // ReplaceOnTable looks for it in this list.
    moving_.push_back(std::move(card));
    SendTo(flying, "deal_stack", piles_[i], static_cast<int>(i));
    // With 3 cards left and 4 piles, the first three are covered and the last keeps its card.
    if (stock_->CardsLeft() <= 0) break;
  }
  if (selected_) selected_->SetNormal();
  selected_ = nullptr;
  busy_ = true;
  refreshPending_ = true;
  hom::HOMMinigameBase* game = owner_ ? owner_->GetTripeaksGame() : nullptr;
  hom::HOMMinigameManager::Instance().GetEvent(hom::HOMMinigameManager::kGameEvent9).Notify(game, nullptr);
}

void TripeaksBoard::Redeal() {
  if (!IsIdle() || cardsLeft_ <= 0) return;
  // The reload itself happens in Update, once the cards sent off by Undeal have reached the deck.
  reloadPending_ = true;
  Undeal();
}

void TripeaksBoard::Undeal() {
  const std::vector<HOMTableTopCard*> cards = CardsOnTable();
  if (selected_) selected_->SetNormal();
  selected_ = nullptr;
  // Only the list is emptied: the pile cards stay in their layers and fly to the deck like the
  // others, leaving their cells on arrival.
  piles_.clear();
  int index = 0;
  // Layers from the top, rows from the bottom, columns from the right: the deal backwards.
  for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
    if (!(*it)->IsDeck()) SendTo(*it, "undeal", deck_, index++);
  }
  busy_ = true;
}

// ---------------------------------------------------------------------------------------------
// Play

bool TripeaksBoard::CanPlay(HOMTableTopCard* card) {
  return card && card->IsActive() && !card->GetMovement() && GetFreeLayer(card) != nullptr;
}

bool TripeaksBoard::CanStack(const HOMTableTopCard& a, const HOMTableTopCard& b) {
  // Asked both ways, so it is enough that one of the two cards accepts the other.
  return a.IsNeighbour(b) || b.IsNeighbour(a);
}

void TripeaksBoard::OnCardClicked(HOMTableTopCard* card) {
  // HandleClick comes last, so a card that acts on clicks itself is asked only when it could be
  // played.
  if (!IsIdle() || !card || card == selected_ || !CanPlay(card) || card->HandleClick()) return;
  if (IsPile(card)) {
    if (selected_) selected_->SetNormal();
    selected_ = card;
    card->SetSelected();
    return;
  }
  // A selected pile that fits is kept; otherwise one of the fitting piles is chosen at random.
  // When none fits, the selection stays and the click has no effect.
  if (!selected_ || !CanStack(*selected_, *card)) {
    std::vector<HOMTableTopCard*> matches;
    for (HOMTableTopCard* pile : piles_) {
      if (CanStack(*pile, *card)) matches.push_back(pile);
    }
    if (!matches.empty()) {
      if (selected_) selected_->SetNormal();
      selected_ = matches[static_cast<size_t>(CRand()) % matches.size()];
      selected_->SetSelected();
    }
  }
  if (!selected_ || !CanStack(*selected_, *card)) return;
  busy_ = true;
  refreshPending_ = true;
  // Only a card really in flight is moved to the flying list. After false it may already lie on
  // the pile, and taking it out here would undo that landing.
  if (SendTo(card, "slide", selected_, 0)) {
    // In flight the card leaves its cell, which frees the cards it covered.
    RemoveTile(card);
    moving_.push_back(std::unique_ptr<HOMTableTopCard>(card));
  }
}

void TripeaksBoard::OnCardArrived(HOMTableTopCard* card, HOMTableTopCard* target) {
  if (!card || !target) return;
  if (target->IsDeck()) {
    // The value becomes available to later draws, while the card itself is discarded.
    if (stock_) stock_->Return(card->GetValue());
    Discard(card);
    return;
  }
  const auto pile = std::find(piles_.begin(), piles_.end(), target);
  // The new card takes over the same slot, so the piles keep their number and order.
  if (pile != piles_.end()) *pile = card;
  ReplaceOnTable(card, target);
}

void TripeaksBoard::ReplaceOnTable(HOMTableTopCard* card, HOMTableTopCard* target) {
  // Read before the target is discarded, which clears its layer.
  TableLayer* layer = target->GetLayer();
  const int col = target->GetCol();
  const int row = target->GetRow();
  const bool wasSelected = target == selected_;
  std::unique_ptr<HOMTableTopCard> landing = TakeMoving(card);
  // A card that lands without a movement was never in flight and still lies in its own cell.
  if (!landing && RemoveTile(card)) landing.reset(card);
  // The target must be gone before the card is placed, since the layer refuses an occupied cell.
  Discard(target);
  if (wasSelected) selected_ = nullptr;
  if (landing && layer && layer->Place(landing.get(), col, row)) {
    landing.release();
    if (wasSelected) {
      selected_ = card;
      card->SetSelected();
    }
  } else if (landing) {
    // The target's place is gone: the card goes off the table with it.
    piles_.erase(std::remove(piles_.begin(), piles_.end(), card), piles_.end());
    removed_.push_back(std::move(landing));
  }
}

void TripeaksBoard::RefreshMoves() {
  RefreshCounts();
  refreshPending_ = false;
}

void TripeaksBoard::RefreshCounts() {
  playableCount_ = 0;
  cardsLeft_ = 0;
  playable_.clear();
  int tiles = 0;
  for (HOMTableTopCard* card : CardsOnTable()) {
    ++tiles;
    if (!IsLayoutCard(card) || !CanPlay(card)) continue;
    const bool matches = std::any_of(piles_.begin(), piles_.end(),
                                     [card](const HOMTableTopCard* pile) { return CanStack(*card, *pile); });
    if (matches) {
      playable_.push_back(card);
      ++playableCount_;
    }
  }
  for (const auto& card : moving_) {
    // A card on its way to a pile will replace the card there, so counting it would make one pile
    // count twice.
    if (!IsPile(card->GetTarget())) ++tiles;
  }
  // 28 layout cards, a deck and 3 piles make 32 tiles, which leaves 28 to play.
  cardsLeft_ = tiles - (deck_ ? 1 : 0) - static_cast<int>(piles_.size());
}

/*
 * Runs a swap puzzle judged by rows and columns instead of by home slots. BuildPieces lays the
 * items out in grid_ and tags them; SwapPair changes the grid first and the pieces second, and
 * RefreshCorrectSprites then copies the verdict of each item's cell into its piece, where
 * IsPieceHome reads it. The hint and the self-solve try exchanges on the grid alone and undo them
 * before choosing one. The self-solve first seeks more correct cells and then, with restoring_
 * set, returns pieces to their set-up slots until restored_ ends the game.
 */
#include "minigames/swaps/hom_minigame_swap_unique.h"

#include <algorithm>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/rooms/hom_room.h"

namespace hom {

namespace {

// A grid side beyond any board; it keeps a hostile value out of the integer conversion (the
// grid's own cap refuses what lies between).
constexpr int kUniqueSwapMaxSide = 65536;
// What ShowHint returns when it queued an exchange: one click on each of two items.
constexpr int kUniqueSwapHintClicks = 2;

// An absent key gives -1, which BuildGrid reads as "no custom side".
int UniqueSwapGridSide(const HOMMinigameBase& game, const char* key) {
  return game.GetParamInt(key, -1, -1, kUniqueSwapMaxSide, num::OutOfRange::kClamp);
}

// How many places the items stand in along one axis: positions closer than half the smallest
// item's extent share a place.
int UniqueSwapPlaces(const std::vector<HOMItem*>& items, float Vec2::*axis) {
  std::vector<float> places;
  float smallest = 0.0f;
  for (HOMItem* item : items) {
    places.push_back(item->GetPosition(Placement::kAbsolute).*axis);
    const float extent = item->GetSize().*axis;
    // Items without extent are passed over, since a zero here would make the tolerance zero and
    // split places that differ by a fraction.
    if (extent > 0.0f && (smallest <= 0.0f || extent < smallest)) smallest = extent;
  }
  std::sort(places.begin(), places.end());
  const float tolerance = smallest * 0.5f;
  int count = places.empty() ? 0 : 1;
  // Neighbours in sorted order are compared, not each position with the first. Positions 10, 12,
  // 60 and 110 with a smallest extent of 40 (tolerance 20) have gaps of 2, 48 and 50 and give
  // three places.
  for (size_t i = 1; i < places.size(); ++i) count += places[i] - places[i - 1] > tolerance ? 1 : 0;
  return count;
}

std::string UniqueSwapGroups(const ItemListEntry* entry) {
  return entry ? entry->Params.GetString("groups", "") : std::string();
}

HOMUniqueSwapPiece* AsUniquePiece(HOMSwapPiece* piece) { return static_cast<HOMUniqueSwapPiece*>(piece); }

}  // namespace

void RegisterUniqueSwapGame(HOMMinigameFactory& factory) {
  factory.Register("uniqueswap", &HOMMinigameFactory::Make<HOMMinigameSwapUnique>, false);
}

// ---- the board ----

void HOMUniqueSwapGrid::RefreshItem(HOMItem* item) {
  // A cell's verdict depends on its own column and row alone, so a change in one cell can alter
  // only the cells that share its column or row. After an exchange both items must be refreshed,
  // because two such crosses are affected.
  const GridCell* cell = FindCell(item);
  if (!cell) return;
  const int column = cell->column;
  const int row = cell->row;
  auto judge = [this](int c, int r) {
    GridCell* target = CellAtIndex(GetCellIndex(c, r));
    if (!target) return;
    HOMItem* held = target->item.Get();
    // A fixed cell has no item to ask for, so it is judged by its coordinates.
    target->correct = held ? IsItemLineUnique(held) : AreLinesUnique(c, r);
  };
  for (int r = 0; r < GetRows(); ++r) judge(column, r);
  for (int c = 0; c < GetColumns(); ++c) judge(c, row);
}

int HOMUniqueSwapGrid::CountCorrect() {
  int correct = 0;
  // The walk ends at the first index without a cell. Fixed cells are left out of the count because
  // they hold no item.
  for (int index = 0; const GridCell* cell = CellAtIndex(index); ++index) correct += cell->item && cell->correct ? 1 : 0;
  return correct;
}

// ---- the game ----

HOMMinigameSwapUnique::HOMMinigameSwapUnique(HOMRoom* room) : HOMMinigamePictureSwap(room) {}

HOMMinigameSwapUnique::~HOMMinigameSwapUnique() = default;

void HOMMinigameSwapUnique::ReadParameters() {
  HOMMinigamePictureSwap::ReadParameters();
  correctPostcat_ = GetParamString("CorrectPostcat", "");
  customWidth_ = UniqueSwapGridSide(*this, "CustomWidth");
  customHeight_ = UniqueSwapGridSide(*this, "CustomHeight");
  noEmptySwap_ = GetParamFloat("NoEmptySwap", -1.0f) > 0.0f;
}

std::unique_ptr<HOMSwapPiece> HOMMinigameSwapUnique::CreatePiece() { return std::make_unique<HOMUniqueSwapPiece>(); }

void HOMMinigameSwapUnique::OnPieceAdded(HOMSwapPiece* piece) {
  // The correct-sprite rule of the picture swap: the images are made from the item's name.
  if (HOMItem* item = piece->item.Get()) AsUniquePiece(piece)->spriteBase = item->GetName();
}

bool HOMMinigameSwapUnique::SkipsListEntry(const ItemListEntry& entry) {
  if (!entry.IsStatic) return false;
  // The fixed cell still takes a place in the piece list, so the slots of the pieces after it keep
  // matching their indices. Having no item, it is passed over by the exchanges.
  std::unique_ptr<HOMSwapPiece> piece = CreatePiece();
  auto& pieces = GetPieces();
  piece->entry = &entry;
  piece->slot = static_cast<int32_t>(pieces.size());
  pieces.push_back(std::move(piece));
  return true;
}

void HOMMinigameSwapUnique::BuildPieces() {
  // The grid stays null when BuildGrid fails. Exchanges then leave the cells alone, no hint is
  // given and the self-solve stops at once.
  grid_.reset();
  HOMMinigamePictureSwap::BuildPieces();
  if (!BuildGrid()) return;
  // Items are in their cells by now, and their tags go on before any cell is judged; the fixed
  // cells come after the items and get only cells that are still free.
  for (const auto& piece : GetPieces()) {
    HOMItem* item = piece->item.Get();
    const std::string groups = UniqueSwapGroups(piece->entry);
    if (item && !groups.empty()) grid_->AddItemTags(item, groups);
  }
  for (const auto& piece : GetPieces()) {
    if (!piece->item.Get() && piece->entry) PlaceStaticCell(*piece->entry);
  }
  // The cells are judged as they were laid out; from here every exchange judges the lines it
  // touches.
  for (const auto& piece : GetPieces()) grid_->RefreshItem(piece->item.Get());
  RefreshCorrectSprites();
}

bool HOMMinigameSwapUnique::BuildGrid() {
  std::vector<HOMItem*> items;
  for (const auto& piece : GetPieces()) {
    if (HOMItem* item = piece->item.Get()) items.push_back(item);
  }
  if (items.empty()) return false;
  // One custom side alone has no effect: both must be above 0, or the two are counted from the
  // item positions.
  const bool custom = customWidth_ > 0 && customHeight_ > 0;
  const int columns = custom ? customWidth_ : UniqueSwapPlaces(items, &Vec2::x);
  const int rows = custom ? customHeight_ : UniqueSwapPlaces(items, &Vec2::y);
  grid_ = std::make_unique<HOMUniqueSwapGrid>();
  if (grid_->BuildFromPositions(items, columns, rows, HOMMinigameGridSet::ItemPositions::kCurrent)) return true;
  const MinigameInfo* record = GetInfo();
  LOG_ERROR("Failed to initialize grid for minigame '" << (record ? record->Name : std::string()) << "' !!");
  grid_.reset();
  return false;
}

void HOMMinigameSwapUnique::PlaceStaticCell(const ItemListEntry& entry) {
  // Counted from 1 in the data; tested before the step down, which the smallest int would wrap.
  const int columnFromOne = entry.Params.GetInt("col", 0);
  const int rowFromOne = entry.Params.GetInt("row", 0);
  if (columnFromOne < 1 || rowFromOne < 1) {
    LOG_BADDATA("Need valid col and row parameters for static items!");
    return;
  }
  // The grid counts from 0, so "col" 1 and "row" 3 name column 0, row 2.
  const int column = columnFromOne - 1;
  const int row = rowFromOne - 1;
  if (!grid_->PlaceItem(nullptr, column, row, 0)) {
    LOG_BADDATA("Warning: static cell (" << column + 1 << ", " << row + 1 << ") refused: the cell is taken");
    return;
  }
  // The values are tied to the cell itself, as there is no item to carry them.
  const std::string groups = UniqueSwapGroups(&entry);
  if (!groups.empty()) grid_->AddCellTags(column, row, groups);
}

void HOMMinigameSwapUnique::StartGame() {
  // Reset before the base starts the game: a restored_ left over from an earlier self-solve would
  // make AreAllPiecesHome true at once.
  restoring_ = false;
  restored_ = false;
  HOMMinigamePictureSwap::StartGame();
}

void HOMMinigameSwapUnique::EndGame() {
  HOMMinigamePictureSwap::EndGame();
  grid_.reset();
}

void HOMMinigameSwapUnique::RenderDebug(const Vec2& origin, float scale) {
  HOMMinigameBase::RenderDebug(origin, scale);
  if (grid_) grid_->RenderDebug();
}

// ---- pieces ----

bool HOMMinigameSwapUnique::HasGroups(const HOMSwapPiece* piece) const {
  // The groups travel with the item through the grid; the piece's entry stays with its slot.
  const HOMMinigameGridSet::GridCell* cell = grid_ && piece ? grid_->FindCell(piece->item.Get()) : nullptr;
  return cell && !cell->tags.empty();
}

bool HOMMinigameSwapUnique::IsPieceHome(HOMSwapPiece* piece, int /*slot*/) {
  if (!piece) return false;
  // The slot plays no part: a piece is home wherever its cell is correct. The flag is the one
  // RefreshCorrectSprites stored last, so it is stale between a grid change and that call.
  return (piece->entry && piece->entry->IsStatic) || AsUniquePiece(piece)->correct;
}

bool HOMMinigameSwapUnique::IsPieceHomeIgnoringTurn(HOMSwapPiece* piece, int slot, bool /*turned*/) {
  return IsPieceHome(piece, slot);
}

bool HOMMinigameSwapUnique::IsWrong(HOMSwapPiece* piece) {
  // A piece without group values does not count as wrong, so neither the hint nor SolveStep starts
  // from one.
  return piece->item.Get() && HasGroups(piece) && !IsPieceHome(piece, -1);
}

// The restored arrangement is accepted as finished even if some line still holds a value twice;
// without this the game could not end after a self-solve.
bool HOMMinigameSwapUnique::AreAllPiecesHome() { return restored_ || HOMMinigamePictureSwap::AreAllPiecesHome(); }

bool HOMMinigameSwapUnique::CanSwapPieces(HOMSwapPiece* a, HOMSwapPiece* b) {
  return !(noEmptySwap_ && !HasGroups(a) && !HasGroups(b));
}

void HOMMinigameSwapUnique::ExchangeCells(HOMItem* a, HOMItem* b) {
  // Does nothing when an item is missing or the grid refuses. Exchanging the same two items again
  // restores cells and verdicts, which the trial methods below rely on.
  if (!grid_ || !a || !b || !grid_->SwapItems(a, b)) return;
  grid_->RefreshItem(a);
  grid_->RefreshItem(b);
}

void HOMMinigameSwapUnique::SwapPair(HOMSwapPiece* a, HOMSwapPiece* b) {
  if (a && b) ExchangeCells(a->item.Get(), b->item.Get());
  HOMMinigamePictureSwap::SwapPair(a, b);
  // Runs last, so that a caller asking IsPieceHome straight after the exchange gets the new
  // verdicts. It covers all pieces because an exchange can also change the verdict of pieces that
  // did not move.
  RefreshCorrectSprites();
}

void HOMMinigameSwapUnique::RefreshCorrectSprites() {
  if (!grid_) return;
  HOMMinigameItemAnim* anim = GetItemAnim();
  for (const auto& owned : GetPieces()) {
    HOMUniqueSwapPiece* piece = AsUniquePiece(owned.get());
    HOMItem* item = piece->item.Get();
    if (!item) continue;
    piece->correct = grid_->IsItemCorrect(item);
    if (correctPostcat_.empty()) continue;
    const std::string image = piece->correct ? piece->spriteBase + correctPostcat_ : piece->spriteBase;
    if (!anim || !anim->SetItemImage(item, image, piece->correct ? 1 : 0, 0)) item->SetImage(image);
  }
}

bool HOMMinigameSwapUnique::WouldBeHomeAt(HOMSwapPiece* piece, HOMSwapPiece* other) {
  HOMItem* item = piece->item.Get();
  HOMItem* otherItem = other->item.Get();
  // The pieces' own flags are not refreshed during the trial, so IsPieceHome still answers for the
  // real arrangement. The caller must have checked that grid_ exists.
  ExchangeCells(item, otherItem);
  const bool home = grid_->IsItemCorrect(item);
  ExchangeCells(item, otherItem);
  return home;
}

bool HOMMinigameSwapUnique::RaisesCorrect(HOMSwapPiece* a, HOMSwapPiece* b) {
  // The whole board is counted, because an exchange can fix one line and spoil another. Equal
  // counts give false.
  const int before = grid_->CountCorrect();
  ExchangeCells(a->item.Get(), b->item.Get());
  const int after = grid_->CountCorrect();
  ExchangeCells(a->item.Get(), b->item.Get());
  return after > before;
}

// ---- the hint and the self-solve ----

int HOMMinigameSwapUnique::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  if (IsEffectRunning(false) || !grid_) return 0;
  auto& pieces = GetPieces();
  std::vector<HOMSwapPiece*> candidates;
  for (const auto& owned : pieces) {
    HOMSwapPiece* piece = owned.get();
    if (IsWrong(piece) && !IsItemBusy(piece->item.Get(), true)) candidates.push_back(piece);
  }
  if (candidates.empty()) return 0;
  // The hint clicks for the player: a piece still selected would take the first click.
  ForgetPieceRefs();
  // Only this one wrong piece is tried; if no partner fits it, the request ends without a hint.
  HOMSwapPiece* piece = candidates[static_cast<size_t>(CRand()) % candidates.size()];
  std::vector<HOMSwapPiece*> partners;
  for (const auto& owned : pieces) {
    HOMSwapPiece* other = owned.get();
    if (other == piece || !other->item.Get() || IsPieceHome(other, -1)) continue;
    // It is the partner that must become correct in the chosen piece's cell; the chosen piece
    // itself may stay wrong.
    if (WouldBeHomeAt(other, piece) && CanSwapPieces(other, piece)) partners.push_back(other);
  }
  if (partners.empty()) return 0;
  HOMSwapPiece* partner = partners[static_cast<size_t>(CRand()) % partners.size()];
  const std::vector<HOMItem*> clicked = {piece->item.Get(), partner->item.Get()};
  QueueItemAnim(CreateAutoClickStep(this, clicked, kHintClickInterval, false));
  if (HOMRoom* room = GetRoom()) room->ShowHintOnItems(clicked);
  return kUniqueSwapHintClicks;
}

void HOMMinigameSwapUnique::SwapAndFlagHome(HOMSwapPiece* a, HOMSwapPiece* b) {
  // SwapPair is used directly, so the self-solve plays no "_onswapstart" effect and reports no
  // wrong pieces, only those that are now correct.
  SwapPair(a, b);
  for (HOMSwapPiece* piece : {a, b}) {
    if (IsPieceHome(piece, -1)) piece->correctPending = true;
  }
}

bool HOMMinigameSwapUnique::SolveStep() {
  auto& pieces = GetPieces();
  bool anyWrong = false;
  for (size_t i = 0; i < pieces.size(); ++i) {
    HOMSwapPiece* piece = pieces[i].get();
    if (!IsWrong(piece)) continue;
    anyWrong = true;
    // Returning true without an exchange keeps the self-solve alive until the item is free.
    if (IsItemBusy(piece->item.Get(), true)) return true;
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      HOMSwapPiece* other = pieces[j].get();
      HOMItem* otherItem = other->item.Get();
      // The count of correct cells has to rise strictly and is bounded by the board, so this phase
      // cannot go round in circles.
      if (!otherItem || IsItemBusy(otherItem, true) || !RaisesCorrect(piece, other)) continue;
      SwapAndFlagHome(piece, other);
      return true;
    }
  }
  // Every exchange left keeps or lowers the count: the player's arrangement can be improved no
  // further by single exchanges, and the set-up arrangement is where the self-solve ends.
  if (anyWrong) restoring_ = true;
  return false;
}

bool HOMMinigameSwapUnique::RestoreStep() {
  auto& pieces = GetPieces();
  for (size_t i = 0; i < pieces.size(); ++i) {
    HOMSwapPiece* piece = pieces[i].get();
    const int own = static_cast<int>(i);
    // A piece's index is its set-up slot. From slots 1, 2, 0 the first call exchanges pieces 0 and
    // 2 (0, 2, 1), the second pieces 1 and 2 (0, 1, 2), and the third sets restored_.
    if (!piece->item.Get() || piece->slot == own) continue;
    const auto standing = std::find_if(pieces.begin(), pieces.end(), [own](const std::unique_ptr<HOMSwapPiece>& held) {
      return held->item.Get() && held->slot == own;
    });
    if (standing == pieces.end()) continue;
    HOMSwapPiece* other = standing->get();
    if (IsItemBusy(piece->item.Get(), true) || IsItemBusy(other->item.Get(), true)) return true;
    SwapAndFlagHome(piece, other);
    return true;
  }
  restored_ = true;
  return false;
}

void HOMMinigameSwapUnique::FixRotations() {
  // The flag is raised again only while a step did something or waits, so the tick stops calling
  // once the work is done. When SolveStep gives up it sets restoring_, and the first restore step
  // follows in the same call.
  SetFinishing(false);
  if (!grid_ || restored_) return;
  if (!restoring_ && SolveStep()) {
    SetFinishing(true);
    return;
  }
  if (restoring_ && RestoreStep()) SetFinishing(true);
}

}  // namespace hom

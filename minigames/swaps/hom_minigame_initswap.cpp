/*
 * Builds pieces from room items and derives their slots from where those items lie, compared with
 * the home positions of the other pieces' items. BuildPieces adds the pieces, drops those on no
 * place and only then assigns slots through FindPlace. Both later steps search the same piece
 * list, so removing a piece changes places as well as indices.
 */
#include "minigames/swaps/hom_minigame_initswap.h"

#include <cstddef>
#include <memory>
#include <string>

#include "core/log.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_factory.h"

namespace hom {

namespace {

bool LiesOnPlace(const Vec2& position, const Vec2& place) {
  const float tolerance = HOMMinigameInitSwap::kPlaceTolerance;
  return position.x >= place.x - tolerance && position.x <= place.x + tolerance && position.y >= place.y - tolerance &&
         position.y <= place.y + tolerance;
}

}  // namespace

void RegisterInitSwapGame(HOMMinigameFactory& factory) {
  factory.Register("initswap", &HOMMinigameFactory::Make<HOMMinigameInitSwap>, false);
}

HOMMinigameInitSwap::HOMMinigameInitSwap(HOMRoom* room) : HOMMinigamePictureSwap(room) {}

HOMMinigameInitSwap::~HOMMinigameInitSwap() = default;

HOMSwapPiece* HOMMinigameInitSwap::AddPiece(const std::string& name, const ItemListEntry* entry) {
  HOMItem* item = FindLatestRoomItem(name);
  if (!item) {
    LOG_BADDATA("Warning: Item " << name << " does not exist in room!");
    // A missing item adds no piece, so the pieces after it get lower indices than their entries
    // have.
    return nullptr;
  }
  item->SetActive(true);
  std::unique_ptr<HOMSwapPiece> piece = CreatePiece();
  piece->item = item;
  piece->entry = entry;
  piece->slot = -1;
  // Taken before the move, which leaves the unique_ptr empty.
  HOMSwapPiece* added = piece.get();
  GetPieces().push_back(std::move(piece));
  return added;
}

int HOMMinigameInitSwap::FindPlace(const HOMItem* item) {
  if (!item) return -1;
  const Vec2 position = item->GetPosition(Placement::kAbsolute);
  const auto& pieces = GetPieces();
  for (size_t i = 0; i < pieces.size(); ++i) {
    const HOMItem* owner = pieces[i]->item.Get();
    // The first match wins. If item 0 lies on the home of item 1 and the reverse, their slots
    // become 1 and 0.
    if (owner && LiesOnPlace(position, owner->GetHomePosition())) return static_cast<int>(i);
  }
  return -1;
}

void HOMMinigameInitSwap::BuildPieces() {
  const ItemListInfo* list = GetItemList();
  if (!list) return;
  for (const ItemListEntry& entry : list->Entries) AddPiece(entry.Item, &entry);
  // Slots are indices into the final list, so every piece that will leave must be gone before
  // any slot is given out.
  DropUnplacedPieces();
  auto& pieces = GetPieces();
  for (size_t i = 0; i < pieces.size(); ++i) {
    HOMSwapPiece* piece = pieces[i].get();
    piece->slot = FindPlace(piece->item.Get());
    // With correct pieces locked, an item that already starts on its own place is made inactive at
    // once.
    if (piece->slot == static_cast<int>(i) && IsLockCorrect()) piece->item.Get()->SetActive(false);
  }
}

void HOMMinigameInitSwap::DropUnplacedPieces() {
  const std::string gameName = GetInfo() ? GetInfo()->Name : std::string();
  auto& pieces = GetPieces();
  // Taking a piece out also takes its place away, which may leave another piece on no place.
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (size_t i = 0; i < pieces.size();) {
      HOMItem* item = pieces[i]->item.Get();
      // A lost item also yields -1, so its piece is dropped too.
      if (FindPlace(item) >= 0) {
        ++i;
        continue;
      }
      LOG_ERROR(gameName << " cannot find correct position for " << (item ? item->GetName() : std::string())
                         << ", item will be ignored.");
      // The next piece moves into index i, so i stays. If piece 0 lies on the home of piece 1 and
      // piece 1 lies nowhere, the first pass drops piece 1 and the second drops piece 0.
      pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
      dropped = true;
    }
  }
}

}  // namespace hom

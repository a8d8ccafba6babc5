/*
 * Plays a swap game by changing images instead of positions. BuildPieces turns the round's list
 * entries into sprite records and pieces, and the swap base's exchange then trades only the
 * pieces' slots and entries. UpdatePieceRotation composes an image from two records, the piece's
 * own and that of the piece whose home slot it stands in. Records are found by item name, so the
 * key of a record and the name given to AddPiece must stay the same.
 */
#include "minigames/swaps/hom_minigame_spriteswap.h"

#include <memory>
#include <string>

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/data/minigame_side_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_steps.h"

namespace hom {

namespace {

// "lamp[_1]" gives the prefix "lamp" and the suffix "_1"; without a filled pair of brackets the
// suffix is the text before any bracket and there is no prefix.
void SplitSpriteData(const std::string& data, HOMMinigameSpriteSwap::Sprite* sprite) {
  const size_t open = data.find('[');
  const size_t close = data.rfind(']');
  // For "lamp[_1]" open is 4 and close is 7, so the suffix is the two characters from index 5.
  // "_1[]" fails the last test, as close is open + 1, and ends below with the suffix "_1".
  if (open != std::string::npos && close != std::string::npos && close > open + 1) {
    sprite->prefix = data.substr(0, open);
    sprite->suffix = data.substr(open + 1, close - open - 1);
    return;
  }
  sprite->prefix.clear();
  sprite->suffix = data.substr(0, data.find_first_of("[]"));
}

}  // namespace

void RegisterSpriteSwapGame(HOMMinigameFactory& factory) {
  factory.Register("spriteswap", &HOMMinigameFactory::Make<HOMMinigameSpriteSwap>, false);
}

HOMMinigameSpriteSwap::HOMMinigameSpriteSwap(HOMRoom* room) : HOMMinigameSwapBase(room) {}

HOMMinigameSpriteSwap::~HOMMinigameSpriteSwap() = default;

void HOMMinigameSpriteSwap::BuildPieces() {
  // Cleared before the list is tested, so that a rebuild without a list leaves no records of an
  // earlier round.
  sprites_.Clear();
  const ItemListInfo* list = GetItemList();
  if (!list) return;
  VisitItemListNames(
      *this, list->Entries, [this](const std::string& name, const ItemListEntry& entry) { AddSprite(name, entry); },
      kListThisRound);
}

void HOMMinigameSpriteSwap::AddSprite(const std::string& name, const ItemListEntry& entry) {
  if (entry.CustomData.empty()) {
    LOG_BADDATA("Warning! ItemList entry " << entry.Item
                                           << " does not have CustomData! Ignoring for spriteswap minigame...");
    return;
  }
  auto sprite = std::make_unique<Sprite>();
  SplitSpriteData(entry.CustomData, sprite.get());
  sprite->baseName = name;
  sprite->key = name + sprite->suffix;
  // Copied because the record is moved away by the insert, while the name is still needed for the
  // message and the piece.
  const std::string key = sprite->key;
  // The set ignores case, so "Cat_1" and "cat_1" collide; the later one gets neither record nor
  // piece.
  if (!sprites_.Insert(key, std::move(sprite))) {
    LOG_BADDATA("Warning! Duplicate item " << key << " found! Ignoring for spriteswap minigame...");
    return;
  }
  AddPiece(key, &entry);
}

const HOMMinigameSpriteSwap::Sprite* HOMMinigameSpriteSwap::SpriteOf(const HOMSwapPiece* piece) const {
  const HOMItem* item = piece ? piece->item.Get() : nullptr;
  return item ? sprites_.Find(item->GetName()) : nullptr;
}

bool HOMMinigameSpriteSwap::CanSwapPieces(HOMSwapPiece* a, HOMSwapPiece* b) {
  // A piece without item or record has no partner. Two empty prefixes compare equal, so pieces
  // without a prefix form one group of their own.
  const Sprite* first = SpriteOf(a);
  const Sprite* second = SpriteOf(b);
  if (!first || !second) return false;
  return ToLower(first->prefix) == ToLower(second->prefix);
}

void HOMMinigameSpriteSwap::UpdatePieceRotation(HOMSwapPiece* piece) {
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  const Sprite* sprite = SpriteOf(piece);
  if (item && sprite) {
    const bool home = piece->slot == GetSlotIndex(piece);
    const auto& pieces = GetPieces();
    // The piece at index n has slot n as its home, so its record holds the suffix of slot n. With
    // "cat" + "_1" at index 0 and "dog" + "_2" at index 1, an exchange makes the first item show
    // "cat_2" and the second "dog_1".
    const Sprite* occupied = nullptr;
    if (!home && piece->slot >= 0 && static_cast<size_t>(piece->slot) < pieces.size()) {
      occupied = SpriteOf(pieces[piece->slot].get());
    }
    if (home || occupied) {
      const std::string image = home ? sprite->key : sprite->baseName + occupied->suffix;
      HOMMinigameItemAnim* anim = GetItemAnim();
      if (!anim || !anim->SetItemImage(item, image, home ? 1 : 0, 0)) item->SetImage(image);
    }
  }
  HOMMinigameSwapBase::UpdatePieceRotation(piece);
}

}  // namespace hom

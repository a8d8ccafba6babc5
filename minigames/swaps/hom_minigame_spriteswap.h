#pragma once

#include <string>

#include "core/named_set.h"
#include "minigames/swaps/hom_minigame_swapbase.h"

namespace hom {

class HOMMinigameFactory;
struct ItemListEntry;

// The sprite swap ("spriteswap"): nothing moves. Each piece has a base name and each slot a
// suffix; an item shows its piece's base name followed by the suffix of the slot the piece stands
// in, so an exchange trades looks, not places. Entries write the suffix in "CustomData", either
// alone ("_1") or after a prefix in brackets ("lamp[_1]"); only pieces of one prefix (or both
// without one) may be exchanged. No snapshot. Main thread only.
class HOMMinigameSpriteSwap : public HOMMinigameSwapBase {
 public:
  struct Sprite {
    // The piece's item name: the base name followed by the home slot's suffix.
    std::string key;
    std::string baseName;
    std::string prefix;
    std::string suffix;
  };

  explicit HOMMinigameSpriteSwap(HOMRoom* room);
  ~HOMMinigameSpriteSwap() override;

  std::string GetTypeName() const override { return "spriteswap"; }
  // The records and pieces of this round's entries (groups and external entries left out).
  void BuildPieces() override;
  bool CanSwapPieces(HOMSwapPiece* a, HOMSwapPiece* b) override;
  bool MovesPiecesOnSwap() override { return false; }
  // Shows the piece's sprite, then the swap base's display.
  void UpdatePieceRotation(HOMSwapPiece* piece) override;

  // The record of the piece's item; null for none.
  const Sprite* SpriteOf(const HOMSwapPiece* piece) const;
  const num::NamedSet<Sprite>& GetSprites() const { return sprites_; }

 private:
  // One visited name: its record and, when the room has its item, its piece.
  void AddSprite(const std::string& name, const ItemListEntry& entry);

  num::NamedSet<Sprite> sprites_{num::EntryOwnership::kOwned, num::NameCase::kInsensitive};
};

void RegisterSpriteSwapGame(HOMMinigameFactory& factory);

}  // namespace hom

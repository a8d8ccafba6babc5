#pragma once

#include <string>

#include "minigames/swaps/hom_minigame_pictureswap.h"

namespace hom {

class HOMMinigameFactory;

// The initial-placement swap ("initswap"): a picture swap that is never shuffled. The game starts
// from where the room's items already lie: each item lying on the default place of one piece's
// item stands in that piece's slot, and the player swaps until every item lies on its own place.
// An item lying on no place leaves the game. No snapshot. Main thread only.
class HOMMinigameInitSwap : public HOMMinigamePictureSwap {
 public:
  // Per axis, inclusive: how far from a place an item may lie and still lie on it.
  static constexpr float kPlaceTolerance = 0.00001f;

  explicit HOMMinigameInitSwap(HOMRoom* room);
  ~HOMMinigameInitSwap() override;

  std::string GetTypeName() const override { return "initswap"; }
  // One piece per entry, no variations, each put in the slot of the place its item lies on.
  void BuildPieces() override;
  // The room's item made active where it lies, in no slot yet; null (logged) when missing.
  HOMSwapPiece* AddPiece(const std::string& name, const ItemListEntry* entry) override;
  // The room's arrangement is the start.
  void ShufflePieces() override {}

  // The index of the first piece whose item's default place the item lies on; -1 for none.
  int FindPlace(const HOMItem* item);

 private:
  // Takes out the pieces lying on no place, until every piece left lies on one of the places left.
  void DropUnplacedPieces();
};

void RegisterInitSwapGame(HOMMinigameFactory& factory);

}  // namespace hom

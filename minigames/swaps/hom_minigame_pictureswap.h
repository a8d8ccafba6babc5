#pragma once

#include <string>

#include "minigames/swaps/hom_minigame_swapbase.h"

namespace hom {

class HOMMinigameFactory;

// The picture swap ("pictureswap"): a picture cut into pieces, one per item-list entry (or per
// numbered variation of an entry), any two of which may trade places. With
// "CustomCorrectSprite" a piece at home shows its item's name followed by its slot entry's
// "CustomData" as its image; with "CorrectAfterComplete" as well, those images appear together
// once the puzzle is solved. Its snapshot is the swap family's. Main thread only.
class HOMMinigamePictureSwap : public HOMMinigameSwapBase {
 public:
  explicit HOMMinigamePictureSwap(HOMRoom* room);
  ~HOMMinigamePictureSwap() override;

  std::string GetTypeName() const override { return "pictureswap"; }
  // The swap base's set-up, then the two image options.
  void Setup(const MinigameInfo* record) override;
  void BuildPieces() override;
  bool CanSwapPieces(HOMSwapPiece* /*a*/, HOMSwapPiece* /*b*/) override { return true; }
  // The swap base's display, then the correct image.
  void UpdatePieceRotation(HOMSwapPiece* piece) override;
  void OnPuzzleSolved() override;

  // Whether BuildPieces leaves the entry out; a derived kind may.
  virtual bool SkipsListEntry(const ItemListEntry& /*entry*/) { return false; }

  bool IsCustomCorrectSprite() const { return customCorrectSprite_; }
  bool IsCorrectAfterComplete() const { return correctAfterComplete_; }

 private:
  bool customCorrectSprite_ = false;
  bool correctAfterComplete_ = false;
};

void RegisterPictureSwapGame(HOMMinigameFactory& factory);

// The name of an entry's numbered variation (from 1); "%s_%.3i" without system options.
std::string SwapVariationName(const std::string& base, int index);

}  // namespace hom

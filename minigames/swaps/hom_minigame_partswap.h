#pragma once

#include <string>

#include "minigames/swaps/hom_minigame_swapbase.h"

namespace hom {

class HOMMinigameFactory;
struct ItemListEntry;

// The part swap ("partswap"): room items sorted into groups by their entries' "CustomData" (the
// parts of one machine, say); a piece may only trade places with a piece of the same group, and
// every piece must return to its own slot. Its snapshot is the swap family's. Main thread only.
class HOMMinigamePartSwap : public HOMMinigameSwapBase {
 public:
  explicit HOMMinigamePartSwap(HOMRoom* room);
  ~HOMMinigamePartSwap() override;

  std::string GetTypeName() const override { return "partswap"; }
  void BuildPieces() override;
  bool CanSwapPieces(HOMSwapPiece* a, HOMSwapPiece* b) override;
};

void RegisterPartSwapGame(HOMMinigameFactory& factory);

// Whether the entries of the slots two pieces stand in name one group (any case); false when
// either slot has no entry.
bool SameSwapGroup(const HOMSwapPiece* a, const HOMSwapPiece* b);

// Adds the pieces of an entry that names a group in its "CustomData", one per numbered variation
// when it has 2 or more; an entry without a group is logged with the kind's name and left out.
void AddGroupedSwapPieces(HOMMinigameSwapBase& game, const ItemListEntry& entry, const std::string& kind);

}  // namespace hom

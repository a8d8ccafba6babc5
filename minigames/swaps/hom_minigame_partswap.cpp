/*
 * Builds a swap board whose pieces are tied to groups by their entry's CustomData, and allows an
 * exchange only inside a group. BuildPieces passes each list entry to AddGroupedSwapPieces, and
 * CanSwapPieces later compares the entries those pieces point to.
 */
#include "minigames/swaps/hom_minigame_partswap.h"

#include <string>

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/data/minigame_side_data.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "minigames/swaps/hom_minigame_pictureswap.h"

namespace hom {

void RegisterPartSwapGame(HOMMinigameFactory& factory) {
  factory.Register("partswap", &HOMMinigameFactory::Make<HOMMinigamePartSwap>, false);
}

bool SameSwapGroup(const HOMSwapPiece* a, const HOMSwapPiece* b) {
  if (!a || !b || !a->entry || !b->entry) return false;
  // The whole text is compared, not a part of it: "Gears" and "gears" match, "gears" and "gears2"
  // do not.
  return ToLower(a->entry->CustomData) == ToLower(b->entry->CustomData);
}

void AddGroupedSwapPieces(HOMMinigameSwapBase& game, const ItemListEntry& entry, const std::string& kind) {
  if (entry.CustomData.empty()) {
    LOG_BADDATA("Warning: List item " << entry.Item << " does not contain CustomData; excluding from " << kind
                                      << " game!");
    return;
  }
  if (entry.VariationC < 2) {
    game.AddPiece(entry.Item, &entry);
    return;
  }
  // All variations share one entry and so one group; a count of 3 adds variations 1, 2 and 3,
  // while 0 or 1 adds the plain item name above.
  for (int i = 1; i <= entry.VariationC; ++i) game.AddPiece(SwapVariationName(entry.Item, i), &entry);
}

HOMMinigamePartSwap::HOMMinigamePartSwap(HOMRoom* room) : HOMMinigameSwapBase(room) {}

HOMMinigamePartSwap::~HOMMinigamePartSwap() = default;

void HOMMinigamePartSwap::BuildPieces() {
  const ItemListInfo* list = GetItemList();
  if (!list) return;
  for (const ItemListEntry& entry : list->Entries) AddGroupedSwapPieces(*this, entry, "partswap");
}

bool HOMMinigamePartSwap::CanSwapPieces(HOMSwapPiece* a, HOMSwapPiece* b) { return SameSwapGroup(a, b); }

}  // namespace hom

/*
 * Keys the pieces by the "CustomData" of their entries and answers swap and home checks from those
 * groups. BuildPieces first adds the pieces of the item list, then SortIntoGroups stores their
 * list indices as group members. The home checks compare a slot index with those members, so the
 * groups hold only as long as the piece order they were built from.
 */
#include "minigames/swaps/hom_minigame_groupswap.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/string_utils.h"
#include "hom/data/minigame_side_data.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "minigames/swaps/hom_minigame_partswap.h"

namespace hom {

void RegisterGroupSwapGame(HOMMinigameFactory& factory) {
  factory.Register("groupswap", &HOMMinigameFactory::Make<HOMMinigameGroupSwap>, false);
}

HOMMinigameGroupSwap::HOMMinigameGroupSwap(HOMRoom* room) : HOMMinigameSwapBase(room) {}

HOMMinigameGroupSwap::~HOMMinigameGroupSwap() = default;

void HOMMinigameGroupSwap::ReadParameters() {
  HOMMinigameSwapBase::ReadParameters();
  sameGroupSwap_ = GetParamFloat("SameGroupSwap", -1.0f) > 0.0f;
}

void HOMMinigameGroupSwap::BuildPieces() {
  // Cleared before the list check, so a rebuild without a list keeps no indices of old pieces.
  groups_.Clear();
  const ItemListInfo* list = GetItemList();
  if (!list) return;
  for (const ItemListEntry& entry : list->Entries) {
    if (!SkipsListEntry(entry)) AddGroupedSwapPieces(*this, entry, "groupswap");
  }
  SortIntoGroups();
}

void HOMMinigameGroupSwap::SortIntoGroups() {
  const std::vector<std::string> ignored = Tokenize(GetParamString("IgnoreRotationGroups", ""), ",|;:", true);
  const auto& pieces = GetPieces();
  for (size_t i = 0; i < pieces.size(); ++i) {
    const ItemListEntry* entry = pieces[i]->entry;
    if (!entry) continue;
    // The lookup ignores case: "Red" and "red" share one group, whose name and turning rule come
    // from the entry met first.
    Group* group = groups_.Find(entry->CustomData);
    if (!group) {
      auto made = std::make_unique<Group>();
      made->name = entry->CustomData;
      // Names of groups that ignore turning are matched exactly, as the data writes them.
      made->rotationCounts = std::find(ignored.begin(), ignored.end(), entry->CustomData) == ignored.end();
      group = made.get();
      groups_.Insert(entry->CustomData, std::move(made));
    }
    group->members.push_back(static_cast<int>(i));
  }
}

const HOMMinigameGroupSwap::Group* HOMMinigameGroupSwap::GroupOf(const HOMSwapPiece* piece) const {
  return piece && piece->entry ? groups_.Find(piece->entry->CustomData) : nullptr;
}

bool HOMMinigameGroupSwap::CanSwapPieces(HOMSwapPiece* a, HOMSwapPiece* b) {
  if (sameGroupSwap_) return true;
  return a && b && a->entry && b->entry && !SameSwapGroup(a, b);
}

bool HOMMinigameGroupSwap::IsPieceHomeIgnoringTurn(HOMSwapPiece* piece, int slot, bool turned) {
  if (!piece) return false;
  const int index = slot == -1 ? GetSlotIndex(piece) : slot;
  if (index < 0) return false;
  const Group* group = GroupOf(piece);
  // Tested before the slot, so a turned piece fails even on its own slot. With a single rotation
  // step the turn is ignored.
  if (GetSteps() > 1 && group && group->rotationCounts && turned) return false;
  if (index == piece->slot) return true;
  // With members 0, 1 and 2, a piece whose own slot is 0 also counts as home at index 2.
  return group && std::find(group->members.begin(), group->members.end(), index) != group->members.end();
}

bool HOMMinigameGroupSwap::IsPieceHome(HOMSwapPiece* piece, int slot) {
  return piece && IsPieceHomeIgnoringTurn(piece, slot, piece->rotationStep != 0);
}

}  // namespace hom

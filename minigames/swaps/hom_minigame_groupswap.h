#pragma once

#include <string>
#include <vector>

#include "core/named_set.h"
#include "minigames/swaps/hom_minigame_swapbase.h"

namespace hom {

class HOMMinigameFactory;
struct ItemListEntry;

// The group swap ("groupswap"): room items sorted into groups by their entries' "CustomData"; a
// piece may only trade places with a piece of another group (any piece with "SameGroupSwap"),
// and counts as placed on any slot of its own group. The groups named in "IgnoreRotationGroups"
// count as placed whatever their turn. No snapshot. Main thread only.
class HOMMinigameGroupSwap : public HOMMinigameSwapBase {
 public:
  struct Group {
    std::string name;
    // The home slots of the group's pieces.
    std::vector<int> members;
    bool rotationCounts = true;
  };

  explicit HOMMinigameGroupSwap(HOMRoom* room);
  ~HOMMinigameGroupSwap() override;

  std::string GetTypeName() const override { return "groupswap"; }
  // The swap base's options, then "SameGroupSwap".
  void ReadParameters() override;
  void BuildPieces() override;
  bool CanSwapPieces(HOMSwapPiece* a, HOMSwapPiece* b) override;
  // Placed on its own slot or on any slot of the group of the slot it stands in, unless turned
  // in a group that counts turning.
  bool IsPieceHomeIgnoringTurn(HOMSwapPiece* piece, int slot, bool turned) override;
  bool IsPieceHome(HOMSwapPiece* piece, int slot) override;

  // Whether BuildPieces leaves the entry to a derived kind; none here.
  virtual bool SkipsListEntry(const ItemListEntry& /*entry*/) { return false; }

  // The group of the slot the piece stands in; null for none.
  const Group* GroupOf(const HOMSwapPiece* piece) const;
  bool IsSameGroupSwap() const { return sameGroupSwap_; }

 private:
  // Gives every piece's home slot to the group of its entry.
  void SortIntoGroups();

  num::NamedSet<Group> groups_{num::EntryOwnership::kOwned, num::NameCase::kInsensitive};
  bool sameGroupSwap_ = false;
};

void RegisterGroupSwapGame(HOMMinigameFactory& factory);

}  // namespace hom

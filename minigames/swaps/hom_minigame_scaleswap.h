#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "minigames/swaps/hom_minigame_swapbase.h"

namespace hom {

class HOMMinigameFactory;

// The scale swap ("scaleswap"): weighted pieces lie in groups, the pans of a scale, named with
// their weights by their entries' "CustomData" as "group|weight"; the player exchanges pieces
// between groups until every group weighs the same (with "UnbalancedGroups": its own starting
// sum). Every piece counts as home exactly while the scale balances. Main thread only.
class HOMMinigameScaleSwap : public HOMMinigameSwapBase {
 public:
  struct Group {
    std::string name;
    // The list indices of the pieces lying in the group now.
    std::vector<int32_t> members;
    int32_t current = 0;
    // The sum of the weights of the pieces that started in the group.
    int32_t target = 0;
  };

  explicit HOMMinigameScaleSwap(HOMRoom* room);
  ~HOMMinigameScaleSwap() override;

  std::string GetTypeName() const override { return "scaleswap"; }
  // The swap base's options, then "SameGroupSwap" and "UnbalancedGroups".
  void ReadParameters() override;
  // The swap base's hint, choosing its candidates by slot rather than by the balance.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  // Brings every piece to its own slot through this kind's exchange, without effects.
  void FixRotations() override;
  void BuildPieces() override;
  bool CanSwapPieces(HOMSwapPiece* a, HOMSwapPiece* b) override;
  // Exchanges until the scale is out of balance; rotations are left alone.
  void ShufflePieces() override;
  // Hands each piece's group membership to the other, then exchanges and reweighs.
  void SwapPair(HOMSwapPiece* a, HOMSwapPiece* b) override;
  bool IsPieceHomeIgnoringTurn(HOMSwapPiece* piece, int slot, bool turned) override;
  bool IsPieceHome(HOMSwapPiece* piece, int slot) override;

  // Reads the group and weight of the piece, which is the last one listed so far.
  virtual void ParsePieceData(HOMSwapPiece* piece);
  virtual void RecomputeGroups();
  virtual void CheckBalance();
  virtual bool IsBalanced() { return balanced_; }
  // True: entries without "CustomData" are left out silently.
  virtual bool AcceptsEntriesWithoutData() { return false; }

  // The first group holding the list index; null for none.
  Group* FindGroupOfMember(int index) const;
  // In the set's walk order, the order every per-group pass follows.
  const num::NamedSet<Group>& GetGroups() const { return groups_; }
  const std::vector<int32_t>& GetWeights() const { return weights_; }
  bool IsSameGroupSwap() const { return sameGroupSwap_; }
  bool IsUnbalancedGroups() const { return unbalancedGroups_; }

 protected:
  // For a kind that lets any two pieces be exchanged whatever its data says.
  void ForceSameGroupSwap() { sameGroupSwap_ = true; }

 private:
  void AddEntryPieces(const ItemListEntry& entry);
  // Whether any two pieces with items may be exchanged.
  bool HasSwappablePair();
  // A random piece's exchange with an allowed partner; false when it had none.
  bool ShuffleOnce();

  num::NamedSet<Group> groups_{num::EntryOwnership::kOwned, num::NameCase::kInsensitive};
  std::vector<int32_t> weights_;
  bool balanced_ = false;
  bool realHomeTest_ = false;
  bool sameGroupSwap_ = false;
  bool unbalancedGroups_ = false;
};

void RegisterScaleSwapGame(HOMMinigameFactory& factory);

}  // namespace hom

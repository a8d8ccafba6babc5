#pragma once

#include <string>

#include "hom/scenes/hom_minigame_collection.h"

namespace hom {

class HOMMinigameFactory;

// The all-pairs collection game ("col_allpair"): every item on the board has a twin (pairs keyed
// 1, 2, 3...), and the player clicks two items to pair them. On the holder's last round one odd
// reward item (keyed -1) is added, which the player clicks last: the round ends once every pair
// is found and the odd item is the selected entry. Options: "GlowOddItem" (the odd item glows
// and stays active once the pairs are found), "NoOddItem" (never an odd item). The record's
// "HintID" text shows while the game runs. Main thread only.
class HOMMinigameColAllPair : public HOMMinigameCollection {
 public:
  explicit HOMMinigameColAllPair(HOMRoom* room);

  std::string GetTypeName() const override { return "col_allpair"; }
  void Setup(const MinigameInfo* record) override;
  void Tick(float dt) override;
  // Selects the odd item, so that the end check finishes the game.
  void OnWin() override;
  void EndGame() override;
  // Marks a pair (the selected entry's partner first), then the odd item; 2 for a hint shown.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;

  // Pairs × 2, and the odd item on the holder's last round with a "RewardItem".
  int GetItemCount() const override;
  void Deal(bool nextRound) override;
  bool IsMatch(const SlotEntry* a, const SlotEntry* b) override;
  bool CanFinish() const override { return oddEntry_ == GetSelected(); }

  SlotEntry* GetOddEntry() const { return oddEntry_; }
  bool GlowsOddItem() const { return glowOddItem_; }
  bool HasNoOddItem() const { return noOddItem_; }

 private:
  // The reward item, else a random non-static entry, on a free waypoint.
  void PlaceOddItem(std::vector<const ItemListEntry*>& nonStatic, std::vector<HOMLayoutWaypoint*>& free);
  // The entry's two pieces ("a" and "b"); false when a piece found no waypoint.
  bool PlacePair(const std::string& name, int32_t key, std::vector<HOMLayoutWaypoint*>& free,
                 const std::vector<int32_t>& typesA, const std::vector<int32_t>& typesB);

  SlotEntry* oddEntry_ = nullptr;
  bool glowOddItem_ = false;
  bool noOddItem_ = false;
};

// Puts the all-pairs game into the factory under "col_allpair".
void RegisterColAllPairGame(HOMMinigameFactory& factory);

}  // namespace hom

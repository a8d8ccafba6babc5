#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/named_set.h"
#include "core/vec.h"
#include "hom/scene_refs.h"
#include "minigames/swaps/hom_minigame_multiscaleswap.h"

namespace hom {

class HOMMinigameFactory;

// The moving scale swap ("movescaleswap"): a multi-scale swap whose pans sink. Entries with the
// "CustomData" "platform[group]" name room items that carry a pan; whenever a pan's weight
// changes, its platform items and the pieces lying on it glide vertically, over "ShiftTime"
// seconds once the swapped items have landed, to an offset of the pan's share of the total weight
// times "MaxShift". The game is busy while any pan glides. The room owns the platform items (held
// weakly). Main thread only.
class HOMMinigameMoveScaleSwap : public HOMMinigameMultiScaleSwap {
 public:
  // The glide of one pan.
  struct Platform {
    // The scale swap's record of the pan; the game rebuilds both together.
    const Group* group = nullptr;
    Vec2 start;
    Vec2 target;
    // The offset given to the pan's items so far.
    Vec2 current;
    // Remaining below 0: at rest.
    math::Counter timer;
    // The weight the offsets belong to; -1 before the first glide.
    int32_t lastWeight = -1;
  };
  // The room items a pan carries.
  struct PlatformList {
    std::string group;
    std::vector<ItemRef> items;
  };

  explicit HOMMinigameMoveScaleSwap(HOMRoom* room);
  ~HOMMinigameMoveScaleSwap() override;

  std::string GetTypeName() const override { return "movescaleswap"; }
  // The multi-scale swap's options, then "ShiftTime" and "MaxShift".
  void ReadParameters() override;
  // Then the glides.
  void Tick(float dt) override;
  bool IsBusy() const override;
  // The platform lists first, then one glide per pan, at rest.
  void BuildPieces() override;
  // A platform entry makes no piece: its item joins its pan's platform list.
  HOMSwapPiece* AddPiece(const std::string& name, const ItemListEntry* entry) override;
  // Then a glide for every pan whose weight changed.
  void RecomputeGroups() override;

  const std::vector<std::unique_ptr<Platform>>& GetPlatforms() const { return platforms_; }
  // Null for a pan without platform entries.
  const PlatformList* FindPlatformList(const std::string& group) const { return platformLists_.Find(group); }
  float GetShiftTime() const { return shiftTime_; }
  float GetMaxShift() const { return maxShift_; }
  bool IsMoving() const { return moving_; }

 private:
  void AddPlatformItem(const std::string& name, const std::string& group);
  void StartGlides();
  void Glide(float dt);
  // Moves the pan's pieces and platform items by the offset.
  void MovePan(const Group& group, const Vec2& offset);

  std::vector<std::unique_ptr<Platform>> platforms_;
  num::NamedSet<PlatformList> platformLists_{num::EntryOwnership::kOwned, num::NameCase::kInsensitive};
  float shiftTime_ = 0.5f;
  float maxShift_ = 0.1f;
  bool moving_ = false;
};

void RegisterMoveScaleSwapGame(HOMMinigameFactory& factory);

}  // namespace hom

#pragma once

#include <cstdint>
#include <string>

#include "hom/scene_refs.h"
#include "minigames/swaps/hom_minigame_scaleswap.h"

namespace hom {

class HOMMinigameFactory;

// The multi-scale swap ("multiscaleswap"): a scale swap with any number of pans in which any two
// pieces may be exchanged, each pan's share of the weight shown on one room item, the indicator:
// the list's entry without "CustomData" names it, a "widget" item whose panel holds a gauge named
// after each pan or an "indicatorset" item with a value of each pan's name. After an exchange the
// gauges wait until the swapped items have landed. The room owns the indicator (held weakly).
// Main thread only.
class HOMMinigameMultiScaleSwap : public HOMMinigameScaleSwap {
 public:
  explicit HOMMinigameMultiScaleSwap(HOMRoom* room);
  ~HOMMinigameMultiScaleSwap() override;

  std::string GetTypeName() const override { return "multiscaleswap"; }
  // The scale swap's options, then "MaxWeight" and, with "UnbalancedGroups", "Normalize".
  void ReadParameters() override;
  // Then the gauges a recomputation left pending, once no piece's item is animated.
  void Tick(float dt) override;
  // Then the indicator and the total weight.
  void BuildPieces() override;
  // Then the gauges, at once without an item animation, else once its items have landed.
  void RecomputeGroups() override;
  bool AcceptsEntriesWithoutData() override { return true; }

  virtual void RefreshIndicators();
  // Shows the pan's share of the weight on the gauge or value of that name.
  virtual void ShowGroupWeight(const std::string& name, int32_t weight);

  HOMItem* GetIndicator() const { return indicator_.Get(); }
  int32_t GetTotalWeight() const { return totalWeight_; }
  int32_t GetMaxWeight() const { return maxWeight_; }
  bool IsIndicatorSet() const { return indicatorSet_; }
  bool IsNormalize() const { return normalize_; }
  bool IsRefreshPending() const { return refreshPending_; }

 protected:
  // Whether the item animation is still moving the item of any piece.
  bool IsAnyPieceAnimated();

 private:
  void FindIndicator();
  // What a pan's weight is a share of.
  float WeightDivisor(const std::string& name) const;

  ItemRef indicator_;
  int32_t totalWeight_ = 1;
  bool indicatorSet_ = false;
  bool refreshPending_ = false;
  int32_t maxWeight_ = 0;
  bool normalize_ = false;
};

void RegisterMultiScaleSwapGame(HOMMinigameFactory& factory);

}  // namespace hom

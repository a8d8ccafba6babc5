#pragma once

#include <string>

#include "core/math_angle.h"
#include "hom/scene_refs.h"
#include "minigames/swaps/hom_minigame_scaleswap.h"

// The balance-scale swap ("mf_scaleswap"): the scale swap with a visible beam, the room item
// named by the one list entry without "CustomData". The beam tilts towards the heavier of the two
// pans, by up to 90 degrees as one pan comes to outweigh the other many times, turning at 45
// degrees per second; while the start shuffle runs it takes each tilt at once, so that the
// shuffled balance shows from the first frame. The room owns the beam (held weakly). Main thread
// only.
class MF2MinigameScaleSwap : public hom::HOMMinigameScaleSwap {
 public:
  static constexpr float kTurnSpeed = 45.0f;
  static constexpr float kFullTilt = 90.0f;

  explicit MF2MinigameScaleSwap(hom::HOMRoom* room);
  ~MF2MinigameScaleSwap() override;

  std::string GetTypeName() const override { return "mf_scaleswap"; }
  // Then the beam turns towards its tilt and shows its angle.
  void Tick(float dt) override;
  // Then the beam item.
  void BuildPieces() override;
  // Then the beam's new tilt from the two pans.
  void RecomputeGroups() override;
  // The beam's entry has no "CustomData": it is no weight, and no fault.
  bool AcceptsEntriesWithoutData() override { return true; }

  hom::HOMItem* GetBeam() const { return beam_.Get(); }
  const math::AngleTracker& GetTilt() const { return tilt_; }

 private:
  void FindBeam();
  void ShowTilt();

  hom::ItemRef beam_;
  math::AngleTracker tilt_;
};

#pragma once

#include <string>

#include "core/math_angle.h"
#include "hom/scene_refs.h"
#include "minigames/swaps/hom_minigame_scaleswap.h"

namespace hom {

class HOMMinigameFactory;

// The scale swap with an indicator ("scaleindswap"): a two-pan scale swap whose beam, the room
// item named by the list's entry without "CustomData", tilts by how far the heavier pan outweighs
// the lighter one ("ScaleAngle" degrees when one pan holds everything), easing to each new tilt
// at "TurnSpeed" degrees per second. An "indicator" item shows the tilt as its value (turned too
// with "ForceRotate"); any other item is turned. The shuffle never leaves the beam within a third
// of "ScaleAngle" of level; the win is still the scale swap's balance. The room owns the beam
// (held weakly). Main thread only.
class HOMMinigameScaleIndicatorSwap : public HOMMinigameScaleSwap {
 public:
  static constexpr float kDefaultTurnSpeed = 45.0f;

  explicit HOMMinigameScaleIndicatorSwap(HOMRoom* room);
  ~HOMMinigameScaleIndicatorSwap() override;

  std::string GetTypeName() const override { return "scaleindswap"; }
  // The scale swap's options, then the beam's.
  void ReadParameters() override;
  // Then the beam turns and shows its angle.
  void Tick(float dt) override;
  // Then the beam item.
  void BuildPieces() override;
  // Then the beam's new tilt; while shuffling the beam is put there at once.
  void RecomputeGroups() override;
  // Also while the tilt is under a third of ScaleAngle, so that the shuffle goes on.
  bool IsBalanced() override;
  bool AcceptsEntriesWithoutData() override { return true; }

  HOMItem* GetIndicator() const { return indicator_.Get(); }
  const math::AngleTracker& GetTracker() const { return tracker_; }
  float GetScaleAngle() const { return scaleAngle_; }
  float GetAngleOffset() const { return angleOffset_; }
  bool IsForceRotate() const { return forceRotate_; }
  bool IsReverseIndicator() const { return reverseIndicator_; }
  bool IsIndicatorKind() const { return indicatorKind_; }

 private:
  void FindIndicator();
  // Shows the beam at the angle in degrees.
  void ShowAngle(float angle);

  ItemRef indicator_;
  math::AngleTracker tracker_;
  float scaleAngle_ = 90.0f;
  float angleOffset_ = 0.0f;
  bool forceRotate_ = false;
  bool reverseIndicator_ = false;
  bool indicatorKind_ = false;
};

void RegisterScaleIndicatorSwapGame(HOMMinigameFactory& factory);

}  // namespace hom

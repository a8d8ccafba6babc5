#pragma once

#include <string>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_overlayanim.h"
#include "minigames/overlays/hom_overlay_anim.h"

namespace hom {

// "crossfadein", "fastcrossfadein": one picture of the current game state and its UI taken with
// the overlay hidden, and over it the overlay, captured every frame, fading in over the
// duration (1.0 s, 0.01 s for the fast kind). "crossfadeout", "fastcrossfadeout": the overlay
// keeps drawing itself and is closed in the first update after the start.
class HOMOverlayCrossfade : public HOMMinigameOverlayAnim {
 public:
  enum class Direction { kOpening, kClosing };
  static constexpr float kSeconds = 1.0f;
  static constexpr float kFastSeconds = 0.01f;

  // A duration above 0 replaces kSeconds.
  HOMOverlayCrossfade(HOMOverlay* overlay, const std::string& parameters, Direction direction, float seconds);

  void Start() override;
  void Finish() override;
  // Tick; then the opening kind captures the overlay, the closing kind ends.
  bool Update(float dt) override;
  void Render(const Vec2& origin, float scale) override;

  const OverlayScreenCapture& GetStateCapture() const { return stateCapture_; }
  const OverlayScreenCapture& GetOverlayCapture() const { return overlayCapture_; }

 private:
  void CaptureState();
  void CaptureOverlay();

  OverlayScreenCapture stateCapture_;
  OverlayScreenCapture overlayCapture_;
  bool opening_;
};

}  // namespace hom

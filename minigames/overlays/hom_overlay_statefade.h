#pragma once

#include <string>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_overlayanim.h"
#include "minigames/overlays/hom_overlay_anim.h"

namespace hom {

// "statefadein", "statefadeout": one picture of the current game state's content with its UI,
// taken at the start, drawn over the whole screen and faded in (or out) over 1.0 s; the parameter
// is not read. While a fade-in runs the UI manager draws no panels, until the animation is
// deleted. A closing kind closes its overlay when it ends.
class HOMOverlayStateFade : public HOMMinigameOverlayAnim {
 public:
  enum class Direction { kOpening, kClosing };

  HOMOverlayStateFade(HOMOverlay* overlay, const std::string& parameters, Direction direction);
  // Switches the UI's drawing on again.
  ~HOMOverlayStateFade() override;

  void Start() override;
  void Finish() override;
  void Render(const Vec2& origin, float scale) override;

  const OverlayScreenCapture& GetCapture() const { return capture_; }

 private:
  OverlayScreenCapture capture_;
  float from_;
  float to_;
};

}  // namespace hom

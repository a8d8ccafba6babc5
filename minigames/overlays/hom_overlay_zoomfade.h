#pragma once

#include <string>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_overlayanim.h"
#include "minigames/overlays/hom_overlay_anim.h"

namespace hom {

// "zoomfadein", "zoomfadeout", "fadein", "fadeout", "zoomin", "zoomout": the overlay, captured
// into a picture of the screen, grows from (or shrinks to) the screen's centre and fades in (or
// out) over 0.5 s; a parameter above 0 replaces the seconds. The picture is taken again each frame
// only while the overlay says it changes. A closing kind closes its overlay when it ends.
class HOMOverlayZoomFade : public HOMMinigameOverlayAnim {
 public:
  enum class Direction { kOpening, kClosing };
  enum class Parts { kZoomAndFade, kZoomOnly, kFadeOnly };

  HOMOverlayZoomFade(HOMOverlay* overlay, const std::string& parameters, Direction direction, Parts parts);

  void Start() override;
  void Finish() override;
  // Tick, then the overlay is captured while there is no picture yet or it changes.
  bool Update(float dt) override;
  void Render(const Vec2& origin, float scale) override;

  const OverlayScreenCapture& GetCapture() const { return capture_; }

 private:
  OverlayScreenCapture capture_;
  float from_;
  float to_;
  bool noZoom_;
  bool noFade_;
  bool closing_;
};

}  // namespace hom

#pragma once

#include "core/vec.h"

namespace hom {

// What the tutorial asks of its spotlight: the dark layer with a soft hole over the thing a step
// explains. The framework's spotlight is HOMTutorialFX; a game may make its own through the
// tutorial's CreateEffect. Main thread only.
class HOMTutorialFXBase {
 public:
  // Whether a focus zooms the room view towards the hole or puts it back to rest.
  enum class Zoom { kRest, kIn };

  HOMTutorialFXBase() = default;
  virtual ~HOMTutorialFXBase() = default;
  HOMTutorialFXBase(const HOMTutorialFXBase&) = delete;
  HOMTutorialFXBase& operator=(const HOMTutorialFXBase&) = delete;

  // Called once after the tutorial made it.
  virtual void Init() = 0;
  // Invisible, not fading out.
  virtual void Reset() = 0;
  virtual void Update(float dt) = 0;
  virtual void Render(const Vec2& origin, float scale) = 0;
  // Some darkness shows.
  virtual bool IsShowing() const = 0;
  // True keeps it moving while overlays animate.
  virtual bool UpdatesDuringOverlayAnimation() const { return false; }
  // True pauses the game while the tutorial runs.
  virtual bool PausesGame() const { return false; }
  // Puts the hole over the centre (screen units) with the radius.
  virtual void Focus(const Vec2& centre, float radius, Zoom zoom) = 0;
  // Fades the darkness away and puts the view back to rest.
  virtual void FadeOut() = 0;
  // The hole's radius for a thing of that size: the mean of width and height.
  virtual float RadiusFor(const Vec2& size) const { return (size.x + size.y) * 0.5f; }
};

}  // namespace hom

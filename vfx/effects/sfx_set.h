#pragma once

#include <cstdint>

#include "core/vec.h"

namespace vfx {

// The base of the engine's self-contained effects (eyes, vertex grids and the like): an object
// updated with the frame's time and drawn at an origin and a scale. The owner value is kept for
// the subclass; every creator passes 0. Main thread only.
class SFXSet {
 public:
  explicit SFXSet(uint32_t owner) : owner_(owner) {}
  virtual ~SFXSet() = default;
  SFXSet(const SFXSet&) = delete;
  SFXSet& operator=(const SFXSet&) = delete;

  // Draws at (position − origin) × scale, in normalised screen units.
  virtual void Render(const Vec2& origin, float scale) = 0;
  // dt in seconds.
  virtual void Update(float dt) = 0;
  // A spare extension point of every effect; no effect needs it yet.
  virtual void Hook() {}

  uint32_t GetOwner() const { return owner_; }

 private:
  uint32_t owner_;
};

}  // namespace vfx

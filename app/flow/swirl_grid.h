#pragma once

#include <functional>
#include <memory>

#include "core/vec.h"

class ImageCache;

namespace gameflow {

// The effects library's swirl grid as the swirl transitions use it: a textured grid of cells
// drawn twisted about the screen centre, the twist building up over its duration (or running
// out, reversed); the twist follows the grid's updates. Main thread only.
class SwirlGrid {
 public:
  virtual ~SwirlGrid() = default;

  // The duration and the time remaining of the grid's own counter, in seconds.
  virtual void SetDuration(float seconds) = 0;
  // Reversed, the grid untwists from the full angle to none.
  virtual void SetReversed(bool on) = 0;
  virtual void Update(float dt) = 0;
  // Red, green, blue and alpha, 0 to 1, multiplied into the texture.
  virtual Vec4 GetColour() const = 0;
  virtual void SetColour(const Vec4& colour) = 0;
  // The texture and the part of it spread over the grid, not owned. The corners are in the
  // cache's own terms: the cache maps them through its scale (a reused larger cache holds the
  // picture in its top-left part). Nothing is drawn without a texture.
  virtual void SetTexture(ImageCache* texture, const Vec2& uvMin, const Vec2& uvMax) = 0;
  virtual void Render(const Vec2& offset, float scale) = 0;
};

// Makes a grid of columns × rows cells whose full twist is the angle in degrees. The application
// installs MakeEffectsSwirlGrid at start-up; while no maker is installed the swirl transitions
// draw a black cover only.
using SwirlGridMaker = std::function<std::unique_ptr<SwirlGrid>(int columns, int rows, float angleDegrees)>;
void SetSwirlGridMaker(SwirlGridMaker maker);
const SwirlGridMaker& GetSwirlGridMaker();
// The maker over the effects library's swirl grid, which the application installs.
std::unique_ptr<SwirlGrid> MakeEffectsSwirlGrid(int columns, int rows, float angleDegrees);

}  // namespace gameflow

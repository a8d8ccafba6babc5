#pragma once

#include "core/math_counter.h"
#include "core/vec.h"

namespace part2d {

// One slot of a group's particle pool, live or dead.
struct Part2DParticle {
  Vec2 position;
  Vec2 direction;      // unit direction of motion
  float speed = 0.0f;  // along the direction; negative after a sphere bounce
  Vec2 startSize;      // width and height at birth
  Vec2 sizeChange;     // end size minus start size
  bool alive = false;
  bool dying = false;  // dies at the end of the current update, after moving
  math::Counter life;
  float animationTime = 0.0f;  // time into the sprite set's animation

  // 0 at birth, 1 at the end of the life.
  float GetProgress() const { return life.GetProgress(); }
  Vec2 GetVelocity() const { return direction * speed; }
};

// Called after each birth with the new particle and the user data given with it.
using Part2DSpawnCallback = void (*)(Part2DParticle* particle, void* userData);

}  // namespace part2d

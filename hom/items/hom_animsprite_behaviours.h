#pragma once

#include "core/dynamic_spline2d.h"
#include "core/vec.h"
#include "hom/items/kinds/hom_item_animsprite.h"

// The framework's movement behaviours of animated-sprite objects, registered by name in the
// behaviour factory at start-up (HOMItemAnimSprite::RegisterBehaviors). Main thread only.

namespace hom {

// Makes its object leave when the mouse comes near: the moment pointer 0 enters the box of
// 1.5 times the object's size about its centre, the object's rest ends at once and its next
// target is a waypoint on the far side of the mouse.
class HOMAnimSpriteFleeMouse : public HOMAnimSpriteBehavior {
 public:
  // Whether a travelling object is scared as well, or only a resting one.
  enum class Reacts { kAlways, kWhileResting };

  HOMAnimSpriteFleeMouse(HOMAnimSpriteObject& sprite, Reacts reacts);

  // Always false: the object's own rest step then ends the shortened rest.
  bool OnRest(float dt, float& rest) override;
  // A random waypoint more than a right angle away from the mouse's direction and farther from
  // the object than its smaller side; false without one.
  bool PickTarget(HOMAnimSpriteObject& sprite, HOMLayout* layout, Vec2& target) override;

 private:
  HOMAnimSpriteObject& sprite_;
  bool mouseInside_ = false;
  bool idleOnly_;
};

// Glides its object along a spline through the layout's waypoints, going on through a linked
// waypoint ahead where there is one and turning back at a dead end. Without two waypoints to
// go through the object stays where it is.
class HOMAnimSpriteSplineMove : public HOMAnimSpriteBehavior {
 public:
  explicit HOMAnimSpriteSplineMove(HOMAnimSpriteObject& sprite);

  bool OnRest(float /*dt*/, float& /*rest*/) override { return false; }
  // Always true: the spline alone moves the object.
  bool OnMove(HOMAnimSpriteObject& sprite, float dt) override;

  // The spline's node feed; behaviour is the HOMAnimSpriteSplineMove. Null (and the spline stops
  // growing) without a waypoint to go to; null, logged, without a behaviour or feeding spline.
  static math::DynamicSpline2D::NodeInfo* NextNode(void* behaviour, math::DynamicSpline2D* spline);

  const math::DynamicSpline2D& GetSpline() const { return spline_; }
  math::DynamicSpline2D& GetSpline() { return spline_; }

 private:
  HOMAnimSpriteObject& sprite_;
  math::DynamicSpline2D spline_;
};

}  // namespace hom

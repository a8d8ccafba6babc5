#pragma once

#include <memory>
#include <string>

#include "core/math_angle.h"
#include "core/meta_factory.h"
#include "core/vec.h"

namespace hom {

class HOMAnimSpriteObject;
class HOMLayout;

// The animated-sprite item's settings that its objects and their behaviours read.
struct HOMAnimSpriteSettings {
  // The movement behaviour's name in the behaviour factory; empty for the default movement.
  std::string Behaviour;
  // Travel speed in screen pixels per second.
  float MoveSpeed = 5.0f;
};

// Takes over parts of one object's movement: its rest, its travel or the choice of its next
// target. Created with the object it steers and deleted with it.
class HOMAnimSpriteBehavior {
 public:
  HOMAnimSpriteBehavior() = default;
  virtual ~HOMAnimSpriteBehavior() = default;
  HOMAnimSpriteBehavior(const HOMAnimSpriteBehavior&) = delete;
  HOMAnimSpriteBehavior& operator=(const HOMAnimSpriteBehavior&) = delete;

  // True when it took over this frame's rest step; rest is the object's remaining rest time.
  virtual bool OnRest(float dt, float& rest) = 0;
  // True when it moved the object itself.
  virtual bool OnMove(HOMAnimSpriteObject& /*object*/, float /*dt*/) { return false; }
  // True when it chose the object's next target.
  virtual bool PickTarget(HOMAnimSpriteObject& /*object*/, HOMLayout* /*layout*/, Vec2& /*target*/) {
    return false;
  }
  virtual void RenderDebug() {}
};

// An item that moves a few small creatures around its room between the waypoints of its layout.
// Neither the settings nor the layout are owned here: the item keeps them for its objects.
// Main thread only.
class HOMItemAnimSprite {
 public:
  using BehaviorFactoryType = num::MetaFactory1<HOMAnimSpriteBehavior, HOMAnimSpriteObject*>;

  // Built on first use, destroyed at exit; names ignore case.
  static BehaviorFactoryType& BehaviorFactory();
  // The framework's behaviours: "flee_mouse", "flee_mouse_idle" and "spline_move".
  static void RegisterBehaviors();

  HOMItemAnimSprite() = default;
  HOMItemAnimSprite(const HOMItemAnimSprite&) = delete;
  HOMItemAnimSprite& operator=(const HOMItemAnimSprite&) = delete;

  HOMAnimSpriteSettings& GetSettings() { return settings_; }
  const HOMAnimSpriteSettings& GetSettings() const { return settings_; }
  // Null while the item has no layout.
  HOMLayout* GetLayout() const { return layout_; }
  void SetLayout(HOMLayout* layout) { layout_ = layout; }

 private:
  HOMAnimSpriteSettings settings_;
  HOMLayout* layout_ = nullptr;
};

// One moving thing of an animated-sprite item. Positions are normalised screen units: position
// is its centre, size its extent, target where it travels to; rest is the seconds it still waits
// (it waits while above 0). It creates the behaviour its owner's settings name (an unknown name
// leaves none) and deletes it with itself. Main thread only.
class HOMAnimSpriteObject {
 public:
  explicit HOMAnimSpriteObject(HOMItemAnimSprite& owner);
  virtual ~HOMAnimSpriteObject();
  HOMAnimSpriteObject(const HOMAnimSpriteObject&) = delete;
  HOMAnimSpriteObject& operator=(const HOMAnimSpriteObject&) = delete;

  HOMItemAnimSprite& GetOwner() const { return owner_; }
  const HOMAnimSpriteSettings& GetSettings() const { return owner_.GetSettings(); }
  HOMAnimSpriteBehavior* GetBehavior() const { return behavior_.get(); }

  Vec2 position;
  Vec2 size;
  Vec2 target;
  float rest = 0.0f;
  math::AngleTracker heading;

 private:
  HOMItemAnimSprite& owner_;
  std::unique_ptr<HOMAnimSpriteBehavior> behavior_;
};

}  // namespace hom

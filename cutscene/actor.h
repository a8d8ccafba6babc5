#pragma once

#include <string>

#include "core/vec.h"

namespace cutscene {

class ActorCutscene;

// One actor of an actor cutscene, made by the actor factory from an entry of the cutscene's
// "Actors" table: "Type" names its kind, "FromData" what it loads. The cutscene owns its actors;
// it updates and draws those it is responsible for, and leaves the externally owned ones (which
// stand for something that lives elsewhere) to themselves. This much is what the cutscene's hosts
// and the kinds use; the cutscene's own kinds fill in the rest. Main thread only.
class Actor {
 public:
  explicit Actor(ActorCutscene* owner) : owner_(owner) {}
  virtual ~Actor() = default;
  Actor(const Actor&) = delete;
  Actor& operator=(const Actor&) = delete;

  virtual void Update(float dt) = 0;
  virtual void Render(const Vec2& offset, float scale) = 0;
  // Takes the actor's source; false when it cannot.
  virtual bool Load(const std::string& fromData) = 0;
  // Whether the screen point hits the actor; never for an actor without a shape.
  virtual bool HitTest(const Vec2& /*point*/) { return false; }
  // True for an actor the cutscene neither updates nor draws.
  virtual bool IsExternallyOwned() const { return false; }
  // Shows the named animation or picture; an actor without any ignores it.
  virtual void SetAnimation(const std::string& /*name*/) {}

  ActorCutscene* GetOwner() const { return owner_; }
  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  const Vec2& GetPosition() const { return position_; }
  void SetPosition(const Vec2& position) { position_ = position; }
  float GetScale() const { return scale_; }
  void SetScale(float scale) { scale_ = scale; }
  float GetAlpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  // The drawing order: the order in which the cutscene made its actors.
  int GetSortKey() const { return sortKey_; }
  void SetSortKey(int key) { sortKey_ = key; }
  unsigned GetFlags() const { return flags_; }
  void SetFlags(unsigned flags) { flags_ = flags; }

 private:
  ActorCutscene* owner_;
  std::string name_;
  Vec2 position_;
  float scale_ = 1.0f;
  float alpha_ = 1.0f;
  int sortKey_ = 0;
  unsigned flags_ = 0;
};

}  // namespace cutscene

#pragma once

#include <memory>
#include <string>

#include "core/vec.h"

namespace hom {

class HOMItem;

// How an item glows: started and stopped as the item is hovered, listed or told to, drawn
// before, instead of or after the item. This base only keeps its running flag and draws
// nothing; the glow kinds derive from it. Main thread only.
class HOMGlowBehavior {
 public:
  explicit HOMGlowBehavior(const std::string& name);
  virtual ~HOMGlowBehavior();
  HOMGlowBehavior(const HOMGlowBehavior&) = delete;
  HOMGlowBehavior& operator=(const HOMGlowBehavior&) = delete;

  // Called before the item deletes the glow.
  virtual void Release() {}
  virtual void Start() { running_ = true; }
  // May fade out in kinds that do.
  virtual void Stop() { running_ = false; }
  // Stops at once because another glow takes over.
  virtual void HandOver() { Stop(); }
  virtual void OnUse() {}
  virtual void Update(float /*dt*/) {}
  virtual void OnHoverDraw() {}
  virtual void PreDraw(const Vec2& /*position*/, const Vec2& /*offset*/, float /*zoom*/) {}
  // True when the item's own drawing is to be skipped.
  virtual bool DrawInstead(const Vec2& /*position*/, const Vec2& /*offset*/, float /*zoom*/) { return false; }
  // True when the item's overlay is to be skipped.
  virtual bool DrawAfter(const Vec2& /*position*/, const Vec2& /*offset*/, float /*zoom*/) { return false; }
  // Colours the kinds draw with; -1 for none.
  virtual int GetColor() const { return -1; }
  virtual int GetTint() const { return -1; }
  virtual bool DrawsItemNormally() const { return true; }
  // Whether the item's glow pass adds its light to what lies below.
  virtual bool IsAdditive() const { return true; }
  virtual bool IsRunning() const { return running_; }
  virtual bool UpdatesWhenStopped() const { return false; }
  virtual bool CanHandOverTo(const HOMGlowBehavior* /*other*/) const { return true; }
  virtual bool CanTakeOverFrom(const HOMGlowBehavior* /*other*/) const { return true; }

  const std::string& GetName() const { return name_; }

 private:
  std::string name_;
  bool running_ = false;
};

// Builds an item's glow behaviours by effect name. The framework's factory answers the base
// behaviour for every name; a factory put in its place (the glow kinds, tests) answers its own.
// Main thread only.
class HOMGlowFactory {
 public:
  virtual ~HOMGlowFactory() = default;

  // The factory put in place, else the framework's.
  static HOMGlowFactory& Instance();
  // Puts a factory (not owned, outliving its use) in place of the framework's; null puts the
  // framework's back. The system options' shutdown puts it back.
  static void Install(HOMGlowFactory* factory);

  // A glow for the item (not owned by the glow); an empty name is the default glow. Never null.
  virtual std::unique_ptr<HOMGlowBehavior> Create(const std::string& name, HOMItem* item);
};

}  // namespace hom

#pragma once

#include <string>

#include "core/math_counter.h"
#include "core/vec.h"
#include "hom/transitions/hom_transition.h"
#include "ui/ui_sprite.h"

namespace hom {

// The base of the transitions that draw a flying copy of the item: a sprite that waits at the
// start, pulsing, for the delay, then travels in a straight line (bowed into an arc and spinning
// when a kind asks) to the target during the flight, where the transition arrives. The base's
// timer is the flight timer. Each kind's Start ends with SetupFlight; the motion parameters are
// virtual so that the game's kinds can change them. Positions are normalised screen units.
//
// Phases: waiting (the delay runs) → flying (the flight runs) → arrived. Without a delay the
// flight starts at once; without a flight the transition arrives when the delay has run out,
// drawing nothing after it. A missing image only logs: the transition runs its course invisibly
// and still arrives. Main thread only.
class HOMItemTransitionGenSprite : public HOMItemTransition {
 public:
  static constexpr float kPi = 3.14159f;

  using HOMItemTransition::HOMItemTransition;

  // The delay, then the flight; the sprite animates in every phase.
  void Tick(float dt) override;
  // The sprite at its place on the path, pulsing: native size × GetSizeFactor × (scale +
  // GetPulseScale × sin(π × the progress of the running phase)).
  void Render(const Vec2& offset, float scale) override;
  // With AddsToInventory, adds the item to the inventory; nothing otherwise.
  void Start() override;
  // With AddsToInventory, delivers the item to the inventory; nothing otherwise.
  void OnArrive() override;
  // The flying image's file name.
  std::string GetTargetName() const override { return sprite_.GetFileName(); }

  // ---- motion parameters ----

  // How much the sprite grows at the height of a pulse.
  virtual float GetPulseScale() const { return 0.6f; }
  // A factor on the drawn size.
  virtual float GetSizeFactor() const { return 1.0f; }
  // The sideways bow of the path as a fraction of its length.
  virtual float GetArcHeight() const { return 0.0f; }
  // Whole turns the sprite makes during the flight.
  virtual int GetSpinCount() const { return 0; }
  // The sprite takes the scene item's size.
  virtual bool UsesItemSize() const { return true; }
  // The target is pulled in so that the whole sprite stays on the screen.
  virtual bool KeepsOnScreen() const { return true; }
  // Start adds the item to the inventory and OnArrive delivers it.
  virtual bool AddsToInventory() const { return false; }
  // The count AddsToInventory hands over.
  virtual int GetInventoryCount() const { return 1; }
  // The start is a room point, moved by the room's scroll offset.
  virtual bool StartsInRoom() const { return true; }
  // Called once when the delay has run out.
  virtual void OnDelayEnd() {}

  // Stores start and target, sets the timers (a delay or flight of 0 or less means none), moves
  // a room start by the room's scroll offset, loads the image, fits it to the scene item and
  // keeps the target on the screen.
  void SetupFlight(const std::string& image, const Vec2& start, const Vec2& target, float delay, float flight);

  const ui::UISprite& GetSprite() const { return sprite_; }
  const math::Counter& GetDelayTimer() const { return delayTimer_; }

 protected:
  // Takes up the scene item's record as the transition's own.
  void TakeItemRecord();
  // The scene item's centre: its absolute position plus half its size.
  Vec2 ItemCentre() const;

  ui::UISprite sprite_;
  math::Counter delayTimer_{0.7f};
  bool hasDelay_ = true;
  bool hasFlight_ = false;
};

}  // namespace hom

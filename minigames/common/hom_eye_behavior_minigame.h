#pragma once

#include "vfx/effects/vfx_eye_behavior.h"

namespace hom {

class HOMMinigameBase;

// The base of eye behaviours that take part in the mini-game played in their eyes' room. It
// listens to the mini-game registry: a game that starts in a room holding an "eyes" item whose
// effect object is these eyes is followed until it closes or is removed from the registry (a game
// deleted without closing), so the followed game (not owned) is never read once gone. One game
// at a time; a start while one is followed is ignored. Main thread only.
class HOMEyeBehaviorMinigameBase : public vfx::VFXEyeBehavior {
 public:
  static constexpr float kInterval = 0.5f;

  // Stops listening; a removal during a notification takes effect after it, and the behaviour is
  // not reached by the rest of that notification.
  ~HOMEyeBehaviorMinigameBase() override;

  void Update(float dt) override = 0;
  // Follows the game; null for none.
  virtual void SetMinigame(HOMMinigameBase* game) { game_ = game; }

  HOMMinigameBase* GetMinigame() const { return game_; }

  // Forgets the behaviours alive in this run; the run reset calls it.
  static void ForgetLiveBehaviors();

 protected:
  // The interval counter at 0.5 s, no game, listening to the registry's start, close and removal.
  HOMEyeBehaviorMinigameBase();

 private:
  static void OnMinigameStarted(HOMMinigameBase* game, void* listener, void* userData);
  static void OnMinigameGone(HOMMinigameBase* game, void* listener, void* userData);
  void FollowIfInEyesRoom(HOMMinigameBase* game);

  HOMMinigameBase* game_ = nullptr;
};

// "minigame_items": while a game is followed, every interval the eyes glance at one of the game's
// items or at the mouse pointer, each as likely. Parameter "rate": the seconds between glances
// (2 by default).
class HOMEyeBehaviorMinigameItems : public HOMEyeBehaviorMinigameBase {
 public:
  static constexpr const char* kName = "minigame_items";
  static constexpr float kInterval = 2.0f;

  HOMEyeBehaviorMinigameItems();

  // Attaches, then reads "rate" from a non-empty parameter text.
  vfx::VFXEyes* Init(vfx::VFXEyes* eyes) override;
  void Update(float dt) override;
};

// Adds "minigame_items" to the factory.
void RegisterMinigameEyeBehaviors(vfx::VFXEyeBehaviorFactory& factory);

}  // namespace hom

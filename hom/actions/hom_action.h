#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/math_counter.h"
#include "core/vec.h"
#include "hom/scene_refs.h"

namespace hom {

struct ActionInfo;
class HOMItem;
class HOMRoom;

// A scene action: a small object built from a keyword of an action string, run for a few frames
// on a scene item or a room, then deleted. Its life:
//   1. made by its keyword's creator; the constructor's last step registers it with
//      HOMActionRegistry (OnCreated);
//   2. waits while delayTimer runs (only Tick touches it before the start);
//   3. Start marks it started and runs Execute once, unless the registry is full, in which case
//      it is done at once without executing;
//   4. ticked every frame until IsDone: done set by the action (or Finish from outside), or
//      runTimer run out (4 s unless Execute sets another duration);
//   5. Stop (OnStop) in the frame the runner finds it done, then deleted; the destructor
//      unregisters it (OnDestroyed).
// Keyword classes derive from it and override Execute, OnStop and the channel answers. Main
// thread only.
class HOMAction {
 public:
  // The item and the room are not owned; either may be null, and either may die while the action
  // runs: its runner then stops it. The record is the caller's and outlives the action unless it
  // is handed over with AdoptInfo.
  HOMAction(HOMItem* target, const ActionInfo* record, HOMRoom* actionRoom);
  virtual ~HOMAction();
  HOMAction(const HOMAction&) = delete;
  HOMAction& operator=(const HOMAction&) = delete;

  // Marks the action started; executes it unless the registry holds too many live actions, in
  // which case it is done without executing, so a chain of actions that keeps making actions
  // ends there.
  virtual void Start();
  virtual void Stop();
  // Leaving a room: stops the action unless it is done. The flag (complete rather than abandon)
  // is for actions that finish differently; the base ignores it.
  virtual void Poll(bool complete);
  // The action's effect; every keyword overrides it.
  virtual void Execute() {}
  // The final state an action leaves behind.
  virtual void OnStop() {}
  // Runs delayTimer until it has run out, runTimer after that; one of them per call.
  virtual void Tick(float seconds);

  // The value channels through which an action animates its item: alpha factor, rotation in
  // degrees, scale factor and position offset. An action takes part in a channel when its Has
  // answer is true.
  virtual bool HasValue1() const { return false; }
  virtual float GetValue1() const { return value1; }
  virtual bool HasValue2() const { return false; }
  virtual float GetValue2() const { return value2; }
  virtual bool HasValue3() const { return false; }
  virtual float GetValue3() const { return value3; }
  virtual bool HasOffset() const { return false; }
  virtual Vec2 GetOffset() const { return Vec2(); }

  // Switching an item's glow on removes its pending glow effects.
  virtual bool IsGlowEffect() const { return false; }
  // While pending, the item cannot be used and the room reports blocking work.
  virtual bool BlocksPlayer() const { return true; }
  // Pending room actions answering true do not count as the room's running work.
  virtual bool IsPersistent() const { return false; }
  virtual bool IsDone() const { return done || runTimer.IsDone(); }
  // Marks the action done from outside, without stopping it; its runner stops and deletes it.
  virtual void Finish() { done = true; }

  // It was made for a target item or room that has died since.
  bool LostTarget() const { return item.IsExpired() || room.IsExpired(); }
  // Not started, not done and no delay left.
  bool IsReady() const { return !started && !done && delayTimer.IsDone(); }
  // The action deletes the record with itself (an inline action's own record).
  void AdoptInfo(std::unique_ptr<ActionInfo> record);
  bool OwnsInfo() const { return ownedInfo_ != nullptr; }

  ItemRef item;
  RoomRef room;
  float value1 = 1.0f;
  float value3 = 1.0f;
  float value2 = 0.0f;
  math::Counter runTimer{4.0f};
  math::Counter delayTimer{0.0f, -1.0f};
  // The token or list name the action came from, and the keyword as registered.
  std::string name;
  std::string keyword;
  // HashName of name, case ignored.
  uint32_t nameHash = 0;
  bool done = false;
  bool started = false;
  // The record the action reads its parameters from; may be null.
  const ActionInfo* info;

 private:
  std::unique_ptr<ActionInfo> ownedInfo_;
};

}  // namespace hom

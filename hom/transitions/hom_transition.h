#pragma once

#include <cstdint>
#include <string>

#include "core/math_counter.h"
#include "core/vec.h"
#include "hom/scene_refs.h"

namespace hom {

class HOMItem;
class HOMRoom;
struct ItemInfo;

// An item transition: a short, self-running animation that carries an item from where the
// player found it to where it belongs (the inventory slot, the find list, off the screen). It is
// made by name through HOMItemTransitionFactory for a scene item or for an item record, started
// and ticked by HOMItemTransitionManager, which owns it and deletes it at the end of the update
// in which it finished.
//
// The base runs its timer (1 s) down and arrives when the timer has run out: OnArrive, then the
// finished flag, then the completion callback. Kinds replace Tick, Render, Start, OnArrive and
// the answers. Main thread only.
class HOMItemTransition {
 public:
  // Called once on arrival with the transition and the user data set with it.
  using Callback = void (*)(HOMItemTransition* transition, void* userData);

  // Neither the item nor the room is owned; the room is the one that starts the transition. Both
  // are held weakly: either may die while the transition runs, and then reads null.
  HOMItemTransition(HOMItem* item, HOMRoom* room);
  // For an item record (not owned) without a scene item.
  HOMItemTransition(const ItemInfo* info, HOMRoom* room);
  virtual ~HOMItemTransition();
  HOMItemTransition(const HOMItemTransition&) = delete;
  HOMItemTransition& operator=(const HOMItemTransition&) = delete;

  // Runs the timer down by dt; arrives once it has run out.
  virtual void Tick(float dt);
  // Arrives at once; nothing for a transition that has finished already, which would deliver
  // its item twice.
  virtual void Finish();
  // OnArrive and the finished flag, without the completion callback; nothing for a transition
  // that has finished already.
  void ArriveQuietly();
  // Draws the transition at the scene's drawing offset and scale; the base draws nothing.
  virtual void Render(const Vec2& /*offset*/, float /*scale*/) {}
  // The manager starts it right after making it, with the parameter text, user value and count
  // in place.
  virtual void Start() {}
  // What arriving does (delivering the item, an effect); the base does nothing.
  virtual void OnArrive() {}
  // Whether hints and the input that waits for blocking transitions wait for this one.
  virtual bool BlocksInput() const { return true; }
  // The image the transition carries; empty in the base.
  virtual std::string GetTargetName() const { return std::string(); }
  // Takes a visible scene item off the screen and records it so in the item state store, so
  // that it stays hidden when the room is loaded again.
  virtual void HideItem();

  HOMItem* GetItem() const { return item_; }
  HOMRoom* GetRoom() const { return room_; }
  // The record it was made for, or the scene item's once a kind took it up; may be null.
  const ItemInfo* GetInfo() const { return info_; }
  // The text in square brackets behind the key of the name it was started with.
  const std::string& GetParams() const { return params_; }
  void SetParams(const std::string& params) { params_ = params; }
  const Vec2& GetStart() const { return start_; }
  // Moves the point the flight starts from (a popup's icon, say) after the kind started it.
  void SetStart(const Vec2& start) { start_ = start; }
  const Vec2& GetEnd() const { return end_; }
  // A paused transition is drawn but not ticked.
  bool IsPaused() const { return paused_; }
  void SetPaused(bool on) { paused_ = on; }
  bool IsFinished() const { return finished_; }
  // A transition that keeps running is ticked while popups are open, and drawn while popups are
  // open or the cutscene bars hold a non-interactive scene.
  bool KeepsRunning() const { return keepRunning_; }
  void SetKeepRunning(bool on) { keepRunning_ = on; }
  const math::Counter& GetTimer() const { return timer_; }
  // The word its starter passed (the waypoint kind's target).
  uintptr_t GetUserValue() const { return userValue_; }
  void SetUserValue(uintptr_t value) { userValue_ = value; }
  // How many copies of the item it delivers; 1 unless started for a record with a count.
  int GetCount() const { return count_; }
  void SetCount(int count) { count_ = count; }
  // The inventory's name of the item it delivers; empty while it delivers none.
  const std::string& GetInventoryName() const { return inventoryName_; }
  // Null removes the callback.
  void SetCallback(Callback callback, void* userData) {
    callback_ = callback;
    callbackData_ = userData;
  }

 protected:
  // OnArrive, the finished flag, then the completion callback.
  void Arrive();
  // The record's inventory name ("AddInventory", else "Name") becomes the transition's, and the
  // current inventory takes count copies as flying; false when it refuses them or without a
  // record.
  bool AddToInventory(const ItemInfo* record, int count);
  // With an inventory name: the inventory sound of its record, the copy shown in its slot, and
  // the room told.
  void DeliverToInventory();

  ItemRef item_;
  RoomRef room_;
  const ItemInfo* info_;
  std::string params_;
  std::string inventoryName_;
  Vec2 start_;
  Vec2 end_;
  bool paused_ = false;
  bool finished_ = false;
  bool keepRunning_ = false;
  math::Counter timer_{1.0f};
  uintptr_t userValue_ = 0;
  int count_ = 1;
  Callback callback_ = nullptr;
  void* callbackData_ = nullptr;
};

}  // namespace hom

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "hom/scene_refs.h"

class FrameTimer;

namespace gameflow {
class UIPopup;
}

namespace hom {

class HOMItem;
class HOMRoom;

// What an update of a handle's pointer answers.
enum DragState : int {
  kDragNoHandle = -1,
  kDragIdle = 0,
  // Held on an item, no drag yet.
  kDragPressed = 1,
  kDragStarted = 2,
  kDragMoving = 3,
  // Also when a drag is cancelled.
  kDragDropped = 4,
  // Pressed and released on the same item without a drag.
  kDragClicked = 5,
};

// Flags of an update, to be combined.
enum DragFlag : int {
  // The position output is the pointer's, not the pointer's plus the grab offset.
  kDragReportsPointer = 1,
  // The drag is cancelled when the pointer leaves the dragged item.
  kDragCancelsOffItem = 2,
  // A click picks the item up and the next click drops it (pointer 0 only).
  kDragClickToCarry = 4,
  kDragSilent = 8,
};

// Whether a touch handle looks up the item under a pointer at its release as a mouse handle
// does (the room's hovered item), and waits for a release as a mouse handle does.
enum class ReleaseLookup { kByMode, kAsMouse };

// How a handle reads its pointers: the mouse (pointer 0), one touch, or every touch point.
enum DragMode : int { kDragMouse = 0, kDragSingleTouch = 1, kDragMultiTouch = 2 };

// Answers whether the item may be pressed; data is the caller's.
using DragFilter = bool (*)(HOMItem* item, void* data);

// One pointer of a handle.
struct HOMDragPointer {
  // Forgets the items and the pressed, wait and cancel flags.
  void Clear();
  bool IsBusy() const { return dragged != nullptr || pressed; }

  ItemRef dragged;
  // The item the pointer is over or pressed on.
  ItemRef candidate;
  // The last item the filter refused; asked again once the refusal timer runs out.
  ItemRef refused;
  // Room coordinates.
  Vec2 pressPosition;
  // The candidate's position minus the press position.
  Vec2 grabOffset;
  // The dragged item's position relative to its parent when the drag started.
  Vec2 dragStart;
  // Normalised screen units, written by every position read.
  Vec2 lastRawPosition;
  float pressTime = 0.0f;
  bool pressed = false;
  bool waitForRelease = false;
  bool cancel = false;
  bool lastDown = false;
  math::Counter refusalTimer{0.5f};
};

// The pointers of one room, or of one item of a room, as one owner tracks them.
class HOMDragHandle {
 public:
  static constexpr int kPointerCount = 11;

  HOMDragHandle(int32_t id, HOMRoom* room, HOMItem* item, ReleaseLookup lookup, DragMode mode);

  // One frame of the pointer: the refusal timer, then the click-to-carry or the press-and-drag
  // update. A pointer outside 0..10 is idle.
  int Update(Vec2* position, HOMItem** item, int flags, DragFilter filter, void* filterData, int pointer);
  // Clears every pointer record.
  void Reset();
  // Sets the cancel flag of every pointer record.
  void CancelAll();
  // An item that goes (or any that has died): a drag of it is cancelled, a candidate or refusal
  // of it forgotten.
  void ForgetItem(const HOMItem* item);
  bool IsCancelPending() const;
  // -1 asks about any active pointer.
  bool IsBusy(int pointer) const;
  // Whether some pointer drags the item; the movement of that pointer not yet read goes to delta.
  bool GetDragDelta(const HOMItem* item, Vec2* delta) const;

  int32_t GetId() const { return id_; }
  HOMRoom* GetRoom() const { return room_; }
  HOMItem* GetItem() const { return item_; }
  // The handle was made for an item that has died since.
  bool LostItem() const { return item_.IsExpired(); }
  int GetActivePointers() const { return activePointers_; }
  const HOMDragPointer& GetPointer(int index) const { return pointers_[index]; }

 private:
  // The pointer's position in room coordinates; its raw position is kept in the record.
  Vec2 GetPointerPosition(int pointer);
  bool IsButtonDown(int pointer) const;
  // The handle's room is shown on its own or is the room manager's current room.
  bool IsRoomLive() const;
  bool AcceptItem(HOMItem* item, HOMDragPointer& record, DragFilter filter, void* filterData) const;
  bool ShouldCancel(const HOMDragPointer& record, bool offItemCancels) const;
  // The room's item under the pointer at its release.
  HOMItem* GetReleaseItem(int pointer) const;
  HOMItem* GetHoveredItem(int pointer) const;
  // Whether the handle waits for a release the way a mouse handle does.
  bool WaitsAsMouse() const { return mode_ == kDragMouse && lookup_ == ReleaseLookup::kByMode; }
  int UpdatePress(Vec2* position, HOMItem** item, int flags, DragFilter filter, void* filterData, int pointer);
  int UpdateCarry(Vec2* position, HOMItem** item, int flags, DragFilter filter, void* filterData);
  void Press(HOMDragPointer& record, HOMItem* item, const Vec2& position);
  void StartDrag(HOMDragPointer& record, HOMItem* item);
  // The item's DragStart, DragRelease or DragClick sound for states 2, 4 and 5.
  static void PlayDragSound(HOMItem* item, int state);

  int32_t id_;
  RoomRef room_;
  ItemRef item_;
  ReleaseLookup lookup_;
  DragMode mode_;
  HOMDragPointer pointers_[kPointerCount];
  int activePointers_;
};

// Turns pointer input into item gestures: an item pressed, clicked, picked up, dragged and
// dropped. Owners of draggable things make a handle for a room or for one item, update it once
// per frame and per pointer, and act on the state code; the tracker never moves an item. Drags
// are cancelled when a popup is shown or hidden, when their item goes and when their room is
// released (Startup subscribes, Shutdown lets go and deletes every handle).
//
// Handle ids come from a counter that starts at 1 and never repeats; 0 is no handle. Main thread
// only: removals asked for while the handles are walked wait for the end of the walk.
class HOMDragTracker {
 public:
  // A drag starts after this many seconds held still, or a move of this many reference pixels.
  static constexpr float kDragTime = 0.5f;
  static constexpr float kDragPixels = 4.0f;

  // Built on first use, destroyed at exit.
  static HOMDragTracker& Instance();

  HOMDragTracker();
  ~HOMDragTracker();
  HOMDragTracker(const HOMDragTracker&) = delete;
  HOMDragTracker& operator=(const HOMDragTracker&) = delete;

  // 0 for a null room.
  int32_t AddRoomHandle(HOMRoom* room, ReleaseLookup lookup);
  // 0 for a null item or an item without a room.
  int32_t AddItemHandle(HOMItem* item, ReleaseLookup lookup);
  // Sets id to 0; nothing for an id that names no handle.
  void RemoveHandle(int32_t& id);
  // kDragNoHandle, leaving the outputs alone, for an id that names no handle. The item output
  // may be null.
  int Update(int32_t id, Vec2* position, HOMItem** item, int flags, DragFilter filter, void* filterData,
             int pointer);
  void ResetHandle(int32_t id);
  // A cancel that the next update carries out is pending for a pressed or dragging pointer.
  bool IsHandleCancelled(int32_t id) const;
  // Some handle's pointer of that index (-1: any) is pressed or dragging.
  bool IsPointerBusy(int pointer) const;
  bool IsAnyHandleBusy() const;
  // The pointer movement not yet read for the dragged item (the item state's own drag offset
  // when that drags it); false when the item is not dragged.
  bool GetDragDelta(const HOMItem* item, Vec2* delta) const;
  const HOMDragHandle* FindHandle(int32_t id) const;

  // The system options' phases 3 and 5.
  void Startup();
  void Shutdown();

  // The squared distance beyond which a press becomes a drag, in normalised units.
  static float GetDragDistanceSquared();
  // The frame timer the tracker reads (not owned; tests); null puts back the process's.
  static void UseFrameTimer(const FrameTimer* timer);
  static const FrameTimer& GetFrameTimer();

 private:
  int32_t Add(std::unique_ptr<HOMDragHandle> handle);
  HOMDragHandle* Find(int32_t id) const;
  // Removes the handles that match, or queues them while the handles are walked.
  template <typename Match>
  void RemoveWhere(Match match);
  void EndIteration();
  static void OnRoomReleased(HOMRoom* room, void* listener, void* userData);
  static void OnItemGone(HOMItem* item, void* listener, void* userData);
  static void OnPopup(gameflow::UIPopup* popup, void* listener, void* userData);

  std::map<int32_t, std::unique_ptr<HOMDragHandle>> handles_;
  bool iterating_ = false;
  std::vector<int32_t> pendingRemovals_;
  bool subscribed_ = false;
};

}  // namespace hom

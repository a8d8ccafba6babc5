#pragma once

#include <memory>
#include <vector>

#include "core/vec.h"
#include "hom/scene_refs.h"

namespace hom {

class HOMItem;
class HOMMinigameHolder;
class HOMOverlay;

// Whether a queued click goes to the holder's click entry that takes a pointer index.
enum class ClickEntry { kPoint, kWithPointer };
// Whether a click may be queued without the item asking for it.
enum class QueueForce { kAsked, kForced };

// A scripted click waiting to be delivered.
struct HOMQueuedClick {
  ItemRef item;
  // The mini-game holder that receives the click; null: the item's room.
  HOMMinigameHolder* target = nullptr;
  Vec2 point;
  int pointer = 0;
  ClickEntry entry = ClickEntry::kPoint;
  QueueForce force = QueueForce::kAsked;
};

// Scripts click items for the player here: a queued click travels the road of a real click (the
// room's or the mini-game holder's click handling, the pick, the item registry's OnClicked), and
// the pick is made to return the queued item whatever lies under the point. A click whose item
// dies goes unsent at the next update. The queue listens to mini-game overlays closing from its
// first use until the system options' shutdown. Main thread only.
class HOMItemQueue {
 public:
  // The process's queue; listening again after a shutdown.
  static HOMItemQueue& Instance();

  HOMItemQueue();
  ~HOMItemQueue();
  HOMItemQueue(const HOMItemQueue&) = delete;
  HOMItemQueue& operator=(const HOMItemQueue&) = delete;

  // Appends a click when CanQueue allows it; true when queued.
  bool Enqueue(HOMItem* item, HOMMinigameHolder* target, const Vec2& point, int pointer, ClickEntry entry,
               QueueForce force);
  // A click aimed at the item's room. The room's click handling asks it (unforced) for the item
  // it is about to use, and uses it only when it answers false.
  bool EnqueueClick(HOMItem* item, const Vec2& point, int pointer, QueueForce force);
  // False for null, for an item queued or being delivered, and for the item the last pick took
  // from the queue (that one is forgotten: its click goes ahead). True for an item that defers
  // and queues its clicks; otherwise whether forced.
  bool CanQueue(HOMItem* item, QueueForce force);
  // Whether the item waits or is being delivered.
  bool IsQueued(const HOMItem* item) const;
  // The item of the click being delivered, handed out once to the pick.
  HOMItem* TakeCurrent();
  // Every frame: the first ready click is delivered; it is sent again each frame until a pick
  // takes it.
  void Update();
  // The item's first waiting click and its click being delivered go.
  void Remove(const HOMItem* item);
  // The last waiting click aimed at the holder and the click being delivered to it go.
  void RemoveTarget(const HOMMinigameHolder* holder);
  // Every click goes; the game state exits.
  void Clear();
  // Clears the queue and stops listening (the system options' shutdown).
  void Shutdown();

  size_t GetWaitingCount() const { return waiting_.size(); }
  const HOMQueuedClick* GetCurrent() const { return current_.get(); }

 private:
  void Subscribe();
  static void OnOverlayClosing(HOMOverlay* overlay, void* listener, void* userData);
  static bool IsReady(const HOMQueuedClick& click);
  // Takes a copy: the receiver's pick takes the current click, which frees it mid-delivery.
  void Deliver(HOMQueuedClick click);

  std::vector<std::unique_ptr<HOMQueuedClick>> waiting_;
  std::unique_ptr<HOMQueuedClick> current_;
  ItemRef delivered_;
  bool subscribed_ = false;
};

}  // namespace hom

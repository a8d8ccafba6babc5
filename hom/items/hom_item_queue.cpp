/*
 * Holds clicks on items until those items can take them, then replays them one at a time to the
 * room or mini-game holder they were aimed at. Update moves a click from waiting_ to current_ and
 * sends it again each frame until TakeCurrent or a removal empties the slot. TakeCurrent leaves
 * the item in delivered_, which keeps the replayed click from being queued a second time.
 */
#include "hom/items/hom_item_queue.h"

#include <algorithm>

#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/popups/hom_overlay_minigame.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"

namespace hom {

HOMItemQueue& HOMItemQueue::Instance() {
  static HOMItemQueue queue;
  // Runs on every call, so using the queue after Shutdown subscribes it again.
  queue.Subscribe();
  return queue;
}

HOMItemQueue::HOMItemQueue() = default;

HOMItemQueue::~HOMItemQueue() = default;

void HOMItemQueue::Subscribe() {
  if (subscribed_) return;
  subscribed_ = true;
  HOMPopupManager::Instance().OnClosing.SetListener(this, &HOMItemQueue::OnOverlayClosing, nullptr);
}

void HOMItemQueue::Shutdown() {
  Clear();
  if (!subscribed_) return;
  subscribed_ = false;
  HOMPopupManager::Instance().OnClosing.RemoveListener(this);
}

void HOMItemQueue::OnOverlayClosing(HOMOverlay* overlay, void* listener, void* /*userData*/) {
  // Asked of the object rather than its type number: other overlays may report the mini-game type.
  auto* game = dynamic_cast<HOMOverlayMinigame*>(overlay);
  if (!game) return;
  static_cast<HOMItemQueue*>(listener)->RemoveTarget(game->GetHolder());
}

bool HOMItemQueue::Enqueue(HOMItem* item, HOMMinigameHolder* target, const Vec2& point, int pointer,
                           ClickEntry entry, QueueForce force) {
  if (!CanQueue(item, force)) return false;
  auto click = std::make_unique<HOMQueuedClick>();
  click->item = item;
  click->target = target;
  click->point = point;
  click->pointer = pointer;
  click->entry = entry;
  click->force = force;
  waiting_.push_back(std::move(click));
  return true;
}

bool HOMItemQueue::EnqueueClick(HOMItem* item, const Vec2& point, int pointer, QueueForce force) {
  return Enqueue(item, nullptr, point, pointer, ClickEntry::kPoint, force);
}

bool HOMItemQueue::CanQueue(HOMItem* item, QueueForce force) {
  if (!item) return false;
  // The item whose click was just taken is refused once, even when forced; clearing the mark lets
  // a later click on it queue normally.
  if (item == delivered_) {
    delivered_ = nullptr;
    return false;
  }
  // An item has at most one click here, waiting or current, so a repeat is turned down and the
  // first one's point stands.
  if (IsQueued(item)) return false;
  if (item->DefersClicks() && item->QueuesClicks()) return true;
  return force == QueueForce::kForced;
}

bool HOMItemQueue::IsQueued(const HOMItem* item) const {
  if (!item) return false;
  if (current_ && current_->item == item) return true;
  return std::any_of(waiting_.begin(), waiting_.end(), [item](const auto& click) { return click->item == item; });
}

HOMItem* HOMItemQueue::TakeCurrent() {
  if (!current_) return nullptr;
  delivered_ = current_->item;
  current_.reset();
  return delivered_;
}

bool HOMItemQueue::IsReady(const HOMQueuedClick& click) {
  // A deferring item decides for itself even when its click was forced; force counts only for an
  // item that does not defer.
  if (click.item->DefersClicks()) return click.item->IsReadyForClick();
  return click.force == QueueForce::kForced;
}

void HOMItemQueue::Update() {
  // The clicks of items that died since go unsent.
  num::EraseDead(waiting_, [](const std::unique_ptr<HOMQueuedClick>& click) { return click->item.Get(); });
  if (current_ && !current_->item) current_.reset();
  if (!current_) {
    // The first ready click goes out, not simply the oldest: with A unready and B ready behind it,
    // B is sent and A keeps its place.
    for (auto it = waiting_.begin(); it != waiting_.end();) {
      if ((*it)->item->IsRemoved()) {
        it = waiting_.erase(it);
        continue;
      }
      if (IsReady(**it)) {
        current_ = std::move(*it);
        // The move left a null pointer in the list, and the other scans dereference every entry,
        // so it is erased at once.
        waiting_.erase(it);
        break;
      }
      ++it;
    }
  }
  // The receiver's pick takes the click; one that returned before picking gets it next frame.
  if (current_) Deliver(*current_);
  // With the slot empty the mark lapses, so a fresh click next frame is not mistaken for the
  // replay.
  if (!current_) delivered_ = nullptr;
}

// Works on a copy, because the receiver may call TakeCurrent and free the click in current_ while
// this is still reading it.
void HOMItemQueue::Deliver(HOMQueuedClick click) {
  if (!click.target) {
    if (HOMRoom* room = click.item->GetRoom()) room->OnClick(click.point, PointerButton::kPrimary, click.pointer);
  } else if (click.entry == ClickEntry::kWithPointer) {
    click.target->OnClickPointer(click.pointer, click.point);
  } else {
    click.target->OnClick(click.point);
  }
}

void HOMItemQueue::Remove(const HOMItem* item) {
  auto it = std::find_if(waiting_.begin(), waiting_.end(), [item](const auto& click) { return click->item == item; });
  if (it != waiting_.end()) waiting_.erase(it);
  if (current_ && current_->item == item) current_.reset();
  if (delivered_ == item) delivered_ = nullptr;
}

void HOMItemQueue::RemoveTarget(const HOMMinigameHolder* holder) {
  // Null stands for the room: no holder's clicks to remove.
  if (!holder) return;
  auto it = std::find_if(waiting_.rbegin(), waiting_.rend(), [holder](const auto& click) { return click->target == holder; });
  // A reverse iterator's base() lies one past its element, hence the extra step: for a match at
  // index 2, it.base() is index 3 and std::next(it).base() is index 2.
  if (it != waiting_.rend()) waiting_.erase(std::next(it).base());
  if (current_ && current_->target == holder) current_.reset();
}

void HOMItemQueue::Clear() {
  waiting_.clear();
  current_.reset();
  delivered_ = nullptr;
}

}  // namespace hom

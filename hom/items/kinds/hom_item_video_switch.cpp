/*
 * Plays an entry's clip once for a queued trigger and holds the queued use back until the clip has
 * ended. The queue begins a cycle through QueuesClicks, the video's updates and its end move the
 * cycle on, and IsReadyForClick hands the result back once. The flags playing_ and ready_ carry
 * the state and are not true together.
 */
#include "hom/items/kinds/hom_item_video_switch.h"

#include <memory>

#include "cutscene/vfx_entry.h"
#include "hom/data/item_data.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_queue.h"

namespace hom {

void HOMItemVideoSwitch::AbandonCycle() {
  HOMItemQueue::Instance().Remove(this);
  playing_ = false;
  ready_ = false;
}

void HOMItemVideoSwitch::OnVisibilityChanged() {
  HOMItemVideo::OnVisibilityChanged();
  if (!IsVisible()) AbandonCycle();
}

bool HOMItemVideoSwitch::QueuesClicks() {
  if (playing_ || ready_) return false;
  if (cutscene::VFXEntry* entry = GetEntry()) {
    entry->Restart();
    playing_ = true;
  } else {
    ready_ = true;
  }
  return true;
}

bool HOMItemVideoSwitch::IsReadyForClick() {
  if (!ready_) return false;
  ready_ = false;
  return true;
}

void HOMItemVideoSwitch::ApplyEntryOptions() {
  if (const ItemInfo* record = GetInfo()) returnOnEnd_ = record->Properties.GetBool("ReturnOnEnd", false);
  if (cutscene::VFXEntry* entry = GetEntry()) {
    entry->loop = false;
    entry->canSkip = false;
  }
  AbandonCycle();
}

void HOMItemVideoSwitch::UpdateEntry(float dt, bool forced) {
  // A step of 0 still runs the base update, but holds the clip on its frame while idle or ready.
  HOMItemVideo::UpdateEntry(playing_ ? dt : 0.0f, forced);
}

void HOMItemVideoSwitch::OnVideoEnd() {
  // An end that arrives while idle gives no readiness.
  if (playing_) {
    playing_ = false;
    ready_ = true;
    if (returnOnEnd_) {
      if (cutscene::VFXEntry* entry = GetEntry()) entry->Restart();
    }
  }
  HOMItemVideo::OnVideoEnd();
}

void RegisterVideoSwitchItemKind(HOMItemFactory& factory) {
  factory.Register("videoswitch", [](HOMRoom* room) -> std::unique_ptr<HOMItem> {
    return std::make_unique<HOMItemVideoSwitch>(room);
  });
}

}  // namespace hom

#pragma once

#include "hom/items/kinds/hom_item_vfxentry.h"

namespace hom {

class HOMItemFactory;

// Item kind "videoswitch": a video item that stands on its frame until the item queue triggers it
// (TRIGGER_ITEM), then plays its clip once. The queued use of the item runs once the clip has
// ended; with the record's "Properties" flag "ReturnOnEnd" the clip goes back to its start. An
// item without an entry is ready at once. Hiding the item or applying its entry options again
// abandons the cycle and takes its queued triggers off the queue.
//
// Cycle: idle → playing (a trigger begun with an entry) → ready (the clip ended, or at once
// without an entry) → idle (the queue took the readiness, or the cycle was abandoned).
// Main thread only.
class HOMItemVideoSwitch : public HOMItemVideo {
 public:
  explicit HOMItemVideoSwitch(HOMRoom* room) : HOMItemVideo(room) {}

  void OnVisibilityChanged() override;
  bool DefersClicks() const override { return true; }
  // False while playing or ready; otherwise restarts the entry and plays it (or, without an
  // entry, becomes ready) and answers true.
  bool QueuesClicks() override;
  // True once, when ready.
  bool IsReadyForClick() override;
  // "ReturnOnEnd"; neither looping nor skippable; the cycle abandoned.
  void ApplyEntryOptions() override;
  // The clip advances only while playing.
  void UpdateEntry(float dt, bool forced) override;
  void OnVideoEnd() override;
  std::string GetTypeName() const override { return "videoswitch"; }

  bool IsPlaying() const { return playing_; }
  bool IsReady() const { return ready_; }

 private:
  // Takes the item's triggers off the queue and goes idle.
  void AbandonCycle();

  bool returnOnEnd_ = false;
  bool playing_ = false;
  bool ready_ = false;
};

// Registers "videoswitch" with the factory.
void RegisterVideoSwitchItemKind(HOMItemFactory& factory);

}  // namespace hom

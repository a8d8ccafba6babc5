#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"

namespace hom {
class HOMItem;
}

// What every item-animation kind of this library shares: one entry record per running
// animation of an item, kept in a list the kind owns; the hurry that ends them all; and the way
// a kind hides a piece it draws itself and places a piece it moves. Main thread only.
namespace minigames {

// The ends the item-animation tables hold their numbers to, far beyond honest content: times in
// seconds, whole turns of a spin, and speeds in screens a second.
constexpr float kMaxItemAnimSeconds = 3600.0f;
constexpr int kMaxItemAnimTurns = 1000;
constexpr float kMaxItemAnimSpeed = 10000.0f;

// What an entry's update step decided.
enum class EntryFate { kRunning, kEnded };

// The base of every entry UpdateEntries walks: it keeps the count of walks begun when the entry
// was made. An entry made during a walk may be given the block an entry dropped meanwhile was
// freed from, so its address alone cannot tell it from the entries the walk began with.
class WalkedEntry {
 public:
  WalkedEntry();
  uint64_t GetMadeAtWalk() const { return madeAtWalk_; }

 private:
  uint64_t madeAtWalk_;
};

// Begins a walk: entries made from now on carry a count of at least the answer.
uint64_t BeginEntryWalk();

// Runs the step on the entries from the last to the first and deletes an entry as soon as its
// step answers kEnded. A step may notify listeners that add or drop entries of the same list:
// the walk covers the entries there were when it began and skips those dropped meanwhile;
// entries added meanwhile wait for the next update.
template <class Entry, class Step>
void UpdateEntries(std::vector<std::unique_ptr<Entry>>& entries, Step step) {
  const uint64_t thisWalk = BeginEntryWalk();
  const auto held = [&entries, thisWalk](const Entry* entry) {
    return std::find_if(entries.begin(), entries.end(), [entry, thisWalk](const std::unique_ptr<Entry>& one) {
      return one.get() == entry && one->GetMadeAtWalk() < thisWalk;
    });
  };
  std::vector<Entry*> walk;
  walk.reserve(entries.size());
  for (const std::unique_ptr<Entry>& entry : entries) walk.push_back(entry.get());
  for (size_t i = walk.size(); i-- > 0;) {
    if (held(walk[i]) == entries.end()) continue;
    if (step(*walk[i]) != EntryFate::kEnded) continue;
    const auto it = held(walk[i]);
    if (it != entries.end()) entries.erase(it);
  }
}

// The first half of a kind's FinishAll: every entry's counter runs out, so that the update with
// dt 0 which follows takes each entry through its normal end.
template <class Entry>
void ExpireCounters(std::vector<std::unique_ptr<Entry>>& entries, math::Counter Entry::*counter) {
  for (const std::unique_ptr<Entry>& entry : entries) ((*entry).*counter).remaining = -1.0f;
}

// The entry of an item, or null.
template <class Entry>
Entry* FindEntry(const std::vector<std::unique_ptr<Entry>>& entries, const hom::HOMItem* item) {
  for (const std::unique_ptr<Entry>& entry : entries) {
    if (entry->item == item) return entry.get();
  }
  return nullptr;
}

// Takes a piece the kind draws itself out of the room's drawing, and gives it back.
void HidePiece(hom::HOMItem* item);
void ShowPiece(hom::HOMItem* item);
// Places a piece the kind moves, in absolute screen units (its top-left corner).
void PlacePiece(hom::HOMItem* item, const Vec2& position);
// Whether the item still has actions queued; false for none.
bool HasQueuedActions(hom::HOMItem* item);

}  // namespace minigames

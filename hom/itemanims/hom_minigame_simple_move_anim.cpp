/*
 * Glides items in straight lines to their targets and notifies listeners on arrival. MoveItem and
 * MoveItemPair put entries in a list, and Update places each item by its timer's progress, then
 * drops the entry and raises the event. IsBusy and IsItemBusy answer from that same list, so an
 * entry's presence is what makes an item count as moving.
 */
#include "hom/itemanims/hom_minigame_simple_move_anim.h"

#include <algorithm>

#include "hom/items/hom_item.h"

namespace hom {

namespace {

HOMMinigameItemAnim* MakeSimpleMoveItemAnim(HOMMinigameBase* minigame) {
  return new HOMMinigameSimpleMoveAnim(minigame);
}

// A glide from where the item stands now to the target, its timer set for the distance.
void AimGlide(HOMItemMoveEntry& entry, HOMItem& item, const Vec2& target) {
  // The start has to be set before the length is taken from it. From (0.1, 0.1) to (0.4, 0.5) the
  // length is 0.5, so the glide lasts half of kItemAnimSecondsPerUnit; longer ways take longer at
  // the same speed.
  entry.start = item.GetPosition(Placement::kAbsolute);
  entry.target = target;
  const float seconds = (target - entry.start).Length() * kItemAnimSecondsPerUnit;
  entry.timer = math::Counter(seconds);
}

}  // namespace

HOMMinigameSimpleMoveAnim::HOMMinigameSimpleMoveAnim(HOMMinigameBase* minigame) : HOMMinigameItemAnim(minigame) {}

HOMMinigameSimpleMoveAnim::~HOMMinigameSimpleMoveAnim() = default;

// Returns the oldest glide of the item. Null would match an entry whose item is gone, so callers
// rule it out first.
HOMItemMoveEntry* HOMMinigameSimpleMoveAnim::FindEntry(const HOMItem* item) {
  for (const std::unique_ptr<HOMItemMoveEntry>& entry : entries_) {
    if (entry->item.Get() == item) return entry.get();
  }
  return nullptr;
}

bool HOMMinigameSimpleMoveAnim::IsItemBusy(HOMItem* item, int /*mode*/) { return item && FindEntry(item); }

void HOMMinigameSimpleMoveAnim::AddEntry(HOMItem& item, const Vec2& target) {
  auto entry = std::make_unique<HOMItemMoveEntry>();
  entry->item = &item;
  AimGlide(*entry, item, target);
  entries_.push_back(std::move(entry));
}

bool HOMMinigameSimpleMoveAnim::MoveItem(HOMItem* item, Vec2 target, HOMItem* /*other*/,
                                         HOMLayoutWaypoint* /*waypoint*/) {
  if (!item) return false;
  // A move made at once adds no entry and raises no arrival event.
  if (!GetAnimateMoves()) {
    item->SetPosition(target, Placement::kAbsolute);
    return true;
  }
  if (HOMItemMoveEntry* running = FindEntry(item)) {
    AimGlide(*running, *item, target);
  } else {
    AddEntry(*item, target);
  }
  return true;
}

bool HOMMinigameSimpleMoveAnim::MoveItemPair(HOMItem* item1, HOMItem* item2, int /*a*/, int /*b*/,
                                             const Vec2& target1, const Vec2& target2, int /*c*/, int /*d*/) {
  // Unlike MoveItem, this neither asks GetAnimateMoves nor re-aims a running glide. If an item has
  // two, Update handles the older one last, and its position stands for that frame.
  if (item1) AddEntry(*item1, target1);
  if (item2) AddEntry(*item2, target2);
  return true;
}

bool HOMMinigameSimpleMoveAnim::HideItemAt(HOMItem* item, const Vec2* /*position*/) {
  // The item stays where the glide had brought it, and no arrival is told.
  const auto it = std::find_if(entries_.begin(), entries_.end(),
                               [item](const std::unique_ptr<HOMItemMoveEntry>& entry) {
                                 return item && entry->item.Get() == item;
                               });
  if (it != entries_.end()) entries_.erase(it);
  return false;
}

void HOMMinigameSimpleMoveAnim::Update(float dt) {
  for (size_t i = entries_.size(); i-- > 0;) {
    // An arrival listener may have dropped glides of the list.
    if (i >= entries_.size()) continue;
    HOMItemMoveEntry& entry = *entries_[i];
    HOMItem* item = entry.item.Get();
    if (!item) {
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    entry.timer.Update(dt);
    if (entry.timer.IsDone()) {
      item->SetPosition(entry.target, Placement::kAbsolute);
      // Out of the list before the listeners run, so that they may start a new glide at once.
      const std::unique_ptr<HOMItemMoveEntry> ended = std::move(entries_[i]);
      // With the entry gone, a listener that asks IsItemBusy no longer meets this glide. One it
      // starts goes to the end of the list, behind the backward loop, and first advances in the
      // next Update.
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      arrived_.Notify(item);
      continue;
    }
    // From x = 0.2 to 0.6 at progress 0.25 the item stands at 0.3.
    item->SetPosition(entry.start + (entry.target - entry.start) * entry.timer.GetProgress(), Placement::kAbsolute);
  }
}

void RegisterSimpleMoveItemAnim(HOMMinigameItemAnimFactory& factory) {
  factory.Register(&MakeSimpleMoveItemAnim, "simple_move", false);
}

}  // namespace hom

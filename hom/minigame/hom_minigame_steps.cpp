/*
 * Clicks items through a mini-game, glides items to their targets and lists the names that
 * item-list entries stand for. Both steps advance by repeated Update calls, which return true once
 * the work is finished, and both hold items weakly, so an item may die in between. The glide waits
 * for Start, while the clicker works from its first Update. Name listing keeps no state: it
 * filters the entries by flags and hands the names to a visitor.
 */
#include "hom/minigame/hom_minigame_steps.h"

#include <algorithm>
#include <utility>

#include "core/string_utils.h"
#include "hom/data/minigame_side_data.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_room.h"

namespace hom {
namespace {

// The lock the music-notes game holds while it plays its tune; scripted clicks wait for it.
constexpr int kAutoClickLockKind = 6;

float SquaredDistance(const Vec2& from, const Vec2& to) {
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  return dx * dx + dy * dy;
}

void VisitGroup(const HOMMinigameBase& minigame, const ItemListEntry& entry, const ItemListNameVisitor& visit,
                int flags) {
  HOMRoom* room = minigame.GetRoom();
  if (!room) return;
  const HOMItem::GroupScope scope = (flags & kListAnyGroup) ? HOMItem::GroupScope::kAny : HOMItem::GroupScope::kFirstOnly;
  // The whole group is collected before the first name goes out, so visit does not run in the
  // middle of the room's search.
  std::vector<HOMItem*> items;
  if (entry.GroupC > 0) {
    room->PickItemsInGroup(entry.Item, &items, entry.GroupC, VisibleOnly::kYes, scope);
  } else {
    room->FindItemsInGroup(entry.Item, &items, VisibleOnly::kYes, HiddenToo::kNo, scope);
  }
  for (HOMItem* item : items) visit(item->GetName(), entry);
}

}  // namespace

HOMItem* SceneItemOf(const HOMMinigameItem& handle) {
  const auto* game = dynamic_cast<const HOMGameItem*>(&handle);
  return game ? game->item : nullptr;
}

// ---- auto-click ----

HOMMinigameAutoClickStep::HOMMinigameAutoClickStep(HOMMinigameBase* minigame, const std::vector<HOMItem*>& items,
                                                   float interval, bool immediate)
    : minigame_(minigame), immediate_(immediate) {
  for (HOMItem* item : items) items_.emplace_back(item);
  if (interval > 0.0f) counter_ = math::Counter(interval);
}

bool HOMMinigameAutoClickStep::Update(float dt) {
  // Items that died since are not clicked.
  items_.erase(std::remove_if(items_.begin(), items_.end(), [](const ItemRef& item) { return !item.Get(); }),
               items_.end());
  // Comes before the lock test, so a step with nothing left to click ends even while the lock is
  // held.
  if (items_.empty()) done_ = true;
  if (done_) return true;
  if (HOMInteractionManager::Instance().IsInputLocked(kAutoClickLockKind)) return false;
  counter_.Update(dt);
  while (!done_) {
    // In timed mode a taken click refills the counter, so the next pass stops here and a long
    // frame still makes only one click.
    if (!immediate_ && !counter_.IsDone()) break;
    if (!ClickFirst()) break;
  }
  return done_;
}

bool HOMMinigameAutoClickStep::ClickFirst() {
  HOMGameItem handle(items_.front().Get());
  // Set only around the call, so that IsBusy answers false and the step does not hold back its own
  // click.
  clicking_ = true;
  const int result = minigame_ ? minigame_->OnItemClicked(handle.item) : 0;
  clicking_ = false;
  if (result == kRefused) {
    // With immediate set the counter is not consulted, so a refused click comes back at the next
    // update instead of after the interval.
    counter_.remaining = counter_.duration;
    return false;
  }
  // The first three failures read retries_ as 0, 1 and 2 and wait again; the fourth reads 3, fails
  // the test and falls through to FinishFirst, which drops the item. A null mini-game counts as a
  // failure too.
  if (result < 1 && retries_++ < kRetryLimit) {
    counter_.remaining = counter_.duration;
    return false;
  }
  FinishFirst();
  return true;
}

void HOMMinigameAutoClickStep::FinishFirst() {
  retries_ = 0;
  items_.erase(items_.begin());
  if (items_.empty()) {
    done_ = true;
  } else {
    counter_.remaining = counter_.duration;
  }
}

std::unique_ptr<HOMMinigameAutoClickStep> CreateAutoClickStep(HOMMinigameBase* minigame,
                                                             const std::vector<HOMItem*>& items, float interval,
                                                             bool immediate) {
  return std::make_unique<HOMMinigameAutoClickStep>(minigame, items, interval, immediate);
}

// ---- item moves ----

HOMMinigameItemMoveStep::HOMMinigameItemMoveStep(HOMMinigameBase* minigame, std::vector<HOMItemMove> moves)
    : minigame_(minigame), moves_(std::move(moves)) {
  for (HOMItemMove& move : moves_) {
    // The squared distance is used directly as seconds: from (0,0) to (1,1) takes 2 s, while (0,0)
    // to (3,4) gives 25 and is cut to 3 s.
    move.counter = math::Counter(std::min(SquaredDistance(move.start, move.target), kLongestMove));
  }
}

bool HOMMinigameItemMoveStep::Update(float dt) {
  if (!started_) return false;
  if (done_) return true;
  // Stays true for an empty move list, which therefore ends on the first update after Start.
  bool allDone = true;
  for (HOMItemMove& move : moves_) {
    // The counter runs even when the item has died, so a dead item cannot keep the step from
    // ending.
    move.counter.Update(dt);
    HOMItem* item = move.item.Get();
    if (move.counter.IsDone()) {
      // Repeated until the longest move ends; it puts an early finisher exactly on its target
      // rather than at its last interpolated point.
      if (item) item->SetPosition(move.target, Placement::kAbsolute);
      continue;
    }
    allDone = false;
    if (item) item->SetPosition(move.start + (move.target - move.start) * move.counter.GetProgress(), Placement::kAbsolute);
  }
  done_ = allDone;
  return done_;
}

bool HOMMinigameItemMoveStep::UsesItem(const HOMItem* item) const {
  return item && std::any_of(moves_.begin(), moves_.end(), [item](const HOMItemMove& move) {
           return move.item.Get() == item && !move.counter.IsDone();
         });
}

std::unique_ptr<HOMMinigameItemMoveStep> CreateItemMoveStep(HOMMinigameBase* minigame, std::vector<HOMItemMove> moves) {
  return std::make_unique<HOMMinigameItemMoveStep>(minigame, std::move(moves));
}

// ---- item-list names ----

void VisitItemListNames(const HOMMinigameBase& minigame, const std::vector<ItemListEntry>& entries,
                        const ItemListNameVisitor& visit, int flags) {
  for (const ItemListEntry& entry : entries) {
    if (entry.IsGroup && !(flags & kListGroups)) continue;
    if (entry.IsExternal && !(flags & kListExternal)) continue;
    if ((flags & kListThisRound) && !minigame.IsRoundInRange(entry.RoundMin, entry.RoundMax)) continue;
    if (entry.IsGroup && (flags & kListExpandGroups)) {
      VisitGroup(minigame, entry, visit, flags);
    } else if (entry.VariationC > 1) {
      // A "coin" entry with VariationC 3 yields coin_001, coin_002 and coin_003; 0 or 1 takes the
      // plain name below.
      for (int variation = 1; variation <= entry.VariationC; ++variation) {
        visit(FormatString("%s_%.3i", entry.Item.c_str(), variation), entry);
      }
    } else {
      visit(entry.Item, entry);
    }
  }
}

}  // namespace hom

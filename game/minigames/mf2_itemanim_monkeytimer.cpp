/*
 * Plays an animation item over a clicked piece and holds back visibility changes until it has
 * gone. NotifyItem and OnItemWrong start the animation, which sets playing_; Update sees its end,
 * clears the flag, counts down the held piece and applies the waiting lists. ShowItemAt and
 * HideItemAt fill those lists while the flag is set and act at once otherwise, so without regular
 * updates queued changes never take effect.
 */
#include "game/minigames/mf2_itemanim_monkeytimer.h"

#include <algorithm>
#include <string>

#include "core/log.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"
#include "minigames/itemanim/item_anim_conventions.h"

namespace {

constexpr const char* kCorrectSuffix = "_correct";
constexpr const char* kWrongSuffix = "_wrong";

// Changes the item's visible flag when it differs; SetVisible refreshes the item's visibility and
// records its state.
void SetVisibleFlag(hom::HOMItem* item, bool visible) {
  if (item && item->IsVisibleFlagSet() != visible) item->SetVisible(visible);
}

// Removes every entry of the item, since one asked for twice is queued twice.
void Forget(std::vector<hom::ItemRef>& list, const hom::HOMItem* item) {
  list.erase(std::remove_if(list.begin(), list.end(), [item](const hom::ItemRef& ref) { return ref.Get() == item; }),
             list.end());
}

}  // namespace

hom::HOMMinigameItemAnim* MF2MonkeyTimerAnim::Make(hom::HOMMinigameBase* minigame) {
  return new MF2MonkeyTimerAnim(minigame);
}

void MF2MonkeyTimerAnim::Setup() {
  waitingShows_.clear();
  waitingHides_.clear();
}

void MF2MonkeyTimerAnim::Clear() {
  minigames::ShowPiece(held_.Get());
  held_.Reset();
  waitingShows_.clear();
  waitingHides_.clear();
}

bool MF2MonkeyTimerAnim::IsItemBusy(hom::HOMItem* /*item*/, int /*mode*/) { return playing_ || held_.Get(); }

// Without a room or a made item playing_ keeps its value, so an idle object stays idle and shows
// and hides still act at once.
void MF2MonkeyTimerAnim::StartAnimation(hom::HOMItem* item, const char* suffix) {
  hom::HOMRoom* room = item->GetRoom();
  if (!room) return;
  hom::HOMItem* made = room->CreateItem(item->GetName() + suffix, item->GetPosition(hom::Placement::kRelative),
                                        item->GetSize(), item->GetLayer(), nullptr, nullptr);
  if (!made) return;
  animationItem_ = made;
  playing_ = true;
}

bool MF2MonkeyTimerAnim::AnimationEnded() const {
  const hom::HOMItem* item = animationItem_.Get();
  // The registry is asked first, so that IsRemoved is reached only for an item that still exists.
  return !hom::HOMItemRegistry::Instance().Contains(item) || item->IsRemoved();
}

bool MF2MonkeyTimerAnim::NotifyItem(hom::HOMItem* item, int /*value*/) {
  if (!item) return false;
  StartAnimation(item, kCorrectSuffix);
  // Set directly, because HideItemAt would queue the change behind the animation just started and
  // leave the piece visible under it.
  SetVisibleFlag(item, false);
  return true;
}

bool MF2MonkeyTimerAnim::OnItemWrong(hom::HOMItem* item, int /*value*/) {
  if (held_.Get()) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return false;
  }
  if (!item || item == animationItem_.Get()) return true;
  if (!playing_) StartAnimation(item, kWrongSuffix);
  held_ = item;
  minigames::HidePiece(item);
  // The time starts to run only once the animation has gone: with an animation of 1.5 s the piece
  // comes back after about 3.5 s.
  holdTimer_.remaining = kHoldSeconds;
  return true;
}

bool MF2MonkeyTimerAnim::ShowItem(hom::HOMItem* item, int /*value*/, int /*extra*/) {
  return ShowItemAt(item, nullptr);
}

bool MF2MonkeyTimerAnim::HideItem(hom::HOMItem* item, int /*value*/, int /*extra*/) {
  return HideItemAt(item, nullptr);
}

bool MF2MonkeyTimerAnim::ShowItemAt(hom::HOMItem* item, const Vec2* /*position*/) {
  if (!item || item == animationItem_.Get()) return false;
  if (playing_) {
    waitingShows_.emplace_back(item);
  } else {
    SetVisibleFlag(item, true);
  }
  return true;
}

bool MF2MonkeyTimerAnim::HideItemAt(hom::HOMItem* item, const Vec2* /*position*/) {
  if (!item || item == animationItem_.Get()) return false;
  if (playing_) {
    waitingHides_.emplace_back(item);
  } else {
    SetVisibleFlag(item, false);
  }
  return true;
}

void MF2MonkeyTimerAnim::Update(float dt) {
  if (playing_) {
    if (!AnimationEnded()) return;
    animationItem_.Reset();
    // No return here: the update that sees the end also counts the hold and applies the waiting
    // lists.
    playing_ = false;
  }
  if (held_.Get()) {
    holdTimer_.Update(dt);
    if (holdTimer_.IsDone()) {
      minigames::ShowPiece(held_.Get());
      held_.Reset();
    }
  }
  ApplyWaiting();
}

void MF2MonkeyTimerAnim::ApplyWaiting() {
  // Taken out first: a show or hide may reach listeners that ask for more.
  std::vector<hom::ItemRef> shows;
  std::vector<hom::ItemRef> hides;
  shows.swap(waitingShows_);
  hides.swap(waitingHides_);
  // Shows run before hides, so a piece waiting in both lists ends up hidden.
  for (const hom::ItemRef& item : shows) SetVisibleFlag(item.Get(), true);
  for (const hom::ItemRef& item : hides) SetVisibleFlag(item.Get(), false);
}

void MF2MonkeyTimerAnim::CancelItem(hom::HOMItem* item, bool /*flag*/) {
  if (!item) return;
  // Unlike Clear, this drops the hold without ShowPiece, so the piece stays as HidePiece left it.
  if (held_.Get() == item) held_.Reset();
  Forget(waitingShows_, item);
  Forget(waitingHides_, item);
}

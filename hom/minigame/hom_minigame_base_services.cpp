// The services of the mini-game base that the families call while a game is played and that the
// holder asks: item events, leaving, the end effects, the hint video, the play area, items and
// progress, status, rounds, save and restore, and the developer debug menu.
#include <algorithm>
#include <cstdio>

#include "app/screens/achievements.h"
#include "app/shell/game_app.h"
#include "core/log.h"
#include "core/strman.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/data/item_data.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/hom_sys_opt.h"
#include "hom/hom_verifier.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/items/hom_item.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/kinds/hom_item_click_mask.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_end_delay.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_queued_step.h"
#include "hom/minigame/hom_minigame_rules.h"
#include "hom/minigame/hom_minigame_save.h"
#include "hom/minigame/hom_minigame_save_store.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/popups/hom_overlay_video.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_hooks.h"
#include "hom/rooms/hom_room_tables.h"
#include "hom/states/hom_game_state.h"
#include "hom/transitions/hom_transition_manager.h"
#include "tutorial/tutorial.h"
#include "ui/dev/debug_menu.h"

namespace hom {
namespace {

constexpr int kMinigameDebugOrder = 9999;
// Item state bits GetProgress reads: 2 the item is done, 4 it does not count.
constexpr uint32_t kItemStateDone = 2;
constexpr uint32_t kItemStateUncounted = 4;
// CollectItems' flags.
constexpr int kCollectVisibleOnly = 1;
constexpr int kCollectActiveOnly = 2;
// Without this bit, one shared bit with the mask is enough. A mask of 0 then matches no item,
// while together with this bit it matches every item that has a state.
constexpr int kCollectAllBits = 4;

// Whether the game is still registered: debug-menu entries never reach a deleted game.
bool IsLiveMinigame(const HOMMinigameBase* minigame) {
  // Only compares addresses and does not look inside the object, so a pointer to a deleted game
  // may be passed.
  const std::vector<HOMMinigameBase*>& games = HOMMinigameManager::Instance().GetMinigames();
  return std::find(games.begin(), games.end(), minigame) != games.end();
}

// The menu hands the game's address back as a plain number, so the registry test has to come
// before GetInfo reads through it. Seconds are cut, not rounded: 59.9 shows as "59".
std::string MinigameTimerText(const dd::DebugMenu::Item& /*item*/, uintptr_t game) {
  const auto* minigame = reinterpret_cast<const HOMMinigameBase*>(game);
  Achievements* achievements = GameApp::CurrentAchievements();
  if (!IsLiveMinigame(minigame) || !minigame->GetInfo()) return std::string();
  const float seconds = achievements ? achievements->GetTimer(minigame->GetInfo()->Name) : 0.0f;
  return std::to_string(static_cast<int>(seconds));
}

}  // namespace

// ---- item events ----

void HOMMinigameBase::RunRecordActions(const std::string& actions, HOMItem* item) const {
  // The item may be null, as when OnTriggerFailed has none to name; a missing room or an empty
  // action string makes the call do nothing.
  HOMRoom* room = room_.Get();
  if (room && !actions.empty()) room->RunActions(actions, item, ActionTiming::kNow, std::string());
}

// Listeners hear first, then the sound, the rules, the item animation and the UI; the item's own
// record actions run last, so they start after all of those have taken the event. `value` reaches
// only the listeners and the item animation.
void HOMMinigameBase::OnItemCorrect(HOMItem* item, int value, bool playSound) {
  if (!item) return;
  // Lives on the stack for this one Notify, so a listener must not keep its address.
  MinigameItemRecord record{item, value};
  HOMMinigameManager::Instance().GetItemEvent(HOMMinigameManager::kItemCorrect).Notify(this, &record);
  if (playSound) HOMAudioManager::Instance().PlayItemSound(item, kSoundOnCorrect, HOMAudioManager::GenericSound::kAllowed);
  if (rules_) rules_->OnItemCorrect(item);
  if (itemAnim_) itemAnim_->NotifyItem(item, value);
  if (ui_) ui_->OnItemCorrect(item);
  if (item->GetInfo()) RunRecordActions(item->GetInfo()->OnMinigameCorrect, item);
}

// Keeps the order of OnItemCorrect, but the sound does not depend on a flag and the item animation
// gets a fixed 0.
void HOMMinigameBase::OnItemWrong(HOMItem* item) {
  if (!item) return;
  MinigameItemRecord record{item, 0};
  HOMMinigameManager::Instance().GetItemEvent(HOMMinigameManager::kItemWrong).Notify(this, &record);
  HOMAudioManager::Instance().PlayItemSound(item, kSoundOnWrong, HOMAudioManager::GenericSound::kAllowed);
  if (rules_) rules_->OnItemWrong(item);
  if (itemAnim_) itemAnim_->OnItemWrong(item, 0);
  if (ui_) ui_->OnItemWrong(item);
  if (item->GetInfo()) RunRecordActions(item->GetInfo()->OnMinigameWrong, item);
}

// Neither the rules, the item animation nor the item's record actions hear of a pickup here; a
// family that needs them has to override this.
void HOMMinigameBase::OnItemPickup(HOMItem* item) {
  if (!item) return;
  MinigameItemRecord record{item, 0};
  HOMMinigameManager::Instance().GetItemEvent(HOMMinigameManager::kItemPickedUp).Notify(this, &record);
  HOMAudioManager::Instance().PlayItemSound(item, kSoundOnPickup, HOMAudioManager::GenericSound::kAllowed);
  if (ui_) ui_->OnItemPickup(item);
}

int HOMMinigameBase::ReportWrong(HOMItem* item, int flag) {
  if (!item || !flag) return 0;
  OnItemWrong(item);
  return 1;
}

// Answers 0 whether or not an effect started; a caller that needs to know uses StartItemEffect.
int HOMMinigameBase::PlayItemEffect(const std::string& suffix, HOMItem* item, const Vec2& position) {
  StartItemEffect(suffix, item, position);
  return 0;
}

HOMEffect* HOMMinigameBase::StartItemEffect(const std::string& suffix, HOMItem* item, const Vec2& position) {
  if (!data_ || !room_.Get() || !item) return nullptr;
  const Vec2 home = item->GetPosition(Placement::kAbsolute);
  // The item is moved only so that its size and centre are measured, and the effect created, as if
  // it stood there. No return may be added before it is put back below.
  item->SetPositionUnrecorded(position, Placement::kAbsolute);
  const Vec2 size = item->GetBoundingSize();
  const Vec2 centre = item->GetCenter(Placement::kAbsolute);
  // Works from the centre: a centre of (0.5, 0.5) with a size of (0.2, 0.1) gives (0.4, 0.45).
  const Vec2 topLeft(centre.x - size.x * 0.5f, centre.y - size.y * 0.5f);
  HOMEffect* effect =
      HOMEffectManager::Instance().CreateEffectByName(data_->Name + suffix, topLeft, size, item->GetLayer(), item);
  item->SetPositionUnrecorded(home, Placement::kAbsolute);
  return effect;
}

// ---- leaving the game ----

bool HOMMinigameBase::CanExit(bool skipEffects) {
  // Tested before the effects, so a failed set-up or a blocking tutorial also keeps a running
  // effect from being skipped.
  if (setupFailed_ || IsTutorialBlocking()) return false;
  if (IsEffectRunning(false)) {
    // Even a successful skip answers false, so leaving takes another call once no effect runs.
    // CanUseHint passes false and so leaves the effect alone.
    if (skipEffects) SkipActiveEffect(true);
    return false;
  }
  // An exit already requested counts as a refusal too, so from then on this also turns down hints
  // that ask through CanUseHint.
  if (stopped_ || !IsExitEnabled() || exitRequested_) return false;
  HOMRoom* room = room_.Get();
  if (room && room->IsBusy(BusyScope::kBlockingOnly)) return false;
  if (rules_ && !rules_->AllowsExit()) return false;
  HOMItemTransitionManager& transitions = HOMItemTransitionManager::Instance();
  // The base answers true to WaitsForAllTransitions, so one running transition of either sort
  // holds the exit back; an override with false waits for the blocking ones only.
  return WaitsForAllTransitions() ? !transitions.HasActive() : !transitions.HasBlocking();
}

void HOMMinigameBase::RequestExit() {
  // The lock is tested first because CanExit(true) has a side effect: with the exit locked, a
  // request does not skip the running effect either.
  if (!exitLocked_ && CanExit(true)) exitRequested_ = true;
}

bool HOMMinigameBase::IsTutorialBlocking() const {
  const HOMGameState* state = HOMGameState::GetCurrent();
  const tutorial::Tutorial* tutorial = state ? state->GetTutorial() : nullptr;
  return tutorial && tutorial->IsNavigationBlocked();
}

// Looks at the hint video, the rules and the effects, not at stopped_ or setupFailed_;
// ScreenItemClick tests those two itself.
bool HOMMinigameBase::CanInteract() const {
  if (GetHintVideo() || (rules_ && !rules_->AllowsInput())) return false;
  return !IsEffectRunning(false);
}

// ---- end effects ----

void HOMMinigameBase::PlayEndDelayFX(bool required) {
  // An existing effect is only reset, and a new one is only created. Starting it is left to
  // PlayWinEffect, unlike PlayWinRoundFX, which starts its own.
  if (endDelayEffect_) {
    endDelayEffect_->Reset();
    return;
  }
  // Before Setup there is no record and "default" is used. A record with an empty name yields no
  // effect when `required` is true; otherwise the empty name goes to the factory.
  const std::string name = data_ ? data_->EndDelayFX : std::string("default");
  if (required && name.empty()) return;
  endDelayEffect_ = HOMMinigamePresentation::CreateEndDelay(name, *this);
}

void HOMMinigameBase::PlayWinRoundFX() {
  if (winRoundEffect_) {
    winRoundEffect_->Reset();
  } else if (data_ && !data_->WinRoundFX.empty()) {
    winRoundEffect_ = HOMMinigamePresentation::CreateEndDelay(data_->WinRoundFX, *this);
  }
  if (winRoundEffect_) winRoundEffect_->Start();
}

void HOMMinigameBase::PlayWinEffect(bool required) {
  // With a WinRoundFX and three rounds, rounds 1 and 2 play the round effect and round 3 the end
  // effect. A record without a WinRoundFX plays the end effect after each round.
  if (IsLastRound() || !data_ || data_->WinRoundFX.empty()) {
    // Called only when no effect exists, since PlayEndDelayFX would reset an existing one, perhaps
    // in the middle of its run.
    if (!endDelayEffect_) PlayEndDelayFX(required);
    // A repeated call while the effect runs neither restarts it nor reports OnEndDelayStarted a
    // second time.
    if (endDelayEffect_ && !endDelayEffect_->IsRunning()) {
      endDelayEffect_->Start();
      OnEndDelayStarted();
    }
    return;
  }
  PlayWinRoundFX();
}

// With `ignoreWinRound` set, only the end-of-game effect counts.
bool HOMMinigameBase::IsEffectRunning(bool ignoreWinRound) const {
  if (endDelayEffect_ && endDelayEffect_->IsRunning()) return true;
  if (ignoreWinRound) return false;
  return winRoundEffect_ && winRoundEffect_->IsRunning();
}

HOMMinigameEndDelay* HOMMinigameBase::RunningEffect() const {
  if (winRoundEffect_ && winRoundEffect_->IsRunning()) return winRoundEffect_.get();
  if (endDelayEffect_ && endDelayEffect_->IsRunning()) return endDelayEffect_.get();
  return nullptr;
}

bool HOMMinigameBase::SkipActiveEffect(bool force) {
  // The round effect comes first, as in RunningEffect, so one call skips one effect. With neither
  // effect present there is nothing to skip and the answer is true.
  if (winRoundEffect_ && winRoundEffect_->IsRunning()) return winRoundEffect_->Skip(force);
  if (endDelayEffect_) return endDelayEffect_->Skip(force);
  return true;
}

// A game without an end effect counts as done, so whoever waits on this does not wait for an
// effect that was not created.
bool HOMMinigameBase::IsEndDelayDone() const { return !endDelayEffect_ || endDelayEffect_->IsDone(); }

void HOMMinigameBase::SkipEffects() {
  // The skip is forced here, while a click in ScreenItemClick asks for an unforced one. The rules
  // are told even when no effect runs.
  if (HOMMinigameEndDelay* running = RunningEffect()) running->Skip(true);
  if (rules_) rules_->SkipEffects();
}

// ---- the hint video ----

bool HOMMinigameBase::SetupHintVideo() {
  if (GetHintVideo()) return true;
  if (!data_ || data_->HintVideo.empty()) return false;
  std::string name;
  std::string kind;
  HOMMinigameItemAnimFactory::SplitName(data_->HintVideo, &name, &kind);
  // The kind is optional in the record: when the split leaves it empty, the video is loaded as
  // "video".
  if (kind.empty()) kind = "video";
  std::unique_ptr<HOMOverlayVideo> video = HOMOverlayVideo::Create();
  if (!video || !video->Load(name, kind)) {
    LOG_BADDATA("Unable to setup minigame hint video '" << data_->HintVideo << "' !!");
    return false;
  }
  video->SetRoom(room_.Get());
  // The callback holds a bare `this`, so it may run only while this game lives.
  video->SetFinishedCallback([this](HOMOverlayVideo& done) { OnHintVideoDone(done); });
  // Taken before the move below, which leaves `video` empty. From then on the popup manager owns
  // the video and this weak reference is how the game reaches it.
  hintVideo_ = video.get();
  HOMPopupManager::Instance().QueuePopup(std::move(video), OverlayPlace::kFront, std::string(), std::string(),
                                         std::string());
  // Has to follow the assignment of hintVideo_, because ShowStatusText returns at once when no
  // hint video is set.
  ShowStatusText();
  return true;
}

void HOMMinigameBase::OnHintVideoDone(HOMOverlayVideo& video) {
  // A video other than the current one is ignored, so a late callback cannot clear the reference
  // to a newer video.
  if (&video != hintVideo_.Get()) return;
  // Cleared before the hook, so that an override of OnHintVideoFinished finds no video running and
  // may set up the next one; SetupHintVideo would otherwise return early.
  hintVideo_ = nullptr;
  OnHintVideoFinished();
}

void HOMMinigameBase::ShowStatusText() {
  HOMOverlayVideo* video = GetHintVideo();
  HOMRoom* room = room_.Get();
  if (!video || !room || !data_) return;
  std::string name;
  std::string kind;
  HOMMinigameItemAnimFactory::SplitName(data_->HintVideo, &name, &kind);
  // The text's key comes from the video's name without its kind: "intro" looks up "intro_txt". A
  // missing text falls back to an empty string and no message is shown.
  const std::wstring text = lang::StrMan::Instance().GetText(name + "_txt", std::wstring());
  if (text.empty()) return;
  HOMSysOpt* options = HOMSysOpt::Instance();
  room->ShowMessageWide(text, options ? options->GetMessageDuration() : 4.0f, 0);
}

// ---- play area ----

void HOMMinigameBase::GetLayoutBounds(Vec2* min, Vec2* max) const {
  // The stored area as it is, without the narrowing to camera and UI that GetPlayArea applies.
  if (min) *min = playAreaMin_;
  if (max) *max = playAreaMax_;
}

void HOMMinigameBase::GetPlayArea(Vec2* min, Vec2* max) const {
  // Intersects up to three rectangles. A stored x range of 0..1, a camera range of 0.2..0.8 and a
  // UI range of 0..0.7 give 0.2..0.7. Rectangles that do not overlap leave the minimum above the
  // maximum, which is passed on as it is.
  Vec2 low = playAreaMin_;
  Vec2 high = playAreaMax_;
  const auto narrow = [&](const Vec2& otherMin, const Vec2& otherMax) {
    low = Vec2(std::max(low.x, otherMin.x), std::max(low.y, otherMin.y));
    high = Vec2(std::min(high.x, otherMax.x), std::min(high.y, otherMax.y));
  };
  Vec2 cameraMin;
  Vec2 cameraMax;
  RoomHooks& hooks = RoomHooks::Instance();
  // The hook is optional and may answer false; in both cases the camera does not narrow the area.
  if (hooks.cameraBounds && hooks.cameraBounds(&cameraMin, &cameraMax)) narrow(cameraMin, cameraMax);
  if (ui_) {
    Vec2 uiMin;
    Vec2 uiMax;
    ui_->GetRect(&uiMin, &uiMax);
    narrow(uiMin, uiMax);
  }
  if (min) *min = low;
  if (max) *max = high;
}

void HOMMinigameBase::GetRoomArea(Vec2* min, Vec2* max) const {
  // The stored area is the starting value and stays the result when the room is gone. With a room,
  // scroll limits of 0.1..0.9 and a mask at x 0.05 that is 1.2 wide give 0.05..1.25, cut to
  // 0.05..1 at the end.
  Vec2 low = playAreaMin_;
  Vec2 high = playAreaMax_;
  if (const HOMRoom* room = room_.Get()) {
    room->GetScrollLimits(&low, &high);
    if (HOMItem* mask = room->GetClickMask()) {
      const Vec2 maskMin = mask->GetPosition(Placement::kAbsolute);
      const Vec2 size = mask->GetBoundingSize();
      low = Vec2(std::min(low.x, maskMin.x), std::min(low.y, maskMin.y));
      high = Vec2(std::max(high.x, maskMin.x + size.x), std::max(high.y, maskMin.y + size.y));
    }
  }
  const auto unit = [](float value) { return std::clamp(value, 0.0f, 1.0f); };
  if (min) *min = Vec2(unit(low.x), unit(low.y));
  if (max) *max = Vec2(unit(high.x), unit(high.y));
}

bool HOMMinigameBase::IsPointInPlayArea(const Vec2& point) const {
  if (fullScreenPlayArea_) return true;
  // The edges belong to the area: a point exactly on a border passes this test.
  if (point.x < playAreaMin_.x || point.y < playAreaMin_.y || point.x > playAreaMax_.x || point.y > playAreaMax_.y) {
    return false;
  }
  HOMRoom* room = room_.Get();
  if (!room) return true;
  // A click mask decides alone: once the room has one, neither the layer bounds nor the items are
  // asked.
  if (HOMItem* mask = room->GetClickMask()) return mask->HitTest(point);
  Vec2 layerMin;
  Vec2 layerMax;
  room->GetLayerBounds(&layerMin, &layerMax);
  if (point.x >= layerMin.x && point.y >= layerMin.y && point.x <= layerMax.x && point.y <= layerMax.y) return true;
  // Inactive scene items belong to the play area as well; hidden ones do not.
  const bool before = HOMItem::IsHitInactiveItems();
  // The switch is shared by all items, not set for this call alone. The earlier value is put back
  // right after the hit test, so other hit tests keep their behaviour; no return may come in
  // between.
  HOMItem::SetHitInactiveItems(true);
  const bool hit = room->HitTestItems(point, HitOrder::kTopmostFirst) != nullptr;
  HOMItem::SetHitInactiveItems(before);
  return hit;
}

bool HOMMinigameBase::GetOutOfBounds(const Vec2& boxMin, const Vec2& boxMax, Vec2* out) const {
  Vec2 playMin;
  Vec2 playMax;
  GetPlayArea(&playMin, &playMax);
  // Gives the signed move that brings a box back in. In an area of 0..1, a box of 0.9..1.1 gives
  // -0.1 and a box of -0.2..0.1 gives 0.2. When both ends stick out the low end wins: -0.1..1.2
  // gives 0.1.
  const auto overshoot = [](float low, float high, float areaLow, float areaHigh) {
    if (low < areaLow) return areaLow - low;
    if (high > areaHigh) return areaHigh - high;
    return 0.0f;
  };
  const Vec2 shift(overshoot(boxMin.x, boxMax.x, playMin.x, playMax.x),
                   overshoot(boxMin.y, boxMax.y, playMin.y, playMax.y));
  // Written even when the box fits; the shift is then zero and the answer false.
  if (out) *out = shift;
  return shift.x != 0.0f || shift.y != 0.0f;
}

bool HOMMinigameBase::ClampItemToPlayArea(HOMItem* item) {
  if (!item) return false;
  const Vec2 position = item->GetPosition(Placement::kAbsolute);
  const Vec2 size = item->GetBoundingSize();
  Vec2 shift;
  // True from this method means that the item was moved, not that it lies inside.
  if (!GetOutOfBounds(position, Vec2(position.x + size.x, position.y + size.y), &shift)) return false;
  item->SetPosition(Vec2(position.x + shift.x, position.y + shift.y), Placement::kAbsolute);
  return true;
}

// ---- items ----

void HOMMinigameBase::CollectItems(std::vector<HOMItem*>& list, uint32_t mask, int flags, uint32_t excludeMask) const {
  // Matches are appended: the list is not cleared, so several calls can build one list.
  const HOMRoom* room = room_.Get();
  if (!room) return;
  for (HOMItem* item : room->GetItems()) {
    if ((flags & kCollectVisibleOnly) && !item->IsVisible()) continue;
    if ((flags & kCollectActiveOnly) && !item->IsActive()) continue;
    uint32_t state = 0;
    // An excluded bit outweighs a match with the mask. The base GetItemState answers false, so a
    // family that does not override it collects nothing here and has no items counted in
    // GetProgress.
    if (!GetItemState(item, &state) || (state & excludeMask)) continue;
    // With mask 6 and state 2, the item matches by default but not under kCollectAllBits, which
    // needs both bits.
    const bool matches = (flags & kCollectAllBits) ? (state & mask) == mask : (state & mask) != 0;
    if (matches) list.push_back(item);
  }
}

void HOMMinigameBase::CollectItems(std::vector<HOMItem*>& list, uint32_t mask, VisibleItems visible,
                                   uint32_t excludeMask) const {
  // This form sets neither the active-only nor the all-bits flag, so inactive items are taken and
  // one bit of the mask is enough.
  CollectItems(list, mask, visible == VisibleItems::kOnly ? kCollectVisibleOnly : 0, excludeMask);
}

void HOMMinigameBase::RegisterItemsWithItemAnim() {
  if (!itemAnim_) return;
  std::vector<HOMItem*> items;
  if (itemAnim_->WantsItemList()) {
    // Every bit is in the mask, yet an item whose state is 0 is still left out, because at least
    // one bit has to match.
    CollectItems(items, ~0u, CollectsVisibleItemsOnly() ? VisibleItems::kOnly : VisibleItems::kAll, 0);
    itemAnim_->SetItemList(items);
    return;
  }
  // An animation that wants no list is told of the items already done, hidden ones included. After
  // RestoreSave this brings it level with the restored state.
  CollectItems(items, kItemStateDone, VisibleItems::kAll, 0);
  for (HOMItem* item : items) itemAnim_->NotifyItem(item, 0);
}

// Without a find list, any item; with one, an item whose record, one of its record's groups or whose
// own name the list shows.
bool HOMMinigameBase::IsItemAllowedByUI(HOMItem* item) const {
  if (!item || !ui_ || !ui_->HasFindList()) return true;
  const ItemInfo* info = item->GetInfo();
  if (info && ui_->IsEntryListed(info->Name)) return true;
  // A member of a group is found through the group's entry, which bears the group's name.
  if (info && std::any_of(info->Groups.begin(), info->Groups.end(),
                          [this](const std::string& group) { return ui_->IsEntryListed(group); })) {
    return true;
  }
  return ui_->IsEntryListed(item->GetName());
}

bool HOMMinigameBase::IsItemBusy(HOMItem* item, int mode) const {
  if (!item) return false;
  // A running hint video makes every item busy. `mode` matters only to the item animation.
  if (GetHintVideo() || (itemAnim_ && itemAnim_->IsItemBusy(item, mode))) return true;
  // Only the step at the front holds its items; items used by steps waiting behind it stay free.
  if (!animQueue_.empty() && animQueue_.front()->UsesItem(item)) return true;
  if (rules_ && rules_->IsItemBusy(item)) return true;
  return item->IsBusy();
}

float HOMMinigameBase::GetProgress(int* done, int* total) const {
  int finished = 0;
  int counted = 0;
  if (const HOMRoom* room = room_.Get()) {
    for (HOMItem* item : room->GetItems()) {
      uint32_t state = 0;
      // Uncounted wins over done: an item with state 6 appears in neither number. Five items with
      // states 2, 2, 1, 1 and 4 give 2 of 4, so 0.5.
      if (!GetItemState(item, &state) || (state & kItemStateUncounted)) continue;
      ++counted;
      if (state & kItemStateDone) ++finished;
    }
  }
  return ProgressShare(finished, counted, done, total);
}

float HOMMinigameBase::ProgressShare(int finished, int counted, int* done, int* total) const {
  // An ended round reports full progress even if items were left over, as after a skipped game.
  if (roundOver_) finished = counted;
  if (done) *done = finished;
  if (total) *total = counted;
  if (counted > 0) return static_cast<float>(finished) / static_cast<float>(counted);
  // With nothing to count there is no division: progress is 0 until the round has ended, then 1.
  return roundOver_ ? 1.0f : 0.0f;
}

void HOMMinigameBase::LookUpItemList() {
  // A record without a list name leaves itemList_ as it is, so a list given through SetItemList
  // stays. A failed lookup, by contrast, sets it to null.
  if (!data_ || data_->ItemList.empty()) return;
  itemList_ = RoomTables::ItemLists().Find(data_->ItemList);
  if (!itemList_) {
    LOG_BADDATA("Warning! Could not find itemlist " << data_->ItemList << " for minigame " << data_->Name << " !!!");
  }
}

std::optional<int> HOMMinigameBase::ScreenItemClick(HOMItem* item) {
  if (stopped_ || setupFailed_ || HOMInteractionManager::Instance().IsInputLocked(kLockClicks)) return 0;
  if (IsEffectRunning(false)) {
    // The click is used up by the effect whatever the skip answers, so it cannot also pick an
    // item.
    SkipActiveEffect(false);
    return 3;
  }
  // Busy items are turned away before the rules are asked, so ConsumesItem does not see an item
  // that is still in use.
  if (IsItemBusy(item, false)) return 3;
  if (rules_) {
    if (!rules_->AllowsItem(item)) return 3;
    if (rules_->ConsumesItem(item)) return 1;
  }
  return std::nullopt;
}

void HOMMinigameBase::SetItemCells(HOMMinigameUIBase& ui, const std::vector<ItemCell>& items) {
  int count = 0;
  for (const ItemCell& cell : items) {
    const ItemInfo* info = cell.item ? cell.item->GetInfo() : nullptr;
    // Items without a record take no entry, so an index into cells_ need not equal the index into
    // `items`.
    if (!info) continue;
    // The vector grows but is not shrunk. After ten entries and then six, cells_ still holds ten,
    // the last four out of date; `count` tells the UI how many are valid, while GetCellCount would
    // answer ten.
    if (count >= static_cast<int>(cells_.size())) cells_.emplace_back();
    HOMMinigameListEntry& line = cells_[static_cast<size_t>(count++)];
    // Resets a reused entry, so that fields not set below, such as colour and remaining, do not
    // carry over.
    line = HOMMinigameListEntry();
    line.text = std::wstring(cell.item->GetName().begin(), cell.item->GetName().end());
    line.name = info->Name;
    line.kind = 1;
    line.source = info;
    line.found = cell.found;
  }
  ui.SetEntries(&cells_, count, false);
}

bool HOMMinigameBase::FindItemListInfo(const std::string& name, const ItemListEntry** out) const {
  if (!itemList_) return false;
  for (const ItemListEntry& entry : itemList_->Entries) {
    // The first entry with the name wins if the list holds it more than once. `out` stays
    // untouched when nothing is found.
    if (entry.Item != name) continue;
    if (out) *out = &entry;
    return true;
  }
  return false;
}

void HOMMinigameBase::RefreshUI(HOMMinigameBase* other) {
  // The registry calls it from the other game's destructor, while the base part still stands.
  const bool otherHadUI = other && (other->ui_ || (other->data_ && !other->data_->UIType.empty()));
  // Setup comes before InitUI so that the entries go into a UI that is already set up. InitUI runs
  // without a UI as well, so overrides must cope with a null ui_.
  if (ui_ && otherHadUI) ui_->Setup();
  InitUI();
}

void HOMMinigameBase::OnTriggerFailed(HOMItem* item) {
  if (ui_) ui_->OnTriggerFailed(item);
  if (!data_ || data_->OnTriggerFailed.empty()) return;
  // With an item the actions run on the item itself; without one they run through the room.
  if (item) {
    item->RunActions(data_->OnTriggerFailed);
  } else {
    RunRecordActions(data_->OnTriggerFailed, nullptr);
  }
}

// ---- status and rounds ----

void HOMMinigameBase::GetStatusFlags(int* flags) const {
  // Bits are added to what the caller passes in, so it has to start from a set value. A started
  // game whose round is over, neither busy nor stopped, adds 1 and 8, making 9. The base does not
  // set the wrong and stuck bits.
  if (!flags) return;
  if (holder_ && holder_->IsStarted()) *flags |= kMinigameStatusStart;
  if (IsBusy()) *flags |= kMinigameStatusBusy;
  if (stopped_) *flags |= kMinigameStatusOver;
  if (roundOver_) *flags |= kMinigameStatusWin;
}

std::string HOMMinigameBase::GetStatusName(int bit) {
  // Expects a single bit; a combination such as 9 gives an empty name.
  switch (bit) {
    case kMinigameStatusStart: return "start";
    case kMinigameStatusBusy: return "busy";
    case kMinigameStatusOver: return "over";
    case kMinigameStatusWin: return "win";
    case kMinigameStatusWrong: return "wrong";
    case kMinigameStatusStuck: return "stuck";
    default: return std::string();
  }
}

bool HOMMinigameBase::IsRoundInRange(int from, int to) const {
  // A range without a valid start and end means no limit, and a game with fewer than two rounds
  // accepts every range.
  if (from <= 0 || to < from || !holder_ || !data_ || data_->Rounds < 2) return true;
  // The holder counts from 0 and the ranges from 1: index 1 is round 2, which lies within 2..3.
  const int round = holder_->GetRoundIndex() + 1;
  return from <= round && round <= to;
}

void HOMMinigameBase::ValidateItemListRounds() {
  if (!itemList_ || !data_) return;
  HOMVerifier* verifier = HOMVerifier::Instance();
  if (verifier) {
    // Done ahead of the round check, which may return early, so that every entry gets registered.
    for (const ItemListEntry& entry : itemList_->Entries) verifier->RegisterItem(entry);
  }
  for (int round = 1; round <= data_->Rounds; ++round) {
    const bool covered = std::any_of(itemList_->Entries.begin(), itemList_->Entries.end(), [round](const ItemListEntry& entry) {
      // An entry without a valid range covers every round, matching IsRoundInRange. With three
      // rounds and entries for 1..1 and 3..3, round 2 is reported.
      return entry.RoundMin <= 0 || entry.RoundMax < entry.RoundMin || (entry.RoundMin <= round && round <= entry.RoundMax);
    });
    if (covered) continue;
    const std::string text = "Minigame " + data_->Name + " does not have items in itemlist " + itemList_->Name +
                             " for Round " + std::to_string(round);
    if (verifier) verifier->ReportMinigameProblem(text);
    LOG_BADDATA(text << " !!!");
    return;
  }
}

bool HOMMinigameBase::TryHint() {
  if (rules_ && !rules_->AllowsHint()) return false;
  // Set before the exit check, so a hint counts as used even if CanUseHint then refuses it; only a
  // refusal by the rules leaves the flag alone.
  hintUsed_ = true;
  return CanUseHint();
}

bool HOMMinigameBase::VerifyMinigame(const std::string& name, HOMRoom* room) {
  HOMSysOpt* options = HOMSysOpt::Instance();
  std::unique_ptr<HOMMinigameHolder> holder =
      options ? options->CreateMinigameHolder(room) : std::make_unique<HOMMinigameHolder>(room);
  if (!holder || !holder->Open(name)) return false;
  // The checks run between Open and Start, on a game that is set up but not yet started.
  if (HOMMinigameBase* game = holder->GetMinigame()) {
    game->ValidateItemListRounds();
    game->LoadCustomData();
    game->VerifyData();
  }
  holder->Start();
  holder->Close();
  return true;
}

// ---- save and restore ----

bool HOMMinigameBase::HasSaveData() const {
  // inactive_ starts as true, so a game reports no save data until that flag is cleared.
  if (inactive_ || !data_ || data_->DisableSaveData) return false;
  return HOMMinigameSaveStore::Instance().HasRegistration(data_);
}

bool HOMMinigameBase::CaptureSave(const MinigameInfo* record) {
  if (!record || record->DisableSaveData) return false;
  AbstractMinigameSave* save = HOMMinigameSaveStore::Instance().GetRecord(record);
  if (!save) return false;
  // Ends running item animations first, so that the capture does not record items halfway through
  // one.
  if (itemAnim_) itemAnim_->FinishAll();
  if (!save->Capture(this)) return false;
  // Cleared only after a successful capture, since RestoreSave turns down a record still marked
  // empty.
  save->empty = false;
  return true;
}

bool HOMMinigameBase::RestoreSave(const MinigameInfo* record) {
  if (!record || record->DisableSaveData) return false;
  AbstractMinigameSave* save = HOMMinigameSaveStore::Instance().GetRecord(record);
  if (!save || save->empty || !save->Restore(this)) return false;
  // GetRound counts from 1 while the holder takes an index, so round 3 shows the items of index 2.
  // This and the next two steps need the restored state and so come after Restore.
  if (holder_) holder_->ShowRoomItems(GetRound() - 1, true);
  if (itemAnim_) RegisterItemsWithItemAnim();
  if (rules_) rules_->OnRestore();
  return true;
}

// ---- the developer debug menu ----

void HOMMinigameBase::AddDebugMenu() {
  if (!data_) return;
  dd::DebugMenu& menu = dd::DebugMenu::Instance();
  // The entries carry the address as a number and may outlast the game, which is why each handler
  // checks the registry before using it.
  const auto game = reinterpret_cast<uintptr_t>(this);
  menu.AddItem("Skip Game", data_->Name, kMinigameDebugOrder, true, &HOMMinigameBase::OnDebugSkip, game, 0, nullptr, 0);
  // Shares its handler with "Skip Game"; the 1 after the game's address is what arrives as
  // `developerWin`.
  menu.AddItem("Win Game", data_->Name, kMinigameDebugOrder, true, &HOMMinigameBase::OnDebugSkip, game, 1, nullptr, 0);
  if (TracksAchievementTime()) {
    // Has no click handler, only a function that supplies its text.
    menu.AddItem("Show timer", data_->Name, kMinigameDebugOrder, true, nullptr, 0, 0, &MinigameTimerText, game);
  }
  if (IsResettable()) {
    menu.AddItem("Reset Game", data_->Name, kMinigameDebugOrder, true, &HOMMinigameBase::OnDebugReset, game, 0,
                 nullptr, 0);
  }
  debugMenuAdded_ = true;
}

void HOMMinigameBase::RemoveDebugMenu() {
  debugMenuAdded_ = false;
  // Removes the whole group by the record's name, the same name AddDebugMenu files its entries
  // under.
  if (data_) dd::DebugMenu::Instance().RemoveCategory(data_->Name);
}

void HOMMinigameBase::DeveloperEnd(bool developerWin) {
  if (HOMMinigameManager::Instance().GetActive() != this || !CanInteract()) return;
  // Both flags are set before the event is raised, so listeners can already tell an early end from
  // a played win. A plain skip leaves developerWin_ alone.
  endedEarly_ = true;
  if (developerWin) developerWin_ = true;
  HOMMinigameManager::Instance().GetEvent(HOMMinigameManager::kWon).Notify(this, nullptr);
  if (rules_) rules_->OnWin();
  OnWin();
}

void HOMMinigameBase::OnDebugSkip(uintptr_t game, uintptr_t developerWin) {
  auto* minigame = reinterpret_cast<HOMMinigameBase*>(game);
  if (IsLiveMinigame(minigame)) minigame->DeveloperEnd(developerWin != 0);
}

void HOMMinigameBase::OnDebugReset(uintptr_t game, uintptr_t /*unused*/) {
  auto* minigame = reinterpret_cast<HOMMinigameBase*>(game);
  // The registry test has to come first; the game must also be the active one, so a game lying
  // under another is not reset.
  if (!IsLiveMinigame(minigame) || HOMMinigameManager::Instance().GetActive() != minigame) return;
  if (minigame->CanResetNow()) minigame->ResetGame(0);
}

}  // namespace hom

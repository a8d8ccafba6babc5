// The holder's input: keys, moves, presses, clicks and hints reach the mini-game here.
#include <algorithm>
#include <optional>

#include "hom/audio/hom_audio_manager.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/item_state_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/sound_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_queue.h"
#include "hom/items/hom_item_registry.h"
#include "hom/items/kinds/hom_item_click_mask.h"
#include "hom/items/hom_item_state.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/states/hom_game_state.h"
#include "hom/tutorial/hom_tutorial.h"
#include "ui/input/mouse_manager.h"

namespace hom {

namespace {

// False while there are no system options, so a caller that sees true may use the options pointer
// without its own null test, as OnKeyDown does.
bool HolderInputDeveloperMode() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options && options->IsDeveloperMode();
}

bool HolderPicksWithHeldItem() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options && options->PicksWithHeldItem();
}

// The item under the point as the held item picks it, moved by its anchor when one is held and
// the options pick with it.
HOMItem* HolderPick(const Vec2& point, HOMRoom* room) {
  HOMDragItem& dragItem = HOMDragItem::Instance();
  const bool anchored = dragItem.GetItem() && HolderPicksWithHeldItem();
  return dragItem.Pick(point, room, PickScope::kFull, anchored ? PickAnchor::kAnchored : PickAnchor::kAtPoint);
}

// Without a running tutorial the item passes. The item must not be null, since its name is read as
// soon as a tutorial runs.
bool HolderTutorialAllows(const HOMItem* item) {
  const HOMTutorial* running = HOMTutorial::GetCurrent();
  return !running || running->IsItemAllowed(item->GetName());
}

// An item without a record counts as having no use actions.
bool HasUseActions(const HOMItem* item) {
  const ItemInfo* record = item->GetInfo();
  return record && !record->OnUse.empty();
}

Vec2 HolderMousePosition() {
  const input::PointerState* mouse = input::MouseManager::Instance().GetPointer(0);
  return mouse ? mouse->position : Vec2();
}

// ShowHint's answer for no hint now (none is counted).
constexpr int kGameHintNotNow = 3;

}  // namespace

// The handlers ask this first, and a false answer also promises that the room and the game exist,
// which is why they then use both without a null test. The order matters: the two null tests stand
// before the calls on the room and the game.
bool HOMMinigameHolder::IsInputBlocked() const {
  HOMRoom* room = room_.Get();
  return (ui_ && ui_->IsBusy()) || !room || !game_ || room->IsBusy(BusyScope::kBlockingOnly) ||
         game_->IsEditorOpen();
}

bool HOMMinigameHolder::OnKeyDown(int key) {
  if (IsInputBlocked()) return true;
  HOMSysOpt* options = HOMSysOpt::Instance();
  const bool developer = HolderInputDeveloperMode();
  // The editor key is tried before the skip key, so it wins if both are set to the same key. An
  // open editor already blocks input above, so this branch can open the editor but not close it.
  if (developer && game_->HasEditor() && key == options->GetMinigameEditorKey()) {
    game_->ToggleEditor(true);
  } else if (developer && game_->CanInteract() && key == options->GetMinigameSkipKey()) {
    game_->SkipGame();
  } else if (!game_->OnKey(key) && game_->IsEffectIdle()) {
    room_.Get()->OnEditorKeyDown(key);
  }
  return true;
}

bool HOMMinigameHolder::OnMouseMove(const Vec2& point, MoveTaken taken) {
  if (IsInputBlocked()) return true;
  if (taken == MoveTaken::kNo && game_->IsEffectIdle()) room_.Get()->OnMouseMove(point, point);
  return true;
}

bool HOMMinigameHolder::OnRightClick() {
  if (IsInputBlocked()) return true;
  // An answer of 1 or more means the game took the click and the room does not see it. The event
  // carries no point, so the room gets the mouse's current position.
  if (game_->HandleEvent58(0) < 1 && game_->IsEffectIdle()) {
    room_.Get()->OnButtonUp(PointerButton::kSecondary, HolderMousePosition());
  }
  return true;
}

bool HOMMinigameHolder::OnMouseDown(PointerButton button, const Vec2& point) {
  if (IsInputBlocked()) return true;
  HOMRoom* room = room_.Get();
  // The room hears of the press before the play area is tested, so a press outside the area still
  // reaches it.
  if (game_->IsEffectIdle()) room->OnButtonDown(button, point);
  if (!game_->IsPointInPlayArea(point) || game_->GetExtension()) return true;
  HOMItem* item = HolderPick(point, room);
  // The held item goes along as it is, null for an empty hand.
  if (item && !game_->IsItemBusy(item, false)) game_->ForwardEvent56(item, HOMDragItem::Instance().GetItem());
  return true;
}

bool HOMMinigameHolder::OnClick(const Vec2& point, ClickPhase phase) {
  return HandleClick(0, point, phase, ClickSource::kMouse);
}

bool HOMMinigameHolder::OnPointerClick(int pointer, const Vec2& point, ClickPhase phase) {
  return HandleClick(pointer, point, phase, ClickSource::kPointer);
}

Vec2 HOMMinigameHolder::ClickPointInRoom(const Vec2& point) const {
  // The hidden-object game state scrolls and zooms the rooms it shows.
  return HOMGameState::GetCurrent() ? HOMGameState::ScreenToRoom(point, 1.0f) : point;
}

// Shared path of mouse and pointer clicks. The point is converted to room coordinates first,
// because the play area test, the picking and the room calls below work on the converted point.
bool HOMMinigameHolder::HandleClick(int pointer, const Vec2& screenPoint, ClickPhase phase, ClickSource source) {
  if (IsInputBlocked()) return true;
  HOMRoom* room = room_.Get();
  if (room->IsPointerBusy(pointer)) return true;
  const Vec2 point = ClickPointInRoom(screenPoint);
  if (!game_->IsPointInPlayArea(point)) {
    const input::PointerState* mouse = input::MouseManager::Instance().GetPointer(0);
    // A click outside the play area asks the game to exit, unless an item is held or the mouse is
    // tracking. Either way the click ends here and the room is not told.
    if (!HOMDragItem::Instance().GetItem() && !(mouse && mouse->tracking)) {
      game_->RequestExit();
      statusRefreshPending_ = true;
    }
    return true;
  }
  // Items the game keeps hidden may be picked for this click only.
  game_->ShowHiddenItems();
  // No value means the click is finished and the room must not get it; 1 or more means the game
  // took it; 0 passes it on to the room. A game with an extension skips the picking and counts as
  // 0, so its clicks go straight to the room.
  const std::optional<int> result = game_->GetExtension() ? 0 : PickAndRoute(pointer, point, phase, source);
  game_->HideFindItems();
  statusRefreshPending_ = true;
  // The game may have ended while it answered.
  if (!result || *result >= 1 || !game_ || !game_->IsEffectIdle()) return true;
  if (phase == ClickPhase::kPress) {
    room->OnButtonDown(PointerButton::kPrimary, point);
  } else if (pointer == 0) {
    room->OnButtonUp(PointerButton::kPrimary, point);
  } else {
    room->OnButtonUpIndexed(pointer, PointerButton::kPrimary, point);
  }
  return true;
}

std::optional<int> HOMMinigameHolder::PickAndRoute(int pointer, const Vec2& point, ClickPhase phase,
                                                   ClickSource source) {
  // A click reaches here twice, pressed and released; the skip, which also counts a click that
  // hits nothing as a wrong one, comes with the release alone.
  const bool released = phase == ClickPhase::kRelease;
  HOMItem* item = HolderPick(point, room_.Get());
  if (!item || !HolderTutorialAllows(item)) {
    if (released) game_->SkipEffects();
    return std::nullopt;
  }
  bool returnFail = false;
  // The prerequisite check runs only for an item the UI allows. If the UI refuses, returnFail is
  // still false and the wrong click is reported with 0.
  if (!game_->IsItemAllowedByUI(item) ||
      !HOMItem::GetPrerequisiteTable().Check(item, &returnFail, PrerequisiteFailure::kAct, PrerequisitePurpose::kUse)) {
    return game_->ReportWrong(item, returnFail ? 1 : 0);
  }
  if (game_->IsItemBusy(item, false)) {
    // A click on a busy item only hurries the effects on.
    if (released) game_->SkipEffects();
    return std::nullopt;
  }
  // Listeners hear of the release alone, so one full click notifies them once.
  if (released) HOMItemRegistry::Instance().OnClicked.Notify(item);
  if (!HasUseActions(item)) {
    HOMAudioManager::Instance().PlayItemSound(item, kSoundOnUse, HOMAudioManager::GenericSound::kAllowed);
  }
  // A press ends here with the game's answer; what follows handles the release.
  if (phase == ClickPhase::kPress) return game_->OnItemMouseDown(item);
  const ItemInfo* held = HOMDragItem::Instance().GetItem();
  // The holder's own items react only to an empty hand. The 1 keeps the release from the room.
  if (!held && RouteHolderItem(item, point)) return 1;
  int result = held ? game_->ForwardEvent55(item, held) : 0;
  // With an item held the game answers first. If it returns 0 and LockMouseItem is set, the click
  // is routed as if the hand were empty; if LockMouseItem is empty, the 0 stands and the room gets
  // the release.
  if (!held || (result < 1 && data_ && !data_->LockMouseItem.empty())) {
    result = RouteOtherItem(pointer, item, point, source);
  }
  // The game's reaction may have removed the item, so the registry is asked before the pointer is
  // used again.
  if (result > 0 && HOMItemRegistry::Instance().Contains(item)) {
    if (const ItemInfo* record = item->GetInfo(); record && !record->OnMinigameClick.empty()) {
      item->RunActions(record->OnMinigameClick);
    }
    if (const HOMItemState* state = item->GetItemState(); state && state->AllowsMinigameClick()) item->OnUse(point);
  }
  return result;
}

int HOMMinigameHolder::RouteOtherItem(int pointer, HOMItem* item, const Vec2& point, ClickSource source) {
  const ClickEntry entry = source == ClickSource::kPointer ? ClickEntry::kWithPointer : ClickEntry::kPoint;
  // A queued click answers 0: the mini-game click actions do not run now and the release goes on
  // to the room.
  if (HOMItemQueue::Instance().Enqueue(item, this, point, pointer, entry, QueueForce::kAsked)) return 0;
  return source == ClickSource::kPointer ? game_->ReleaseHeldItem(pointer, item) : game_->OnItemClicked(item);
}

// True means the item has a role here, even if the role could do nothing just now. The item must
// not be null, or a role whose handle gives null would match it.
bool HOMMinigameHolder::RouteHolderItem(HOMItem* item, const Vec2& point) {
  const auto reset = std::find_if(resetItems_.begin(), resetItems_.end(),
                                  [item](const ResetEntry& entry) { return entry.item.Get() == item; });
  const bool trigger = item == triggerItem_.Get();
  const HOMItemClickMask* mask = room_.Get()->GetClickMask();
  const bool exit = item == exitItem_.Get() || (mask && mask->IsExitItem(item));
  const bool isReset = reset != resetItems_.end();
  if (!trigger && !exit && !isReset && item != statusItem_.Get()) return false;
  if (!HOMItemQueue::Instance().Enqueue(item, this, point, 0, ClickEntry::kPoint, QueueForce::kAsked)) {
    // An item with several roles acts in one only: trigger before exit before reset. The status
    // item has no branch of its own.
    if (trigger) {
      triggerPressed_ = true;
    } else if (exit) {
      if (game_->CanExit(true)) {
        if (ui_) ui_->OnCloseRequested();
        game_->RequestSkip();
      }
    } else if (isReset && game_->CanResetNow()) {
      if (ui_) ui_->OnReset();
      game_->ResetGame(reset->value);
    }
  }
  // Use actions run for a recognised item even when the click was queued or the exit or reset was
  // refused.
  if (HasUseActions(item)) item->OnUse(point);
  return true;
}

// ---- hints ----

int HOMMinigameHolder::CountHint() {
  game_->SetHintCount(game_->GetHintCount() + 1);
  return kHintShown;
}

// Tries the sources in turn and stops at the first that answers: the hint video, the data's
// actions, the game's own hint, then the room. The event is raised before it is known whether a
// hint will appear.
int HOMMinigameHolder::OnHint(const Vec2& /*point*/) {
  if (IsInputBlocked() || !started_ || game_->IsStopped()) return kHintNone;
  RaiseEvent(HOMMinigameManager::kHintGiven);
  if (game_->SetupHintVideo()) return CountHint();
  if (data_ && !data_->OnHint.empty()) {
    room_.Get()->RunActions(data_->OnHint, nullptr, ActionTiming::kNow, std::string());
    return CountHint();
  }
  if (!game_->TryHint()) return kHintNone;
  const int shown = game_->ShowHint(nullptr);
  // This test must come before the next one, because 3 is also at least 1 and would be counted. So
  // 3 gives no hint, 1 is counted, and 0 goes on to the room.
  if (shown == kGameHintNotNow) return kHintNone;
  if (shown >= 1) return CountHint();
  return ShowRoomHints();
}

// Nothing the game showed: the room's hint, else the global hint when the game allows it.
int HOMMinigameHolder::ShowRoomHints() {
  HOMRoom* room = room_.Get();
  if (!game_->IsEffectIdle()) {
    room->ShowHintOnItem(nullptr, 0);
    return kHintNone;
  }
  if (room->ShowHint(HintKind::kAny)) return CountHint();
  HOMGameState* state = HOMGameState::GetCurrent();
  // A global hint is reported as shown but does not raise the game's hint count, unlike the room's
  // hint above.
  if (game_->AllowsRoomHint() && state && state->ShowGlobalHint(HintKind::kAny, room)) return kHintShown;
  return kHintNone;
}

}  // namespace hom

/*
 * Turns data-driven action records into changes of game flow: room requests, mini-game popups,
 * action strings run elsewhere, scroll and state changes, chapters and checkpoints. A Create
 * function builds the action from a target item, a record and a room, and Execute later reads the
 * record's value fields and hands the work to a room, an item or a manager singleton. Execute
 * marks the action done before its checks, so an early return with a complaint still finishes it.
 * The two mini-game actions share the popup queue: starting looks there for a mini-game to
 * replace, closing looks there for the popup that belongs to the mini-game it found.
 */
#include "hom/actions/hom_actions_flow.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "hom/actions/hom_actions.h"
#include "hom/actions/hom_deferred_room_actions.h"
#include "hom/checkpoints/checkpoint_manager.h"
#include "hom/data/action_data.h"
#include "hom/data/data_text.h"
#include "hom/items/hom_item.h"
#include "hom/items/kinds/hom_item_scroll.h"
#include "hom/items/hom_item_state.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/popups/hom_overlay.h"
#include "hom/popups/hom_overlay_minigame.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/states/hom_game_state.h"
#include "hom/story/hom_chapter.h"

namespace hom {
namespace {

// A text of actions runs on the action's item when it has one, else in its room, at once.
void RunOnItemOrRoom(const HOMAction& action, const std::string& actions) {
  // With neither item nor room the text is dropped silently, so a caller that wants a complaint
  // must test for that first, as HOMActionRandom does.
  if (action.item) {
    action.item->RunActions(actions);
  } else if (action.room) {
    action.room->RunActions(actions, nullptr, ActionTiming::kNow, std::string());
  }
}

// The holder of a mini-game popup; null for any other popup or none.
HOMMinigameHolder* HolderOf(const HOMOverlay* popup) {
  // The null test has to come before GetType. A popup that reports the mini-game type but fails
  // the cast also gives null, so callers need only one null check.
  if (!popup || popup->GetType() != kOverlayMinigame) return nullptr;
  const auto* overlay = dynamic_cast<const HOMOverlayMinigame*>(popup);
  return overlay ? overlay->GetHolder() : nullptr;
}

// The mini-game running in a mini-game popup; null for any other popup or none.
HOMMinigameBase* MinigameOf(const HOMOverlay* popup) {
  HOMMinigameHolder* holder = HolderOf(popup);
  return holder ? holder->GetMinigame() : nullptr;
}

}  // namespace

void HOMActionGoRoom::Execute() {
  done = true;
  // Read before the room test because the error message names the requested room. An empty name
  // with a valid room is ignored without a message.
  const std::string& name = ActionRecord(*this).value1;
  if (!room) {
    LogActionMessage(MSG_ERROR, "No valid room passed to Go_room " + name);
    return;
  }
  // The game state takes the request up in its next update.
  if (!name.empty()) room->SetRoomRequest(name);
}

void HOMActionStartMinigame::Execute() {
  done = true;
  const ActionInfo& record = ActionRecord(*this);
  if (record.value1.empty()) {
    Complain(*this, " Minigames need at least Var1 set!");
    return;
  }
  // The new overlay is opened while still owned here. If opening fails, it is destroyed on return
  // and the popup already queued has not been touched.
  auto overlay = std::make_unique<HOMOverlayMinigame>(room);
  if (!overlay->OpenMinigame(record.value1)) {
    LogActionMessage(MSG_COMMENT, record.name + " Start minigame failed -- bad data, could have been completed or empty?");
    return;
  }
  HOMPopupManager& popups = HOMPopupManager::Instance();
  // A reference into the overlay, used only until QueuePopup takes the overlay over. The
  // dereference relies on a successful OpenMinigame having left a holder.
  HOMMinigameHolder& opened = *overlay->GetHolder();
  // Searched before the new overlay is queued; afterwards the same search could return the new
  // overlay itself.
  HOMMinigameHolder* queued = HolderOf(popups.FindPopup(std::string(), kOverlayMinigame, nullptr));
  // A designed hand-over between the two mini-games wins over the record's own animations.
  if (!queued || !HOMMinigameHolder::ApplyTransition(*queued, opened)) {
    if (!record.value2.empty()) opened.SetStartAnim(record.value2);
    if (queued && !record.value3.empty()) {
      queued->SetCloseAnim(record.value3);
      queued->SkipMinigame();
    }
  }
  popups.QueuePopup(std::move(overlay), OverlayPlace::kFront, std::string(), std::string(), std::string());
}

void HOMActionCloseMinigame::Execute() {
  done = true;
  const ActionInfo& record = ActionRecord(*this);
  HOMPopupManager& popups = HOMPopupManager::Instance();
  HOMOverlay* popup = nullptr;
  HOMMinigameBase* minigame = nullptr;
  if (!record.value1.empty()) {
    popup = popups.FindPopup(record.value1, kOverlayMinigame, nullptr);
    minigame = MinigameOf(popup);
  } else {
    // The item's own room comes before the action's room, so an item sitting in another room
    // closes the mini-game there.
    HOMRoom* where = item && item->GetRoom() ? item->GetRoom() : room.Get();
    minigame = HOMMinigameManager::Instance().FindInRoom(where, HOMMinigameManager::Search::kFromLast, nullptr);
    // The latest one opened there. The first queued popup counts only when it holds that mini-game (or any, with none found).
    HOMOverlay* first = popups.FindPopup(std::string(), -1, nullptr);
    HOMMinigameBase* queued = MinigameOf(first);
    // Example: the room search finds A while the first popup holds B. Then popup stays null, and A
    // is asked to skip with no popup to close. If the search finds nothing, B is taken together
    // with its popup.
    if (queued && (!minigame || queued == minigame)) {
      popup = first;
      minigame = queued;
    }
  }
  if (!minigame) {
    LogActionMessage(MSG_BADDATA, "Could not find minigame '" + record.value1 + "' to close!!");
    return;
  }
  // Empty text falls back to 0, which is not forced; "1" is forced.
  const bool force = StrToIntDefault(record.value2, 0) != 0;
  // A refusal is silent and leaves both mini-game and popup as they were, yet the action is done
  // and does not try again.
  if (!force && !minigame->CanUseHint()) return;
  minigame->RequestSkip();
  if (popup) popup->RequestClose();
}

void HOMActionRoomAction::Execute() {
  done = true;
  const ActionInfo& record = ActionRecord(*this);
  if (record.value1.empty() || record.value2.empty()) {
    Complain(*this, " Room action need at Var1 and Var2 set!");
    return;
  }
  if (HOMRoom* loaded = HOMRoomManager::Instance().FindRoomByName(record.value1)) {
    // Only the first character counts: "1" or "later" defers, while "0", "0.5" and empty text run
    // at once.
    const bool deferred = !record.value3.empty() && record.value3[0] != '0';
    loaded->RunActions(record.value2, nullptr, deferred ? ActionTiming::kDeferred : ActionTiming::kNow,
                       record.targetItem);
    return;
  }
  // Var3 plays no part here: a request for a room that is not loaded is stored without its timing
  // choice.
  HOMStrKeywordSets::Instance().Add(record.value1, record.value2, record.targetItem,
                                    HOMStrKeywordSets::AddMode::kAppend);
}

void HOMActionRandom::Execute() {
  done = true;
  const ActionInfo& record = ActionRecord(*this);
  if (record.value1.empty() || record.value2.empty()) {
    Complain(*this, " Random action needs at least VAR1 and VAR2 to work!");
    return;
  }
  if (!item && !room) {
    Complain(*this, " Random action needs a valid item or room to work!");
    return;
  }
  std::vector<std::string> choices = {record.value1, record.value2};
  if (!record.value3.empty()) choices.push_back(record.value3);
  // The list holds two or three texts, so the divisor is never zero. A draw of 5 gives 5 % 3 = 2,
  // Var3, with three texts, and 5 % 2 = 1, Var2, with two. Repeating a text in two fields gives it
  // two of the remainders.
  RunOnItemOrRoom(*this, choices[CRand() % choices.size()]);
}

void HOMActionScroll::Execute() {
  done = true;
  // Both the kind name and the C++ type must match. A missing item, another kind or a failed cast
  // all end in the same complaint.
  auto* scroll = item && item->IsKindOf("scroll") ? dynamic_cast<HOMItemScroll*>(item.Get()) : nullptr;
  if (!scroll) {
    Complain(*this, " Need valid scroll item!");
    return;
  }
  switch (mode) {
    case kStart: scroll->StartScroll(); break;
    case kStop: scroll->StopScroll(); break;
    case kReset: scroll->ResetScroll(); break;
    // A mode outside the three constants does nothing and raises no complaint.
    default: break;
  }
}

void HOMActionSetState::Execute() {
  done = true;
  if (!item) {
    Complain(*this, " Set state requires a valid item!!");
    return;
  }
  const std::string& state = ActionRecord(*this).value1;
  if (state.empty()) {
    Complain(*this, " Set state requires at least Var1 set!!");
    return;
  }
  item->SetItemState(state, 0);
}

void HOMActionStateSignal::Execute() {
  done = true;
  if (!item) {
    Complain(*this, " Send state signal requires a valid item!");
    return;
  }
  const std::string& signal = ActionRecord(*this).value1;
  if (signal.empty()) {
    Complain(*this, " Set state signal requires at least Var1 set!");
    return;
  }
  // The state object is fetched at the moment of sending, so the signal goes to whatever state the
  // item is in now. An item may have none, and that must be ruled out before OnSignal.
  HOMItemState* state = item->GetItemState();
  if (!state) {
    Complain(*this, " Set state signal cannot send a signal to " + item->GetName() +
                        " because it doesn't have state!");
    return;
  }
  state->OnSignal(signal);
}

void HOMActionStartChapter::Execute() {
  done = true;
  const std::string& chapter = ActionRecord(*this).value1;
  if (chapter.empty()) {
    Complain(*this, " Chapter start needs Var1 set!");
    return;
  }
  // In play the game state starts it at a safe point of its update; outside one at once.
  if (HOMGameState* state = HOMGameState::GetCurrent()) {
    // This path asks for open popups to be left alone. The chapter has not necessarily begun when
    // Execute returns, although the action is already done.
    state->GoToChapter(chapter, -1.0f, HOMGameState::ClosePopups::kNo);
  } else {
    HOMChapter::StartChapter(chapter, HOMChapter::Reached::kByPlay, HOMChapter::RoomLoad::kLoad);
  }
}

void HOMActionSetCheckpoint::Execute() {
  done = true;
  const std::string& checkpoint = ActionRecord(*this).value1;
  if (checkpoint.empty()) {
    Complain(*this, " Set Checkpoint needs at least Var1 set!");
    return;
  }
  // Without a tracker the checkpoint is skipped silently, and the action still counts as done.
  if (CheckpointTracker* tracker = CheckpointConditionRegistry::Instance().GetTracker()) {
    tracker->ReachByName(checkpoint);
  }
}

// The Create functions share one signature, and the caller owns the result. They check nothing: a
// null item or room is dealt with in Execute.
std::unique_ptr<HOMAction> CreateStartMinigameAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionStartMinigame>(target, record, room);
}

std::unique_ptr<HOMAction> CreateCloseMinigameAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionCloseMinigame>(target, record, room);
}

std::unique_ptr<HOMAction> CreateGoRoomAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionGoRoom>(target, record, room);
}

std::unique_ptr<HOMAction> CreateRoomActionAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionRoomAction>(target, record, room);
}

std::unique_ptr<HOMAction> CreateRandomAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionRandom>(target, record, room);
}

// Start, stop and reset build the same class and differ only in the mode that Execute switches on.
std::unique_ptr<HOMAction> CreateStartScrollAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionScroll>(target, record, room, HOMActionScroll::kStart);
}

std::unique_ptr<HOMAction> CreateStopScrollAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionScroll>(target, record, room, HOMActionScroll::kStop);
}

std::unique_ptr<HOMAction> CreateResetScrollAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionScroll>(target, record, room, HOMActionScroll::kReset);
}

std::unique_ptr<HOMAction> CreateSetStateAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionSetState>(target, record, room);
}

std::unique_ptr<HOMAction> CreateStateSignalAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionStateSignal>(target, record, room);
}

std::unique_ptr<HOMAction> CreateStartChapterAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionStartChapter>(target, record, room);
}

std::unique_ptr<HOMAction> CreateSetCheckpointAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionSetCheckpoint>(target, record, room);
}

}  // namespace hom

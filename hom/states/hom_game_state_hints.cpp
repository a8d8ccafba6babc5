// The hidden-object game state's hint requests, global hints and music.

#include "app/flow/game_flow_manager.h"
#include "core/hash_name.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/hint_data.h"
#include "hom/data/item_data.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/states/hom_game_state.h"

// Answers requests for a hint by asking one source after another until one of them responds: the
// popups, the room, the state's custom hint and last the global hints. A global hint shows its
// text and may also run actions in the room. The state's music is chosen here too, with an
// override that displaces the usual pieces. This flag is static, so all states share the one
// value.
bool HOMGameState::hintRequestRunning_ = false;

namespace {

// RequestHint compares the popup manager's plain int with these values, so the numbers must stay
// in step with what that manager returns.
enum HintAnswer : int { kNoHint = 0, kHintGiven = 1, kNotNow = 2 };

}  // namespace

bool HOMGameState::ShowHint(hom::HintKind kind) { return RequestHint(kind) == kHintGiven; }

int HOMGameState::RequestHint(hom::HintKind kind) {
  const gameflow::ScreenTransitions* screen = gameflow::GameFlowManager::Instance().GetTransitions();
  // While the state is arriving, leaving or waiting for another room, chapter or state, the answer
  // is "not now", so the caller can tell a delay from a lack of hints.
  if (fromTransition_ || !nextRoom_.empty() || !nextChapter_.empty() || !nextState_.empty() ||
      (screen && screen->IsRunning())) {
    return kNotNow;
  }
  ScopedRestore<bool> running(&hintRequestRunning_, true);
  const int overlays = hom::HOMPopupManager::Instance().RequestHint(static_cast<int>(kind));
  // A popup that gave a hint, or that asks to wait, ends the search. Any other answer lets the
  // room try.
  if (overlays == kHintGiven || overlays == kNotNow) return overlays;
  if (room_) {
    // A busy room also holds back the custom and global hints behind it.
    if (room_->IsBusy(hom::BusyScope::kAny)) return kNotNow;
    if (room_->ShowHint(kind)) return kHintGiven;
  }
  if (ShowCustomHint(kind) || ShowGlobalHint(kind, nullptr)) return kHintGiven;
  return kNoHint;
}

hom::GlobalHintData& HOMGameState::GlobalHints() const {
  // A state may bring its own set of global hints; otherwise it uses the common one, and cursor
  // changes then affect that common set.
  return globalHints_ ? *globalHints_ : hom::GlobalHintData::Instance();
}

const hom::GlobalHintInfo* HOMGameState::FindGlobalHint() { return GlobalHints().FindActive(); }

bool HOMGameState::CanUseGlobalHint(const hom::GlobalHintInfo* record) {
  return record && GlobalHints().IsActive(*record);
}

bool HOMGameState::ShowGlobalHint(hom::HintKind kind, hom::HOMRoom* room) {
  const hom::GlobalHintInfo* record = FindGlobalHint();
  if (!record) return false;
  if (!room) room = room_;
  if (!room) return false;
  // A record without text skips this part but can still run its actions. The plain message below
  // appears only when ShowGlobalHintText declines.
  if (!record->hint.empty() && !ShowGlobalHintText(*record, kind, room)) {
    // An item the record names but the table does not know counts as no item, so the message
    // without an item is shown.
    const hom::ItemInfo* item = record->item.empty() ? nullptr : hom::HOMItem::GetItemTable().Find(record->item);
    if (item && hom::HOMInventory::Instance().GetCount(item->Name) > 0) {
      // The hint's text of this kind, with the item the player holds.
      room->ShowItemMessage(record->hint + std::to_string(static_cast<int>(kind)), item, kGlobalHintSeconds,
                            kGlobalHintPriority);
    } else {
      room->ShowMessage(record->hint, kGlobalHintSeconds, kGlobalHintPriority);
    }
  }
  // An empty list means that the actions may run in whichever room was chosen. Names are compared
  // without regard to case.
  const bool inActionRoom =
      record->actionRooms.empty() || StringVectorContainsNoCase(record->actionRooms, room->GetName().c_str());
  if (!record->actions.empty() && inActionRoom) {
    room->RunActions(record->actions, nullptr, hom::ActionTiming::kNow, std::string());
  }
  return true;
}

void HOMGameState::PlayStateMusic(SecondMusic second) {
  HOMAudioManager& audio = HOMAudioManager::Instance();
  const std::string override = GetOverrideMusicName();
  // The override plays alone: its second piece is left empty and the caller's choice about second
  // music is not consulted.
  if (!override.empty()) {
    audio.PlayMusic(override, std::string());
    return;
  }
  const std::string music = GetMusicName();
  // With no music named, whatever is playing is left as it is.
  if (music.empty()) return;
  audio.PlayMusic(music, second == SecondMusic::kLeaveOut ? std::string() : GetSecondMusicName());
}

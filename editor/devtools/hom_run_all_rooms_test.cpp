/*
 * Plays the game by itself, one action per timer step, until its list of mini-games is empty.
 * Start splits the room table into plain rooms and rooms that are also mini-games. A step first
 * deals with whatever stands in the way (a pending change, a cutscene, a popup, an overlay) and
 * only on a free screen travels or opens a mini-game. The lists, the two indexes and minigameTurn_
 * carry the plan between steps: OpenMinigame stores an index, and FinishOverlay uses it in a later
 * step to drop that entry.
 */
#include "editor/devtools/hom_run_all_rooms_test.h"

#include <strings.h>

#include <memory>
#include <utility>

#include "app/screens/ui_popup.h"
#include "core/log.h"
#include "core/random.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/popups/hom_overlay.h"
#include "hom/popups/hom_overlay_minigame.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_game_rms.h"
#include "hom/states/hom_cutscene_bars.h"
#include "hom/states/hom_game_state.h"

namespace hom {
namespace {

constexpr int kEscapeKey = 27;
// The family number of the close-up scenes.
constexpr int kCloseUpFamily = 2;

// Ignores an index outside the list, -1 included. Erasing moves the later entries down by one, so
// callers set their stored index back to -1 afterwards.
template <typename Entry>
void RemoveAt(std::vector<Entry>& list, int index) {
  if (index >= 0 && index < static_cast<int>(list.size())) list.erase(list.begin() + index);
}

}  // namespace

// Stays disabled until Start has passed its checks; a Start that ends early never enables it.
HOMRunAllRoomsTest::HOMRunAllRoomsTest() { SetEnabled(false); }

void HOMRunAllRoomsTest::Start() {
  gameState_ = HOMGameState::GetCurrent();
  if (!gameState_ || !gameState_->SupportsRoomRun()) {
    Finish();
    return;
  }
  // The run resets the progress it plays on: only a player made for it may be reset, never the
  // developer's own.
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store || strcasecmp(store->GetCurrentProfileName().c_str(), kPlayerName) != 0) {
    LOG_WARNING("The run-all-rooms test plays only on the player \"" << kPlayerName << "\", whose progress it resets");
    Finish();
    return;
  }
  const MinigameData& minigames = HOMMinigameHolder::GetMinigameTable();
  for (const auto& slot : HOMRoom::GetRoomTable().Records()) {
    const RoomInfo* room = slot.second;
    // A room whose name is also in the mini-game table goes only into minigames_, so TravelToRoom
    // never picks it as a destination.
    if (const MinigameInfo* minigame = minigames.Find(room->Name)) {
      minigames_.push_back(minigame);
    } else {
      rooms_.push_back(room);
    }
  }
  store->ResetProfileKeepingMarked(store->GetCurrentProfileIndex());
  picker_.Seed(static_cast<uint32_t>(CRand()));
  // Below zero, so that the first step does not wait out a full interval.
  stepTimer_.remaining = -1.0f;
  minigameTurn_ = 0;
  SetEnabled(true);
}

void HOMRunAllRoomsTest::Stop() { SetEnabled(false); }

void HOMRunAllRoomsTest::OnStateChanged(gameflow::GameState* /*current*/, gameflow::GameState* /*previous*/) {
  Finish();
}

// Ends the run as soon as a switch begins: gameState_ still points to the state found in Start and
// is not fetched again, and Update tests IsFinished before it uses it.
void HOMRunAllRoomsTest::OnStateChanging(gameflow::GameState* /*leaving*/, gameflow::GameState* /*entering*/) {
  Finish();
}

void HOMRunAllRoomsTest::OnKeyDown(const input::KeyState& key) {
  if (key.code == kEscapeKey) Finish();
}

void HOMRunAllRoomsTest::Update(float dt) {
  if (IsFinished() || !gameState_) return;
  stepTimer_.Update(dt);
  if (!stepTimer_.IsDone()) return;
  // Restarts from the full duration, so a long frame gives one step and no catching up.
  stepTimer_.remaining = stepTimer_.duration;
  // The first helper that answers true uses up the step and the later ones are not called. Getting
  // past this line means that nothing is pending or open, so the end of the run is noticed only
  // after the last overlay has gone.
  if (SettleChange() || SkipCutscene() || CloseShellPopup() || FinishOverlay()) return;
  if (minigames_.empty()) {
    Finish();
    HOMPopupManager::Instance().ShowPrompt(L"", L"Done!!", L"OK_TXT", nullptr, gameflow::PopupTiming::kAnimated,
                                           gameflow::PopupLayer::kNormal);
    return;
  }
  // Without a current room there is nothing to lay the overlay over, so the step travels even on a
  // mini-game turn.
  if (minigameTurn_ == 1 && gameState_->GetRoom()) {
    OpenMinigame();
  } else {
    TravelToRoom();
  }
}

bool HOMRunAllRoomsTest::SettleChange() {
  if (!gameState_->IsChangePending()) return false;
  HOMPopupManager& popups = HOMPopupManager::Instance();
  // Queued requests count as well as popups on screen. The step is used up whether or not
  // something was closed, since the change itself is still pending.
  if (popups.PopupsUp() || !popups.GetEntries().empty() || popups.GetRequestCount() > 0) {
    popups.CloseAll(CloseMode::kImmediate);
  }
  return true;
}

bool HOMRunAllRoomsTest::SkipCutscene() {
  HOMCutsceneBars& bars = HOMCutsceneBars::Instance();
  if (!bars.HasClients()) return false;
  bars.SkipVideos(true);
  return true;
}

bool HOMRunAllRoomsTest::CloseShellPopup() {
  HOMPopupManager& popups = HOMPopupManager::Instance();
  gameflow::UIPopup* popup = popups.GetShell().GetTopPopup();
  if (!popup || !popup->IsVisible()) return false;
  // A popup still animating is not asked to close again, but it uses up the step all the same.
  if (!popup->IsAnimating()) popups.ClosePopup(popup->GetName(), gameflow::PopupTiming::kAnimated);
  return true;
}

bool HOMRunAllRoomsTest::FinishOverlay() {
  HOMOverlay* overlay = HOMPopupManager::Instance().FindPopup(std::string(), -1, nullptr);
  if (!overlay) return false;
  // Only a still overlay whose content runs is acted on; one that is coming or going, or whose
  // content is over and closes by itself, is waited for.
  if (!overlay->IsStarted() || overlay->IsContentFinished() || overlay->IsCloseRequested() || overlay->IsAnimating()) {
    return true;
  }
  if (overlay->GetType() != kOverlayMinigame) {
    overlay->Close(std::string());
    return true;
  }
  auto* minigameOverlay = dynamic_cast<HOMOverlayMinigame*>(overlay);
  HOMMinigameHolder* holder = minigameOverlay ? minigameOverlay->GetHolder() : nullptr;
  HOMMinigameBase* game = holder ? holder->GetMinigame() : nullptr;
  if (!game) return true;
  if (!FinishMinigame(*game)) return true;
  // The index is cleared with the entry, so further steps on the same overlay, while it has not
  // closed yet, cannot remove a second mini-game.
  if (minigameIndex_ >= 0) {
    RemoveAt(minigames_, minigameIndex_);
    minigameIndex_ = -1;
  }
  return true;
}

bool HOMRunAllRoomsTest::FinishMinigame(HOMMinigameBase& game) {
  if (game.GetTag() == kCloseUpFamily) {
    // A close-up is done by its completion keywords, or by the hint that points into it.
    if (!game.GetInfo()) return true;
    const std::string& keywords = game.GetInfo()->CompletionKeyword;
    if (keywords.empty()) return UseHint(game);
    if (HOMGameRMS* store = HOMGameRMS::Instance()) {
      store->SetKeywords(keywords, HOMGameRMS::KeywordStorage::Permanent, 0, HOMGameRMS::KeywordNotify::Notify);
    }
    return true;
  }
  if (!game.CanInteract()) return UseHint(game);
  // A round that has already ended only gets its hint flag; a running one is skipped. Both count
  // as dealt with, so the entry goes.
  if (game.IsRoundEnded()) {
    game.SetHintUsed();
  } else {
    game.SkipGame();
  }
  return true;
}

bool HOMRunAllRoomsTest::UseHint(HOMMinigameBase& game) {
  // The effect is skipped even when the answer is then false; in that case the entry stays listed
  // and the next step tries again.
  game.SkipActiveEffect(true);
  if (!game.CanUseHint()) return false;
  game.SetHintUsed();
  return true;
}

void HOMRunAllRoomsTest::OpenMinigame() {
  // The turn passes even when no mini-game can be picked, so that a room step comes next.
  minigameTurn_ = 0;
  const int picked = Pick(minigameIndex_, minigames_.size());
  if (picked < 0) return;
  // Kept after the overlay is queued, because FinishOverlay needs it to find the entry to drop.
  minigameIndex_ = picked;
  auto overlay = std::make_unique<HOMOverlayMinigame>(gameState_->GetRoom());
  if (overlay->OpenMinigame(minigames_[picked]->Name)) {
    HOMPopupManager::Instance().QueuePopup(std::move(overlay), OverlayPlace::kFront, std::string(), std::string(),
                                           std::string());
    return;
  }
  // A mini-game it cannot open is dropped.
  RemoveAt(minigames_, minigameIndex_);
  minigameIndex_ = -1;
  // Gives the turn back, so the next free step tries another mini-game instead of travelling.
  minigameTurn_ = 1;
}

void HOMRunAllRoomsTest::TravelToRoom() {
  // Set before the early returns: with no other room to go to, the run stays where it is and goes
  // on with the mini-games.
  minigameTurn_ = 1;
  // No current room after an earlier trip means that the room picked then did not come up, so it
  // is dropped from the list.
  if (roomIndex_ >= 0 && !gameState_->GetRoom()) {
    RemoveAt(rooms_, roomIndex_);
    roomIndex_ = -1;
  }
  if (rooms_.empty()) return;
  const int picked = Pick(roomIndex_, rooms_.size());
  if (picked < 0) return;
  roomIndex_ = picked;
  gameState_->GoToRoom(rooms_[picked]->Name, -1.0f, HOMGameState::ClosePopups::kYes);
}

int HOMRunAllRoomsTest::Pick(int current, size_t size) {
  // The loop below ends only if a different index exists. With current -1 and size 1 it gives 0;
  // with current 0 and size 1 the answer is -1. With current 2 and size 5, a draw of 12 gives 2
  // and is repeated, and a draw of 8 gives 3.
  if (size == 0 || (current != -1 && size <= 1)) return -1;
  int picked = current;
  while (picked == current) picked = static_cast<int>(picker_.Next() % size);
  return picked;
}

}  // namespace hom

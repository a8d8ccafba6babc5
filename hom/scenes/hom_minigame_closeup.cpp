/*
 * Builds a close-up on the shared mini-game base and adds only what its start and end need: a lock
 * on closing, a UI without a list and the release of a finished room.
 */
#include "hom/scenes/hom_minigame_closeup.h"

#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_res_man.h"

namespace hom {

namespace {

constexpr int kCloseUpFamily = 2;

HOMMinigameBase* MakeCloseUpGame(HOMRoom* room) { return new HOMMinigameCloseUp(room); }

}  // namespace

void RegisterCloseUpGame(HOMMinigameFactory& factory) { factory.Register("closeup", &MakeCloseUpGame, false); }

HOMMinigameCloseUp::HOMMinigameCloseUp(HOMRoom* room) : HOMMinigameBase(room) { SetTag(kCloseUpFamily); }

HOMMinigameCloseUp::~HOMMinigameCloseUp() = default;

void HOMMinigameCloseUp::ReadParameters() {
  // A lock that is already set stays; a missing parameter reads as -1 and changes nothing.
  if (!IsExitLocked() && GetParamFloat("DisableClickClose", -1.0f) > 0.0f) SetExitLocked(true);
}

void HOMMinigameCloseUp::EndGame() {
  HOMRoom* room = GetRoom();
  const MinigameInfo* record = GetInfo();
  HOMRoomResMan* resources = HOMRoomResMan::Instance();
  // Without a room, a record or a resource manager the game still ends, just with no flush
  // requested.
  if (room && record && resources && HOMMinigameHolder::IsCompletionKeywordSet(*record)) {
    resources->RequestRoomFlush(*room);
  }
  HOMMinigameBase::EndGame();
}

void HOMMinigameCloseUp::InitUI() {
  if (HOMMinigameUIBase* ui = GetUI()) ui->RefreshNoList();
}

}  // namespace hom

/*
 * Keeps a mini-game registered with the manager from its base constructor until its base
 * destructor.
 */
#include "hom/rooms/hom_minigame_base.h"

#include "hom/rooms/hom_minigame_manager.h"

namespace hom {

HOMMinigameBase::HOMMinigameBase(HOMRoom* room, const MinigameInfo* info) : room_(room), info_(info) {
  HOMMinigameManager::Instance().Register(this);
}

HOMMinigameBase::~HOMMinigameBase() { HOMMinigameManager::Instance().Unregister(this); }

}  // namespace hom

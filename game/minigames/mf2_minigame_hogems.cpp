/*
 * Ties the gems scene to the mini-game factory under its type name; the find-list base class
 * supplies the play.
 */
#include "game/minigames/mf2_minigame_hogems.h"

#include "hom/minigame/hom_minigame_factory.h"

MF2MinigameHOGems::MF2MinigameHOGems(hom::HOMRoom* room) : HOMMinigameHO(room) {}

MF2MinigameHOGems::~MF2MinigameHOGems() = default;

void MF2RegisterHOGems(hom::HOMMinigameFactory& factory) {
  factory.Register(MF2MinigameHOGems::kTypeName, &hom::HOMMinigameFactory::Make<MF2MinigameHOGems>, true);
}

/*
 * Records the player's yes in the profile and supplies the game's own spotlight effect.
 */
#include "game/mf2_tutorial.h"

#include "game/mf2_profile.h"

void MF2Tutorial::OnAccepted() { SetProfileValue(profile::kTutorialMode, 1); }

std::unique_ptr<hom::HOMTutorialFXBase> MF2Tutorial::CreateEffect() { return std::make_unique<MF2TutorialFX>(this); }

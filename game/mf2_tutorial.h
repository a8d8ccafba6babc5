#pragma once

#include <memory>

#include "hom/tutorial/hom_tutorial.h"
#include "hom/tutorial/hom_tutorial_fx.h"

// The game's tutorial of a hidden-object game state: the framework's, which keeps the player's
// yes to a tutorial question in the profile (tutorial mode on) and shows the game's spotlight.
// Main thread only.
class MF2Tutorial : public hom::HOMTutorial {
 public:
  using HOMTutorial::HOMTutorial;

  // Tutorial mode is on for the profile from now on.
  void OnAccepted() override;
  std::unique_ptr<hom::HOMTutorialFXBase> CreateEffect() override;
};

// The game's spotlight: the framework's, which keeps moving while popups animate (a step may
// point at one) and fades out five times faster than it fades in.
class MF2TutorialFX : public hom::HOMTutorialFX {
 public:
  using HOMTutorialFX::HOMTutorialFX;

  bool UpdatesDuringOverlayAnimation() const override { return true; }
  float FadeOutSpeed() const override { return 5.0f; }
};

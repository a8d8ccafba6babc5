#pragma once

#include "hom/hom_game_settings.h"

// The game's settings screens: the framework's, with the delete question naming the player it
// deletes ("CONFIRM_DELETE_PROFILE" holds the name's place). Main thread only.
class MF2GameSettings : public hom::HOMGameSettings {
 public:
  using HOMGameSettings::HOMGameSettings;

  bool NamesProfileInDeleteQuestion() override { return true; }
};

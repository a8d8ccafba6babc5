#pragma once

#include <string>

#include "app/screens/game_settings.h"

namespace hom {

// The framework's settings screens, between the engine's and the game's: the create-profile
// name box starts with the text of "DEFAULT_NAME" and takes letters and digits only, and a
// change of the system-cursor setting shows at once. Main thread only.
class HOMGameSettings : public GameSettings {
 public:
  using GameSettings::GameSettings;

  bool PrefillsProfileName() override { return true; }
  bool FiltersProfileName() override { return true; }
  std::string GetDefaultProfileName() override { return "DEFAULT_NAME"; }
  // The cursor manager picks the cursor at once, forced.
  void OnSystemCursorChanged(bool on) override;
};

}  // namespace hom

#pragma once

#include <string>

#include "app/screens/credit_state.h"

namespace camera {
class AbstractCamera;
}

// The game's credits, registered as "credits" over the engine's "ui/credits.ui". They open from
// the settings screen of the main menu and after the end scene, and their return button leads
// back to the main menu; "TimePlayed" shows the current player's play time. Main thread only.
class MF2CreditState : public CreditState {
 public:
  static constexpr const char* kName = "credits";

  explicit MF2CreditState(camera::AbstractCamera* camera);

  // The engine's entry; the credits the end of the game owed have now run.
  bool OnEnter() override;
  // The game flow switches to "mainmenu" with "fade".
  void OnReturnClicked() override;
  // The profile's play time as hours:minutes:seconds ("1:02:05").
  std::string GetTimePlayedText() const override;
};

// Seconds of play as hours, minutes (0–59) and seconds (0–59): "%d:%.2d:%.2d". A negative count
// reads as none.
std::string FormatPlayTime(int seconds);

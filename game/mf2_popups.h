#pragma once

#include <memory>
#include <string>

#include "ui/widget_ref.h"

// The two small popups of the in-game screens, plain popups of the engine's popup manager. Each
// is made on first use and lives until the game's run reset. A panel file that does not load
// leaves the popup without widgets: its buttons do nothing and Show sets only what exists. Main
// thread only.

// Covers the screen while the game window is in the background; any click on it closes it.
class MF2LoseFocusPopup {
 public:
  static constexpr const char* kName = "losefocus";
  static constexpr const char* kFile = "ui/losefocus.ui";

  // The popup, registered with the popup manager on the first call (the system options make it
  // at start-up).
  static MF2LoseFocusPopup& Instance();
  // Forgets the popup when it was made; the game's run reset.
  static void ResetInstance();

  // The window lost the focus: the popup shows unless another popup is open.
  void OnFocusLost();

  MF2LoseFocusPopup();
};

// Tells the player that a map area has opened and offers to go to the map.
class MF2MapUnlockPopup {
 public:
  static constexpr const char* kName = "map_unlock";
  static constexpr const char* kFile = "ui/map_unlock.ui";
  static constexpr const char* kMessageText = "message_txt";
  static constexpr const char* kMapIcon = "map_icon";
  static constexpr const char* kGoMapButton = "gomap_btn";
  static constexpr const char* kCancelButton = "cancel_btn";

  static MF2MapUnlockPopup& Instance();
  static void ResetInstance();

  // The text key in "message_txt", the area's "Icon" (of "infos/maparea.lua"; none for an area
  // without a record) in "map_icon", and the popup shows.
  void Show(const std::string& area, const std::string& textKey);

  MF2MapUnlockPopup();

 private:
  ui::WidgetRef message_;
  ui::WidgetRef icon_;
};

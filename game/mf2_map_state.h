#pragma once

#include <cstdint>
#include <string>

#include "hom/states/hom_map_state.h"

namespace camera {
class AbstractCamera;
}
namespace hom {
struct MapAreaInfo;
}

// The game's map screen, registered as "map" over the panel "ui/map.ui": the framework's map
// with the game's answers. An area is open while its state in the current profile is above 0
// and new while it is exactly 1 (open, never travelled to); choosing a room starts play there.
// Time on the map is play time, booked like the game screen's when the map is left.
// The map room is drawn under the panels, and clicks into it reach its items (the areas' GO_AREA
// actions) unless the camera is moving. Main thread only.
class MF2MapState : public hom::HOMMapState {
 public:
  static constexpr const char* kName = "map";
  static constexpr const char* kPanelFile = "ui/map.ui";

  explicit MF2MapState(camera::AbstractCamera* camera);
  ~MF2MapState() override;

  // The enter time is taken (the game screen's wall clock), then the framework's entry.
  bool OnEnter() override;
  // The time since entering (when positive) is booked as play time, then the framework's exit.
  bool OnExit() override;
  // The "game" state is told the room and the map switches to it.
  void GoToRoom(const std::string& roomName) override;
  using hom::HOMMapState::GoToRoom;
  // The framework's handling, then the lose-focus popup.
  void OnFocusLost() override;
  bool IsAreaOpen(const hom::MapAreaInfo& area) override;
  bool IsAreaNew(const hom::MapAreaInfo& area) override;
  // "fade".
  std::string GetStateTransitionName(const std::string& stateName) override;

  bool RenderUnderUI() override;
  void OnButtonDown(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnButtonUp(const input::ButtonState& button, const input::PointerState& pointer) override;
  // As on the game screen: Escape closes the front popup, else opens the in-game menu.
  void OnKeyDown(const input::KeyState& key) override;

 private:
  int64_t enterTime_ = 0;
};

// How the map opens: as it stands, or zooming out from the player's area.
enum class MapEntry { kNone = 0, kZoomOut = 1 };

// Opens the map: the map is told how its next entry opens; the from-state, when given, switches
// there itself, else the game flow switches with "fade". Nothing when "map" is not registered.
void GoToMap(HOMGameState* from, MapEntry entry);

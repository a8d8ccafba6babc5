#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hom/scene_refs.h"
#include "minigames/links/hom_minigame_maze.h"

namespace hom {
class HOMLayoutWaypoint;
}

// One indicator: a room item that lights (shows) while a piece stands on one of its waypoints.
struct MF2MazeIndicator {
  hom::ItemRef item;
  bool lit = false;
  // The layout's; not owned.
  std::vector<hom::HOMLayoutWaypoint*> waypoints;
};

// The maze with indicators ("mf_linkmaze"): the link maze whose goal is to light every
// indicator. An item-list entry "indicator[3;5|7]" names an indicator item (its Name) and the
// waypoints (separated by ",", ";", ":" or "|") on which a piece lights it; the pieces' own
// goals play no part. The lit flags follow the pieces after the set-up, every drop and the win;
// the scene follows them each frame through the actions "SHOW_ITEM" and "HIDE_ITEM" and the item
// animation, once the item runs no other action. A drop near a piece's place stays where it was
// dropped. The room owns the indicator items (held weakly). Main thread only.
class MF2MinigameLinkMazeIndicator : public hom::HOMMinigameLinkMaze {
 public:
  // How close (squared screen units) a piece must stand to a waypoint's place to light it.
  static constexpr float kOnWaypointSquared = 0.001f;

  explicit MF2MinigameLinkMazeIndicator(hom::HOMRoom* room);
  ~MF2MinigameLinkMazeIndicator() override;

  std::string GetTypeName() const override { return "mf_linkmaze"; }
  // Then each indicator whose item is idle shows or hides to match its lit flag.
  void Tick(float dt) override;
  // Then every indicator lights.
  void OnWin() override;
  // The indicators are read afresh with the pieces, then lit as the pieces stand.
  void SetupLinks(hom::LinksStart start) override;
  void DropPiece(hom::HOMLinkPiece* piece) override;
  // Every indicator lit and idle; true without indicators.
  bool IsSolved() override;
  bool PlacesExactlyOnDrop() override { return true; }
  // Takes the "indicator" entries (also when rejected); other entries are pieces.
  bool SkipsEntry(const hom::ItemListEntry* entry) override;

  void UpdateIndicators();

  const std::vector<std::unique_ptr<MF2MazeIndicator>>& GetIndicators() const { return indicators_; }

 private:
  // Whether a piece with an item and an entry stands on the waypoint.
  bool IsWaypointTaken(const hom::HOMLayoutWaypoint* waypoint) const;
  void ShowIndicator(MF2MazeIndicator& indicator);

  std::vector<std::unique_ptr<MF2MazeIndicator>> indicators_;
  bool finished_ = false;
};

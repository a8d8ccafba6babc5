#pragma once

#include <vector>

#include "core/path_finder.h"

namespace hom {

class HOMLayoutWaypoint;
class HOMMinigameNodepathBase;

// Lets the A* search walk a node-path game's layout: the states are its waypoints and the edges
// only those the game's own neighbour rule allows, each costing 1, so a path found has the fewest
// links that rule permits.
class HOMNodepathGraph : public PathGraph {
 public:
  // The game is not owned and must outlive the graph.
  explicit HOMNodepathGraph(HOMMinigameNodepathBase* game);
  ~HOMNodepathGraph() override;

  float EstimateCost(void* state, void* goal) override;
  void GetNeighbours(void* state, std::vector<PathEdge>& edges) override;
  void DescribeState(void* state) override;

  // Appends from … to after what out holds; false (out untouched) without such a path.
  bool FindPath(HOMLayoutWaypoint* from, HOMLayoutWaypoint* to, std::vector<HOMLayoutWaypoint*>& out);

 private:
  HOMMinigameNodepathBase* game_;
};

}  // namespace hom

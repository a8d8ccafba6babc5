/*
 * Finds routes over a game's waypoints with the path finder: FindPath starts the search, the
 * search asks GetNeighbours for edges, and that passes the question on to the game.
 */
#include "minigames/nodepath/hom_nodepath_graph.h"

#include <algorithm>

#include "hom/minigame/hom_layout.h"
#include "minigames/nodepath/hom_minigame_nodepathbase.h"

namespace hom {

HOMNodepathGraph::HOMNodepathGraph(HOMMinigameNodepathBase* game) : game_(game) {}

HOMNodepathGraph::~HOMNodepathGraph() = default;

// Every link costs 1 and a node other than the goal is at least one link away, so there the
// estimate is never too high.
float HOMNodepathGraph::EstimateCost(void* /*state*/, void* /*goal*/) { return 1.0f; }

void HOMNodepathGraph::GetNeighbours(void* state, std::vector<PathEdge>& edges) {
  std::vector<HOMLayoutWaypoint*> nodes;
  game_->GetNeighbours(static_cast<HOMLayoutWaypoint*>(state), nodes, true);
  for (HOMLayoutWaypoint* node : nodes) edges.push_back({node, 1.0f});
}

void HOMNodepathGraph::DescribeState(void* /*state*/) {}

bool HOMNodepathGraph::FindPath(HOMLayoutWaypoint* from, HOMLayoutWaypoint* to,
                                std::vector<HOMLayoutWaypoint*>& out) {
  if (!from || !to || from == to) return false;
  HOMLayout* layout = game_->GetLayout();
  // Kept at 1 or more, even for a missing or empty layout.
  const int32_t blockSize = layout ? static_cast<int32_t>(std::max<size_t>(layout->GetWaypoints().size(), 1)) : 1;
  PathFinder finder(this, blockSize);
  std::vector<void*> found;
  float cost = 0.0f;
  if (finder.Solve(from, to, found, cost) != PathFinder::FOUND) return false;
  if (found.size() < 2 || found.front() != from || found.back() != to) return false;
  for (void* state : found) out.push_back(static_cast<HOMLayoutWaypoint*>(state));
  return true;
}

}  // namespace hom

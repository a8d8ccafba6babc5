/*
 * Drives a started node-path game on the fixture's chain of waypoints 1-2-3-4-5-7 and asks its
 * graph for paths between nodes. StartProbe builds the game, the game supplies neighbours from the
 * layout's links, and Node and Uids translate between waypoints and their UIDs so that paths
 * compare as plain numbers. The graph belongs to the game, so a test has to fetch it from the game
 * that is running now.
 */
#include "minigames/nodepath/hom_nodepath_graph.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "hom/minigame/hom_layout.h"
#include "tests/minigames/nodepath/nodepath_fixture.h"

namespace {

using hom::HOMLayoutWaypoint;
using nodepath_test::NodepathFixture;
using nodepath_test::ProbeNodepath;

// Follows the layout's links, one-way ones only forwards; refuses every link of a blocked node.
class GraphProbe : public ProbeNodepath {
 public:
  GraphProbe(hom::HOMRoom* room, std::vector<std::string>* journal, bool usesGraph)
      : ProbeNodepath(room, journal), usesGraph_(usesGraph) {}
  bool UsesPathFinder() override { return usesGraph_; }
  void GetNeighbours(HOMLayoutWaypoint* node, std::vector<HOMLayoutWaypoint*>& out, bool) override {
    // A blocked node offers no way out, yet its neighbours still list it as reachable.
    if (node == blocked) return;
    for (const auto& link : GetLayout()->GetLinks()) {
      if (link->from == node) out.push_back(link->to);
      if (link->to == node && !link->oneWay) out.push_back(link->from);
    }
  }
  HOMLayoutWaypoint* blocked = nullptr;

 private:
  bool usesGraph_;
};

class NodepathGraphTest : public NodepathFixture {
 protected:
  GraphProbe& StartProbe(bool usesGraph) {
    // The running game has to end before the assignment below destroys it; the fixture's
    // destructor does the same for the last one.
    if (game_) game_->EndGame();
    game_ = std::make_unique<GraphProbe>(&room_, &journal_, usesGraph);
    game_->Setup(&record_);
    game_->StartGame();
    return static_cast<GraphProbe&>(*game_);
  }
  HOMLayoutWaypoint* Node(int uid) const {
    for (HOMLayoutWaypoint* waypoint : game_->GetLayout()->GetWaypoints()) {
      if (waypoint->uid == uid) return waypoint;
    }
    return nullptr;
  }
  std::vector<int> Uids(const std::vector<HOMLayoutWaypoint*>& nodes) const {
    std::vector<int> uids;
    // A null entry becomes -1, so a gap in a path shows up in the comparison instead of crashing
    // it.
    for (const HOMLayoutWaypoint* node : nodes) uids.push_back(node ? node->uid : -1);
    return uids;
  }
};

TEST_F(NodepathGraphTest, EachRoundSetUpMakesAGraphOnlyForGamesThatAskForOne) {
  GraphProbe& game = StartProbe(true);
  ASSERT_NE(game.GetGraph(), nullptr);
  game.SetupRound(1);
  EXPECT_NE(game.GetGraph(), nullptr);
  // The sanitizer build reports the graph of round 0 or 1 should either outlive its game.
  game_->EndGame();
  game_.reset();

  GraphProbe& plain = StartProbe(false);
  EXPECT_EQ(plain.GetGraph(), nullptr);
  plain.SetupRound(1);
  EXPECT_EQ(plain.GetGraph(), nullptr);
}

TEST_F(NodepathGraphTest, FindPathTakesTheFewestLinksAndNeverWalksAOneWayLinkBackwards) {
  GraphProbe& game = StartProbe(true);
  // The one-way shortcut 1 to 5 cuts the way to 7 from five links to two; the way back has to take
  // the whole chain.
  game.GetLayout()->AddLink(Node(1), Node(5), true);
  std::vector<HOMLayoutWaypoint*> path;
  ASSERT_TRUE(game.GetGraph()->FindPath(Node(1), Node(7), path));
  EXPECT_EQ(Uids(path), (std::vector<int>{1, 5, 7}));
  path.clear();
  ASSERT_TRUE(game.GetGraph()->FindPath(Node(7), Node(1), path));
  EXPECT_EQ(Uids(path), (std::vector<int>{7, 5, 4, 3, 2, 1}));
}

TEST_F(NodepathGraphTest, FindPathAppendsAfterWhatTheListHolds) {
  GraphProbe& game = StartProbe(true);
  std::vector<HOMLayoutWaypoint*> path = {Node(7), nullptr};
  ASSERT_TRUE(game.GetGraph()->FindPath(Node(2), Node(4), path));
  EXPECT_EQ(Uids(path), (std::vector<int>{7, -1, 2, 3, 4}));
}

TEST_F(NodepathGraphTest, FailedSearchesLeaveTheListAlone) {
  GraphProbe& game = StartProbe(true);
  std::vector<HOMLayoutWaypoint*> path = {Node(5)};
  // Start and goal being the same node counts as a failure, not as a path of one node.
  EXPECT_FALSE(game.GetGraph()->FindPath(Node(3), Node(3), path));
  EXPECT_FALSE(game.GetGraph()->FindPath(nullptr, Node(3), path));
  EXPECT_FALSE(game.GetGraph()->FindPath(Node(3), nullptr, path));
  game.blocked = Node(3);
  // With 3 as the start and no links out of it, the search ends without reaching any goal.
  for (int uid : {1, 2, 4, 5, 7}) EXPECT_FALSE(game.GetGraph()->FindPath(Node(3), Node(uid), path)) << uid;
  EXPECT_EQ(Uids(path), (std::vector<int>{5}));
}

}  // namespace

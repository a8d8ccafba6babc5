/*
 * Runs PathFinder on small hand-made graphs and checks the result code, path, cost and order of
 * expansion. TableGraph supplies the states and edges and logs each request for neighbours, which
 * makes the search order and the finder's caching visible. A finder keeps its cached neighbours
 * and node blocks between Solve calls, so some tests solve repeatedly with one finder. A larger
 * pseudo-random graph is checked against a plain Dijkstra search.
 */
#include "core/path_finder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <map>
#include <queue>
#include <vector>

namespace {

// States are the addresses of the graph's own cells; edges and estimates come from tables.
class TableGraph : public PathGraph {
 public:
  // Both vectors get their full size here and cells_ is never resized, so the state addresses stay
  // valid for the life of the graph.
  explicit TableGraph(int stateCount) : cells_(stateCount), edges_(stateCount) {}

  void* S(int i) { return &cells_[i]; }
  // Cells are one byte wide, so the distance from the first cell is the index itself.
  int Index(void* state) const {
    return static_cast<int>(static_cast<char*>(state) - cells_.data());
  }

  // Edges are one-way; Both adds the pair.
  void Edge(int from, int to, float cost) { edges_[from].push_back({to, cost}); }
  void Both(int a, int b, float cost) {
    Edge(a, b, cost);
    Edge(b, a, cost);
  }

  // The same value for every state shifts all totals equally, so the search order depends on path
  // cost alone.
  float EstimateCost(void* state, void* goal) override {
    (void)state;
    (void)goal;
    return estimate;
  }
  // Appends to out without clearing it, and logs the state before listing its edges, so a state
  // with no edges is logged too.
  void GetNeighbours(void* state, std::vector<PathEdge>& out) override {
    const int i = Index(state);
    expanded.push_back(i);
    for (const auto& [to, cost] : edges_[i]) out.push_back({S(to), cost});
  }

  std::vector<int> Indices(const std::vector<void*>& path) const {
    std::vector<int> result;
    for (void* state : path) result.push_back(Index(state));
    return result;
  }
  int Asked(int i) const {
    int n = 0;
    for (int e : expanded) n += e == i;
    return n;
  }

  float estimate = 0.0f;
  std::vector<int> expanded;  // states in the order their neighbours were asked for

 private:
  std::vector<char> cells_;
  std::vector<std::vector<std::pair<int, float>>> edges_;
};

TEST(PathFinder, StartEqualToGoalAsksNothing) {
  TableGraph graph(2);
  PathFinder finder(&graph, 8);
  // The preset entry shows that Solve leaves the path alone when start equals goal, although it
  // does reset the cost to 0.
  std::vector<void*> path = {graph.S(1)};
  float cost = 5.0f;
  EXPECT_EQ(finder.Solve(graph.S(0), graph.S(0), path, cost), PathFinder::START_IS_GOAL);
  EXPECT_EQ(cost, 0.0f);
  EXPECT_EQ(graph.Indices(path), std::vector<int>({1}));
  EXPECT_TRUE(graph.expanded.empty());
}

TEST(PathFinder, UnreachableGoalClosesEveryReachableState) {
  TableGraph graph(5);
  graph.Both(0, 1, 1);
  graph.Both(1, 2, 1);
  graph.Edge(4, 3, 1);  // 3 is reachable only from 4, which nothing reaches
  PathFinder finder(&graph, 2);
  // A failed search must not touch the caller's path, so the preset entry has to survive.
  std::vector<void*> path = {graph.S(4)};
  float cost = 0;
  EXPECT_EQ(finder.Solve(graph.S(0), graph.S(3), path, cost), PathFinder::NO_PATH);
  EXPECT_EQ(graph.Indices(path), std::vector<int>({4}));
  EXPECT_EQ(graph.expanded, std::vector<int>({0, 1, 2}));
}

TEST(PathFinder, ChainAndDirectPaths) {
  TableGraph graph(3);
  graph.estimate = 1.0f;  // as the node-path puzzles use it: a breadth-first search
  graph.Both(0, 1, 1);
  graph.Both(1, 2, 1);
  PathFinder finder(&graph, 4);
  // Four stale entries are more than the three of the result, so a Solve that appended or
  // overwrote in place would leave some behind.
  std::vector<void*> path = {graph.S(2), graph.S(2), graph.S(2), graph.S(2)};
  float cost = 0;
  ASSERT_EQ(finder.Solve(graph.S(0), graph.S(2), path, cost), PathFinder::FOUND);
  EXPECT_EQ(graph.Indices(path), std::vector<int>({0, 1, 2}));
  EXPECT_EQ(cost, 2.0f);

  ASSERT_EQ(finder.Solve(graph.S(1), graph.S(0), path, cost), PathFinder::FOUND);
  EXPECT_EQ(graph.Indices(path), std::vector<int>({1, 0}));
  EXPECT_EQ(cost, 1.0f);
}

TEST(PathFinder, ImpassableEdgesAreNeverFollowed) {
  TableGraph graph(3);
  // FLT_MAX as an edge cost marks the edge as impassable, so the goal counts as unreachable even
  // though an edge leads to it.
  graph.Edge(0, 2, FLT_MAX);
  PathFinder finder(&graph, 4);
  std::vector<void*> path;
  float cost = 0;
  EXPECT_EQ(finder.Solve(graph.S(0), graph.S(2), path, cost), PathFinder::NO_PATH);

  // With a way round, the two edges of 100 are taken for a total of 200.
  TableGraph detour(3);
  detour.Edge(0, 2, FLT_MAX);
  detour.Edge(0, 1, 100);
  detour.Edge(1, 2, 100);
  PathFinder second(&detour, 4);
  ASSERT_EQ(second.Solve(detour.S(0), detour.S(2), path, cost), PathFinder::FOUND);
  EXPECT_EQ(detour.Indices(path), std::vector<int>({0, 1, 2}));
  EXPECT_EQ(cost, 200.0f);
}

// x and y both cost 1 and the goal costs 2 through either, so both expand before the goal. The one
// pushed first goes first and stays the goal's predecessor, because an equal total from the other
// does not replace it.
TEST(PathFinder, EqualTotalsExpandInPushOrder) {
  for (bool yFirst : {false, true}) {
    SCOPED_TRACE(yFirst);
    TableGraph graph(4);  // 0 start, 1 x, 2 y, 3 goal
    graph.Edge(0, yFirst ? 2 : 1, 1);
    graph.Edge(0, yFirst ? 1 : 2, 1);
    graph.Edge(1, 3, 1);
    graph.Edge(2, 3, 1);
    PathFinder finder(&graph, 8);
    std::vector<void*> path;
    float cost = 0;
    ASSERT_EQ(finder.Solve(graph.S(0), graph.S(3), path, cost), PathFinder::FOUND);
    const int first = yFirst ? 2 : 1;
    // Since the two indices are 1 and 2, 3 - first is the other one.
    EXPECT_EQ(graph.expanded, std::vector<int>({0, first, 3 - first}));
    EXPECT_EQ(graph.Indices(path), std::vector<int>({0, first, 3}));
  }
}

TEST(PathFinder, ALoweredNodeGoesAheadOfEqualTotalsButBehindCheaperOnes) {
  // 0 start; 1 b; 2 a; 3 m; 4 d; 5 c; 6 an unreachable goal.
  TableGraph graph(7);
  // Expanding 0 queues b at 0.5, a at 1, m at 2, d at 4 and c at 5. Expanding b then lowers c to
  // 0.5 + 1.5 = 2, so a still goes first, c passes m, and d comes last. The unreachable goal
  // forces every queued node to be expanded, which exposes the full order.
  graph.Edge(0, 1, 0.5f);
  graph.Edge(0, 2, 1);
  graph.Edge(0, 3, 2);
  graph.Edge(0, 4, 4);
  graph.Edge(0, 5, 5);
  graph.Edge(1, 5, 1.5f);  // c falls from 5 to 2, level with m
  PathFinder finder(&graph, 8);
  std::vector<void*> path;
  float cost = 0;
  EXPECT_EQ(finder.Solve(graph.S(0), graph.S(6), path, cost), PathFinder::NO_PATH);
  EXPECT_EQ(graph.expanded, std::vector<int>({0, 1, 2, 5, 3, 4}));
}

// A state with up to 16 neighbours is asked for them once, and the second run uses the stored
// list. With 17 the hub is asked again in each run, while the start with its single edge stays
// cached. Both runs must return the same path.
TEST(PathFinder, NeighbourCacheHoldsUpToSixteen) {
  for (int fan : {16, 17}) {
    SCOPED_TRACE(fan);
    // 0 start, 1 hub, 2 .. fan+1 spokes, the last spoke leads to the goal.
    const int goal = fan + 2;
    TableGraph graph(fan + 3);
    graph.Edge(0, 1, 1);
    for (int s = 2; s < fan + 2; ++s) graph.Edge(1, s, 1);
    graph.Edge(fan + 1, goal, 1);
    PathFinder finder(&graph, 3);
    std::vector<void*> path;
    float cost = 0;
    for (int run = 0; run < 2; ++run) {
      ASSERT_EQ(finder.Solve(graph.S(0), graph.S(goal), path, cost), PathFinder::FOUND);
      EXPECT_EQ(graph.Indices(path), std::vector<int>({0, 1, fan + 1, goal}));
      EXPECT_EQ(cost, 3.0f);
    }
    EXPECT_EQ(graph.Asked(1), fan > 16 ? 2 : 1);
    EXPECT_EQ(graph.Asked(0), 1);
  }
}

// Dijkstra over the same tables, for comparison.
float CheapestCost(TableGraph& graph, int count, int start, int goal) {
  std::vector<float> best(count, FLT_MAX);
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
  best[start] = 0;
  queue.push({0, start});
  while (!queue.empty()) {
    auto [d, i] = queue.top();
    queue.pop();
    // A state is queued again whenever its cost falls; older entries with a higher cost are
    // skipped here.
    if (d > best[i]) continue;
    std::vector<PathEdge> edges;
    graph.GetNeighbours(graph.S(i), edges);
    for (const PathEdge& e : edges) {
      const int j = graph.Index(e.state);
      if (e.cost != FLT_MAX && d + e.cost < best[j]) {
        best[j] = d + e.cost;
        queue.push({best[j], j});
      }
    }
  }
  return best[goal];
}

TEST(PathFinder, ReusedFinderFindsCheapestPathsWithoutNewBlocks) {
  const int count = 60;
  TableGraph graph(count);
  uint32_t seed = 12345;
  auto next = [&seed](int range) {
    // Unsigned wrap-around is part of the generator, and the fixed seed gives the same graph on
    // each run.
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % range);
  };
  std::map<std::pair<int, int>, float> costs;
  for (int e = 0; e < 200; ++e) {
    const int a = next(count), b = next(count);
    const float c = static_cast<float>(1 + next(9));
    // One cost per ordered pair lets the path's cost be summed from this map later; a repeated
    // pair would make the lookup ambiguous.
    if (a == b || costs.count({a, b})) continue;
    costs[{a, b}] = c;
    graph.Edge(a, b, c);
  }
  PathFinder finder(&graph, 7);
  size_t blocks = 0;
  // Both rounds ask the same queries, so the blocks gained in the first must be enough for the
  // second.
  for (int round = 0; round < 2; ++round) {
    for (int q = 0; q < 40; ++q) {
      const int start = (q * 7) % count, goal = (q * 13 + 5) % count;
      if (start == goal) continue;
      SCOPED_TRACE(testing::Message() << start << " -> " << goal);
      const float expected = CheapestCost(graph, count, start, goal);
      std::vector<void*> path;
      float cost = -1;
      const PathFinder::Result result = finder.Solve(graph.S(start), graph.S(goal), path, cost);
      if (expected == FLT_MAX) {
        EXPECT_EQ(result, PathFinder::NO_PATH);
        continue;
      }
      ASSERT_EQ(result, PathFinder::FOUND);
      // Several paths may tie for the lowest cost, so the cost is compared, and then the path's
      // own edges are checked to exist and to add up to it.
      EXPECT_FLOAT_EQ(cost, expected);
      const std::vector<int> steps = graph.Indices(path);
      ASSERT_GE(steps.size(), 2u);
      EXPECT_EQ(steps.front(), start);
      EXPECT_EQ(steps.back(), goal);
      float sum = 0;
      for (size_t i = 1; i < steps.size(); ++i) {
        ASSERT_TRUE(costs.count({steps[i - 1], steps[i]}));
        sum += costs[{steps[i - 1], steps[i]}];
      }
      EXPECT_FLOAT_EQ(sum, expected);
    }
    if (round == 0) blocks = finder.GetBlockCount();
  }
  // The first round must have needed more than one block, or the equality below would prove
  // little.
  EXPECT_GT(blocks, 1u);
  EXPECT_EQ(finder.GetBlockCount(), blocks);
}

TEST(PathFinder, SelfLoopsDoNotBreakThePath) {
  TableGraph graph(3);
  graph.Edge(0, 0, 1);
  graph.Edge(0, 1, 1);
  // This zero-cost loop reaches 1 with exactly the total it already has, so a tie must not make a
  // state its own predecessor.
  graph.Edge(1, 1, 0);
  graph.Edge(1, 2, 1);
  PathFinder finder(&graph, 4);
  std::vector<void*> path;
  float cost = 0;
  ASSERT_EQ(finder.Solve(graph.S(0), graph.S(2), path, cost), PathFinder::FOUND);
  EXPECT_EQ(graph.Indices(path), std::vector<int>({0, 1, 2}));
  EXPECT_EQ(cost, 2.0f);
}

}  // namespace

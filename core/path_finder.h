#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// One step to a neighbouring state. A cost of exactly FLT_MAX marks an impassable edge.
struct PathEdge {
  void* state;
  float cost;
};

// The graph a PathFinder searches. States are opaque: the finder only compares and hashes them.
class PathGraph {
 public:
  virtual ~PathGraph() = default;
  virtual float EstimateCost(void* state, void* goal) = 0;
  // Appends each neighbour of the state with the cost of the step to it.
  virtual void GetNeighbours(void* state, std::vector<PathEdge>& edges) = 0;
  // For debugging; the finder never calls it.
  virtual void DescribeState(void* state) { (void)state; }
};

// One per state ever reached; owned by the finder and reused by its later searches.
struct PathSearchNode {
  static constexpr int kCachedNeighbours = 16;
  enum Flags : uint32_t { kOpen = 1, kClosed = 2 };

  struct Neighbour {
    PathSearchNode* node;
    float cost;
  };

  void* state;
  float costFromStart;
  float estimateToGoal;
  float totalCost;  // the open list's key
  PathSearchNode* parent;
  uint32_t searchId;
  Neighbour neighbours[kCachedNeighbours];
  int32_t neighbourCount;  // -1 unknown; 0..16 cached; above 16 asked of the graph every time
  PathSearchNode* hashNext;
  PathSearchNode* openNext;
  PathSearchNode* openPrev;
  uint32_t flags;
};

// A* search between two states of a PathGraph. Nodes come from blocks and are never freed during
// the finder's life: a later search reuses them (its search id makes the old ones count as
// unreached) together with their cached neighbours.
class PathFinder {
 public:
  enum Result { FOUND = 0, NO_PATH = 1, START_IS_GOAL = 2 };

  static constexpr int kBuckets = 256;

  PathFinder(PathGraph* graph, int32_t blockSize);
  ~PathFinder();
  PathFinder(const PathFinder&) = delete;
  PathFinder& operator=(const PathFinder&) = delete;

  // FOUND: path holds start … goal and cost the path's cost. START_IS_GOAL: cost 0 and path as it
  // was. NO_PATH: path as it was.
  Result Solve(void* start, void* goal, std::vector<void*>& path, float& cost);

  // Blocks allocated so far (for the allocation checks of the benchmark and tests).
  size_t GetBlockCount() const { return blocks_.size(); }

 private:
  static uint32_t BucketOf(const void* state);

  PathSearchNode* AllocateNode();
  PathSearchNode* MakeNode(void* state, float costFromStart, float estimate,
                           PathSearchNode* parent);
  PathSearchNode* FindNode(void* state) const;
  // Returns the node's neighbours for this search, asking the graph when they are not cached.
  const PathSearchNode::Neighbour* GatherNeighbours(PathSearchNode* node, int32_t* count);
  void BuildPath(void* start, void* goal, const PathSearchNode* goalNode,
                 std::vector<void*>& path) const;

  void ResetOpenList();
  void Push(PathSearchNode* node);
  void Update(PathSearchNode* node);
  PathSearchNode* Pop();
  static void Unlink(PathSearchNode* node);
  static void InsertBefore(PathSearchNode* node, PathSearchNode* next);

  PathGraph* graph_;
  int32_t blockSize_;
  PathSearchNode* buckets_[kBuckets] = {};
  std::vector<std::unique_ptr<PathSearchNode[]>> blocks_;
  int32_t freeInNewest_ = 0;
  uint32_t searchId_ = 0;
  PathSearchNode openSentinel_{};
  std::vector<PathEdge> edges_;
  std::vector<PathSearchNode::Neighbour> nodeEdges_;
};

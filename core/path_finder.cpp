/*
 * Finds a route between two states with A*. Solve takes the open node with the lowest total from a
 * sorted list, has GatherNeighbours turn its steps into nodes, and records each cheaper way, until
 * the goal comes off the list or the list runs dry. Nodes are looked up by state in a hash table
 * that outlives a search, and searchId_ tells those of the running search from older ones. The
 * list and buffers are shared, so one finder runs one search at a time.
 */
#include "core/path_finder.h"

#include <algorithm>
#include <cfloat>

namespace {

// The cost of a state not yet visited in this search.
constexpr float kUnvisited = FLT_MAX / 2.0f;

}  // namespace

PathFinder::PathFinder(PathGraph* graph, int32_t blockSize)
    : graph_(graph), blockSize_(std::max(blockSize, 1)) {
  // Update compares a node with its successor without testing for the sentinel; this total ends
  // that comparison at the tail.
  openSentinel_.totalCost = FLT_MAX;
  openSentinel_.costFromStart = FLT_MAX;
  openSentinel_.estimateToGoal = FLT_MAX;
  ResetOpenList();
}

PathFinder::~PathFinder() = default;

// Mixing in the higher bytes spreads aligned pointers, whose low bits agree: 0x1230 goes to bucket
// 0x42 and 0x1330 to 0x43. The mask needs kBuckets to be a power of two.
uint32_t PathFinder::BucketOf(const void* state) {
  const auto s = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(state));
  return (s + (s >> 8) + (s >> 16) + (s >> 24)) & (kBuckets - 1);
}

PathSearchNode* PathFinder::AllocateNode() {
  if (freeInNewest_ == 0) {
    blocks_.emplace_back(new PathSearchNode[blockSize_]);
    freeInNewest_ = blockSize_;
  }
  // With a block size of 4 the count runs 4, 3, 2, 1 and gives indices 0 to 3. The node's fields
  // are not set yet; its address stays fixed as blocks_ grows.
  return &blocks_.back()[blockSize_ - freeInNewest_--];
}

PathSearchNode* PathFinder::MakeNode(void* state, float costFromStart, float estimate,
                                     PathSearchNode* parent) {
  // link is the pointer to change, so when no node matches it stands at the chain's null end and
  // the new node is hung there.
  PathSearchNode** link = &buckets_[BucketOf(state)];
  for (; *link; link = &(*link)->hashNext) {
    PathSearchNode* node = *link;
    if (node->state != state) continue;
    // A node from an earlier search keeps its total and its neighbour cache.
    node->flags = 0;
    node->costFromStart = costFromStart;
    node->estimateToGoal = estimate;
    node->parent = parent;
    node->searchId = searchId_;
    return node;
  }
  PathSearchNode* node = AllocateNode();
  node->state = state;
  node->searchId = searchId_;
  node->costFromStart = costFromStart;
  node->estimateToGoal = estimate;
  node->totalCost = costFromStart + estimate;
  node->parent = parent;
  node->neighbourCount = -1;
  node->flags = 0;
  node->hashNext = nullptr;
  node->openNext = node->openPrev = nullptr;
  *link = node;
  return node;
}

PathSearchNode* PathFinder::FindNode(void* state) const {
  for (PathSearchNode* node = buckets_[BucketOf(state)]; node; node = node->hashNext) {
    if (node->state == state) return node->searchId == searchId_ ? node : nullptr;
  }
  return nullptr;
}

const PathSearchNode::Neighbour* PathFinder::GatherNeighbours(PathSearchNode* node,
                                                              int32_t* count) {
  // Up to 16 neighbours are asked for once and kept for the finder's life, so the graph must keep
  // those steps and costs unchanged between searches. Longer lists go into nodeEdges_, which a
  // later call overwrites.
  if (node->neighbourCount < 0 || node->neighbourCount > PathSearchNode::kCachedNeighbours) {
    edges_.clear();
    graph_->GetNeighbours(node->state, edges_);
    node->neighbourCount = static_cast<int32_t>(edges_.size());
    const bool cached = node->neighbourCount <= PathSearchNode::kCachedNeighbours;
    nodeEdges_.clear();
    for (size_t i = 0; i < edges_.size(); ++i) {
      // Looked up first because MakeNode would reset the costs and flags of a node this search has
      // already reached.
      PathSearchNode* neighbour = FindNode(edges_[i].state);
      if (!neighbour) neighbour = MakeNode(edges_[i].state, kUnvisited, kUnvisited, nullptr);
      if (cached) {
        node->neighbours[i] = {neighbour, edges_[i].cost};
      } else {
        nodeEdges_.push_back({neighbour, edges_[i].cost});
      }
    }
    *count = node->neighbourCount;
    return cached ? node->neighbours : nodeEdges_.data();
  }

  // Cached neighbours left over from an earlier search count as not yet visited in this one.
  for (int32_t i = 0; i < node->neighbourCount; ++i) {
    PathSearchNode* neighbour = node->neighbours[i].node;
    if (neighbour->searchId == searchId_) continue;
    neighbour->parent = nullptr;
    neighbour->costFromStart = kUnvisited;
    neighbour->estimateToGoal = kUnvisited;
    neighbour->flags = 0;
    neighbour->searchId = searchId_;
  }
  *count = node->neighbourCount;
  return node->neighbours;
}

PathFinder::Result PathFinder::Solve(void* start, void* goal, std::vector<void*>& path,
                                     float& cost) {
  cost = 0.0f;
  if (start == goal) return START_IS_GOAL;

  ++searchId_;
  // A search that found its goal can leave nodes linked, so the ring is emptied here; their old
  // flags are cleared when this search meets them again.
  ResetOpenList();
  Push(MakeNode(start, 0.0f, graph_->EstimateCost(start, goal), nullptr));
  edges_.clear();
  nodeEdges_.clear();

  while (PathSearchNode* node = Pop()) {
    // Pop leaves this flag on; if it stayed, a cheaper way found later would call Update on a node
    // no longer in the list.
    node->flags &= ~PathSearchNode::kOpen;
    // Testing here, not when the goal is first seen, lets a cheaper way replace it while it waits.
    // The cost is the lowest possible if no estimate exceeds the true remaining cost.
    if (node->state == goal) {
      BuildPath(start, goal, node, path);
      cost = node->costFromStart;
      return FOUND;
    }

    int32_t count = 0;
    const PathSearchNode::Neighbour* neighbours = GatherNeighbours(node, &count);
    for (int32_t i = 0; i < count; ++i) {
      PathSearchNode* next = neighbours[i].node;
      const float step = neighbours[i].cost;
      // A step back onto the node itself would make it its own parent.
      if (step == FLT_MAX || next == node) continue;
      const float newCost = node->costFromStart + step;
      const bool reached = (next->flags & (PathSearchNode::kOpen | PathSearchNode::kClosed)) != 0;
      // A node held at cost 7 ignores another way of 7 but takes one of 5, even when closed, in
      // which case it is opened again.
      if (reached && next->costFromStart <= newCost) continue;

      next->costFromStart = newCost;
      next->parent = node;
      next->estimateToGoal = graph_->EstimateCost(next->state, goal);
      next->totalCost = newCost + next->estimateToGoal;
      if (next->flags & PathSearchNode::kOpen) {
        Update(next);
      } else {
        next->flags &= ~PathSearchNode::kClosed;
        Push(next);
      }
    }
    node->flags |= PathSearchNode::kClosed;
  }
  return NO_PATH;
}

void PathFinder::BuildPath(void* start, void* goal, const PathSearchNode* goalNode,
                           std::vector<void*>& path) const {
  size_t count = 0;
  for (const PathSearchNode* node = goalNode; node; node = node->parent) ++count;
  path.clear();
  if (count <= 2) {
    path.push_back(start);
    path.push_back(goal);
    return;
  }
  path.resize(count);
  // Parent links run from goal to start, so the path is filled from its end.
  size_t i = count;
  for (const PathSearchNode* node = goalNode; node; node = node->parent) path[--i] = node->state;
  path.front() = start;
  path.back() = goal;
}

// ---------------------------------------------------------------------------------------------
// The open list: a ring through a sentinel whose total is FLT_MAX, in ascending total cost.

void PathFinder::ResetOpenList() {
  openSentinel_.openNext = openSentinel_.openPrev = &openSentinel_;
}

void PathFinder::Unlink(PathSearchNode* node) {
  node->openPrev->openNext = node->openNext;
  node->openNext->openPrev = node->openPrev;
}

void PathFinder::InsertBefore(PathSearchNode* node, PathSearchNode* next) {
  node->openNext = next;
  node->openPrev = next->openPrev;
  next->openPrev->openNext = node;
  next->openPrev = node;
}

// Among equal totals the newest comes last.
void PathFinder::Push(PathSearchNode* node) {
  PathSearchNode* next = openSentinel_.openNext;
  while (next != &openSentinel_ && next->totalCost <= node->totalCost) next = next->openNext;
  InsertBefore(node, next);
  node->flags |= PathSearchNode::kOpen;
}

// After the node's total fell: it moves ahead of nodes of an equal total.
void PathFinder::Update(PathSearchNode* node) {
  // In 3, 5, 8, 9 a 9 that falls to 5 goes to the front, then past the 3, giving 3, 5, 5, 8 with
  // itself before the old 5.
  if (node->openPrev != &openSentinel_ && node->totalCost < node->openPrev->totalCost) {
    Unlink(node);
    InsertBefore(node, openSentinel_.openNext);
  }
  if (node->totalCost > node->openNext->totalCost) {
    PathSearchNode* next = node->openNext;
    Unlink(node);
    while (next != &openSentinel_ && next->totalCost < node->totalCost) next = next->openNext;
    InsertBefore(node, next);
  }
}

PathSearchNode* PathFinder::Pop() {
  PathSearchNode* node = openSentinel_.openNext;
  if (node == &openSentinel_) return nullptr;
  Unlink(node);
  return node;
}

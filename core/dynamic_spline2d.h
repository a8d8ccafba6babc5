#pragma once

#include <vector>

#include "core/math_counter.h"
#include "core/notify_event.h"
#include "core/spline2d.h"
#include "core/vec.h"

namespace math {

// Moves a point at constant speed along a spline that is extended ahead of it and trimmed behind
// it, node by node. Nodes are pushed by the owner or pulled from a feed; in feed mode the walker
// keeps two to four nodes, so a creature can wander an endless smooth path through waypoints.
class DynamicSpline2D {
 public:
  // Made by the feed with new; the walker owns it once added.
  struct NodeInfo {
    Vec2 position;
    void* object = nullptr;  // of the feed's choice, e.g. the waypoint the node came from
  };
  using Feed = NodeInfo* (*)(void* feedData, DynamicSpline2D* walker);
  using NodeEvent = num::NotifyEventEx<DynamicSpline2D, NodeInfo>;

  DynamicSpline2D();
  virtual ~DynamicSpline2D();
  DynamicSpline2D(const DynamicSpline2D&) = delete;
  DynamicSpline2D& operator=(const DynamicSpline2D&) = delete;

  // Advances by dt × speed; false when the walker cannot move.
  bool Update(float dt);
  // Appends a node at the record's position and takes the record.
  bool AddNode(NodeInfo* record);
  // Removes the first node and deletes its record.
  bool DropPassedNodes();

  Vec2 GetPosition();
  // Unit vector toward the point speed × 0.01 further along.
  Vec2 GetDirection();
  bool HasNodeFor(const void* object) const;
  void* LastNodeObject() const;

  virtual void DebugDraw();

  Spline2D& GetSpline() { return spline_; }
  const std::vector<NodeInfo*>& GetNodes() const { return nodes_; }
  int32_t GetCurrentSegment() const { return currentSegment_; }
  float Travelled() const { return travel.duration - travel.remaining; }

  float speed = 1.0f;  // screen units per second
  // duration = the path's length, remaining = the distance still ahead.
  Counter travel{0.0f, 0.0f};
  // Nodes come from the feed; when false the path is fixed and the walk ends at its last node.
  bool feedMode = true;
  Feed feed = nullptr;
  void* feedData = nullptr;
  NodeEvent onNodeAdded;
  NodeEvent onNodeDropped;
  NodeEvent onNodeReached;

 private:
  bool CountsMatch() const;
  // Pulls one record from the feed and adds it.
  bool FeedOne();

  Spline2D spline_{50};
  std::vector<NodeInfo*> nodes_;  // one per spline node, same order
  int32_t currentSegment_ = -1;
};

}  // namespace math

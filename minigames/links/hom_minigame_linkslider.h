#pragma once

#include <cstdint>
#include <vector>

#include "core/vec.h"
#include "minigames/links/hom_minigame_links.h"

namespace hom {

// The rail-sliding base of the links family: the layout's links are rails, a dragged piece
// follows the nearest usable one and, let go, settles on one of its two nodes. Waypoints of the
// "EmptyID" and "EmptySlots" types are empty slots (pieces without an item), so the puzzle plays
// like a sliding puzzle on a graph; a piece that settles on an empty slot takes its record there.
// No factory key: the kinds derived from it say when the puzzle is solved. Rails keep the points
// they were given at set-up. Main thread only.
class HOMMinigameLinkSlider : public HOMMinigameLinksBase {
 public:
  // One pixel of the 1366-pixel reference screen, in screen units.
  static constexpr float kReferencePixel = 1.0f / 1366.0f;
  // Without the item's own radius a piece must move this many reference pixels to take a rail.
  static constexpr float kPlainRadiusPixels = 6.0f;

  explicit HOMMinigameLinkSlider(HOMRoom* room);
  ~HOMMinigameLinkSlider() override;

  std::string GetTypeName() const override { return "linkslider"; }

  void ReadParameters() override;
  void RenderDebug(const Vec2& origin, float scale) override;
  // A drag step (kPushApart) slides along the rail; a drop (kExact) settles on a node.
  void MovePiece(HOMLinkPiece* piece, const Vec2& target, PieceMove move) override;
  void DropPiece(HOMLinkPiece* piece) override;
  void UpdateLink(HOMLink* /*link*/) override {}
  // An empty-slot waypoint gets an empty piece and no entry.
  bool SkipsWaypoint(HOMLayoutWaypoint* waypoint) override;
  void ClearLinks() override;

  // ---- the slider's operations, in order ----
  virtual bool CanUseLink(HOMLinkPiece* /*piece*/, HOMLink* /*link*/) { return true; }
  virtual bool PrefersFreeLinks() { return true; }
  virtual bool SnapsNearNodes() { return false; }
  virtual bool UsesItemRadius() { return false; }

  // ---- helpers of the kinds ----
  // The nearest of the piece's usable links to the point, and the nearest whose far end is empty.
  void FindNearestLinks(HOMLinkPiece* piece, const Vec2& point, HOMLink** nearest, HOMLink** nearestFree);
  // Where an item of that size stands with its anchor (the waypoint's alignment) at the point.
  static Vec2 AlignedAt(const HOMLayoutWaypoint* waypoint, const Vec2& point, const Vec2& size);
  // The aligned place of an item of that size on the piece's slot.
  static Vec2 SlotPosition(const HOMLinkPiece* piece, const Vec2& size);
  static HOMLinkPiece* OtherEnd(const HOMLink* link, const HOMLinkPiece* piece);

  HOMLink* GetRail() const { return rail_; }
  void SetRail(HOMLink* rail) { rail_ = rail; }
  const std::vector<int32_t>& GetEmptyTypes() const { return emptyTypes_; }

 private:
  void AddEmptyType(int32_t type);

  HOMLink* rail_ = nullptr;
  std::vector<int32_t> emptyTypes_;
};

}  // namespace hom

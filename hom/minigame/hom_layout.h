#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_base.h"
#include "core/safe_list.h"
#include "core/vec.h"
#include "hom/scene_refs.h"
#include "hom/transitions/hom_waypoint_target.h"

class WriteLua;

namespace math {
class SplineCache2D;
}

namespace hom {

class HOMDevEditor;
class HOMItem;
class HOMLayout;
class HOMRoom;
struct LayoutItemLinkInfo;

// Whether a layout hands its room back to the room manager when it dies and draws it itself.
enum class OwnsRoom { kNo, kYes };
// Whether a waypoint's hit test may use its own radius.
enum class UseRadius { kNo, kYes };
// Whether a removed waypoint takes its placed item, links and path places with it and is deleted.
enum class WaypointPurge { kKeep, kPurge };
// Whether a removed element (item, link, path, volume) is deleted or only taken out.
enum class Removal { kKeep, kDelete };
// Whether a placed item moves onto its waypoint.
enum class SnapToWaypoint { kNo, kYes };
// Whether ShiftLayers sets the layers to the value or adds the value to them.
enum class LayerShift { kAdd, kSet };
// Whether a clamp only reports the move it would make.
enum class ClampMode { kMove, kQueryOnly };
// Whether a rectangle must lie wholly inside a volume or only overlap it.
enum class RectTest { kOverlap, kInside };
// Whether CollectVolumesAt first looks for a volume whose edge lies at the point.
enum class VolumeEdges { kIgnore, kPrefer };
// Whether a path left with fewer than two points is deleted.
enum class ShortPaths { kKeep, kDelete };

// A point of a layout: where pieces stand, sprites walk and items are placed. Positions are
// screen units (0..1 of the reference size). The layout owns its waypoints.
class HOMLayoutWaypoint : public HOMWaypointTarget {
 public:
  explicit HOMLayoutWaypoint(HOMLayout* owner) : layout(owner) {}

  // pos, moved with the item linked to the waypoint while no editor is open on the layout.
  Vec2 GetPos() const;
  // The top-left corner of an object of that size standing on the waypoint.
  Vec2 GetAlignedPos(const Vec2& size) const override;
  int GetLayer() const override { return layer; }
  float GetRotation() const override { return rot; }
  // Within 15 reference pixels, or within the radius when asked and that is wider.
  bool HitTest(const Vec2& point, UseRadius useRadius) const;

  HOMLayout* layout;
  int32_t uid = 0;
  int32_t type = 0;
  Vec2 pos;
  // Degrees.
  float rot = 0.0f;
  // In units of the reference width.
  float radius = 0.0f;
  int32_t layer = -1;
  int32_t customType = -1;
  // 1 stands an object on its bottom centre, anything else centres it.
  int32_t alignment = 0;
};

// A link between two waypoints; a link that is not one-way is walked both ways.
struct HOMLayoutLink {
  HOMLayoutWaypoint* from = nullptr;
  HOMLayoutWaypoint* to = nullptr;
  bool oneWay = false;
  bool tagged = false;
};

// A curve through waypoints (each at most once), drawn and queried through its spline, which
// exists while the path has at least two points. A place on the curve is a parameter from 0 at
// its start to 1 at its end.
class HOMLayoutPath {
 public:
  HOMLayoutPath();
  ~HOMLayoutPath();
  HOMLayoutPath(const HOMLayoutPath&) = delete;
  HOMLayoutPath& operator=(const HOMLayoutPath&) = delete;

  bool HasWaypoint(const HOMLayoutWaypoint& waypoint) const;
  // The path's point nearest to the point (by GetPos), the first of equals; null for none.
  HOMLayoutWaypoint* FindNearestWaypoint(const Vec2& point) const;
  // The parameter of the point's projection on the curve; false without a spline or when the
  // point lies beyond the spline's tolerance beside it.
  bool Project(const Vec2& point, float* parameter) const;
  // The parameter of the curve's point nearest to the point; false when none lies within radius.
  bool FindClosest(const Vec2& point, float radius, float* parameter) const;
  // The parameter of the curve's sample nearest to the point among the parameters from..to
  // (kept within 0..1); 0 without a spline.
  float FindClosestBetween(const Vec2& point, float from, float to) const;
  // The curve's point at the parameter; the first point's position without a spline.
  Vec2 GetPoint(float parameter) const;

  std::unique_ptr<math::SplineCache2D> spline;
  std::vector<HOMLayoutWaypoint*> points;
  bool linear = false;
  bool closed = false;
};

// A rectangle of a layout with its type; min holds the smaller, max the larger coordinates.
struct HOMLayoutVolume {
  // Edges included.
  bool Contains(const Vec2& point) const;
  // Overlap of the rectangle from..to, or all four of its corners inside.
  bool TestRect(const Vec2& from, const Vec2& to, RectTest test) const;
  // Strictly within 6 reference pixels of an edge.
  bool IsNearEdge(const Vec2& point) const;

  Vec2 min;
  Vec2 max;
  int32_t type = 0;
};

// An item that carries the waypoints of some types or UIDs: they move with it, and items placed
// on them become its children.
struct HOMLayoutItemLink {
  ItemRef item;
  std::vector<int32_t> types;
  std::vector<int32_t> uids;
};

// A layout: waypoints, links, spline paths and volumes placed by hand over a room or a mini-game,
// read from and written to a Lua file ("layouts/*.lua"); it also places scene items on waypoints
// and lets items carry waypoints. The items it places or follows are held weakly, and their
// entries dropped when the registry reports the item destroyed or moved out of its room; the room
// is dropped when the room manager releases it. Main thread only.
class HOMLayout : public editor::GameBase {
 public:
  using ItemPlacement = std::pair<HOMLayoutWaypoint*, ItemRef>;

  HOMLayout(HOMRoom* room, OwnsRoom ownsRoom);
  ~HOMLayout() override;

  // ---- the file ----
  bool Load(const std::string& path) override;
  bool Save(const std::string& path) override;
  // Deletes the placed items and every waypoint, link, path, volume and item link; the name and
  // nextUID stay. True.
  bool Clear() override;
  std::string GetTypeName() const override { return "layout"; }
  // A position of a file authored for another reference size, scaled about the screen centre.
  Vec2 ScaleLoadedPos(const Vec2& p) const;

  // ---- the editor and the owned room ----
  // Opens the developer tools' layout editor on the layout unless one is open.
  void OpenEditor();
  void CloseEditor();
  HOMDevEditor* GetEditor() const { return editor_.get(); }
  void RenderOwnedRoom(const Vec2& origin, float scale);

  HOMRoom* GetRoom() const { return room_; }
  const std::string& GetName() const { return name_; }
  int32_t GetNextUID() const { return nextUID_; }
  int32_t GetOrigWidth() const { return origWidth_; }
  int32_t GetOrigHeight() const { return origHeight_; }
  const std::vector<HOMLayoutWaypoint*>& GetWaypoints() const { return waypoints_.Items(); }
  const std::vector<std::unique_ptr<HOMLayoutLink>>& GetLinks() const { return links_; }
  const std::vector<std::unique_ptr<HOMLayoutPath>>& GetPaths() const { return paths_; }
  const std::vector<std::unique_ptr<HOMLayoutVolume>>& GetVolumes() const { return volumes_; }
  const std::vector<ItemPlacement>& GetPlacements() const { return placements_; }
  const std::vector<std::unique_ptr<HOMLayoutItemLink>>& GetItemLinks() const { return itemLinks_; }

  // ---- waypoints (a negative type means every type) ----
  HOMLayoutWaypoint* FindWaypoint(int32_t uid) const;
  // The last waypoint (of the type) whose hit test without radius holds.
  HOMLayoutWaypoint* FindWaypointAt(const Vec2& point, int32_t type) const;
  HOMLayoutWaypoint* FindNearestWaypoint(const Vec2& point, int32_t type) const;
  // Appends the waypoints of the type, only those lying on the item when one is given.
  int CollectWaypoints(std::vector<HOMLayoutWaypoint*>& list, int32_t type, HOMItem* item) const;
  HOMLayoutWaypoint* CreateWaypoint(const Vec2& pos, int32_t type, float rot, int32_t layer, int32_t customType);
  void AddWaypoint(std::unique_ptr<HOMLayoutWaypoint> waypoint);
  void RenumberWaypoints();
  // kPurge: the waypoint goes with its placed item, links and path places and is deleted; when it
  // held nextUID, nextUID steps back. kKeep: it is only taken out of the list and handed back
  // (AddWaypoint takes it again). Null for kPurge and for a waypoint not in the list.
  std::unique_ptr<HOMLayoutWaypoint> RemoveWaypoint(HOMLayoutWaypoint* waypoint, WaypointPurge purge);
  // Deletes the waypoint FindWaypointAt finds, with its placed item, links and path places;
  // nextUID stays. False when none lies there.
  bool RemoveWaypointAt(const Vec2& point, int32_t type);
  void ShiftLayers(int32_t value, LayerShift shift, int32_t type);

  // ---- placed items ----
  HOMItem* AddLayeredItem(const std::string& itemName, const std::string& imageName, HOMLayoutWaypoint* waypoint);
  bool PlaceItem(HOMItem* item, HOMLayoutWaypoint* waypoint, SnapToWaypoint snap);
  HOMItem* GetWaypointItem(const HOMLayoutWaypoint* waypoint) const;
  HOMLayoutWaypoint* GetItemWaypoint(const HOMItem* item) const;
  int CollectPlacedItems(std::vector<HOMItem*>& list, int32_t type) const;
  void RemoveLayeredItem(HOMLayoutWaypoint* waypoint, Removal removal);
  void RemoveAllLayeredItems();
  void ForgetLayeredItem(const HOMItem* item);
  void SnapItemsToWaypoints();
  // 2 when both items stood on waypoints, 1 when one did, else 0; the items are not moved.
  int SwapLayeredItems(HOMItem* itemA, HOMItem* itemB, HOMLayoutWaypoint** waypointA, HOMLayoutWaypoint** waypointB);

  // ---- item links ----
  void LoadItemLinks(const LayoutItemLinkInfo* record);
  void LinkItemToType(HOMItem* item, int32_t type);
  // The UIDs of the list, or the single uid when no list is given.
  void LinkItemToWaypoints(HOMItem* item, int32_t uid, const std::vector<int32_t>* uids);
  HOMItem* FindLinkedItem(const HOMLayoutWaypoint* waypoint) const;
  Vec2 GetWaypointDisplacement(const HOMLayoutWaypoint* waypoint) const;
  void RemoveItemLink(const HOMItem* item);
  void ClearItemLinks();

  // ---- links ----
  HOMLayoutLink* AddLink(HOMLayoutWaypoint* from, HOMLayoutWaypoint* to, bool oneWay);
  bool AddLinkByUID(int32_t fromUID, int32_t toUID, bool oneWay);
  HOMLayoutLink* FindLink(const HOMLayoutWaypoint* a, const HOMLayoutWaypoint* b) const;
  // The links walkable from the waypoint; every link for null.
  int CollectLinks(const HOMLayoutWaypoint* waypoint, std::vector<HOMLayoutLink*>& list) const;
  // 0 or less means 6 reference pixels.
  HOMLayoutLink* FindLinkNear(const Vec2& point, float maxDistance) const;
  void RemoveLink(HOMLayoutLink* link, Removal removal);
  void RemoveWaypointLinks(const HOMLayoutWaypoint* waypoint);
  void ClearLinks();

  // ---- paths ----
  HOMLayoutPath* CreatePath(HOMLayoutWaypoint* waypoint);
  void AddPath(std::unique_ptr<HOMLayoutPath> path);
  bool AddWaypointToPath(HOMLayoutPath* path, HOMLayoutWaypoint* waypoint);
  // The paths through the waypoint; every path for null.
  int CollectPaths(const HOMLayoutWaypoint* waypoint, std::vector<HOMLayoutPath*>& list) const;
  // 0 or less means 6 reference pixels and no fall-back to the nearest waypoint.
  HOMLayoutPath* FindPathNear(const Vec2& point, float maxDistance) const;
  // From the path, or every path holding the waypoint when it is null; splines not rebuilt.
  void RemoveWaypointFromPaths(const HOMLayoutWaypoint* waypoint, HOMLayoutPath* path, ShortPaths shortPaths);
  void RebuildPathSpline(HOMLayoutPath* path);
  // Every path through the waypoint; every path for null.
  void RebuildPathSplines(const HOMLayoutWaypoint* waypoint);
  void RemovePath(HOMLayoutPath* path, Removal removal);
  void ClearPaths();

  // ---- volumes ----
  HOMLayoutVolume* AddVolume(const Vec2& cornerA, const Vec2& cornerB, int32_t type);
  bool IsPointInVolume(const Vec2& point, int32_t type) const;
  bool IsRectInVolume(const Vec2& from, const Vec2& to, int32_t type) const;
  int CollectVolumes(std::vector<HOMLayoutVolume*>& list, int32_t type) const;
  int CollectVolumesAt(const Vec2& point, int32_t type, std::vector<HOMLayoutVolume*>& list, VolumeEdges edges) const;
  int CollectVolumesForRect(const Vec2& from, const Vec2& to, int32_t type, RectTest test,
                            std::vector<HOMLayoutVolume*>& list) const;
  // Whether the item has (or had) to move into a volume of the type; the offset of the smallest
  // move goes to offset when given.
  bool ClampItemToVolumes(HOMItem* item, int32_t type, ClampMode mode, Vec2* offset);
  // The same for the rectangle at position of that size; with kMove the position moves.
  bool ClampRectToVolumes(Vec2* position, const Vec2& size, int32_t type, ClampMode mode, Vec2* offset) const;
  bool ClampPointToVolumes(Vec2* point, int32_t type, ClampMode mode, Vec2* offset) const;
  void RemoveVolume(HOMLayoutVolume* volume, Removal removal);
  void ClearVolumes();

  // ---- drawing ----
  // Volumes, links, paths, waypoints, then the open editor.
  void RenderDebug(const Vec2& origin, float scale);
  // A waypoint's debug caption.
  static std::string DescribeWaypoint(const HOMLayoutWaypoint& waypoint);
  // "bottomcenter" for alignment 1, "middle" for any other.
  static const char* GetAlignmentName(int32_t alignment);
  // The debug colour of a waypoint or volume type (ARGB).
  static uint32_t TypeColour(int32_t type);

 private:
  static void OnRoomReleased(HOMRoom* room, void* listener, void* userData);
  static void OnItemGone(HOMItem* item, void* listener, void* userData);

  // A purged waypoint's placed item, links and path places go; the splines are rebuilt.
  void DeleteWaypointLinksAndPlaces(HOMLayoutWaypoint* waypoint);
  // The attachments, then the waypoint itself.
  void PurgeWaypoint(HOMLayoutWaypoint* waypoint);
  // Takes the item out of its own room's list (else the layout room's), deleting it when asked.
  void TakeOutOfRoom(HOMItem* item, Removal removal);
  HOMLayoutItemLink* FindItemLink(const HOMItem* item) const;
  // The item's link entry, made when missing; null when the item stands on a waypoint.
  HOMLayoutItemLink* TakeItemLink(HOMItem* item);
  void WriteFile(WriteLua& file) const;
  void RenderLinks();
  void RenderWaypoint(const HOMLayoutWaypoint& waypoint, const Vec2& origin, float scale) const;

  HOMRoom* room_;
  std::unique_ptr<HOMDevEditor> editor_;
  std::string name_;
  OwnsRoom ownsRoom_;
  num::SafeList<HOMLayoutWaypoint> waypoints_{true, 100};
  std::vector<std::unique_ptr<HOMLayoutLink>> links_;
  std::vector<std::unique_ptr<HOMLayoutPath>> paths_;
  std::vector<std::unique_ptr<HOMLayoutVolume>> volumes_;
  std::vector<ItemPlacement> placements_;
  std::vector<std::unique_ptr<HOMLayoutItemLink>> itemLinks_;
  int32_t nextUID_ = 0;
  int32_t origWidth_ = 0;
  int32_t origHeight_ = 0;
};

}  // namespace hom

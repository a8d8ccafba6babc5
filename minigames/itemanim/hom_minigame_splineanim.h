#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_angle.h"
#include "core/math_counter.h"
#include "core/spline2d.h"
#include "hom/data/hom_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/scene_refs.h"

namespace hom {

class HOMLayoutWaypoint;
class HOMMinigameItemAnimFactory;

// One record of "infos/splineanim.lua". Speeds are screen units per second.
struct SplineAnimInfo {
  std::string Name;
  float Speed = 0.05f;
  // The flight's speed once the piece is found.
  float FoundSpeed = 0.1f;
  // The next waypoint must be linked to the last one.
  bool UseLinks = false;
  // Wandering pieces face their way.
  bool Rotate = false;
  // The waypoints wandered between; -1 for every type.
  int WaypointType = -1;
  // Whole turns a found piece spins on its flight; 0 for none.
  int FoundRotationCount = 1;
  // Wandering pieces are drawn in the over pass.
  bool RenderOverFX = false;
};

// The table "SplineAnim" of "infos/splineanim.lua", records by Name (the first of a name stays).
class SplineAnimData : public HOMDataTable<SplineAnimData, SplineAnimInfo> {
 public:
  static constexpr DataTableSource kSource{"infos/splineanim.lua", "SplineAnim"};

  SplineAnimData() : HOMDataTable(kSource) {}
  void ParseEntry(const script::LuaObject& entry) override;
};

// Pieces wandering on smooth curves through the mini-game's layout waypoints until found, then
// flying along a short curve to a target, perhaps meeting a partner half way ("spline_move").
// The parameter text names a SplineAnim record; without one every value takes its default. The
// animation draws the pieces of its active movers in its own passes and never touches their
// hidden flags. Main thread only.
class HOMMinigameSplineAnim : public HOMMinigameItemAnim {
 public:
  static constexpr uint32_t kPathNodeLimit = 50;
  static constexpr float kHeadingSpeed = 180.0f;

  // One moving piece.
  struct SplineMover {
    SplineMover() : path(kPathNodeLimit) {}

    ItemRef item;
    float speed = 0.05f;
    // Through the nodes still ahead of the piece and the one just behind it.
    math::Spline2D path;
    // duration: the path's length; remaining: what is left to travel.
    math::Counter distance;
    bool found = false;
    bool removeWhenDone = true;
    bool playMatchEffect = false;
    float startRotation = 0.0f;
    // The leg that starts when this one ends; it is a mover of the list too.
    SplineMover* next = nullptr;
    bool active = true;
    math::AngleTracker heading;
    // The waypoints headed for, oldest first; the layout owns them.
    std::vector<HOMLayoutWaypoint*> visited;
  };

  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  ~HOMMinigameSplineAnim() override;

  // Finds the record the parameter text names.
  void Setup() override;
  // The movers live until the animation does.
  void Clear() override {}
  void FinishAll() override {}
  // While a found mover, ended or not, is in the list.
  bool IsBusy() override;
  void Update(float dt) override;
  void Render(const Vec2& origin, float scale) override;
  void RenderOver(const Vec2& origin, float scale) override;
  // The movers' paths in white.
  void RenderDebug(const Vec2& origin, float scale) override;
  // Starts the piece wandering from the waypoint nearest to it; false for no piece, no layout or
  // a piece that already moves.
  bool ShowItem(HOMItem* item, int value, int extra) override;
  // Drops the piece's first mover; the piece stays where it is.
  bool HideItem(HOMItem* item, int value, int extra) override;
  bool HideItemAt(HOMItem* item, const Vec2* position) override;
  void CancelItem(HOMItem* item, bool flag) override;
  // The found flight: to the target, or with a partner to their midpoint (and on to the waypoint
  // on a second leg), or to the waypoint.
  bool MoveItem(HOMItem* item, Vec2 target, HOMItem* partner, HOMLayoutWaypoint* waypoint) override;
  bool MoveItemPair(HOMItem*, HOMItem*, int, int, const Vec2&, const Vec2&, int, int) override { return false; }
  bool CanCancelItems() override { return false; }

  // Adds a waypoint the mover has not just visited to its path; false when none can be found.
  bool AddNextWaypoint(SplineMover* mover);
  // Drops the path's first node and the oldest visited waypoint.
  bool DropPassedNode(SplineMover* mover);
  // Advances the mover by the distance, growing and trimming a wandering path; false once the
  // movement has ended.
  bool AdvanceMover(float distance, SplineMover* mover);

  const SplineAnimInfo* GetInfo() const { return info_; }
  const std::vector<std::unique_ptr<SplineMover>>& GetMovers() const { return movers_; }

  static HOMMinigameItemAnim* Make(HOMMinigameBase* minigame);

 private:
  float WanderSpeed() const;
  float FoundSpeed() const;
  // Places a flying mover's piece and, with a record, spins it.
  void PlaceFound(SplineMover& mover, HOMItem* item);
  void PlaceWandering(SplineMover& mover, HOMItem* item, float dt);
  // The end of a mover's movement; whether it leaves the list.
  bool EndMovement(SplineMover& mover, HOMItem* item);
  bool Holds(const SplineMover* mover) const;
  enum class Pass { kUnder, kOver };
  void DrawPieces(Pass pass, const Vec2& origin, float scale);

  const SplineAnimInfo* info_ = nullptr;
  std::vector<std::unique_ptr<SplineMover>> movers_;
};

// Registers "spline_move".
void RegisterSplineItemAnim(HOMMinigameItemAnimFactory& factory);

}  // namespace hom

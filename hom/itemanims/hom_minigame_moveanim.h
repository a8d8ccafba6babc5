#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "core/math_angle.h"
#include "core/math_counter.h"
#include "core/vec.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/scene_refs.h"

namespace hom {

class ItemAnimData;
struct ItemAnimInfo;

// "move": the mini-game's items live on its layout. Every shown item wanders between the free
// type-0 waypoints, turning towards where it goes and pausing at each stop; an item the game moves
// leaves its wandering and is carried (drawn only by this animation, on top of the scene) to the
// waypoint it is given, or vanishes. Speeds and habits come from the record of "infos/itemanim.lua"
// that the parameter text names. Main thread only.
class HOMMinigameMoveAnim : public HOMMinigameItemAnim {
 public:
  static constexpr float kDefaultWanderSpeed = 0.1f;
  static constexpr float kDefaultCarrySpeed = 0.6f;
  static constexpr float kDefaultTurnSpeed = 90.0f;
  // Degrees a second a carried item turns at.
  static constexpr float kCarriedTurnSpeed = 3600.0f;
  // The least time both items of a match wait at their meeting point.
  static constexpr float kMeetingSeconds = 0.5f;
  // The squared distance a new stop lies beyond the walker at least.
  static constexpr float kMinStopDistanceSquared = 0.025f;

  // One animated item.
  struct Walker {
    ItemRef item;
    Vec2 position;
    math::AngleTracker heading;
    bool idle = true;
    bool wandering = true;
    bool carried = false;
    bool vanishAtEnd = false;
    bool matchEffect = false;
    // The waypoint it heads to or stands on; left out of the free list while reserved.
    HOMLayoutWaypoint* reserved = nullptr;
    // Points still to reach, the next in front.
    std::deque<Vec2> path;
    float speed = 0.0f;
    math::Counter stopTimer{0.0f, -1.0f};
    math::Counter hoverTimer{0.0f, -1.0f};
  };

  explicit HOMMinigameMoveAnim(HOMMinigameBase* minigame);
  ~HOMMinigameMoveAnim() override;

  // Reads the record the parameter text names and frees the layout's type-0 waypoints.
  void Setup() override;
  void Clear() override;
  bool IsBusy() override { return busy_; }
  void Update(float dt) override;
  // Draws each carried item at its walker, while the room leaves it out.
  void RenderOver(const Vec2& origin, float scale) override;
  // A walker for an item that has none; false when the record keeps the items still at start.
  bool ShowItem(HOMItem* item, int value, int extra) override;
  bool HideItem(HOMItem* item, int value, int extra) override;
  // Runs "HIDE_ITEM" on the item first, except in a find-list game; true.
  bool HideItemAt(HOMItem* item, const Vec2* position) override;
  // Carries the item (and the other one) away; false when the game is to move it itself.
  bool MoveItem(HOMItem* item, Vec2 target, HOMItem* other, HOMLayoutWaypoint* waypoint) override;
  void CancelItem(HOMItem* item, bool /*flag*/) override { RemoveWalker(item); }
  bool WantsItemList() override { return true; }
  void SetItemList(std::vector<HOMItem*>& items) override;

  // The table records are looked up in: the given one (borrowed; tests), or with null the
  // process's "infos/itemanim.lua".
  static void UseRecordTable(const ItemAnimData* table);

  // Drops the item's first walker and frees its reserved waypoint.
  void RemoveWalker(HOMItem* item);

  const std::vector<std::unique_ptr<Walker>>& GetWalkers() const { return walkers_; }
  const std::vector<HOMLayoutWaypoint*>& GetFreeWaypoints() const { return freeWaypoints_; }
  const ItemAnimInfo* GetRecord() const { return record_; }
  float GetWanderSpeed() const { return wanderSpeed_; }
  float GetCarrySpeed() const { return carrySpeed_; }
  float GetTurnSpeed() const { return turnSpeed_; }
  bool IsFacingDisabled() const { return noFacing_; }

 private:
  Walker* FindWalker(const HOMItem* item);
  void ReleaseReservation(Walker& walker);
  // Whether the record keeps the whole update back while an item is busy in the game.
  bool HeldByBusyItem() const;
  // The stop a wandering walker leaves (or stays at) once its times are over.
  void LeaveStop(Walker& walker, HOMItem& item, float dt);
  void ChooseStop(Walker& walker, HOMItem& item);
  void Travel(Walker& walker, HOMItem& item, float dt);

  std::vector<std::unique_ptr<Walker>> walkers_;
  std::vector<HOMLayoutWaypoint*> freeWaypoints_;
  bool busy_ = false;
  const ItemAnimInfo* record_ = nullptr;
  float wanderSpeed_ = kDefaultWanderSpeed;
  float carrySpeed_ = kDefaultCarrySpeed;
  float turnSpeed_ = kDefaultTurnSpeed;
  bool noFacing_ = false;
};

// Registers "move", keeping a kind already registered under it.
void RegisterMoveItemAnim(HOMMinigameItemAnimFactory& factory);

}  // namespace hom

/*
 * Moves a mini-game's items over its layout, each through a walker that holds the points it still
 * has to reach. Setup fills the free waypoints and the speeds that ShowItem copies into a walker,
 * so it has to run first. Update then drives each walker: Travel steps it towards the front of its
 * path and marks it idle there, and LeaveStop drops that point and goes on, ends the carry or
 * looks for a new stop. MoveItem turns a wandering walker into a carried one, which RenderOver
 * draws.
 */
#include "hom/itemanims/hom_minigame_moveanim.h"

#include <algorithm>

#include "core/log.h"
#include "core/random.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_room.h"
#include "ui/input/mouse_manager.h"

namespace hom {

namespace {

// The find-list game, which hides its found items itself.
constexpr int kFindListFamily = 1;
// The collection games, whose carried items play their match effect where they arrive.
constexpr int kCollectionFamily = 4;
// The waypoint type items wander between.
constexpr int32_t kWanderWaypointType = 0;

// Shared by all animations of this kind, but read only in Setup: a record found earlier stays in
// record_, a plain pointer used on later updates, so what it points to has to stay alive.
const ItemAnimData* gMoveAnimRecordTable = nullptr;

HOMMinigameItemAnim* MakeMoveItemAnim(HOMMinigameBase* minigame) { return new HOMMinigameMoveAnim(minigame); }

const ItemAnimInfo* FindMoveAnimRecord(const std::string& name) {
  const ItemAnimData& table = gMoveAnimRecordTable ? *gMoveAnimRecordTable : ItemAnimData::Instance();
  return table.Find(name);
}

float SquaredDistance(const Vec2& a, const Vec2& b) {
  const Vec2 d = b - a;
  return d.x * d.x + d.y * d.y;
}

}  // namespace

void HOMMinigameMoveAnim::UseRecordTable(const ItemAnimData* table) { gMoveAnimRecordTable = table; }

HOMMinigameMoveAnim::HOMMinigameMoveAnim(HOMMinigameBase* minigame) : HOMMinigameItemAnim(minigame) {}

HOMMinigameMoveAnim::~HOMMinigameMoveAnim() = default;

void HOMMinigameMoveAnim::Setup() {
  if (!GetParameterText().empty()) {
    // A name the table lacks leaves record_ null and the speeds as they were. The other methods
    // read a null record as permission: the items wander from the start, moves are carried, and
    // neither the mouse nor a hover time stops a walker.
    record_ = FindMoveAnimRecord(GetParameterText());
    // A record replaces all four values, a key it lacks included.
    if (record_) {
      wanderSpeed_ = record_->RandomMoveSpeed;
      carrySpeed_ = record_->MoveToFoundSlotSpeed;
      turnSpeed_ = record_->RotationSpeed;
      noFacing_ = record_->DisableFacing;
    }
  }
  HOMMinigameBase* minigame = GetMinigame();
  HOMLayout* layout = minigame ? minigame->GetLayout() : nullptr;
  // The room's layout is the fallback for a mini-game without its own. With neither, no waypoints
  // are collected.
  if (!layout && minigame && minigame->GetRoom()) layout = minigame->GetRoom()->GetLayout();
  if (!layout) {
    const MinigameInfo* info = minigame ? minigame->GetInfo() : nullptr;
    LOG_BADDATA("Cannot animate movement, no valid layout for minigame " << (info ? info->Name : std::string()));
    return;
  }
  layout->CollectWaypoints(freeWaypoints_, kWanderWaypointType, nullptr);
}

// Reservations go with their walkers and no waypoint returns to the list, so wandering needs
// another Setup. The record and the speeds stay.
void HOMMinigameMoveAnim::Clear() {
  walkers_.clear();
  freeWaypoints_.clear();
}

// Gives the first match in the order the walkers were added. A null item would match a walker
// whose item is gone, so callers check for null first.
HOMMinigameMoveAnim::Walker* HOMMinigameMoveAnim::FindWalker(const HOMItem* item) {
  for (const std::unique_ptr<Walker>& walker : walkers_) {
    if (walker->item.Get() == item) return walker.get();
  }
  return nullptr;
}

void HOMMinigameMoveAnim::ReleaseReservation(Walker& walker) {
  if (walker.reserved) freeWaypoints_.push_back(walker.reserved);
  walker.reserved = nullptr;
}

void HOMMinigameMoveAnim::RemoveWalker(HOMItem* item) {
  if (!item) return;
  const auto it = std::find_if(walkers_.begin(), walkers_.end(),
                               [item](const std::unique_ptr<Walker>& walker) { return walker->item.Get() == item; });
  if (it == walkers_.end()) return;
  // Has to come before the erase: a reserved waypoint is noted only in its walker and would
  // otherwise be missing from the free list.
  ReleaseReservation(**it);
  walkers_.erase(it);
}

bool HOMMinigameMoveAnim::ShowItem(HOMItem* item, int /*value*/, int /*extra*/) {
  // An item that already has a walker keeps it with its position and path, so a repeated call or
  // list adds no second one. The result depends on the record alone, even for a null item.
  if (item && !FindWalker(item)) {
    auto walker = std::make_unique<Walker>();
    walker->item = item;
    walker->position = item->GetPosition(Placement::kAbsolute);
    walker->heading.Init(turnSpeed_, 0.0f);
    walker->speed = wanderSpeed_;
    walkers_.push_back(std::move(walker));
  }
  return !record_ || record_->ProcessOnStart;
}

void HOMMinigameMoveAnim::SetItemList(std::vector<HOMItem*>& items) {
  for (HOMItem* item : items) ShowItem(item, 0, 0);
}

bool HOMMinigameMoveAnim::HideItem(HOMItem* item, int /*value*/, int /*extra*/) {
  RemoveWalker(item);
  return true;
}

bool HOMMinigameMoveAnim::HideItemAt(HOMItem* item, const Vec2* /*position*/) {
  if (!item) return true;
  const HOMMinigameBase* minigame = GetMinigame();
  if (!minigame || minigame->GetTag() != kFindListFamily) item->RunActions("HIDE_ITEM");
  RemoveWalker(item);
  return true;
}

// Gives the item's walker a new path and leaves the travelling to Update. False means that no
// carry starts: the item is null, the record rules it out, or the item has no walker. With a
// second item both head for the point halfway between them; the second vanishes there, and the
// first goes on to the waypoint if one is given.
bool HOMMinigameMoveAnim::MoveItem(HOMItem* item, Vec2 target, HOMItem* other, HOMLayoutWaypoint* waypoint) {
  if (!item) return false;
  if (record_ && !record_->ProcessOnMove) {
    RemoveWalker(item);
    if (other) RemoveWalker(other);
    return false;
  }
  Walker* walker = FindWalker(item);
  if (!walker) return false;
  walker->path.clear();
  if (other) {
    // The target counts as the other item's place: an item at (0.2, 0.4) with the target (0.6,
    // 0.4) meets it at (0.4, 0.4).
    const Vec2 middle = (item->GetPosition(Placement::kAbsolute) + target) * 0.5f;
    walker->path.push_back(middle);
    // Counts from this call, because Update advances it during the travel too; a walker that
    // arrives sooner waits out the rest.
    walker->stopTimer = math::Counter(kMeetingSeconds);
    auto partner = std::make_unique<Walker>();
    partner->item = other;
    partner->position = target;
    partner->path.push_back(middle);
    partner->wandering = false;
    partner->carried = true;
    partner->idle = false;
    partner->vanishAtEnd = true;
    partner->speed = carrySpeed_;
    partner->heading.Init(kCarriedTurnSpeed, 0.0f);
    partner->stopTimer = math::Counter(kMeetingSeconds);
    // The list may grow: the walker found above is not used past this point by address.
    walkers_.push_back(std::move(partner));
    walker = FindWalker(item);
  }
  // The stop it wandered to is free for others at once. The waypoint given for the carry is not
  // reserved.
  ReleaseReservation(*walker);
  // A walker standing at a stop would take its first new point for the stop it stands on.
  walker->idle = false;
  walker->wandering = false;
  walker->heading.speed = kCarriedTurnSpeed;
  if (waypoint) {
    walker->path.push_back(waypoint->GetAlignedPos(item->GetSize()));
  } else {
    walker->vanishAtEnd = true;
  }
  SetItemHiddenByAnim(*item, true);
  walker->carried = true;
  walker->speed = carrySpeed_;
  const HOMMinigameBase* minigame = GetMinigame();
  // Only the moved item's walker gets the flag, and LeaveStop clears it at the first point
  // reached, so a pair plays the effect once, at the meeting point.
  walker->matchEffect = GetMatchEffects() && minigame && minigame->GetTag() == kCollectionFamily;
  // Lets IsBusy answer true before the next Update works the value out again.
  busy_ = true;
  return true;
}

// One busy item holds back every walker, not just its own.
bool HOMMinigameMoveAnim::HeldByBusyItem() const {
  if (!record_ || record_->ProcessOnStart) return false;
  const HOMMinigameBase* minigame = GetMinigame();
  if (!minigame) return false;
  return std::any_of(walkers_.begin(), walkers_.end(), [minigame](const std::unique_ptr<Walker>& walker) {
    HOMItem* item = walker->item.Get();
    return item && minigame->IsItemBusy(item, true);
  });
}

void HOMMinigameMoveAnim::ChooseStop(Walker& walker, HOMItem& item) {
  std::vector<size_t> candidates;
  for (size_t i = 0; i < freeWaypoints_.size(); ++i) {
    const Vec2 stop = freeWaypoints_[i]->GetAlignedPos(item.GetSize());
    // The limit 0.025 is a distance of about 0.158. From (0.2, 0.3), a stop at (0.3, 0.3) gives
    // 0.01 and is passed over, while one at (0.4, 0.3) gives 0.04 and qualifies.
    if (SquaredDistance(walker.position, stop) > kMinStopDistanceSquared) candidates.push_back(i);
  }
  // None far enough: the walker tries again next frame.
  if (candidates.empty()) return;
  const size_t chosen = candidates[static_cast<size_t>(CRand()) % candidates.size()];
  HOMLayoutWaypoint* stop = freeWaypoints_[chosen];
  freeWaypoints_.erase(freeWaypoints_.begin() + static_cast<std::ptrdiff_t>(chosen));
  // The old stop returns to the list only after the draw, so a walker can't pick the stop it is
  // leaving.
  ReleaseReservation(walker);
  walker.reserved = stop;
  walker.path.push_back(stop->GetAlignedPos(item.GetSize()));
  walker.idle = false;
}

// Runs for an idle walker whose stopTimer is over. The front of the path is the point it stands on
// and is dropped first; a newly shown walker has no path and goes straight on to choosing a stop.
void HOMMinigameMoveAnim::LeaveStop(Walker& walker, HOMItem& item, float dt) {
  if (walker.matchEffect) {
    walker.matchEffect = false;
    if (HOMMinigameBase* minigame = GetMinigame()) minigame->PlayItemEffect("_onmatch", &item, walker.position);
  }
  if (!walker.path.empty()) {
    walker.path.pop_front();
    if (!walker.path.empty()) walker.idle = false;
  }
  if (!walker.path.empty()) return;
  // The walker stays in the list, so later updates hide the item again until RemoveWalker is
  // called; remove it before the item is to be seen again.
  if (!walker.wandering && walker.vanishAtEnd) {
    walker.carried = false;
    SetItemHiddenByAnim(item, true);
    item.SetVisible(false);
  }
  if (!walker.wandering) return;
  walker.hoverTimer.Update(dt);
  if (walker.hoverTimer.IsDone()) ChooseStop(walker, item);
}

// Steps along the current heading, not straight at the point, so a slow turner approaches in a
// curve. The angle set at the end steers the next step, after Update has advanced the heading.
void HOMMinigameMoveAnim::Travel(Walker& walker, HOMItem& item, float dt) {
  const bool mouseHolds = record_ && record_->HoverMouse &&
                          item.HitTest(input::MouseManager::Instance().GetCursorPos(0));
  // A step of 0 also rules out arrival by distance, as no squared distance is below 0.
  const float step = mouseHolds ? 0.0f : dt * walker.speed;
  const Vec2 next = walker.path.front();
  // A carried walker without a speed of its own arrives at once, so that the game's moves end.
  const bool stalledCarry = walker.carried && walker.speed <= 0.0f;
  // At speed 0.6 and dt 0.02 the step is 0.012: a point 0.01 away gives 0.0001 < 0.000144, so the
  // walker snaps onto it and can't overshoot.
  if (stalledCarry || SquaredDistance(walker.position, next) < step * step) {
    walker.idle = true;
    walker.position = next;
    if (record_ && record_->HoverTime > 0.0f && walker.wandering && walker.path.size() == 1) {
      walker.hoverTimer = math::Counter(record_->HoverTime);
    }
    return;
  }
  if (!noFacing_) item.SetRotation(walker.heading.angle, RotationTarget::kViaState);
  walker.position += math::AngleToVector(walker.heading.angle) * step;
  item.SetPosition(walker.position, Placement::kAbsolute);
  walker.heading.target = math::DirectionAngle(walker.position, next);
}

void HOMMinigameMoveAnim::Update(float dt) {
  busy_ = false;
  if (HeldByBusyItem()) return;
  for (size_t i = 0; i < walkers_.size(); ++i) {
    Walker& walker = *walkers_[i];
    HOMItem* item = walker.item.Get();
    // An item gone from the room leaves a standing walker until it is removed.
    if (!item) continue;
    walker.stopTimer.Update(dt);
    if (walker.idle && walker.stopTimer.IsDone()) LeaveStop(walker, *item, dt);
    if (walker.idle) {
      // A reached point stays in the path until LeaveStop drops it, so a carry counts as busy
      // until its effect or its vanishing has been dealt with.
      if (!walker.path.empty() && !walker.wandering) busy_ = true;
      continue;
    }
    if (walker.path.empty()) continue;
    Travel(walker, *item, dt);
    walker.heading.Update(dt);
    if (!walker.path.empty() && !walker.wandering) busy_ = true;
  }
}

void HOMMinigameMoveAnim::RenderOver(const Vec2& origin, float scale) {
  for (const std::unique_ptr<Walker>& walker : walkers_) {
    HOMItem* item = walker->item.Get();
    if (!walker->carried || !item) continue;
    // The flag is lifted for this one draw and set again, so that the room goes on leaving the
    // item out.
    SetItemHiddenByAnim(*item, false);
    item->Draw(walker->position, origin, scale);
    SetItemHiddenByAnim(*item, true);
  }
}

void RegisterMoveItemAnim(HOMMinigameItemAnimFactory& factory) {
  factory.Register(&MakeMoveItemAnim, "move", false);
}

}  // namespace hom

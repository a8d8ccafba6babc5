/*
 * Moves mini-game pieces along spline paths: a shown piece wanders between waypoints until
 * MoveItem turns its mover into a found flight to a target, a waypoint or the midpoint with a
 * partner. Update runs each active mover through AdvanceMover, places its piece, and hands it to
 * EndMovement when it cannot go on. The distance travelled is the counter's duration minus its
 * remaining, so whatever alters a path must bring the counter into line. Movers are owned by
 * movers_ and linked by raw next pointers, which are cleared before a mover is erased. Setup has
 * to come before ShowItem and MoveItem for the record's speeds to apply.
 */
#include "minigames/itemanim/hom_minigame_splineanim.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/log.h"
#include "core/random.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_base.h"
#include "minigames/itemanim/item_anim_conventions.h"
#include "script/bounded_read.h"
#include "script/scripthelper.h"

namespace hom {

namespace {

constexpr const char* kSplineAssert = "--- PROGRAMMER ASSERT!!! ---";
// A wandering path keeps this many nodes ahead of and just behind its piece.
constexpr int32_t kWanderingPathNodes = 4;
// A distance this close to zero means no way to look along.
constexpr float kSplineNoDirection = 0.00001f;

// The callers do not count on this ending the program: after it they return false or skip the
// entry.
void LogSplineAssert() { LOG_FATAL(kSplineAssert); }

// The mover's distance: duration = remaining = the path's length.
void MeasureWholePath(HOMMinigameSplineAnim::SplineMover& mover) {
  const float length = mover.path.GetLength();
  mover.distance = math::Counter(length);
}

}  // namespace

// ---- table ----

void SplineAnimData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<SplineAnimInfo>();
  // Read before the other fields, because the place handed to the bounded reads is built from the
  // name.
  info->Name = script::GetString(entry, "Name", "");
  const num::DataPlace place{kSource.file, info->Name};
  info->Speed = script::GetBoundedFloat(entry, "Speed", info->Speed, -minigames::kMaxItemAnimSpeed,
                                        minigames::kMaxItemAnimSpeed, place);
  info->FoundSpeed = script::GetBoundedFloat(entry, "FoundSpeed", info->FoundSpeed, -minigames::kMaxItemAnimSpeed,
                                             minigames::kMaxItemAnimSpeed, place);
  info->UseLinks = script::GetBool(entry, "UseLinks", info->UseLinks);
  info->Rotate = script::GetBool(entry, "Rotate", info->Rotate);
  info->WaypointType =
      script::GetBoundedInt(entry, "WaypointType", info->WaypointType, -num::kMaxDataId, num::kMaxDataId, place);
  info->FoundRotationCount = script::GetBoundedInt(entry, "FoundRotationCount", info->FoundRotationCount,
                                                   -minigames::kMaxItemAnimTurns, minigames::kMaxItemAnimTurns, place);
  info->RenderOverFX = script::GetBool(entry, "RenderOverFX", info->RenderOverFX);
  // Copied first: the order in which call arguments are evaluated is not fixed, so reading
  // info->Name beside std::move(info) could touch a pointer already emptied.
  const std::string name = info->Name;
  AddRecord(name, std::move(info));
}

// ---- animation ----

HOMMinigameSplineAnim::~HOMMinigameSplineAnim() = default;

HOMMinigameItemAnim* HOMMinigameSplineAnim::Make(HOMMinigameBase* minigame) {
  return new HOMMinigameSplineAnim(minigame);
}

void RegisterSplineItemAnim(HOMMinigameItemAnimFactory& factory) {
  factory.Register(&HOMMinigameSplineAnim::Make, "spline_move", false);
}

void HOMMinigameSplineAnim::Setup() {
  // Without parameter text info_ is left alone; wherever it is null the speeds fall back to 0.05
  // and 0.1 and neither kind of movement turns the piece.
  if (!GetParameterText().empty()) info_ = SplineAnimData::Instance().Find(GetParameterText());
}

float HOMMinigameSplineAnim::WanderSpeed() const { return info_ ? info_->Speed : 0.05f; }
float HOMMinigameSplineAnim::FoundSpeed() const { return info_ ? info_->FoundSpeed : 0.1f; }

bool HOMMinigameSplineAnim::Holds(const SplineMover* mover) const {
  // Compares addresses without dereferencing the argument, so it can be asked about a next pointer
  // whose mover is gone.
  return mover && std::any_of(movers_.begin(), movers_.end(),
                              [mover](const std::unique_ptr<SplineMover>& held) { return held.get() == mover; });
}

bool HOMMinigameSplineAnim::IsBusy() {
  // Tests found and not active, so a second leg still waiting for its turn counts as busy, while
  // wandering pieces do not.
  return std::any_of(movers_.begin(), movers_.end(), [](const std::unique_ptr<SplineMover>& m) { return m->found; });
}

bool HOMMinigameSplineAnim::ShowItem(HOMItem* item, int, int) {
  HOMMinigameBase* minigame = GetMinigame();
  HOMLayout* layout = minigame ? minigame->GetLayout() : nullptr;
  // One wandering mover per piece: showing a piece that already has a mover changes nothing and
  // answers false.
  if (!item || !layout || minigames::FindEntry(movers_, item)) return false;
  auto mover = std::make_unique<SplineMover>();
  mover->item = item;
  const Vec2 at = item->GetPosition(Placement::kAbsolute);
  // The nearest waypoint stands in the visited list for the path's first node, although the path
  // starts at the piece itself. It is the point the first hop's links are checked from, and
  // DropPassedNode later removes both fronts together.
  if (HOMLayoutWaypoint* nearest = layout->FindNearestWaypoint(at, -1)) mover->visited.push_back(nearest);
  mover->path.AddNode(at);
  // A placeholder with nothing travelled (1 - 1 = 0), so the first AddNextWaypoint makes the whole
  // new path length remain.
  mover->distance = math::Counter(1.0f);
  mover->speed = WanderSpeed();
  mover->heading.Init(kHeadingSpeed, item->GetRotation());
  movers_.push_back(std::move(mover));
  return true;
}

bool HOMMinigameSplineAnim::AddNextWaypoint(SplineMover* mover) {
  if (!mover) {
    LogSplineAssert();
    return false;
  }
  HOMMinigameBase* minigame = GetMinigame();
  HOMLayout* layout = minigame ? minigame->GetLayout() : nullptr;
  HOMItem* item = mover->item.Get();
  if (!layout || !item) return false;
  std::vector<HOMLayoutWaypoint*> candidates;
  layout->CollectWaypoints(candidates, info_ ? info_->WaypointType : -1, nullptr);
  HOMLayoutWaypoint* last = mover->visited.empty() ? nullptr : mover->visited.back();
  // Links can only be checked from a known waypoint; with nothing visited yet every waypoint of
  // the type is a candidate.
  const bool useLinks = info_ && info_->UseLinks && last;
  // Walks backwards so that erasing an entry does not shift those still to be looked at.
  for (size_t i = candidates.size(); i-- > 0;) {
    if (candidates[i] == last || (useLinks && !layout->FindLink(candidates[i], last))) {
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // Recently visited waypoints give way while another candidate remains.
  for (size_t i = candidates.size(); i-- > 0 && candidates.size() >= 2;) {
    // The size check in the loop keeps the last candidate even if it was visited: with A, B and C
    // all visited, C and B go and A stays, so a piece in a small network turns back rather than
    // stops.
    if (std::find(mover->visited.begin(), mover->visited.end(), candidates[i]) != mover->visited.end()) {
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (candidates.empty()) {
    if (useLinks) {
      LOG_BADDATA("No path from" << last->uid << ". Add more links.");
    } else {
      LOG_BADDATA("Not enough waypoints for movement. Add more waypoints.");
    }
    return false;
  }
  // The candidates are not empty here, which the modulo relies on.
  HOMLayoutWaypoint* chosen = candidates[static_cast<size_t>(CRand()) % candidates.size()];
  mover->visited.push_back(chosen);
  // Taken before the path grows, since the counter is rebuilt below from the new length. With
  // length 200 and 150 remaining, 50 is travelled; if the new node makes the length 300, 250
  // remain and the piece does not jump.
  const float travelled = mover->distance.duration - mover->distance.remaining;
  mover->path.AddNode(chosen->GetAlignedPos(item->GetSize()));
  const float length = mover->path.GetLength();
  // A path whose nodes all coincide has no length; the counter then keeps its old values and the
  // waypoint still counts as added.
  if (length > 0.0f) {
    mover->distance = math::Counter(length, length - travelled);
    if (travelled < 0.0f || travelled > length) {
      LogSplineAssert();
      return false;
    }
  }
  return true;
}

bool HOMMinigameSplineAnim::DropPassedNode(SplineMover* mover) {
  if (!mover) {
    LogSplineAssert();
    return false;
  }
  mover->path.RemoveNode(0);
  if (!mover->visited.empty()) mover->visited.erase(mover->visited.begin());
  const float length = mover->path.GetLength();
  // Only the duration shrinks, because the way still ahead is the same. On a straight path of
  // three segments of 100 with 150 remaining, the length falls from 300 to 200 and the distance
  // travelled from 150 to 50, now measured from the new first node.
  mover->distance.duration = length;
  if (length < 0.0f || length < mover->distance.remaining || mover->distance.remaining < 0.0f) {
    LogSplineAssert();
    return false;
  }
  return true;
}

bool HOMMinigameSplineAnim::AdvanceMover(float distance, SplineMover* mover) {
  if (!mover) {
    LogSplineAssert();
    return false;
  }
  // The end is noticed one call late: the frame that takes remaining below zero still places the
  // piece, and the next one ends the flight.
  if (mover->found && mover->distance.remaining < 0.0f) return false;
  if (!mover->found) {
    while (mover->path.GetNodeCount() < kWanderingPathNodes) {
      // Running out of waypoints is not yet the end: the piece goes on while the path has two
      // nodes.
      if (!AddNextWaypoint(mover)) break;
    }
  }
  if (mover->path.GetNodeCount() < 2) return false;
  if (!mover->found) {
    float t = mover->distance.duration - mover->distance.remaining;
    // Each pass drops a node at the front and adds one at the back, so the node count holds while
    // the piece moves on. The distance must be read again afterwards, as dropping a node shortens
    // the duration.
    while (mover->path.FindSegment(t, math::SPLINE_DISTANCE) > 1) {
      if (!DropPassedNode(mover) || !AddNextWaypoint(mover)) return false;
      t = mover->distance.duration - mover->distance.remaining;
    }
  }
  mover->distance.remaining -= distance;
  return true;
}

void HOMMinigameSplineAnim::PlaceFound(SplineMover& mover, HOMItem* item) {
  if (!info_ || info_->FoundRotationCount == 0) return;
  const float v = mover.distance.GetProgress() * static_cast<float>(info_->FoundRotationCount) + mover.startRotation;
  // Keeps the fraction of a turn as degrees: 2.25 gives 90. Truncation keeps the sign, so -0.25
  // gives -90, which the next line brings to 270.
  float angle = (v - std::trunc(v)) * 360.0f;
  if (angle < 0.0f) angle += 360.0f;
  item->SetRotation(angle, RotationTarget::kItem);
}

void HOMMinigameSplineAnim::PlaceWandering(SplineMover& mover, HOMItem* item, float dt) {
  if (!info_ || !info_->Rotate) return;
  mover.heading.Update(dt);
  const float t = mover.distance.duration - mover.distance.remaining;
  // Looks one frame's travel beyond the point the piece was just placed at, which gives the
  // direction of the path there.
  const Vec2 ahead = mover.path.GetPoint(t + dt * mover.speed, math::SPLINE_DISTANCE);
  const Vec2 d = ahead - item->GetPosition(Placement::kAbsolute);
  // With no measurable direction the old target stays, so the heading does not swing to a
  // meaningless angle.
  if (std::fabs(d.x) > kSplineNoDirection || std::fabs(d.y) > kSplineNoDirection) {
    mover.heading.target = math::VectorAngle(d);
  }
  item->SetRotation(mover.heading.angle, RotationTarget::kItem);
}

bool HOMMinigameSplineAnim::EndMovement(SplineMover& mover, HOMItem* item) {
  if (mover.found) {
    // Checked against the held movers before it is dereferenced, since next does not own the
    // second leg.
    if (Holds(mover.next)) {
      mover.next->active = true;
      // The second leg was made before the first turned the piece, so its starting rotation is
      // taken only now.
      mover.next->startRotation = item->GetRotation();
    }
    HOMMinigameBase* minigame = GetMinigame();
    // MoveItem sets playMatchEffect on the partner's mover, so the effect marks the end of the
    // partner's flight.
    if (GetMatchEffects() && mover.playMatchEffect && minigame) {
      minigame->PlayItemEffect("_onmatch", item, item->GetPosition(Placement::kAbsolute));
    }
  }
  mover.active = false;
  return mover.removeWhenDone;
}

void HOMMinigameSplineAnim::Update(float dt) {
  // A piece on a flight with a second leg waiting has two found movers: its own frame runs once.
  std::set<HOMItem*> updatedPieces;
  for (size_t i = 0; i < movers_.size();) {
    SplineMover& mover = *movers_[i];
    HOMItem* item = mover.item.Get();
    if (!item) {
      LogSplineAssert();
      ++i;
      continue;
    }
    if (mover.found && updatedPieces.insert(item).second) item->Update(dt);
    if (!mover.active) {
      ++i;
      continue;
    }
    if (AdvanceMover(dt * mover.speed, &mover)) {
      const float t = mover.distance.duration - mover.distance.remaining;
      minigames::PlacePiece(item, mover.path.GetPoint(t, math::SPLINE_DISTANCE));
      if (mover.found) {
        PlaceFound(mover, item);
      } else {
        PlaceWandering(mover, item, dt);
      }
      ++i;
      continue;
    }
    // An erased mover's slot is filled by the following one, so the index stays put. A second leg
    // stands behind its first leg in the list and so starts moving within the same pass.
    if (EndMovement(mover, item)) {
      for (const std::unique_ptr<SplineMover>& other : movers_) {
        if (other->next == &mover) other->next = nullptr;
      }
      movers_.erase(movers_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

bool HOMMinigameSplineAnim::MoveItem(HOMItem* item, Vec2 target, HOMItem* partner, HOMLayoutWaypoint* waypoint) {
  if (!item) return false;
  HOMMinigameBase* minigame = GetMinigame();
  const Vec2 itemAt = item->GetPosition(Placement::kAbsolute);
  const Vec2 partnerAt = partner ? partner->GetPosition(Placement::kAbsolute) : Vec2();
  const Vec2 midpoint = (itemAt + partnerAt) * 0.5f;
  std::unique_ptr<SplineMover> secondLeg;
  bool redirected = false;
  for (const std::unique_ptr<SplineMover>& held : movers_) {
    SplineMover& mover = *held;
    HOMItem* moving = mover.item.Get();
    if (moving == item) {
      if (GetMatchEffects() && minigame) minigame->PlayItemEffect("_onbegin", item, itemAt);
      mover.path.Clear();
      mover.path.AddNode(itemAt);
      if (partner) {
        mover.path.AddNode(midpoint);
        if (waypoint) {
          // With both a partner and a waypoint the flight has two legs: to the midpoint first,
          // then from there to the waypoint. The second is found but inactive until EndMovement of
          // the first wakes it.
          secondLeg = std::make_unique<SplineMover>();
          secondLeg->item = item;
          secondLeg->speed = FoundSpeed();
          secondLeg->path.AddNode(midpoint);
          secondLeg->path.AddNode(waypoint->GetAlignedPos(item->GetSize()));
          MeasureWholePath(*secondLeg);
          secondLeg->removeWhenDone = false;
          secondLeg->active = false;
          secondLeg->found = true;
          mover.next = secondLeg.get();
        }
      } else if (waypoint) {
        mover.path.AddNode(waypoint->GetAlignedPos(item->GetSize()));
        // A piece sent to a waypoint keeps its mover after arrival, inactive, until HideItem
        // removes it.
        mover.removeWhenDone = false;
      } else {
        mover.path.AddNode(target);
      }
      MeasureWholePath(mover);
      item->SetVisible(true);
      mover.speed = FoundSpeed();
      mover.startRotation = item->GetRotation();
      mover.found = true;
      redirected = true;
    } else if (partner && moving == partner) {
      // The partner's flight always announces itself; only the piece's waits for the option.
      if (minigame) minigame->PlayItemEffect("_onbegin", partner, partnerAt);
      mover.path.Clear();
      mover.path.AddNode(partnerAt);
      mover.path.AddNode(midpoint);
      MeasureWholePath(mover);
      partner->SetVisible(true);
      mover.speed = FoundSpeed();
      mover.playMatchEffect = true;
      mover.startRotation = partner->GetRotation();
      mover.found = true;
      redirected = true;
    }
  }
  // Added after the loop, because growing movers_ inside it would invalidate the iteration. The
  // next pointer set above stays good, as moving the unique_ptr does not move the mover.
  if (secondLeg) movers_.push_back(std::move(secondLeg));
  return redirected;
}

bool HOMMinigameSplineAnim::HideItem(HOMItem* item, int, int) {
  if (!item) return false;
  const auto it = std::find_if(movers_.begin(), movers_.end(),
                               [item](const std::unique_ptr<SplineMover>& m) { return m->item.Get() == item; });
  if (it == movers_.end()) return false;
  for (const std::unique_ptr<SplineMover>& other : movers_) {
    // Other movers may point at this one as their second leg; the link is cut while the address is
    // still valid.
    if (other->next == it->get()) other->next = nullptr;
  }
  movers_.erase(it);
  return true;
}

bool HOMMinigameSplineAnim::HideItemAt(HOMItem* item, const Vec2*) { return HideItem(item, 0, 0); }

void HOMMinigameSplineAnim::CancelItem(HOMItem* item, bool) { HideItem(item, 0, 0); }

void HOMMinigameSplineAnim::DrawPieces(Pass pass, const Vec2& origin, float scale) {
  const bool wanderingOver = info_ && info_->RenderOverFX;
  for (const std::unique_ptr<SplineMover>& mover : movers_) {
    // A waiting second leg is inactive, so a piece with two movers is not drawn twice.
    if (!mover->active) continue;
    const bool drawnOver = mover->found || wanderingOver;
    // Each active mover falls into exactly one pass: found ones are drawn over, wandering ones
    // under unless the record's RenderOverFX lifts them.
    if (drawnOver != (pass == Pass::kOver)) continue;
    HOMItem* item = mover->item.Get();
    if (!item) {
      LogSplineAssert();
      continue;
    }
    item->Render(origin, scale);
  }
}

void HOMMinigameSplineAnim::Render(const Vec2& origin, float scale) { DrawPieces(Pass::kUnder, origin, scale); }

void HOMMinigameSplineAnim::RenderOver(const Vec2& origin, float scale) { DrawPieces(Pass::kOver, origin, scale); }

void HOMMinigameSplineAnim::RenderDebug(const Vec2&, float) {
  for (const std::unique_ptr<SplineMover>& mover : movers_) mover->path.DrawWhite();
}

}  // namespace hom

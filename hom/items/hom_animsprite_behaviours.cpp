#include "hom/items/hom_animsprite_behaviours.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/log.h"
#include "core/math_angle.h"
#include "core/random.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room.h"
#include "ui/input/mouse_manager.h"

namespace hom {

namespace {

Vec2 MousePosition() {
  const input::PointerState* pointer = input::MouseManager::Instance().GetPointer(0);
  return pointer ? pointer->position : Vec2();
}

// Inclusive: the box reaches 0.75 of the size from the centre on each side.
bool InFleeBox(const HOMAnimSpriteObject& sprite, const Vec2& point) {
  const Vec2 reach = sprite.size * 0.75f;
  return std::fabs(point.x - sprite.position.x) <= reach.x && std::fabs(point.y - sprite.position.y) <= reach.y;
}

const HOMLayoutWaypoint* PickRandom(const std::vector<const HOMLayoutWaypoint*>& candidates) {
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(CRand()) % candidates.size()];
}

// Whether a link of the layout leads from one waypoint to the other.
bool IsWalkableFrom(const HOMLayout& layout, const HOMLayoutWaypoint* from, const HOMLayoutWaypoint* to) {
  std::vector<HOMLayoutLink*> links;
  layout.CollectLinks(from, links);
  return std::any_of(links.begin(), links.end(), [from, to](const HOMLayoutLink* link) {
    return (link->from == from ? link->to : link->from) == to;
  });
}

// The angle between two directions folded into 0..180 degrees.
float UnsignedAngle(const Vec2& a, const Vec2& b) {
  const float angle = std::fmod(std::fabs(math::AngleBetween(a, b)), 360.0f);
  return angle > 180.0f ? 360.0f - angle : angle;
}

HOMAnimSpriteBehavior* MakeFleeMouse(HOMAnimSpriteObject* sprite) {
  return new HOMAnimSpriteFleeMouse(*sprite, HOMAnimSpriteFleeMouse::Reacts::kAlways);
}

HOMAnimSpriteBehavior* MakeFleeMouseIdle(HOMAnimSpriteObject* sprite) {
  return new HOMAnimSpriteFleeMouse(*sprite, HOMAnimSpriteFleeMouse::Reacts::kWhileResting);
}

HOMAnimSpriteBehavior* MakeSplineMove(HOMAnimSpriteObject* sprite) { return new HOMAnimSpriteSplineMove(*sprite); }

}  // namespace

void HOMItemAnimSprite::RegisterBehaviors() {
  BehaviorFactoryType& factory = BehaviorFactory();
  factory.Register(&MakeFleeMouse, "flee_mouse");
  factory.Register(&MakeFleeMouseIdle, "flee_mouse_idle");
  factory.Register(&MakeSplineMove, "spline_move");
}

HOMAnimSpriteFleeMouse::HOMAnimSpriteFleeMouse(HOMAnimSpriteObject& sprite, Reacts reacts)
    : sprite_(sprite), idleOnly_(reacts == Reacts::kWhileResting) {}

bool HOMAnimSpriteFleeMouse::OnRest(float dt, float& rest) {
  if (idleOnly_ && rest <= 0.0f) return false;
  const Vec2 mouse = MousePosition();
  const bool inside = InFleeBox(sprite_, mouse);
  const bool entered = inside && !mouseInside_;
  mouseInside_ = inside;
  if (!entered) return false;
  if (!idleOnly_) {
    const float turn = math::AngleBetween(sprite_.target - sprite_.position, mouse - sprite_.position);
    if (std::fabs(turn) >= 180.0f) {
      mouseInside_ = false;
      return false;
    }
  }
  // Half a frame left: the object's own rest step ends the rest in this frame and picks a target.
  rest = dt / 2.0f;
  return false;
}

bool HOMAnimSpriteFleeMouse::PickTarget(HOMAnimSpriteObject& sprite, HOMLayout* layout, Vec2& target) {
  if (!layout) return false;
  const Vec2 mouse = MousePosition();
  const float nearest = std::min(sprite.size.x * sprite.size.x, sprite.size.y * sprite.size.y);
  std::vector<const HOMLayoutWaypoint*> candidates;
  for (const HOMLayoutWaypoint* waypoint : layout->GetWaypoints()) {
    const Vec2 placed = waypoint->GetAlignedPos(sprite.size);
    const Vec2 away = placed - sprite.position;
    if (Vec2::Dot(away, away) < nearest) continue;
    // Folded into 0..180 degrees: a bare difference of the two directions' angles would count a
    // waypoint just across the left-hand axis from the mouse as lying away from it.
    if (UnsignedAngle(mouse - sprite.position, away) < 90.0f) continue;
    candidates.push_back(waypoint);
  }
  const HOMLayoutWaypoint* chosen = PickRandom(candidates);
  if (!chosen) return false;
  target = chosen->GetAlignedPos(sprite.size);
  return true;
}

HOMAnimSpriteSplineMove::HOMAnimSpriteSplineMove(HOMAnimSpriteObject& sprite) : sprite_(sprite) {
  // The spline's speed is taken against the reference width, whatever the screen: a sprite's own
  // straight travel divides the same record speed by the screen width instead.
  spline_.speed = sprite.GetSettings().MoveSpeed * (1.0f / static_cast<float>(HOMRoom::kReferenceWidth));
  spline_.feed = &HOMAnimSpriteSplineMove::NextNode;
  spline_.feedData = this;
}

bool HOMAnimSpriteSplineMove::OnMove(HOMAnimSpriteObject& sprite, float dt) {
  // A spline of fewer than two nodes has no point to give: the object keeps its place.
  if (!spline_.Update(dt)) return true;
  sprite.position = spline_.GetPosition();
  sprite.heading.angle = sprite.heading.target = math::VectorAngle(spline_.GetDirection());
  return true;
}

math::DynamicSpline2D::NodeInfo* HOMAnimSpriteSplineMove::NextNode(void* behaviour, math::DynamicSpline2D* spline) {
  auto* self = static_cast<HOMAnimSpriteSplineMove*>(behaviour);
  if (!self || !spline || !spline->feedMode) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return nullptr;
  }
  const HOMLayout* layout = self->sprite_.GetOwner().GetLayout();
  if (!layout) return nullptr;
  const Vec2 size = self->sprite_.size;
  const std::vector<math::DynamicSpline2D::NodeInfo*>& nodes = spline->GetNodes();
  const auto* last = nodes.empty() ? nullptr : static_cast<const HOMLayoutWaypoint*>(nodes.back()->object);
  const Vec2 heading = nodes.empty() ? Vec2() : spline->GetDirection();
  std::vector<const HOMLayoutWaypoint*> ahead;
  std::vector<const HOMLayoutWaypoint*> behind;
  for (const HOMLayoutWaypoint* waypoint : layout->GetWaypoints()) {
    if (spline->HasNodeFor(waypoint)) continue;
    if (nodes.empty()) {
      ahead.push_back(waypoint);
      continue;
    }
    if (!last || !IsWalkableFrom(*layout, last, waypoint)) continue;
    const Vec2 step = waypoint->GetAlignedPos(size) - nodes.back()->position;
    (UnsignedAngle(heading, step) <= 90.0f ? ahead : behind).push_back(waypoint);
  }
  const HOMLayoutWaypoint* chosen = PickRandom(ahead.empty() ? behind : ahead);
  if (!chosen) return nullptr;
  auto* node = new math::DynamicSpline2D::NodeInfo;
  node->position = chosen->GetAlignedPos(size);
  node->object = const_cast<HOMLayoutWaypoint*>(chosen);
  return node;
}

}  // namespace hom

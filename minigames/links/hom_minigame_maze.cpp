/*
 * Steers tokens along the links of a layout until they stand on the nodes their entries name. Each
 * tick reads the pointer's direction first; MovePiece slides the dragged token along its current
 * rail and, near a node, lets that direction choose the next corridor. As a token comes nearer to
 * another node, the two pieces exchange their data through SwapPieceData, so goal tests and routes
 * can read a token's place from the piece that holds it. The hint and the walk home after a win
 * share FindRoute and SendItem. Spins are tied to items, not pieces, so they outlast these
 * exchanges.
 */
#include "minigames/links/hom_minigame_maze.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/log.h"
#include "core/math_angle.h"
#include "core/param_set.h"
#include "graphics/dd_man.h"
#include "hom/data/minigame_side_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/rooms/hom_room.h"
#include "ui/input/mouse_manager.h"

namespace hom {

namespace {

// A token within this many reference pixels of a node stands at it.
constexpr float kMazeNodeReachPixels = 10.0f;
// A corridor qualifies when the sine of its angle to the drag is at most this.
constexpr float kMazeCorridorSine = 0.2f;
// AngleBetween's result is taken as degrees, while std::sin needs radians.
constexpr float kMazeDegreesToRadians = 0.01745f;
// Smaller pointer motions between ticks keep the previous direction.
constexpr float kMazePointerMotionSquared = 0.00001f;
// moveDir_ is either zero or of unit length, so this only tells a held direction from none.
constexpr float kMazeSteeringSquared = 0.000001f;
// A move shorter than about 0.0003 leaves the token's facing alone, since so short a way gives no
// steady angle.
constexpr float kMazeMovedSquared = 0.0000001f;
// This is a squared distance: a token counts as home within about 0.032 of its slot.
constexpr float kMazeHomeSquared = 0.001f;
constexpr float kMazeDebugReach = 0.05f;
constexpr uint32_t kMazeDebugColour = 0xffffffffu;
constexpr int kMazeHintNone = 0;
constexpr int kMazeHintShown = 2;

bool IsMazePointerDown() {
  const input::PointerState* state = input::MouseManager::Instance().GetPointer(0);
  return state && state->buttons[0].down;
}

float MazeSquaredDistance(const Vec2& a, const Vec2& b) { return Vec2::Dot(a - b, a - b); }

}  // namespace

void RegisterLinkMazeGame(HOMMinigameFactory& factory) {
  factory.Register("linkmaze", &HOMMinigameFactory::Make<HOMMinigameLinkMaze>, false);
}

HOMMinigameLinkMaze::HOMMinigameLinkMaze(HOMRoom* room) : HOMMinigameLinkSlider(room) {}

HOMMinigameLinkMaze::~HOMMinigameLinkMaze() = default;

// A null entry and one without "wp" both give 0, which is compared with node UIDs like any other
// goal.
int32_t HOMMinigameLinkMaze::GoalOf(const ItemListEntry* entry) { return entry ? entry->Params.GetInt("wp", 0) : 0; }

void HOMMinigameLinkMaze::ReadParameters() {
  HOMMinigameLinkSlider::ReadParameters();
  dummyType_ = GetParamInt("DummyID", -1, -1, num::kMaxDataId, num::OutOfRange::kRefuse);
}

// ---- set-up ----

void HOMMinigameLinkMaze::SetupLinks(LinksStart start) {
  // The base builds the pieces that the loop below walks, so it has to run first. The old spins
  // are dropped to keep one per item when the links are set up again.
  HOMMinigameLinkSlider::SetupLinks(start);
  spins_.clear();
  for (const auto& piece : GetPieces()) {
    HOMItem* item = piece->item.Get();
    if (!item) continue;
    auto spin = std::make_unique<HOMLinkSpin>();
    spin->item = item;
    spin->angle.Init(kSpinStartSpeed, 0.0f);
    spin->angle.speed = kSpinSpeed;
    spins_.push_back(std::move(spin));
  }
}

void HOMMinigameLinkMaze::ClearLinks() {
  HOMMinigameLinkSlider::ClearLinks();
  spins_.clear();
  routePiece_ = nullptr;
  route_.clear();
}

void HOMMinigameLinkMaze::SwapPieceData(HOMLinkPiece* a, HOMLinkPiece* b) {
  HOMMinigameLinkSlider::SwapPieceData(a, b);
  // The goal is read from the entry, so it must follow the token; otherwise IsSolved and FindRoute
  // would judge the slot by the wrong token.
  if (a && b) std::swap(a->entry, b->entry);
}

void HOMMinigameLinkMaze::SetSpinTarget(HOMItem* item, float angle) {
  for (const auto& spin : spins_) {
    if (item && spin->item.Get() == item) spin->angle.target = angle;
  }
}

// ---- the tick ----

void HOMMinigameLinkMaze::TrackPointer() {
  const Vec2 pointer = input::MouseManager::Instance().GetCursorPos(0);
  if (!IsMazePointerDown()) {
    // Releasing the button clears the direction, so a new drag starts unsteered and ChooseCorridor
    // goes by distance alone.
    moveDir_ = Vec2();
    lastPointer_ = pointer;
    return;
  }
  Vec2 moved = pointer - lastPointer_;
  // lastPointer_ stays where it was on this return, so slow motions add up over several ticks
  // until they pass the threshold and give a direction.
  if (Vec2::Dot(moved, moved) <= kMazePointerMotionSquared) return;
  moved.Normalize();
  moveDir_ = moved;
  lastPointer_ = pointer;
}

void HOMMinigameLinkMaze::SendItem(HOMItem* item, const Vec2& position, HOMLayoutWaypoint* waypoint) {
  HOMMinigameItemAnim* anim = GetItemAnim();
  if (!anim || !anim->MoveItem(item, position, nullptr, waypoint)) item->SetPosition(position, Placement::kAbsolute);
}

void HOMMinigameLinkMaze::StepSelfSolve() {
  // FindRoute puts the start itself first, so it is erased and only the steps still to walk
  // remain. A newly chosen piece has no route yet; the check below returns, and the next tick
  // finds its route.
  if (routePiece_ && route_.empty()) {
    if (FindRoute(routePiece_, -1, &route_)) route_.erase(route_.begin());
    // Home already, or no way there: the next misplaced token walks; none left ends the walk.
    if (route_.empty()) routePiece_ = FirstMisplacedPiece();
  }
  HOMItem* item = routePiece_ ? routePiece_->item.Get() : nullptr;
  // The busy test keeps the walk to one node at a time: the piece data is exchanged as soon as a
  // step starts, while the item may still be travelling.
  if (route_.empty() || !item || IsItemBusy(item, true)) return;
  HOMLinkPiece* next = route_.front();
  const Vec2 before = item->GetPosition(Placement::kAbsolute);
  const Vec2 to = SlotPosition(next, item->GetSize());
  SetSpinTarget(item, math::DirectionAngle(to, before));
  SendItem(item, to, next->slotWaypoint);
  // The token now belongs to the next piece, so routePiece_ moves along with it; the rest of the
  // route then starts from the piece that holds the token.
  SwapPieceData(routePiece_, next);
  routePiece_ = next;
  route_.erase(route_.begin());
}

void HOMMinigameLinkMaze::Tick(float dt) {
  // MovePiece reads this as its distance limit, so it is set before the base's tick runs.
  frameSeconds_ = dt;
  TrackPointer();
  StepSelfSolve();
  HOMMinigameLinkSlider::Tick(dt);
  for (const auto& spin : spins_) {
    HOMItem* item = spin->item.Get();
    if (!item) continue;
    spin->angle.Update(dt);
    item->SetRotation(spin->angle.angle, RotationTarget::kItem);
  }
}

void HOMMinigameLinkMaze::OnWin() {
  // Only the first token is chosen here; StepSelfSolve does the walking in later ticks. With no
  // token misplaced the pointer is null and nothing walks.
  if (!IsEffectRunning(false)) routePiece_ = FirstMisplacedPiece();
}

// ---- steering ----

HOMLink* HOMMinigameLinkMaze::ChooseCorridor(HOMLinkPiece* piece, HOMLinkPiece* node, const Vec2& aim) {
  std::vector<HOMLink*> links;
  CollectLinksOfPiece(node, &links);
  // The current rail stays a candidate even when the node's own list lacks it, so a token can keep
  // to its corridor.
  if (HOMLink* rail = GetRail(); rail && std::find(links.begin(), links.end(), rail) == links.end()) {
    links.push_back(rail);
  }
  const bool steered = Vec2::Dot(moveDir_, moveDir_) > kMazeSteeringSquared;
  HOMLink* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (HOMLink* link : links) {
    if (link->points.size() < 2 || !CanUseLink(piece, link)) continue;
    const Vec2 along = link->points.back() - link->points.front();
    // Taking the sine's absolute value accepts a corridor in both directions: drags at 10 or 170
    // degrees to it give about 0.17 and pass, while 15 degrees gives about 0.26 and fails. Only
    // the link's first and last points count, so bends are ignored.
    if (steered && std::fabs(std::sin(math::AngleBetween(along, moveDir_) * kMazeDegreesToRadians)) > kMazeCorridorSine) {
      continue;
    }
    const float distance = math::DistanceToSegment(link->points.front(), link->points.back(), aim);
    // Among the corridors left the one nearest to the aim point wins; at equal distance the
    // earlier one stays.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = link;
    }
  }
  return best;
}

void HOMMinigameLinkMaze::MovePiece(HOMLinkPiece* piece, const Vec2& target, PieceMove move) {
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  if (!item) return;
  const bool dropping = move == PieceMove::kExact;
  const Vec2 size = item->GetSize();
  const Vec2 aim = target + GetGrabOffset();
  const Vec2 before = item->GetPosition(Placement::kAbsolute);
  if (!GetRail()) {
    // Near its present place a token takes no rail yet: while dragging it stays put, and only a
    // drop is passed on to the base.
    if ((target - before).Length() < kPlainRadiusPixels * kReferencePixel) {
      if (dropping) HOMMinigameLinksBase::MovePiece(piece, target, PieceMove::kExact);
      return;
    }
    HOMLink* nearest = nullptr;
    HOMLink* nearestFree = nullptr;
    FindNearestLinks(piece, aim, &nearest, &nearestFree);
    if (PrefersFreeLinks() && !nearestFree) {
      // With no free link to enter, a dropped token goes back to its own slot rather than to the
      // pointer.
      if (dropping) HOMMinigameLinksBase::MovePiece(piece, SlotPosition(piece, size), PieceMove::kExact);
      return;
    }
    SetRail(nearestFree ? nearestFree : nearest);
    if (!GetRail()) {
      if (dropping) HOMMinigameLinksBase::MovePiece(piece, target, PieceMove::kExact);
      return;
    }
  }
  HOMLink* rail = GetRail();
  HOMLinkPiece* endA = rail->endA;
  HOMLinkPiece* endB = rail->endB;
  // Both distances are taken from the position before the move and serve twice: to find the node
  // the token stands at, and further down to decide which piece should hold it.
  const float dA = MazeSquaredDistance(before, SlotPosition(endA, size));
  const float dB = MazeSquaredDistance(before, SlotPosition(endB, size));
  const float reach = kMazeNodeReachPixels * kReferencePixel;
  HOMLinkPiece* node = nullptr;
  if (dA < reach * reach) {
    node = endA;
  } else if (dB < reach * reach) {
    node = endB;
  } else if (dropping && PlacesExactlyOnDrop()) {
    node = dA < dB ? endA : endB;
  }
  bool turned = false;
  if (node) {
    HOMLink* corridor = ChooseCorridor(piece, node, aim);
    if (corridor && corridor != rail) {
      SetRail(corridor);
      rail = corridor;
      turned = true;
    }
  }
  Vec2 destination;
  if (turned) {
    // A turn first brings the token to the node itself, so it does not cut the corner; later moves
    // slide along the new rail.
    destination = SlotPosition(node, size);
  } else {
    Vec2 onRail;
    math::ClosestPointOnLine(onRail, rail->points.front(), rail->points.back(), aim, true);
    destination = AlignedAt(piece->slotWaypoint, onRail, size);
  }
  // These are still the ends of the rail the move began on, even after a turn. Once the token is
  // nearer to the end that is not its own piece, that piece becomes its holder.
  HOMLinkPiece* nearer = dA < dB ? endA : endB;
  HOMLinkPiece* partner = nearer != piece ? nearer : nullptr;
  // One screen unit per second, however fast the pointer went.
  const Vec2 way = destination - before;
  // With a tick of 0.02 and a way of 0.05 the factor is 0.4, so the token goes 0.02. A zero length
  // never exceeds the tick's time, which also keeps it out of the division.
  const float length = way.Length();
  if (length > frameSeconds_) destination = before + way * (frameSeconds_ / length);
  HOMMinigameLinksBase::MovePiece(piece, destination, move);
  const Vec2 after = item->GetPosition(Placement::kAbsolute);
  if (MazeSquaredDistance(after, before) > kMazeMovedSquared) SetSpinTarget(item, math::DirectionAngle(after, before));
  // The exchange comes last because the base's move above still has to find the token under the
  // piece it was called with.
  if (partner) SwapPieceData(piece, partner);
}

// ---- the goal, routes and hints ----

bool HOMMinigameLinkMaze::IsSolved() {
  // Both the holding piece and the real position must match: the data changes hands about halfway
  // along a corridor, before the token has arrived. Pieces lacking an item, entry or slot do not
  // hold up the win.
  for (const auto& piece : GetPieces()) {
    HOMItem* item = piece->item.Get();
    if (!item || !piece->entry || !piece->slotWaypoint) continue;
    if (dummyType_ >= 0 && piece->itemWaypoint && piece->itemWaypoint->type == dummyType_) continue;
    if (GoalOf(piece->entry) != piece->slotWaypoint->uid) return false;
    if (MazeSquaredDistance(item->GetPosition(Placement::kAbsolute), SlotPosition(piece.get(), item->GetSize())) >
        kMazeHomeSquared) {
      return false;
    }
  }
  return true;
}

HOMLinkPiece* HOMMinigameLinkMaze::FirstMisplacedPiece() const {
  for (const auto& piece : GetPieces()) {
    if (!piece->item.Get() || !piece->entry || !piece->slotWaypoint) continue;
    if (GoalOf(piece->entry) != piece->slotWaypoint->uid) return piece.get();
  }
  return nullptr;
}

bool HOMMinigameLinkMaze::FindRoute(HOMLinkPiece* start, int32_t goal, std::vector<HOMLinkPiece*>* out) {
  if (!start || !start->entry || !out) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return false;
  }
  const int32_t wanted = goal >= 0 ? goal : GoalOf(start->entry);
  // The map doubles as the visited set, and the start's null predecessor ends the walk back. For a
  // chain A, B, C with the goal at C, the walk back collects C, B, A and is then reversed.
  std::map<HOMLinkPiece*, HOMLinkPiece*> cameFrom{{start, nullptr}};
  std::deque<HOMLinkPiece*> open{start};
  while (!open.empty()) {
    HOMLinkPiece* here = open.front();
    open.pop_front();
    if (here->slotWaypoint && here->slotWaypoint->uid == wanted) {
      std::vector<HOMLinkPiece*> route;
      for (HOMLinkPiece* step = here; step; step = cameFrom[step]) route.push_back(step);
      out->assign(route.rbegin(), route.rend());
      return true;
    }
    std::vector<HOMLink*> links;
    CollectLinksOfPiece(here, &links);
    for (HOMLink* link : links) {
      HOMLinkPiece* next = OtherEnd(link, here);
      // Links are judged for the start's token throughout, since it is the one that will walk
      // them. When no route exists, the output is left untouched.
      if (!next || !next->slotWaypoint || cameFrom.count(next) || !CanUseLink(start, link)) continue;
      cameFrom[next] = here;
      open.push_back(next);
    }
  }
  return false;
}

int HOMMinigameLinkMaze::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  if (IsEffectRunning(false)) return kMazeHintNone;
  HOMLinkPiece* piece = FirstMisplacedPiece();
  std::vector<HOMLinkPiece*> route;
  // A misplaced piece has an item, so the item needs no null test below; a route of two or more
  // pieces guarantees route[1].
  if (!piece || !FindRoute(piece, -1, &route) || route.size() < 2) return kMazeHintNone;
  HOMLinkPiece* next = route[1];
  HOMItem* item = piece->item.Get();
  SendItem(item, SlotPosition(next, item->GetSize()), next->slotWaypoint);
  SwapPieceData(piece, next);
  if (HOMRoom* room = GetRoom()) room->ShowHintOnItems({});
  return kMazeHintShown;
}

// ---- drawing ----

void HOMMinigameLinkMaze::RenderDebug(const Vec2& origin, float scale) {
  HOMMinigameLinkSlider::RenderDebug(origin, scale);
  dd::DDMan& dd = dd::DDMan::Instance();
  for (const auto& spin : spins_) {
    const HOMItem* item = spin->item.Get();
    if (!item) continue;
    const Vec2 from = item->GetPosition(Placement::kAbsolute);
    // The line shows the shared drag direction at each token, not the token's own spin; with no
    // direction it has no length.
    dd.AddLine2D((from - origin) * scale, (from + moveDir_ * kMazeDebugReach - origin) * scale, kMazeDebugColour, false);
  }
}

}  // namespace hom

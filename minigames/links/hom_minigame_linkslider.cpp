/*
 * Slides dragged pieces along the links of a graph and settles them on a node when let go.
 * ReadParameters collects the waypoint types that count as empty, and SkipsWaypoint turns such
 * waypoints into pieces without an item. During a drag MovePiece picks a rail through
 * FindNearestLinks, keeps it in rail_ over the following steps and projects the piece onto it. The
 * drop reads the same rail to choose the end node and, on an empty one, exchanges the two records;
 * DropPiece then forgets the rail.
 */
#include "minigames/links/hom_minigame_linkslider.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "graphics/dd_man.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"

namespace hom {

namespace {

constexpr uint32_t kSliderRailColour = 0xff00ff00u;
constexpr uint32_t kSliderUsableLinkColour = 0x4000ff00u;

bool IsSliderWholeNumber(const std::string& text) {
  // The empty text needs its own test because all_of answers true for an empty range. A sign or a
  // decimal point fails too, so "-2" is no whole number here.
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

HOMMinigameLinkSlider::HOMMinigameLinkSlider(HOMRoom* room) : HOMMinigameLinksBase(room) {}

HOMMinigameLinkSlider::~HOMMinigameLinkSlider() = default;

// ---- options ----

void HOMMinigameLinkSlider::AddEmptyType(int32_t type) {
  // Negative types are dropped, so the default -1 of "EmptyID" adds nothing, and a type given by
  // both options is kept once.
  if (type >= 0 && std::find(emptyTypes_.begin(), emptyTypes_.end(), type) == emptyTypes_.end()) {
    emptyTypes_.push_back(type);
  }
}

void HOMMinigameLinkSlider::ReadParameters() {
  HOMMinigameLinksBase::ReadParameters();
  // Cleared first so that reading the parameters again does not keep types from the earlier
  // reading.
  emptyTypes_.clear();
  AddEmptyType(GetParamInt("EmptyID", -1, -1, num::kMaxDataId, num::OutOfRange::kRefuse));
  // With "3+7+3" the types 3 and 7 are added. A token that is a number but not a plain row of
  // digits is passed over without a warning.
  for (const std::string& token : Tokenize(GetParamString("EmptySlots", ""), "+", true)) {
    if (IsSliderWholeNumber(token)) {
      AddEmptyType(ReadInt(token));
    } else if (!IsNumber(token, true, false)) {
      LOG_BADDATA("Warning: EmptySlots entry '" << token << "' is no waypoint type, ignored !!");
    }
  }
}

bool HOMMinigameLinkSlider::SkipsWaypoint(HOMLayoutWaypoint* waypoint) {
  if (!waypoint || std::find(emptyTypes_.begin(), emptyTypes_.end(), waypoint->type) == emptyTypes_.end()) {
    return false;
  }
  // The answer comes with a side effect: the waypoint gets its piece here, so a second call for
  // the same waypoint would add a second one. The item stays unset, which is how FindNearestLinks
  // recognises a free far end.
  auto empty = std::make_unique<HOMLinkPiece>();
  empty->slotWaypoint = waypoint;
  empty->itemWaypoint = waypoint;
  AddPiece(std::move(empty));
  return true;
}

void HOMMinigameLinkSlider::ClearLinks() {
  HOMMinigameLinksBase::ClearLinks();
  // rail_ only borrows a link that the base owns, so it must not outlive the links.
  rail_ = nullptr;
}

// ---- geometry ----

Vec2 HOMMinigameLinkSlider::AlignedAt(const HOMLayoutWaypoint* waypoint, const Vec2& point, const Vec2& size) {
  // Alignment 1 anchors the item at half its width and its full height, other values at its
  // centre. For the point (0.5, 0.6) and the size (0.1, 0.2) the results are (0.45, 0.4) and
  // (0.45, 0.5).
  if (waypoint && waypoint->alignment == 1) return point - Vec2(size.x * 0.5f, size.y);
  return point - size * 0.5f;
}

Vec2 HOMMinigameLinkSlider::SlotPosition(const HOMLinkPiece* piece, const Vec2& size) {
  return piece && piece->slotWaypoint ? piece->slotWaypoint->GetAlignedPos(size) : Vec2();
}

HOMLinkPiece* HOMMinigameLinkSlider::OtherEnd(const HOMLink* link, const HOMLinkPiece* piece) {
  if (!link) return nullptr;
  // A piece that is on neither end gets endA, so callers that care check the ends first, as the
  // drop in MovePiece does.
  return link->endA == piece ? link->endB : link->endA;
}

void HOMMinigameLinkSlider::FindNearestLinks(HOMLinkPiece* piece, const Vec2& point, HOMLink** nearest,
                                             HOMLink** nearestFree) {
  *nearest = nullptr;
  *nearestFree = nullptr;
  float best = std::numeric_limits<float>::max();
  float bestFree = std::numeric_limits<float>::max();
  std::vector<HOMLink*> links;
  CollectLinksOfPiece(piece, &links);
  for (HOMLink* link : links) {
    // Fewer than two points make no segment to measure.
    if (link->points.size() < 2 || !CanUseLink(piece, link)) continue;
    const float distance = math::DistanceToSegment(link->points.front(), link->points.back(), point);
    if (distance < best) {
      best = distance;
      *nearest = link;
    }
    const HOMLinkPiece* other = OtherEnd(link, piece);
    // The two searches run side by side: with an occupied far end at distance 0.02 and an empty
    // one at 0.05, nearest is the first link and nearestFree the second. On equal distances the
    // link met first stays.
    if (other && !other->item.Get() && distance < bestFree) {
      bestFree = distance;
      *nearestFree = link;
    }
  }
}

// ---- moving ----

void HOMMinigameLinkSlider::MovePiece(HOMLinkPiece* piece, const Vec2& target, PieceMove move) {
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  if (!item) return;
  const bool dropping = move == PieceMove::kExact;
  const Vec2 size = item->GetSize();
  // This is the distance that must be covered before a rail is taken. An item of 0.08 by 0.04
  // gives 0.12 / 8 = 0.015 with its own radius; otherwise it is 6 / 1366, about 0.0044.
  const float radius = UsesItemRadius() ? (size.x + size.y) / 8.0f : kPlainRadiusPixels * kReferencePixel;
  const Vec2 centre = target + size * 0.5f;
  if (!rail_) {
    // Drag steps below the radius leave the item where it is, so the distance is measured from its
    // resting place and small steps add up.
    if ((target - item->GetPosition(Placement::kAbsolute)).Length() < radius) {
      if (dropping) HOMMinigameLinksBase::MovePiece(piece, target, PieceMove::kExact);
      return;
    }
    HOMLink* nearest = nullptr;
    HOMLink* nearestFree = nullptr;
    FindNearestLinks(piece, centre, &nearest, &nearestFree);
    // With every usable neighbour occupied there is nowhere to slide: drag steps do nothing and a
    // drop returns the piece to its slot.
    if (PrefersFreeLinks() && !nearestFree) {
      if (dropping) HOMMinigameLinksBase::MovePiece(piece, SlotPosition(piece, size), PieceMove::kExact);
      return;
    }
    rail_ = nearestFree ? nearestFree : nearest;
    if (!rail_) {
      if (dropping) HOMMinigameLinksBase::MovePiece(piece, target, PieceMove::kExact);
      return;
    }
  }
  HOMLinkPiece* partner = nullptr;
  Vec2 at;
  if (!dropping) {
    Vec2 onRail;
    math::ClosestPointOnLine(onRail, rail_->points.front(), rail_->points.back(), centre, true);
    at = AlignedAt(piece->slotWaypoint, onRail, size);
  } else {
    const bool atAnEnd = rail_->endA == piece || rail_->endB == piece;
    const HOMLinkPiece* other = OtherEnd(rail_, piece);
    // The far node is taken, so the piece goes back to its own slot and no records are exchanged.
    if (atAnEnd && other && other->item.Get()) {
      at = SlotPosition(piece, size);
    } else {
      const Vec2 from = target - GetGrabOffset();
      const Vec2 atA = SlotPosition(rail_->endA, size);
      const Vec2 atB = SlotPosition(rail_->endB, size);
      // Squared distances suffice for the comparison; on a tie endB wins.
      HOMLinkPiece* end = Vec2::Dot(from - atA, from - atA) < Vec2::Dot(from - atB, from - atB) ? rail_->endA : rail_->endB;
      at = end == rail_->endA ? atA : atB;
      if (end != piece) partner = end;
    }
  }
  HOMMinigameLinksBase::MovePiece(piece, at, move);
  // Exchanged only after the move, because the base must still find the item in piece. Afterwards
  // piece is the empty slot and partner carries the item.
  if (partner) SwapPieceData(piece, partner);
  if (dropping || !SnapsNearNodes() || !rail_) return;
  const Vec2 now = item->GetPosition(Placement::kAbsolute);
  for (const HOMLinkPiece* end : {rail_->endA, rail_->endB}) {
    const Vec2 onEnd = SlotPosition(end, size);
    // Close to a node the item snaps onto it and the rail is released, so the next steps can
    // choose another link once they pass the radius again.
    if ((now - onEnd).Length() >= radius / 3.0f) continue;
    item->SetPosition(onEnd, Placement::kAbsolute);
    rail_ = nullptr;
    return;
  }
}

void HOMMinigameLinkSlider::DropPiece(HOMLinkPiece* piece) {
  HOMMinigameLinksBase::DropPiece(piece);
  // Cleared after the base call, so that a MovePiece made during it still finds the rail.
  rail_ = nullptr;
}

// ---- drawing ----

void HOMMinigameLinkSlider::RenderDebug(const Vec2& origin, float scale) {
  HOMMinigameLinksBase::RenderDebug(origin, scale);
  dd::DDMan& dd = dd::DDMan::Instance();
  const auto line = [&](const HOMLink* link, uint32_t colour) {
    if (link->points.size() < 2) return;
    dd.AddLine2D((link->points.front() - origin) * scale, (link->points.back() - origin) * scale, colour, false);
  };
  // Once a rail is chosen only that one is drawn; before that, the links the held piece could
  // take.
  if (rail_) {
    line(rail_, kSliderRailColour);
    return;
  }
  HOMLinkPiece* held = GetHeld();
  if (!held) return;
  std::vector<HOMLink*> links;
  CollectLinksOfPiece(held, &links);
  for (HOMLink* link : links) {
    if (CanUseLink(held, link)) line(link, kSliderUsableLinkColour);
  }
}

}  // namespace hom

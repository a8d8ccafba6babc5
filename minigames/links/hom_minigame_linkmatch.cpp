/*
 * Judges a round by the figure's connections, not by which item stands where. SetupLinks turns
 * each piece that has an item into a slot holding its waypoint and that waypoint's layout links,
 * then scatters the items. A win test first assigns pieces to slots by position, then checks that
 * the pieces at both ends of each collected layout link are joined by a line. Rounds and fades
 * come from the base.
 */
#include "minigames/links/hom_minigame_linkmatch.h"

#include <algorithm>

#include "core/log.h"
#include "core/random.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_factory.h"

namespace hom {

void RegisterLinkMatchGame(HOMMinigameFactory& factory) {
  factory.Register("linkmatch", &HOMMinigameFactory::Make<HOMMinigameLinkMatch>, false);
}

HOMMinigameLinkMatch::HOMMinigameLinkMatch(HOMRoom* room) : HOMMinigameLinkDrawBase(room) {}

HOMMinigameLinkMatch::~HOMMinigameLinkMatch() = default;

void HOMMinigameLinkMatch::SetupLinks(LinksStart start) {
  HOMMinigameLinkDrawBase::SetupLinks(start);
  slots_.clear();
  HOMLayout* layout = GetLayout();
  for (const auto& piece : GetPieces()) {
    if (!piece->item.Get()) continue;
    auto slot = std::make_unique<HOMLinkMatchSlot>();
    slot->waypoint = piece->itemWaypoint;
    if (layout && slot->waypoint) layout->CollectLinks(slot->waypoint, slot->links);
    slots_.push_back(std::move(slot));
  }
  // Needs the slots, whose waypoints give the box; the lines are updated after it, once the items
  // have moved.
  ScatterPieces();
  UpdateLinks(nullptr);
}

void HOMMinigameLinkMatch::ScatterPieces() {
  // The box of the figure: the items scatter over the figure, not over the whole play area.
  Vec2 min(1.0f, 1.0f);
  // The corners start swapped so that a first waypoint between 0 and 1 sets both: (0.2, 0.3)
  // followed by (0.6, 0.5) gives exactly the box between them.
  Vec2 max(0.0f, 0.0f);
  for (const auto& slot : slots_) {
    if (!slot->waypoint) continue;
    const Vec2 at = slot->waypoint->GetPos();
    min = Vec2(std::min(min.x, at.x), std::min(min.y, at.y));
    max = Vec2(std::max(max.x, at.x), std::max(max.y, at.y));
  }
  for (const auto& piece : GetPieces()) {
    HOMItem* item = piece->item.Get();
    if (!item) continue;
    item->SetPosition(Random::Instance().RangeVec2(min, max), Placement::kAbsolute);
    ResolveOverlap(piece.get(), OverlapAction::kApply);
    // Clamped last, because resolving an overlap may have moved the item again.
    ClampItemToPlayArea(item);
  }
}

// A piece is taken once, so an item lying over two waypoints fills one slot. The search stops at
// the first slot without a piece and leaves later slots with their earlier findings, so the slots'
// pieces count only after a true result.
bool HOMMinigameLinkMatch::AssignPieces() const {
  std::vector<const HOMLinkPiece*> taken;
  for (const auto& slot : slots_) {
    slot->piece = nullptr;
    if (!slot->waypoint) return false;
    const Vec2 at = slot->waypoint->GetPos();
    for (const auto& piece : GetPieces()) {
      HOMItem* item = piece->item.Get();
      if (!item || std::find(taken.begin(), taken.end(), piece.get()) != taken.end()) continue;
      if (!item->HitTest(at)) continue;
      slot->piece = piece.get();
      taken.push_back(piece.get());
      break;
    }
    if (!slot->piece) return false;
  }
  return true;
}

bool HOMMinigameLinkMatch::IsRoundSolved() const {
  // The assignment must succeed first, as IsLinkMatched treats a slot without a piece as a
  // programming error.
  if (slots_.empty() || !AssignPieces()) return false;
  for (const auto& slot : slots_) {
    for (const HOMLayoutLink* link : slot->links) {
      if (!IsLinkMatched(slot.get(), link)) return false;
    }
  }
  return true;
}

bool HOMMinigameLinkMatch::IsLinkMatched(const HOMLinkMatchSlot* slot, const HOMLayoutLink* link) const {
  if (!slot || !slot->piece || !slot->waypoint || !link || !link->from || !link->to) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return false;
  }
  const HOMLinkMatchSlot* ends[2] = {nullptr, nullptr};
  int found = 0;
  for (const auto& other : slots_) {
    if (other->waypoint != link->from && other->waypoint != link->to) continue;
    ends[found++] = other.get();
    if (found == 2) break;
  }
  // For a chain of waypoints 1-2-3 and pieces a-b-c, the order c, b, a matches both links, while
  // b, a, c fails at 2-3 because no line joins a and c. A link with an end that has no slot never
  // matches.
  return found == 2 && FindLink(ends[0]->piece, ends[1]->piece) != nullptr;
}

void HOMMinigameLinkMatch::OnWin() {
  for (const auto& piece : GetPieces()) {
    HOMItem* item = piece->item.Get();
    if (!item || !piece->itemWaypoint) continue;
    // A waypoint at (0.5, 0.4) and an item size of (0.2, 0.1) give the position (0.4, 0.35).
    item->SetPosition(piece->itemWaypoint->GetPos() - item->GetSize() * 0.5f, Placement::kAbsolute);
  }
  UpdateLinks(nullptr);
  CompleteRounds();
}

void HOMMinigameLinkMatch::RenderDebug(const Vec2& origin, float scale) {
  HOMMinigameLinkDrawBase::RenderDebug(origin, scale);
  if (HOMLayout* layout = GetLayout()) layout->RenderDebug(origin, scale);
}

}  // namespace hom

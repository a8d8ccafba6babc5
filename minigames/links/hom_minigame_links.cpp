/*
 * Runs games whose pieces are items on layout nodes joined by drawn lines. Setup prepares the line
 * item, the layout and the input; StartGame then has SetupLinks fill pieces_ and links_, which own
 * their records, while links, hover_ and held_ only point at pieces and must be reset together
 * with them. Pieces are moved either by dragging, polled in Tick, or by picking two in turn,
 * handled in OnItemClicked. Both ways end in DropPiece, after which the lines are refreshed, and
 * CheckGameOver asks IsSolved whether the round is over.
 */
#include "minigames/links/hom_minigame_links.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/geometry.h"
#include "core/log.h"
#include "core/math_angle.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_drag_tracker.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_room.h"
#include "minigames/common/hom_item_links.h"
#include "minigames/swaps/hom_minigame_swapbase.h"
#include "ui/input/mouse_manager.h"
#include "vfx/effects/simple_text_sfx.h"

namespace hom {

namespace {

constexpr int kLinkClickIgnored = 0;
constexpr int kLinkClickTaken = 1;
constexpr uint32_t kLinkStateMovable = 1;
constexpr uint32_t kLinkStateHeld = 8;
// The LineWidth parameter is given in units of this width, so Setup turns 13.66 into 0.01.
constexpr float kLinkReferenceWidth = 1366.0f;

bool IsBackgroundEntry(const std::string& text) {
  static const std::string kBackground = "background";
  // The sizes are compared first because std::equal walks the constant for as long as the text
  // runs. The cast keeps negative char values away from tolower, where they are undefined.
  return text.size() == kBackground.size() &&
         std::equal(text.begin(), text.end(), kBackground.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

bool UidInRanges(const std::vector<std::pair<int, int>>& ranges, int value) {
  return std::any_of(ranges.begin(), ranges.end(), [value](const std::pair<int, int>& range) {
    // Both ends belong to the range, and an empty list matches nothing.
    return value >= range.first && value <= range.second;
  });
}

bool IsDigits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The UID ranges the entry's text names; none when any part of it is no number or a range runs
// from high to low, which in hand-written data is a slip rather than a range: the entry then
// stands nowhere instead of on waypoints nobody meant.
std::vector<std::pair<int, int>> ReadUidRanges(const std::string& text) {
  // This pass only checks the text; the ranges themselves come from ParseNumberRanges at the end.
  // "3,5-8" passes, while "5-", "8-5" and "1-2-3" each reject the whole entry, the last because
  // "2-3" is not all digits.
  for (const std::string& token : Tokenize(text, ",;|/ ", true)) {
    const size_t dash = token.find('-');
    if (dash == std::string::npos) {
      if (!IsDigits(token)) return {};
      continue;
    }
    const std::string low = token.substr(0, dash);
    const std::string high = token.substr(dash + 1);
    if (!IsDigits(low) || !IsDigits(high) || ReadInt(low) > ReadInt(high)) return {};
  }
  return ParseNumberRanges(text);
}

// The direction of the link away from the shared end.
Vec2 DirectionFrom(const HOMLink& link, const HOMLinkPiece* shared) {
  // InitLink and UpdateLink lay the points from endA to endB, so the vector is reversed when the
  // shared end is endB.
  const Vec2 along = link.points.back() - link.points.front();
  return link.endA == shared ? along : -along;
}

HOMLinkPiece* SharedEnd(const HOMLink& a, const HOMLink& b) {
  if (a.endA == b.endA || a.endA == b.endB) return a.endA;
  if (a.endB == b.endA || a.endB == b.endB) return a.endB;
  return nullptr;
}

// A difference of two atan2 angles brought into -180..180, so that directions either side of
// the negative x axis compare as neighbours.
float WrappedDegrees(float degrees) {
  while (degrees > 180.0f) degrees -= 360.0f;
  while (degrees < -180.0f) degrees += 360.0f;
  return degrees;
}

}  // namespace

HOMMinigameLinksBase::HOMMinigameLinksBase(HOMRoom* room) : HOMMinigameBase(room) { SetTag(kFamily); }

HOMMinigameLinksBase::~HOMMinigameLinksBase() {
  if (trackerId_ != 0) HOMDragTracker::Instance().RemoveHandle(trackerId_);
  if (HOMMinigameItemAnim* anim = GetItemAnim()) {
    // The event was given a raw pointer to this game in Setup, so the listener has to go before
    // the object does.
    if (num::NotifyEvent<HOMItem>* event = anim->GetItemEvent(0)) event->RemoveListener(this);
  }
  if (HOMItem* line = lineItem_.Get()) {
    // The reference is dropped first, so nothing reached through the room's removal finds a line
    // item that is on its way out.
    lineItem_ = nullptr;
    line->SetDeleted(true);
    if (HOMRoom* room = GetRoom()) room->RemoveItem(line);
  }
}

// The cast holds because lineItem_ is set from the HOMItemLinks that CreateLinkLine makes.
HOMItemLinks* HOMMinigameLinksBase::GetLineItem() const { return static_cast<HOMItemLinks*>(lineItem_.Get()); }

HOMLinkPiece* HOMMinigameLinksBase::FindPiece(const HOMItem* item) const { return FindPieceByItem(pieces_, item); }

// Takes ownership. The returned pointer stays valid while pieces_ grows, since the vector moves
// the unique_ptrs and not the records; ClearLinks ends its life.
HOMLinkPiece* HOMMinigameLinksBase::AddPiece(std::unique_ptr<HOMLinkPiece> piece) {
  if (!piece) return nullptr;
  pieces_.push_back(std::move(piece));
  return pieces_.back().get();
}

// ---- set-up and options ----

void HOMMinigameLinksBase::ReadParameters() {
  overlapLine_ = GetParamFloat("OverlapLine", -1.0f) > 0.0f;
  darkenIntersect_ = GetParamFloat("DarkenIntersect", -1.0f) > 0.0f;
  altIntersectImage_ = GetParamFloat("AltIntersectImage", -1.0f) > 0.0f;
  swapItems_ = GetParamFloat("SwapItems", -1.0f) > 0.0f;
  dragClick_ = GetParamFloat("DragClick", -1.0f) > 0.0f;
}

void HOMMinigameLinksBase::Setup(const MinigameInfo* record) {
  HOMMinigameBase::Setup(record);
  LookUpItemList();
  SetupRules();
  CreateLinkLine();
  const float lineWidth = GetParamFloat("LineWidth", -1.0f);
  if (HOMItemLinks* line = GetLineItem(); line && lineWidth > 0.0f) line->SetLineWidth(lineWidth / kLinkReferenceWidth);
  if (record && !record->Layout.empty()) LoadLayout(record->Layout);
  if (record && !record->ItemAnim.empty()) {
    SetupItemAnim(record->ItemAnim);
    HOMMinigameItemAnim* anim = GetItemAnim();
    if (num::NotifyEvent<HOMItem>* event = anim ? anim->GetItemEvent(0) : nullptr) {
      // This is how a move made by the animation gets its drop: the event leads to
      // OnItemAnimEvent, which calls DropPiece for the item's record.
      event->SetListener(this, &HOMMinigameLinksBase::OnItemAnimEvent, nullptr);
    }
  }
  HOMRoom* room = GetRoom();
  // Only dragging needs a tracker handle, so trackerId_ stays 0 in swap mode and Tick skips
  // TickDrag. The test for 0 keeps a repeated Setup from taking a second handle.
  if (!swapItems_ && room && trackerId_ == 0) {
    trackerId_ = HOMDragTracker::Instance().AddRoomHandle(room, ReleaseLookup::kByMode);
  }
  PlayEndDelayFX(false);
  // The outcome is kept in restored_ until StartGame, which passes it to SetupLinks as the kind of
  // start.
  if (GetItemList() && RestoreSave(record)) {
    restored_ = true;
    SetInactive(false);
  }
}

std::unique_ptr<HOMItemLinks> HOMMinigameLinksBase::CreateLinkLineItem() {
  return std::make_unique<HOMItemLinks>(GetRoom());
}

std::unique_ptr<HOMLinkPiece> HOMMinigameLinksBase::CreateLinkPiece() { return std::make_unique<HOMLinkPiece>(); }

void HOMMinigameLinksBase::CreateLinkLine() {
  HOMRoom* room = GetRoom();
  const MinigameInfo* record = GetInfo();
  // One line item draws all links and outlives the rounds; ClearLinks empties it but does not
  // remove it, so a second call must not create another.
  if (!room || !record || lineItem_.Get()) return;
  std::unique_ptr<HOMItemLinks> line = CreateLinkLineItem();
  if (!line) return;
  // The lines are rebuilt from the pieces by SetupLinks, so the item takes no part in saving or
  // restoring.
  line->SetSavesState(false);
  line->SetRestoresState(false);
  line->Init(record->Name + "_linkobj", record->CustomData, 0, 0, static_cast<int>(kLinkReferenceWidth), 768, 0, "");
  line->SetImage(record->CustomData);
  if (auto* textured = static_cast<vfx::VFXTexturedLine*>(line->GetEffectObject())) textured->SetCaps(overlapLine_);
  if (altIntersectImage_) line->SetAltImage(record->CustomData + "_alt");
  if (!ShowsLinkLine()) line->SetVisible(false);
  // The pointer is taken before the move below, which hands the item to the room and leaves the
  // local one empty.
  lineItem_ = line.get();
  room->AddItem(std::move(line));
}

// ---- the life cycle ----

void HOMMinigameLinksBase::StartGame() {
  if (GetItemList()) SetupLinks(restored_ ? LinksStart::kRestored : LinksStart::kFresh);
  PlayEndDelayFX(false);
  HOMMinigameBase::StartGame();
}

void HOMMinigameLinksBase::EndGame() {
  if (trackerId_ != 0) HOMDragTracker::Instance().RemoveHandle(trackerId_);
  ClearLinks();
  HOMMinigameBase::EndGame();
}

bool HOMMinigameLinksBase::CanInteract() const {
  // In drag mode a held piece is in the player's hand and blocks everything else. In swap mode it
  // is merely the first pick, so interaction goes on; TryHint refuses in both modes.
  if (held_ && !swapItems_) return false;
  return HOMMinigameBase::CanInteract();
}

bool HOMMinigameLinksBase::TryHint() {
  if (held_) return false;
  return HOMMinigameBase::TryHint();
}

void HOMMinigameLinksBase::InitUI() {
  HOMMinigameUIBase* ui = GetUI();
  if (!ui) return;
  if (ui->HasFindList()) {
    std::vector<ItemCell> cells;
    for (const auto& piece : pieces_) {
      if (const HOMItem* item = piece->item.Get()) cells.push_back({item, false});
    }
    SetItemCells(*ui, cells);
  } else {
    ui->RefreshNoList();
  }
  // The buttons follow held_, so code that changes held_ calls InitUI afterwards to lock or
  // release them.
  ui->LockButtons(held_ != nullptr && !swapItems_);
}

void HOMMinigameLinksBase::RenderDebug(const Vec2& origin, float scale) {
  HOMMinigameBase::RenderDebug(origin, scale);
  if (HOMLayout* layout = GetLayout()) layout->RenderDebug(origin, scale);
}

void HOMMinigameLinksBase::ClampAllItems() {
  for (const auto& piece : pieces_) {
    if (HOMItem* item = piece->item.Get()) ClampItemToPlayArea(item);
  }
}

bool HOMMinigameLinksBase::GetItemState(HOMItem* item, uint32_t* flags) const {
  HOMLinkPiece* piece = FindPiece(item);
  if (!piece) return false;
  // Bits are only added, never cleared, so the caller must start from a defined value. A null
  // flags pointer just asks whether the item belongs to a piece.
  if (flags) {
    if (const_cast<HOMMinigameLinksBase*>(this)->CanMovePiece(piece)) *flags |= kLinkStateMovable;
    if (piece == held_) *flags |= kLinkStateHeld;
  }
  return true;
}

// ---- placement ----

void HOMMinigameLinksBase::SetLinkAlpha(float alpha, AlphaScope scope) {
  const float clamped = std::clamp(alpha, 0.0f, 1.0f);
  if (HOMItemLinks* line = GetLineItem()) line->SetAlpha(clamped);
  HOMLayout* layout = GetLayout();
  if (scope != AlphaScope::kWithNodes || !layout) return;
  for (const HOMLayout::ItemPlacement& placement : layout->GetPlacements()) {
    if (HOMItem* item = placement.second.Get()) item->SetAlpha(clamped);
  }
}

void HOMMinigameLinksBase::CollectCandidates(std::vector<const ItemListEntry*>* candidates) {
  HOMRoom* room = GetRoom();
  for (const ItemListEntry& entry : GetItemList()->Entries) {
    // Background entries become decorations whatever their round range is; UpdateDecorations
    // applies the range later. The caller has made sure that the item list exists.
    if (IsBackgroundEntry(entry.CustomData)) {
      auto decoration = std::make_unique<HOMLinkDecoration>();
      decoration->item = room ? room->FindItem(entry.Item, NeighbourSearch::kThisRoom) : nullptr;
      decoration->RoundMin = entry.RoundMin;
      decoration->RoundMax = entry.RoundMax;
      decorations_.push_back(std::move(decoration));
    } else if (IsRoundInRange(entry.RoundMin, entry.RoundMax) && !SkipsEntry(&entry)) {
      candidates->push_back(&entry);
    }
  }
}

// Picks the entry for one waypoint, or null to leave it without a piece. Entries are tried in list
// order; the first fitting static entry wins at once, even over fitting ones before it, and
// otherwise chance decides among those collected. A chosen entry stays in the list, so it can
// serve several waypoints.
const ItemListEntry* HOMMinigameLinksBase::ChooseEntry(HOMLayoutWaypoint* waypoint,
                                                       std::vector<const ItemListEntry*>* candidates) {
  std::vector<const ItemListEntry*> eligible;
  for (auto it = candidates->begin(); it != candidates->end();) {
    const ItemListEntry* entry = *it;
    // A consumed entry leaves the list for good and uses up this waypoint as well. Returning right
    // after the erase also means the invalidated iterator is not used again.
    if (ConsumesEntry(waypoint, entry)) {
      candidates->erase(it);
      return nullptr;
    }
    ++it;
    // Empty CustomData fits any waypoint. Otherwise the UID must lie in one of the ranges: "3,5-8"
    // accepts 6 and refuses 4.
    if (!entry->CustomData.empty()) {
      const std::vector<std::pair<int, int>> ranges = ReadUidRanges(entry->CustomData);
      if (ranges.empty()) {
        LOG_BADDATA("Warning!!! Itemlist item " << entry->Item << " does not contain valid CustomData!!!");
        continue;
      }
      if (!UidInRanges(ranges, waypoint->uid)) continue;
    }
    if (entry->IsStatic) return entry;
    eligible.push_back(entry);
  }
  if (eligible.empty()) return nullptr;
  return eligible.size() == 1 ? eligible.front() : eligible[static_cast<size_t>(CRand()) % eligible.size()];
}

void HOMMinigameLinksBase::SetupLinks(LinksStart /*start*/) {
  // Earlier pieces go first, even when the missing layout below then ends the set-up with nothing
  // placed.
  ClearLinks();
  HOMLayout* layout = GetLayout();
  const MinigameInfo* record = GetInfo();
  if (!layout) {
    LOG_BADDATA("Warning!!! Minigame " << (record ? record->Name : std::string())
                                       << " requires a valid layout with links!!!");
    return;
  }
  std::vector<const ItemListEntry*> candidates;
  if (GetItemList()) CollectCandidates(&candidates);
  int lineLayer = 0;
  for (HOMLayoutWaypoint* waypoint : layout->GetWaypoints()) {
    // Skipped waypoints count too, so the line item ends up one layer above the highest waypoint:
    // layers 0, 2 and 1 give 3.
    lineLayer = std::max(lineLayer, waypoint->layer + 1);
    if (SkipsWaypoint(waypoint)) continue;
    if (const ItemListEntry* entry = ChooseEntry(waypoint, &candidates)) PlaceEntry(entry, waypoint);
  }
  // Runs after the whole loop because a link can only be made once the pieces at both its ends
  // exist.
  LinkPlacedPieces();
  if (HOMItemLinks* line = GetLineItem()) line->SetLayer(lineLayer);
  if (HOMRoom* room = GetRoom()) room->SortItems(SortTiming::kLater);
  UpdateLinks(nullptr);
}

HOMLinkPiece* HOMMinigameLinksBase::PlaceEntry(const ItemListEntry* entry, HOMLayoutWaypoint* waypoint) {
  HOMLayout* layout = GetLayout();
  const MinigameInfo* record = GetInfo();
  if (!layout || !entry || !waypoint || !record) return nullptr;
  // One entry may stand on several nodes, so names built from the UID keep its items apart, such
  // as the record's name followed by "_node12".
  const std::string name = UsesNodeNames() ? record->Name + "_node" + std::to_string(waypoint->uid) : entry->Item;
  HOMItem* item = layout->AddLayeredItem(name, entry->Item, waypoint);
  if (!item) return nullptr;
  std::unique_ptr<HOMLinkPiece> piece = CreateLinkPiece();
  if (!piece) return nullptr;
  piece->item = item;
  piece->entry = entry;
  // Both waypoints start out equal, meaning the item is on its own node. SwapPieceData later moves
  // itemWaypoint along with the item, while slotWaypoint keeps marking the node.
  piece->slotWaypoint = waypoint;
  piece->itemWaypoint = waypoint;
  item->SetActive(true);
  item->SetPosition(waypoint->GetAlignedPos(item->GetSize()), Placement::kAbsolute);
  // The layout makes its items hidden; without an animation to bring one in it is shown at once.
  HOMMinigameItemAnim* anim = GetItemAnim();
  if (!anim || !anim->ShowItem(item, 0, 0)) item->SetVisible(true);
  pieces_.push_back(std::move(piece));
  return pieces_.back().get();
}

void HOMMinigameLinksBase::LinkPlacedPieces() {
  // The layout is used unchecked here; SetupLinks has already returned if there is none.
  HOMLayout* layout = GetLayout();
  std::vector<HOMLayoutLink*> layoutLinks;
  layout->CollectLinks(nullptr, layoutLinks);
  for (HOMLayoutLink* layoutLink : layoutLinks) {
    HOMLinkPiece* a = FindPieceByWaypoint(layoutLink->from, PieceWaypoint::kSlot);
    HOMLinkPiece* b = FindPieceByWaypoint(layoutLink->to, PieceWaypoint::kSlot);
    // A waypoint that was skipped or got no entry has no piece, so a link to it is reported and
    // left out while the others are still made.
    if (!a || !b) {
      LOG_BADDATA("Could not find items to link " << (layoutLink->from ? layoutLink->from->uid : 0) << ", "
                                                  << (layoutLink->to ? layoutLink->to->uid : 0) << " !!!");
      continue;
    }
    auto link = std::make_unique<HOMLink>();
    link->endA = a;
    link->endB = b;
    InitLink(link.get());
    links_.push_back(std::move(link));
  }
  if (layoutLinks.empty() && WarnsWithoutLinks()) {
    const MinigameInfo* record = GetInfo();
    LOG_BADDATA("No links were found in layout " << (record ? record->Layout : std::string()) << " !!!");
  }
}

void HOMMinigameLinksBase::UpdateDecorations(int roundIndex) {
  HOMMinigameItemAnim* anim = GetItemAnim();
  for (const auto& decoration : decorations_) {
    HOMItem* item = decoration->item.Get();
    if (!item) continue;
    // The index counts from 0 and the entry's rounds from 1: index 1 is round 2 and belongs to a
    // range of 2 to 3. A RoundMax of 0 or less means every round.
    const int round = roundIndex + 1;
    const bool belongs = decoration->RoundMax <= 0 || (round >= decoration->RoundMin && round <= decoration->RoundMax);
    if (item->IsVisible() == belongs) continue;
    // In the first round the decorations simply take their state; later changes are animated when
    // an animation exists.
    if (roundIndex == 0 || !anim) {
      item->SetVisible(belongs);
    } else if (belongs) {
      anim->ShowItemAt(item, nullptr);
    } else {
      anim->HideItemAt(item, nullptr);
    }
  }
}

void HOMMinigameLinksBase::ClearLinks() {
  if (HOMLayout* layout = GetLayout()) layout->RemoveAllLayeredItems();
  if (HOMItemLinks* line = GetLineItem()) line->ClearLinks();
  // Links hold plain pointers to pieces, so they go before the pieces they point at.
  links_.clear();
  pieces_.clear();
  decorations_.clear();
  // Both point into the records just destroyed; left set, the next tick or click would read freed
  // memory.
  hover_ = nullptr;
  held_ = nullptr;
}

// ---- finding ----

HOMLink* HOMMinigameLinksBase::FindLink(const HOMLinkPiece* a, const HOMLinkPiece* b) const {
  for (const auto& link : links_) {
    if ((link->endA == a && link->endB == b) || (link->endA == b && link->endB == a)) return link.get();
  }
  return nullptr;
}

HOMLinkPiece* HOMMinigameLinksBase::FindPieceByWaypoint(const HOMLayoutWaypoint* waypoint, PieceWaypoint which) const {
  if (!waypoint) return nullptr;
  for (const auto& piece : pieces_) {
    // kSlot finds the node at the waypoint, kItem-side searches find the piece whose item calls it
    // home. After an exchange the two can give different records.
    const HOMLayoutWaypoint* own = which == PieceWaypoint::kSlot ? piece->slotWaypoint : piece->itemWaypoint;
    if (own == waypoint) return piece.get();
  }
  return nullptr;
}

int HOMMinigameLinksBase::CollectLinksOfPiece(const HOMLinkPiece* piece, std::vector<HOMLink*>* out) const {
  int count = 0;
  for (const auto& link : links_) {
    if (link->endA != piece && link->endB != piece) continue;
    // Without a list the links are only counted; a given list is appended to, not cleared.
    if (out) out->push_back(link.get());
    ++count;
  }
  return count;
}

// ---- the lines ----

Vec2 HOMMinigameLinksBase::EndCentre(const HOMLinkPiece* piece) const {
  // A line ends at the item's centre and so follows it while it moves; an empty node has only its
  // waypoint to offer.
  if (const HOMItem* item = piece->item.Get()) return item->GetCenter(Placement::kAbsolute);
  return piece->slotWaypoint ? piece->slotWaypoint->GetPos() : Vec2();
}

void HOMMinigameLinksBase::InitLink(HOMLink* link) {
  // At least two points keep the divisor below from being 0. With 3 points between x = 0 and x =
  // 10 the line gets 0, 5 and 10.
  const size_t count = static_cast<size_t>(std::max(2, GetLinkPointCount()));
  const Vec2 a = EndCentre(link->endA);
  const Vec2 b = EndCentre(link->endB);
  link->points.resize(count);
  for (size_t i = 0; i < count; ++i) {
    link->points[i] = a + (b - a) * (static_cast<float>(i) / static_cast<float>(count - 1));
  }
  HOMItemLinks* line = GetLineItem();
  link->lineId = line ? line->AddLink(link->points, GetLinkTag() ? 1 : 0, kPlainColour, false) : 0;
}

void HOMMinigameLinksBase::UpdateLink(HOMLink* link) {
  const size_t count = std::max<size_t>(2, link->points.size());
  const Vec2 a = EndCentre(link->endA);
  const Vec2 b = EndCentre(link->endB);
  link->points.resize(count);
  for (size_t i = 0; i < count; ++i) {
    link->points[i] = a + (b - a) * (static_cast<float>(i) / static_cast<float>(count - 1));
  }
  if (HOMItemLinks* line = GetLineItem()) line->UpdateLink(link->lineId, link->points, kPlainColour, false);
}

void HOMMinigameLinksBase::UpdateLinks(HOMLinkPiece* piece) {
  for (const auto& link : links_) {
    if (!piece || link->endA == piece || link->endB == piece) UpdateLink(link.get());
  }
  // All pairs are tested even when one piece moved, because its links may now cross, or no longer
  // cross, links that did not move.
  ShowCrossings();
}

bool HOMMinigameLinksBase::LinksCross(const HOMLink* a, const HOMLink* b, Vec2* point) {
  if (!a || !b || a->points.size() < 2 || b->points.size() < 2) return false;
  // Links that meet at a node always touch there, which is no crossing. They count only when they
  // leave that node in nearly the same direction and so lie on top of each other; point is not
  // written in that case.
  const HOMLinkPiece* shared = SharedEnd(*a, *b);
  if (!shared) {
    Vec2 crossing;
    if (!math::SegmentIntersect(a->points.front(), a->points.back(), b->points.front(), b->points.back(), crossing)) {
      return false;
    }
    if (point) *point = crossing;
    return true;
  }
  const Vec2 da = DirectionFrom(*a, shared);
  const Vec2 db = DirectionFrom(*b, shared);
  // Two items on the same spot give a link without a direction, and there is no angle to compare.
  if (da.Length() <= 0.0f || db.Length() <= 0.0f) return false;
  // Without the wrap, directions of 179 and -179 degrees would differ by 358 instead of 2 and an
  // overlap would be missed.
  return std::fabs(WrappedDegrees(math::AngleBetween(da, db))) <= kSameDirectionDegrees;
}

void HOMMinigameLinksBase::ShowCrossings() {
  HOMItemLinks* line = GetLineItem();
  if (!darkenIntersect_ || !line || links_.size() < 2) return;
  std::vector<bool> crossing(links_.size(), false);
  for (size_t i = 0; i < links_.size(); ++i) {
    for (size_t j = i + 1; j < links_.size(); ++j) {
      if (!LinksCross(links_[i].get(), links_[j].get(), nullptr)) continue;
      crossing[i] = true;
      crossing[j] = true;
    }
  }
  static const std::vector<Vec2> kKeepPoints;
  for (size_t i = 0; i < links_.size(); ++i) {
    // Crossing links get either the alternative image or the darker colour, not both. The others
    // are set back to plain, which removes the mark of an earlier crossing.
    const bool alt = crossing[i] && altIntersectImage_;
    const uint32_t colour = crossing[i] && !altIntersectImage_ ? kCrossingColour : kPlainColour;
    line->UpdateLink(links_[i]->lineId, kKeepPoints, colour, alt);
  }
}

// ---- moving ----

void HOMMinigameLinksBase::MovePiece(HOMLinkPiece* piece, const Vec2& position, PieceMove move) {
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  if (!item) return;
  item->SetPosition(position, Placement::kAbsolute);
  // Clamping comes before the push, so the overlap is measured from where the item really ends up.
  ClampItemToPlayArea(item);
  if (move == PieceMove::kPushApart && ResolvesOverlaps()) ResolveOverlap(piece, OverlapAction::kApply);
}

void HOMMinigameLinksBase::DropPiece(HOMLinkPiece* piece) {
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  if (!item) return;
  Vec2 min;
  Vec2 max;
  GetPlayArea(&min, &max);
  const Vec2 size = item->GetSize();
  Vec2 at = item->GetPosition(Placement::kAbsolute);
  // The outer max lets the lower edge win when the item is wider than the area. In an area from 0
  // to 1000 a width of 100 turns 950 into 900, while a width of 1200 gives -200 and then 0;
  // std::clamp would be undefined with such reversed bounds.
  at.x = std::max(min.x, std::min(at.x, max.x - size.x));
  at.y = std::max(min.y, std::min(at.y, max.y - size.y));
  MovePiece(piece, at, PlacesExactlyOnDrop() ? PieceMove::kExact : PieceMove::kPushApart);
  RefreshAfterMove(piece);
}

bool HOMMinigameLinksBase::GetOverlapPush(HOMLinkPiece* a, HOMLinkPiece* b, Vec2* push) {
  const HOMItem* itemA = a ? a->item.Get() : nullptr;
  const HOMItem* itemB = b ? b->item.Get() : nullptr;
  if (!itemA || !itemB) return false;
  const Vec2 between = itemB->GetCenter(Placement::kAbsolute) - itemA->GetCenter(Placement::kAbsolute);
  // Each item counts as a circle as wide as its shorter side. Shorter sides of 40 and 60 give 50;
  // at a distance of 40 the push is 10 long and points from a to b. Equal centres count as an
  // overlap but have no direction, so the division is avoided.
  const float radii =
      std::min(itemA->GetSize().x, itemA->GetSize().y) * 0.5f + std::min(itemB->GetSize().x, itemB->GetSize().y) * 0.5f;
  const float distance = between.Length();
  if (distance >= radii) return false;
  if (push) *push = distance > 0.0f ? between * ((radii - distance) / distance) : Vec2();
  return true;
}

bool HOMMinigameLinksBase::ResolveOverlap(HOMLinkPiece* piece, OverlapAction action) {
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  if (!item) return false;
  for (const auto& other : pieces_) {
    Vec2 push;
    if (other.get() == piece || !other->item.Get() || !GetOverlapPush(piece, other.get(), &push)) continue;
    if (action == OverlapAction::kApply) {
      // The push points towards the other piece, so subtracting it moves this one away until the
      // circles touch. One call deals with the first overlap in list order; any action other than
      // kApply only tests.
      item->SetPosition(item->GetPosition(Placement::kAbsolute) - push, Placement::kAbsolute);
    }
    return true;
  }
  return false;
}

// Exchanges the places on screen; the records keep their items, and the lines follow because they
// end at the item centres. Nothing happens unless both pieces hold an item.
void HOMMinigameLinksBase::SwapPieceItems(HOMLinkPiece* a, HOMLinkPiece* b) {
  HOMItem* itemA = a ? a->item.Get() : nullptr;
  HOMItem* itemB = b ? b->item.Get() : nullptr;
  if (!itemA || !itemB) return;
  const Vec2 atA = itemA->GetPosition(Placement::kRelative);
  const Vec2 atB = itemB->GetPosition(Placement::kRelative);
  HOMMinigameItemAnim* anim = GetItemAnim();
  // If the animation takes the pair, the drops are left to its event, as the items have not
  // arrived yet. Otherwise both are placed and dropped here.
  if (!anim || !anim->MoveItemPair(itemA, itemB, 0, 0, atB, atA, 0, 0)) {
    itemA->SetPosition(atB, Placement::kRelative);
    itemB->SetPosition(atA, Placement::kRelative);
    DropPiece(a);
    DropPiece(b);
  }
  for (HOMLinkPiece* piece : {a, b}) {
    SetSelectionGlow(piece, false);
    SetHoverGlow(piece, false);
  }
  InitUI();
}

void HOMMinigameLinksBase::SwapPieceData(HOMLinkPiece* a, HOMLinkPiece* b) {
  if (!a || !b) return;
  std::swap(a->item, b->item);
  std::swap(a->itemWaypoint, b->itemWaypoint);
  // held_ follows the item rather than the record, so a piece in hand stays in hand when its item
  // changes nodes.
  if (held_ == a) {
    held_ = b;
  } else if (held_ == b) {
    held_ = a;
  }
}

void HOMMinigameLinksBase::OnItemAnimEvent(HOMItem* item, void* game, void* /*userData*/) {
  auto* self = static_cast<HOMMinigameLinksBase*>(game);
  if (!self) return;
  if (HOMLinkPiece* piece = self->FindPiece(item)) self->DropPiece(piece);
}

// ---- glows and hover ----

void HOMMinigameLinksBase::SetSelectionGlow(HOMLinkPiece* piece, bool on) {
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  if (item) item->SetGlowing(on, on ? GlowListing::kListed : GlowListing::kUnlisted, GlowActions::kKeep, "");
}

void HOMMinigameLinksBase::SetHoverGlow(HOMLinkPiece* piece, bool on) {
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  if (item) item->SetGlowing(on, GlowListing::kUnlisted, GlowActions::kKeep, "");
}

void HOMMinigameLinksBase::UpdateHover() {
  const Vec2 pointer = input::MouseManager::Instance().GetCursorPos(0);
  HOMLinkPiece* candidate = nullptr;
  // The search runs from the last piece back, so of two overlapping pieces the later one is
  // chosen.
  for (auto it = pieces_.rbegin(); it != pieces_.rend() && !candidate; ++it) {
    HOMItem* item = (*it)->item.Get();
    if (item && item->IsVisible() && item->HitTest(pointer) && CanMovePiece(it->get())) candidate = it->get();
  }
  if (candidate == hover_) return;
  if (hover_ && hover_ != held_) SetHoverGlow(hover_, false);
  // The selection's own glow already marks it.
  if (candidate && candidate == held_ && swapItems_) {
    hover_ = nullptr;
    return;
  }
  hover_ = candidate;
  SetHoverGlow(candidate, true);
}

// ---- the tick and the input ----

void HOMMinigameLinksBase::Tick(float dt) {
  HOMMinigameItemAnim* anim = GetItemAnim();
  // While swapped items travel, the lines are refreshed every tick to follow them, and hover and
  // input wait until the animation is done.
  if (swapItems_ && !IsEffectRunning(false) && anim && anim->IsBusy()) {
    RefreshAfterMove(held_);
    HOMMinigameBase::Tick(dt);
    return;
  }
  if (!IsEffectRunning(false) && !IsBusy() && AllowsPieceInput()) {
    UpdateHover();
    if (trackerId_ != 0) TickDrag();
  }
  HOMMinigameBase::Tick(dt);
}

bool HOMMinigameLinksBase::AcceptsDragPiece(HOMItem* item, void* game) {
  auto* self = static_cast<HOMMinigameLinksBase*>(game);
  // The tracker calls this without an object, so the game comes in as the pointer TickDrag passed.
  // Items that are no piece, or may not move now, are refused.
  HOMLinkPiece* piece = self ? self->FindPiece(item) : nullptr;
  return piece && self->CanMovePiece(piece);
}

void HOMMinigameLinksBase::TickDrag() {
  Vec2 pointer;
  HOMItem* reported = nullptr;
  const int flags = kDragReportsPointer | (dragClick_ ? kDragClickToCarry : 0);
  const int phase = HOMDragTracker::Instance().Update(trackerId_, &pointer, &reported, flags,
                                                      &HOMMinigameLinksBase::AcceptsDragPiece, this, 0);
  HOMLinkPiece* piece = FindPiece(reported);
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  const auto grab = [&] {
    // Keeps the grabbed spot under the pointer: pressed at x = 120 on an item at 100 the offset is
    // 20, and a pointer at 150 later puts the item at 130.
    grabOffset_ = pointer - item->GetPosition(Placement::kAbsolute);
    if (hover_ && hover_ != piece) SetHoverGlow(hover_, false);
    hover_ = nullptr;
    if (HOMRoom* room = GetRoom()) room->SortItems(SortTiming::kLater);
    InitUI();
  };
  switch (phase) {
    case kDragPressed:
      // A press only notes the offset; held_ is set once the drag starts or moves, so a plain
      // press locks nothing.
      if (item) grab();
      break;
    case kDragStarted:
    case kDragMoving:
      if (!item) break;
      if (phase == kDragStarted && dragClick_) {
        // A carry takes its offset anew when it starts, so the move below puts the item where it
        // already is and it does not jump.
        grab();
        held_ = piece;
      }
      held_ = piece;
      MovePiece(held_, pointer - grabOffset_, PieceMove::kPushApart);
      RefreshAfterMove(held_);
      break;
    case kDragDropped:
    case kDragClicked:
      LetGo();
      break;
    default:
      break;
  }
}

void HOMMinigameLinksBase::LetGo() {
  if (!held_ || swapItems_) return;
  HOMLinkPiece* piece = held_;
  SetSelectionGlow(piece, false);
  SetHoverGlow(piece, false);
  // Cleared before the drop so that nothing in DropPiece takes the piece for one still in hand,
  // and so that InitUI releases the buttons.
  held_ = nullptr;
  DropPiece(piece);
  InitUI();
}

int HOMMinigameLinksBase::OnItemClicked(HOMItem* item) {
  if (IsRoundEnded()) return kLinkClickIgnored;
  if (std::optional<int> screened = ScreenItemClick(item)) return *screened;
  HOMLinkPiece* piece = FindPiece(item);
  // The held piece is accepted even if it may no longer move, so a selection can be taken back.
  if (swapItems_ && AllowsPieceInput() && piece && (piece == held_ || CanMovePiece(piece))) {
    return ClickInSwapMode(piece);
  }
  return piece && (piece == hover_ || piece == held_) ? kLinkClickTaken : kLinkClickIgnored;
}

int HOMMinigameLinksBase::ClickInSwapMode(HOMLinkPiece* piece) {
  // A click on the selected piece takes the selection back, a click on another piece swaps the
  // two, and with nothing selected the click makes the selection.
  if (piece == held_) {
    SetSelectionGlow(held_, false);
    SetHoverGlow(hover_, false);
    held_ = nullptr;
    hover_ = nullptr;
    InitUI();
    return kLinkClickTaken;
  }
  if (held_) {
    HOMLinkPiece* first = held_;
    SetSelectionGlow(first, false);
    SetHoverGlow(piece, false);
    // The selection ends before the swap, because SwapPieceItems may drop both pieces at once and
    // rebuilds the UI from held_.
    held_ = nullptr;
    SwapPieceItems(first, piece);
  } else {
    if (hover_ && hover_ != piece) SetHoverGlow(hover_, false);
    held_ = piece;
    SetSelectionGlow(piece, true);
  }
  hover_ = nullptr;
  InitUI();
  return kLinkClickTaken;
}

// ---- the win ----

bool HOMMinigameLinksBase::CheckGameOver() {
  const MinigameInfo* record = GetInfo();
  if (!record) return true;
  // The win takes several calls. One ends the round, the first with nothing busy starts the effect
  // and hides the items, and while the effect runs this line answers, giving true once the end
  // delay is over.
  if (IsEffectRunning(false)) return IsEndDelayDone();
  if (!IsRoundEnded() && IsSolved()) EndRound();
  if (!IsRoundEnded() || IsBusy()) return false;
  PlayWinEffect(false);
  if (HOMMinigameItemAnim* anim = GetItemAnim()) {
    for (const auto& piece : pieces_) {
      HOMItem* item = piece->item.Get();
      if (item && item->IsVisible()) anim->HideItem(item, 1, 0);
    }
  }
  HOMRoom* room = GetRoom();
  if (record->ClickContinue && room) room->ShowMessage(room->GetContinueKey(), kContinueSeconds, 0);
  return false;
}

}  // namespace hom

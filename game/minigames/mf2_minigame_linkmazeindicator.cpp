/*
 * Collects the maze's indicators while the item list is read and keeps them in step with the
 * pieces. SetupLinks empties the list, SkipsEntry fills it, and UpdateIndicators then works out
 * each lit flag from where the pieces stand. The flag and the item's visibility are separate:
 * set-up, drops and the win change the flag, while Tick brings the visibility after it through
 * ShowIndicator. IsSolved reads the flags and also waits for running actions.
 */
#include "game/minigames/mf2_minigame_linkmazeindicator.h"

#include <algorithm>
#include <utility>

#include "core/log.h"
#include "core/string_utils.h"
#include "core/vec.h"
#include "hom/actions/hom_action_runner.h"
#include "hom/data/minigame_side_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room.h"

namespace {

constexpr const char* kLampKind = "indicator";
constexpr const char* kWaypointSeparators = ",;:|";

float SquaredDistance(const Vec2& a, const Vec2& b) { return Vec2::Dot(a - b, a - b); }

// Whether an action (a show or hide, say) still runs on the item.
bool RunsAction(hom::HOMItem* item) { return item && item->GetActionRunner().HasRunningWork(); }

}  // namespace

MF2MinigameLinkMazeIndicator::MF2MinigameLinkMazeIndicator(hom::HOMRoom* room) : HOMMinigameLinkMaze(room) {}

MF2MinigameLinkMazeIndicator::~MF2MinigameLinkMazeIndicator() = default;

bool MF2MinigameLinkMazeIndicator::SkipsEntry(const hom::ItemListEntry* entry) {
  if (!entry) return false;
  // "indicator[3;5|7]" splits into "indicator" and "3;5|7", which gives waypoints 3, 5 and 7. An
  // unknown number is passed over, and the entry is rejected only when none is left.
  const std::pair<std::string, std::string> parts = SplitBrackets(entry->CustomData, '[', ']');
  if (ToLower(Trim(parts.first)) != kLampKind) return false;
  hom::HOMRoom* room = GetRoom();
  hom::HOMItem* item = room ? room->FindItem(entry->Item, hom::NeighbourSearch::kThisRoom) : nullptr;
  const hom::HOMLayout* layout = GetLayout();
  std::vector<hom::HOMLayoutWaypoint*> waypoints;
  for (const std::string& token : Tokenize(parts.second, kWaypointSeparators, true)) {
    hom::HOMLayoutWaypoint* waypoint = layout ? layout->FindWaypoint(ReadInt(token)) : nullptr;
    if (waypoint) waypoints.push_back(waypoint);
  }
  if (!item) LOG_BADDATA("Item does not exist in room: " << entry->Item);
  if (waypoints.empty()) LOG_BADDATA(" Some waypoints do not exist in layout: " << parts.second);
  if (item && !waypoints.empty()) {
    // Hidden to match the lit flag, which starts false.
    item->SetVisible(false);
    auto indicator = std::make_unique<MF2MazeIndicator>();
    indicator->item = item;
    indicator->waypoints = std::move(waypoints);
    indicators_.push_back(std::move(indicator));
  }
  return true;
}

void MF2MinigameLinkMazeIndicator::SetupLinks(hom::LinksStart start) {
  // The entries are read again with the pieces: a second set-up must not list them twice.
  indicators_.clear();
  HOMMinigameLinkMaze::SetupLinks(start);
  UpdateIndicators();
}

void MF2MinigameLinkMazeIndicator::DropPiece(hom::HOMLinkPiece* piece) {
  // The base drop comes first, since the flags are worked out from where the piece ends up.
  HOMMinigameLinkMaze::DropPiece(piece);
  UpdateIndicators();
}

void MF2MinigameLinkMazeIndicator::OnWin() {
  HOMMinigameLinkMaze::OnWin();
  // From here on UpdateIndicators lights every indicator wherever the pieces stand.
  finished_ = true;
  UpdateIndicators();
}

void MF2MinigameLinkMazeIndicator::UpdateIndicators() {
  for (const auto& indicator : indicators_) {
    indicator->lit = finished_ || std::any_of(indicator->waypoints.begin(), indicator->waypoints.end(),
                                              [this](const hom::HOMLayoutWaypoint* waypoint) {
                                                return IsWaypointTaken(waypoint);
                                              });
  }
}

bool MF2MinigameLinkMazeIndicator::IsWaypointTaken(const hom::HOMLayoutWaypoint* waypoint) const {
  for (const auto& piece : GetPieces()) {
    const hom::HOMItem* item = piece->item.Get();
    if (!item || !piece->entry) continue;
    // The place depends on the piece's size, so it is worked out anew for each piece.
    const Vec2 place = waypoint->GetAlignedPos(item->GetSize());
    // The limit is squared: a piece 0.03 away (0.0009) counts as on the waypoint, one 0.04 away
    // (0.0016) does not.
    if (SquaredDistance(place, item->GetPosition(hom::Placement::kAbsolute)) <= kOnWaypointSquared) return true;
  }
  return false;
}

void MF2MinigameLinkMazeIndicator::Tick(float dt) {
  HOMMinigameLinkMaze::Tick(dt);
  for (const auto& indicator : indicators_) ShowIndicator(*indicator);
}

void MF2MinigameLinkMazeIndicator::ShowIndicator(MF2MazeIndicator& indicator) {
  hom::HOMItem* item = indicator.item.Get();
  // One that still runs an action is left for a later frame.
  if (!item || RunsAction(item) || indicator.lit == item->IsVisible()) return;
  hom::HOMMinigameItemAnim* anim = GetItemAnim();
  if (indicator.lit) {
    item->RunActions("SHOW_ITEM");
    if (anim) anim->ShowItemAt(item, nullptr);
  } else {
    item->RunActions("HIDE_ITEM");
    if (anim) anim->HideItemAt(item, nullptr);
  }
}

bool MF2MinigameLinkMazeIndicator::IsSolved() {
  // A lit indicator whose item has been deleted runs no action, so it does not hold up the win.
  return std::all_of(indicators_.begin(), indicators_.end(), [](const std::unique_ptr<MF2MazeIndicator>& indicator) {
    return indicator->lit && !RunsAction(indicator->item.Get());
  });
}

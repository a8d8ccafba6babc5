/*
 * Lets the player build a path from a start node to an end node, one click per step. The base
 * class passes a click to TryPiece, which tests the step against the layout's links and the order
 * rule and appends a segment; IsSolved then looks at the path's last piece. While wrongIndex_
 * holds the index of a wrong segment, further steps are refused and the game can't be won until
 * that segment is gone. Hints and the automatic completion search the graph, where GetNeighbours
 * and hintSearch_ decide which steps count.
 */
#include "minigames/nodepath/hom_minigame_nodepath.h"

#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/param_set.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_room.h"
#include "minigames/nodepath/hom_nodepath_graph.h"

namespace hom {

namespace {

int OrderOf(const HOMNodepathPiece* piece) {
  return piece->params->GetInt("order", HOMMinigameNodepath::kMissingOrder);
}

}  // namespace

HOMMinigameNodepath::HOMMinigameNodepath(HOMRoom* room) : HOMMinigameNodepathBase(room) {}

HOMMinigameNodepath::~HOMMinigameNodepath() = default;

void HOMMinigameNodepath::ReadParameters() {
  HOMMinigameNodepathBase::ReadParameters();
  startId_ = GetParamInt("StartID", -1, -1, num::kMaxDataId, num::OutOfRange::kRefuse);
  endId_ = GetParamInt("EndID", -1, -1, num::kMaxDataId, num::OutOfRange::kRefuse);
  maxOrder_ = GetParamInt("MaxOrder", 0, -1, num::kMaxDataId, num::OutOfRange::kClamp);
  disableStartGlow_ = GetParamFloat("DisableStartGlow", 0.0f) > 0.0f;
  allowWrongLink_ = GetParamFloat("AllowWrongLink", 0.0f) > 0.0f;
  disableToggle_ = GetParamFloat("DisableToggle", 0.0f) > 0.0f;
  resetOnWrong_ = GetParamFloat("ResetOnWrong", 0.0f) > 0.0f;
}

// ---- rounds ----

void HOMMinigameNodepath::SetupRound(int round) {
  // Cleared before the base call, because that call creates the pieces and OnPieceCreated sets the
  // flag when one has order 0. Clearing it afterwards would lose that finding.
  zeroBased_ = false;
  HOMMinigameNodepathBase::SetupRound(round);
  startToggled_ = false;
  wrongIndex_ = -1;
  HOMLayout* layout = GetRoundLayout(round);
  // Looked up again each round, since the waypoints belong to that round's layout. An unknown ID
  // leaves null, for which FindPieceOnNode finds no piece.
  start_ = layout ? layout->FindWaypoint(startId_) : nullptr;
  end_ = layout ? layout->FindWaypoint(endId_) : nullptr;
  if (layout && layout->GetLinks().empty()) {
    LOG_BADDATA("Could not find any links for nodepath game in layout " << layout->GetName() << " !!");
  }
  if (!start_) LOG_BADDATA("Could not find starting waypoint ID " << startId_ << " !!");
  if (!end_) LOG_BADDATA("Could not find ending waypoint ID " << endId_ << " !!");
}

void HOMMinigameNodepath::OnPieceCreated(HOMNodepathPiece* piece) {
  if (maxOrder_ <= 0 || !piece) return;
  if (!piece->params) {
    LOG_BADDATA("Warning: Itemlist data '" << (piece->entry ? piece->entry->Item : std::string())
                                           << "' does not contain any 'order' value!!");
    return;
  }
  if (OrderOf(piece) == 0) zeroBased_ = true;
}

// ---- the step rule ----

bool HOMMinigameNodepath::IsOrderAllowed(const HOMNodepathPiece* from, const HOMNodepathPiece* to) const {
  if (maxOrder_ < 1) return true;
  if (!from->params || !to->params) return false;
  const int a = OrderOf(from);
  const int b = OrderOf(to);
  if (a == kMissingOrder || b == kMissingOrder) return false;
  if (b == a + 1) return true;
  // The wrap from the highest order to the first. With MaxOrder 3, orders counted from 1 step from
  // 3 to 1; counted from 0 they run from 0 to 2, so the wrap is from 2 to 0.
  return zeroBased_ ? (a + 1 == maxOrder_ && b == 0) : (a == maxOrder_ && b == 1);
}

bool HOMMinigameNodepath::IsStepAllowed(const HOMNodepathPiece* from, const HOMNodepathPiece* to) const {
  if (!from || !to || !from->node || !to->node) return false;
  HOMLayout* layout = GetLayout();
  if (!layout || !layout->FindLink(from->node, to->node)) return false;
  return IsOrderAllowed(from, to);
}

HOMNodepathPiece* HOMMinigameNodepath::LastPiece() const {
  HOMNodepathPath* path = GetCurrentPath();
  return path && !path->segments.empty() ? path->segments.back().second : nullptr;
}

// ---- clicks ----

bool HOMMinigameNodepath::TryPiece(HOMNodepathPiece* piece) {
  if (!piece || !piece->node || !piece->item) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return false;
  }
  HOMNodepathPath* path = GetCurrentPath();
  // A wrong step blocks further ones, so at most one wrong segment exists and it is the path's
  // last.
  if (wrongIndex_ >= 0 || !path) return false;
  HOMNodepathPiece* startPiece = FindPieceOnNode(start_);
  if (path->segments.empty() && piece->node == start_) {
    if (disableStartGlow_) {
      startToggled_ = !startToggled_;
      RefreshPieceStates();
    }
    return true;
  }
  // The first step leaves from the start node's piece, later ones from the path's end. Without a
  // start piece this is null and IsStepAllowed refuses the step.
  HOMNodepathPiece* from = path->segments.empty() ? startPiece : LastPiece();
  const bool correct = IsStepAllowed(from, piece);
  if (!correct) {
    if (resetOnWrong_) {
      if (HOMMinigameUIBase* ui = GetUI()) ui->OnReset();
      ResetGame(0);
      return false;
    }
    // A wrong step is drawn only where the layout could have carried it.
    if (!allowWrongLink_ || !from || !GetLayout()->FindLink(from->node, piece->node)) return false;
    // Taken before AddSegment, so the size is the index the new segment gets: with two segments
    // drawn, the wrong one becomes index 2.
    wrongIndex_ = static_cast<int>(path->segments.size());
  }
  if (AddSegment(from, piece) >= 0) {
    if (HOMMinigameItemAnim* anim = GetItemAnim()) anim->LinkItems(from->item.Get(), piece->item.Get());
  }
  // A wrong step that was drawn still answers false, so the base class reports it as wrong and
  // doesn't ask IsSolved.
  return correct;
}

bool HOMMinigameNodepath::IsSolved() {
  HOMNodepathPath* path = GetCurrentPath();
  // Two segments at least: a single step from the start straight to the end doesn't win.
  if (!path || path->segments.size() < 2 || wrongIndex_ >= 0) return false;
  HOMNodepathPiece* endPiece = FindPieceOnNode(end_);
  return endPiece && path->segments.back().second == endPiece;
}

bool HOMMinigameNodepath::CanDisconnect(HOMNodepathPiece* piece) {
  HOMNodepathPath* path = GetCurrentPath();
  if (!path || path->segments.empty()) return true;
  return piece == path->segments.back().second;
}

void HOMMinigameNodepath::DisconnectNode(HOMNodepathPiece* piece) {
  HOMMinigameNodepathBase::DisconnectNode(piece);
  HOMNodepathPath* path = GetCurrentPath();
  // The mark goes when its segment does. With three segments and the wrong one at index 2, taking
  // off the last leaves a size of 2, so the mark is cleared.
  if (!path || wrongIndex_ >= static_cast<int>(path->segments.size())) wrongIndex_ = -1;
}

void HOMMinigameNodepath::ClearPaths() {
  HOMMinigameNodepathBase::ClearPaths();
  wrongIndex_ = -1;
}

void HOMMinigameNodepath::RefreshPieceStates() {
  HOMMinigameNodepathBase::RefreshPieceStates();
  HOMNodepathPath* path = GetCurrentPath();
  HOMNodepathPiece* startPiece = FindPieceOnNode(start_);
  HOMItem* item = startPiece ? startPiece->item.Get() : nullptr;
  // Has to follow the base call, which switches off the glow of pieces on no path and so would
  // darken the start. After the first step the start is part of segment 0 and the base keeps it
  // lit.
  if (!item || !path || !path->segments.empty()) return;
  const bool glow = !disableStartGlow_ || startToggled_;
  if (item->IsGlowing() != glow) {
    item->SetGlowing(glow, glow ? GlowListing::kListed : GlowListing::kUnlisted, GlowActions::kKeep, "");
  }
}

void HOMMinigameNodepath::GetNeighbours(HOMLayoutWaypoint* node, std::vector<HOMLayoutWaypoint*>& out,
                                        bool sameValueOnly) {
  HOMLayout* layout = GetLayout();
  if (!layout || !node) return;
  std::vector<HOMLayoutLink*> links;
  layout->CollectLinks(node, links);
  HOMNodepathPiece* here = FindPieceOnNode(node);
  for (const HOMLayoutLink* link : links) {
    HOMLayoutWaypoint* other = link->from == node ? link->to : link->from;
    // Here the flag means steps still open to the player: the order rule must hold, and drawn
    // segments are left out unless hintSearch_ is set.
    if (sameValueOnly) {
      HOMNodepathPiece* there = FindPieceOnNode(other);
      if (!here || !there) continue;
      if (!hintSearch_ && FindSegment(here, there) >= 0) continue;
      if (!IsOrderAllowed(here, there)) continue;
    }
    out.push_back(other);
  }
}

void HOMMinigameNodepath::ResetGame(int flag) {
  ClearPaths();
  HOMMinigameNodepathBase::ResetGame(flag);
}

void HOMMinigameNodepath::GetStatusFlags(int* flags) const {
  HOMMinigameNodepathBase::GetStatusFlags(flags);
  if (!flags || wrongIndex_ < 0) return;
  *flags |= disableToggle_ ? kWrongStuck : kWrongTakeBack;
}

// ---- hints and the automatic completion ----

HOMNodepathPiece* HOMMinigameNodepath::HintPiece() {
  HOMNodepathPath* path = GetCurrentPath();
  const std::vector<HOMNodepathSegment>& segments = path->segments;
  if (wrongIndex_ >= 0) {
    if (wrongIndex_ >= static_cast<int>(segments.size())) {
      LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
      return nullptr;
    }
    return segments[static_cast<size_t>(wrongIndex_)].first;
  }
  HOMNodepathGraph* graph = GetGraph();
  if (!graph) return nullptr;
  std::vector<HOMLayoutWaypoint*> found;
  HOMNodepathPiece* last = LastPiece();
  // Goes on from where the player's path ends; found begins with that node, so the piece to click
  // next is at index 1.
  if (last && graph->FindPath(last->node, end_, found)) return FindPieceOnNode(found[1]);
  // This search begins at the start node and may need segments the player has already drawn.
  // hintSearch_ keeps GetNeighbours from leaving them out and must be off again afterwards.
  hintSearch_ = true;
  const bool fromStart = graph->FindPath(start_, end_, found);
  hintSearch_ = false;
  if (!fromStart) return nullptr;
  if (segments.empty()) return FindPieceOnNode(found[1]);
  // The first node where the player's path leaves the one that reaches the end.
  for (size_t i = 1; i < found.size(); ++i) {
    // Example: the player drew S, A, B and the route is S, A, C, E. Index 1 matches A, index 2
    // meets B where the route has C, so C is hinted. The size test comes first to keep the segment
    // index in range.
    HOMNodepathPiece* piece = FindPieceOnNode(found[i]);
    if (i > segments.size() || segments[i - 1].second != piece) return piece;
  }
  return nullptr;
}

int HOMMinigameNodepath::ShowHint(std::unique_ptr<HOMGameItem>* target) {
  if (IsEffectRunning(false) || HOMInteractionManager::Instance().IsInputLocked(kLockHoverCursor)) return kHintNone;
  if (IsRoundAdvancePending() || IsPuzzleSolved()) return kHintNotNow;
  if (!GetCurrentPath()) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return kHintNone;
  }
  return ShowPieceHint(HintPiece(), target);
}

bool HOMMinigameNodepath::QueueCompletion() {
  HOMNodepathGraph* graph = GetGraph();
  HOMNodepathPath* path = GetCurrentPath();
  if (!graph || !start_ || !end_ || !path || GetPaths().size() != 1) return false;
  while (wrongIndex_ >= 0 && !path->segments.empty()) DisconnectNode(path->segments.back().second);
  wrongIndex_ = -1;
  std::vector<HOMLayoutWaypoint*> found;
  HOMNodepathPiece* last = LastPiece();
  // The player's path is kept when the end can still be reached from it; otherwise it is cleared
  // and the route begins at the start node.
  if (!last || !graph->FindPath(last->node, end_, found)) {
    ClearPaths();
    found.clear();
    graph->FindPath(start_, end_, found);
  }
  if (found.size() < 2) return false;
  std::vector<HOMItem*> items;
  // Index 0 is the node the path already stands on. A node without an item ends the list, since
  // clicks after it would have no step to continue from.
  for (size_t i = 1; i < found.size(); ++i) {
    HOMNodepathPiece* piece = FindPieceOnNode(found[i]);
    HOMItem* item = piece ? piece->item.Get() : nullptr;
    if (!item) break;
    items.push_back(item);
  }
  if (items.empty()) return false;
  QueueItemAnim(CreateAutoClickStep(this, items, kAutoClickSeconds, false));
  startToggled_ = false;
  return true;
}

void HOMMinigameNodepath::OnWin() {
  // A solved game refuses clicks, so the queued clicks must play before it counts as solved;
  // their last one completes it, or the queue's end does.
  if (!QueueCompletion()) HOMMinigameNodepathBase::OnWin();
}

void HOMMinigameNodepath::OnItemAnimFinished() {
  FinishAutoCompletion();
}

}  // namespace hom

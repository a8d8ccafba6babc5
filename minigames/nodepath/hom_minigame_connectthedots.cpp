/*
 * Turns clicks into a closed ring of segments on the base class's current path. SetupRound builds
 * the ring of dots, TryPiece asks CanConnect whether a click fits, and AddStep then records it;
 * both rest on GetStep, which measures how far apart two dots lie round the ring. firstDot_
 * remembers the opening click before there is a segment to show it, and direction_ holds the sense
 * of travel once the second click has fixed it. Hints and the automatic completion read the same
 * state to work out the next dot.
 */
#include "minigames/nodepath/hom_minigame_connectthedots.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/minigame_data.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/rooms/hom_room.h"

namespace hom {

HOMMinigameConnectTheDots::HOMMinigameConnectTheDots(HOMRoom* room) : HOMMinigameNodepathBase(room) {}

HOMMinigameConnectTheDots::~HOMMinigameConnectTheDots() = default;

void HOMMinigameConnectTheDots::ReadParameters() {
  HOMMinigameNodepathBase::ReadParameters();
  startId_ = GetParamInt("StartID", -1, -1, num::kMaxDataId, num::OutOfRange::kRefuse);
  // Bars only a downward second click; the later clicks are bound by direction_ in either case.
  oneWay_ = GetParamFloat("OneWay", 0.0f) > 0.0f;
  resetOnWrong_ = GetParamFloat("ResetOnWrong", 0.0f) > 0.0f;
}

void HOMMinigameConnectTheDots::SetupRound(int round) {
  HOMMinigameNodepathBase::SetupRound(round);
  firstDot_ = nullptr;
  start_ = nullptr;
  direction_ = 0;
  dots_.clear();
  HOMLayout* layout = GetRoundLayout(round);
  if (!layout) return;
  dots_ = layout->GetWaypoints();
  // Equal UIDs keep the layout's own sequence, so ties do not shuffle the ring.
  std::stable_sort(dots_.begin(), dots_.end(),
                   [](const HOMLayoutWaypoint* a, const HOMLayoutWaypoint* b) { return a->uid < b->uid; });
  if (dots_.empty()) LOG_BADDATA("Layout file '" << layout->GetName() << "' has no waypoints!!");
  // Zero and negative IDs mean no fixed start. An ID that matches no waypoint also leaves start_
  // null, and the round may then begin on any piece that has a node.
  if (startId_ > 0) {
    start_ = layout->FindWaypoint(startId_);
    if (!start_) {
      LOG_BADDATA("Could not find starting waypoint UID " << startId_ << " in layout '" << layout->GetName()
                                                          << "' !!");
    }
  }
}

// ---- the order ----

int HOMMinigameConnectTheDots::PositionOf(const HOMLayoutWaypoint* node) const {
  const auto found = std::find(dots_.begin(), dots_.end(), node);
  return node && found != dots_.end() ? static_cast<int>(found - dots_.begin()) : -1;
}

// The C++ remainder keeps the sign of its left side, hence the second addition: with 5 dots, -1
// gives -1, then 4. An empty ring gives 0, which is no valid index there.
int HOMMinigameConnectTheDots::Wrap(int position) const {
  const int count = static_cast<int>(dots_.size());
  return count > 0 ? ((position % count) + count) % count : 0;
}

int HOMMinigameConnectTheDots::GetStep(const HOMNodepathPiece* a, const HOMNodepathPiece* b) const {
  if (!a || !b) return 0;
  const int i = PositionOf(a->node);
  const int j = PositionOf(b->node);
  if (i < 0 || j < 0) return 0;
  const int last = static_cast<int>(dots_.size()) - 1;
  // The seam of the ring: with 5 dots, going from 4 to 0 would subtract to -4 but counts as +1,
  // and 0 to 4 counts as -1.
  if (i == 0 && j == last) return -1;
  if (i == last && j == 0) return 1;
  return j - i;
}

// ---- clicks ----

bool HOMMinigameConnectTheDots::CanConnect(const HOMNodepathPiece* piece) const {
  HOMNodepathPath* path = GetCurrentPath();
  if (!piece || !piece->node || !path) return false;
  if (!path->segments.empty()) return GetStep(path->segments.back().second, piece) == direction_;
  if (firstDot_) {
    const int step = GetStep(firstDot_, piece);
    if (oneWay_ && step < 0) return false;
    return step == 1 || step == -1;
  }
  return !start_ || piece->node == start_;
}

// Call only once CanConnect has accepted the piece: neither the path nor the step is checked again
// here.
void HOMMinigameConnectTheDots::AddStep(HOMNodepathPiece* piece) {
  std::vector<HOMNodepathSegment>& segments = GetCurrentPath()->segments;
  if (!firstDot_) {
    firstDot_ = piece;
    direction_ = 0;
    RefreshPieceStates();
    return;
  }
  if (segments.empty()) {
    AddSegment(firstDot_, piece);
    direction_ = GetStep(firstDot_, piece);
    return;
  }
  // With dots 0, 1, 2 clicked in turn, the third click adds 1 to 2; the step from 2 back to 0 is
  // +1, equal to direction_, so 2 to 0 is added too and IsSolved finds its three segments.
  AddSegment(segments.back().second, piece);
  // The figure closes by itself once the next dot would be the first.
  HOMNodepathPiece* first = segments.front().first;
  if (GetStep(piece, first) == direction_) AddSegment(piece, first);
}

bool HOMMinigameConnectTheDots::TryPiece(HOMNodepathPiece* piece) {
  const bool correct = CanConnect(piece);
  if (correct) {
    AddStep(piece);
  } else if (resetOnWrong_) {
    ClearPaths();
  }
  return correct;
}

bool HOMMinigameConnectTheDots::IsSolved() {
  HOMNodepathPath* path = GetCurrentPath();
  if (!path || path->segments.size() < 3) return false;
  return path->segments.front().first == path->segments.back().second;
}

void HOMMinigameConnectTheDots::DisconnectNode(HOMNodepathPiece* piece) {
  HOMMinigameNodepathBase::DisconnectNode(piece);
  // Tested after the base has taken the piece off, so a first dot that lost its place no longer
  // blocks a new opening click.
  if (firstDot_ && !IsPieceOnPath(firstDot_)) firstDot_ = nullptr;
}

// direction_ may keep its old value: AddStep zeroes it on the next opening click, before
// CanConnect compares anything with it.
void HOMMinigameConnectTheDots::ClearPaths() {
  HOMMinigameNodepathBase::ClearPaths();
  firstDot_ = nullptr;
}

void HOMMinigameConnectTheDots::RefreshPieceStates() {
  HOMMinigameNodepathBase::RefreshPieceStates();
  HOMNodepathPath* path = GetCurrentPath();
  HOMItem* item = firstDot_ ? firstDot_->item.Get() : nullptr;
  // The glow marks a lone first dot; once a segment starts there, this step adds none.
  if (!item || !path || !path->segments.empty() || item->IsGlowing()) return;
  item->SetGlowing(true, GlowListing::kListed, GlowActions::kKeep, "");
}

void HOMMinigameConnectTheDots::ResetGame(int flag) {
  ClearPaths();
  HOMMinigameNodepathBase::ResetGame(flag);
}

// ---- hints and the automatic completion ----

HOMNodepathPiece* HOMMinigameConnectTheDots::HintPiece() const {
  const std::vector<HOMNodepathSegment>& segments = GetCurrentPath()->segments;
  if (segments.empty() && !firstDot_) return FindPieceOnNode(start_ ? start_ : dots_.front());
  const HOMNodepathPiece* from = segments.empty() ? firstDot_ : segments.back().second;
  const int position = PositionOf(from->node);
  if (position < 0) return nullptr;
  // The second click may go either way; the hint goes up.
  const int step = direction_ != 0 ? direction_ : 1;
  return FindPieceOnNode(dots_[static_cast<size_t>(Wrap(position + step))]);
}

int HOMMinigameConnectTheDots::ShowHint(std::unique_ptr<HOMGameItem>* target) {
  if (IsEffectRunning(false) || HOMInteractionManager::Instance().IsInputLocked(kLockHoverCursor)) return kHintNone;
  if (IsRoundAdvancePending() || IsPuzzleSolved()) return kHintNotNow;
  if (!GetCurrentPath()) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return kHintNone;
  }
  if (dots_.empty()) return kHintNone;
  return ShowPieceHint(HintPiece(), target);
}

// Gathers the clicks still needed, starting one step past the last dot drawn. With 5 dots and 3 to
// 2 drawn downwards, it collects 1, 0 and 4, then stops at 3; the click on 4 closes the ring.
bool HOMMinigameConnectTheDots::QueueCompletion() {
  HOMNodepathPath* path = GetCurrentPath();
  if (dots_.size() < 3 || !path || GetPaths().size() != 1) return false;
  const std::vector<HOMNodepathSegment>& segments = path->segments;
  const int step = direction_ < 0 ? -1 : 1;
  // Without a start waypoint PositionOf gives -1, which becomes the first dot.
  int position = std::max(PositionOf(start_), 0);
  if (!segments.empty()) {
    position = Wrap(PositionOf(segments.back().second->node) + step);
  } else if (firstDot_) {
    position = Wrap(PositionOf(firstDot_->node) + 1);
  }
  std::vector<HOMItem*> items;
  for (size_t count = 0; count < dots_.size(); ++count, position = Wrap(position + step)) {
    HOMNodepathPiece* piece = FindPieceOnNode(dots_[static_cast<size_t>(position)]);
    // The figure closes by itself before the round reaches a dot already drawn.
    if (!piece || piece == firstDot_ || IsPieceOnPath(piece)) break;
    if (HOMItem* item = piece->item.Get()) items.push_back(item);
  }
  if (items.empty()) return false;
  QueueItemAnim(CreateAutoClickStep(this, items, kAutoClickSeconds, false));
  return true;
}

void HOMMinigameConnectTheDots::OnWin() {
  // As for the node path: the clicks must play before the game counts as solved.
  if (!QueueCompletion()) HOMMinigameNodepathBase::OnWin();
}

void HOMMinigameConnectTheDots::OnItemAnimFinished() {
  FinishAutoCompletion();
}

}  // namespace hom

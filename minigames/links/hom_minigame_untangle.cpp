/*
 * Tests every pair of links for crossings to decide a round, and moves the nodes towards a stored
 * solution layout for the hint and the win. Both moves share one counter and one set of start
 * positions, and finished_ tells them apart: the hint returns to the start, the win stays and
 * completes the rounds. While the counter runs, input and the round test are held off. The
 * solution is loaded on first need and kept until a round's end drops it.
 */
#include "minigames/links/hom_minigame_untangle.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "core/vfs.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/rooms/hom_room.h"

namespace hom {

namespace {

constexpr int kNothingShown = 0;
constexpr int kShown = 1;

// A key is on when its value, cut to an integer, is 0 or more: a bare key reads as 0.
bool KeyOn(float value) { return static_cast<int>(value) >= 0; }

}  // namespace

void RegisterUntangleGame(HOMMinigameFactory& factory) {
  factory.Register("untangle", &HOMMinigameFactory::Make<HOMMinigameUntangle>, false);
}

HOMMinigameUntangle::HOMMinigameUntangle(HOMRoom* room) : HOMMinigameLinkDrawBase(room) {}

HOMMinigameUntangle::~HOMMinigameUntangle() = default;

bool HOMMinigameUntangle::CanInteract() const {
  return anim_.IsDone() && HOMMinigameLinkDrawBase::CanInteract();
}

void HOMMinigameUntangle::ReadParameters() {
  HOMMinigameLinkDrawBase::ReadParameters();
  // The default of -1 makes a missing key read as off. Since 0 already counts as on, only a value
  // of -1 or less turns a key off explicitly.
  disableHint_ = KeyOn(GetParamFloat("DisableHint", -1.0f));
  useLayoutHint_ = KeyOn(GetParamFloat("UseLayoutHint", -1.0f));
}

void HOMMinigameUntangle::Tick(float dt) {
  HOMMinigameLinkDrawBase::Tick(dt);
  TickSolutionAnim(dt);
}

void HOMMinigameUntangle::OnWin() {
  // A move already under way is not restarted, as that would take its half-way positions as new
  // starts.
  if (!anim_.IsDone()) return;
  // Without a layout hint or a loadable solution no move starts, and IsSolved then reports the win
  // at once.
  finished_ = true;
  if (!useLayoutHint_ || !GetSolution()) return;
  StartSolutionAnim(kWinSeconds);
}

int HOMMinigameUntangle::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  if (disableHint_) return kNothingShown;
  if (useLayoutHint_) {
    if (!anim_.IsDone() || !GetSolution()) return kNothingShown;
    StartSolutionAnim(kHintSeconds);
    return kShown;
  }
  // Pairs are tried in list order and the glow goes to the first end of the earlier link. A link
  // whose first end has no item is passed over as the earlier one, since there would be nothing to
  // glow.
  const auto& links = GetLinks();
  for (size_t i = 0; i < links.size(); ++i) {
    HOMItem* item = links[i]->endA ? links[i]->endA->item.Get() : nullptr;
    if (!item) continue;
    for (size_t j = i + 1; j < links.size(); ++j) {
      if (!LinksCross(links[i].get(), links[j].get(), nullptr)) continue;
      if (HOMRoom* room = GetRoom()) room->ShowHintOnItems({item});
      return kShown;
    }
  }
  return kNothingShown;
}

void HOMMinigameUntangle::OnRoundOver(bool last, bool playSound) {
  HOMMinigameLinkDrawBase::OnRoundOver(last, playSound);
  // The last round's end comes while the win move still needs its solution, and no round
  // follows that could want another.
  if (playSound && !last) solution_.reset();
}

bool HOMMinigameUntangle::IsRoundSolved() const {
  const auto& links = GetLinks();
  // The hint shows the untangled answer for a while, which must not count as the player's own win.
  // Fewer than two links cannot cross, so such a figure is never reported as solved.
  if (!anim_.IsDone() || links.size() < 2) return false;
  // The crossing test is one of the family's operations, which take the game as mutable.
  auto* self = const_cast<HOMMinigameUntangle*>(this);
  for (size_t i = 0; i < links.size(); ++i) {
    for (size_t j = i + 1; j < links.size(); ++j) {
      if (self->LinksCross(links[i].get(), links[j].get(), nullptr)) return false;
    }
  }
  return true;
}

bool HOMMinigameUntangle::IsSolved() {
  // The win is held back until its solution move has ended; before that the base's test decides.
  if (finished_ && anim_.IsDone()) return true;
  return HOMMinigameLinkDrawBase::IsSolved();
}

HOMLayout* HOMMinigameUntangle::GetSolution() {
  if (solution_) return solution_.get();
  HOMLayout* current = GetLayout();
  HOMRoom* room = GetRoom();
  if (!current || !room) return nullptr;
  // A title of "graph" gives "layouts/graph_solution.lua". A failed load is not remembered, so
  // each later call tries and logs again.
  const std::string file = "layouts/" + GetFileTitle(current->GetName()) + "_solution.lua";
  auto layout = std::make_unique<HOMLayout>(room, OwnsRoom::kNo);
  if (!layout->Load(file)) {
    LOG_BADDATA("Failed to load layout " << file << " for minigame hint!!!");
    return nullptr;
  }
  solution_ = std::move(layout);
  return solution_.get();
}

void HOMMinigameUntangle::StartSolutionAnim(float seconds) {
  const auto& pieces = GetPieces();
  // Entries match the pieces by index; a piece without an item keeps a default position so that
  // the others stay aligned.
  starts_.assign(pieces.size(), Vec2());
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (HOMItem* item = pieces[i]->item.Get()) starts_[i] = item->GetPosition(Placement::kAbsolute);
  }
  anim_.duration = seconds;
  anim_.remaining = seconds;
}

void HOMMinigameUntangle::TickSolutionAnim(float dt) {
  if (anim_.IsDone()) return;
  anim_.Update(dt);
  // For the hint, a progress of 0.125 gives t = 0.5, 0.5 gives 1, and 0.875 gives 0.5 again on the
  // way back.
  const float p = anim_.GetProgress();
  // The hint goes out in its first quarter, holds the answer through the middle half and comes
  // back in the last quarter; the win only goes out.
  const float t = finished_ ? p : 1.0f - std::max(0.0f, std::min(std::fabs(p - 0.5f) * 4.0f - 1.0f, 1.0f));
  const auto& pieces = GetPieces();
  // A changed piece count would pair starts with the wrong pieces or read past the end.
  if (starts_.size() != pieces.size()) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return;
  }
  for (size_t i = 0; i < pieces.size(); ++i) {
    HOMLinkPiece* piece = pieces[i].get();
    HOMItem* item = piece->item.Get();
    HOMLayoutWaypoint* own = piece->itemWaypoint;
    // Nodes are matched by UID, so the solution layout must use the same UIDs; a node without a
    // counterpart stays where it is.
    HOMLayoutWaypoint* target = item && own && solution_ ? solution_->FindWaypoint(own->uid) : nullptr;
    if (!target) continue;
    const Vec2 goal = target->GetAlignedPos(item->GetSize());
    item->SetPosition(starts_[i] + (goal - starts_[i]) * t, Placement::kAbsolute);
    UpdateLinks(piece);
  }
  // The check at the top returns once the counter is done, so this runs only in the tick that ends
  // the win move.
  if (anim_.IsDone() && finished_) CompleteRounds();
}

}  // namespace hom

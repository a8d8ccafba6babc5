/*
 * Plays a links game as a series of rounds driven by one index, one waiting flag and one fade
 * counter. A drop that solves the round advances the index at once and starts the fade-out. The
 * solved layout stays until Tick finds the fade done and the pieces at rest; then the next layout
 * is loaded and its lines fade in. During that wait roundIndex_ already names the coming round. A
 * snapshot resumes through SetRoundIndex, which checks against rounds_, and LoadRound.
 */
#include "minigames/links/hom_minigame_linkdraw.h"

#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/minigame_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "minigames/common/hom_item_links.h"

namespace hom {

HOMMinigameLinkDrawBase::HOMMinigameLinkDrawBase(HOMRoom* room) : HOMMinigameLinksBase(room) {}

void HOMMinigameLinkDrawBase::Setup(const MinigameInfo* record) {
  // The count is known before the links base's set-up, which may restore a round against it.
  rounds_ = record && record->Rounds > 0 ? record->Rounds : 1;
  HOMMinigameLinksBase::Setup(record);
  // Restarted after the base's set-up, so that a later round restored there, whose lines
  // SetupLinks left at alpha 0, fades in.
  fade_.remaining = fade_.duration;
  fadingOut_ = false;
}

void HOMMinigameLinkDrawBase::ReadParameters() {
  HOMMinigameLinksBase::ReadParameters();
  fadeNodes_ = GetParamFloat("FadeNodes", -1.0f) > 0.0f;
}

// A range with from at 0 or below, or with to below from, covers every round. Rounds count from 1
// here: index 1 is round 2, inside 2 to 3 but outside 3 to 4.
bool HOMMinigameLinkDrawBase::IsRoundInRange(int from, int to) const {
  if (from <= 0 || to < from) return true;
  const int round = roundIndex_ + 1;
  return round >= from && round <= to;
}

bool HOMMinigameLinkDrawBase::IsBusy() const {
  // The fade-out after the last round does not count as busy by itself, since the index then
  // equals rounds_.
  return moreRounds_ || HOMMinigameLinksBase::IsBusy() || (!fade_.IsDone() && roundIndex_ < rounds_);
}

void HOMMinigameLinkDrawBase::SetupLinks(LinksStart start) {
  HOMMinigameLinksBase::SetupLinks(start);
  UpdateDecorations(roundIndex_);
  // A later round starts with its lines invisible, waiting for the fade-in; the first shows them
  // in full with the fade ended.
  if (roundIndex_ > 0) {
    SetLinkAlpha(0.0f, FadeScope());
    return;
  }
  fade_.remaining = -1.0f;
  SetLinkAlpha(1.0f, FadeScope());
}

void HOMMinigameLinkDrawBase::DropPiece(HOMLinkPiece* piece) {
  HOMMinigameLinksBase::DropPiece(piece);
  // A solved round waits for the next; a second drop in the meantime must not skip it.
  if (piece && !moreRounds_ && !IsSolved() && IsRoundSolved()) NextRound();
}

void HOMMinigameLinkDrawBase::NextRound() {
  ++roundIndex_;
  // With three rounds, solving the first gives index 1 and more to come; solving the third gives
  // 3, which IsSolved reads as won.
  moreRounds_ = roundIndex_ < rounds_;
  HOMMinigameItemAnim* anim = GetItemAnim();
  if (moreRounds_ && anim && !fadeNodes_) {
    std::vector<HOMItem*> items;
    for (const auto& piece : GetPieces()) {
      if (HOMItem* item = piece->item.Get()) items.push_back(item);
    }
    AddListItemsToItemAnim(items, anim, ListItemsTo::kHide, nullptr, nullptr, nullptr, nullptr);
  }
  fade_.remaining = fade_.duration;
  fadingOut_ = true;
  if (!moreRounds_) return;
  const MinigameInfo* record = GetInfo();
  if (record && !record->WinRoundFX.empty()) PlayWinRoundFX();
  OnRoundOver(false, true);
}

void HOMMinigameLinkDrawBase::Tick(float dt) {
  HOMMinigameLinksBase::Tick(dt);
  TickFade(dt);
  if (moreRounds_ && fade_.IsDone() && PiecesAtRest()) StartNextRound();
}

void HOMMinigameLinkDrawBase::TickFade(float dt) {
  if (fade_.IsDone()) return;
  fade_.Update(dt);
  HOMItemLinks* line = GetLineItem();
  if (!fade_.IsDone()) {
    const float progress = fade_.GetProgress();
    if (line) SetLinkAlpha(fadingOut_ ? 1.0f - progress : progress, FadeScope());
    return;
  }
  if (!line) return;
  // The progress branch is skipped on the tick that ends the fade, so the end value is set here.
  SetLinkAlpha(fadingOut_ ? 0.0f : 1.0f, FadeScope());
  fadingOut_ = false;
  if (roundIndex_ >= rounds_) line->SetVisible(false);
}

bool HOMMinigameLinkDrawBase::PiecesAtRest() const {
  HOMMinigameItemAnim* anim = GetItemAnim();
  if (anim && anim->IsBusy()) return false;
  for (const auto& piece : GetPieces()) {
    HOMItem* item = piece->item.Get();
    if (!item) continue;
    if (item->IsGlowing() || (anim && anim->IsItemBusy(item, false))) return false;
  }
  return true;
}

void HOMMinigameLinkDrawBase::LoadRoundLayout() {
  ClearLinks();
  const MinigameInfo* record = GetInfo();
  // Index 0 loads the plain layout name, index 1 the name with "_2" added.
  if (record) LoadLayout(roundIndex_ > 0 ? record->Layout + "_" + std::to_string(roundIndex_ + 1) : record->Layout);
  SetupLinks(LinksStart::kFresh);
}

void HOMMinigameLinkDrawBase::StartNextRound() {
  moreRounds_ = false;
  LoadRoundLayout();
  fade_.remaining = fade_.duration;
  fadingOut_ = false;
  if (HOMMinigameHolder* holder = GetHolder()) holder->ShowRoomItems(roundIndex_, false);
}

void HOMMinigameLinkDrawBase::SetRoundIndex(int32_t round) {
  // An index equal to rounds_, the won state, is refused too; the current index then stays.
  if (round < 0 || round >= rounds_) {
    const MinigameInfo* record = GetInfo();
    LOG_BADDATA("Minigame " << (record ? record->Name : std::string()) << " cannot resume round " << round + 1 << " of "
                            << rounds_ << " !!!");
    return;
  }
  roundIndex_ = round;
}

void HOMMinigameLinkDrawBase::LoadRound() {
  LoadRoundLayout();
  if (HOMMinigameHolder* holder = GetHolder()) holder->ShowRoomItems(roundIndex_, false);
}

}  // namespace hom

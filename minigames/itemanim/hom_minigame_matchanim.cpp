/*
 * Flies pieces in straight lines while turning them, using a list of movers that MoveItem fills
 * and Update advances. A plain move adds one mover; a partner adds another that meets the first at
 * the midpoint, and a waypoint then adds a sleeping second leg that EndFlight wakes. Legs are
 * linked by raw pointers to movers owned by the same list, so single movers are removed through
 * Forget, which clears such links. The active flag decides whether a mover is advanced, drawn and
 * counted as busy.
 */
#include "minigames/itemanim/hom_minigame_matchanim.h"

#include <algorithm>

#include "core/log.h"
#include "hom/data/minigame_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_base.h"
#include "minigames/itemanim/item_anim_conventions.h"

namespace hom {

namespace {

// The layer the follow effects are started on.
constexpr int kMatchFollowEffectLayer = 1;

// Logged when a mover's item reference no longer leads to an item.
void LogMatchAssert() { LOG_FATAL("--- PROGRAMMER ASSERT!!! ---"); }

// The flight's counter for the way from start to end.
math::Counter MatchFlightFor(const Vec2& start, const Vec2& end) {
  // The duration follows from the distance, which keeps the speed the same for short and long
  // ways: 0.25 units take 0.5 seconds.
  return math::Counter(HOMMinigameMatchAnim::kSecondsPerUnit * (end - start).Length());
}

}  // namespace

HOMMinigameMatchAnim::~HOMMinigameMatchAnim() = default;

HOMMinigameItemAnim* HOMMinigameMatchAnim::Make(HOMMinigameBase* minigame) {
  return new HOMMinigameMatchAnim(minigame);
}

void RegisterMatchItemAnim(HOMMinigameItemAnimFactory& factory) {
  factory.Register(&HOMMinigameMatchAnim::Make, "match_move", false);
}

// Movers can stay in the list after landing, so the list being non-empty does not mean busy; the
// active flags have to be asked.
bool HOMMinigameMatchAnim::IsBusy() {
  return std::any_of(movers_.begin(), movers_.end(), [](const std::unique_ptr<MatchMover>& m) { return m->active; });
}

HOMEffect* HOMMinigameMatchAnim::StartFollowEffect(const std::string& suffix, HOMItem& piece, const Vec2& position,
                                                   EffectAttach attach) {
  const HOMMinigameBase* minigame = GetMinigame();
  if (!minigame || !minigame->GetInfo() || !minigame->GetRoom()) return nullptr;
  // The effect takes its place from its owner as it is made.
  const Vec2 home = piece.GetPosition(Placement::kAbsolute);
  piece.SetPositionUnrecorded(position, Placement::kAbsolute);
  HOMEffect* effect = HOMEffectManager::Instance().CreateEffectByName(minigame->GetInfo()->Name + suffix, position,
                                                                      piece.GetSize(), kMatchFollowEffectLayer, &piece);
  // The shift was needed only while the effect was being created. Without this step the piece
  // would stay at the effect's position.
  piece.SetPositionUnrecorded(home, Placement::kAbsolute);
  if (effect && attach == EffectAttach::kFollow) effect->SetFollowOwner(true);
  return effect;
}

// Records where the piece is at this moment. The end point, the end rotation and the flight's
// duration are left at their defaults, and MoveItem has to set those it needs.
std::unique_ptr<HOMMinigameMatchAnim::MatchMover> HOMMinigameMatchAnim::NewMover(HOMItem& piece) const {
  auto mover = std::make_unique<MatchMover>();
  mover->item = &piece;
  mover->start = piece.GetPosition(Placement::kAbsolute);
  mover->startRotation = piece.GetRotation();
  return mover;
}

void HOMMinigameMatchAnim::FrameTakeOff(MatchMover& mover, HOMItem& piece) {
  HOMMinigameBase* minigame = GetMinigame();
  if (!GetMatchEffects() || !minigame) return;
  minigame->PlayItemEffect("_onbegin", &piece, piece.GetPosition(Placement::kAbsolute));
  // Uses mover.start, so the mover has to come from NewMover before this is called. The pointer is
  // kept for EndFlight to finish the effect.
  mover.followEffect = StartFollowEffect("_onfollow", piece, mover.start, EffectAttach::kFollow);
}

bool HOMMinigameMatchAnim::MoveItem(HOMItem* item, Vec2 target, HOMItem* partner, HOMLayoutWaypoint* waypoint) {
  if (!item) return false;
  std::unique_ptr<MatchMover> own = NewMover(*item);
  // This reference stays good after the unique_ptr is moved into the list, because the mover
  // itself does not move in memory, even when the vector grows.
  MatchMover& mover = *own;
  FrameTakeOff(mover, *item);
  movers_.push_back(std::move(own));
  if (partner) {
    // Both pieces fly to the point half way between them. From (0.2, 0.4) and (0.6, 0.4) that is
    // (0.4, 0.4), and each covers 0.2 units in 0.4 seconds.
    const Vec2 midpoint = (partner->GetPosition(Placement::kAbsolute) + mover.start) * 0.5f;
    mover.end = midpoint;
    std::unique_ptr<MatchMover> partnerMover = NewMover(*partner);
    partnerMover->end = midpoint;
    // The partner ends at the angle it started with, so its whole turn is the only rotation seen.
    partnerMover->endRotation = partnerMover->startRotation;
    partnerMover->flight = MatchFlightFor(partnerMover->start, midpoint);
    partner->SetVisible(true);
    partnerMover->playMatchEffect = true;
    FrameTakeOff(*partnerMover, *partner);
    movers_.push_back(std::move(partnerMover));
    if (waypoint) {
      // The second leg is complete but asleep. It starts at the midpoint with the first leg's end
      // rotation, so the piece does not jump between legs, and it stays listed after landing
      // because removeWhenDone is false.
      auto secondLeg = std::make_unique<MatchMover>();
      secondLeg->item = item;
      secondLeg->start = midpoint;
      secondLeg->end = waypoint->GetAlignedPos(item->GetSize());
      secondLeg->startRotation = mover.endRotation;
      secondLeg->endRotation = waypoint->rot;
      secondLeg->flight = MatchFlightFor(secondLeg->start, secondLeg->end);
      secondLeg->removeWhenDone = false;
      secondLeg->active = false;
      // The link must be taken before the move below, which leaves secondLeg empty.
      mover.next = secondLeg.get();
      movers_.push_back(std::move(secondLeg));
    }
  } else if (waypoint) {
    mover.end = waypoint->GetAlignedPos(item->GetSize());
    mover.endRotation = waypoint->rot;
    mover.removeWhenDone = false;
  } else {
    mover.end = target;
  }
  // Timed last, since each branch above chooses its own end point.
  mover.flight = MatchFlightFor(mover.start, mover.end);
  return true;
}

bool HOMMinigameMatchAnim::EndFlight(MatchMover& mover, HOMItem& piece) {
  // The last in-flight frame stops short of the end by up to a frame's step: the piece is put at
  // its end point and end rotation, so that a second leg starts where this one ended.
  minigames::PlacePiece(&piece, mover.end);
  piece.SetRotation(mover.endRotation, RotationTarget::kItem);
  // The effect manager may have deleted the effect during the flight, so the pointer is only
  // looked up there before it is used.
  if (mover.followEffect && HOMEffectManager::Instance().HasEffect(mover.followEffect)) mover.followEffect->Finish();
  mover.followEffect = nullptr;
  // A woken leg stands later in the list, so the same Update call reaches it and already advances
  // it by dt.
  if (mover.next) mover.next->active = true;
  HOMMinigameBase* minigame = GetMinigame();
  if (GetMatchEffects() && mover.playMatchEffect && minigame) {
    minigame->PlayItemEffect("_onmatch", &piece, piece.GetPosition(Placement::kAbsolute));
  }
  mover.active = false;
  return mover.removeWhenDone;
}

void HOMMinigameMatchAnim::Update(float dt) {
  for (size_t i = 0; i < movers_.size();) {
    MatchMover& mover = *movers_[i];
    HOMItem* item = mover.item.Get();
    if (!item) {
      LogMatchAssert();
      ++i;
      continue;
    }
    if (!mover.active) {
      ++i;
      continue;
    }
    mover.flight.Update(dt);
    if (!mover.flight.IsDone()) {
      const float t = mover.flight.GetProgress();
      minigames::PlacePiece(item, mover.start + (mover.end - mover.start) * t);
      // The change of angle and the whole turns are added separately. From 0 to 90 degrees with
      // one turn, half way gives 0 + 45 + 180 = 225; the full way gives 450, which looks the same
      // as the 90 set at landing.
      const float turning = (mover.endRotation - mover.startRotation) * t;
      item->SetRotation(mover.startRotation + turning + t * static_cast<float>(mover.turns) * 360.0f,
                        RotationTarget::kItem);
      ++i;
      continue;
    }
    if (EndFlight(mover, *item)) {
      // The mover reference is dead after this. The index stays put because the next mover has
      // slid into this place.
      Forget(movers_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

// Clears links to the mover while it still exists; otherwise a first leg would later wake a
// deleted second leg through its next pointer.
void HOMMinigameMatchAnim::Forget(std::vector<std::unique_ptr<MatchMover>>::iterator it) {
  for (const std::unique_ptr<MatchMover>& other : movers_) {
    if (other->next == it->get()) other->next = nullptr;
  }
  movers_.erase(it);
}

bool HOMMinigameMatchAnim::HideItem(HOMItem* item, int, int) {
  // The null test also guards the search below, where a mover whose item is gone would compare
  // equal to null.
  if (!item) return false;
  const auto it = std::find_if(movers_.begin(), movers_.end(),
                               [item](const std::unique_ptr<MatchMover>& m) { return m->item.Get() == item; });
  if (it == movers_.end()) return false;
  Forget(it);
  return true;
}

bool HOMMinigameMatchAnim::HideItemAt(HOMItem* item, const Vec2*) { return HideItem(item, 0, 0); }

void HOMMinigameMatchAnim::CancelItem(HOMItem* item, bool) { HideItem(item, 0, 0); }

void HOMMinigameMatchAnim::RenderOver(const Vec2& origin, float scale) {
  for (const std::unique_ptr<MatchMover>& mover : movers_) {
    if (!mover->active) continue;
    HOMItem* item = mover->item.Get();
    if (!item) {
      LogMatchAssert();
      continue;
    }
    item->Render(origin, scale);
  }
}

}  // namespace hom

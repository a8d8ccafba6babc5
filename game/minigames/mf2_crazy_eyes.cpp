/*
 * Steers the eyes by a countdown: each time it runs out, Update measures the cursor against the
 * mini-game's visible pieces, picks a target and sets the wait until the next glance. Init has to
 * come first, since it reads the rate and threshold and arms the base's counter. Both registered
 * names make the same class and differ only in the piece filter.
 */
#include "game/minigames/mf2_crazy_eyes.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/param_set.h"
#include "core/random.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_base.h"
#include "ui/input/mouse_manager.h"
#include "vfx/effects/vfx_eyes.h"

namespace {

constexpr const char* kCrazyEyesName = "crazy_eyes";
constexpr const char* kCrazyEyesSelName = "crazy_eyes_sel";
constexpr uint32_t kPieceFlag = 1;
constexpr uint32_t kLeftOutFlag = 4;
constexpr float kMinRate = 0.00001f;
constexpr float kNoDistance = 9999.0f;

}  // namespace

MF2CrazyEyes::MF2CrazyEyes(Pieces pieces) : pieces_(pieces) {}

vfx::VFXEyes* MF2CrazyEyes::Init(vfx::VFXEyes* eyes) {
  HOMEyeBehaviorMinigameBase::Init(eyes);
  const num::ParamSet params(GetParams());
  rate_ = params.GetFloat("rate", kDefaultRate);
  // A rate that is not finite would leave the eyes' counter running for ever.
  if (!std::isfinite(rate_) || rate_ < kMinRate) rate_ = kDefaultRate;
  threshold_ = params.GetFloat("threshold", kDefaultThreshold);
  math::Counter& counter = GetCounter();
  counter.duration = counter.remaining = rate_;
  return eyes;
}

void MF2CrazyEyes::Update(float dt) {
  hom::HOMMinigameBase* game = GetMinigame();
  vfx::VFXEyes* eyes = GetEyes();
  // The counter stands still without a game or eyes, so a wait under way resumes where it stopped.
  if (!game || !eyes) return;
  math::Counter& counter = GetCounter();
  counter.Update(dt);
  if (!counter.IsDone()) return;

  const Vec2 mouse = input::MouseManager::Instance().GetPointer(0)->position;
  std::vector<hom::HOMItem*> pieces;
  game->CollectItems(pieces, kPieceFlag, hom::VisibleItems::kOnly,
                     pieces_ == Pieces::kLeaveOutFlagged ? kLeftOutFlag : 0);
  hom::HOMItem* nearest = nullptr;
  float best = kNoDistance;
  bool onNearest = false;
  for (hom::HOMItem* piece : pieces) {
    const float distance = (piece->GetCenter(hom::Placement::kAbsolute) - mouse).Length();
    const bool hit = piece->HitTest(mouse);
    // A hit beats a nearer centre, because over a large piece the cursor can lie closer to a
    // neighbour's centre. The first hit in list order ends the search.
    if (hit || distance < best) {
      nearest = piece;
      best = distance;
    }
    if (hit) {
      onNearest = true;
      break;
    }
  }

  // These stand when no piece is found: the eyes look at the cursor and wait one whole rate.
  Vec2 target = mouse;
  float wait = rate_;
  if (nearest && onNearest) {
    target = nearest->GetCenter(hom::Placement::kAbsolute);
  } else if (nearest) {
    // At rate 2 and a distance of 0.3 the next glance comes after 0.6 s.
    wait = best * rate_;
    const Vec2& size = nearest->GetSize();
    // A quarter of width plus height is the mean half extent: a piece of 0.2 by 0.1 gives 0.075,
    // so with threshold 0.1 the cursor is far beyond 0.175.
    if ((size.x + size.y) * 0.25f + threshold_ < best) {
      // One chance more than there are pieces: the last is the cursor.
      const size_t pick = static_cast<size_t>(CRand()) % (pieces.size() + 1);
      if (pick < pieces.size()) target = pieces[pick]->GetCenter(hom::Placement::kAbsolute);
    } else if (CRand() % 2 == 1) {
      target = nearest->GetCenter(hom::Placement::kAbsolute);
    }
  }
  eyes->LookAt(target, vfx::VFXEyes::LookMode::kEased);
  counter.duration = counter.remaining = wait;
}

void MF2RegisterEyeBehaviors() {
  vfx::VFXEyeBehaviorFactory& factory = vfx::VFXEyeBehaviorFactory::Instance();
  factory.Register(kCrazyEyesName, [] { return std::make_unique<MF2CrazyEyes>(MF2CrazyEyes::Pieces::kAll); });
  factory.Register(kCrazyEyesSelName,
                   [] { return std::make_unique<MF2CrazyEyes>(MF2CrazyEyes::Pieces::kLeaveOutFlagged); });
}

#include "minigames/itemanim/hom_minigame_rotateanim.h"

#include <algorithm>
#include <cmath>

#include "graphics/quad_builder.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_base.h"
#include "minigames/itemanim/item_anim_conventions.h"

namespace hom {

namespace {

// Degrees to radians as the turns have always used it.
constexpr float kRotateDegToRad = 0.01745f;
// How close a turn must come to its target to have ended.
constexpr float kRotateDoneAngle = 0.00001f;

Vec2 TurnedScreenVector(Vec2 v, float radians) {
  RotateScreenVector(&v, radians);
  return v;
}

}  // namespace

HOMMinigameRotateAnim::HOMMinigameRotateAnim(HOMMinigameBase* minigame, SpeedUp speedUp)
    : HOMMinigameItemAnim(minigame), speedUp_(speedUp) {}

HOMMinigameRotateAnim::~HOMMinigameRotateAnim() = default;

HOMMinigameItemAnim* HOMMinigameRotateAnim::Make(HOMMinigameBase* minigame) {
  return new HOMMinigameRotateAnim(minigame, SpeedUp::kLinear);
}

HOMMinigameItemAnim* HOMMinigameRotateAnim::MakeQuadratic(HOMMinigameBase* minigame) {
  return new HOMMinigameRotateAnim(minigame, SpeedUp::kQuadratic);
}

void RegisterRotateItemAnims(HOMMinigameItemAnimFactory& factory) {
  factory.Register(&HOMMinigameRotateAnim::Make, "rotate", false);
  factory.Register(&HOMMinigameRotateAnim::MakeQuadratic, "rotate_q", false);
}

bool HOMMinigameRotateAnim::IsItemBusy(HOMItem* item, int mode) {
  if (mode == 0 || mode == 2 || !item) return false;
  const RotateQueue* queue = minigames::FindEntry(queues_, item);
  return queue && !queue->steps.empty();
}

bool HOMMinigameRotateAnim::RotateItem(HOMItem* item, float fromAngle, float toAngle, const Vec2& pivot, bool flag,
                                       int) {
  if (!item) return false;
  if (!GetAnimateMoves()) {
    item->SetRotation(toAngle, RotationTarget::kViaState);
    return true;
  }
  RotateQueue* queue = minigames::FindEntry(queues_, item);
  if (!queue) {
    queues_.push_back(std::make_unique<RotateQueue>());
    queue = queues_.back().get();
    queue->item = item;
  }
  RotateStep step;
  step.fromAngle = fromAngle;
  step.tracker.angle = fromAngle;
  step.tracker.target = toAngle;
  step.tracker.speed = kTurnSpeed;
  step.tracker.scale = 0.0f;
  const Vec2 centre = item->GetPosition(Placement::kAbsolute) + item->GetSize() * 0.5f;
  step.offset = TurnedScreenVector(centre - pivot, item->GetRotation() * kRotateDegToRad);
  step.flag = flag;
  queue->steps.push_back(step);
  return true;
}

void HOMMinigameRotateAnim::FinishAll() {
  // Each round completes the first turn of every queue. The jump to the target happens inside
  // the frame, after the angle the piece stood at has been taken: set beforehand, the frame
  // would see no turn and leave the piece unmoved about its pivot, rotated in the wrong place.
  // Turns queued meanwhile (by a listener of the rotation-done event) wait for the next update
  // rather than keep the hurry going.
  size_t rounds = 0;
  for (const std::unique_ptr<RotateQueue>& queue : queues_) rounds = std::max(rounds, queue->steps.size());
  for (; rounds > 0 && !queues_.empty(); --rounds) AdvanceAll(0.0f, Pace::kComplete);
}

void HOMMinigameRotateAnim::Update(float dt) { AdvanceAll(dt, Pace::kPlay); }

void HOMMinigameRotateAnim::AdvanceAll(float dt, Pace pace) {
  minigames::UpdateEntries(queues_, [&](RotateQueue& queue) {
    return Advance(queue, dt, pace) ? minigames::EntryFate::kRunning : minigames::EntryFate::kEnded;
  });
}

bool HOMMinigameRotateAnim::Advance(RotateQueue& queue, float dt, Pace pace) {
  HOMItem* item = queue.item.Get();
  if (!item || queue.steps.empty()) return false;
  RotateStep& step = queue.steps.front();
  if (!step.started) {
    step.offset = TurnedScreenVector(step.offset, -step.fromAngle * kRotateDegToRad);
    step.started = true;
  }
  const float before = (step.fromAngle - step.tracker.angle) * kRotateDegToRad;
  const float backlog = static_cast<float>(queue.steps.size());
  if (pace == Pace::kComplete) {
    step.tracker.angle = step.tracker.target;
  } else {
    step.tracker.Update(dt * (speedUp_ == SpeedUp::kQuadratic ? backlog * backlog : backlog));
  }
  const float after = (step.fromAngle - step.tracker.angle) * kRotateDegToRad;

  // The piece orbits the pivot as it turns: its centre moves by what the turn did to its offset.
  const Vec2 half = item->GetSize() * 0.5f;
  const Vec2 centre = item->GetPosition(Placement::kAbsolute) + half;
  const Vec2 moved = centre - TurnedScreenVector(step.offset, before) + TurnedScreenVector(step.offset, after);
  minigames::PlacePiece(item, moved - half);
  item->SetRotation(step.tracker.angle, RotationTarget::kViaState);
  HOMMinigameBase* minigame = GetMinigame();
  if (GetGameFlag() && minigame && !minigame->IsWon()) minigame->ClampItemToPlayArea(item);

  if (std::fabs(step.tracker.target - step.tracker.angle) > kRotateDoneAngle) return true;
  queue.steps.erase(queue.steps.begin());
  if (!queue.steps.empty()) {
    RotateStep& next = queue.steps.front();
    next.fromAngle = next.tracker.angle = item->GetRotation();
    return true;
  }
  rotationDone_.Notify(item);
  // A listener may have turned the piece again, or dropped every queue.
  return minigames::FindEntry(queues_, item) == &queue && !queue.steps.empty();
}

num::NotifyEvent<HOMItem>* HOMMinigameRotateAnim::GetItemEvent(int kind) {
  return kind == 1 ? &rotationDone_ : nullptr;
}

}  // namespace hom

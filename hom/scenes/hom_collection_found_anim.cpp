/*
 * Moves one real item along a list of straight segments and draws it once for each segment of the
 * current phase, so two pieces can be on screen while there is a single item. Start fills the list
 * and hides the item, Update runs the counters one after another, Render takes phase and progress
 * from those counters, and Finish gives the item back to its room.
 */
#include "hom/scenes/hom_collection_found_anim.h"

#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room.h"
#include "hom/scenes/hom_minigame_collection.h"

namespace hom {

namespace {

// A counter that is skipped: already run out.
constexpr float kFoundAnimSkipped = -1.0f;
constexpr float kFoundAnimTurn = 360.0f;

constexpr uint8_t kFoundAnimMeeting = 0;
constexpr uint8_t kFoundAnimFlight = 1;

Vec2 FoundAnimLerp(const Vec2& from, const Vec2& to, float t) {
  return Vec2(from.x + t * (to.x - from.x), from.y + t * (to.y - from.y));
}

}  // namespace

HOMCollectionFoundAnim::HOMCollectionFoundAnim(HOMMinigameCollection* game, HOMItem* item, HOMLayoutWaypoint* target,
                                               HOMLayoutWaypoint* fromA, HOMLayoutWaypoint* fromB)
    : game(game), item(item), target(target), fromA(fromA), fromB(fromB) {}

HOMCollectionFoundAnim::~HOMCollectionFoundAnim() = default;

void HOMCollectionFoundAnim::AdoptItem(std::unique_ptr<HOMItem> owned) { ownedItem = std::move(owned); }

Vec2 HOMCollectionFoundAnim::AlignedPos(const HOMLayoutWaypoint* waypoint) const {
  return waypoint->GetAlignedPos(item->GetSize());
}

HOMEffect* HOMCollectionFoundAnim::PlayEffect(const std::string& suffix, const Vec2& position) {
  return game ? game->StartItemEffect(suffix, item, position) : nullptr;
}

void HOMCollectionFoundAnim::Start() {
  if (!item || !fromA) return;
  // The flight goes in before the meeting pieces: AddMeeting moves its start to the middle, and
  // Update takes the meeting point from the last segment.
  if (target) AddFlight();
  if (fromB) {
    AddMeeting();
  } else {
    // With one piece there is nothing to meet, so both counters start as run out and the first
    // Update already advances the travel.
    meet.remaining = kFoundAnimSkipped;
    pause.remaining = kFoundAnimSkipped;
  }
  item->SetHidden(true);
  item->UpdateVisibility(true);
}

void HOMCollectionFoundAnim::AddFlight() {
  Segment flight;
  flight.from = AlignedPos(fromA);
  flight.to = AlignedPos(target);
  flight.angleFrom = fromA->rot;
  flight.angleTo = target->rot;
  flight.phase = kFoundAnimFlight;
  if (fx) {
    PlayEffect("_onbegin", flight.from);
    flight.effect = PlayEffect("_onfollow", flight.from);
  }
  segments.push_back(flight);
}

void HOMCollectionFoundAnim::AddMeeting() {
  const Vec2 a = AlignedPos(fromA);
  const Vec2 b = AlignedPos(fromB);
  const Vec2 middle((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
  const float angle = (fromA->rot + fromB->rot) * 0.5f;
  // The copy leaves from where the pieces met, not from fromA: for pieces at (100, 40) and (300,
  // 80) that is (200, 60).
  for (Segment& flight : segments) flight.from = middle;
  if (fx) {
    if (!target) PlayEffect("_onbegin", a);
    PlayEffect("_onbegin", b);
  }
  for (const auto& [start, waypoint] : {std::make_pair(a, fromA), std::make_pair(b, fromB)}) {
    Segment piece;
    piece.from = start;
    piece.to = middle;
    piece.angleFrom = waypoint->rot;
    piece.angleTo = angle;
    piece.phase = kFoundAnimMeeting;
    if (fx) piece.effect = PlayEffect("_onfollow", start);
    segments.push_back(piece);
  }
}

void HOMCollectionFoundAnim::Update(float dt) {
  // Remembered before the counter advances, so that the match effect plays once, in the frame
  // where the meeting ends.
  const bool meeting = !meet.IsDone();
  meet.Update(dt);
  if (!meet.IsDone()) return;
  if (meeting && fx && !segments.empty()) PlayEffect("_onmatch", segments.back().to);
  pause.Update(dt);
  if (!pause.IsDone()) return;
  if (target) {
    travel.Update(dt);
  } else {
    // Without a slot to fly to, the end of the pause ends the whole animation, since IsDone asks
    // only the travel counter.
    travel.remaining = kFoundAnimSkipped;
  }
}

void HOMCollectionFoundAnim::Render(const Vec2& origin, float scale) {
  if (!item) return;
  // During the pause the meeting is over and travel has not advanced yet, so the flight segment is
  // drawn resting at its start.
  const bool flying = meet.IsDone();
  const uint8_t phase = flying ? kFoundAnimFlight : kFoundAnimMeeting;
  const float t = flying ? travel.GetProgress() : meet.GetProgress();
  HOMEffectManager& effects = HOMEffectManager::Instance();
  item->SetHidden(false);
  for (Segment& segment : segments) {
    if (segment.phase != phase) continue;
    const Vec2 position = FoundAnimLerp(segment.from, segment.to, t);
    // In degrees: from 0 to 90 with one spin, halfway gives 45 + 180 = 225, and the end gives 90 +
    // 360, which looks like 90.
    const float rotation =
        segment.angleFrom + (segment.angleTo - segment.angleFrom) * t + static_cast<float>(spins) * t * kFoundAnimTurn;
    item->SetRotationUnrecorded(rotation, RotationTarget::kItem);
    item->SetPositionUnrecorded(position, Placement::kAbsolute);
    item->Render(origin, scale);
    if (!segment.effect) continue;
    // The effect may have ended in the meantime, so the manager is asked before the pointer is
    // used, and an unknown one is dropped.
    if (effects.HasEffect(segment.effect)) {
      segment.effect->Place(position, segment.effect->GetSize());
    } else {
      segment.effect = nullptr;
    }
  }
  item->SetHidden(true);
}

void HOMCollectionFoundAnim::Finish() {
  if (!item) return;
  item->SetHidden(false);
  item->UpdateVisibility(true);
  if (target) {
    item->SetPosition(AlignedPos(target), Placement::kAbsolute);
    item->SetRotation(target->rot, RotationTarget::kItem);
    if (item->GetLayer() != target->layer) {
      item->SetLayer(target->layer);
      if (HOMRoom* room = item->GetRoom()) room->SortItems(SortTiming::kLater);
    }
  }
  if (fx) PlayEffect("_onend", item->GetPosition(Placement::kAbsolute));
  HOMEffectManager& effects = HOMEffectManager::Instance();
  for (Segment& segment : segments) {
    if (segment.effect && effects.HasEffect(segment.effect)) segment.effect->Expire();
    segment.effect = nullptr;
  }
}

}  // namespace hom

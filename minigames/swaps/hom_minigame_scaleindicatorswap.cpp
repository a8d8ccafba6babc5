/*
 * Drives a beam from the weights of two pans. RecomputeGroups turns the pans' ratio into a target
 * tilt for tracker_, Tick moves the tracker's angle towards it, and ShowAngle puts that angle on
 * the indicator as a value, a rotation or both. IsBalanced reads the same target, which makes the
 * base's shuffle go on while the beam is nearly level.
 */
#include "minigames/swaps/hom_minigame_scaleindicatorswap.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_item.h"
#include "hom/items/kinds/hom_item_widget.h"
#include "hom/minigame/hom_minigame_factory.h"

namespace hom {

namespace {

constexpr size_t kPans = 2;
constexpr float kHalfTurn = 180.0f;
constexpr float kFullTurn = 360.0f;

}  // namespace

void RegisterScaleIndicatorSwapGame(HOMMinigameFactory& factory) {
  factory.Register("scaleindswap", &HOMMinigameFactory::Make<HOMMinigameScaleIndicatorSwap>, false);
}

HOMMinigameScaleIndicatorSwap::HOMMinigameScaleIndicatorSwap(HOMRoom* room) : HOMMinigameScaleSwap(room) {
  tracker_.Init(kDefaultTurnSpeed, 0.0f);
}

HOMMinigameScaleIndicatorSwap::~HOMMinigameScaleIndicatorSwap() = default;

void HOMMinigameScaleIndicatorSwap::ReadParameters() {
  HOMMinigameScaleSwap::ReadParameters();
  const float speed = GetParamFloat("TurnSpeed", kDefaultTurnSpeed);
  // A zero or negative TurnSpeed is ignored and the speed already set stays, at first the
  // constructor's default; the beam could not reach its target otherwise.
  if (speed > 0.0f) tracker_.speed = speed;
  scaleAngle_ = GetParamFloat("ScaleAngle", 90.0f);
  angleOffset_ = GetParamFloat("AngleOffset", 0.0f);
  forceRotate_ = GetParamFloat("ForceRotate", -1.0f) > 0.0f;
  reverseIndicator_ = GetParamFloat("ReverseIndicator", -1.0f) > 0.0f;
}

void HOMMinigameScaleIndicatorSwap::Tick(float dt) {
  HOMMinigameScaleSwap::Tick(dt);
  tracker_.Update(dt);
  ShowAngle(tracker_.angle);
}

void HOMMinigameScaleIndicatorSwap::BuildPieces() {
  HOMMinigameScaleSwap::BuildPieces();
  FindIndicator();
}

void HOMMinigameScaleIndicatorSwap::FindIndicator() {
  indicator_ = nullptr;
  indicatorKind_ = false;
  const ItemListInfo* list = GetItemList();
  if (!list) return;
  for (const ItemListEntry& entry : list->Entries) {
    // Entries with CustomData are pieces. The first bare entry whose item is found becomes the
    // beam, whatever its type; a name not found in the room leaves the place open for a later
    // entry.
    if (!entry.CustomData.empty()) continue;
    if (indicator_) {
      LOG_BADDATA("Warning: List item '" << entry.Item
                                         << "' is ignored, only one indicator item can be in the scaleswap!!");
      continue;
    }
    HOMItem* item = FindLatestRoomItem(entry.Item);
    if (!item) {
      LOG_BADDATA("Warning: Could not find itemlist item '" << entry.Item << "' in room!!");
      continue;
    }
    indicator_ = item;
    indicatorKind_ = ToLower(item->GetTypeName()) == "indicator";
  }
}

void HOMMinigameScaleIndicatorSwap::RecomputeGroups() {
  HOMMinigameScaleSwap::RecomputeGroups();
  const auto& groups = GetGroups();
  // The tilt compares one pan with one other, so with any other number of groups the target stays
  // as it was.
  if (groups.Count() != kPans) {
    LOG_BADDATA("There should be exactly two groups for scaleswap.");
    return;
  }
  auto it = groups.begin();
  const Group* first = (*it).second;
  const Group* second = (*++it).second;
  if (!first || !second || first->current < 1 || second->current < 1) return;
  const float a = static_cast<float>(first->current);
  const float b = static_cast<float>(second->current);
  // The lighter pan is divided by the heavier, so the size stays within ScaleAngle and the sign
  // tells which side is heavier. At 90 degrees, pans of 10 and 30 give (1 - 10/30) * 90 = 60, pans
  // of 30 and 10 give -60, and equal pans give 0.
  const float tilt = (b > a ? 1.0f - a / b : b / a - 1.0f) * scaleAngle_;
  tracker_.target = tilt;
  if (!IsShuffling()) return;
  ShowAngle(tilt);
  tracker_.angle = tracker_.target = tilt + angleOffset_;
}

bool HOMMinigameScaleIndicatorSwap::IsBalanced() {
  // With ScaleAngle 90 the limit is 30 degrees: pans of 30 and 27 tilt by 9 and count as level
  // here, pans of 30 and 15 tilt by 45 and do not.
  return HOMMinigameScaleSwap::IsBalanced() || std::fabs(tracker_.target - angleOffset_) * 3.0f < std::fabs(scaleAngle_);
}

void HOMMinigameScaleIndicatorSwap::ShowAngle(float angle) {
  HOMItem* item = indicator_.Get();
  if (!item) return;
  auto* gauge = indicatorKind_ ? dynamic_cast<HOMItemIndicator*>(item) : nullptr;
  // An item that is not an indicator, or fails the cast, skips the value and is turned instead.
  if (gauge) {
    float shown = 0.5f;
    if (scaleAngle_ > 0.0f) {
      // Angles from a half turn up stand for the beam tilted the other way.
      shown = angle < kHalfTurn ? 0.5f - angle / scaleAngle_ * 0.5f : ((kFullTurn - angle) / scaleAngle_ + 1.0f) * 0.5f;
    }
    gauge->SetValue(reverseIndicator_ ? 1.0f - shown : shown, false);
    if (!forceRotate_) return;
  }
  item->SetRotation(angle + angleOffset_, RotationTarget::kViaState);
}

}  // namespace hom

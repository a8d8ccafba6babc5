/*
 * Shows the balance of a scale swap as a turning beam with hanging pans. RecomputeGroups turns the
 * two groups' weights into a target angle, Tick moves the current angle towards it, and ShowTilt
 * places beam, pans and pieces for that angle. Places are worked out afresh from home positions,
 * so repeated ticks add up no drift.
 */
#include "game/minigames/mf2_minigame_scaleswap.h"

#include <cstddef>

#include "core/log.h"
#include "graphics/quad_builder.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_item.h"

namespace {

constexpr size_t kPans = 2;

}  // namespace

MF2MinigameScaleSwap::MF2MinigameScaleSwap(hom::HOMRoom* room) : HOMMinigameScaleSwap(room) {
  tilt_.Init(kTurnSpeed, 0.0f);
}

MF2MinigameScaleSwap::~MF2MinigameScaleSwap() = default;

void MF2MinigameScaleSwap::Tick(float dt) {
  HOMMinigameScaleSwap::Tick(dt);
  tilt_.Update(dt);
  ShowTilt();
}

void MF2MinigameScaleSwap::BuildPieces() {
  HOMMinigameScaleSwap::BuildPieces();
  FindBeam();
  FindPans();
}

void MF2MinigameScaleSwap::FindBeam() {
  beam_ = nullptr;
  const hom::ItemListInfo* list = GetItemList();
  if (!list) return;
  bool named = false;
  for (const hom::ItemListEntry& entry : list->Entries) {
    // Entries with CustomData are left to the base swap.
    if (!entry.CustomData.empty()) continue;
    if (named) {
      LOG_WARNING("List item '" << entry.Item
                                << "' has no CustomData, but only one such item may be in a scale swap; ignored!");
      continue;
    }
    // Set even if the room has no such item, so a later entry without data does not step in as the
    // beam.
    named = true;
    beam_ = FindLatestRoomItem(entry.Item);
  }
}

// A group without a matching room item gets no pan, and its pieces then stay where the base swap
// puts them. The pans point at the base's groups, so they must be found again whenever those are
// rebuilt.
void MF2MinigameScaleSwap::FindPans() {
  pans_.clear();
  for (const auto& named : GetGroups()) {
    if (!named.second) continue;
    if (hom::HOMItem* item = FindLatestRoomItem(named.second->name)) pans_.push_back({named.second, item});
  }
}

hom::HOMItem* MF2MinigameScaleSwap::GetPan(const Group& group) const {
  for (const Pan& pan : pans_) {
    if (pan.group == &group) return pan.item.Get();
  }
  return nullptr;
}

void MF2MinigameScaleSwap::RecomputeGroups() {
  HOMMinigameScaleSwap::RecomputeGroups();
  const auto& groups = GetGroups();
  if (groups.Count() != kPans) {
    LOG_WARNING("A scale swap needs exactly two groups!");
    return;
  }
  auto it = groups.begin();
  const Group* first = (*it).second;
  const Group* second = (*++it).second;
  // A weight below 1 keeps the previous target and also keeps zero out of the divisions below.
  if (!first || !second || first->current < 1 || second->current < 1) return;
  const float b = static_cast<float>(first->current);
  const float a = static_cast<float>(second->current);
  // The lighter weight is divided by the heavier, so x stays between -1 and 1. Weights 2 and 6
  // give 1 - 2/6, about 0.67, and a tilt of 60 degrees; 6 and 2 give -60, and equal weights 0.
  const float x = b < a ? 1.0f - b / a : a / b - 1.0f;
  tilt_.target = kFullTilt * x;
  if (!IsShuffling()) return;
  tilt_.angle = tilt_.target;
  ShowTilt();
}

void MF2MinigameScaleSwap::ShowTilt() {
  hom::HOMItem* beam = beam_.Get();
  // Without a beam the pans and pieces are not moved either.
  if (!beam) return;
  beam->SetRotation(tilt_.angle, hom::RotationTarget::kViaState);
  for (const Pan& pan : pans_) {
    hom::HOMItem* item = pan.item.Get();
    if (!item) continue;
    const Vec2 shift = PanShift(*beam, *item);
    item->SetPosition(item->GetHomePosition() + shift, hom::Placement::kAbsolute);
    CarryPieces(*pan.group, shift);
  }
}

Vec2 MF2MinigameScaleSwap::PanShift(const hom::HOMItem& beam, const hom::HOMItem& pan) const {
  Vec2 pivot;
  if (!beam.GetRotationCentre(&pivot)) pivot = beam.GetCenter(hom::Placement::kAbsolute);
  // Runs from the pivot to the middle of the pan's top edge, the point it hangs by.
  const Vec2 arm = pan.GetHomePosition() + Vec2(pan.GetSize().x * 0.5f, 0.0f) - pivot;
  // The beam is drawn turned against the screen's clock for a positive angle, its pivot likewise.
  Vec2 turned = arm;
  RotateScreenVector(&turned, (360.0f - tilt_.angle) * math::kDegToRad);
  // At a tilt of 60, an arm of 100 straight to the right ends 50 across and about 86.6 up, so the
  // pan moves 50 left and 86.6 up.
  return turned - arm;
}

void MF2MinigameScaleSwap::CarryPieces(const Group& group, const Vec2& shift) {
  const auto& pieces = GetPieces();
  for (const int32_t member : group.members) {
    if (member < 0 || static_cast<size_t>(member) >= pieces.size()) continue;
    const hom::HOMSwapPiece& piece = *pieces[static_cast<size_t>(member)];
    hom::HOMItem* item = piece.item.Get();
    // Moving or dragged pieces are skipped, since placing them here would fight their own motion.
    if (!item || IsItemBusy(item, 0) || (IsDragging() && GetSelected() == &piece)) continue;
    if (piece.slot < 0 || static_cast<size_t>(piece.slot) >= pieces.size()) continue;
    const hom::HOMItem* slot = pieces[static_cast<size_t>(piece.slot)]->item.Get();
    if (!slot) continue;
    // A bottom-aligned swap keeps each piece's foot on its slot's.
    const float foot = GetAlignment() == 1 ? item->GetSize().y - slot->GetSize().y : 0.0f;
    // A piece 80 high on a slot 60 high has a foot of 20 and is set 20 higher, so the bottoms
    // meet.
    item->SetPosition(slot->GetHomePosition() + shift - Vec2(0.0f, foot), hom::Placement::kAbsolute);
  }
}

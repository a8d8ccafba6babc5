#include "game/minigames/mf2_minigame_scaleswap.h"

#include <cstddef>

#include "core/log.h"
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
}

void MF2MinigameScaleSwap::FindBeam() {
  beam_ = nullptr;
  const hom::ItemListInfo* list = GetItemList();
  if (!list) return;
  bool named = false;
  for (const hom::ItemListEntry& entry : list->Entries) {
    if (!entry.CustomData.empty()) continue;
    if (named) {
      LOG_WARNING("List item '" << entry.Item
                                << "' has no CustomData, but only one such item may be in a scale swap; ignored!");
      continue;
    }
    named = true;
    beam_ = FindLatestRoomItem(entry.Item);
  }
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
  if (!first || !second || first->current < 1 || second->current < 1) return;
  const float b = static_cast<float>(first->current);
  const float a = static_cast<float>(second->current);
  const float x = b < a ? 1.0f - b / a : a / b - 1.0f;
  tilt_.target = kFullTilt * x;
  if (!IsShuffling()) return;
  tilt_.angle = tilt_.target;
  ShowTilt();
}

void MF2MinigameScaleSwap::ShowTilt() {
  hom::HOMItem* beam = beam_.Get();
  if (beam) beam->SetRotation(tilt_.angle, hom::RotationTarget::kViaState);
}

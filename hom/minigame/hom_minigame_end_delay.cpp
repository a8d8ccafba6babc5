#include "hom/minigame/hom_minigame_end_delay.h"

#include <utility>

#include "hom/items/hom_item.h"

namespace hom {
namespace {

HOMMinigamePresentation::EndDelayCreator& EndDelaySlot() {
  static HOMMinigamePresentation::EndDelayCreator slot;
  return slot;
}

HOMMinigamePresentation::LayerItemCreator& LayerItemSlot() {
  static HOMMinigamePresentation::LayerItemCreator slot;
  return slot;
}

}  // namespace

void HOMMinigamePresentation::SetEndDelayCreator(EndDelayCreator creator) { EndDelaySlot() = std::move(creator); }

void HOMMinigamePresentation::SetLayerItemCreator(LayerItemCreator creator) { LayerItemSlot() = std::move(creator); }

std::unique_ptr<HOMMinigameEndDelay> HOMMinigamePresentation::CreateEndDelay(const std::string& name,
                                                                             HOMMinigameBase& minigame) {
  return EndDelaySlot() ? EndDelaySlot()(name, minigame) : nullptr;
}

std::unique_ptr<HOMItem> HOMMinigamePresentation::CreateLayerItem(HOMRoom& room, const HOMMinigameLayerItemRequest& request) {
  return LayerItemSlot() ? LayerItemSlot()(room, request) : nullptr;
}

void HOMMinigamePresentation::Reset() {
  EndDelaySlot() = nullptr;
  LayerItemSlot() = nullptr;
}

}  // namespace hom

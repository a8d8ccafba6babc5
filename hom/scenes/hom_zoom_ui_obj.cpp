/*
 * Moves a room's zoom layer after the mouse at a limited speed, within the game's play area. Setup
 * must run first: it picks the layer from the room's items and clears the started state. Update
 * then waits for the minigame holder to start, snaps the layer into place once and glides from
 * there on.
 */
#include "hom/scenes/hom_zoom_ui_obj.h"

#include <algorithm>
#include <string>

#include "core/log.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_state.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_room.h"
#include "ui/ui_manager.h"

namespace hom {

namespace {

// An item without a state counts as not draggable.
bool ZoomItemDrags(const HOMItem& item) {
  const HOMItemState* state = item.GetItemState();
  return state && state->GetDragSettings().any;
}

}  // namespace

void HOMZoomUIObj::Setup(HOMMinigameUIBase* ui) {
  owner_ = ui;
  layer_.Reset();
  started_ = false;
  items_.clear();
  HOMRoom* room = ui ? ui->GetRoom() : nullptr;
  if (!room) return;
  std::vector<HOMItem*> found;
  // Hidden items are wanted too, hence no visibility filter.
  room->FindItemsOfKind("zoom", &found, VisibleOnly::kNo);
  for (HOMItem* item : found) {
    // Draggable items are activated and remembered but never become the layer. The first other
    // item does, and is deactivated; further ones are only logged.
    if (ZoomItemDrags(*item)) {
      item->SetActive(true);
      items_.emplace_back(item);
    } else if (!layer_.Get()) {
      item->SetActive(false);
      items_.emplace_back(item);
      layer_ = item;
    } else {
      LOG_BADDATA("More than one mouse zoom layer found in room '" + room->GetName() + "' !!");
    }
  }
}

void HOMZoomUIObj::Update(float dt) {
  HOMItem* layer = layer_.Get();
  HOMMinigameBase* game = owner_ ? owner_->GetMinigame() : nullptr;
  HOMRoom* room = owner_ ? owner_->GetRoom() : nullptr;
  if (!layer || !game || !room) return;
  bool snaps = false;
  if (started_) {
    // A stopped game freezes the layer where it is.
    if (game->IsStopped()) return;
  } else {
    const HOMMinigameHolder* holder = owner_->GetHolder();
    if (!holder || !holder->IsStarted()) return;
    started_ = true;
    snaps = true;
  }
  Vec2 min;
  Vec2 max;
  game->GetPlayArea(&min, &max);
  const Vec2 scroll = room->GetPosition();
  const Vec2 half = layer->GetSize() * 0.5f;
  min = min - scroll;
  max = max - scroll;
  if (!game->IsFullScreenPlayArea()) {
    // Shrinking by half the layer's size keeps its edges inside: an area from 0 to 800 and a layer
    // 200 wide let the centre range from 100 to 700.
    min = min + half;
    max = max - half;
  }
  const Vec2 mouse = ui::UIManager::Instance().GetMousePosition();
  // std::clamp needs its upper bound not below the lower one, which fails when the layer is larger
  // than the area. The inner max then pins the centre to the minimum.
  const Vec2 inside(std::clamp(mouse.x, min.x, std::max(min.x, max.x)),
                    std::clamp(mouse.y, min.y, std::max(min.y, max.y)));
  target_ = inside - half;
  const Vec2 position = layer->GetPosition(Placement::kAbsolute);
  const Vec2 d = target_ - position;
  const float step = kZoomLayerSpeed * dt;
  // A step longer than the remaining distance would overshoot, so the layer lands on the target.
  // Otherwise it covers a share of the way: step 10 of distance 50 moves it a fifth.
  if (snaps || step > d.Length()) {
    layer->SetPosition(target_, Placement::kAbsolute);
  } else {
    layer->SetPosition(position + d * (step / d.Length()), Placement::kAbsolute);
  }
}

}  // namespace hom

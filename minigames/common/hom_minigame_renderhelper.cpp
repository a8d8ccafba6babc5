#include "minigames/common/hom_minigame_renderhelper.h"

#include <utility>

#include "hom/minigame/hom_minigame_end_delay.h"

namespace hom {

HOMMinigameRenderHelper::HOMMinigameRenderHelper(HOMRoom* room) : HOMItem(room) {}

HOMMinigameRenderHelper::~HOMMinigameRenderHelper() {
  if (!removedFired_) FireRemoved();
}

void HOMMinigameRenderHelper::SetUpdateCallback(UpdateCallback callback, void* userData) {
  update_ = std::move(callback);
  updateUserData_ = userData;
}

void HOMMinigameRenderHelper::SetDrawCallback(DrawCallback callback, void* userData) {
  draw_ = std::move(callback);
  drawUserData_ = userData;
}

void HOMMinigameRenderHelper::SetRemovedCallback(RemovedCallback callback, void* userData) {
  removed_ = std::move(callback);
  removedUserData_ = userData;
}

void HOMMinigameRenderHelper::ClearCallbacks() {
  SetUpdateCallback(nullptr, nullptr);
  SetDrawCallback(nullptr, nullptr);
  SetRemovedCallback(nullptr, nullptr);
}

void HOMMinigameRenderHelper::FireRemoved() {
  removedFired_ = true;
  if (removed_) removed_(this, removedUserData_);
}

void HOMMinigameRenderHelper::Update(float dt) {
  HOMItem::Update(dt);
  if (removedFired_) return;
  if (update_) update_(this, dt, updateUserData_);
  if (IsRemoved()) FireRemoved();
}

void HOMMinigameRenderHelper::Draw(const Vec2& position, const Vec2& origin, float scale) {
  if (!draw_) return;
  const Vec2 home = GetPosition(Placement::kAbsolute);
  SetPositionUnrecorded(position, Placement::kAbsolute);
  draw_(this, origin, scale, drawUserData_);
  SetPositionUnrecorded(home, Placement::kAbsolute);
}

std::unique_ptr<HOMItem> CreateMinigameLayerItem(HOMRoom& room, const HOMMinigameLayerItemRequest& request) {
  auto helper = std::make_unique<HOMMinigameRenderHelper>(&room);
  helper->InitRelative(request.name, std::string(), request.position, request.size, request.layer, std::string());
  helper->SetDrawCallback(
      [draw = request.draw](HOMMinigameRenderHelper* drawn, const Vec2& origin, float scale, void* /*userData*/) {
        if (draw) draw(*drawn, origin, scale);
      },
      nullptr);
  return helper;
}

}  // namespace hom

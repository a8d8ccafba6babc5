/*
 * Shows a scene borrowed from the scene cache as a room item. Init acquires the scene and lists it
 * with the room, Update runs it ahead once and then advances it frame by frame, and Draw hands it
 * the camera position before rendering. The destructor undoes Init, taking the scene off the
 * room's list and giving it back to the cache.
 */
#include "hom/items/hom_item_bg_scene.h"

#include "hom/data/item_data.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_light_loading.h"
#include "hom/rooms/hom_room.h"
#include "ui/ui_sprite.h"
#include "vfx/background/bg_scene.h"
#include "vfx/background/bg_scene_cache.h"

namespace hom {

namespace {

constexpr float kPreTickStep = 0.1f;
// The dim grey the edited scene stands on.
constexpr uint32_t kEditorBackdropColour = 0x96141414;

}  // namespace

HOMItemBGScene::HOMItemBGScene(HOMRoom* room) : HOMItem(room) { SetPickClass(2); }

HOMItemBGScene::~HOMItemBGScene() {
  if (!scene_) return;
  // The room was given a raw pointer, so the scene has to leave its list before the move below
  // empties scene_.
  if (room_) room_->RemoveBackgroundScene(scene_.get());
  background::BGSceneCache::Instance().Release(std::move(scene_));
}

void HOMItemBGScene::Init(const std::string& name, const std::string& image, int x, int y, int width, int height,
                          int layer, const std::string& params) {
  if (!LightLoading::IsOn()) {
    // Non-empty params win over the name: an item "attic" with empty params loads
    // "backgrounds/attic.lua".
    scene_ = background::BGSceneCache::Instance().Acquire("backgrounds/" + (params.empty() ? name : params) + ".lua");
  }
  if (scene_) PrecacheResources();
  if (scene_ && room_) room_->AddBackgroundScene(scene_.get());
  pendingPreTick_ = scene_ != nullptr;
  HOMItem::Init(name, image, x, y, width, height, layer, params);
  canClick_ = info_ && info_->Properties.GetBool("CanClick", false);
}

void HOMItemBGScene::ForEachPreTickStep(float seconds, const std::function<void(float step)>& step) {
  for (float ran = 0.0f; ran < seconds; ran += kPreTickStep) step(kPreTickStep);
}

void HOMItemBGScene::PreTick() {
  // Cleared before the checks, so the run-ahead is tried once even when there is no record.
  pendingPreTick_ = false;
  if (!scene_ || !info_) return;
  // A record without PreTick yields -1, which fails the loop's first test, so no step runs.
  ForEachPreTickStep(info_->Properties.GetFloat("PreTick", -1.0f), [this](float step) { scene_->Update(step); });
}

void HOMItemBGScene::Update(float dt) {
  // The run-ahead ignores a pause; only the regular step below waits for it.
  if (pendingPreTick_) PreTick();
  if (scene_ && !IsPaused()) scene_->Update(dt);
  const bool editing = scene_ && scene_->GetEditor();
  if (editing && !IsVisible()) {
    // Remembers that the editor caused the showing, so closing the editor does not hide an item
    // that was visible anyway.
    shownForEditor_ = true;
    SetVisible(true);
  } else if (!editing && shownForEditor_) {
    shownForEditor_ = false;
    SetVisible(false);
  }
  HOMItem::Update(dt);
}

void HOMItemBGScene::Draw(const Vec2& position, const Vec2& /*offset*/, float zoom) {
  if (!scene_) return;
  if (scene_->GetEditor()) DrawEditorBackdrop();
  scene_->SetCameraPos(position);
  scene_->RenderBack(zoom);
  scene_->RenderFront(zoom);
}

void HOMItemBGScene::DrawEditorBackdrop() {
  // Built on the first draw with an open editor and kept for later ones.
  if (!backdrop_) {
    backdrop_ = std::make_unique<ui::UISprite>();
    backdrop_->Load("ui_img/black_bg.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
    backdrop_->SetTransform(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), 0.0f, kEditorBackdropColour);
  }
  backdrop_->Render();
}

bool HOMItemBGScene::HitTest(const Vec2& point) {
  return scene_ && canClick_ && scene_->PickElement(point) != nullptr;
}

void HOMItemBGScene::OnUse(const Vec2& point) {
  if (scene_) scene_->ClickElement(point);
  HOMItem::OnUse(point);
}

void HOMItemBGScene::CollectResources(std::vector<std::string>& resources) {
  if (scene_) resources.push_back(scene_->GetFileName() + "[bgscene]");
}

void* HOMItemBGScene::GetEffectObject() { return scene_.get(); }

void RegisterBGSceneItemKind(HOMItemFactory& factory) {
  factory.Register(HOMItemFactory::kBackgroundKind,
                   [](HOMRoom* room) -> std::unique_ptr<HOMItem> { return std::make_unique<HOMItemBGScene>(room); });
}

}  // namespace hom

/*
 * Runs a water effect in the room on behalf of an item. Init starts the effect and keeps its water
 * object's address as a key, and later calls look the effect up again by that key instead of
 * holding a pointer to it. Update passes the pointer's input to the water at timed intervals, and
 * Draw renders it.
 */
#include "hom/items/hom_item_water_fx.h"

#include "graphics/graphics.h"
#include "hom/effects/hom_water_fx.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_light_loading.h"
#include "hom/rooms/hom_room.h"
#include "ui/input/mouse_manager.h"

namespace hom {

HOMItemWaterFX::HOMItemWaterFX(HOMRoom* room) : HOMItem(room) {}

void HOMItemWaterFX::Init(const std::string& name, const std::string& image, int x, int y, int width, int height,
                          int layer, const std::string& params) {
  HOMItem::Init(name, image, x, y, width, height, layer, params);
  // With light loading on or no room, no effect starts and the home rectangle stays as the base
  // Init left it.
  if (LightLoading::IsOn() || !room_) return;
  auto* effect = dynamic_cast<HOMWaterFX*>(room_->StartEffect(std::string(HOMWaterFX::kKeyword) + "[" + params + "]"));
  HOMWaterObject* water = effect ? effect->GetWater() : nullptr;
  if (water) {
    water->SetLayer(layer);
    waterKey_ = water;
    justStarted_ = true;
  }
  // Covers the full 0..1 range whatever x, y, width and height were given, even if no water was
  // started.
  SetHomeRect(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
}

HOMWaterFX* HOMItemWaterFX::FindEffect() {
  if (!waterKey_ || !room_) return nullptr;
  auto* effect = dynamic_cast<HOMWaterFX*>(room_->FindEffect(HOMWaterFX::kKeyword, waterKey_));
  // Once the lookup fails the key is dropped, so later calls return null without searching.
  if (!effect) waterKey_ = nullptr;
  return effect;
}

void* HOMItemWaterFX::GetEffectObject() {
  HOMWaterFX* effect = FindEffect();
  return effect ? effect->GetWater() : nullptr;
}

void HOMItemWaterFX::Disturb(HOMWaterObject& water, float dt) {
  const input::PointerState* pointer = input::MouseManager::Instance().GetPointer(0);
  const input::ButtonState& button = pointer->buttons[0];
  // A fresh press ends the wait, so it reaches the water in this update rather than after the
  // interval.
  if (button.changed && button.down) ExpireDisturbTimer();
  if (!disturbTimer_.IsDone()) {
    // The update that finishes the countdown still returns; the water is disturbed on the next
    // one.
    disturbTimer_.Update(dt);
    return;
  }
  // Runs with the button up as well, passing its state along.
  water.Disturb(button.down, pointer->position, CheckItems::kYes);
  float interval = kDefaultDisturbInterval;
  // A false result means the default applies, whatever the call left in interval.
  if (!water.GetDisturbInterval(&interval)) interval = kDefaultDisturbInterval;
  disturbTimer_ = math::Counter(interval);
}

void HOMItemWaterFX::Update(float dt) {
  HOMWaterFX* effect = FindEffect();
  HOMWaterObject* water = effect ? effect->GetWater() : nullptr;
  if (!water) return;
  justStarted_ = false;
  const bool visible = IsVisible();
  if (visible) Disturb(*water, dt);
  // A hidden item switches its effect off, and showing it again switches it back on.
  effect->SetEnabled(visible);
}

void HOMItemWaterFX::Draw(const Vec2& /*position*/, const Vec2& offset, float zoom) {
  if (!room_ || room_->IsEditing()) return;
  HOMWaterFX* effect = FindEffect();
  HOMWaterObject* water = effect ? effect->GetWater() : nullptr;
  if (!water) return;
  water->Render(offset, zoom);
  lastOffset_ = offset;
  // Restores the default states so that later drawing does not inherit those the water set.
  if (Graphics* graphics = Graphics::Instance()) graphics->SetDefaultRenderStates();
}

void RegisterWaterFXItemKind(HOMItemFactory& factory) {
  factory.Register("waterfx", [](HOMRoom* room) -> std::unique_ptr<HOMItem> {
    return std::make_unique<HOMItemWaterFX>(room);
  });
}

}  // namespace hom

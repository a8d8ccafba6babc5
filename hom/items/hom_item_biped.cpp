/*
 * Drives a skeletal animation instance from an item's state. SetImage picks the animation and
 * hooks its cycle callback, Update advances it, and both draw passes go through DrawBiped. Hit
 * tests, bounds and play time are answered from the same instance.
 */
#include "hom/items/hom_item_biped.h"

#include <algorithm>

#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_registry.h"
#include "hom/items/hom_light_loading.h"
#include "hom/items/hom_model_colour.h"

namespace hom {

HOMItemBiped::HOMItemBiped(HOMRoom* room) : HOMItem(room) {}

void HOMItemBiped::Init(const std::string& name, const std::string& image, int x, int y, int width, int height,
                        int layer, const std::string& params) {
  if (!LightLoading::IsOn() && !params.empty()) SetImage(params);
  HOMItem::Init(name, image, x, y, width, height, layer, params);
}

void HOMItemBiped::SetImage(const std::string& name) {
  HOMItem::SetImage(name);
  biped_.SetAnimation(name, true);
  biped_.LoadSprites();
  if (!biped_.GetAnimation()) return;
  biped_.cycleCallback = &HOMItemBiped::OnCycle;
  biped_.cycleUserData = this;
}

void HOMItemBiped::OnCycle(BipedInstance* /*instance*/, const bones::BipedAnimation* /*animation*/, void* item) {
  HOMItemRegistry::Instance().OnAnimationEnded.Notify(static_cast<HOMItem*>(item));
}

void HOMItemBiped::Update(float dt) {
  // A hidden or paused item freezes its animation, while the base update still runs.
  if (!IsPaused() && IsVisibleFlagSet()) biped_.Update(dt);
  HOMItem::Update(dt);
}

void HOMItemBiped::DrawBiped(const Vec2& position, const Vec2& offset, float zoom, uint32_t colour) {
  // Position (100, 50), size (40, 80), offset (20, 10) and zoom 2 give the bottom centre (120,
  // 130) and the origin (200, 240).
  const Vec2 bottomCentre = position + Vec2(GetSize().x * 0.5f, GetSize().y);
  biped_.origin = (bottomCentre - offset) * zoom;
  // The zoom replaces the instance's scale for this render only; without the restore below it
  // would stay in the instance.
  const float scale = biped_.scale;
  biped_.scale = zoom;
  biped_.colour = colour;
  biped_.Render(Vec2(0.0f, 0.0f));
  biped_.scale = scale;
}

void HOMItemBiped::Draw(const Vec2& position, const Vec2& offset, float zoom) {
  // DrawOverlay may have left the highlight on in the shared instance, so the normal pass has to
  // clear it.
  biped_.highlight = false;
  DrawBiped(position, offset, zoom, ModelColour(*this));
}

void HOMItemBiped::DrawOverlay(const Vec2& position, const Vec2& offset, float zoom) {
  biped_.highlight = GlowDrawsItemNormally(*this);
  DrawBiped(position, offset, zoom, ModelOverlayColour(*this));
}

bool HOMItemBiped::HitTest(const Vec2& point) {
  if (!HOMItem::HitTest(point)) return false;
  if (HotspotDecides()) return true;
  biped_.SetUseMasks(true, false);
  return biped_.PickPart(point, GetClickTolerance()) != nullptr;
}

void HOMItemBiped::GetRect(Vec2* position, Vec2* size) const {
  Vec2 min;
  Vec2 max;
  if (!biped_.GetBoundingBox(&min, &max)) {
    HOMItem::GetRect(position, size);
    return;
  }
  const Vec2 itemPosition = GetPosition(Placement::kAbsolute);
  // The box is relative to the bottom centre: position (100, 50), size (40, 80) and a min of (-15,
  // -70) give (105, 60). Either output pointer may be null.
  if (position) *position = itemPosition + Vec2(GetSize().x * 0.5f, GetSize().y) + min;
  if (size) *size = max - min;
}

bool HOMItemBiped::GetPlayTime(float& length, float& time) {
  if (!biped_.GetAnimation()) return false;
  length = biped_.GetDuration();
  time = biped_.GetSeconds();
  return true;
}

bool HOMItemBiped::SetPlayTime(float time) {
  if (!biped_.GetAnimation()) return false;
  const float length = biped_.GetDuration();
  // Returns true without seeking, so false means only that there is no animation.
  if (length <= 0.0f) return true;
  biped_.SetSeconds(std::clamp(time, 0.0f, length));
  // A step of zero seconds lets the instance take up the new time without playing on. It goes
  // straight to the instance, so it also happens while the item is paused or hidden.
  biped_.Update(0.0f);
  return true;
}

void RegisterBipedItemKind(HOMItemFactory& factory) {
  factory.Register("biped",
                   [](HOMRoom* room) -> std::unique_ptr<HOMItem> { return std::make_unique<HOMItemBiped>(room); });
}

}  // namespace hom

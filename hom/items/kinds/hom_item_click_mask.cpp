#include "hom/items/kinds/hom_item_click_mask.h"

#include <utility>

namespace hom {

namespace {

HOMItemClickMask::Maker& ClickMaskMaker() {
  static HOMItemClickMask::Maker maker;
  return maker;
}

}  // namespace

void HOMItemClickMask::SetMaker(Maker maker) { ClickMaskMaker() = std::move(maker); }

std::unique_ptr<HOMItemClickMask> HOMItemClickMask::Create(HOMRoom& room) {
  return ClickMaskMaker() ? ClickMaskMaker()(room) : nullptr;
}

std::unique_ptr<HOMItemClickMask> HOMItemClickMask::Make(HOMRoom& room) {
  return std::make_unique<HOMItemClickMask>(&room);
}

bool HOMItemClickMask::InitFromImage(const std::string& name, const std::string& mask, const Vec2& position,
                                     int layer, const std::string& image) {
  // Load answers true for a name kept while texture loading is suspended: only a picture counts.
  if (!mask_.Load(mask, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false) || !mask_.HasImage()) return false;
  if (!mask_.GetMask()) mask_.BuildMask();
  Vec2 size;
  mask_.GetNativeSize(&size, 1.0f);
  InitRelative(name, mask, position, size, layer, image);
  SetFill(false, false);
  return true;
}

bool HOMItemClickMask::HitTest(const Vec2& point) {
  if (!mask_.HasImage() || !HOMItemClickZone::HitTest(point)) return false;
  // The item lies in room space: the point is taken there, as the base's rectangle test does.
  Vec2 roomPoint;
  if (!ToRoomPoint(point, &roomPoint)) return false;
  mask_.SetPosition(GetPosition(Placement::kAbsolute));
  mask_.SetSize(GetSize());
  mask_.RefreshMask();
  return mask_.HitTestMask(roomPoint, false, GetClickTolerance());
}

}  // namespace hom

#include "hom/rooms/hom_layout.h"

#include <utility>

namespace hom {

namespace {

HOMLayout::Maker& LayoutMaker() {
  static HOMLayout::Maker maker;
  return maker;
}

}  // namespace

void HOMLayout::SetMaker(Maker maker) { LayoutMaker() = std::move(maker); }

Vec2 HOMLayoutWaypoint::GetAlignedPos(const Vec2& size) const {
  if (alignment == Alignment::kBottom) return Vec2(position.x - size.x * 0.5f, position.y - size.y);
  return Vec2(position.x - size.x * 0.5f, position.y - size.y * 0.5f);
}

std::unique_ptr<HOMLayout> HOMLayout::Create(HOMRoom& room) { return LayoutMaker() ? LayoutMaker()(room) : nullptr; }

}  // namespace hom

#include "hom/rooms/hom_layout.h"

#include <utility>

namespace hom {

namespace {

HOMLayout::Maker& LayoutMaker() {
  static HOMLayout::Maker maker;
  return maker;
}

}  // namespace

Vec2 HOMLayoutWaypoint::GetAlignedPos(const Vec2& size) const {
  if (alignment == 1) return Vec2(position.x - size.x / 2.0f, position.y - size.y);
  return position - size / 2.0f;
}

void HOMLayout::SetMaker(Maker maker) { LayoutMaker() = std::move(maker); }

std::unique_ptr<HOMLayout> HOMLayout::Create(HOMRoom& room) { return LayoutMaker() ? LayoutMaker()(room) : nullptr; }

}  // namespace hom

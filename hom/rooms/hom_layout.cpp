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

std::unique_ptr<HOMLayout> HOMLayout::Create(HOMRoom& room) { return LayoutMaker() ? LayoutMaker()(room) : nullptr; }

}  // namespace hom

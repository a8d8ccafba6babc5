/*
 * Keeps one program-wide maker function and builds click masks through it, so callers need only
 * the abstract class.
 */
#include "hom/items/hom_item_click_mask.h"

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

}  // namespace hom

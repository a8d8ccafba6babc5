#include "hom/items/hom_item_cutscene.h"

#include <utility>

namespace hom {

namespace {

HOMItemCutscene::Maker& CutsceneMaker() {
  static HOMItemCutscene::Maker maker;
  return maker;
}

}  // namespace

void HOMItemCutscene::SetMaker(Maker maker) { CutsceneMaker() = std::move(maker); }

std::unique_ptr<HOMItemCutscene> HOMItemCutscene::Create(HOMRoom* room) {
  return CutsceneMaker() ? CutsceneMaker()(room) : nullptr;
}

}  // namespace hom

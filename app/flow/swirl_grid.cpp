#include "app/flow/swirl_grid.h"

#include <utility>

namespace gameflow {

namespace {

SwirlGridMaker& InstalledMaker() {
  static SwirlGridMaker maker;
  return maker;
}

}  // namespace

void SetSwirlGridMaker(SwirlGridMaker maker) { InstalledMaker() = std::move(maker); }

const SwirlGridMaker& GetSwirlGridMaker() { return InstalledMaker(); }

}  // namespace gameflow

#include "hom/save/hom_item_state_store.h"

namespace hom {
namespace {

HOMItemStateStore* currentStore = nullptr;

}  // namespace

HOMItemStateStore* HOMItemStateStore::Current() { return currentStore; }

void HOMItemStateStore::SetCurrent(HOMItemStateStore* store) { currentStore = store; }

}  // namespace hom

#include "hom/items/hom_item_queue.h"

namespace hom {

namespace {

HOMItemQueue* installedQueue = nullptr;

}  // namespace

void HOMItemQueue::Install(HOMItemQueue* queue) { installedQueue = queue; }

HOMItemQueue* HOMItemQueue::Instance() { return installedQueue; }

}  // namespace hom

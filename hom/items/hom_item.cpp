#include "hom/items/hom_item.h"

#include "hom/items/hom_item_registry.h"

namespace hom {

HOMItem::HOMItem(HOMRoom* room) : room_(room) { HOMItemRegistry::Instance().Register(this); }

HOMItem::~HOMItem() { HOMItemRegistry::Instance().Unregister(this); }

}  // namespace hom

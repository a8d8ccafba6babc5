#include "hom/items/hom_hotspot.h"

namespace hom {
namespace {

HOMHotspotFactory* installedHotspotFactory = nullptr;

}  // namespace

HOMHotspotFactory& HOMHotspotFactory::Instance() {
  static HOMHotspotFactory framework;
  return installedHotspotFactory ? *installedHotspotFactory : framework;
}

void HOMHotspotFactory::Install(HOMHotspotFactory* factory) { installedHotspotFactory = factory; }

std::unique_ptr<HOMHotspot> HOMHotspotFactory::Create(const std::string& /*name*/, HOMItem* /*item*/) {
  return nullptr;
}

}  // namespace hom

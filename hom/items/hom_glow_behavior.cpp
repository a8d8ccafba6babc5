#include "hom/items/hom_glow_behavior.h"

namespace hom {
namespace {

HOMGlowFactory* installedGlowFactory = nullptr;

}  // namespace

HOMGlowBehavior::HOMGlowBehavior(const std::string& name) : name_(name) {}

HOMGlowBehavior::~HOMGlowBehavior() = default;

HOMGlowFactory& HOMGlowFactory::Instance() {
  static HOMGlowFactory framework;
  return installedGlowFactory ? *installedGlowFactory : framework;
}

void HOMGlowFactory::Install(HOMGlowFactory* factory) { installedGlowFactory = factory; }

std::unique_ptr<HOMGlowBehavior> HOMGlowFactory::Create(const std::string& name, HOMItem* /*item*/) {
  return std::make_unique<HOMGlowBehavior>(name);
}

}  // namespace hom

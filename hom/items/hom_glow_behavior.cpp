/*
 * Turns an item's glow description into a glow that is named, given its parameters and set up,
 * with a default kind for an empty or unregistered keyword. The factory fills its keyword table
 * when constructed. A factory or frame timer put in through the static setters is used ahead of
 * the built-in one until null is set.
 */
#include "hom/items/hom_glow_behavior.h"

#include "core/frame_timer.h"
#include "core/string_utils.h"
#include "hom/items/hom_item_glow.h"

namespace hom {
namespace {

HOMGlowFactory* installedGlowFactory = nullptr;
const FrameTimer* glowFrameTimer = nullptr;

constexpr const char* kFallbackGlow = "default";

}  // namespace

HOMGlowBehavior::HOMGlowBehavior(const std::string& name, HOMItem* owner) : name_(name), owner_(owner) {}

HOMGlowBehavior::~HOMGlowBehavior() = default;

void HOMGlowBehavior::UseFrameTimer(const FrameTimer* timer) { glowFrameTimer = timer; }

const FrameTimer& HOMGlowBehavior::GetFrameTimer() {
  return glowFrameTimer ? *glowFrameTimer : FrameTimer::Instance();
}

HOMGlowFactory::HOMGlowFactory() { RegisterItemGlowKinds(*this); }

HOMGlowFactory::~HOMGlowFactory() = default;

HOMGlowFactory& HOMGlowFactory::Instance() {
  static HOMGlowFactory framework;
  return installedGlowFactory ? *installedGlowFactory : framework;
}

void HOMGlowFactory::Install(HOMGlowFactory* factory) { installedGlowFactory = factory; }

void HOMGlowFactory::Register(const char* keyword, Creator creator) {
  if (kinds_.HasEntry(keyword)) return;
  kinds_.Register(creator, keyword);
  keywords_.emplace_back(keyword);
}

std::unique_ptr<HOMGlowBehavior> HOMGlowFactory::Create(const std::string& name, HOMItem* item) {
  const auto [keyword, params] = SplitBrackets(name, '[', ']');
  std::unique_ptr<HOMGlowBehavior> glow(keyword.empty() ? nullptr : kinds_.Create(keyword, item));
  if (glow) {
    glow->SetSpec(keyword, params);
  } else {
    // The result is used without a null check, so the fallback keyword must stay registered in
    // kinds_.
    glow.reset(kinds_.Create(kFallbackGlow, item));
    glow->SetSpec(kFallbackGlow, std::string());
  }
  // Runs after SetSpec, so that a kind can already read its name and params in Setup.
  glow->Setup();
  return glow;
}

}  // namespace hom

#include "hom/effects/hom_effect_factory.h"

#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_particles.h"

namespace hom {

namespace {

HOMEffectFactory::Creator Particles(HOMParticleEffect::Trigger trigger, HOMParticleEffect::Placement placement) {
  return [trigger, placement](const EffectInfo* record) {
    return std::make_unique<HOMParticleEffect>(record, trigger, placement);
  };
}

}  // namespace

HOMEffectFactory& HOMEffectFactory::Instance() {
  static HOMEffectFactory factory;
  return factory;
}

HOMEffectFactory::HOMEffectFactory() { RegisterBuiltInKinds(); }

HOMEffectFactory::~HOMEffectFactory() = default;

void HOMEffectFactory::RegisterBuiltInKinds() {
  using Effect = HOMParticleEffect;
  using Placement = HOMParticleEffect::Placement;
  Register("part", Particles(Effect::kEmits, Placement::kRectangle), Present::kKeep);
  Register("part_trigger", Particles(Effect::kBursts, Placement::kRectangle), Present::kKeep);
  Register("part_point", Particles(Effect::kEmits, Placement::kPoint), Present::kKeep);
  Register("part_trigpoint", Particles(Effect::kBursts, Placement::kPoint), Present::kKeep);
  Register("part_trail", Particles(Effect::kEmits, Placement::kTrail), Present::kKeep);
}

void HOMEffectFactory::Register(const std::string& kind, Creator creator, Present present) {
  if (kind.empty() || !creator) return;
  if (creators_.HasEntry(kind)) {
    if (present == Present::kKeep) return;
    creators_.Remove(kind);
  }
  creators_.Insert(kind, std::make_unique<Creator>(std::move(creator)));
}

std::unique_ptr<HOMEffect> HOMEffectFactory::Create(const std::string& kind, const EffectInfo* record) const {
  const Creator* creator = creators_.Find(kind);
  return creator ? (*creator)(record) : nullptr;
}

void HOMEffectFactory::Reset() {
  creators_.Clear();
  RegisterBuiltInKinds();
}

}  // namespace hom

/*
 * Maps kind names to small functions that construct the matching effect. The constructor fills the
 * map through RegisterBuiltInKinds, Register adds or replaces entries afterwards, and Create looks
 * a name up and calls its function with the record. Several names share one effect class and
 * differ only in the options their function has captured, so a new variant often needs just
 * another Register line.
 */
#include "hom/effects/hom_effect_factory.h"

#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_edges.h"
#include "hom/effects/hom_effect_hints.h"
#include "hom/effects/hom_effect_images.h"
#include "hom/effects/hom_effect_lines.h"
#include "hom/effects/hom_effect_particles.h"
#include "hom/effects/hom_effect_shatter.h"
#include "hom/effects/hom_effect_text.h"
#include "hom/effects/hom_effect_video.h"

namespace hom {

namespace {

// The options are captured by value, because the returned function outlives this call and runs
// again for each effect created.
HOMEffectFactory::Creator Particles(HOMParticleEffect::Trigger trigger, HOMParticleEffect::Placement placement) {
  return [trigger, placement](const EffectInfo* record) {
    return std::make_unique<HOMParticleEffect>(record, trigger, placement);
  };
}

HOMEffectFactory::Creator Line(HOMLineEffect::Motion motion, HOMLineEffect::Repeat repeat) {
  return [motion, repeat](const EffectInfo* record) { return std::make_unique<HOMLineEffect>(record, motion, repeat); };
}

// A kind made from the record alone.
template <typename Effect>
HOMEffectFactory::Creator Plain() {
  // Suits only an effect class whose constructor can be called with the record and nothing else.
  return [](const EffectInfo* record) { return std::make_unique<Effect>(record); };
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
  // The map is empty whenever this method runs, so kKeep skips a name here only if the list itself
  // holds it twice; the first one would then stay.
  Register("part", Particles(Effect::kEmits, Placement::kRectangle), Present::kKeep);
  Register("part_trigger", Particles(Effect::kBursts, Placement::kRectangle), Present::kKeep);
  Register("part_point", Particles(Effect::kEmits, Placement::kPoint), Present::kKeep);
  Register("part_trigpoint", Particles(Effect::kBursts, Placement::kPoint), Present::kKeep);
  Register("part_trail", Particles(Effect::kEmits, Placement::kTrail), Present::kKeep);
  using EnterLeave = HOMHintEffect::EnterLeave;
  using Shape = HOMHintEffect::Shape;
  const auto hint = [](EnterLeave enterLeave, Shape shape) -> Creator {
    return [enterLeave, shape](const EffectInfo* record) {
      return std::make_unique<HOMHintEffect>(record, enterLeave, shape);
    };
  };
  // The enter and leave choice made here is a starting value: the "DisableEnterLeave" param can
  // override it when the hint starts.
  Register("hint", hint(EnterLeave::kAnimated, Shape::kCircle), Present::kKeep);
  Register("hint2", hint(EnterLeave::kNone, Shape::kCircle), Present::kKeep);
  Register("hint_oval", hint(EnterLeave::kAnimated, Shape::kOval), Present::kKeep);
  Register("sprite", Plain<HOMSpriteEffect>(), Present::kKeep);
  Register("video", Plain<HOMVideoEffect>(), Present::kKeep);
  Register("text", Plain<HOMTextEffect>(), Present::kKeep);
  Register("fadeimage", Plain<HOMFadeImageEffect>(), Present::kKeep);
  Register("shatter", Plain<HOMShatterEffect>(), Present::kKeep);
  using Motion = HOMLineEffect::Motion;
  using Repeat = HOMLineEffect::Repeat;
  // The names pair up crosswise: "line_move" and "line_loop" both travel, once and repeatedly,
  // while "line_trigger" and "line" both use random points, once and repeatedly.
  Register("line_move", Line(Motion::kTravelling, Repeat::kOnce), Present::kKeep);
  Register("line", Line(Motion::kRandomPoints, Repeat::kLooping), Present::kKeep);
  Register("line_loop", Line(Motion::kTravelling, Repeat::kLooping), Present::kKeep);
  Register("line_trigger", Line(Motion::kRandomPoints, Repeat::kOnce), Present::kKeep);
  const auto edge = [](Effect::Trigger trigger) -> Creator {
    return [trigger](const EffectInfo* record) { return std::make_unique<HOMEdgeEffect>(record, trigger); };
  };
  Register("edge_part", edge(Effect::kEmits), Present::kKeep);
  Register("edge_trigger", edge(Effect::kBursts), Present::kKeep);
}

void HOMEffectFactory::Register(const std::string& kind, Creator creator, Present present) {
  // An empty std::function tests false, so no stored creator can throw std::bad_function_call when
  // Create calls it.
  if (kind.empty() || !creator) return;
  if (creators_.HasEntry(kind)) {
    if (present == Present::kKeep) return;
    // The old creator goes first, so the name is free for the insert below. Effects it has already
    // made are not touched.
    creators_.Remove(kind);
  }
  creators_.Insert(kind, std::make_unique<Creator>(std::move(creator)));
}

std::unique_ptr<HOMEffect> HOMEffectFactory::Create(const std::string& kind, const EffectInfo* record) const {
  const Creator* creator = creators_.Find(kind);
  // The creator runs on each call, so asking twice for one kind gives two separate effects. The
  // record is passed on as it is, and an effect that borrows it needs it to stay alive.
  return creator ? (*creator)(record) : nullptr;
}

void HOMEffectFactory::Reset() {
  // Clearing has to come first: the built-in kinds register with kKeep, so a replaced "sprite"
  // still in the map would win over the built-in one.
  creators_.Clear();
  RegisterBuiltInKinds();
}

}  // namespace hom

/*
 * Maps keywords to creators and turns a request such as "snow[params]" into an effect that is
 * named but not started.
 */
#include "hom/effects/hom_room_fx.h"

#include "core/string_utils.h"
#include "hom/effects/hom_room_effects.h"

namespace hom {

HOMRoomFXFactory::HOMRoomFXFactory() { RegisterRoomEffectKinds(*this); }

HOMRoomFXFactory& HOMRoomFXFactory::Instance() {
  static HOMRoomFXFactory factory;
  return factory;
}

void HOMRoomFXFactory::Register(const std::string& keyword, Creator creator, Present present) {
  if (keyword.empty() || !creator) return;
  if (creators_.HasEntry(keyword)) {
    if (present == Present::kKeep) return;
    creators_.Remove(keyword);
  }
  creators_.Insert(keyword, std::make_unique<Creator>(std::move(creator)));
}

std::unique_ptr<HOMRoomFX> HOMRoomFXFactory::Create(const std::string& request, HOMRoom* room) const {
  if (request.empty()) return nullptr;
  auto [keyword, params] = SplitBrackets(request, '[', ']');
  const Creator* creator = creators_.Find(keyword);
  if (!creator) return nullptr;
  std::unique_ptr<HOMRoomFX> effect = (*creator)(room);
  if (!effect) return nullptr;
  // Name and parameters are filled in after construction, so a kind can read them in OnStart but
  // not in its constructor.
  effect->name_ = keyword;
  effect->params_ = params;
  return effect;
}

void HOMRoomFXFactory::Reset() {
  // Clearing comes first because the framework's kinds register with kKeep, which would otherwise
  // leave a game's replacement in place.
  creators_.Clear();
  RegisterRoomEffectKinds(*this);
}

}  // namespace hom

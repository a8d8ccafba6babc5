/*
 * Maps type keys to creator functions and turns a record's type into a set-up game. Create follows
 * a fixed order: build the game, announce it to the manager, hand it its holder, then run Setup
 * with the record.
 */
#include "hom/minigame/hom_minigame_factory.h"

#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_minigame_manager.h"

namespace hom {

HOMMinigameFactory& HOMMinigameFactory::Instance() {
  static HOMMinigameFactory factory;
  return factory;
}

void HOMMinigameFactory::Register(const std::string& key, Creator creator, bool replace) {
  if (!creator || key.empty()) return;
  types_.Register(creator, key.c_str(), replace);
}

std::unique_ptr<HOMMinigameBase> HOMMinigameFactory::Create(const std::string& type, const MinigameInfo* info,
                                                            HOMRoom* room, HOMMinigameHolder* holder) const {
  if (type.empty()) return nullptr;
  std::unique_ptr<HOMMinigameBase> made(types_.Create(type, room));
  if (!made) return nullptr;
  HOMMinigameManager::Instance().OnConstructed(made.get());
  // The family's Setup may already ask its holder (its round, its background items).
  made->SetHolder(holder);
  // The outcome of Setup is not tested here; HOMMinigameHolder::CreateMinigame asks IsSetupFailed
  // afterwards.
  made->Setup(info);
  return made;
}

}  // namespace hom

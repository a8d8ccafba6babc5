/*
 * Keeps a process-wide table of save kinds and copies a named one into the save store on request,
 * so Add has to run before RegisterWith can find the kind.
 */
#include "hom/minigame/hom_minigame_save_kinds.h"

#include <memory>

#include "hom/minigame/hom_minigame_save_store.h"

namespace hom {

HOMMinigameSaveKinds& HOMMinigameSaveKinds::Instance() {
  static HOMMinigameSaveKinds kinds;
  return kinds;
}

void HOMMinigameSaveKinds::Add(const std::string& kind, MinigameSaveCreator creator, MinigameSaveReader reader,
                               MinigameSaveWriter writer) {
  if (kind.empty()) return;
  // The set refuses a kind it holds already.
  kinds_.Insert(kind,
                std::make_unique<MinigameSaveRegistration>(MinigameSaveRegistration{kind, creator, reader, writer}));
}

bool HOMMinigameSaveKinds::RegisterWith(const std::string& kind, HOMMinigameSaveStore& store) const {
  const MinigameSaveRegistration* offered = Find(kind);
  if (!offered) return false;
  // With kKeep a registration the store already holds stays as it is; the true below says the kind
  // was offered, not that the store changed.
  store.Register(kind, offered->creator, offered->reader, offered->writer, HOMMinigameSaveStore::RegisterMode::kKeep);
  return true;
}

}  // namespace hom

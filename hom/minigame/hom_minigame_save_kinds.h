#pragma once

#include <string>

#include "core/named_set.h"
#include "hom/minigame/hom_minigame_save.h"

namespace hom {

class HOMMinigameSaveStore;

// The save kinds the record modules offer, by kind name (letter case ignored): each module adds
// the kinds of its record classes at start-up, before the system options' first phase asks the
// store for the kinds its switches name. A kind no module has added is not registered. The system
// options' shutdown empties the table. Main thread only.
class HOMMinigameSaveKinds {
 public:
  // The process's table, made on first use.
  static HOMMinigameSaveKinds& Instance();

  // A kind added again keeps its first record class.
  void Add(const std::string& kind, MinigameSaveCreator creator, MinigameSaveReader reader, MinigameSaveWriter writer);
  const MinigameSaveRegistration* Find(const std::string& kind) const { return kinds_.Find(kind); }
  // Registers the kind with the store when a module added it; false when none did.
  bool RegisterWith(const std::string& kind, HOMMinigameSaveStore& store) const;
  void Clear() { kinds_.Clear(); }

 private:
  num::NamedSet<MinigameSaveRegistration> kinds_{num::EntryOwnership::kOwned, num::NameCase::kInsensitive};
};

}  // namespace hom

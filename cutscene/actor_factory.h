#pragma once

#include "core/meta_factory.h"
#include "cutscene/actor.h"

namespace cutscene {

class ActorCutscene;

// Makes cutscene actors by kind name (case ignored) for the cutscene that will own them; each
// kind registers itself, the framework's kinds at start-up, and the system options' shutdown takes
// them out. An unknown kind gives null. Main thread only.
class ActorFactory : public num::MetaFactory1<Actor, ActorCutscene*> {
 public:
  // Made on first use, destroyed at exit.
  static ActorFactory& Instance();
};

}  // namespace cutscene

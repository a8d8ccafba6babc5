/*
 * Holds the one actor factory, made by the first Instance() call.
 */
#include "cutscene/actor_factory.h"

namespace cutscene {

ActorFactory& ActorFactory::Instance() {
  static ActorFactory factory;
  return factory;
}

}  // namespace cutscene

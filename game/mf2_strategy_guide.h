#pragma once

#include "hom/hom_strategyguide.h"

// The game's strategy guide: the framework's guide with its page choice and panels as they are.
// The one guide (Instance) is made on first use, started by the system options' third phase,
// stopped by their last one and deleted by the game's run reset. Main thread only.
class MF2StrategyGuide : public hom::HOMStrategyGuide {
 public:
  static MF2StrategyGuide& Instance();
  // Deletes the run's guide; the next Instance makes another.
  static void ResetInstance();
};

#pragma once

#include <functional>

#include "hom/data/sound_data.h"

namespace hom {

class HOMItem;

// The room audio's event sounds of scene items, filled by the room audio at start-up; the
// system options' shutdown empties it. An empty slot plays nothing. Main thread only.
struct ItemSoundHooks {
  // Whether the generic sound named after the event may stand in for a missing one.
  enum class Generic { kAllowed, kOff };

  std::function<void(HOMItem& item, SoundEventId event, Generic generic)> playItemSound;

  // The process's slots.
  static ItemSoundHooks& Instance();
  // Empties every slot.
  static void Reset();

  void PlayItemSound(HOMItem& item, SoundEventId event, Generic generic) const;
};

}  // namespace hom

/*
 * Keeps the process-wide item sound slot; Reset swaps in an empty one, and PlayItemSound skips an
 * empty slot.
 */
#include "hom/audio/item_sound_hooks.h"

namespace hom {

ItemSoundHooks& ItemSoundHooks::Instance() {
  static ItemSoundHooks hooks;
  return hooks;
}

void ItemSoundHooks::Reset() { Instance() = ItemSoundHooks(); }

void ItemSoundHooks::PlayItemSound(HOMItem& item, SoundEventId event, Generic generic) const {
  if (playItemSound) playItemSound(item, event, generic);
}

}  // namespace hom

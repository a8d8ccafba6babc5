#include "tools/sample_content/minigame_sounds.h"

namespace sample {

std::vector<Sound> SynthesiseMinigameSounds() {
  return {
      // A low falling pair: a wooden door swung open.
      Notes("sounds/cabinet_open.ogg", {-17, -22}, 0.12, 0.4),
      // A bright rising sparkle.
      Notes("sounds/found_item.ogg", {7, 14, 19}, 0.05, 0.35),
      // A single short high tick.
      Notes("sounds/card_flip.ogg", {22}, 0.0, 0.08),
      // A rising fanfare of four notes.
      Notes("sounds/game_won.ogg", {0, 4, 7, 12, 16}, 0.11, 0.8),
  };
}

}  // namespace sample

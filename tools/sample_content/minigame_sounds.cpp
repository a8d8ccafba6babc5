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
      // The tower's four chimes, a long ringing note each, from the longest tube's low one up.
      Notes("sounds/chime_tone1.ogg", {0}, 0.0, 0.7),
      Notes("sounds/chime_tone2.ogg", {4}, 0.0, 0.7),
      Notes("sounds/chime_tone3.ogg", {7}, 0.0, 0.7),
      Notes("sounds/chime_tone4.ogg", {12}, 0.0, 0.7),
      // A dull metal clunk: the strongbox's door swinging open.
      Notes("sounds/strongbox_open.ogg", {-24, -19}, 0.08, 0.3),
      // Two quick soft ticks: a card dealt or laid on a pile.
      Notes("sounds/card_deal.ogg", {17, 12}, 0.03, 0.06),
      // A low wooden knock: a tangram tile set down in the tray.
      Notes("sounds/tile_place.ogg", {-12}, 0.0, 0.12),
  };
}

}  // namespace sample

#pragma once

#include <vector>

#include "tools/sample_content/sounds.h"

// The sounds of the sample's mini-games: "sounds/cabinet_open.ogg" (the cabinet's scene opens),
// "sounds/found_item.ogg" (a thing on the find list found), "sounds/card_flip.ogg" (a card
// turned) "sounds/game_won.ogg" (a game's last move), the tower's four chimes
// "sounds/chime_tone1.ogg" … "sounds/chime_tone4.ogg", "sounds/strongbox_open.ogg", and the
// tri-peaks' and the tangram's "sounds/card_deal.ogg" and "sounds/tile_place.ogg".
namespace sample {

std::vector<Sound> SynthesiseMinigameSounds();

}  // namespace sample

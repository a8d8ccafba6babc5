#pragma once

#include <vector>

#include "tools/sample_content/sounds.h"

// The sounds of the sample's mini-games: "sounds/cabinet_open.ogg" (the cabinet's scene opens),
// "sounds/found_item.ogg" (a thing on the find list found), "sounds/card_flip.ogg" (a card
// turned) and "sounds/game_won.ogg" (a game's last move).
namespace sample {

std::vector<Sound> SynthesiseMinigameSounds();

}  // namespace sample

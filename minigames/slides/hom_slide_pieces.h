#pragma once

namespace hom {

class HOMMinigameSliderBase;

// One piece per item name of the game's item list (groups expanded, external entries left out),
// each keeping the index of its list entry as its data; a name the room lacks is logged and
// skipped. The slide games build their boards with it.
void AddListedSlidePieces(HOMMinigameSliderBase& game);

}  // namespace hom

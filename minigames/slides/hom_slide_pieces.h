#pragma once

namespace hom {

class HOMMinigameSliderBase;

// Whether the group entries of a slide game's item list make pieces, one per member.
enum class ListedGroups { kExpanded, kLeftOut };

// One piece per item name of the game's item list (variations included, external entries left
// out), each keeping the index of its list entry as its data; a name the room lacks is logged
// and skipped. The slide games build their boards with it.
void AddListedSlidePieces(HOMMinigameSliderBase& game, ListedGroups groups);

}  // namespace hom

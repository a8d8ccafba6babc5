/*
 * Turns a slide game's item list into pieces by looking up each visited name in the game's own
 * room and adding the item found.
 */
#include "minigames/slides/hom_slide_pieces.h"

#include <string>

#include "core/log.h"
#include "hom/data/minigame_side_data.h"
#include "hom/familybases/hom_minigame_sliderbase.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/rooms/hom_room.h"

namespace hom {

void AddListedSlidePieces(HOMMinigameSliderBase& game, ListedGroups groups) {
  const ItemListInfo* list = game.GetItemList();
  HOMRoom* room = game.GetRoom();
  if (!list || !room) return;
  const ItemListEntry* first = list->Entries.data();
  VisitItemListNames(
      game, list->Entries,
      [&](const std::string& name, const ItemListEntry& entry) {
        HOMItem* item = room->FindItem(name, NeighbourSearch::kThisRoom);
        if (!item) {
          LOG_BADDATA("Could not find item '" << name << "' in room!!");
          return;
        }
        // The index is the entry's distance from the start of the list, so the third entry gives
        // 2; this needs the visitor to pass the list's own entries, not copies.
        game.AddEntry(item, static_cast<int>(&entry - first));
      },
      groups == ListedGroups::kExpanded ? kListGroups | kListExpandGroups : 0);
}

}  // namespace hom

#include "minigames/itemanim/item_anim_conventions.h"

#include "hom/items/hom_item.h"

namespace minigames {

namespace {

// Walks begun in this process; only ever counts up, so no run needs it put back.
uint64_t entryWalks = 0;

}  // namespace

WalkedEntry::WalkedEntry() : madeAtWalk_(entryWalks) {}

uint64_t BeginEntryWalk() { return ++entryWalks; }

void HidePiece(hom::HOMItem* item) {
  if (!item) return;
  item->SetHidden(true);
  item->UpdateVisibility(false);
}

void ShowPiece(hom::HOMItem* item) {
  if (!item) return;
  item->SetHidden(false);
  item->UpdateVisibility(false);
}

void PlacePiece(hom::HOMItem* item, const Vec2& position) {
  if (item) item->SetPosition(position, hom::Placement::kAbsolute);
}

bool HasQueuedActions(hom::HOMItem* item) { return item && !item->GetActionRunner().GetPending().empty(); }

}  // namespace minigames

/*
 * Lets the object editor step through the puzzle items of a room. The constructor looks up the
 * item whose puzzle is being edited to learn its name; Browse finds that item again on each key
 * press, walks the room's list from there and switches the base editor to the next puzzle. Item
 * name and edited system change together, so the overlay names the puzzle on screen.
 */
#include "editor/minigames/hom_puzzle_browser.h"

#include <vector>

#include "hom/items/hom_item.h"
#include "hom/items/kinds/hom_item_puzzle.h"
#include "hom/rooms/hom_room.h"
#include "minigames/puzzle/puzzle.h"
#include "ui/fonts/font_manager.h"

namespace hom {

namespace {

constexpr const char* kBrowserHelp =
    "\t\t\t\t\t\t\t\t\t\t\n"
    "(PgUp) : Prev Puzzle              \n"
    "(PgDn) : Next Puzzle              \n";
const Vec2 kLayerNamePosition(0.5f, 0.01f);

// The item's physics puzzle; null for an item of another kind.
PuzzleSystem* PuzzleOf(HOMItem* item) {
  // The type name is checked before the casts; an item whose puzzle is no PuzzleSystem still gives
  // null.
  if (!item || item->GetTypeName() != HOMItemPuzzle::kTypeName) return nullptr;
  auto* puzzleItem = dynamic_cast<HOMItemPuzzle*>(item);
  return puzzleItem ? dynamic_cast<PuzzleSystem*>(puzzleItem->GetPuzzle()) : nullptr;
}

// The index of the puzzle item whose system is the one given; -1 when none.
int IndexOf(const std::vector<HOMItem*>& items, const PuzzleSystem* system) {
  for (size_t index = 0; index < items.size(); ++index) {
    // Items without a puzzle yield null here, so system must not be null; both callers pass the
    // address of a live system.
    if (PuzzleOf(items[index]) == system) return static_cast<int>(index);
  }
  return -1;
}

}  // namespace

HOMPuzzleBrowser::HOMPuzzleBrowser(HOMRoom* room, editor::EditorMain* owner, PuzzleSystem& system)
    : HOMPuzzleObjectEditor(system, owner), room_(room) {
  SetHelpText(GetHelpText() + kBrowserHelp);
  if (!room) return;
  const std::vector<HOMItem*>& items = room->GetItems();
  const int index = IndexOf(items, &system);
  // The name stays empty when the system belongs to no item of the room.
  if (index >= 0) itemName_ = items[static_cast<size_t>(index)]->GetName();
}

bool HOMPuzzleBrowser::HandleKey(int key) {
  if (key == kKeyPrevious || key == kKeyNext) {
    Browse(key == kKeyNext ? 1 : -1);
    return true;
  }
  return HOMPuzzleObjectEditor::HandleKey(key);
}

void HOMPuzzleBrowser::Browse(int step) {
  const HOMRoom* room = room_.Get();
  if (!room) return;
  const std::vector<HOMItem*>& items = room->GetItems();
  const int count = static_cast<int>(items.size());
  if (count < 2) return;
  const int current = IndexOf(items, &GetSystem());
  if (current < 0) return;
  // Ends one short of a full round, so the walk does not come back to the starting item.
  for (int walked = 1; walked < count; ++walked) {
    // The second % count handles negative remainders: with 5 items, current 0 and step -1, -1 % 5
    // is -1, plus 5 is 4, the last item.
    const int index = ((current + step * walked) % count + count) % count;
    HOMItem* item = items[static_cast<size_t>(index)];
    PuzzleSystem* next = PuzzleOf(item);
    if (!next) continue;
    // Another item may hold the puzzle already being edited; nothing changes then.
    if (next == &GetSystem()) return;
    SwitchSystem(*next);
    itemName_ = item->GetName();
    return;
  }
}

void HOMPuzzleBrowser::RenderOverlay(const Vec2& /*origin*/, float /*scale*/) {
  FontManager::Instance().Print(kLayerNamePosition, "Layer: %s", itemName_.c_str());
}

}  // namespace hom

#pragma once

namespace hom {

// The framework's tutorial condition tests and its action, which read the keyword store, the
// inventory, the current room and the running mini-game:
//   "keyword"       the store's test of all the listed keywords (false without a store);
//   "inventory"     the inventory holds the item;
//   "roomitem"      the current room holds no visible item of that name;
//   "room"          the current room's record has that name (case ignored);
//   "minigame"      the running mini-game's record has that name;
//   "minigame_type" its record has that "Type".
// "inventory" and "roomitem" wait while an item flies, unless the step pauses the game; the
// room tests are false without a current room. The action "action" runs its data on the item
// named by the target in the current room (else the game state's room), or on the room itself
// without a target. Main thread only.
class HOMTutorialConditions {
 public:
  // Adds the tests and the action whose names are free (start-up phase 3); the shutdown's
  // tutorial reset takes them out again.
  static void Register();
};

}  // namespace hom

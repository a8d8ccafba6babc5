#pragma once

// Empties the process-wide state the game's own code fills: the HUD, its companion widget, its
// two popups, the game state's wall clock, the strategy guide, the companion pet's data tables
// and its two factories, the game's own data tables, and the save store's main-menu refresh. The
// game's system options call it in their last phase, after every pet is gone, so that the next
// run in the process reads the tables again. Main thread only.
namespace game {

void ResetGameState();

}  // namespace game

#pragma once

// Empties the process-wide state this library owns, so that the next run in the process starts
// clean. It runs after the framework's shutdown, which has deleted the overlays, rooms and
// mini-games holding this library's objects and taken its kinds and makers out of the
// framework; the game's system options and this library's test fixtures call it. Main thread
// only.
namespace minigames {

void ResetMinigamesState();

}  // namespace minigames

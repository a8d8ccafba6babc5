#pragma once

namespace cutscene {

// Installs what the library offers the layers above it: the character release of the cache
// release (the room's resource manager reloads a character's sprites through it). The system
// options' first start-up phase calls it. Main thread only.
void StartUp();

// Empties what a run of the library filled: the character registry, and the actor count that
// gives new actors their sort keys. The run reset calls it, after the rooms and their actors.
void ResetCutsceneState();

}  // namespace cutscene

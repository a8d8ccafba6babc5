#pragma once

// The mini-game library's start-up: its kinds join the framework's factories and its makers
// fill the framework's slots, which is the only way the framework reaches this library. The
// game's system options call it once per run, in their third phase after the framework's own
// steps; the framework's shutdown empties those factories and slots again, so a following run
// calls it anew. Main thread only.
namespace minigames {

void StartUp();

}  // namespace minigames

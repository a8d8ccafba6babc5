#pragma once

namespace cutscene {

// Installs what the lower libraries wait for from the cutscenes: the per-room resource
// manager's flush of a video reaches the entry cache and its reload of a character reaches the
// character registry, the memory report counts the cached and live entries, the UI's video
// players play the library's videos, the story manager makes its video and stream stories, and
// the dialog overlay gets its dialog runners and subtitle players here. The framework's system
// options call it in their first start-up phase, beside the item kinds. Main thread only.
void StartUp();

// Empties what a run fills in this library: the video players, the entry manager's pools with
// their cached and live entries, the entry editor makers, the character registry and the actor
// count that gives new actors their sort keys, the story makers, the two storyboard tables, the
// dialog makers and the dialog settings, scenes and animation kinds; the memory report stops
// counting the entries. The framework's system options call it at shutdown, after the rooms whose
// items hold entries, characters and actors, so that a second run in one process starts clean.
// Main thread only.
void ResetCutsceneState();

}  // namespace cutscene

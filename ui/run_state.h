#pragma once

namespace ui {

// Empties the process-wide registries of this library that a run fills, users before what they
// use: the console's script state, the UI manager's panels and settings, the unlock list, the
// skins, the widget name counters, the localisation table, the version replacer's tag, the fonts
// (after the texts that draw with them), the sprite set, the profanity rules and the language
// list; then those of the libraries below it (ResetGraphicsState), so that one call leaves
// everything up to this library as a new process has it. Not here: the audio back end, which
// its owner shuts down. Tests of this library call it in place of resets of their own. Main
// thread only.
void ResetUIState();

}  // namespace ui

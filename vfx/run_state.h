#pragma once

namespace vfx {

// Empties the process-wide registries of this library that a run fills: the soft-body cache, the
// background scenes, the particle files, the biped and vertex animations (whose users, the effects and their
// widgets, keep working copies or let go without reading them), the window's fit scale, the
// pack folder, the eye behaviours others registered, the page turns' panels, the light scenes'
// automatic choice and the splash primitives' picture; then those of the libraries below it
// (ui::ResetUIState), so that one call leaves everything up to this library as a new process has
// it. Tests of this library call it in place of resets of their own. Main thread only.
void ResetVfxState();

}  // namespace vfx

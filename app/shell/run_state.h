#pragma once

namespace app {

// Empties every process-wide registry a run of the application fills, users before what they
// use, so that the next start in this process begins as the first did: this library's own (the
// game flow, the popups, the first-entry notices, the developer hotkeys, the window cursors),
// then, through vfx::ResetVfxState, those of every library below, each of which lists its own
// in its run reset. GameApp::Shutdown calls it last; test fixtures that start the engine call it
// in place of resets of their own. A registry added later is emptied by its library's reset and
// nowhere else.
// Not here: the renderer, which its owner deletes (GameApp::Shutdown, or a test's own fake); the
// audio back end and the registries of libraries above this one (the hidden-object framework's
// room audio), which the system options' last phase empties after the application is gone; the
// notification panel, which stays started until stopped.
// Main thread only; safe at any time, also when nothing started.
void ResetRunState();

}  // namespace app

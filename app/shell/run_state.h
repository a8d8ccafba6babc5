#pragma once

namespace app {

// Empties every process-wide registry a run of the application fills (the singletons of the
// libraries up to this one, the game flow, the popups, the mounted archives, the screen
// offsets), users before what they use, so that the next start in this process begins as the
// first did. GameApp::Shutdown calls it last; test fixtures that start the engine call it in
// place of resets of their own. A registry added later is emptied here and nowhere else.
// Not here: the renderer, which its owner deletes (GameApp::Shutdown, or a test's own fake); the
// audio back end and the registries of libraries above this one (the hidden-object framework's
// room audio), which the system options' last phase empties after the application is gone; the
// notification panel, which stays started until stopped.
// Main thread only; safe at any time, also when nothing started.
void ResetRunState();

}  // namespace app

#pragma once

namespace tutorial {

// Empties what a run adds to the tutorial's process-wide registries: the condition tests go
// back to the tutorial's own five, the actions go, the event factory goes back to the
// tutorial's own kinds and the notifications lose their listeners. The tutorial data is read
// once per process and kept. The framework's system options call it at shutdown, after the
// tutorials and triggers of the run are gone (the application's run reset lies below this
// library). Main thread only.
void ResetTutorialState();

}  // namespace tutorial

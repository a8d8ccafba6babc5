#pragma once

namespace tutorial {

// Empties what a run adds to the tutorial's process-wide registries: the condition tests go
// back to the tutorial's own five, the actions go, the event factory goes back to the
// tutorial's own kinds, the notifications lose their listeners and the tutorial table goes (the
// next run reads its own). The framework's system options call it at shutdown, after the
// tutorials and triggers of the run are gone (the application's run reset lies below this
// library). Main thread only.
void ResetTutorialState();

}  // namespace tutorial

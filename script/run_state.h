#pragma once

namespace script {

// Empties the process-wide registries of this library that a run fills (the cache of script
// states), then those of the libraries below it (ResetCoreState), so that one call leaves
// everything up to this library as a new process has it. Tests of this library call it in place
// of resets of their own. Main thread only.
void ResetScriptState();

}  // namespace script

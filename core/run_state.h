#pragma once

// Empties the process-wide registries of this library that a run fills: the string table, the
// mounted archives, the pending system error and the log's timestamp switch. The last of the
// libraries' run resets (graphics, ui and vfx reach it through script::ResetScriptState); tests
// of this library call it in place of resets of their own. Main thread only.
void ResetCoreState();

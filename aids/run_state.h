#pragma once

namespace aids {

// Empties the process-wide state this library owns, so that the next run in the process starts
// clean: the guide's engine with its pages (taken out of the framework's slot), its layout manager
// (which unbinds the widgets it bound) and its three data tables; the bonus content's tables, the
// bonus menu's flags and the replay states' instance pointers. The game's system options call it
// at shutdown, after the framework's shutdown; this library's test fixtures call it too. Main thread only; safe when nothing was made.
void ResetAidsState();

}  // namespace aids

#include "aids/aids_startup.h"

namespace aids {

// The guide's tables and layouts are made on first use; nothing of this library stands behind a
// framework interface yet.
void StartUp() {}

}  // namespace aids
